// The value reader's choices, the time units of the values read, and the
// collection of the reading: values in pack order, the inputs still needed,
// the optional inputs the question mentions without a value.
#include <algorithm>
#include <cmath>

#include "ask/form_template.h"
#include "ask/free_readers.h"
#include "ask/lexicon.h"
#include "ask/question_parts.h"
#include "ask/value_reader.h"
#include "ask/written_values.h"
#include "engine/units.h"
#include "runtime/bignum.h"
#include "runtime/codepoints.h"
#include "runtime/fraction.h"

namespace tarnek {

namespace {

float threshold(const QuestionIndex& index) {
  const float n = static_cast<float>(index.entries.size());
  return static_cast<float>(std::log(static_cast<double>(n / 15.0f + 1.0f)));
}

std::optional<double> exactly(const mpq_class& q) {
  auto y = rational_to_double(q);
  if (!y || !std::isfinite(*y)) return std::nullopt;
  return *y;
}

std::optional<double> scaled_exactly(double x, const mpq_class& factor) {
  if (!std::isfinite(x)) return std::nullopt;
  auto q = parse_fraction_text(JsonValue::number(x).number_text());
  if (!q) return std::nullopt;
  return exactly(*q * factor);
}

// A question word writes a choice's word: as spelled, in its -ise form
// ("minimise"), as a label word naming it ("average" for "mean"), or
// clipped ("min") where no other choice begins so; with
// `other_form`, also in another form of its direction ("minimise" for
// "minimum", "maximum" for "maximize").
bool writes_choice_word(const std::string& q, const std::string& c, const ProcInput& input, bool other_form) {
  if (q == c) return true;
  if (q.size() == c.size() + 3 && q.starts_with(c) && q.ends_with("ing"))
    return true;  // "waiting" for "wait"
  if (q.size() > 3 && q.ends_with("ise") && q.substr(0, q.size() - 3) + "ize" == c) return true;
  if (other_form) {
    const LexEntry *qe = lexicon_word(q), *ce = lexicon_word(c);
    const auto direction_form = [](const LexEntry* e) { return e != nullptr && (e->classes & lx::MinMax); };
    if (direction_form(qe) && direction_form(ce) && (qe->classes & ce->classes & (lx::Least | lx::Most)))
      return true;
  }
  for (const std::string& name : label_names(q))
    if (name == c) return true;
  if (!has_class(q, lx::Clipped) || !c.starts_with(q)) return false;
  return std::count_if(input.choices.begin(), input.choices.end(),
                       [&](const std::string& other) { return to_lower_full(other).starts_with(q); }) == 1;
}

// The choices of an input whose words the question writes, and the places
// of the words that wrote them.
std::vector<const std::string*> written_choices(const ProcInput& input, const std::vector<std::string>& w,
                                                const std::vector<bool>& spent, bool other_form,
                                                std::vector<std::size_t>& at) {
  std::vector<const std::string*> written;
  for (const std::string& choice : input.choices) {
    const std::vector<std::string> p = text_word_pieces(choice);
    if (p.empty() || p.size() > w.size()) continue;
    for (std::size_t start = 0; start + p.size() <= w.size(); ++start) {
      if (other_form && spent[start]) continue;
      if (std::equal(p.begin(), p.end(), w.begin() + static_cast<std::ptrdiff_t>(start),
                     [&](const std::string& c, const std::string& q) {
                       return writes_choice_word(q, c, input, other_form);
                     })) {
        written.push_back(&choice);
        at.push_back(start);
        break;
      }
    }
  }
  return written;
}

}  // namespace

std::optional<std::string> choice_written_by(const ProcInput& input, const std::string& word) {
  const std::string w = to_lower_full(word);
  for (const bool other_form : {false, true}) {
    std::optional<std::string> found;
    for (const std::string& choice : input.choices)
      if (writes_choice_word(w, to_lower_full(choice), input, other_form)) {
        if (found) return std::nullopt;
        found = choice;
      }
    if (found) return found;
  }
  return std::nullopt;
}

// A choice whose words the question writes; a word that wrote one choice
// writes no other in another form ("sense: maximize" says no "maximum").
void ValueReader::choices() {
  // The question's word pieces outside expressions, each spent where an
  // assignment took its word ("sense: maximize").
  std::vector<std::string> w;
  std::vector<bool> spent;
  // "Maximize -x^2 + 4x": a direction read with a formula's numbers is no
  // value of theirs; it still writes a choice.
  std::vector<bool> with_formula(n(), false);
  for (const InputState& s : inputs_)
    if (s.value && s.extent.own_units && s.input->type != "choice")
      for (std::size_t k = s.extent.first; k <= s.extent.last && k < n(); ++k) with_formula[k] = true;
  for (std::size_t k = 0; k < n(); ++k) {
    if (states_[k].expression || tok(k).kind != TokenKind::Word) continue;
    const bool direction = with_formula[k] && (scan_.classes[k] & (lx::Least | lx::Most));
    // "can deliver maximum 4 tonne": a bound of an amount, no way to go.
    std::size_t next = k + 1;
    while (next < n() && (token_classes(tok(next)) & lx::Currency) && tok(next).kind == TokenKind::Symbol) ++next;
    const bool bound = (scan_.classes[k] & (lx::Least | lx::Most)) && !direction && next < n() &&
                       tok(next).kind == TokenKind::Number;
    for (std::string& piece : word_pieces(tok(k).lower)) {
      w.push_back(std::move(piece));
      spent.push_back((states_[k].used && !direction) || bound);
    }
  }
  // "P(wait)": the probability of waiting, written as its symbol.
  static const Pattern kProbabilityOf{"'p' ~'(' @what=WORD ')'"};
  const std::vector<std::uint8_t> none(n(), 0);
  for (std::size_t k = 0; k < n(); ++k)
    if (const auto m = match_pattern(kProbabilityOf, {t_, scan_.classes, none}, k)) {
      w.insert(w.end(), {tok(m->capture("what").first).lower, "probability"});
      spent.insert(spent.end(), {false, false});
    }
  std::vector<bool> doubted(inputs_.size(), false);
  for (const bool other_form : {false, true})
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      InputState& s = inputs_[i];
      if (s.input->type != "choice" || s.value || doubted[i]) continue;
      std::vector<std::size_t> at;
      const auto written = written_choices(*s.input, w, spent, other_form, at);
      if (written.size() == 1) s.value = RequestValue(*written[0]);
      if (written.size() >= 2) {
        doubt("several values of " + s.input->symbol + " are written");
        doubted[i] = true;
      }
      if (!written.empty())
        for (const std::size_t k : at) spent[k] = true;
    }
  // "riders should wait at most 4 minutes on average": the words of a
  // choice of several, written apart in the sentence of the value whose
  // kind it chooses, choose it over the default.
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    InputState& s = inputs_[i];
    if (s.input->type != "choice" || s.value || doubted[i]) continue;
    for (const InputState& chosen : inputs_) {
      if (!chosen.value || !chosen.declared->plays(Role::OfAChosenKind) || chosen.extent.first >= n()) continue;
      std::size_t from = chosen.extent.first, to = chosen.extent.last + 1;
      while (from > 0 && !(scan_.classes[from - 1] & lx::SentenceEnd)) --from;
      while (to < n() && !(scan_.classes[to] & lx::SentenceEnd)) ++to;
      const std::string* found = nullptr;
      std::size_t count = 0;
      for (const std::string& choice : s.input->choices) {
        const std::vector<std::string> pieces = text_word_pieces(choice);
        if (pieces.size() < 2) continue;
        const bool all = std::all_of(pieces.begin(), pieces.end(), [&](const std::string& c) {
          for (std::size_t k = from; k < to; ++k)
            if (tok(k).kind == TokenKind::Word && !states_[k].used &&
                writes_choice_word(normalize_word(tok(k).lower), c, *s.input, false))
              return true;
          return false;
        });
        if (all) {
          found = &choice;
          ++count;
        }
      }
      // The default needs no words ("wait_probability (default)").
      if (count == 1 && s.input->meaning.find(*found + " (default)") == std::string::npos)
        s.value = RequestValue(*found);
      break;
    }
  }
  // "the greatest height": a superlative of the asked phrase says which
  // end, where no choice is written (a written one, "maximize", was read
  // above); both ends said choose none. "Which speed gives the least drag,
  // and what is it?": the question joined by "and" asks of its sentence.
  auto [from, to] = asked_span(t_);
  if (from >= 1 && from < n() && tok(from - 1).lower == "and")
    while (from > 0 && !(scan_.classes[from - 1] & lx::SentenceEnd)) --from;
  lx::Classes ends = 0;
  // A bound ("at least") says no end in a wish.
  const auto ends_in = [&](std::size_t a, std::size_t b, bool bounds) {
    for (std::size_t k = a; k < b && k < n(); ++k)
      if (tok(k).kind == TokenKind::Word && !states_[k].used && !(scan_.classes[k] & lx::MinMax) &&
          (bounds || !(k > 0 && tok(k - 1).lower == "at")))
        ends |= scan_.classes[k] & (lx::Least | lx::Most);
  };
  ends_in(from, to, true);
  // An asked sentence that asks for nothing ("Is this right?", "what do
  // you need?"): a wish written apart says the end ("I want the size with
  // the lowest cost", an answer line "A: the lowest cost").
  static constexpr std::string_view kAsksNothing[] = {"q", "right", "correct", "okay", "ok", "fine", "need", "want",
                                                      "look", "looks", "make", "sense"};
  const auto says_nothing = [](const Token& x) {
    return x.kind != TokenKind::Word || is_stop_word(x.lower) ||
           std::find(std::begin(kAsksNothing), std::end(kAsksNothing), x.lower) != std::end(kAsksNothing);
  };
  const bool asks_nothing = std::all_of(t_.begin() + static_cast<std::ptrdiff_t>(std::min(from, n())),
                                        t_.begin() + static_cast<std::ptrdiff_t>(std::min(to, n())), says_nothing);
  if (ends == 0 && asks_nothing && from < to)
    for (std::size_t k = 0; k < n(); ++k) {
      if (k > 0 && !(scan_.classes[k - 1] & lx::SentenceEnd) && tok(k - 1).line == tok(k).line &&
          !(tok(k - 1).kind == TokenKind::Symbol && (tok(k - 1).text == "-" || tok(k - 1).text == "\u2013")))
        continue;
      const bool answer = k + 1 < n() && tok(k).text == "A" && is_mark(tok(k + 1), ":");
      const bool wish = k + 1 < n() && (tok(k).lower == "i" || tok(k).lower == "we") &&
                        (tok(k + 1).lower == "want" || tok(k + 1).lower == "need");
      if (!answer && !wish) continue;
      std::size_t e = k + 2;
      while (e < n() && !(scan_.classes[e] & lx::SentenceEnd) && tok(e).line == tok(k).line) ++e;
      ends_in(k + 2, e, false);
    }
  if (ends != lx::Least && ends != lx::Most) return;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    InputState& s = inputs_[i];
    if (s.input->type != "choice" || s.value || doubted[i]) continue;
    const std::string* end = nullptr;
    for (const std::string& choice : s.input->choices) {
      const LexEntry* e = lexicon_word(to_lower_full(choice));
      if (e == nullptr || !(e->classes & lx::MinMax) || !(e->classes & ends)) continue;
      end = end == nullptr ? &choice : nullptr;
      if (end == nullptr) break;
    }
    if (end != nullptr) s.value = RequestValue(*end);
  }
}

