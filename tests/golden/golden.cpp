// tarnek-golden: answers the golden corpus and records or checks it.
//
//   tarnek-golden record [options]   answer, write the full answers to
//                                    OUT/full and the digests to the record
//   tarnek-golden check [options]    answer and compare with the record
//   tarnek-golden list [options]     print the requests only
//
// Options: --source DIR (the source tree), --out DIR (full answers, default
// ./golden), --old DIR (full answers to show beside a mismatch, default
// OUT/full), --threads N (default 3), --keys a,b and --families f,g (a part
// of the corpus), --shuffle SEED (answer in another order), --show N
// (mismatches shown in full, default 20), --stats (outcomes per capability),
// --figures (the figures corpus instead of the answers: the figures of every
// worked example and of the first generated requests, recorded in
// tests/golden/figures/ with the kinds of the figures as the outcome).
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "golden/corpus.h"
#include "golden/figures_corpus.h"
#include "golden/generate.h"
#include "json/json.h"
#include "model/dispatch.h"
#include "model/model_static.h"

#ifndef TARNEK_GOLDEN_SOURCE_DIR
// A build that does not define the source directory falls back to the working directory, which
// must then be the root of the tree unless --source is given.
#define TARNEK_GOLDEN_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;
using namespace tarnek;
using namespace tarnek::golden;

namespace {

// Empty key and family sets mean no restriction. When both are given, a capability has to pass
// both.
struct Options {
  std::string command;
  fs::path source = TARNEK_GOLDEN_SOURCE_DIR;
  fs::path out = "golden";
  // Left unset until main resolves it, because the default depends on both --out and --figures,
  // which may come later on the command line.
  std::optional<fs::path> old;
  unsigned threads = 3;
  std::set<std::string> keys, families;
  // Optional rather than 0 for "off", so that seed 0 is a shuffle like any other.
  std::optional<std::uint64_t> shuffle;
  std::size_t show = 20;
  bool stats = false;
  bool figures = false;
};

// One request with the slot for its answer. The request points into the corpus vector, so that
// vector must not grow or move once the jobs are made.
struct Job {
  const CorpusRequest* request = nullptr;
  std::string answer;
  double ms = 0.0;
};

// Ends the program with status 2, which keeps bad arguments and failed writes apart from status 1,
// the result of a check with mismatches.
[[noreturn]] void usage(const std::string& why) {
  std::cerr << "tarnek-golden: " << why << "\n"
            << "usage: tarnek-golden record|check|list [--source DIR] [--out DIR] [--old DIR] [--threads N]\n"
            << "                     [--keys k1,k2] [--families f1,f2] [--shuffle SEED] [--show N] [--stats]\n"
            << "                     [--figures]\n";
  std::exit(2);
}

// Empty items are dropped and repeated ones merge: "a,,b,a" gives {a, b}. A text of commas alone
// gives the empty set, which the caller reads as no restriction.
std::set<std::string> split_list(const std::string& text) {
  std::set<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.insert(item);
  return out;
}

Options read_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the value of the current option and moves the loop's own index
    // past it, so the value is not read again as an argument. A value that begins with a dash is
    // taken as it stands.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--source") {
      o.source = value();
    } else if (a == "--out") {
      o.out = value();
    } else if (a == "--old") {
      o.old = fs::path(value());
    } else if (a == "--threads") {
      // At least one worker is needed: with none, no job would be answered and each answer would
      // stay empty. "--threads 0" therefore runs one.
      o.threads = static_cast<unsigned>(std::max(1, std::stoi(value())));
    } else if (a == "--keys") {
      o.keys = split_list(value());
    } else if (a == "--families") {
      o.families = split_list(value());
    } else if (a == "--shuffle") {
      o.shuffle = std::stoull(value());
    } else if (a == "--show") {
      o.show = static_cast<std::size_t>(std::stoul(value()));
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--figures") {
      o.figures = true;
    } else if (!a.empty() && a[0] != '-' && o.command.empty()) {
      // The first bare word is the command, wherever it stands among the options. A second one
      // falls through to the unknown argument error.
      o.command = a;
    } else {
      usage("unknown argument " + a);
    }
  }
  if (o.command != "record" && o.command != "check" && o.command != "list") usage("record, check or list?");
  return o;
}

