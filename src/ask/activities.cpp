#include "ask/activities.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "ask/lexicon.h"
#include "ask/words.h"

namespace tarnek {

namespace {

constexpr std::size_t kMaxDescribed = 8;  // tokens of a description in brackets

struct Head {
  std::string name;
  std::size_t first = 0;  // where its words start
  std::size_t verb = 0;   // its time verb ("takes")
  std::size_t end = 0;    // where its clause ends
  std::set<std::string> words;  // its description, in normal forms
};

class Activities : TokenReader {
 public:
  explicit Activities(const PhraseInput& in) : TokenReader(in) {}

  std::optional<ActivityRun> read() {
    heads();
    if (heads_.size() < 2) return std::nullopt;
    for (std::size_t h = 0; h < heads_.size(); ++h)
      heads_[h].end = h + 1 < heads_.size() ? std::min(heads_[h + 1].first, sentence_end(h)) : sentence_end(h);
    for (std::size_t h = 0; h < heads_.size(); ++h)
      if (!clause(h)) return std::nullopt;
    return ordered();
  }

 private:
  // "A", "B2": a letter that names an activity.
  bool letter(std::size_t k) const {
    if (!word(k) || in_.taken[k]) return false;
    const std::string& t = tok(k).text;
    return (t.size() == 1 || (t.size() == 2 && t[1] >= '0' && t[1] <= '9')) && t[0] >= 'A' && t[0] <= 'Z';
  }
  bool time_verb(std::size_t k) const { return word(k) && is(k, lx::TimeVerb); }

  void describe(Head& h, std::size_t from, std::size_t to) const {
    for (std::size_t k = from; k < to; ++k)
      if (word(k) && !is(k, lx::Stop)) h.words.insert(normalize_word(tok(k).lower));
  }

  // "A takes", "A (design) takes", "removing the old units (A) takes".
  void heads() {
    for (std::size_t k = 0; k < n(); ++k) {
      if (!letter(k)) continue;
      Head h{tok(k).text, k, 0, 0, {}};
      if (k > 0 && mark(k - 1, "(") && mark(k + 1, ")") && time_verb(k + 2)) {
        std::size_t from = k - 1;
        while (from > 0 && !is(from - 1, lx::ClauseMark) && !mark(from - 1, ":")) --from;
        describe(h, from, k - 1);
        h.first = from;
        h.verb = k + 2;
      } else if (time_verb(k + 1)) {
        h.verb = k + 1;
      } else if (mark(k + 1, "(")) {
        std::size_t close = k + 2;
        while (close < n() && close < k + kMaxDescribed && !mark(close, ")")) ++close;
        if (!mark(close, ")") || !time_verb(close + 1)) continue;
        describe(h, k + 2, close);
        h.verb = close + 1;
      } else {
        continue;
      }
      heads_.push_back(std::move(h));
    }
  }

  std::size_t sentence_end(std::size_t h) const {
    std::size_t k = heads_[h].verb + 1;
    while (k < n() && !is(k, lx::SentenceEnd)) ++k;
    return k;
  }

  // The activity a word names: by its letter, or as the one activity whose
  // description holds it; none, or for a word of several descriptions an
  // error.
  std::optional<std::optional<std::size_t>> named_by(std::size_t k, std::size_t self) const {
    if (letter(k)) {
      for (std::size_t h = 0; h < heads_.size(); ++h)
        if (heads_[h].name == tok(k).text) return std::optional<std::size_t>(h);
      return std::nullopt;
    }
    if (!word(k) || is(k, lx::Stop)) return std::optional<std::size_t>();
    const std::string w = normalize_word(tok(k).lower);
    std::optional<std::size_t> found;
    for (std::size_t h = 0; h < heads_.size(); ++h) {
      if (h == self || !heads_[h].words.contains(w)) continue;
      if (found) return std::nullopt;
      found = h;
    }
    return found;
  }

  // The time of an activity and the activities it waits for.
  bool clause(std::size_t h) {
    const Head& head = heads_[h];
    std::vector<double> times;
    int direction = 0;  // 1: the words after name what comes before it
    bool named = false;
    for (std::size_t k = head.verb + 1; k < head.end; ++k) {
      if (word(k) && is(k, lx::Follows | lx::Precedes)) {
        if (direction != 0 && !named) return false;
        direction = is(k, lx::Follows) ? 1 : -1;
        named = false;
        continue;
      }
      if (tok(k).kind == TokenKind::Number) {
        if (direction != 0 || in_.taken[k] || !std::isfinite(tok(k).value)) return false;
        times.push_back(tok(k).value);
        numbers_.push_back(k);
        continue;
      }
      // Another activity named in words this reader does not take for an
      // order ("can start only when D and E are finished"): a relation not
      // read, so the activities are not read.
      if (direction == 0) {
        if (letter(k) && tok(k).text != head.name) return false;
        continue;
      }
      const auto by = named_by(k, h);
      if (!by) return false;
      if (!*by || **by == h) continue;
      named = true;
      const std::string& other = heads_[**by].name;
      const std::pair<std::string, std::string> edge{direction > 0 ? other : head.name, direction > 0 ? head.name : other};
      if (std::find(precedences_.begin(), precedences_.end(), edge) == precedences_.end()) precedences_.push_back(edge);
    }
    if (direction != 0 && !named) return false;
    const bool estimates = times.size() == 3 && std::is_sorted(times.begin(), times.end());
    if (times.size() != 1 && !estimates) return false;
    times_.push_back(std::move(times));
    return true;
  }

  // The activities by their letters, A first; all in a row where the
  // question says so and names no precedence.
  std::optional<ActivityRun> ordered() const {
    std::vector<std::size_t> order(heads_.size());
    for (std::size_t h = 0; h < order.size(); ++h) order[h] = h;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return heads_[a].name < heads_[b].name; });
    ActivityRun run;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const Head& h = heads_[order[i]];
      if (h.name != std::string(1, static_cast<char>('A' + i))) return std::nullopt;
      if (times_[order[i]].size() != times_[order.front()].size()) return std::nullopt;
      run.names.push_back(h.name);
      run.times.push_back(times_[order[i]]);
    }
    run.precedences = precedences_;
    if (in_a_row()) {
      if (!run.precedences.empty()) return std::nullopt;
      for (std::size_t i = 0; i + 1 < run.names.size(); ++i) run.precedences.emplace_back(run.names[i], run.names[i + 1]);
    }
    run.numbers = numbers_;
    run.first = heads_.front().first;
    for (const Head& h : heads_) run.end = std::max(run.end, h.end);
    return run;
  }

  bool in_a_row() const {
    for (std::size_t k = 0; k < n(); ++k) {
      std::size_t len = 0;
      if (const LexEntry* e = lexicon_phrase_at(in_.tokens, k, len); e && (e->classes & lx::InARow)) return true;
    }
    return false;
  }

  std::vector<Head> heads_;
  std::vector<std::vector<double>> times_;
  std::vector<std::pair<std::string, std::string>> precedences_;
  std::vector<std::size_t> numbers_;
};

}  // namespace

std::optional<ActivityRun> find_activities(const PhraseInput& in) { return Activities(in).read(); }

}  // namespace tarnek