// Whether the words from k count things: a noun that is no unit,
// with no time or "per" in the few words after it.
bool ValueReader::counts_things(std::size_t k) const {
  constexpr std::size_t kNear = 4;
  // The noun may be singular after any number ("4 crane"), as some write.
  // "600 while running": a clause, no noun, follows.
  if (k >= n() || tok(k).kind != TokenKind::Word || (scan_.classes[k] & (lx::Stop | lx::TimeUnit | lx::ClauseJoin)) ||
      parse_unit(tok(k).text).has_value())
    return false;
  for (std::size_t j = k + 1; j < n() && j <= k + kNear && !(scan_.classes[j] & lx::ClauseMark); ++j)
    if (tok(j).lower == "per" || (scan_.classes[j] & lx::TimeUnit) || is_mark(tok(j), "/")) return false;
  return true;
}

// "cubic metres", "square feet", "millilitres": a measure of space after
// a number, no count of things.
bool ValueReader::measures_space(std::size_t k) const {
  static constexpr std::string_view kPowers[] = {"cubic", "square", "cu", "sq"};
  static constexpr std::string_view kVolumes[] = {"litre", "liter", "millilitre", "milliliter", "centilitre",
                                                  "centiliter", "gallon", "pint"};
  const std::string w = normalize_word(tok(k).lower);
  if (std::find(std::begin(kPowers), std::end(kPowers), w) != std::end(kPowers))
    return k + 1 < n() && (has_class(tok(k + 1).lower, lx::Length) || parse_unit(tok(k + 1).text).has_value());
  return std::find(std::begin(kVolumes), std::end(kVolumes), w) != std::end(kVolumes);
}

