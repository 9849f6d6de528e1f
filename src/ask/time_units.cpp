#include "ask/time_units.h"

#include <algorithm>

#include "ask/lexicon.h"
#include "ask/number_words.h"
#include "ask/question_parts.h"
#include "engine/units.h"

namespace tarnek {

namespace {

// The time unit a word names, and whether it is written short ("h", "min").
struct TimeName {
  std::string_view unit;
  bool abbreviation;
};

std::optional<TimeName> time_name(std::string_view lower) {
  const LexEntry* e = lexicon_word(lower);
  if (e == nullptr || !(e->classes & lx::TimeUnit)) return std::nullopt;
  return TimeName{e->time, (e->classes & lx::TimeAbbrev) != 0};
}

// Words after which a time word says "each such span": a rate.
bool is_rate_word(const Token& t) { return (token_classes(t) & lx::RateMark) != 0; }

bool ends_clause(const Token& t) {
  if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return true;
  return (token_classes(t) & (lx::ClauseEnd | lx::ClauseJoin)) != 0;
}

// The length of a unit as an exact number of seconds, through the engine's
// own units (a week is seven days, a month a twelfth and a quarter a fourth
// of the engine's year), and the family whose members have fixed ratios.
struct UnitLength {
  mpq_class seconds;
  int family;  // 0: seconds to hours; 1: days; 2: weeks; 3: months to years
};

std::optional<UnitLength> unit_length(std::string_view unit) {
  const TimeLength length = time_length(unit);
  if (length.family < 0) return std::nullopt;
  return UnitLength{mpq_class(length.numerator, length.denominator), length.family};
}

// A time word after the value: right after it a duration ("2 weeks"),
// after "per", "a", "each" or "/" a rate ("3 per minute", "200/h",
// "$5 per crate per month"); a time adjective after it a rate ("36k units
// annually"). Up to three other words are passed over; a clause ends the
// search.
std::optional<TimeTag> tag_after(std::span<const Token> tokens, std::size_t last) {
  std::size_t passed = 0;
  for (std::size_t k = last + 1; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Symbol && (t.text == "/" || t.text == "%" || t.text == "$" || t.text == "\u20AC"))
      continue;
    if (ends_clause(t) || t.kind != TokenKind::Word) break;
    // The symbol of the next assignment ("D=8000 S=75"), no unit.
    if (k + 1 < tokens.size() && tokens[k + 1].text == "=") break;
    if (const auto name = time_name(t.lower)) {
      if (k == last + 1) return TimeTag{std::string(name->unit), false};
      // "40 working hours", "5 business days": a kind of the time between.
      if (k == last + 2 && is_kind_of_time(tokens[k - 1].lower)) return TimeTag{std::string(name->unit), false};
      if (is_rate_word(tokens[k - 1])) return TimeTag{std::string(name->unit), true};
      // "200 per working day": a rate of the kind of day.
      if (k >= last + 3 && is_kind_of_time(tokens[k - 1].lower) && is_rate_word(tokens[k - 2]))
        return TimeTag{std::string(name->unit), true};
      // "30 in one hour": as "in an hour".
      if (k >= last + 3 && tokens[k - 1].lower == "one" && tokens[k - 2].lower == "in")
        return TimeTag{std::string(name->unit), true};
      break;
    }
    if (const auto adjective = time_adjective(t.lower)) return TimeTag{*adjective, true};
    if (is_rate_word(t)) continue;
    if (++passed > 5) break;
  }
  return std::nullopt;
}

// A time adjective among the last words before the value in its clause:
// "annual demand of 36k units", "Monthly demands are 40, 60 and 70"; or,
// in its own clause, the time a cost is counted for ("holding a crate for
// a year costs 1.80").
// A unit in brackets that ends the value's label ("Service time (min): 6",
// "Arrivals (per hour): 8"), where the bracket opens at `open`.
std::optional<TimeTag> bracket_unit(std::span<const Token> tokens, std::size_t close, std::size_t& open) {
  if (close < 2 || !is_mark(tokens[close], ")")) return std::nullopt;
  const auto name = time_name(tokens[close - 1].lower);
  if (!name) return std::nullopt;
  if (is_mark(tokens[close - 2], "(")) {
    open = close - 2;
    return TimeTag{std::string(name->unit), false};
  }
  if (close >= 3 && is_mark(tokens[close - 3], "(") &&
      (tokens[close - 2].lower == "per" || is_mark(tokens[close - 2], "/"))) {
    open = close - 3;
    return TimeTag{std::string(name->unit), true};
  }
  return std::nullopt;
}

std::optional<TimeTag> tag_before(std::span<const Token> tokens, std::size_t first) {
  if (first >= 2 && (is_mark(tokens[first - 1], ":") || is_mark(tokens[first - 1], "="))) {
    std::size_t open = 0;
    if (auto unit = bracket_unit(tokens, first - 2, open)) return unit;
  }
  // Back to the value before it, within its sentence ("Monthly demand is
  // normal, mean 900").
  std::size_t words = 0;
  bool clause = true;
  // "Mean sales per week (jars): 40": a rate in the label the value ends.
  const bool label = first >= 1 && is_mark(tokens[first - 1], ":");
  for (std::size_t k = first; k > 0 && words < 8;) {
    const Token& t = tokens[--k];
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group || (token_classes(t) & lx::SentenceEnd)) break;
    if (token_classes(t) & lx::ClauseMark) clause = false;
    if (t.kind != TokenKind::Word) continue;
    if (const auto adjective = time_adjective(t.lower)) return TimeTag{*adjective, true};
    if (const auto name = time_name(t.lower);
        label && clause && name && k >= 1 && t.line == tokens[first].line && is_rate_word(tokens[k - 1]))
      return TimeTag{std::string(name->unit), true};
    if (const auto name = time_name(t.lower);
        name && clause && !name->abbreviation && k >= 2 &&
        (tokens[k - 1].lower == "a" || tokens[k - 1].lower == "an" || tokens[k - 1].lower == "one") &&
        tokens[k - 2].lower == "for")
      return TimeTag{std::string(name->unit), true};
    // "in the peak hour we get 90 calls", "in busy hour come 30 call": what
    // comes in one such span.
    if (const auto name = time_name(t.lower); name && clause && !name->abbreviation) {
      static constexpr std::string_view kOne[] = {"the", "a", "an", "one", "busy", "peak", "busiest", "typical"};
      std::size_t j = k;
      while (j > 0 && std::find(std::begin(kOne), std::end(kOne), tokens[j - 1].lower) != std::end(kOne)) --j;
      if (j > 0 && j < k && tokens[j - 1].lower == "in") return TimeTag{std::string(name->unit), true};
    }
    ++words;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> time_word(std::string_view lower) {
  if (const auto name = time_name(lower)) return std::string(name->unit);
  return std::nullopt;
}

std::optional<std::string> time_adjective(std::string_view lower) {
  const LexEntry* e = lexicon_word(lower);
  if (e == nullptr || !(e->classes & lx::TimeAdjective)) return std::nullopt;
  return std::string(e->time);
}

std::optional<TimeTag> time_tag(std::span<const Token> tokens, std::size_t first, std::size_t last) {
  if (auto after = tag_after(tokens, last)) return after;
  return tag_before(tokens, first);
}

namespace {

// A sentence that only says how the answer is to be given ("Please work in
// callers per hour."): it writes no number, and "in" leads a rate's unit
// or a unit of time within a few words.
std::optional<std::string> unit_asked_aside(std::span<const Token> tokens) {
  std::optional<std::string> unit;
  std::size_t start = 0;
  while (start < tokens.size()) {
    std::size_t end = start;
    bool number = false;
    for (; end < tokens.size() && !is_sentence_mark(tokens[end]); ++end)
      number = number || tokens[end].kind == TokenKind::Number;
    for (std::size_t k = start; !number && k < end; ++k) {
      if (tokens[k].lower != "in") continue;
      for (std::size_t j = k + 1; j < end && j <= k + 4; ++j) {
        const auto name = time_name(tokens[j].lower);
        if (!name || name->abbreviation || !(classes_at(tokens, j) & lx::TimeUnit)) continue;
        if (j == k + 1 || has_class(tokens[j - 1].lower, lx::ByUnit) || is_rate_word(tokens[j - 1])) {
          if (unit && *unit != name->unit) return std::nullopt;
          unit = std::string(name->unit);
        }
        break;
      }
    }
    start = end + 1;
  }
  return unit;
}

}  // namespace

AskedTimeUnit asked_time_unit(std::span<const Token> tokens, const std::vector<bool>& values) {
  // The asked sentence: from the last question verb to the end of its
  // sentence; without one, the last sentence.
  auto [start, end] = question_span(tokens);
  if (!(start < tokens.size() && tokens[start].kind == TokenKind::Word && is_question_verb(tokens[start].lower))) {
    end = tokens.size();
    while (end > 0 && is_sentence_mark(tokens[end - 1])) --end;
    start = end;
    while (start > 0 && !is_sentence_mark(tokens[start - 1])) --start;
  }
  AskedTimeUnit out;
  const auto name_unit = [&](const std::string& unit) {
    if (out.unit && *out.unit != unit) out.conflict = true;
    if (!out.unit) out.unit = unit;
  };
  for (std::size_t k = start; k < end; ++k) {
    const Token& t = tokens[k];
    if (t.kind != TokenKind::Word || (k < values.size() && values[k])) continue;
    if (const auto adjective = time_adjective(t.lower)) {
      name_unit(*adjective);
      continue;
    }
    const auto name = time_name(t.lower);
    if (!name || k == 0 || tokens[k - 1].kind == TokenKind::Number) continue;
    // "a second till" counts tills, in no unit of time.
    if (!(classes_at(tokens, k) & lx::TimeUnit)) continue;
    const std::string& before = tokens[k - 1].lower;
    if (has_class(before, lx::UnitLead) ||
        (!name->abbreviation && (has_class(before, lx::ByUnit) || is_rate_word(tokens[k - 1]))))
      name_unit(std::string(name->unit));
  }
  if (!out.unit) out.unit = unit_asked_aside(tokens);
  return out;
}

namespace {

// The text without its parts in brackets: "backorder (shortage) cost per
// unit per period" is a cost per period.
std::string without_brackets(std::string_view text) {
  std::string out;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (depth == 0) out += c;
    if (c == ')' && depth > 0) --depth;
  }
  return out;
}

// The nature of a meaning written without brackets.
TimeMeaning meaning_nature(std::string_view meaning) {
  const std::vector<std::string> w = question_words(tokenize_text(meaning));
  TimeMeaning out;
  const auto before = [&](std::size_t k) { return k > 0 ? normalize_word(w[k - 1]) : std::string(); };
  for (std::size_t k = 0; k < w.size(); ++k) {
    if (has_class(w[k], lx::RateNoun)) return {TimeNature::Rate, before(k), false};
    // "per period", "per unit time", "per year"
    if (has_class(w[k], lx::Per) && k + 1 < w.size()) {
      const std::size_t j = has_class(w[k + 1], lx::Amount) && k + 2 < w.size() ? k + 2 : k + 1;
      if (has_class(w[j], lx::Period) || time_word(w[j])) return {TimeNature::Rate, {}, false};
    }
  }
  for (std::size_t k = 0; k < w.size() && out.nature == TimeNature::None; ++k) {
    const bool named = has_class(w[k], lx::DurationNoun);
    // A period of its own, not "per period", "each period" or "in a period".
    const bool period = has_class(w[k], lx::Period) && k > 0 && !has_class(w[k - 1], lx::RateMark | lx::UnitLead);
    if (named || period) out = {TimeNature::Duration, before(k), false};
  }
  if (out.nature == TimeNature::Duration)
    out.mean = std::any_of(w.begin(), w.end(), [](const std::string& x) { return has_class(x, lx::Mean); });
  return out;
}

}  // namespace

TimeMeaning meaning_time(std::string_view meaning, std::string_view symbol) {
  TimeMeaning out = meaning_nature(without_brackets(meaning));
  // "a mean wait in the time unit of the rates": a value in time units; so
  // is an input whose symbol names times ("times", "durations").
  out.takes_time = out.nature == TimeNature::Duration || meaning.find("time unit") != std::string_view::npos ||
                   meaning_nature(symbol).nature == TimeNature::Duration;
  return out;
}

namespace {

// "4 minutes per call", "6 min a customer": the span one thing takes.
bool span_each(std::span<const Token> tokens, std::size_t first) {
  return first + 3 < tokens.size() && (token_classes(tokens[first + 1]) & lx::TimeUnit) &&
         (tokens[first + 2].lower == "per" || tokens[first + 2].lower == "each" || tokens[first + 2].lower == "a" ||
          is_mark(tokens[first + 2], "/")) &&
         tokens[first + 3].kind == TokenKind::Word && !time_name(tokens[first + 3].lower) &&
         !(token_classes(tokens[first + 3]) & (lx::Stop | lx::Period));
}

}  // namespace

std::optional<std::size_t> does_one_in(std::span<const Token> tokens, std::size_t first, std::size_t after) {
  if (first < 4 || after >= tokens.size() || !(token_classes(tokens[after]) & (lx::TimeUnit | lx::TimeAbbrev)))
    return std::nullopt;
  // A word of how near may stand before the number ("in about 6 min").
  static constexpr std::string_view kNear[] = {"about",   "around", "roughly", "approximately",
                                               "exactly", "exact",  "just",    "only"};
  std::size_t in = first - 1;
  if (std::find(std::begin(kNear), std::end(kNear), tokens[in].lower) != std::end(kNear)) --in;
  if (in < 3 || tokens[in].lower != "in") return std::nullopt;
  const auto word = [&](std::size_t k) { return tokens[k].kind == TokenKind::Word; };
  const auto one = [&](std::size_t k) {
    const std::string& w = tokens[k].lower;
    return w == "a" || w == "an" || w == "one" || w == "each" || w == "every";
  };
  // The thing may be one word or two ("one seed deposit"), or none after
  // "one" or "each" that stands for it ("repairs one in 3 h").
  for (std::size_t det = in - 1; det + 3 >= in && det > 0; --det) {
    if (!one(det) || (det + 1 == in && tokens[det].lower != "one" && tokens[det].lower != "each")) continue;
    for (std::size_t k = det + 1; k < in; ++k)
      if (!word(k) || (token_classes(tokens[k]) & (lx::Stop | lx::TimeUnit))) return std::nullopt;
    const std::size_t verb = det - 1;
    if (!word(verb) || (token_classes(tokens[verb]) & lx::Stop)) return std::nullopt;
    return verb;
  }
  return std::nullopt;
}

ValueNaming value_naming(std::span<const Token> tokens, std::size_t first) {
  // The token after the value, past its words ("half an hour": "hour").
  std::size_t after = first + 1;
  if (first < tokens.size() && tokens[first].kind == TokenKind::Word)
    if (const auto w = number_words_at(tokens, first)) after = w->end;
  // Words that stand between a noun and its value: "the service time is
  // about 2", "a lead time of 3", "service time averages 2".
  // "takes on average 2 minutes": a phrase of the mean too.
  const auto between = [&](std::size_t k) {
    std::size_t length = 0;
    const LexEntry* phrase = lexicon_phrase_at(tokens, k, length);
    return (token_classes(tokens[k]) & (lx::Link | lx::Mean)) != 0 ||
           (phrase != nullptr && (phrase->classes & lx::Mean) && k + length <= first);
  };
  for (std::size_t k = first, steps = 0; k > 0 && steps < 6; ++steps) {
    const Token& t = tokens[--k];
    if (t.kind == TokenKind::Symbol) {
      if (t.text == "=" || t.text == ":" || t.text == "$" || t.text == "\u20AC" || t.text == "\u00A3") continue;
      // The label's unit in brackets ("Service time (min):").
      if (std::size_t open = 0; bracket_unit(tokens, k, open)) {
        k = open;
        continue;
      }
      break;
    }
    if (t.kind != TokenKind::Word) break;
    if (between(k)) continue;
    // "takes him 5 minutes": whom the time is spent by stands between.
    if (k > 0 && (token_classes(tokens[k - 1]) & lx::TimeVerb) &&
        (t.lower == "him" || t.lower == "her" || t.lower == "them" || t.lower == "us" || t.lower == "me"))
      continue;
    const auto qualifier = [&] {
      return k > 0 && tokens[k - 1].kind == TokenKind::Word ? normalize_word(tokens[k - 1].lower) : std::string();
    };
    // "handling time": the qualifier names what it also names (service);
    // "inspection time ... 20 min per container" is the span each takes.
    // "average time ... 3 min per car": a word of the mean qualifies no work.
    if (token_classes(t) & lx::DurationNoun) {
      const bool mean = k > 0 && (token_classes(tokens[k - 1]) & lx::Mean);
      const std::string q = mean ? std::string() : qualifier();
      std::vector<std::string> names = label_names(q);
      if (names.empty() && span_each(tokens, after - 1)) names = label_names("takes");
      return {TimeNature::Duration, q, std::move(names)};
    }
    // "each refill takes 2.5 minutes": a span of time, where one is written;
    // what it is spent on may follow ("spends 3 h, on average, to mend a
    // pump": a repair).
    const bool spends = t.lower == "need" || t.lower == "needs" || t.lower == "spend" || t.lower == "spends";
    if (((token_classes(t) & lx::TimeVerb) || spends) && after < tokens.size() &&
        (token_classes(tokens[after]) & (lx::TimeUnit | lx::TimeAbbrev))) {
      std::vector<std::string> names = label_names(spends ? "takes" : t.lower);
      // ... or is each one of ("needs 3 hours per repair").
      for (std::size_t j = after + 1; j + 1 < tokens.size() && j <= after + 5; ++j) {
        if (tokens[j].kind != TokenKind::Word) break;
        if ((tokens[j].lower != "to" && tokens[j].lower != "per") || tokens[j + 1].kind != TokenKind::Word) continue;
        for (std::string& name : label_names(tokens[j + 1].lower)) names.push_back(std::move(name));
        names.push_back(normalize_word(tokens[j + 1].lower));
        break;
      }
      return {TimeNature::Duration, qualifier(), std::move(names)};
    }
    if (token_classes(t) & lx::RateNoun) return {TimeNature::Rate, qualifier(), {}};
    // "mean service 10 minutes", "Repair: 2 h": the work named right before
    // a time in its unit is that work's span; "One fitting = 10 min", "each
    // wash: 9 min": one of the things, the span each takes.
    if (!(token_classes(t) & lx::Stop) && after < tokens.size() &&
        (token_classes(tokens[after]) & (lx::TimeUnit | lx::TimeAbbrev))) {
      std::vector<std::string> names = label_names(t.lower);
      for (std::size_t j = k; j-- > 0 && j + 3 > k && tokens[j].kind == TokenKind::Word;)
        if (tokens[j].lower == "one" || tokens[j].lower == "each" || tokens[j].lower == "every") {
          if (names.empty()) names = label_names("takes");
          break;
        }
      return {TimeNature::Duration, normalize_word(t.lower), std::move(names)};
    }
    break;
  }
  if (span_each(tokens, after - 1)) return {TimeNature::Duration, {}, label_names("takes")};
  if (const auto verb = does_one_in(tokens, first, after)) {
    std::vector<std::string> names = label_names(tokens[*verb].lower);
    if (names.empty()) names = label_names("takes");
    return {TimeNature::Duration, {}, std::move(names)};
  }
  return {};
}

bool stated_as_mean(std::span<const Token> tokens, std::size_t first, std::size_t last) {
  // One number of an exponential time is its mean.
  const auto mean = [](const Token& t) {
    return t.kind == TokenKind::Word && ((token_classes(t) & lx::Mean) != 0 || t.lower == "exponential");
  };
  for (std::size_t k = first; k > 0;) {
    const Token& t = tokens[--k];
    if (t.text == "=" || t.text == ":") continue;      // "mean service time = 3 min"
    if (is_mark(t, "(") || is_mark(t, ")")) continue;  // "Mean service time (min): 3"
    if (ends_clause(t)) break;
    if (mean(t)) return true;
  }
  for (std::size_t k = last + 1, words = 0; k < tokens.size() && words < 4; ++k) {
    const Token& t = tokens[k];
    if (is_mark(t, "(")) continue;  // a note on the value: "20 min (exponential)"
    if (ends_clause(t)) break;
    if (t.kind != TokenKind::Word) continue;
    if (mean(t)) return true;
    // "4 minutes per call on average": the unit and the thing counted are
    // no words between.
    if (!(token_classes(t) & (lx::TimeUnit | lx::Stop))) ++words;
  }
  return false;
}

std::optional<mpq_class> units_in(std::string_view part, std::string_view whole) {
  if (part == whole) return mpq_class(1);
  return time_factor(TimeTag{std::string(part), true}, whole);
}

bool is_kind_of_time(std::string_view lower) {
  return (lower.size() > 4 && lower.ends_with("ing")) || lower == "business" || lower == "calendar" ||
         lower == "school" || lower == "machine" || lower == "clock" || lower == "production" || lower == "shop";
}

std::optional<mpq_class> time_factor(const TimeTag& tag, std::string_view unit) {
  const auto from = unit_length(tag.unit), to = unit_length(unit);
  if (!from || !to || from->family != to->family || from->seconds == 0 || to->seconds == 0) return std::nullopt;
  mpq_class factor = tag.rate ? to->seconds / from->seconds : from->seconds / to->seconds;
  factor.canonicalize();
  return factor;
}

}  // namespace tarnek
