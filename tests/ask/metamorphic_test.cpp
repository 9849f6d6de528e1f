// Every question the reader answers, typed again another way. A rewrite
// that keeps the meaning must give the same answer or hold the question
// back, with no value in the form that differs from the answer's; one that
// changes the meaning must never give the original answer. The questions are
// those of the corpus, the phrase rows' own and the development set that are
// answered today, so the test follows the reader as it reads more. Their
// stated values are also laid out as pasted messages (labelled lines,
// tables, grids, a greeting and a sign-off, quotes, decimal commas), which
// must keep the answer or hold it back with only stated or default values.
// TARNEK_METAMORPHIC_TRACE=1 prints every variant's reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ask/message_layouts.h"
#include "ask/question_corpus.h"
#include "ask/question_rewrites.h"
#include "ask/read_values.h"
#include "ask/reader.h"
#include "ask/row_questions.h"
#include "ask/written_values.h"
#include "engine/edge_text.h"
#include "json/json.h"

namespace tarnek {
namespace {

using test_support::edges_of;
using test_support::relation_list;

using namespace test_support;

// The data and development-set paths below are built from this root. Without TARNEK_SOURCE_DIR it
// is the working directory, so a run started anywhere but the source root needs the variable set.
std::string source_dir() {
  const char* root = std::getenv("TARNEK_SOURCE_DIR");
  return root ? root : ".";
}

// A file that cannot be opened raises no error here and comes back as an empty string.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One question with the whole reply it got. The answer keeps its outcome, capability and inputs
// together, because the comparisons below read all three.
struct Original {
  std::string question;
  JsonValue answer;
  bool undirected = false;  // read as a graph whose edges go both ways
};

// The capabilities whose graphs are undirected, as the model states them.
std::set<std::string> undirected_capabilities() {
  std::set<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(source_dir() + "/data/model")) {
    const auto doc = parse_json(read_file(entry.path()));
    if (!doc || doc->find("caps") == nullptr) continue;
    for (const auto& [key, cap] : doc->find("caps")->as_object()) {
      // The capability is searched as serialized JSON, so either phrase counts in whichever of its
      // fields it stands. The test rests on this exact wording: reworded in the model, a
      // capability drops out of the set, and its questions are undirected only if their own inputs
      // say so.
      const std::string text = write_json(cap);
      if (text.find("edges are undirected") != std::string::npos || text.find("of an undirected") != std::string::npos)
        out.insert(key);
    }
  }
  return out;
}

std::vector<std::string> development_questions() {
  std::vector<std::string> out;
  // A file that is not there yields no lines and no error. The size check in originals() is what
  // notices that the set is missing.
  for (const char* file : {"questions.jsonl", "probes.jsonl"}) {
    std::ifstream in(source_dir() + "/tests/ask/questions_dev/" + file);
    for (std::string line; std::getline(in, line);) {
      const auto row = parse_json(line);
      if (row && row->find("q") != nullptr) out.push_back(row->find("q")->as_string());
    }
  }
  return out;
}

// The questions answered SOLVED, asked once per test program.
const std::vector<Original>& originals() {
  // Built on the first call and unchanged afterwards, so references to its elements stay valid for
  // the whole run. The layout tests depend on that, since they find a question's index from its
  // element's address.
  static const std::vector<Original> all = [] {
    std::vector<std::string> questions;
    for (const auto& row : kCorpus) questions.emplace_back(row.question);
    for (const auto& probe : kProbes) questions.emplace_back(probe.question);
    for (const auto& row : kRowQuestions) questions.emplace_back(row.question);
    const auto dev = development_questions();
    // This does not stop the test: the corpus, probe and row questions are still asked when the
    // development set is too small.
    EXPECT_GT(dev.size(), 100u) << "the development set was not found under " << source_dir();
    questions.insert(questions.end(), dev.begin(), dev.end());
    const std::set<std::string> undirected = undirected_capabilities();
    std::vector<Original> out;
    std::set<std::string> seen;
    for (const std::string& q : questions) {
      // A question found in several sources is kept once, at its first place, so the order follows
      // the sources as they were appended above.
      if (!seen.insert(q).second) continue;
      JsonValue r = answer_question(q);
      if (r.find("outcome")->as_string() != "SOLVED") continue;
      // A SOLVED reply must carry an inputs object: neither this line nor same_answer checks for
      // null before using it.
      const JsonValue* directed = r.find("inputs")->find("directed");
      // The flag may come as a JSON boolean or as the text "false", and both mean edges going both
      // ways. An absent flag says nothing, and the capability then decides.
      const bool said_undirected = directed != nullptr && ((directed->is_bool() && !directed->as_bool()) ||
                                                           (directed->is_string() && directed->as_string() == "false"));
      const bool undirected_cap = undirected.contains(r.find("capability")->as_string());
      // Both flags are worked out before this line because the reply is moved away here, and
      // directed points into it.
      out.push_back({q, std::move(r), said_undirected || undirected_cap});
    }
    return out;
  }();
  return all;
}

// ---- values compared by value ----

bool same_value(const std::string& name, const JsonValue& a, const JsonValue& b) {
  // One side may hold edges as text and the other as an array. The text is turned into edges
  // first, and the comparison starts again with the result.
  if (a.is_string() && b.is_array()) return same_value(name, edges_of(a.as_string()), b);
  if (a.is_array() && b.is_string()) return same_value(name, a, edges_of(b.as_string()));
  if (a.is_string() && b.is_string()) {
    if (a.as_string() == b.as_string()) return true;
    if (name == "relations") {
      auto x = relation_list(a.as_string()), y = relation_list(b.as_string());
      // A single relation stands for a whole column of the same one: "<=" equals "<=, <=, <=" but
      // not "<=, >=". It is tried both ways round because either side may be the short one.
      auto uniform = [](const std::vector<std::string>& one, const std::vector<std::string>& many) {
        return one.size() == 1 && !many.empty() &&
               std::all_of(many.begin(), many.end(), [&](auto& r) { return r == one[0]; });
      };
      return x == y || uniform(x, y) || uniform(y, x);
    }
    const JsonValue x = edges_of(a.as_string()), y = edges_of(b.as_string());
    // Texts that differ are equal only if they read as the same edges. The check for an empty list
    // matters: two unrelated texts that both yield no edges would otherwise compare as equal.
    return x.is_array() && !x.as_array().empty() && same_value(name, x, y);
  }
  if (a.is_number() && b.is_number()) {
    const double x = number_value(a), y = number_value(b);
    // The tolerance is relative to the larger magnitude: 1000 and 1000.0000005 are equal, as they
    // differ by 5e-7 and 1e-6 is allowed. Near zero it shrinks too, so 0 and 1e-12 differ.
    return std::abs(x - y) <= 1e-9 * std::max({std::abs(x), std::abs(y), 1e-300});
  }
  // Text against a number is compared character by character with the number's text, without the
  // tolerance used for two numbers.
  if (a.is_string() && b.is_number()) return a.as_string() == b.number_text();
  if (a.is_number() && b.is_string()) return a.number_text() == b.as_string();
  if (a.is_array() && b.is_array()) {
    // Arrays must agree in length and order, so [1, 2] and [2, 1] differ. The name is passed down
    // so that the elements of a relations array still follow the relations rule.
    if (a.as_array().size() != b.as_array().size()) return false;
    for (std::size_t k = 0; k < a.as_array().size(); ++k)
      if (!same_value(name, a.as_array()[k], b.as_array()[k])) return false;
    return true;
  }
  return a == b;
}

// An empty string stands for a capability that is missing or is not text, so callers can compare
// and look up without a null check.
std::string capability_of(const JsonValue& r) {
  const JsonValue* c = r.find("capability");
  return c != nullptr && c->is_string() ? c->as_string() : "";
}

// The same capability with the same inputs; where `defaults` gives them, an
// input one side leaves out and the other gives its default is the same.
bool same_answer(const JsonValue& original, const JsonValue& variant, const JsonValue* defaults = nullptr) {
  if (variant.find("outcome")->as_string() != "SOLVED" || capability_of(variant) != capability_of(original))
    return false;
  const JsonValue& a = *original.find("inputs");
  const JsonValue& b = *variant.find("inputs");
  const auto at_default = [&](const std::string& name, const JsonValue& value) {
    const JsonValue* d = defaults != nullptr ? defaults->find(name) : nullptr;
    return d != nullptr && same_value(name, *d, value);
  };
  // Two passes are needed. This one finds inputs the variant changed or dropped; the next finds
  // inputs it added. With a default of 0 for a fixed cost, an original without that cost equals a
  // variant giving 0, but not one giving 5. Without defaults, both variants differ from it.
  for (const auto& [name, value] : a.as_object()) {
    const JsonValue* got = b.find(name);
    if (got == nullptr ? !at_default(name, value) : !same_value(name, value, *got)) return false;
  }
  for (const auto& [name, value] : b.as_object())
    if (a.find(name) == nullptr && !at_default(name, value)) return false;
  return true;
}

// The inputs of a held-back form for the original's capability that hold a
// value the original answer does not, nor its capability's default where
// `defaults` gives them.
std::vector<std::string> wrong_in_form(const JsonValue& original, const JsonValue& variant,
                                       const JsonValue* defaults = nullptr) {
  std::vector<std::string> out;
  // A form for another capability is not judged, since its inputs cannot be matched by name with
  // the original's.
  if (capability_of(variant) != capability_of(original)) return out;
  const JsonValue* form = variant.find("inputs");
  if (form == nullptr || !form->is_object()) return out;
  // Only inputs present in the form are checked, so one left out is no fault. An input the
  // original never had is reported unless it holds its default.
  for (const auto& [name, value] : form->as_object()) {
    const JsonValue* was = original.find("inputs")->find(name);
    if (was != nullptr && same_value(name, *was, value)) continue;
    const JsonValue* by_default = defaults != nullptr ? defaults->find(name) : nullptr;
    if (by_default != nullptr && same_value(name, *by_default, value)) continue;
    out.push_back(name);
  }
  return out;
}

// ---- what the pack says of each capability ----

std::string lowered(std::string s) {
  // Only ASCII letters change, whatever the locale; the bytes of other UTF-8 characters pass
  // through untouched.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

struct PackEntry {
  std::vector<std::string> keywords;         // those of no other capability
  JsonValue defaults = JsonValue::object();  // by symbol, as the inputs' meanings state them
};

// "fixed cost (default 0)", "... (default all <=)", "wait_probability
// (default) or mean_wait": the default each meaning states.
std::optional<JsonValue> default_in(const std::string& meaning) {
  // The 8 added below is the length of "(default". From "fixed cost (default 0)" the text between
  // it and the bracket is " 0", which becomes the number 0 once the space is trimmed.
  const std::size_t at = meaning.find("(default");
  if (at == std::string::npos) return std::nullopt;
  const std::size_t close = meaning.find(')', at);
  if (close == std::string::npos) return std::nullopt;
  std::string said = meaning.substr(at + 8, close - at - 8);
  while (!said.empty() && said.front() == ' ') said.erase(0, 1);
  // An empty remark marks the word before the bracket as the default. The walk goes back over
  // spaces, then to the previous space or comma, so "wait_probability (default) or mean_wait"
  // gives "wait_probability".
  if (said.empty()) {
    std::size_t end = at;
    while (end > 0 && meaning[end - 1] == ' ') --end;
    std::size_t begin = end;
    while (begin > 0 && meaning[begin - 1] != ' ' && meaning[begin - 1] != ',') --begin;
    said = meaning.substr(begin, end - begin);
  }
  // "all <=" becomes "<=", which same_value then accepts against a full column of "<=".
  if (said.rfind("all ", 0) == 0) said.erase(0, 4);
  char* end = nullptr;
  const double x = std::strtod(said.c_str(), &end);
  // The whole text must be numeric, so "0" becomes a number while "5 days" stays text. The first
  // condition keeps an empty text from passing as 0.
  if (end != said.c_str() && *end == '\0') return JsonValue::number(x);
  return JsonValue::string(said);
}

const std::map<std::string, PackEntry>& pack_entries() {
  static const std::map<std::string, PackEntry> all = [] {
    std::map<std::string, PackEntry> out;
    for (const auto& entry : std::filesystem::directory_iterator(source_dir() + "/data/pack")) {
      const auto doc = parse_json(read_file(entry.path()));
      if (!doc || doc->find("procedures") == nullptr) continue;
      for (const JsonValue& p : doc->find("procedures")->as_array()) {
        PackEntry e;
        for (const JsonValue& k : p.find("keywords")->as_array()) e.keywords.push_back(k.as_string());
        for (const JsonValue& in : p.find("inputs")->as_array())
          if (auto d = default_in(in.find("meaning")->as_string())) e.defaults.set(in.find("symbol")->as_string(), *d);
        out[p.find("key")->as_string()] = std::move(e);
      }
    }
    EXPECT_GT(out.size(), 60u) << "the pack was not found under " << source_dir();
    // A keyword two capabilities share names neither.
    std::map<std::string, int> uses;
    // Uses are counted over the whole pack before any keyword is erased; erasing while counting
    // would leave the last holder of a shared keyword with it. Case is ignored, so "Setup" and
    // "setup" are one keyword.
    for (const auto& [key, e] : out)
      for (const std::string& k : e.keywords) ++uses[lowered(k)];
    for (auto& [key, e] : out) std::erase_if(e.keywords, [&](const std::string& k) { return uses[lowered(k)] > 1; });
    return out;
  }();
  return all;
}

// ---- the run ----

enum class Effect { Keeps, Changes };

// One rewrite and how its variants are judged. The maker is a plain function pointer and can carry
// no data, so the choice of rewrite or layout is built in as a template argument of of_text or
// laid.
struct Kind {
  const char* name;
  Effect effect;
  std::vector<std::string> (*make)(const Original&);
  // An input at the capability's default counts as stated: a laid-out
  // message states every value afresh, and a default is no wrong value.
  bool defaults_in_form = false;
};

// When the meaning is kept, variants is the sum of kept, held and other_solved, and wrong_form
// counts a part of held. When it changes, variants is the sum of original_given, held and
// other_solved.
struct Tally {
  int variants = 0, kept = 0, held = 0, other_solved = 0, wrong_form = 0, original_given = 0;
};

bool tracing() {
  const char* t = std::getenv("TARNEK_METAMORPHIC_TRACE");
  return t != nullptr && std::string_view(t) == "1";
}

std::string reading_of(const JsonValue& r) {
  std::string s = r.find("outcome")->as_string() + " " + (capability_of(r).empty() ? "-" : capability_of(r));
  if (const JsonValue* in = r.find("inputs")) s += " " + write_json(*in);
  if (const JsonValue* m = r.find("message"); m != nullptr && m->is_string()) s += "\n  message: " + m->as_string();
  return s;
}

Tally run(const Kind& kind) {
  Tally c;
  for (const Original& o : originals()) {
    for (const std::string& v : kind.make(o)) {
      // A rewrite that left the question as it was tests nothing and would only swell the kept
      // count.
      if (v == o.question) continue;
      ++c.variants;
      const JsonValue r = answer_question(v);
      const bool solved = r.find("outcome")->as_string() == "SOLVED";
      // This stays null unless the kind asks for defaults and the pack knows the capability. A
      // null makes both comparisons strict: an input added or left out is then a difference.
      const JsonValue* defaults = nullptr;
      if (kind.defaults_in_form)
        if (auto e = pack_entries().find(capability_of(o.answer)); e != pack_entries().end())
          defaults = &e->second.defaults;
      const bool same = same_answer(o.answer, r, defaults);
      std::string fault;
      if (kind.effect == Effect::Keeps) {
        if (same) {
          ++c.kept;
        } else if (solved) {
          ++c.other_solved;
          fault = "another SOLVED answer";
        } else {
          ++c.held;
          const auto wrong = wrong_in_form(o.answer, r, defaults);
          if (!wrong.empty()) {
            ++c.wrong_form;
            fault = "held back with a value the question does not state for";
            for (const auto& name : wrong) fault += " " + name;
          }
        }
      } else if (same) {
        ++c.original_given;
        fault = "the original answer, though the meaning changed";
      } else {
        // Counted to show what the reader makes of them; either is right.
        ++(solved ? c.other_solved : c.held);
      }
      // The failure does not end the loop, so one run reports every faulty variant with both
      // readings.
      if (!fault.empty())
        ADD_FAILURE() << kind.name << ": " << fault << "\n  original: " << o.question
                      << "\n  answered: " << reading_of(o.answer) << "\n  variant:  " << v
                      << "\n  read:     " << reading_of(r);
      if (tracing()) std::cout << kind.name << " | " << v << "\n  " << reading_of(r) << "\n";
    }
  }
  return c;
}

void run_all(std::initializer_list<Kind> kinds) {
  std::ostringstream table;
  // For a rewrite that changes the meaning, "held" and "other SOLVED" are
  // both right answers; only "original given" is a fault.
  table << std::left << std::setw(34) << "rewrite" << std::right << std::setw(9) << "variants" << std::setw(7) << "kept"
        << std::setw(7) << "held" << std::setw(15) << "other SOLVED" << std::setw(15) << "wrong in form"
        << std::setw(16) << "original given"
        << "\n";
  for (const Kind& kind : kinds) {
    const Tally c = run(kind);
    table << std::left << std::setw(34) << kind.name << std::right << std::setw(9) << c.variants;
    const bool keeps = kind.effect == Effect::Keeps;
    table << std::setw(7) << (keeps ? std::to_string(c.kept) : "-") << std::setw(7) << c.held << std::setw(15)
          << c.other_solved << std::setw(15) << (keeps ? std::to_string(c.wrong_form) : "-") << std::setw(16)
          << (keeps ? "-" : std::to_string(c.original_given)) << "\n";
    // A rewrite that matches no question would otherwise pass with all its counts at zero.
    EXPECT_GT(c.variants, 0) << kind.name << " made no variant";
    if (keeps) {
      // The held count has no limit because holding back is allowed; the printed table shows how
      // often it happens.
      EXPECT_EQ(c.other_solved, 0) << kind.name;
      EXPECT_EQ(c.wrong_form, 0) << kind.name;
    } else {
      EXPECT_EQ(c.original_given, 0) << kind.name;
    }
  }
  std::cout << originals().size() << " questions answered SOLVED\n" << table.str();
}

// Adapts a rewrite that needs only the question's text to the signature Kind expects.
template <std::vector<std::string> (*F)(std::string_view)>
std::vector<std::string> of_text(const Original& o) {
  return F(o.question);
}

// Separate from of_text because the swap must know which kind of graph was read, and the
// question's text may not say so when the capability implies it.
std::vector<std::string> kind_swapped(const Original& o) { return graph_kind_swapped(o.question, o.undirected); }

TEST(Metamorphic, NumbersWrittenOtherwiseKeepTheAnswer) {
  run_all({{"numbers in words", Effect::Keeps, of_text<numbers_in_words>},
           {"separators and currency", Effect::Keeps, of_text<separators_and_currency>}});
}

TEST(Metamorphic, ListsAndEdgesWrittenOtherwiseKeepTheAnswer) {
  run_all({{"named lists swapped", Effect::Keeps, of_text<named_lists_swapped>},
           {"edges in words", Effect::Keeps, of_text<edges_in_words>}});
}

TEST(Metamorphic, AddedNumbersAndMovedLabelsKeepTheAnswer) {
  run_all({{"a number of no input added", Effect::Keeps, of_text<unrelated_number_added>},
           {"label after the value", Effect::Keeps, of_text<label_after_value>}});
}

TEST(Metamorphic, ChangedMeaningNeverGivesTheOriginalAnswer) {
  // These kinds leave defaults_in_form off, so a variant counts as the original answer only if it
  // has exactly the same set of inputs with equal values.
  run_all({{"two-way and one-way swapped", Effect::Changes, kind_swapped},
           {"a second amount of a cost", Effect::Changes, of_text<second_amount_added>},
           {"machines of different speeds", Effect::Changes, of_text<machines_of_different_speeds>},
           {"a count one more than its list", Effect::Changes, of_text<count_off_by_one>}});
}

}  // namespace
}  // namespace tarnek