// Whether another input took a list whose numbers are written in the unit.
bool ValueReader::beside_a_list_in(const InputState& s, const TimeTag& unit) const {
  return std::any_of(inputs_.begin(), inputs_.end(), [&](const InputState& o) {
    if (&o == &s || !o.value || o.input->type != "vector") return false;
    for (std::size_t j = o.extent.first; j <= o.extent.last && j < n(); ++j)
      if (tok(j).kind == TokenKind::Number && time_tag(t_, j, j) == unit) return true;
    return false;
  });
}

// A value written as a span of time ("2 minutes", "a service time of 2")
// is no rate, and one written per unit of time ("3 per hour") no span: an
// input whose meaning is the other takes it only as its reciprocal, where
// the words say it is the mean time of what the rate counts ("mean service
// time 3 min" for a service rate) or the rate of what the mean time is.
// Otherwise the value is held back, as a span of time is for an input that
// is no time.
void ValueReader::rates_and_times() {
  for (InputState& s : inputs_) {
    // A name, a formula's coefficient or a flag is no time.
    if (!s.value || std::holds_alternative<std::string>(*s.value) || s.extent.own_units ||
        s.input->type == "boolean" || s.input->type == "choice")
      continue;
    const std::string& symbol = s.input->symbol;
    // A length takes no count of things ("2 cup of rice"): a plain noun
    // after the number that is no unit and no word of the input.
    if (!s.extent.assigned && s.extent.span == 0 && std::holds_alternative<double>(*s.value)) {
      const auto words = content_words(s.input->meaning);
      const std::size_t next = s.extent.last + 1;
      if (std::find(words.begin(), words.end(), "length") != words.end() && counts_things(next) && tok(next).spaced &&
          tok(next).text.size() > 1 && tok(next).lower != "by" &&  // "18 x 30", "18 by 30": dimensions
          std::none_of(tok(next).text.begin(), tok(next).text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
          !s.words->contains(normalize_word(tok(next).lower)) && !has_class(tok(next).lower, lx::Length) &&
          !measures_space(next)) {
        doubt(symbol + " is a length, but the question writes its value as a count of things");
        unplace(s);
        continue;
      }
    }
    const TimeMeaning meaning = meaning_time(s.input->meaning, symbol);
    const auto tag = time_tag(t_, s.extent.first, s.extent.last);
    // An assignment's value is named by its symbol, not by a noun.
    const ValueNaming noun = s.extent.assigned ? ValueNaming{} : value_naming(t_, s.extent.first);
    const TimeNature written = tag ? (tag->rate ? TimeNature::Rate : TimeNature::Duration) : noun.nature;
    if (meaning.nature == TimeNature::None) {
      // A span of time is no cost, price or count ("2 weeks" for a cost),
      // unless a list of spans in its unit is read beside it: the room they
      // share ("120 minutes of oven time left", batches of "25 minutes").
      // An end of a variable's interval is in the variable's unit, a time
      // where it is one ("t between 1 and 5 days").
      const bool interval_end = s.input->meaning.find("end of the interval") != std::string::npos;
      if (written == TimeNature::Duration && !meaning.takes_time && !interval_end &&
          !(tag && beside_a_list_in(s, *tag))) {
        doubt(symbol + " is not a time, but the question writes its value as one");
        unplace(s);
      } else if (s.declared->plays(Role::OfAChosenKind) &&
                 (written == TimeNature::Rate || (written == TimeNature::Duration && s.extent.first > 0 &&
                                                   tok(s.extent.first - 1).lower == "every"))) {
        // A probability or a mean wait is no rate ("3 ships per day"), nor
        // the time between events ("once every 30 hours").
        doubt(symbol + " is not a rate, but the question writes its value as one");
        unplace(s);
      } else if (written == TimeNature::Duration && s.declared->plays(Role::OfAChosenKind)) {
        // "a probability, or a mean wait": which one a choice says; one
        // the question does not write is no default for a time.
        for (const InputState& other : inputs_)
          if (other.input->type == "choice" && !other.value)
            doubt("the question writes " + symbol + " as a time but does not say which " + other.input->symbol +
                  " it is");
      }
      continue;
    }
    // Nor is a count of things ("2 crates every 5 minutes") a span of time.
    if (meaning.nature == TimeNature::Duration && written == TimeNature::None && !s.extent.assigned &&
        s.extent.span == 0 && std::holds_alternative<double>(*s.value)) {
      const std::size_t next = s.extent.last + 1;
      if (next < n() && tok(next).kind == TokenKind::Word && tok(next).spaced && tok(next).text.size() > 1 &&
          !(scan_.classes[next] & (lx::Stop | lx::TimeUnit | lx::TimeAbbrev | lx::Period | lx::Currency | lx::ClauseJoin)) &&
          !parse_unit(tok(next).text) && !s.words->contains(normalize_word(tok(next).lower))) {
        doubt(symbol + " is a time, but the question writes its value as a count of things");
        unplace(s);
        continue;
      }
    }
    // A count of things ("5 fillers running") is no rate of events, where
    // no time follows it.
    if (meaning.nature == TimeNature::Rate && written == TimeNature::None && !s.extent.assigned && !s.extent.own_units &&
        s.input->meaning.find("rate") != std::string::npos && counts_things(s.extent.last + 1 + s.extent.span)) {
      doubt(symbol + " is a rate, but the question writes its value as a count of things");
      unplace(s);
      continue;
    }
    // "Clerks on duty: 3": a line labelled by the servers in the plural,
    // with no rate or time in its label, counts them.
    if (meaning.nature == TimeNature::Rate && written == TimeNature::None && !s.extent.assigned &&
        s.extent.first > 0 && is_mark(tok(s.extent.first - 1), ":")) {
      bool servers = false, per = false;
      for (std::size_t k = s.extent.first - 1; k-- > 0 && tok(k).line == tok(s.extent.first).line;) {
        const std::string& w = tok(k).lower;
        per = per || w == "per" || w == "rate" || is_mark(tok(k), "/") || (scan_.classes[k] & lx::TimeUnit);
        if (tok(k).kind != TokenKind::Word || normalize_word(w) == w) continue;
        const auto names = label_names(w);
        servers = servers || std::find(names.begin(), names.end(), "server") != names.end();
      }
      if (servers && !per) {
        doubt(symbol + " is a rate, but the question writes its value as a count of things");
        unplace(s);
        continue;
      }
    }
    // "1 per truck every 50 hours": a count over a span of its own, no rate
    // as written.
    if (meaning.nature == TimeNature::Rate && !s.extent.assigned && !tag) {
      bool over_span = false;
      for (std::size_t k = s.extent.last + 1 + s.extent.span; k + 1 < n() && k < s.extent.last + 8; ++k) {
        if ((scan_.classes[k] & lx::ClauseMark) || is_mark(tok(k), "(")) break;
        if (tok(k).lower == "every" && tok(k + 1).kind == TokenKind::Number) over_span = true;
      }
      if (over_span) {
        doubt(symbol + " is written as a count over a span of time");
        unplace(s);
        continue;
      }
    }
    if (written == TimeNature::None || written == meaning.nature) continue;
    // "once every 40 hours": the time between events, whose reciprocal is
    // their rate.
    // ... as is "the mean time between failures is 50 h", "MTBF 50 h",
    // "Mean time between stalls per lift (h): 80".
    const auto time_between = [&] {
      for (std::size_t k = s.extent.first; k-- > 0 && k + 10 > s.extent.first;) {
        if (scan_.classes[k] & lx::ClauseMark) return false;
        if (tok(k).lower == "mtbf" || (tok(k).lower == "between" && k > 0 && tok(k - 1).lower == "time")) return true;
      }
      return false;
    };
    const bool interval = meaning.nature == TimeNature::Rate && written == TimeNature::Duration &&
                          s.extent.first > 0 && (tok(s.extent.first - 1).lower == "every" || time_between());
    if ((interval || said_as_reciprocal(s, s.extent.first, s.extent.last)) && std::holds_alternative<double>(*s.value) &&
        std::isfinite(std::get<double>(*s.value))) {
      auto q = parse_fraction_text(JsonValue::number(std::get<double>(*s.value)).number_text());
      if (q && *q != 0) {
        const mpq_class inverse = mpq_class(1) / *q;
        if (const auto y = exactly(inverse)) {
          s.value = RequestValue(*y);
          s.exact = inverse;
          if (tag) s.retagged = TimeTag{tag->unit, !tag->rate};
          continue;
        }
      }
    }
    doubt(symbol + (meaning.nature == TimeNature::Rate ? " is a rate, but the question writes its value as a time"
                                                       : " is a time, but the question writes its value as a rate"));
    unplace(s);
  }
}

bool writes_a_negative(std::string_view json_text) {
  for (std::size_t k = 0; k + 1 < json_text.size(); ++k)
    if (json_text[k] == '-' && std::isdigit(static_cast<unsigned char>(json_text[k + 1])) &&
        (k == 0 || !std::isalnum(static_cast<unsigned char>(json_text[k - 1]))))
      return true;
  return false;
}

// Edges whose input takes no weight below 0 ("weights >= 0") take no list
// that holds one: another capability's reading, or none.
void ValueReader::weights_below_nothing() {
  for (InputState& s : inputs_) {
    if (!s.value || s.input->type != "edges" || s.input->meaning.find("weights >= 0") == std::string::npos ||
        !writes_a_negative(write_json(input_value_to_json(*s.value))))
      continue;
    doubt(s.input->symbol + " holds a negative weight, which this capability does not take");
    unplace(s);
  }
}

// The time written with a number the reading left over: one of no part,
// placed nowhere, read by nothing or read only to be left unread, and held
// for no reason of its own; none where no time is written with it.
std::optional<TimeTag> ValueReader::time_left_over(const Mention& m) const {
  if (m.kind != MentionKind::Number || m.part || states_[m.at].placed || !(m.value > 0) || !std::isfinite(m.value))
    return std::nullopt;
  if (states_[m.at].used && !states_[m.at].unread) return std::nullopt;
  if (std::any_of(scan_.mentions.begin(), scan_.mentions.end(),
                  [&](const Mention& h) { return h.kind == MentionKind::Held && h.first <= m.at && m.at < h.end; }))
    return std::nullopt;
  return time_tag(t_, m.at, std::max(m.at, m.last));
}

// Traffic in erlangs is what arrives times how long each stays: one rate
// and one mean span of time left unplaced ("48 calls an hour, average call
// 4.5 minutes") give it, in one unit of time. Only one of each.
void ValueReader::traffic_of_rate_and_time() {
  std::optional<std::size_t> into;
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (!filled(i) && inputs_[i].declared->plays(Role::Traffic)) into = i;
  if (!into) return;
  const Mention *rate = nullptr, *span = nullptr;
  std::optional<TimeTag> rate_tag, span_tag;
  for (const Mention& m : scan_.mentions) {
    const auto tag = time_left_over(m);
    if (!tag) continue;
    const Mention*& slot = tag->rate ? rate : span;
    if (slot != nullptr) return;  // two of a kind: which pair is meant is not clear
    slot = &m;
    (tag->rate ? rate_tag : span_tag) = tag;
  }
  if (rate == nullptr || span == nullptr) return;
  // The span in the rate's unit: minutes over the minutes of an hour.
  const auto per = units_in(span_tag->unit, rate_tag->unit);
  const auto r = parse_fraction_text(JsonValue::number(rate->value).number_text());
  const auto d = parse_fraction_text(JsonValue::number(span->value).number_text());
  if (!per || !r || !d) return;
  const auto traffic = exactly(mpq_class(*r * *d / *per));
  if (!traffic) return;
  for (const Mention* m : {rate, span})
    if (states_[m->at].unread) read_after_all(*m);
  put(*into, RequestValue(*traffic), number_extent(*rate));
  const Extent second = number_extent(*span);
  for (std::size_t k = second.first; k <= second.last && k < n(); ++k) states_[k].placed = true;
  use(second.first, second.last + 1 + second.span);
}

// In a queue whose other rates are read, the one rate left ("110 passengers
// per hour") is the arrival rate: what comes per unit of time is what
// arrives. Only one such number, and one arrival rate open.
void ValueReader::arrivals_left() {
  std::optional<std::size_t> into;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const InputState& s = inputs_[i];
    if (filled(i) || s.input->type != "number" || time_meaning(s).nature != TimeNature::Rate) continue;
    // Another rate open (the service's): the rate left may be either.
    if (s.input->meaning.find("rrival") == std::string::npos || into) return;
    into = i;
  }
  if (!into) return;
  // An arrival rate the question writes by its symbol is not left over.
  for (const Mention& m : scan_.mentions)
    if (m.kind == MentionKind::Assignment && input_named(m.symbol) == into) return;
  const Mention* found = nullptr;
  for (const Mention& m : scan_.mentions) {
    // A factor of a product is none.
    if (m.at > 0 && (is_mark(tok(m.at - 1), "*") || tok(m.at - 1).lower == "x" ||
                     has_class(tok(m.at - 1).lower, lx::Times)))
      continue;
    const auto tag = time_left_over(m);
    if (!tag || !tag->rate) continue;
    // What comes is named: the things after the number ("110 passengers per
    // hour") or a line's label ("Visitors: 40 per hour"), by no word of an
    // input; a rate of a clause that names none ("can check in 12 an hour")
    // may be the service's.
    // ... a word of how near may stand after the label ("Visitors: about 40").
    std::size_t colon = m.at;
    if (colon > 1 && (tok(colon - 1).lower == "about" || tok(colon - 1).lower == "around" ||
                      tok(colon - 1).lower == "roughly" || tok(colon - 1).lower == "approximately"))
      --colon;
    const bool labelled = colon > 0 && is_mark(tok(colon - 1), ":") && !m.before.empty();
    const LabelWords& label = m.after.empty() ? m.before : m.after;
    if ((m.after.empty() && !labelled) || naming(label, [](const InputState&) { return true; }).input) continue;
    if (found != nullptr) return;
    found = &m;
  }
  if (found == nullptr || !admissible(*found, inputs_[*into])) return;
  if (states_[found->at].unread) read_after_all(*found);
  put(*into, number_value_for(*found, inputs_[*into]), number_extent(*found));
}

