#include "ask/comparisons.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "ask/lexicon.h"

namespace tarnek {

namespace {

constexpr std::size_t kMaxItems = 10;  // 45 judgments, the most a capability takes

struct Judgment {
  std::size_t a = 0, b = 0;  // the things compared, by number
  double ratio = 0.0;        // how much a is preferred to b
};

class Comparisons : TokenReader {
 public:
  explicit Comparisons(const PhraseInput& in) : TokenReader(in) {}

  std::optional<ComparisonRun> read() {
    for (std::size_t k = 0; k < n(); ++k) {
      if (in_.taken[k]) continue;
      std::optional<std::size_t> end = ratio_pair(k);
      if (!end) end = versus(k);
      if (!end) end = times(k);
      if (end) k = *end - 1;
    }
    return complete();
  }

 private:
  bool to(std::size_t k) const { return word(k) && tok(k).lower == "to"; }
  // "3 to 1", "3:1".
  bool ratio_mark(std::size_t k) const { return to(k) || mark(k, ":"); }

  // A number at k, or a fraction written without blanks ("1/3"); its value
  // and the token after it.
  std::optional<std::pair<double, std::size_t>> number_at(std::size_t k) const {
    if (k >= n() || tok(k).kind != TokenKind::Number || in_.taken[k] || !std::isfinite(tok(k).value))
      return std::nullopt;
    if (mark(k + 1, "/") && !tok(k + 1).spaced && k + 2 < n() && tok(k + 2).kind == TokenKind::Number &&
        !tok(k + 2).spaced && !in_.taken[k + 2] && tok(k + 2).value != 0.0)
      return std::pair{tok(k).value / tok(k + 2).value, k + 3};
    return std::pair{tok(k).value, k + 1};
  }

  // A thing compared: a word that is no stop word and no word of the
  // comparison itself.
  bool thing(std::size_t k) const {
    return word(k) && !in_.taken[k] &&
           !is(k, lx::Stop | lx::Times | lx::Than | lx::Versus | lx::Count | lx::ClauseJoin);
  }

  // The thing named from k on, past at most two stop words ("the").
  std::optional<std::size_t> thing_from(std::size_t k) const {
    for (std::size_t j = k, skipped = 0; j < n(); ++j) {
      if (thing(j)) return j;
      if (!word(j) || !is(j, lx::Stop) || ++skipped > 2) return std::nullopt;
    }
    return std::nullopt;
  }

  // What a comparison that starts at k is said of: the thing named before
  // it, past at most three stop words ("price to be 5 times ..."), or after
  // "and" or a comma the thing the last comparison was said of ("..., and 4
  // times as weighty as noise").
  std::optional<std::string> subject_before(std::size_t k) const {
    for (std::size_t j = k, skipped = 0; j-- > 0;) {
      if (is(j, lx::ClauseJoin) || mark(j, ",")) return last_subject_;
      if (thing(j)) return tok(j).lower;
      if (!word(j) || !is(j, lx::Stop) || ++skipped > 3) return std::nullopt;
    }
    return std::nullopt;
  }

  // "the Lake over the Coast 4 to 1", "... and over the Forest 3 to 1".
  std::optional<std::size_t> ratio_pair(std::size_t k) {
    const auto x = number_at(k);
    if (!x || !ratio_mark(x->second)) return std::nullopt;
    const auto y = number_at(x->second + 1);
    if (!y || y->first == 0.0 || k == 0 || !thing(k - 1)) return std::nullopt;
    const std::size_t b = k - 1;
    std::size_t p = b;
    for (std::size_t skipped = 0; p > 0 && word(p - 1) && is(p - 1, lx::Stop) && !to(p - 1) && skipped < 2; ++skipped)
      --p;
    if (p == 0 || !(to(p - 1) || is(p - 1, lx::Versus))) return std::nullopt;
    const auto a = subject_before(p - 1);
    if (!a) return std::nullopt;
    record(*a, tok(b).lower, x->first / y->first, k, y->second);
    return y->second;
  }

  // "A vs B 3", "B versus D 1/3".
  std::optional<std::size_t> versus(std::size_t k) {
    if (!is(k, lx::Versus)) return std::nullopt;
    const auto a = subject_before(k);
    const auto b = thing_from(k + 1);
    if (!a || !b) return std::nullopt;
    const auto x = number_at(*b + 1);
    if (!x || ratio_mark(x->second)) return std::nullopt;
    record(*a, tok(*b).lower, x->first, *b + 1, x->second);
    return x->second;
  }

  // "6 times as weighty as range", "twice as weighty as", "4 times
  // more important than".
  std::optional<std::size_t> times(std::size_t k) {
    double multiple = 0.0;
    std::size_t after = 0;
    if (const auto x = number_at(k); x && is(x->second, lx::Times) && word(x->second)) {
      multiple = x->first;
      after = x->second + 1;
    } else if (word(k) && is(k, lx::Times)) {
      const LexEntry* e = lexicon_word(tok(k).lower);
      if (e == nullptr || e->number <= 0) return std::nullopt;
      multiple = static_cast<double>(e->number);
      after = k + 1;
    } else {
      return std::nullopt;
    }
    for (std::size_t j = after + 1; j < n() && j <= after + 3; ++j) {
      if (!is(j, lx::Than)) continue;
      const auto a = subject_before(k);
      const auto b = thing_from(j + 1);
      if (!a || !b) return std::nullopt;
      record(*a, tok(*b).lower, multiple, k, *b + 1);
      return *b + 1;
    }
    return std::nullopt;
  }

  std::size_t item(const std::string& name) {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == name) return i;
    items_.push_back(name);
    return items_.size() - 1;
  }

  void record(const std::string& a, const std::string& b, double ratio, std::size_t from, std::size_t end) {
    if (a == b || !(ratio > 0.0) || !std::isfinite(ratio)) return;
    const std::size_t ia = item(a), ib = item(b);
    judgments_.push_back({ia, ib, ratio});
    for (std::size_t k = from; k < end; ++k)
      if (tok(k).kind == TokenKind::Number) numbers_.push_back(k);
    first_ = std::min(first_, from);
    end_ = std::max(end_, end);
    last_subject_ = a;
  }

  // The upper triangle, where every pair of three things or more is judged
  // exactly once.
  std::optional<ComparisonRun> complete() const {
    const std::size_t m = items_.size();
    if (m < 3 || m > kMaxItems || judgments_.size() != m * (m - 1) / 2) return std::nullopt;
    ComparisonRun run;
    run.judgments.assign(judgments_.size(), std::numeric_limits<double>::quiet_NaN());
    for (const Judgment& j : judgments_) {
      const std::size_t i = std::min(j.a, j.b), k = std::max(j.a, j.b);
      double& slot = run.judgments[i * (2 * m - i - 1) / 2 + (k - i - 1)];
      if (!std::isnan(slot)) return std::nullopt;
      slot = j.a < j.b ? j.ratio : 1.0 / j.ratio;
    }
    run.items = items_;
    run.numbers = numbers_;
    run.first = first_;
    run.end = end_;
    return run;
  }

  std::vector<std::string> items_;
  std::vector<Judgment> judgments_;
  std::vector<std::size_t> numbers_;
  std::size_t first_ = std::numeric_limits<std::size_t>::max(), end_ = 0;
  std::optional<std::string> last_subject_;
};

}  // namespace

std::optional<ComparisonRun> find_comparisons(const PhraseInput& in) { return Comparisons(in).read(); }

}  // namespace tarnek