// Threads with room for deep inputs (the window's workers have as much).
void run_on_threads(unsigned count, const std::function<void()>& work) {
  // Plain pthreads, because std::thread has no way to ask for a stack size. 64 << 20 is 67108864
  // bytes for each thread.
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, std::size_t{64} << 20);
  std::vector<pthread_t> threads(count);
  // A lambda without captures converts to the function pointer pthread_create expects, so the work
  // itself travels through the argument. All threads call the same object by address, which holds
  // because they are joined before this function returns.
  const auto trampoline = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  for (pthread_t& t : threads)
    if (pthread_create(&t, &attr, trampoline, const_cast<std::function<void()>*>(&work)) != 0)
      usage("cannot start a thread");
  // The join also makes the workers' plain writes visible to the caller, which reads the answers
  // without a lock afterwards.
  for (pthread_t& t : threads) pthread_join(t, nullptr);
  pthread_attr_destroy(&attr);
}

// The outcome is cut from the front of the text without parsing it, so it depends on "outcome"
// being the first member and on compact writing. The lead is 12 bytes long: in {"outcome":"abc",
// the closing quote is at 15 and the 3 bytes from 12 are returned. Any other beginning gives "?".
std::string outcome_of(const Options& o, const std::string& answer) {
  if (o.figures) return figure_kinds(answer);
  static constexpr std::string_view kLead = R"({"outcome":")";
  if (!answer.starts_with(kLead)) return "?";
  const std::size_t end = answer.find('"', kLead.size());
  return end == std::string::npos ? "?" : answer.substr(kLead.size(), end - kLead.size());
}

std::string full_line(const CorpusRequest& r, const std::string& answer) {
  return full_answer_line({r.key, r.id, r.text, answer});
}

// Five fields parted by single spaces. The request digest stands beside the answer digest so that
// a check can tell a changed request from a changed answer. The record command rebuilds kept lines
// in the same layout, so the two places must change together.
std::string record_line(const Options& o, const CorpusRequest& r, const std::string& answer) {
  return r.key + " " + r.id + " " + request_digest(r.text) + " " + outcome_of(o, answer) + " " + answer_digest(answer);
}

std::string_view record_header(const Options& o) {
  return o.figures ? "# key id request-sha256[:16] figure-kinds figures-sha256[:32] (written by scripts/golden record "
                     "--figures)"
                   : "# key id request-sha256[:16] outcome answer-sha256[:32] (written by scripts/golden record)";
}

// Figures and answers have separate directories under the same family names, so recording one kind
// leaves the other's files alone.
fs::path record_dir(const Options& o) { return o.source / "tests" / "golden" / (o.figures ? "figures" : "record"); }

fs::path record_file(const Options& o, const std::string& family) { return record_dir(o) / (family + ".txt"); }

// Where full answers (or figures), the last check's and the timings go.
fs::path out_dir(const Options& o) { return o.figures ? o.out / "figures" : o.out; }

// (key, id) -> (request, answer) texts of a full answers file.
std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> read_full(const fs::path& path) {
  std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> out;
  // Only the two texts are moved; the key and id are copied into the map's key and stay intact. If
  // a file repeats a key and id, the later line wins.
  for (FullAnswer& a : read_full_answers(path)) out[{a.key, a.id}] = {std::move(a.request), std::move(a.answer)};
  return out;
}

// Replaces the whole file and creates missing directories first. Binary mode keeps each line end a
// single "\n" on every platform. A file that cannot be opened ends the program.
void write_lines(const fs::path& path, const std::vector<std::string>& lines) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
  if (!out) usage("cannot write " + path.string());
}