// ... and where the arrival rate is read, the one rate left ("she manages
// about 15 an hour", "each pharmacist fills 16 per hour") is the service
// rate: only one such number, one service rate open, no other rate open.
void ValueReader::service_left() {
  std::optional<std::size_t> into;
  bool arrivals_read = false;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const InputState& s = inputs_[i];
    if (s.input->type != "number" || time_meaning(s).nature != TimeNature::Rate) continue;
    const bool arrival = s.input->meaning.find("rrival") != std::string::npos;
    if (filled(i)) {
      arrivals_read = arrivals_read || arrival;
      continue;
    }
    if (arrival || s.input->meaning.find("serv") == std::string::npos || into) return;
    into = i;
  }
  if (!into || !arrivals_read) return;
  const Mention* found = nullptr;
  for (const Mention& m : scan_.mentions) {
    const auto tag = time_left_over(m);
    if (!tag || !tag->rate) continue;
    if (found != nullptr) return;
    found = &m;
  }
  if (found == nullptr || !admissible(*found, inputs_[*into])) return;
  if (states_[found->at].unread) read_after_all(*found);
  put(*into, number_value_for(*found, inputs_[*into]), number_extent(*found));
}

// Sizes or weights to pack placed and the capacity open: the one number
// left that is larger than every size but smaller than all of them together
// ("a trailer carries 900 kg") is the capacity. Only one such.
void ValueReader::capacity_left() {
  std::optional<std::size_t> sizes, into;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const std::string& symbol = inputs_[i].input->symbol;
    if ((symbol == "sizes" || symbol == "weights") && inputs_[i].input->type == "vector" && filled(i)) sizes = i;
    if (symbol == "capacity" && inputs_[i].input->type == "number" && !filled(i)) into = i;
  }
  if (!sizes || !into || !inputs_[*sizes].value) return;
  const bool all_else = std::all_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
    return &s == &inputs_[*into] || s.value || !s.input->required;
  });
  if (!all_else) return;
  const auto* list = std::get_if<JsonValue>(&*inputs_[*sizes].value);
  if (list == nullptr || !list->is_array() || list->as_array().empty()) return;
  const auto amounts = largest_and_sum(list->as_array());
  if (!amounts) return;
  const Mention* found = nullptr;
  for (const Mention& m : scan_.mentions) {
    if (m.kind != MentionKind::Number || m.part || m.percent || states_[m.at].placed || !(m.value > amounts->first) ||
        !(m.value < amounts->second) || (states_[m.at].used && !states_[m.at].unread))
      continue;
    if (found != nullptr) return;
    found = &m;
  }
  if (found == nullptr || !admissible(*found, inputs_[*into])) return;
  if (states_[found->at].unread) read_after_all(*found);
  put(*into, number_value_for(*found, inputs_[*into]), number_extent(*found));
}