namespace tarnek {
namespace {

// ---- messages laid out from the stated values ----

template <Layout L>
std::vector<std::string> laid(const Original& o) {
  // The argument must be an element of originals() itself, not a copy, or the pointer difference
  // has no meaning. The index serves as the seed, so a question keeps its seed for as long as its
  // place in the list stays the same.
  const std::size_t index = static_cast<std::size_t>(&o - originals().data());
  Stated s;
  s.question = o.question;
  s.capability = capability_of(o.answer);
  if (const JsonValue* n = o.answer.find("name"); n != nullptr && n->is_string()) s.name = n->as_string();
  // A capability the pack does not list leaves the keywords empty, and the message is laid out all
  // the same.
  if (auto e = pack_entries().find(s.capability); e != pack_entries().end()) s.keywords = e->second.keywords;
  s.inputs = *o.answer.find("inputs");
  s.seed = index;
  return laid_out(s, L);
}

TEST(Metamorphic, MessagesLaidOutFromTheStatedValuesKeepTheAnswer) {
  // The closing true in each row turns on defaults_in_form, so a layout may bring in an input at
  // its default, or lose one, and still count as the same answer.
  run_all({{"labelled lines, colon", Effect::Keeps, laid<Layout::Colon>, true},
           {"labelled lines, equals sign", Effect::Keeps, laid<Layout::Equals>, true},
           {"labelled lines, dotted leaders", Effect::Keeps, laid<Layout::Leaders>, true},
           {"parameter and figure pipe table", Effect::Keeps, laid<Layout::ItemTable>, true},
           {"lists as columns, pipes", Effect::Keeps, laid<Layout::ListsPipes>, true},
           {"lists as columns, tabs", Effect::Keeps, laid<Layout::ListsTabs>, true},
           {"lists as columns, aligned", Effect::Keeps, laid<Layout::ListsAligned>, true},
           {"lists as columns, CSV", Effect::Keeps, laid<Layout::ListsCsv>, true},
           {"matrix grid, pipes", Effect::Keeps, laid<Layout::GridPipes>, true},
           {"matrix grid, tabs", Effect::Keeps, laid<Layout::GridTabs>, true},
           {"matrix grid, aligned", Effect::Keeps, laid<Layout::GridAligned>, true},
           {"matrix grid, CSV", Effect::Keeps, laid<Layout::GridCsv>, true},
           {"greeting and sign-off", Effect::Keeps, laid<Layout::Framed>, true},
           {"quoted lines", Effect::Keeps, laid<Layout::Quoted>, true},
           {"decimal commas", Effect::Keeps, laid<Layout::DecimalComma>, true}});
}

}  // namespace
}  // namespace tarnek