// Zero-based offset of the first byte that differs: "abcd" and "abxd" give 2. When one text is the
// beginning of the other, the result is the shorter length, so "ab" and "abc" also give 2.
std::size_t first_difference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

// Selects capabilities, builds their corpus, answers it on worker threads, then goes through the
// answers family by family to record or compare them, and ends with the statistics. Returns 0 when
// all is well and 1 when a check found mismatches; usage() exits with 2.
int main(int argc, char** argv) {
  const Options o = read_options(argc, argv);
  const auto started = std::chrono::steady_clock::now();

  const auto family_of = families(o.source);
  auto harvested = harvested_requests(o.source);
  std::vector<std::string> keys;
  std::set<std::string> known_families;
  // The order of the dispatch table becomes the order of the corpus, and so of the full answers
  // and the timings.
  for (const DispatchRow& row : dispatch_table()) {
    const std::string key(row.key);
    const auto f = family_of.find(key);
    const std::string family = f == family_of.end() ? "unknown" : f->second;
    // Noted before the filters below, so that a family whose capabilities are all excluded by
    // --keys still counts as a known name.
    known_families.insert(family);
    if (!o.keys.empty() && !o.keys.contains(key)) continue;
    if (!o.families.empty() && !o.families.contains(family)) continue;
    keys.push_back(key);
    if (!has_instance_shape(key))
      std::cerr << "note: " << key << " has no instance shape; generated from its declarations\n";
  }
  // A mistyped key or family stops the run here; otherwise it would only select less, and a check
  // of nothing would pass.
  for (const std::string& k : o.keys)
    if (find_dispatch_row(k) == nullptr) usage("no capability " + k);
  for (const std::string& f : o.families)
    if (!known_families.contains(f)) usage("no family " + f);
  // Harvested requests for an unknown key are only noted, since the corpus below is built from the
  // selected capabilities alone.
  for (const auto& [key, list] : harvested)
    if (find_dispatch_row(key) == nullptr)
      std::cerr << "note: " << list.size() << " harvested requests name no capability (" << key << ")\n";

  std::vector<CorpusRequest> corpus;
  for (const std::string& key : keys) {
    // The lookup adds an empty list for a capability without harvested requests, which is why the
    // map is not const. The figures corpus does not use the harvest.
    auto part = o.figures ? figure_corpus_for(key) : corpus_for(key, harvested[key]);
    corpus.insert(corpus.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  }

  // Leaves before anything is answered or written.
  if (o.command == "list") {
    for (const CorpusRequest& r : corpus) std::cout << r.key << ' ' << r.id << ' ' << r.text << '\n';
    return 0;
  }

  // Answer.
  model();  // built once before the workers start
  // Sized once, before the workers start, so that references and pointers to jobs stay valid while
  // the answers come in.
  std::vector<Job> jobs(corpus.size());
  // Only the order of answering goes through this permutation. The jobs keep corpus order, so a
  // shuffled run writes its answers in the same order as an unshuffled one.
  std::vector<std::size_t> order(corpus.size());
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    jobs[i].request = &corpus[i];
    order[i] = i;
  }
  if (o.shuffle) {
    Rng r(*o.shuffle);
    // A Fisher-Yates shuffle from the back: with three requests it draws from 0..2, then from
    // 0..1, and stops, as a lone element has nowhere to go. The same seed gives the same order. An
    // answer that depended on earlier ones could then differ from the record.
    for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[r.below(i)]);
  }
  // One counter hands out work and the other counts finished answers; they differ by the requests
  // still being answered.
  std::atomic<std::size_t> next{0}, done{0};
  const auto run_started = std::chrono::steady_clock::now();
  run_on_threads(o.threads, [&] {
    for (;;) {
      // The atomic increment gives each position to exactly one worker. Each worker takes one
      // position past the end before it stops, so 5 requests on 3 threads leave the counter at 8.
      const std::size_t at = next.fetch_add(1);
      if (at >= order.size()) return;
      // Positions are unique and the order is a permutation, so no two workers share a job and its
      // fields need no lock.
      Job& job = jobs[order[at]];
      const auto t0 = std::chrono::steady_clock::now();
      job.answer = o.figures ? figures_text(job.request->text) : answer_text(job.request->text);
      job.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // fetch_add returns the count before the increment, hence the + 1. Each count is seen by one
      // worker only, so a progress line is not printed twice.
      const std::size_t n = done.fetch_add(1) + 1;
      if (n % 2000 == 0) std::cerr << "  " << n << " of " << jobs.size() << " answered\n";
    }
  });
  const double run_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run_started).count();

  // Group by family, in corpus order.
  std::map<std::string, std::vector<const Job*>> by_family;
  for (const Job& job : jobs)
    by_family[family_of.contains(job.request->key) ? family_of.at(job.request->key) : "unknown"].push_back(&job);
  // True when no capability listed under the family was left out of the selection. A check asks
  // this before it replaces the family's full answers, which a partial run would otherwise cut
  // down to its own part.
  const auto whole_family = [&](const std::string& family) {
    for (const auto& [key, f] : family_of)
      if (f == family && std::find(keys.begin(), keys.end(), key) == keys.end()) return false;
    return true;
  };

  std::size_t mismatches = 0, shown = 0;
  std::map<std::string, std::size_t> mismatches_per_key;
  const fs::path old_dir = o.old ? *o.old : out_dir(o) / "full";

  for (const auto& [family, family_jobs] : by_family) {
    std::vector<std::string> full;
    for (const Job* job : family_jobs) full.push_back(full_line(*job->request, job->answer));

    if (o.command == "record") {
      write_lines(out_dir(o) / "full" / (family + ".jsonl"), full);
      // Lines of capabilities outside the selection stay as recorded.
      auto kept = read_record(record_file(o, family));
      std::set<std::string> selected;
      for (const Job* job : family_jobs) selected.insert(job->request->key);
      // The map orders the capabilities by key, so the file's order does not depend on which of
      // them were selected.
      std::map<std::string, std::vector<std::pair<std::string, std::string>>> lines;  // key -> (id, line)
      for (const auto& [key, ids] : kept) {
        // The old lines of answered capabilities are dropped as a whole, so an id that has left
        // the corpus also leaves the record.
        if (selected.contains(key)) continue;
        for (const auto& [id, r] : ids)
          lines[key].emplace_back(id,
                                  key + " " + id + " " + r.request_digest + " " + r.outcome + " " + r.answer_digest);
      }
      for (const Job* job : family_jobs)
        lines[job->request->key].emplace_back(job->request->id, record_line(o, *job->request, job->answer));
      std::vector<std::string> out{std::string(record_header(o))};
      for (auto& [key, list] : lines) {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return id_less(a.first, b.first); });
        for (auto& [id, line] : list) out.push_back(std::move(line));
      }
      write_lines(record_file(o, family), out);
      // The rest of the loop belongs to the check alone.
      continue;
    }

    // check
    write_lines(out_dir(o) / "last" / (family + ".jsonl"), full);
    const auto record = read_record(record_file(o, family));
    // Filled by the first shown mismatch that needs it, at most once for each family, so a family
    // that passes does not read its old answers.
    std::optional<std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>>> old;
    std::size_t family_mismatches = 0;
    std::set<std::pair<std::string, std::string>> seen;
    // Counts one mismatch and prints it while the --show limit allows. A null request means it has
    // left the corpus, a null answer that there is no new one, and a null record that no old
    // answer can be compared.
    const auto report = [&](const CorpusRequest* r, const std::string& key, const std::string& id,
                            const std::string& what, const std::string* answer, const Recorded* recorded) {
      ++mismatches;
      ++family_mismatches;
      ++mismatches_per_key[key];
      if (shown >= o.show) return;
      ++shown;
      std::cout << "MISMATCH " << key << " " << id << ": " << what << "\n";
      if (r != nullptr) std::cout << "  request: " << r->text << "\n";
      if (recorded != nullptr) {
        // The full answers may come from another run than the record. An old text is therefore
        // shown only if its digest equals the recorded one; otherwise the recorded outcome and
        // digest have to do.
        if (!old) old = read_full(old_dir / (family + ".jsonl"));
        const auto found = old->find({key, id});
        if (found != old->end() && answer_digest(found->second.second) == recorded->answer_digest && o.figures) {
          // An empty list stands in for the new figures when the request is gone, so that there is
          // something to compare with.
          std::cout << figures_difference(found->second.second, answer != nullptr ? *answer : "[]");
          // The difference already covers the new figures, so this keeps the "new:" line below
          // from printing as well.
          answer = nullptr;
        } else if (found != old->end() && answer_digest(found->second.second) == recorded->answer_digest) {
          std::cout << "  old:     " << found->second.second << "\n";
          if (answer != nullptr)
            std::cout << "  (first difference at byte " << first_difference(found->second.second, *answer) << ")\n";
        } else {
          std::cout << "  old:     " << recorded->outcome << ", answer digest " << recorded->answer_digest
                    << " (no full answer at hand in " << old_dir.string() << "; see the README, Golden corpus)\n";
        }
      }
      if (answer != nullptr) std::cout << "  new:     " << (o.figures ? figure_kinds(*answer) : *answer) << "\n";
    };
    for (const Job* job : family_jobs) {
      const CorpusRequest& r = *job->request;
      seen.insert({r.key, r.id});
      const auto k = record.find(r.key);
      // Stays null when either the key or the id is absent from the record.
      const Recorded* recorded = nullptr;
      if (k != record.end())
        if (const auto i = k->second.find(r.id); i != k->second.end()) recorded = &i->second;
      // The order of these tests matters. Answers are compared only once the requests are known to
      // be the same, since a changed request makes a different answer meaningless. In the first
      // two cases no record is passed on, so no old answer is shown.
      if (recorded == nullptr) {
        report(&r, r.key, r.id, "not in the record", &job->answer, nullptr);
      } else if (recorded->request_digest != request_digest(r.text)) {
        report(&r, r.key, r.id, "the request is not the recorded one (the generator or the harvest changed)",
               &job->answer, nullptr);
      } else if (recorded->answer_digest != answer_digest(job->answer)) {
        report(&r, r.key, r.id, "answer differs", &job->answer, recorded);
      }
    }
    // The other direction: recorded ids that no request of this run matched. Capabilities outside
    // the selection are skipped, or checking one key would report the rest of its family as
    // missing.
    for (const auto& [key, ids] : record) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
      for (const auto& [id, r] : ids)
        if (!seen.contains({key, id})) report(nullptr, key, id, "recorded but no longer in the corpus", nullptr, &r);
    }
    // A family that comes back whole keeps its answers as the full record.
    if (family_mismatches == 0 && whole_family(family)) write_lines(out_dir(o) / "full" / (family + ".jsonl"), full);
  }

  // A figures run holds figures instead of answers, so it must leave the sample alone.
  if (o.command == "record" && !o.figures) {
    // The sample the test suite answers again: kept for capabilities outside
    // the selection, renewed for the others.
    std::set<std::string> selected(keys.begin(), keys.end());
    std::vector<FullAnswer> sample;
    for (FullAnswer& a : read_full_answers(sample_file(o.source)))
      if (!selected.contains(a.key)) sample.push_back(std::move(a));
    for (const Job& job : jobs)
      if (in_sample(job.request->id))
        sample.push_back({job.request->key, job.request->id, job.request->text, job.answer});
    // Sorted by key and then id, so that a partial recording puts its lines where a full one
    // would.
    std::stable_sort(sample.begin(), sample.end(), [](const FullAnswer& a, const FullAnswer& b) {
      return a.key != b.key ? a.key < b.key : id_less(a.id, b.id);
    });
    std::vector<std::string> lines;
    for (const FullAnswer& a : sample) lines.push_back(full_answer_line(a));
    write_lines(sample_file(o.source), lines);
  }

  // Outcomes per family (and per capability with --stats), timings.
  std::map<std::string, std::map<std::string, std::size_t>> outcomes;  // family or key -> outcome -> count
  std::map<std::string, std::map<char, std::size_t>> sources;          // key -> e/h/g -> count
  std::vector<std::string> timing_lines;
  std::vector<const Job*> slowest;
  for (const Job& job : jobs) {
    const std::string outcome = outcome_of(o, job.answer);
    const std::string& key = job.request->key;
    ++outcomes["all"][outcome];
    ++outcomes["family " + (family_of.contains(key) ? family_of.at(key) : std::string("unknown"))][outcome];
    if (o.stats) ++outcomes[key][outcome];
    // The first letter of an id tells where the request came from.
    ++sources[key][job.request->id[0]];
    slowest.push_back(&job);
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f", job.ms);
    timing_lines.push_back(key + "\t" + job.request->id + "\t" + ms + "\t" + outcome);
  }
  write_lines(out_dir(o) / (o.command + "-timings.tsv"), timing_lines);
  // Sorts pointers, so the jobs themselves stay in corpus order.
  std::sort(slowest.begin(), slowest.end(), [](const Job* a, const Job* b) { return a->ms > b->ms; });

  if (o.stats) {
    // The worked example column is 0 or 1, whether there is one; the other two are counts, with 0
    // for a source that is absent.
    std::cout << "requests per capability (worked example / harvested / generated):\n";
    for (const auto& [key, counts] : sources)
      std::cout << "  " << key << " " << counts.count('e') << " / " << (counts.contains('h') ? counts.at('h') : 0)
                << " / " << (counts.contains('g') ? counts.at('g') : 0) << "\n";
  }
  std::cout << "outcomes:\n";
  for (const auto& [group, counts] : outcomes) {
    std::cout << "  " << group << ":";
    for (const auto& [outcome, n] : counts) std::cout << " " << outcome << "=" << n;
    std::cout << "\n";
  }
  std::cout << "slowest requests:\n";
  for (std::size_t i = 0; i < slowest.size() && i < 8; ++i) {
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.0f ms", slowest[i]->ms);
    std::cout << "  " << ms << "  " << slowest[i]->request->key << " " << slowest[i]->request->id << "\n";
  }
  // Covers the whole run with reading and writing, while run_seconds covers only the answering
  // threads.
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%zu requests of %zu capabilities answered in %.1f s on %u thread(s) (%.1f s in all)\n", jobs.size(),
              keys.size(), run_seconds, o.threads, total);

  if (o.command == "record") {
    std::cout << "recorded into " << record_dir(o).string() << ", full " << (o.figures ? "figures" : "answers")
              << " in " << (out_dir(o) / "full").string() << "\n";
    // Recording compares nothing, so it ends before the verdict on mismatches.
    return 0;
  }
  if (mismatches == 0) {
    std::cout << "golden check: every " << (o.figures ? "request's figures" : "answer") << " as recorded\n";
    return 0;
  }
  std::cout << "golden check: " << mismatches << " mismatches";
  if (shown < mismatches)
    std::cout << " (" << shown << " shown; --show N for more, full " << (o.figures ? "figures" : "answers") << " in "
              << (out_dir(o) / "last").string() << ")";
  std::cout << "\n";
  for (const auto& [key, n] : mismatches_per_key) std::cout << "  " << key << ": " << n << "\n";
  return 1;
}