// What an input's meaning says of time, read once.
TimeMeaning ValueReader::time_meaning(const InputState& s) const {
  // By the input, not the state: a check may hand over a copy of a state.
  for (const auto& [input, meaning] : time_meanings_)
    if (input == s.input) return meaning;
  return time_meanings_.emplace_back(s.input, meaning_time(s.input->meaning, s.input->symbol)).second;
}

// Whether the number at [first, last] is written as the reciprocal of what
// its input means, and said to be the mean time of what the rate counts ("a
// mean service time of 2", "a refill takes 2.5 minutes on the whole": what
// takes time in a queue is its service), or the rate of what the mean time
// is.
bool ValueReader::said_as_reciprocal(const InputState& s, std::size_t first, std::size_t last) const {
  // The writing first, which most numbers settle: no time, no reciprocal.
  const auto tag = time_tag(t_, first, last);
  const ValueNaming noun = value_naming(t_, first);
  const TimeNature written = tag ? (tag->rate ? TimeNature::Rate : TimeNature::Duration) : noun.nature;
  if (written == TimeNature::None || noun.nature != written) return false;
  const TimeMeaning meaning = time_meaning(s);
  if (meaning.nature == TimeNature::None || meaning.qualifier.empty() || written == meaning.nature) return false;
  const bool qualified = noun.qualifier == meaning.qualifier ||
                         std::find(noun.names.begin(), noun.names.end(), meaning.qualifier) != noun.names.end();
  return qualified && (meaning.nature == TimeNature::Rate ? stated_as_mean(t_, first, last) : meaning.mean);
}

// A value its input does not take as written leaves the form: the form
// holds only what the question states for each input.
void ValueReader::unplace(InputState& s) {
  const Extent e = s.extent;
  s.value.reset();
  for (std::size_t k = e.first; k <= e.last && k < n(); ++k) states_[k].placed = false;
  unplaced(e.first, e.last + 1 + e.span);
}

// Values in time units that do not convert are left out of the reading:
// each is right only in its own unit, and a form holds no units.
void ValueReader::refuse_units(const std::string& units, std::span<InputState* const> mixed) {
  doubt("the question writes different time units (" + units + "), which this reader does not convert");
  for (InputState* s : mixed) unplace(*s);
}

namespace {

struct Tagged {
  InputState* input;
  TimeTag tag;
};

// The unit most values are written in, a rate read as the reciprocal of a
// mean time taking no vote where others vote; nothing on a tie.
std::optional<std::string> majority_unit(const std::vector<Tagged>& tagged, const std::vector<std::string>& units) {
  const bool others = std::any_of(tagged.begin(), tagged.end(), [](const Tagged& t) { return !t.input->retagged; });
  std::optional<std::string> target;
  std::size_t best = 0, second = 0;
  const auto tally = [&](bool with_retagged) {
    target.reset();
    best = second = 0;
    for (const std::string& u : units) {
      const auto count = static_cast<std::size_t>(std::count_if(tagged.begin(), tagged.end(), [&](const Tagged& t) {
        return t.tag.unit == u && (with_retagged || !(others && t.input->retagged));
      }));
      if (count > best) {
        second = best;
        best = count;
        target = u;
      } else if (count > second) {
        second = count;
      }
    }
  };
  tally(false);
  // A tie among the values as written is broken by the times said as rates
  // too ("90 an hour", a call of "2 minutes", a wait of "0.25 minutes").
  if (best == second && others &&
      std::any_of(tagged.begin(), tagged.end(), [](const Tagged& t) { return t.input->retagged.has_value(); }))
    tally(true);
  if (best == second) return std::nullopt;
  return target;
}

// The one time unit the meanings of the values' inputs name ("demand per
// period (units, e.g. per year)"): the capability's own period.
std::optional<std::string> unit_of_meanings(const std::vector<Tagged>& tagged) {
  std::optional<std::string> unit;
  for (const Tagged& t : tagged)
    for (const Token& w : tokenize_text(t.input->input->meaning))
      if (const LexEntry* e = w.kind == TokenKind::Word ? lexicon_word(w.lower) : nullptr;
          e && (e->classes & lx::TimeUnit) && !e->time.empty()) {
        if (unit && *unit != e->time) return std::nullopt;
        unit = std::string(e->time);
      }
  return unit;
}

}  // namespace

// Values written in different time units ("3 per minute", "200 per
// hour") are brought to one unit, or the question is held back; never
// combined as written. The unit is that of the lists (a list's period is
// the problem's), else the one the asked sentence names ("in minutes",
// "annual cost"), else the one most values are written in. Only units with
// a fixed ratio convert: seconds, minutes and hours; months, quarters and
// years.
void ValueReader::time_units() {
  std::vector<Tagged> tagged;
  std::vector<std::string> units;  // distinct, in the order written
  std::vector<bool> value_words(n(), false);
  std::vector<InputState*> by_position;
  for (InputState& s : inputs_)
    if (s.value && s.extent.last < n() && !s.extent.own_units) by_position.push_back(&s);
  std::sort(by_position.begin(), by_position.end(),
            [](const InputState* a, const InputState* b) { return a->extent.first < b->extent.first; });
  for (InputState* s : by_position) {
    const auto tag = s->retagged ? s->retagged : time_tag(t_, s->extent.first, s->extent.last);
    if (!tag) continue;
    tagged.push_back({s, *tag});
    if (std::find(units.begin(), units.end(), tag->unit) == units.end()) units.push_back(tag->unit);
    for (std::size_t k = s->extent.last + 1; k < n() && k <= s->extent.last + 8; ++k)
      if (tok(k).kind == TokenKind::Word && has_class(tok(k).lower, lx::TimeUnit | lx::TimeAdjective)) {
        value_words[k] = true;
        break;
      }
  }
  if (units.empty()) return;
  std::vector<InputState*> mixed;
  for (const Tagged& t : tagged) mixed.push_back(t.input);
  std::string joined;
  for (const std::string& u : units) joined += (joined.empty() ? "" : ", ") + u;
  std::optional<std::string> target;
  bool by_list = false;
  for (const Tagged& t : tagged) {
    if (!std::holds_alternative<JsonValue>(*t.input->value)) continue;
    if (target && *target != t.tag.unit) return refuse_units(joined, mixed);
    target = t.tag.unit;
    by_list = true;
  }
  const AskedTimeUnit asked = by_list ? AskedTimeUnit{} : asked_time_unit(t_, value_words);
  // Rates left unplaced are typed into the form as written: values placed
  // in one unit beside them, all in another ("20 an hour ... under 9
  // minutes"), are brought to theirs; beside rates in both, none is read.
  if (units.size() == 1 && !by_list) {
    std::vector<std::string> unplaced;
    for (const Mention& m : scan_.mentions) {
      if (m.kind != MentionKind::Number || states_[m.at].placed) continue;
      const auto tag = time_tag(t_, m.at, m.last);
      if (tag && tag->rate && std::find(unplaced.begin(), unplaced.end(), tag->unit) == unplaced.end())
        unplaced.push_back(tag->unit);
    }
    const bool same = std::erase(unplaced, units.front()) > 0;
    if (!unplaced.empty()) {
      for (const std::string& u : unplaced) joined += ", " + u;
      if (same || unplaced.size() > 1) return refuse_units(joined, mixed);
      units.push_back(unplaced.front());
      target = unplaced.front();
    }
  }
  if (units.size() < 2) {
    // Values of one unit answer in it, unless the question asks its answer
    // in another ("2 per day ... W in hours").
    if (by_list || asked.conflict || !asked.unit || *asked.unit == units.front()) return;
    joined += ", " + *asked.unit;
    target = asked.unit;
  }
  const std::vector<StatedRatio> stated = stated_ratios();
  std::vector<std::size_t> ratios_used;
  if (!target) {
    if (asked.conflict) return refuse_units(joined, mixed);
    target = asked.unit ? asked.unit : majority_unit(tagged, units);
    if (!target) target = unit_of_meanings(tagged);
    // With no unit to prefer, any one all convert to by the ratios stated
    // gives the same answer: the first written.
    for (std::size_t u = 0; !target && !stated.empty() && u < units.size(); ++u) {
      std::vector<std::size_t> unused;
      if (std::all_of(tagged.begin(), tagged.end(), [&](const Tagged& t) {
            return units_by_ratios(t.tag.unit, units[u], stated, unused, 2).has_value();
          }))
        target = units[u];
    }
    if (!target) return refuse_units(joined, mixed);
  }
  std::vector<std::pair<InputState*, double>> converted;
  for (const Tagged& t : tagged) {
    if (t.tag.unit == *target) continue;
    auto factor = time_factor(t.tag, *target);
    if (!factor)
      if (const auto n = units_by_ratios(t.tag.unit, *target, stated, ratios_used, 2))
        factor = t.tag.rate ? *n : mpq_class(1 / *n);
    if (!factor || !std::holds_alternative<double>(*t.input->value)) return refuse_units(joined, mixed);
    // The spread of a rate (demand per period) grows with the root of the
    // period, not in proportion to it.
    if (t.tag.rate && t.input->declared->plays(Role::Spread)) return refuse_units(joined, mixed);
    const auto y = t.input->exact ? exactly(*t.input->exact * *factor)
                                  : scaled_exactly(std::get<double>(*t.input->value), *factor);
    if (!y) return refuse_units(joined, mixed);
    converted.emplace_back(t.input, *y);
  }
  for (auto& [s, y] : converted) s->value = RequestValue(y);
  // A ratio the question states to convert by is read, no value left over.
  std::sort(ratios_used.begin(), ratios_used.end());
  ratios_used.erase(std::unique(ratios_used.begin(), ratios_used.end()), ratios_used.end());
  for (const std::size_t i : ratios_used)
    for (const Mention& m : scan_.mentions)
      if (m.kind == MentionKind::Number && m.at == stated[i].at && states_[m.at].unread) read_after_all(m);
}

// Ratios of two time units the question states with a number no input
// took ("250 working days a year", "8 hours a day"): how many of the
// first make one of the second, where no fixed ratio says it.
std::vector<StatedRatio> ValueReader::stated_ratios() const {
  std::vector<StatedRatio> out;
  for (std::size_t k = 0; k + 3 < n(); ++k) {
    if (tok(k).kind != TokenKind::Number || states_[k].placed || !(tok(k).value > 0)) continue;
    std::size_t j = k + 1;
    if (tok(j).kind == TokenKind::Word && is_kind_of_time(tok(j).lower)) ++j;
    const auto part = j < n() && tok(j).kind == TokenKind::Word ? time_word(tok(j).lower) : std::nullopt;
    if (!part || j + 2 >= n() || !(token_classes(tok(j + 1)) & lx::RateMark) || tok(j + 2).kind != TokenKind::Word)
      continue;
    const auto whole = time_word(tok(j + 2).lower);
    if (!whole || *whole == *part || units_in(*part, *whole)) continue;
    const auto exact = parse_fraction_text(JsonValue::number(tok(k).value).number_text());
    if (!exact) continue;
    // Two ratios of one pair of units: which one holds is not clear.
    if (std::any_of(out.begin(), out.end(), [&](const StatedRatio& r) { return r.part == *part && r.whole == *whole; }))
      return {};
    out.push_back({*part, *whole, *exact, k});
  }
  return out;
}

// How many of one unit make another, by fixed ratios and at most `depth`
// stated ones (each stated one used is noted).
std::optional<mpq_class> ValueReader::units_by_ratios(const std::string& part, const std::string& whole,
                                                      const std::vector<StatedRatio>& stated,
                                                      std::vector<std::size_t>& used, int depth) const {
  if (const auto fixed = units_in(part, whole)) return fixed;
  if (depth == 0) return std::nullopt;
  for (std::size_t i = 0; i < stated.size(); ++i)
    for (const bool forward : {true, false}) {
      const std::string& from = forward ? stated[i].part : stated[i].whole;
      const std::string& to = forward ? stated[i].whole : stated[i].part;
      const auto before = units_in(part, from);
      if (!before) continue;
      std::vector<std::size_t> more = used;
      more.push_back(i);
      const auto after = units_by_ratios(to, whole, stated, more, depth - 1);
      if (!after) continue;
      used = std::move(more);
      return *before * (forward ? stated[i].count : mpq_class(1 / stated[i].count)) * *after;
    }
  return std::nullopt;
}

// Values measured in different units of one kind ("0.6 m long and 45 cm
// wide") are brought to the unit the question asks in ("in cm"), else to
// the one most are written in, or the question is held back; never
// combined as written. Time has its own rules.
void ValueReader::measure_units() {
  struct Measured {
    InputState* input;
    UnitReading unit;
  };
  std::vector<Measured> measured;
  for (InputState& s : inputs_) {
    if (!s.value || !std::holds_alternative<double>(*s.value) || s.extent.own_units) continue;
    const Mention* m = number_mention_at(s.extent.at);
    if (m == nullptr || !m->unit || m->unit->unit.offset != 0.0) continue;
    const Dimensions& d = m->unit->unit.dims;
    if (d == Dimensions{} || !(d[2] == Rational{})) continue;  // no measure, or one of time
    measured.push_back({&s, *m->unit});
  }
  for (std::size_t a = 0; a < measured.size(); ++a) {
    std::vector<Measured*> kind;
    for (Measured& x : measured)
      if (x.unit.unit.dims == measured[a].unit.unit.dims) kind.push_back(&x);
    if (kind.front() != &measured[a]) continue;  // each kind once, from its first
    std::vector<std::string> units;
    for (const Measured* x : kind)
      if (std::find(units.begin(), units.end(), x->unit.text) == units.end()) units.push_back(x->unit.text);
    if (units.size() < 2) continue;
    std::string joined;
    for (const std::string& u : units) joined += (joined.empty() ? "" : ", ") + u;
    const auto refuse = [&] {
      doubt("the question writes different units (" + joined + "), which this reader does not convert");
      for (Measured* x : kind) unplace(*x->input);
    };
    // The unit asked in ("(in cm)"), else the one most values are in.
    std::optional<double> target;
    for (std::size_t k = 0; k + 1 < n() && !target; ++k)
      if (tok(k).lower == "in")
        if (const auto u = read_unit_after(t_, k); u && u->unit.dims == kind.front()->unit.unit.dims)
          target = u->unit.factor;
    if (!target) {
      std::size_t best = 0, second = 0;
      for (const std::string& u : units) {
        const auto count = static_cast<std::size_t>(
            std::count_if(kind.begin(), kind.end(), [&](const Measured* x) { return x->unit.text == u; }));
        const auto at = std::find_if(kind.begin(), kind.end(), [&](const Measured* x) { return x->unit.text == u; });
        if (count > best) {
          second = best;
          best = count;
          target = (*at)->unit.unit.factor;
        } else if (count > second) {
          second = count;
        }
      }
      if (best == second) return refuse();
    }
    for (Measured* x : kind) {
      const double v = std::get<double>(*x->input->value) * (x->unit.unit.factor / *target);
      // The ratios of units are powers of ten or exact inches: a few
      // significant digits carry the value.
      const double y = std::stod(JsonValue::number(std::round(v * 1e9) / 1e9).number_text());
      if (!std::isfinite(y)) return refuse();
      x->input->value = RequestValue(y);
    }
  }
}

// How the number at a token is written as money: 0 in whole units ("$12",
// "12 euros"), -2 in hundredths ("20 cents", "50c", "20p"), 1 not as money.
int ValueReader::money_power(std::size_t at) const {
  if (at > 0 && (token_classes(tok(at - 1)) & lx::Currency)) return 0;
  if (at + 1 >= n()) return 1;
  const Token& next = tok(at + 1);
  if (!next.spaced && next.kind == TokenKind::Word && (next.lower == "c" || next.lower == "p")) return -2;
  if (const LexEntry* e = lexicon_word(next.lower); e && (e->classes & lx::Currency))
    return static_cast<int>(e->number);
  if (next.text == "\u00a2") return -2;
  if (next.kind == TokenKind::Symbol && (token_classes(next) & lx::Currency)) return 0;  // "500 €"
  return 1;
}

// Money written in whole units and in hundredths ("S = $100 ... H = 20
// cents") is brought to the whole unit; money all in hundredths stays as
// written.
void ValueReader::money_units() {
  std::vector<InputState*> hundredths;
  bool whole_units = false;
  for (InputState& s : inputs_) {
    if (!s.value || s.extent.own_units || s.extent.first != s.extent.last) continue;
    const int power = money_power(s.extent.at);
    whole_units = whole_units || power == 0;
    if (power == -2) hundredths.push_back(&s);
  }
  if (!whole_units) return;
  for (InputState* s : hundredths) {
    const auto y = std::holds_alternative<double>(*s->value)
                       ? scaled_exactly(std::get<double>(*s->value), mpq_class(1, 100))
                       : std::nullopt;
    if (!y)
      return doubt("the question writes money in whole units and in hundredths, which this reader does not convert");
    s->value = RequestValue(*y);
  }
}

// Inputs in pack order, the needs, mentions of optional inputs.
void ValueReader::collect() {
  const float t = threshold(index_);
  for (InputState& s : inputs_) {
    const ProcInput& in = *s.input;
    // A value with a hole where a number was written: no input holds one.
    if (s.value && ((std::holds_alternative<double>(*s.value) && !std::isfinite(std::get<double>(*s.value))) ||
                    (std::holds_alternative<JsonValue>(*s.value) && has_hole(std::get<JsonValue>(*s.value))))) {
      s.value.reset();
      unplaced(s.extent.first, s.extent.last + 1, 1);
    }
    if (s.value) {
      r_.inputs.emplace_back(in.symbol, std::move(*s.value));
      continue;
    }
    if (in.required) {
      r_.needs.push_back(in.symbol);
      continue;
    }
    // A choice is read by its words, a flag by those of its condition.
    if (s.absent || in.type == "choice" || (in.type == "boolean" && !s.declared->plays(Role::Directed))) continue;
    std::optional<std::string> mention;
    for (const std::string& w : content_words(in.meaning)) {
      if (is_data_noun(w) || !q_.contains(w)) continue;
      const auto idf = index_.idf.find(w);
      if (idf == index_.idf.end() || !(idf->second >= t) || names_read_values(w)) continue;
      mention = w;
      break;
    }
    if (!mention) mention = unread_mark(in);
    if (!mention) mention = unread_node_name(in);
    // "Unsold papers are worthless": the input at its default of 0, read.
    if (mention && in.meaning.find("(default 0)") != std::string::npos && said_worth_nothing(*mention)) continue;
    if (mention)
      doubt("the question mentions '" + *mention + "' of the optional input " + in.symbol + ", which is not read");
  }
}

// Whether a clause that writes the word says its thing is worth nothing.
bool ValueReader::said_worth_nothing(const std::string& word) const {
  for (std::size_t k = 0; k < n(); ++k) {
    if (tok(k).kind != TokenKind::Word || normalize_word(tok(k).lower) != word) continue;
    // "no fixed cost", "without fixed costs".
    if (k > 0 && (tok(k - 1).lower == "no" || tok(k - 1).lower == "without" || tok(k - 1).lower == "zero")) return true;
    std::size_t from = k, to = k;
    while (from > 0 && !(scan_.classes[from - 1] & lx::ClauseMark)) --from;
    while (to < n() && !(scan_.classes[to] & lx::ClauseMark)) ++to;
    // Out from the word each way, up to a number, which is a worth of its
    // own ("sold off at 2", "costs 20 and any unsold one is worthless").
    const auto says_none = [&](std::size_t j) {
      std::size_t length = 0;
      const LexEntry* e = lexicon_phrase_at(t_, j, length);
      return (scan_.classes[j] & lx::NoWorth) || (e != nullptr && (e->classes & lx::NoWorth)) ||
             (j + 1 < to && worth_zero(j));
    };
    const auto number = [&](std::size_t j) { return tok(j).kind == TokenKind::Number || tok(j).kind == TokenKind::Group; };
    for (std::size_t j = k; j < to && !number(j); ++j)
      if (says_none(j)) return true;
    for (std::size_t j = k; j-- > from && !number(j);)
      if (says_none(j)) return true;
  }
  return false;
}

// A relation mark ("<", ">", "<=", ">=") written in the question that the
// input's meaning lists: a relation the question states and no value took.
std::optional<std::string> ValueReader::unread_mark(const ProcInput& in) const {
  for (std::size_t k = 0; k < n(); ++k) {
    const Token& t = tok(k);
    if (states_[k].used || t.kind != TokenKind::Symbol || (t.text != "<" && t.text != ">")) continue;
    if (in.meaning.find(t.text) == std::string::npos) continue;
    return k + 1 < n() && tok(k + 1).text == "=" && !tok(k + 1).spaced ? t.text + "=" : t.text;
  }
  return std::nullopt;
}

// Names of nodes written as single capital letters ("A precedes B"), or an
// edge written "A-B" that no edge list took: an optional edge list left
// unread while the question relates named nodes.
std::optional<std::string> ValueReader::unread_node_name(const ProcInput& in) const {
  if (in.type != "edges") return std::nullopt;
  std::vector<std::string> names;
  for (std::size_t k = 0; k < n(); ++k) {
    const Token& t = tok(k);
    if (!states_[k].used && hyphen_pair(t)) return t.text;
    if (states_[k].used || t.kind != TokenKind::Word || t.text.size() != 1 || !(t.text[0] >= 'A' && t.text[0] <= 'Z'))
      continue;
    if (is_stop_word(t.lower) || input_named(t.lower)) continue;
    names.push_back(t.text);
  }
  if (names.size() < 2) return std::nullopt;
  return names.front();
}

// Every place the question writes the word lies among the words of a value
// read for an input that the word names: the word named that value.
bool ValueReader::names_read_values(const std::string& w) const {
  std::vector<bool> naming(n(), false);
  for (const InputState& s : inputs_) {
    if (!s.value || s.extent.at >= n() || !s.words->contains(w)) continue;
    for (std::size_t k : context_positions(t_, s.extent.at, s.extent.span)) naming[k] = true;
  }
  bool written = false;
  for (std::size_t k = 0; k < n(); ++k) {
    if (tok(k).kind != TokenKind::Word) continue;
    const auto pieces = word_pieces(tok(k).lower);
    if (std::none_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return normalize_word(p) == w; }))
      continue;
    if (!naming[k]) return false;
    written = true;
  }
  return written;
}

Reading read_values(const QuestionIndex& index, const ModelPack& pack, const Procedure& proc,
                    const QuestionScan& scan) {
  return ValueReader(index, pack, proc, scan).read();
}

Reading read_values(const QuestionIndex& index, const ModelPack& pack, const Procedure& proc,
                    std::span<const Token> tokens) {
  const QuestionScan scan = scan_question(index, tokens);
  return read_values(index, pack, proc, scan);
}

}  // namespace tarnek
