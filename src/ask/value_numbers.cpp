// The value reader, last steps: single numbers placed by the words that
// name them, as counts of a list, or by the margin assignment; choices; the
// time units of the values; and the collection of the reading.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "ask/free_readers.h"
#include "ask/lexicon.h"
#include "ask/number_words.h"
#include "ask/question_parts.h"
#include "ask/time_units.h"
#include "ask/value_reader.h"
#include "ask/word_forms.h"
#include "ask/written_values.h"
#include "engine/units.h"
#include "runtime/bignum.h"
#include "runtime/codepoints.h"
#include "runtime/fraction.h"
#include "text/chars.h"

namespace tarnek {

namespace {

constexpr float kNumberMargin = 1.5f;  // the margin assignment's ratio for bare numbers

bool is_number_type(const std::string& type) { return type.empty() || type == "integer" || type == "number"; }
bool whole(double x) { return x - std::trunc(x) == 0.0; }

std::int64_t truncate_to_int(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

// "one" is a number where a unit or a currency follows it ("one dollar",
// "one hour", "one per minute"); elsewhere it names the single thing a
// capability is about ("on one machine") or stands for a noun ("the
// optimal one").
bool states_a_measure(std::span<const Token> tokens, std::size_t k) {
  if (read_unit_after(tokens, k)) return true;
  static const Pattern kMeasure{"(CUR|TIME|PCT) | (PER|'an') TIME"};
  const std::vector<lx::Classes> classes = [&] {
    std::vector<lx::Classes> c;
    for (const Token& t : tokens) c.push_back(token_classes(t));
    return c;
  }();
  const std::vector<std::uint8_t> none(tokens.size(), 0);
  return match_pattern(kMeasure, {tokens, classes, none}, k + 1).has_value();
}

}  // namespace

// "a dozen bins" counts bins: it is no quantity of each bin ("capacity of
// each bin"), though its words may name that input.
bool ValueReader::counts_its_own(const Mention& m, const InputState& s) const {
  const std::size_t next = m.at + 1 + m.span;
  if (m.percent || m.unit || !m.whole || money_power(m.at) != 1 || m.after.words.empty() || m.after.at.first != next || next >= n() || tok(next).kind != TokenKind::Word ||
      normalize_word(tok(next).lower) != m.after.words.front() || (scan_.classes[next] & lx::Amount))
    return false;  // "4 units" measures an amount: no count of things
  const std::string meaning = to_lower_full(s.input->meaning);
  for (const std::string_view per : {"each ", "per "})
    if (const std::size_t p = meaning.find(std::string(per) + m.after.words.front()); p != std::string::npos) {
      const std::size_t end = p + per.size() + m.after.words.front().size();
      if (end == meaning.size() || !std::isalpha(static_cast<unsigned char>(meaning[end]))) return true;
    }
  return false;
}

namespace {

bool has_word(const InputState& s, lx::Classes c) {
  return std::any_of(s.words->begin(), s.words->end(), [&](const std::string& w) { return has_class(w, c); });
}

// An input is an amount of money where its meaning's head, before any
// word that qualifies it ("of", "at", "per"), names a price or a cost
// ("selling price per unit", not "demand at a price of zero").
bool names_money(const ProcInput& in) {
  for (const Token& t : tokenize_text(in.meaning)) {
    if (t.kind == TokenKind::Symbol && (t.text == "(" || t.text == ")")) continue;  // "setup (ordering) cost"
    if (t.kind != TokenKind::Word || has_class(t.lower, lx::Stop | lx::Per)) break;
    if (has_class(normalize_word(t.lower), lx::Priced)) return true;
  }
  return false;
}

// Money is no count, time, rate, length or share; nor a capacity where
// the capability has prices of its own (a budget is a knapsack's capacity,
// "a rack rate of $240" no hotel's).
bool measures_no_money(const InputState& s, const std::vector<InputState>& inputs) {
  if (s.input->type == "integer") return true;
  if (has_word(s, lx::NoMoney)) return true;
  // A demand counts things ("demand per period"); one priced ("demand
  // intercept (price at zero quantity)") is money.
  if (!names_money(*s.input) && s.words->contains("demand")) return true;
  // A span of time ("a delivery costs 500 EUR" of a lead time).
  if (!names_money(*s.input) && meaning_time(s.input->meaning, s.input->symbol).nature == TimeNature::Duration)
    return true;
  // A capacity that is a budget holds money.
  return has_word(s, lx::Holds) && !has_word(s, lx::Priced) &&
         std::any_of(inputs.begin(), inputs.end(), [&](const InputState& other) {
           return &other != &s && has_word(other, lx::Priced);
         });
}

}  // namespace

// The number is followed at once by a noun the reader does not know: a
// thing of the story that it counts.
bool ValueReader::counts_story_things(const Mention& m) const {
  const std::size_t next = std::max(m.at, m.last) + 1 + m.span;
  if (!(next < t_.size() && t_[next].kind == TokenKind::Word && token_classes(t_[next]) == 0 &&
        lexicon_word(t_[next].lower) == nullptr && !read_unit_after(t_, std::max(m.at, m.last))))
    return false;
  // A word of an input names what the number is ("90 fixed"), no thing.
  const std::string w = normalize_word(t_[next].lower);
  return std::none_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) { return s.words->contains(w); });
}

bool ValueReader::counts_members(const Mention& m) const {
  const std::size_t k = std::max(m.at, m.last) + 1 + m.span;
  if (!m.whole || m.unit || m.percent || m.value < 2.0 || k >= n() || !has_class(tok(k).lower, lx::Member) ||
      (m.at > 0 && (token_classes(tok(m.at - 1)) & lx::Currency)))
    return false;
  // Where people arrive, serve, buy or pay, a count of them may be any of those.
  static constexpr std::string_view kPeopleCount[] = {"queueing", "inventory", "cost-volume", "economic", "revenue"};
  if (std::any_of(std::begin(kPeopleCount), std::end(kPeopleCount),
                  [&](std::string_view t) { return entry_.topic.starts_with(t); }))
    return false;
  // "... 3 tickets per member": each of them taken again.
  const std::string noun = normalize_word(tok(k).lower);
  for (std::size_t j = 1; j < n(); ++j) {
    if (j == k || normalize_word(tok(j).lower) != noun) continue;
    const std::string& before = tok(j - 1).lower;
    if (before == "each" || before == "every" || before == "per" || is_mark(tok(j - 1), "/")) return false;
    if ((before == "a" || before == "an") && j >= 2 &&
        (tok(j - 2).kind == TokenKind::Number || (token_classes(tok(j - 2)) & lx::Currency)))
      return false;
  }
  return true;
}

bool ValueReader::counts_possessions(const Mention& m) const {
  const std::size_t k = std::max(m.at, m.last) + 1 + m.span;
  if (!m.whole || m.unit || m.percent || m.value < 2.0 || m.at == 0 || k >= n() || tok(k).kind != TokenKind::Word)
    return false;
  static constexpr std::string_view kHas[] = {"has",      "have",  "had",     "owns",   "own",  "runs",
                                              "run",      "keeps", "employs", "employ", "with", "operates",
                                              "at",       "across"};
  if (std::find(std::begin(kHas), std::end(kHas), tok(m.at - 1).lower) == std::end(kHas)) return false;
  const std::string noun = normalize_word(tok(k).lower);
  // Things counted in the plural, or people ("35 people", "6 staff").
  const bool people = has_class(tok(k).lower, lx::Member);
  if ((noun == tok(k).lower && !people) || (token_classes(tok(k)) & ~lx::Member) != 0) return false;
  if (entry_.topic.starts_with("queueing") ||
      std::any_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
        return s.input->type == "integer" || s.words->contains(noun);
      }))
    return false;
  // The things its rows, columns or phrases name are counted against its
  // lists ("four tasks").
  const auto names = [&](const std::vector<std::string>& words) {
    return std::find(words.begin(), words.end(), noun) != words.end();
  };
  if (entry_.name_pieces.contains(noun) || entry_.result_words.contains(noun) ||
      std::any_of(entry_.declared.begin(), entry_.declared.end(), [&](const InputRoles& d) {
        return names(d.rows) || names(d.columns) || names(d.words);
      }) ||
      std::any_of(entry_.spoken_of_by.begin(), entry_.spoken_of_by.end(), [&](const std::vector<std::string>& p) {
        return std::any_of(p.begin(), p.end(), [&](const std::string& w) { return normalize_word(w) == noun; });
      }))
    return false;
  // Things the question speaks of again may be what it asks of; nor may the
  // rest of the sentence give an amount each of them takes.
  for (std::size_t j = 0; j < n(); ++j)
    if (j != k && tok(j).kind == TokenKind::Word && normalize_word(tok(j).lower) == noun) return false;
  std::size_t j = k + 1;
  for (; j < n() && !(scan_.classes[j] & lx::SentenceEnd); ++j)
    if (tok(j).kind == TokenKind::Number || tok(j).lower == "each" || tok(j).lower == "every" || tok(j).lower == "per")
      return false;
  return !next_sentence_tells_of_them(j);
}

// Whether the sentence after the mark at `end` opens by speaking of the
// things just counted ("...; they need 2 a day", "Each uses 3").
bool ValueReader::next_sentence_tells_of_them(std::size_t end) const {
  for (std::size_t j = end + 1; j < n() && j <= end + 3 && !(scan_.classes[j] & lx::SentenceEnd); ++j) {
    const std::string& w = tok(j).lower;
    if (w == "they" || w == "each" || w == "every" || w == "all" || w == "everyone" || w == "everybody") return true;
  }
  return false;
}

bool ValueReader::counts_who_do_not_serve(const Mention& m) const {
  const std::size_t k = std::max(m.at, m.last) + 1 + m.span;
  if (!m.whole || m.unit || m.percent || k >= n() || tok(k).kind != TokenKind::Word ||
      normalize_word(tok(k).lower) == tok(k).lower)
    return false;
  constexpr std::size_t kNear = 8;
  for (std::size_t j = k + 1; j < n() && j <= k + kNear; ++j) {
    if ((scan_.classes[j] & lx::SentenceEnd) || tok(j).kind == TokenKind::Number || tok(j).lower == "who" ||
        tok(j).lower == "while" || tok(j).lower == "whereas" || tok(j).lower == "which")
      return false;
    if (!(scan_.classes[j] & lx::Negation)) continue;
    for (std::size_t v = j + 1; v < n() && v <= j + 2; ++v) {
      const auto names = label_names(tok(v).lower);
      if (std::find(names.begin(), names.end(), "service") != names.end()) return true;
    }
  }
  return false;
}

bool ValueReader::said_of_shortfall(const Mention& m) const {
  std::size_t from = m.at, to = m.at;
  while (from > 0 && !(scan_.classes[from - 1] & lx::ClauseMark)) --from;
  while (to < n() && !(scan_.classes[to] & lx::ClauseMark)) ++to;
  bool chance = false, shortfall = false;
  for (std::size_t k = from; k < to; ++k) {
    const lx::Classes c = classes_written_at(t_, k);
    chance = chance || (c & lx::Chance);
    // "a 90% chance of not running short" is the chance of no shortfall.
    const bool denied = k > from && has_class(tok(k - 1).lower, lx::Negation);
    shortfall = shortfall || ((c & lx::Shortfall) && !denied);
  }
  return chance && shortfall;
}

bool ValueReader::said_of_all(const Mention& m) const {
  for (std::size_t k = m.at; k < n() && !(scan_.classes[k] & lx::ClauseMark); ++k) {
    std::size_t length = 0;
    if (const LexEntry* e = lexicon_phrase_at(t_, k, length); e && (e->classes & lx::AllTogether)) return true;
    if (scan_.classes[k] & lx::AllTogether) return true;
  }
  return false;
}

// A list written as money ("4, 6 and 9 euro", "$3, $5") is of no time, and
// where the capability has an input of prices or costs, of no input that
// names none (a supply, a demand).
bool ValueReader::money_for_no_money(const Mention& m, const InputState& s) const {
  // The sign may open the list's own span ("£8, £11 and £14").
  const bool before = (m.at > 0 && (token_classes(tok(m.at - 1)) & lx::Currency)) ||
                      (m.at < n() && tok(m.at).kind == TokenKind::Symbol && (token_classes(tok(m.at)) & lx::Currency));
  const bool after = m.end < n() && tok(m.end).kind == TokenKind::Word && (token_classes(tok(m.end)) & lx::Currency);
  if (!(before || after) || names_money(*s.input)) return false;
  // Nor of a time ("processing time of each job").
  const TimeMeaning t = meaning_time(s.input->meaning, s.input->symbol);
  return t.nature != TimeNature::None ||
         std::any_of(inputs_.begin(), inputs_.end(), [](const InputState& o) { return names_money(*o.input); });
}

bool ValueReader::each_of_counted(const Mention& m) const {
  if (m.at == 0 || tok(m.at - 1).lower != "each") return false;
  for (std::size_t k = m.at - 1; k-- > 0 && !(scan_.classes[k] & lx::SentenceEnd);) {
    const bool count = tok(k).kind == TokenKind::Number || number_words_at(t_, k).has_value();
    if (count && k + 1 < n() && tok(k + 1).kind == TokenKind::Word && normalize_word(tok(k + 1).lower) != tok(k + 1).lower)
      return true;
  }
  return false;
}

bool ValueReader::admissible(const Mention& m, const InputState& s) const {
  const bool unit_fits = s.dim == nullptr ? (!m.unit || is_dimensionless(m.unit->unit) || is_plain_number(s))
                                          : (m.unit && m.unit->unit.dims == *s.dim);
  if (!unit_fits) return false;
  // An amount of stuff (a mass, a length, a volume: no time in its unit) is
  // no rate and no time ("50 kg" of a service rate).
  if (s.dim == nullptr && m.unit && !is_dimensionless(m.unit->unit) && m.unit->unit.dims[2].num == 0 &&
      (m.unit->unit.dims[0].num != 0 || m.unit->unit.dims[1].num != 0) &&
      (s.input->meaning.find("rate") != std::string::npos || s.input->meaning.find("time") != std::string::npos))
    return false;
  if (m.percent_of && !s.share) return false;
  // A share of another amount is written as a percentage or a decimal below
  // one; money, or a number above one, is an amount ("2 per unit a year").
  if (s.share && !m.percent && (money_power(m.at) != 1 || m.value > 1.0)) return false;
  // A share of the risk of running out is no level as written: only its
  // complement, read so, is one.
  if (m.percent && s.words->contains("level") && said_of_shortfall(m)) return false;
  // A value of each of some things counted before it ("four rolls, each 25
  // m long") is no total of them.
  if (s.input->meaning.starts_with("total ") && each_of_counted(m)) return false;
  // A value said of all things together ("1.2 an hour across the shop") is
  // no value of one of them.
  if (said_of_all(m) && (s.input->meaning.find(" of one ") != std::string::npos ||
                         s.input->meaning.find(" each ") != std::string::npos))
    return false;
  // A percentage is a share: of an input named as one ("service level",
  // "probability", "weights"), never a cost or a count.
  if (m.percent && std::none_of(s.words->begin(), s.words->end(),
                                [](const std::string& w) { return has_class(w, lx::Share); }))
    return false;
  if (money_power(m.at) != 1 && !m.percent && measures_no_money(s, inputs_)) return false;
  // A count of the story's things ("12,000 bricks a year") is no money:
  // not what a price or a cost is.
  if (money_power(m.at) == 1 && counts_story_things(m) && names_money(*s.input)) return false;
  if (s.input->type != "integer") return true;
  // A whole-number input counts things: a share or a rate ("3 per hour")
  // is none.
  if (!whole(m.value) || m.percent) return false;
  const auto tag = time_tag(t_, m.at, std::max(m.at, m.last));
  return !(tag && tag->rate);
}

RequestValue ValueReader::number_value_for(const Mention& m, const InputState& s) const {
  if (s.dim != nullptr) return RequestValue(m.text + " " + m.unit->text);
  if (m.percent && !s.declared->plays(Role::InPercent)) return RequestValue(m.value / 100.0);
  if (s.input->type == "integer") return RequestValue(truncate_to_int(m.value));
  return RequestValue(m.value);
}

// A count that agrees with the length of a list read ("six orders" beside
// six durations, "four clerks" beside a 4 x 4 matrix, "five buildings"
// joined by edges): it counts the things, it is no value.
bool ValueReader::agrees_with_a_list(double count) const {
  if (!(count >= 1.0) || !whole(count)) return false;
  const auto size = static_cast<std::size_t>(count);
  if (formula_variables_ == size) return true;  // "two products" of P(x, y)
  for (const InputState& s : inputs_) {
    // All the nodes of edges written as pairs, or those on either side
    // ("4 nurses and 4 shifts").
    if (s.nodes == size || s.sides[0] == size || s.sides[1] == size) return true;
    // Two of a pair: the ends of an edge read ("how well two students fit").
    if (size == 2 && s.value && s.input->type == "edges") return true;
    if (!s.value || !std::holds_alternative<JsonValue>(*s.value)) continue;
    const JsonValue& v = std::get<JsonValue>(*s.value);
    if (!v.is_array()) continue;
    if (v.as_array().size() == size) return true;
    // The parties of a game of two payoff matrices.
    if (size == 2 && s.declared->takes(Part::PairsFirst)) return true;
    // The places a round trip visits from where it starts ("visit four
    // clinics and come back" beside five places).
    if (s.declared->plays(Role::ToItself) && v.as_array().size() == size + 1 && says_a_start()) return true;
    // The things compared in pairs: n of them give n(n-1)/2 judgments.
    if (takes_upper_triangle(s) && size * (size - 1) / 2 == v.as_array().size()) return true;
    if (nesting_depth(v) != 2 || v.as_array().empty()) continue;
    // The cells of a matrix ("in the same four cases" of a 2 x 2 game).
    if (s.input->type == "matrix" && v.as_array().size() * v.as_array().front().as_array().size() == size) return true;
    if (s.input->type == "edges") {
      // All the nodes, or those on either side ("four drivers" of pairs of a
      // driver and a day).
      WordSet nodes, sides[2];
      for (const JsonValue& e : v.as_array())
        for (std::size_t k = 0; k < 2 && k < e.as_array().size(); ++k) {
          const std::string name =
              e.as_array()[k].is_string() ? e.as_array()[k].as_string() : e.as_array()[k].number_text();
          nodes.insert(name);
          sides[k].insert(name);
        }
      if (nodes.size() == size || sides[0].size() == size || sides[1].size() == size) return true;
    } else if (v.as_array().front().as_array().size() == size) {
      return true;
    }
  }
  return false;
}

// The question says where a trip starts or that it comes back.
bool ValueReader::says_a_start() const {
  for (std::size_t k = 0; k < n(); ++k) {
    const std::string& w = tok(k).lower;
    if (w == "start" || w == "starts" || w == "starting" || w == "back" || w == "return" || w == "returns" ||
        w == "returning" || w == "depot" || w == "base")
      return true;
  }
  return false;
}

// A count of things: a number in words, or one with the noun it counts
// after it ("five buildings", "9 jobs"), that agrees with a list read.
// The counts of several that the capability's name states in words
// ("Two-person ...", "... two machines"); not its digits, which name a
// model ("M/M/1").
std::vector<double> ValueReader::counts_in_name() const {
  std::vector<double> out;
  for (const Token& t : tokenize_text(proc_.name)) {
    if (t.kind != TokenKind::Word) continue;
    for (const std::string& piece : word_pieces(t.lower))
      if (const LexEntry* e = lexicon_word(piece); e && (e->classes & lx::Count) && e->number > 1)
        out.push_back(static_cast<double>(e->number));
  }
  return out;
}

bool ValueReader::counts(const Mention& m) const {
  if (one_server_of_one(m)) return true;
  // The four corners of a sheet ("cut a square from 4 corner"): its shape, no value.
  if (m.value == 4.0 && !m.after.empty() && m.after.words.front() == "corner") return true;
  // "at least 4 plates": a bound the question sets, however it agrees with a count.
  if (bounded(m.at)) return false;
  // The noun it counts may open the list that follows ("over 5 periods are
  // 30, 45, ...").
  const bool opens_list = m.end < n() && tok(m.end).kind == TokenKind::Word &&
                          std::any_of(scan_.mentions.begin(), scan_.mentions.end(), [&](const Mention& l) {
                            return l.kind == MentionKind::List && l.first == m.end;
                          });
  if (opens_list && m.after.empty()) return agrees_with_a_list(m.value);
  // "the next 4 weeks": a count of periods, where a list has one value each.
  if (m.at > 0 && (tok(m.at - 1).lower == "next" || tok(m.at - 1).lower == "coming" ||
                   tok(m.at - 1).lower == "following") &&
      m.at + 1 < n() && has_class(tok(m.at + 1).lower, lx::TimeUnit))
    return agrees_with_a_list(m.value);
  if (!m.count_word && m.after.empty()) return false;
  // "each minibus has 10 seats": an amount every one of some things has, no
  // count of them.
  if (m.at > 1) {
    const std::string& verb = tok(m.at - 1).lower;
    if (verb == "has" || verb == "have" || verb == "holds" || verb == "hold" || verb == "seats" || verb == "takes" ||
        verb == "carries" || verb == "fits")
      for (std::size_t k = m.at - 1; k-- > 0 && !(scan_.classes[k] & lx::ClauseMark);)
        if (tok(k).lower == "each" || tok(k).lower == "every") return false;
  }
  if (names_as_many(m)) return true;
  // The things counted then given a list ("two factories can supply 50
  // and 60"): the list has one value each, or the count is no count.
  if (const Mention* list = list_told_of(m)) return list->json.as_array().size() == static_cast<std::size_t>(m.value);
  if (const auto lengths = lengths_named(m.after); !lengths.empty())
    return std::find(lengths.begin(), lengths.end(), m.value) != lengths.end();
  return agrees_with_a_list(m.value);
}

// A bound written right before the number at k ("at most", "no more than").
bool ValueReader::bounded(std::size_t k) const {
  for (std::size_t from = k >= 3 ? k - 3 : 0; from < k; ++from) {
    std::size_t len = 0;
    const LexEntry* e = lexicon_phrase_at(t_, from, len);
    if (e != nullptr && from + len == k && (e->classes & lx::Bound)) return true;
  }
  return false;
}

// One server ("agents: 1", "1 clerk") where the capability has room for
// no other: it says what the capability assumes.
bool ValueReader::one_server_of_one(const Mention& m) const {
  if (m.value != 1.0) return false;
  for (const InputState& s : inputs_)
    if (s.declared->takes(Part::Servers)) return false;
  const auto names_server = [](const LabelWords& l) {
    return std::any_of(l.words.begin(), l.words.end(), [](const std::string& w) {
      const auto names = label_names(w);
      return w == "server" || std::find(names.begin(), names.end(), "server") != names.end();
    });
  };
  // ... or its line's words, where it is no rate ("agents on shift: 1").
  return names_server(m.before) || names_server(m.after) ||
         (names_server(m.clause) && !time_tag(t_, m.at, std::max(m.at, m.last)));
}

// The list a count's clause goes on to give, words only between ("three
// warehouses need 30, 40 and 40").
const Mention* ValueReader::list_told_of(const Mention& m) const {
  if (m.after.empty() || !whole(m.value)) return nullptr;
  const Mention* next = nullptr;
  for (const Mention& other : scan_.mentions)
    if (other.at > m.at && (next == nullptr || other.at < next->at)) next = &other;
  if (next == nullptr || next->kind != MentionKind::List || !next->json.is_array() || nesting_depth(next->json) != 1)
    return nullptr;
  for (std::size_t k = m.after.at.end; k < next->at; ++k)
    if (tok(k).kind != TokenKind::Word || (scan_.classes[k] & lx::SentenceEnd)) return nullptr;
  return next;
}

// A count whose noun is followed by the names of as many things ("four
// fields (North, East, West, South)", "two shifts: Early and Late").
bool ValueReader::names_as_many(const Mention& m) const {
  if (!(m.value >= 2.0) || !whole(m.value) || m.after.empty()) return false;
  std::size_t k = m.after.at.end;
  if (k >= n() || !(is_mark(tok(k), "(") || is_mark(tok(k), ":"))) return false;
  const bool bracket = is_mark(tok(k), "(");
  std::size_t names = 0;
  for (++k; k < n(); ++k) {
    const Token& t = tok(k);
    if (t.kind != TokenKind::Word || t.text.empty() || !std::isupper(static_cast<unsigned char>(t.text.front())))
      return false;
    ++names;
    if (k + 1 >= n()) break;
    const Token& next = tok(k + 1);
    if (is_mark(next, ",") || next.lower == "and" || next.lower == "or") {
      if (is_mark(next, ",") && k + 2 < n() && (tok(k + 2).lower == "and" || tok(k + 2).lower == "or")) ++k;
      ++k;
      continue;
    }
    if (bracket ? !is_mark(next, ")") : !(scan_.classes[k + 1] & lx::ClauseMark)) return false;
    break;
  }
  return static_cast<double>(names) == m.value;
}

// The lengths of the lists read that the noun after a count names ("3
// destinations": the demands, the columns of a cost matrix whose columns
// are destinations); none where it names no list.
std::vector<double> ValueReader::lengths_named(const LabelWords& after) const {
  std::vector<double> out;
  if (after.empty()) return out;
  const std::string& noun = after.words.front();
  for (const InputState& s : inputs_) {
    if (!s.value || !std::holds_alternative<JsonValue>(*s.value)) continue;
    const JsonValue& v = std::get<JsonValue>(*s.value);
    if (!v.is_array() || s.input->type == "edges") continue;
    const double rows = static_cast<double>(v.as_array().size());
    const bool matrix = nesting_depth(v) == 2 && !v.as_array().empty();
    const double columns = matrix ? static_cast<double>(v.as_array().front().as_array().size()) : rows;
    if (normalize_word(to_lower_full(s.input->symbol)) == noun) {
      out.push_back(rows);
      continue;
    }
    // Rows of sources, columns of destinations.
    const InputRoles& d = *s.declared;
    bool said = false;
    if (std::find(d.rows.begin(), d.rows.end(), noun) != d.rows.end()) out.push_back(rows), said = true;
    if (std::find(d.columns.begin(), d.columns.end(), noun) != d.columns.end()) out.push_back(columns), said = true;
    if (said || !s.words->contains(noun)) continue;
    out.push_back(rows);
    if (matrix) out.push_back(columns);
  }
  return out;
}

// A number that is no value: a count of all ("round all four edges"), one the
// capability's name states ("two generals" of a two-person game), "one" for
// a noun, or "one" but with a measure or before a noun that names an input
// ("one bay").
// A year of these times named before a thing ("the 2024 harvest", "Plan
// 2026 - north", "for the 2025 catalogue"): a name, no value. Four digits
// as written, no unit or money, after a word that opens such a name or at
// the start of a line.
bool ValueReader::names_a_year(const Mention& m) const {
  // "built in 1890", "opened in 2015", "since 1987": when something began,
  // a year of any age.
  if (m.whole && !m.percent && !m.unit && tok(m.at).text.size() == 4 && m.value >= 1500 && m.value <= 2100 &&
      m.at >= 1) {
    static constexpr std::string_view kBegan[] = {"built",    "founded", "opened",  "established", "started",
                                                  "launched", "up",      "renovated", "begun",     "began",
                                                  "created",  "incorporated"};
    const std::string& before = tok(m.at - 1).lower;
    if (before == "since") return true;
    if ((before == "in" || before == "from") && m.at >= 2 &&
        std::find(std::begin(kBegan), std::end(kBegan), tok(m.at - 2).lower) != std::end(kBegan))
      return true;
  }
  constexpr double kFirstYear = 2010, kLastYear = 2040;
  if (!m.whole || m.percent || m.unit || m.value < kFirstYear || m.value > kLastYear ||
      tok(m.at).text.size() != 4)
    return false;
  if ((m.at + 1 < n() && (scan_.classes[m.at + 1] & lx::Currency)) || (m.at > 0 && (scan_.classes[m.at - 1] & lx::Currency)))
    return false;
  const bool line_start = m.at == 0 || tok(m.at - 1).line != tok(m.at).line || (scan_.classes[m.at - 1] & lx::SentenceEnd);
  static constexpr std::string_view kOpeners[] = {"the", "in", "for", "of", "on", "since", "during", "plan", "season", "fy"};
  const bool opens = !line_start && std::find(std::begin(kOpeners), std::end(kOpeners), tok(m.at - 1).lower) !=
                                        std::end(kOpeners);
  if (!line_start && !opens) return false;
  // "Plan 2026 - north", "budget for 2025:": the name ends there.
  if (m.at + 1 >= n() || tok(m.at + 1).line != tok(m.at).line || is_mark(tok(m.at + 1), "-") ||
      is_mark(tok(m.at + 1), ":"))
    return true;
  if (tok(m.at + 1).kind != TokenKind::Word) return false;
  // "the 2020 units": a count.
  const std::string next = normalize_word(tok(m.at + 1).lower);
  return !has_class(next, lx::Count) && next != "unit" && next != "piece" && next != "pcs" && next != "item" &&
         next != "part";
}

// A number a shape's measures cannot be: a share, money, a span of time
// ("3 years old") or a count of things no input names ("an order of 500
// trays"), unless the things are measured out in the sentence ("2 rolls of
// 50 m", "3 panels, each 2 m").
bool ValueReader::no_measure_of_a_shape(const Mention& m) const {
  if (!entry_.topic.ends_with("geometry")) return false;
  if (m.percent || (m.at > 0 && (token_classes(tok(m.at - 1)) & lx::Currency))) return true;
  const std::size_t k = std::max(m.at, m.last) + 1 + m.span;
  if (k >= n() || tok(k).kind != TokenKind::Word) return false;
  if (m.unit) return time_word(tok(m.last + 1).lower).has_value();
  if (has_class(tok(k).lower, lx::TimeUnit)) return true;
  const std::string noun = normalize_word(tok(k).lower);
  if (!m.whole || noun == tok(k).lower || (token_classes(tok(k)) & (lx::Length | lx::Stop)) || measures_space(k) ||
      std::any_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) { return s.words->contains(noun); }))
    return false;
  if (k + 1 < n() && tok(k + 1).lower == "of") return false;
  for (std::size_t j = k + 1; j < n() && !(scan_.classes[j] & lx::SentenceEnd); ++j)
    if (tok(j).lower == "each" || tok(j).lower == "every" || tok(j).lower == "per") return false;
  return true;
}

// "Bag weight (kg): 25", "each crate weighs 12 kg": what one thing weighs,
// where stock or a queue is counted in things and no input is a weight.
bool ValueReader::weight_of_one(const Mention& m) const {
  if (!entry_.topic.starts_with("inventory") && !entry_.topic.starts_with("queueing")) return false;
  static constexpr std::string_view kWeight[] = {"weight", "weigh", "weighs", "mass"};
  const auto weight = [](const std::string& w) {
    return std::find(std::begin(kWeight), std::end(kWeight), w) != std::end(kWeight);
  };
  // The last word names it: "a weigh station" names a place.
  const auto noun = [](const std::string& w) { return w == "weight" || w == "mass"; };
  const bool named = (!m.before.words.empty() && weight(m.before.words.back())) ||
                     (!m.clause.words.empty() && noun(m.clause.words.back()));
  return named && std::none_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
           return std::any_of(std::begin(kWeight), std::end(kWeight),
                              [&](std::string_view w) { return s.words->contains(std::string(w)); });
         });
}

// "(jam is a mere 8% of what we sell)": a share of something in an
// aside in brackets, where no input is a share.
bool ValueReader::share_aside(const Mention& m) const {
  if (!m.percent_of || std::any_of(inputs_.begin(), inputs_.end(), [](const InputState& s) {
        return s.share || std::any_of(s.words->begin(), s.words->end(),
                                      [](const std::string& w) { return has_class(w, lx::Share); });
      }))
    return false;
  for (std::size_t k = m.at; k-- > 0 && tok(k).line == tok(m.at).line;) {
    if (is_mark(tok(k), ")")) return false;
    if (!is_mark(tok(k), "(")) continue;
    for (std::size_t j = m.end; j < n(); ++j)
      if (is_mark(tok(j), ")")) return true;
      else if (is_mark(tok(j), "(")) return false;
    return false;
  }
  return false;
}

// "(0-10, from the reviews)", "scores 1-10": the ends of the scale the
// values are marked on, where no input is the end of a range.
bool ValueReader::end_of_a_scale(const Mention& m) const {
  if (tok(m.at).kind != TokenKind::Number || m.span > 0) return false;
  const auto joins = [&](std::size_t k) {
    return is_mark(tok(k), "-") || is_mark(tok(k), "\u2013") || tok(k).lower == "to";
  };
  std::size_t low = m.at;
  if (m.at >= 2 && tok(m.at - 2).kind == TokenKind::Number && joins(m.at - 1)) low = m.at - 2;
  else if (!(m.at + 2 < n() && joins(m.at + 1) && tok(m.at + 2).kind == TokenKind::Number)) return false;
  const double lo = tok(low).value, hi = tok(low + 2).value;
  if (!(lo == 0.0 || lo == 1.0) || !(hi >= 3.0) || hi != std::floor(hi)) return false;
  static constexpr std::string_view kScale[] = {"scale", "score", "scores", "scored", "rated", "rating",
                                                "ratings", "mark", "marks", "marked", "grade", "grades", "points"};
  const auto scale_word = [&](std::size_t k) {
    return k < n() && std::find(std::begin(kScale), std::end(kScale), tok(k).lower) != std::end(kScale);
  };
  const bool said = (low > 0 && is_mark(tok(low - 1), "(")) || (low > 0 && scale_word(low - 1)) ||
                    (low > 1 && scale_word(low - 2)) || scale_word(low + 3);
  if (!said) return false;
  return std::none_of(inputs_.begin(), inputs_.end(), [](const InputState& s) {
    const std::string& meaning = s.input->meaning;
    return meaning.find("lowest") != std::string::npos || meaning.find("highest") != std::string::npos ||
           meaning.find("end of the interval") != std::string::npos || meaning.find("range") != std::string::npos;
  });
}

// "run by 14 staff", "Staff at the depot: 9", "a team of 18": a count of
// the people who work there, where no input counts anything whole.
bool ValueReader::counts_staff(const Mention& m) const {
  static constexpr std::string_view kStaff[] = {"staff", "employee", "personnel", "staffer"};
  const auto staff = [](const std::string& w) {
    return std::find(std::begin(kStaff), std::end(kStaff), normalize_word(w)) != std::end(kStaff);
  };
  if (!m.whole || m.unit || m.percent || m.value < 2.0 || money_power(m.at) != 1 ||
      std::any_of(inputs_.begin(), inputs_.end(), [](const InputState& s) { return s.input->type == "integer"; }))
    return false;
  // Where an amount is said of each of them ("12 staff, and each uses 3
  // pens a week"; "...; they need 2 a day"), the count multiplies it.
  std::size_t from = m.at, to = m.at;
  while (from > 0 && !(scan_.classes[from - 1] & lx::SentenceEnd)) --from;
  while (to < n() && !(scan_.classes[to] & lx::SentenceEnd)) ++to;
  for (std::size_t j = from; j < to; ++j) {
    const std::string& w = tok(j).lower;
    if (w == "each" || w == "every" || w == "per" || w == "apiece" || w == "they" || w == "them" || w == "their")
      return false;
  }
  if (next_sentence_tells_of_them(to)) return false;
  const std::size_t k = std::max(m.at, m.last) + 1 + m.span;
  // "30 staff who need 2 masks a day": what they do, told of them.
  if (k + 1 < n() && staff(tok(k).lower) && (tok(k + 1).lower == "who" || tok(k + 1).lower == "that")) return false;
  if (k < n() && staff(tok(k).lower)) return true;
  // "a team of 18", "our crew of 6": the people in a group.
  static constexpr std::string_view kGroup[] = {"class", "team", "crew", "group", "squad", "staff"};
  if (m.at >= 2 && tok(m.at - 1).lower == "of" &&
      std::find(std::begin(kGroup), std::end(kGroup), tok(m.at - 2).lower) != std::end(kGroup))
    return true;
  // ... or the label of its line ("Staff at the depot (all shifts): 9").
  if (m.at >= 2 && is_mark(tok(m.at - 1), ":"))
    for (std::size_t j = m.at - 1; j-- > 0 && tok(j).line == tok(m.at).line;)
      if (tok(j).kind == TokenKind::Word && staff(tok(j).lower)) return true;
  return !m.before.words.empty() && m.before.at.end + 3 >= m.at &&
         std::any_of(m.before.words.begin(), m.before.words.end(), staff);
}

// "depots that serve each village within 12 km": the reach the 0/1
// table of what covers what was drawn by, where no input is one number.
bool ValueReader::reach_of_the_data(const Mention& m) const {
  if (tok(m.at).kind != TokenKind::Number || m.at == 0 || tok(m.at - 1).lower != "within" || m.percent) return false;
  const std::size_t k = std::max(m.at, m.last) + 1;
  if (k >= n() || !(has_class(tok(k).lower, lx::TimeUnit) || (token_classes(tok(k)) & lx::Length))) return false;
  const auto scalar = [](const InputState& s) { return s.input->type == "number" || s.input->type == "integer"; };
  const auto incidence = [](const InputState& s) {
    return s.input->type == "matrix" && s.input->meaning.find("0/1") != std::string::npos;
  };
  return std::none_of(inputs_.begin(), inputs_.end(), scalar) &&
         std::any_of(inputs_.begin(), inputs_.end(), incidence);
}

// "a 4-day regatta", "the ferry sails twice a day": a span or a
// frequency that tells of the scene, where no input is a time or a rate.
bool ValueReader::time_of_the_scene(const Mention& m) const {
  if (m.percent || std::any_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
        const TimeMeaning t = time_meaning(s);
        return t.nature != TimeNature::None || t.takes_time;
      }))
    return false;
  const std::size_t k = std::max(m.at, m.last) + 1;
  // Told once: spans of the same unit told of several things ("5-day
  // delivery" and "9-day delivery") are what tells them apart, data.
  const auto told_once = [&](std::size_t unit) {
    const auto of_unit = time_word(tok(unit).lower);
    for (std::size_t j = 0; j + 2 < n(); ++j) {
      if (j == m.at || tok(j).kind != TokenKind::Number) continue;
      for (std::size_t u = j + 1; u < n() && u <= j + 3; ++u)
        if (time_word(tok(u).lower) == of_unit) return false;
    }
    return true;
  };
  // A span written as an adjective, glued to its noun by a dash.
  if (tok(m.at).kind == TokenKind::Number && k + 2 < n() && is_mark(tok(k), "-") && !tok(k).spaced &&
      !tok(k + 1).spaced && has_class(tok(k + 1).lower, lx::TimeUnit) && tok(k + 2).kind == TokenKind::Word &&
      !is_stop_word(tok(k + 2).lower))
    return told_once(k + 1);
  // How often something happens: "N times a day", "twice a week".
  const bool twice = tok(m.at).lower == "twice" || tok(m.at).lower == "thrice";
  const std::size_t per = twice ? k : k + 1;
  return (twice || (k < n() && tok(k).lower == "times")) && per + 1 < n() &&
         (tok(per).lower == "a" || tok(per).lower == "per" || tok(per).lower == "each" || tok(per).lower == "every") &&
         has_class(tok(per + 1).lower, lx::TimeUnit) && told_once(per + 1);
}

// "put 4 nurses to 4 wards": the counts of a matrix's rows and of
// its columns, one "to" the other, as the matrix read has them.
bool ValueReader::counts_sides_of_a_matrix(const Mention& m) const {
  if (!m.whole || m.percent || m.unit) return false;
  const auto matrix_with = [&](const auto& shape) {
    return std::any_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
      if (s.input->type != "matrix" || !s.value || !std::holds_alternative<JsonValue>(*s.value)) return false;
      const JsonValue& v = std::get<JsonValue>(*s.value);
      if (nesting_depth(v) != 2 || v.as_array().empty()) return false;
      const auto rows = static_cast<double>(v.as_array().size());
      return shape(rows, static_cast<double>(v.as_array().front().as_array().size()));
    });
  };
  if (!matrix_with([&](double rows, double columns) { return rows == m.value || columns == m.value; })) return false;
  // Words between the two counts, the last of them "to".
  const auto counts_both = [&](const Mention& first, const Mention& second) {
    const std::size_t end = std::max(first.at, first.last) + 1;
    if (second.at < end + 2 || second.at > end + 4 || tok(second.at - 1).lower != "to") return false;
    for (std::size_t k = end; k < second.at; ++k)
      if (tok(k).kind != TokenKind::Word) return false;
    return matrix_with([&](double rows, double columns) { return rows == first.value && columns == second.value; });
  };
  for (const Mention& o : scan_.mentions)
    if (o.kind == MentionKind::Number && o.at != m.at && o.whole && !o.percent && !o.unit &&
        (o.at < m.at ? counts_both(o, m) : counts_both(m, o)))
      return true;
  return false;
}

// A count before the series it counts ("four (Q1 to Q4)", "3 options
// (P1-P3)"): the things are named, no amount.
bool ValueReader::counts_a_named_series(const Mention& m) const {
  if (!m.whole || m.percent || m.unit) return false;
  std::size_t k = std::max(m.at, m.last) + 1;
  if (k < n() && tok(k).kind == TokenKind::Word && !is_mark(tok(k), "(")) ++k;  // "three plans (P1 to P3)"
  // "three pumps (nodes 2, 5 and 6)": as many numbers as it counts, after the
  // noun that numbers them.
  if (k + 2 < n() && is_mark(tok(k), "(") && tok(k + 1).kind == TokenKind::Word &&
      has_class(normalize_word(tok(k + 1).lower), lx::IdNoun)) {
    std::size_t q = k + 2, numbers = 0;
    while (q < n() && (tok(q).kind == TokenKind::Number || is_mark(tok(q), ",") || tok(q).lower == "and")) {
      numbers += tok(q).kind == TokenKind::Number ? 1 : 0;
      ++q;
    }
    if (q < n() && is_mark(tok(q), ")") && static_cast<double>(numbers) == m.value) return true;
  }
  const auto first_to_last = [&](std::string_view first, std::string_view last) {
    const auto [p1, i1] = name_and_number(first);
    const auto [p2, i2] = name_and_number(last);
    return !p1.empty() && p1 == p2 && i1 == "1" && i2 == std::to_string(static_cast<long long>(m.value));
  };
  // ... the range written as one word ("(C1-C3)").
  if (k + 2 < n() && is_mark(tok(k), "(") && is_mark(tok(k + 2), ")") && tok(k + 1).kind == TokenKind::Word) {
    const std::string& w = tok(k + 1).lower;
    const std::size_t dash = w.find('-');
    if (dash != std::string::npos && w.find('-', dash + 1) == std::string::npos)
      return first_to_last(std::string_view(w).substr(0, dash), std::string_view(w).substr(dash + 1));
  }
  if (k + 4 >= n() || !is_mark(tok(k), "(") || !is_mark(tok(k + 4), ")")) return false;
  if (!(tok(k + 2).lower == "to" || is_mark(tok(k + 2), "-"))) return false;
  return first_to_last(tok(k + 1).lower, tok(k + 3).lower);
}

// "unit 7C", "gate 12A": a number glued to a capital letter after a noun
// names a place; "jobs 1..3" numbers things.
bool ValueReader::names_by_number(const Mention& m) const {
  if (tok(m.at).kind != TokenKind::Number || m.at == 0) return false;
  // "(nodes 3 and 5)", "(machines 1, 2 and 4)": things named in an aside
  // by their numbers after the noun that numbers them. Not outside one,
  // where the numbers may be what a set holds ("covers wards 1 and 3").
  {
    std::size_t k = m.at;
    while (k > 0 && (tok(k - 1).kind == TokenKind::Number || is_mark(tok(k - 1), ",") || tok(k - 1).lower == "and")) --k;
    if (k > 1 && is_mark(tok(k - 2), "(") && tok(k - 1).kind == TokenKind::Word && tok(k).kind == TokenKind::Number) {
      const std::string& w = tok(k - 1).lower;
      const std::string one = normalize_word(w);
      if (one != w && has_class(one, lx::IdNoun)) return true;
    }
  }
  // The range's second end ("..4" of "1..4") is told by its first.
  const bool range_end = m.at >= 3 && tok(m.at).text.starts_with(".") && !tok(m.at).spaced &&
                         is_mark(tok(m.at - 1), ".") && tok(m.at - 2).kind == TokenKind::Number;
  const std::size_t at = range_end ? m.at - 2 : m.at;
  if (tok(at - 1).kind != TokenKind::Word) return false;
  const std::size_t k = at + 1;
  if (k < n() && !tok(k).spaced && tok(k).kind == TokenKind::Word && tok(k).text.size() == 1 &&
      std::isupper(static_cast<unsigned char>(tok(k).text[0])))
    return true;
  return k + 1 < n() && is_mark(tok(k), ".") && !tok(k).spaced && !tok(k + 1).spaced &&
         tok(k + 1).kind == TokenKind::Number && tok(k + 1).text.starts_with(".");
}

// "for Friday's gala (80 guests)": people counted in an aside, where
// no input is named by them.
bool ValueReader::people_aside(const Mention& m) const {
  static constexpr std::string_view kPeople[] = {"guest", "people", "person", "visitor", "attendee",
                                                 "participant", "pupil", "student", "member", "child"};
  const std::size_t k = std::max(m.at, m.last) + 1;
  if (!m.whole || m.percent || m.unit || m.at == 0 || !is_mark(tok(m.at - 1), "(") || k + 1 >= n() ||
      !is_mark(tok(k + 1), ")") || tok(k).kind != TokenKind::Word)
    return false;
  const std::string noun = normalize_word(tok(k).lower);
  return std::find(std::begin(kPeople), std::end(kPeople), noun) != std::end(kPeople) &&
         std::none_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) { return s.words->contains(noun); });
}

// "the point where g has a zero gradient", "the derivative equals 0": the
// condition a stationary point meets, no value.
bool ValueReader::stationary_condition(const Mention& m) const {
  if (m.value != 0.0) return false;
  static constexpr std::string_view kRates[] = {"gradient", "derivative", "derivatives", "slope", "partials"};
  for (std::size_t k = m.at; k-- > 0 && k + 6 >= m.at;) {
    if (scan_.classes[k] & (lx::SentenceEnd | lx::ClauseMark)) return false;
    if (std::find(std::begin(kRates), std::end(kRates), tok(k).lower) != std::end(kRates)) return true;
  }
  return false;
}

// "the depot (1)": a number alone in brackets after a noun, which names a
// row of a table read, says which row the noun is.
bool ValueReader::names_a_row(const Mention& m) const {
  if (tok(m.at).kind != TokenKind::Number || !m.whole || m.at < 2 || m.at + 1 >= n() || !is_mark(tok(m.at - 1), "(") ||
      !is_mark(tok(m.at + 1), ")") || tok(m.at - 2).kind != TokenKind::Word)
    return false;
  return std::any_of(scan_.mentions.begin(), scan_.mentions.end(), [&](const Mention& table) {
    if (table.at >= n() || !states_[table.at].placed) return false;
    if (!table.row_names.empty())
      return std::find(table.row_names.begin(), table.row_names.end(), tok(m.at).text) != table.row_names.end();
    // Rows of a square table that names none are counted from 1.
    if (!table.json.is_array() || nesting_depth(table.json) != 2) return false;
    const std::size_t rows = table.json.as_array().size();
    return table.json.as_array().front().as_array().size() == rows && m.value >= 1.0 &&
           m.value <= static_cast<double>(rows);
  });
}

// "(5 drivers on the books, but that is beside the point)": the writer says
// the one number of its aside or sentence does not count.
bool ValueReader::beside_the_point(const Mention& m) const {
  std::size_t from = m.at, to = std::max(m.at, m.last) + 1;
  while (from > 0 && !is_mark(tok(from - 1), "(") && !(scan_.classes[from - 1] & lx::SentenceEnd)) --from;
  const bool bracket = from > 0 && is_mark(tok(from - 1), "(");
  while (to < n() && !(bracket ? is_mark(tok(to), ")") : (scan_.classes[to] & lx::SentenceEnd) != 0)) {
    if (bracket && is_mark(tok(to), "(")) return false;
    ++to;
  }
  for (std::size_t k = from; k < to; ++k)
    if (tok(k).kind == TokenKind::Number && (k < m.at || k > std::max(m.at, m.last))) return false;
  const auto at = [&](std::size_t k, std::string_view w) { return k < to && tok(k).lower == w; };
  for (std::size_t k = std::max(m.at, m.last) + 1; k < to; ++k) {
    const bool denied = has_class(tok(k).lower, lx::Negation);
    if (at(k, "irrelevant") || (at(k, "beside") && at(k + 1, "the") && at(k + 2, "point")) ||
        (denied && ((at(k + 1, "the") && at(k + 2, "point")) || at(k + 1, "relevant") || at(k + 1, "matter") ||
                    at(k + 1, "important") || (at(k + 1, "needed") && k + 2 == to))))
      return true;
  }
  return false;
}

bool written_as_a_code(const Token& t) {
  return t.kind == TokenKind::Number && t.text.size() >= 2 && t.text[0] == '0' && t.text[1] >= '0' && t.text[1] <= '9';
}

bool ValueReader::no_value(const Mention& m, const std::vector<double>& named_counts) const {
  if (no_measure_of_a_shape(m) || weight_of_one(m) || share_aside(m) || end_of_a_scale(m) || counts_staff(m) ||
      reach_of_the_data(m) || time_of_the_scene(m) || counts_sides_of_a_matrix(m) || names_by_number(m) ||
      counts_a_named_series(m) ||
      people_aside(m) || beside_the_point(m) || names_a_row(m) || stationary_condition(m))
    return true;
  // "one" that stands for a noun: "one of each", "each one"; or for "a"
  // before an amount ("one 90 m roll").
  if (m.value == 1.0 && tok(m.at).kind == TokenKind::Word &&
      ((m.at + 1 < n() && (tok(m.at + 1).lower == "of" || tok(m.at + 1).kind == TokenKind::Number)) ||
       (m.at > 0 && tok(m.at - 1).lower == "each")))
    return true;
  // ... or for "a single" where a thing goes ("woven on one loom", "sent to
  // one line", "stays in one kiln"): no count of them.
  if (m.value == 1.0 && tok(m.at).kind == TokenKind::Word && m.at > 0 && m.at + 1 < n() &&
      (tok(m.at - 1).lower == "on" || tok(m.at - 1).lower == "onto" || tok(m.at - 1).lower == "to" ||
       tok(m.at - 1).lower == "into" || tok(m.at - 1).lower == "in") &&
      tok(m.at + 1).kind == TokenKind::Word && !has_class(tok(m.at + 1).lower, lx::TimeUnit))
    return true;
  if (restates_before(m)) return true;
  if (written_as_a_code(tok(m.at))) return true;  // "ref 0417"
  if (tok(m.at).kind == TokenKind::Number && breaks_down_before(m.at)) return true;
  // A thing's number in a line's label ("Load 1: 5 h") names it.
  if (tok(m.at).kind == TokenKind::Number && names_a_thing(m.at) && m.at + 2 < n() &&
      tok(m.at + 2).kind == TokenKind::Number)
    return true;
  // A number that a formula in brackets after it writes again ("180 less
  // 0.60 a unit (p = 180 - 0.6q)"): the formula gives it.
  if (tok(m.at).kind == TokenKind::Number && std::isfinite(m.value))
    for (const Mention& f : scan_.mentions) {
      if (f.kind != MentionKind::Formula || !f.formula || f.first <= m.at || f.first > m.at + 14) continue;
      bool bracket = false, apart = false;
      for (std::size_t k = m.at + 1; k < f.first; ++k) {
        bracket = bracket || is_mark(tok(k), "(");
        apart = apart || (scan_.classes[k] & lx::SentenceEnd);
      }
      if (!bracket || apart) continue;
      for (const auto& [monomial, c] : f.formula->poly.terms)
        if (std::abs(std::abs(c.get_d()) - m.value) <= 1e-9 * std::max(1.0, m.value)) return true;
    }
  // ... or one a formula just before it writes, said again in a bracket
  // after it ("C = 800 + 5q (rent + 5 a mug)").
  if (tok(m.at).kind == TokenKind::Number && std::isfinite(m.value))
    for (const Mention& f : scan_.mentions) {
      if (f.kind != MentionKind::Formula || !f.formula || f.end > m.at || f.end + 14 < m.at) continue;
      bool bracket = false, apart = false;
      for (std::size_t k = f.end; k < m.at; ++k) {
        bracket = bracket || is_mark(tok(k), "(");
        apart = apart || (scan_.classes[k] & lx::SentenceEnd) || is_mark(tok(k), ")");
      }
      if (!bracket || apart) continue;
      for (const auto& [monomial, c] : f.formula->poly.terms)
        if (std::abs(std::abs(c.get_d()) - m.value) <= 1e-9 * std::max(1.0, m.value)) return true;
    }
  // "1 cl = 10 ml", "1 ft = 0.3048 m": how one unit goes into another, no
  // amount of anything.
  if (m.unit && !is_dimensionless(m.unit->unit)) {
    const auto same_kind = [&](std::size_t at) {
      if (at >= n() || tok(at).kind != TokenKind::Number) return false;
      const auto u = read_unit_after(t_, at);
      return u && u->unit.dims == m.unit->unit.dims;
    };
    const std::size_t after = m.at + 1 + m.unit->count;
    if (after + 1 < n() && is_mark(tok(after), "=") && same_kind(after + 1)) return true;
    if (m.at >= 3 && is_mark(tok(m.at - 1), "="))
      for (std::size_t p = m.at - 2; p-- > 0 && p + 6 >= m.at;)
        if (same_kind(p) && p + 1 + read_unit_after(t_, p)->count == m.at - 1) return true;
  }
  // "in weeks one to five", "months 1-6": the periods a list runs over,
  // named by their numbers.
  {
    const auto period_before = [&](std::size_t k) {
      return k > 0 && tok(k - 1).kind == TokenKind::Word && has_class(tok(k - 1).lower, lx::TimeUnit);
    };
    const auto number_at = [&](std::size_t k) {
      return k < n() && (tok(k).kind == TokenKind::Number || (tok(k).kind == TokenKind::Word && has_class(tok(k).lower, lx::Count)));
    };
    const auto range_mark = [&](std::size_t k) {
      return k < n() && (tok(k).lower == "to" || tok(k).lower == "through" || is_mark(tok(k), "-"));
    };
    const std::size_t after = m.at + 1 + m.span;
    if (m.whole && period_before(m.at) && range_mark(after) && number_at(after + 1)) return true;
    if (m.whole && m.at >= 2 && range_mark(m.at - 1) && number_at(m.at - 2) && period_before(m.at - 2)) return true;
  }
  // A day of the month, or any ordinal in digits ("on the 9th"): no amount.
  if (tok(m.at).kind == TokenKind::Number && m.whole && m.at + 1 < n() && !tok(m.at + 1).spaced) {
    const std::string& suffix = tok(m.at + 1).lower;
    if (suffix == "st" || suffix == "nd" || suffix == "rd" || suffix == "th") return true;
  }
  // "nobody works two shifts": what no one does is no amount.
  if (m.count_word)
    for (std::size_t k = m.at; k-- > 0 && k + 4 >= m.at && !(scan_.classes[k] & lx::ClauseMark);)
      if (tok(k).lower == "nobody" || (tok(k).lower == "one" && k > 0 && tok(k - 1).lower == "no")) return true;
  if (numbered_thing(m.at)) return true;
  // "1 machine" of an M/G/1 queue: the one the capability's own name counts,
  // where no input counts whole things.
  if (m.value == 1.0 && !m.after.empty() &&
      std::none_of(inputs_.begin(), inputs_.end(), [](const InputState& s) { return s.input->type == "integer"; }))
    for (const NameTerm& term : entry_.name_terms)
      if (std::any_of(term.tokens.begin(), term.tokens.end(),
                      [](const Token& t) { return t.kind == TokenKind::Number && t.value == 1.0; }))
        return true;
  // The right-hand side of a constraint written as a formula, said again in
  // words ("90 crates arrive ... x + y = 90"): the formula gives it, in the
  // scale its variables count in too ("6 thousand kg ... x + y = 6").
  if (tok(m.at).kind == TokenKind::Number && std::isfinite(m.value)) {
    const auto counted_in = [&](std::string_view scale) {
      return std::any_of(t_.begin(), t_.end(), [&](const Token& x) { return x.lower == scale; });
    };
    for (const Mention& f : scan_.mentions) {
      if (f.kind != MentionKind::Formula || !f.formula || f.formula->relation.empty() || (m.at >= f.first && m.at < f.end))
        continue;
      const double rhs = f.formula->rhs.get_d();
      if (rhs == m.value || (rhs * 1e3 == m.value && counted_in("thousands")) ||
          (rhs * 1e6 == m.value && counted_in("millions")))
        return true;
    }
  }
  // "to store one sack for one month costs 0,40", "to keep 1 kg in the
  // store for one year costs 1.5": the unit a rate is of, no amount ("one"
  // before a time after "for", and the thing so kept).
  if (m.value == 1.0 && (tok(m.at).lower == "one" || tok(m.at).text == "1")) {
    const auto time = [&](std::size_t k) { return k < n() && has_class(tok(k).lower, lx::TimeUnit); };
    const auto per_time = [&](std::size_t k) {  // "for one year", "for a week"
      return k + 2 < n() && tok(k).lower == "for" &&
             (tok(k + 1).lower == "one" || tok(k + 1).lower == "a" || tok(k + 1).lower == "each") && time(k + 2);
    };
    // ... and "in one hour", "per one day": the time a rate counts in.
    if (tok(m.at).lower == "one" && m.at > 0 &&
        (tok(m.at - 1).lower == "for" || tok(m.at - 1).lower == "in" || tok(m.at - 1).lower == "per" ||
         tok(m.at - 1).lower == "from") &&
        time(m.at + 1))
      return true;
    constexpr std::size_t kThingWords = 7;  // "1 kg of rye kept in the cellar for"
    if (m.at + 1 < n() && tok(m.at + 1).kind == TokenKind::Word)
      for (std::size_t k = m.at + 2; k < n() && k <= m.at + 1 + kThingWords; ++k) {
        if (per_time(k)) return true;
        if (tok(k).kind != TokenKind::Word || (scan_.classes[k] & lx::ClauseMark)) break;
      }
  }
  if (quadratic_form_half(m)) return true;
  if (tok(m.at).kind == TokenKind::Number && counts_off_names(m.at)) return true;
  if (names_a_year(m)) return true;
  if (counts_members(m) || counts_possessions(m) || counts_who_do_not_serve(m)) return true;
  // "one cycle out of 20", "rated 4 out of 5": the whole a share is of, or
  // a scale, no value of its own.
  if (m.at >= 2 && tok(m.at - 1).lower == "of" && tok(m.at - 2).lower == "out") return true;
  // The last part of a code in capitals ("SKU TIL-B2-45", "GX-4410"): an
  // id, no value.
  if (m.at >= 2 && is_mark(tok(m.at - 1), "-") && !tok(m.at - 1).spaced && !tok(m.at).spaced &&
      tok(m.at - 2).kind == TokenKind::Word && code_point_count(tok(m.at - 2).text) >= 2 &&
      std::all_of(tok(m.at - 2).text.begin(), tok(m.at - 2).text.end(),
                  [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; }))
    return true;
  // "ship 1 to ship 4": the things numbered, no values.
  const auto same_word = [&](std::size_t a, std::size_t b) {
    return a < n() && b < n() && tok(a).kind == TokenKind::Word && tok(a).lower == tok(b).lower;
  };
  if (m.at >= 1 && m.at + 3 < n() && m.value == 1.0 && tok(m.at + 1).lower == "to" && same_word(m.at - 1, m.at + 2) &&
      tok(m.at + 3).kind == TokenKind::Number)
    return true;
  if (m.at >= 4 && tok(m.at - 2).lower == "to" && same_word(m.at - 1, m.at - 4) &&
      tok(m.at - 3).kind == TokenKind::Number && tok(m.at - 3).value == 1.0)
    return true;
  // "between every two of our shops": a pair of things, no count.
  if (m.at >= 1 && m.end < n() && tok(m.end).lower == "of" &&
      (tok(m.at - 1).lower == "every" || tok(m.at - 1).lower == "each" || tok(m.at - 1).lower == "any"))
    return true;
  // "at 14 Mill Street": a house's number before its street's name.
  if (m.whole && !m.unit && !m.percent) {
    static constexpr std::string_view kStreets[] = {"street", "st", "road", "rd", "avenue", "ave", "lane",
                                                    "way", "strasse", "stra\u00dfe", "str", "drive", "boulevard"};
    for (std::size_t k = m.end; k < n() && k <= m.end + 3 && tok(k).kind == TokenKind::Word; ++k) {
      std::size_t at = 0;
      if (!is_uppercase(next_code_point(tok(k).text, at))) break;
      if (k > m.end && std::find(std::begin(kStreets), std::end(kStreets), tok(k).lower) != std::end(kStreets))
        return true;
    }
  }
  // "Havnegade 9", "Lindenstraße 3": a street's name, one word, before the
  // house's number, as continental addresses write it.
  if (m.whole && !m.unit && !m.percent && m.at > 0 && tok(m.at - 1).kind == TokenKind::Word) {
    static constexpr std::string_view kEndings[] = {"gade", "gata", "gatan", "gate", "gasse", "strasse", "straße",
                                                    "weg", "vej", "veien", "vegen", "straat", "laan", "allee", "platz",
                                                    "plein", "torv", "katu", "street", "road"};
    const std::string& w = tok(m.at - 1).text;
    std::size_t at = 0;
    const std::string lower = tok(m.at - 1).lower;
    if (is_uppercase(next_code_point(w, at)))
      for (const std::string_view e : kEndings)
        if (lower.size() > e.size() + 2 && lower.ends_with(e)) return true;
  }
  // A thing named by its number in a message's title, its parts set apart
  // by a dash ("Process note - kiln 2", "Mill 1 - open orders").
  if (m.whole && !m.unit && !m.percent && m.value < 100 && m.at > 0 && tok(m.at).line == tok(0).line &&
      tok(m.at - 1).kind == TokenKind::Word && !has_class(tok(m.at - 1).lower, lx::Stop)) {
    bool dash = false;
    for (std::size_t k = 0; k < n() && tok(k).line == tok(0).line; ++k)
      dash = dash || (is_mark(tok(k), "-") && tok(k).spaced && k + 1 < n() && tok(k + 1).spaced);
    const bool ends = m.at + 1 >= n() || tok(m.at + 1).line != tok(m.at).line || is_mark(tok(m.at + 1), "-") ||
                      (scan_.classes[m.at + 1] & lx::SentenceEnd);
    if (dash && ends && tok(0).line != tok(n() - 1).line) return true;
  }
  // "worth zero" says worth nothing: an input at its default of 0, if any.
  if (m.at > 0 && worth_zero(m.at - 1)) return true;
  // "one of the two halls a passage links": the count of a pair told;
  // "each of the 2 mechanics" still counts what a count input names.
  if (m.at >= 3 && tok(m.at - 1).lower == "the" && tok(m.at - 2).lower == "of" &&
      (tok(m.at - 3).lower == "one" || tok(m.at - 3).lower == "either" || tok(m.at - 3).lower == "neither" ||
       tok(m.at - 3).lower == "each" || tok(m.at - 3).lower == "any")) {
    const bool each = tok(m.at - 3).lower == "each" || tok(m.at - 3).lower == "any";
    const auto counts = [](const InputState& s) { return s.input->type == "integer"; };
    // ... as does one of what any capability counts ("each of the 2 clerks"
    // of a queue with room for one server): a value no input here takes.
    const auto counted_anywhere = [&](const std::string& w) {
      std::vector<std::string> words = label_names(w);
      words.push_back(w);
      for (const IndexEntry& e : index_.entries) {
        const Procedure* p = find_procedure(pack_.procedures, e.key);
        if (p == nullptr) continue;
        for (std::size_t i = 0; i < p->inputs.size() && i < e.input_words.size(); ++i)
          if (p->inputs[i].type == "integer" &&
              std::any_of(words.begin(), words.end(), [&](const std::string& x) { return e.input_words[i].contains(x); }))
            return true;
      }
      return false;
    };
    if (!(each && m.whole && !m.after.empty() &&
          (naming({{m.after.words.front()}, m.after.at}, counts).input ||
           std::any_of(m.after.words.begin(), m.after.words.end(), counted_anywhere))))
      return true;
  }
  // "over the past four winters": how far back the figures go, no value
  // ("calls last 3 minutes" is a length).
  if (m.at > 1 && m.whole && m.at + 1 < n() && tok(m.at + 1).kind == TokenKind::Word &&
      (tok(m.at - 1).lower == "last" || tok(m.at - 1).lower == "past" || tok(m.at - 1).lower == "previous") &&
      (tok(m.at - 2).lower == "the" || tok(m.at - 2).lower == "these" || tok(m.at - 2).lower == "our"))
    return true;
  // "over those 6 hours": a number said before, pointed back to.
  if (m.at > 0 && tok(m.at - 1).lower == "those") return true;
  // "only the other two": the things left, counted, no value.
  if (m.at > 0 && tok(m.at).kind == TokenKind::Word && m.whole &&
      (tok(m.at - 1).lower == "other" || tok(m.at - 1).lower == "remaining"))
    return true;
  // "is it below 0.2?", "whether it stays under 0.05": a bound the writer holds the
  // result to, said of "it", where the capability takes no single number
  // that it could be.
  if (m.at > 0 && std::none_of(inputs_.begin(), inputs_.end(), [](const InputState& s) { return is_number_type(s.input->type); })) {
    const std::string& w = tok(m.at - 1).lower;
    const bool than = w == "than" && m.at > 1 &&
                      (tok(m.at - 2).lower == "less" || tok(m.at - 2).lower == "more" || tok(m.at - 2).lower == "greater");
    const std::size_t bound = than ? m.at - 2 : m.at - 1;
    bool it = false;
    for (std::size_t k = bound; k-- > 0 && k + 3 >= bound;)
      it = it || tok(k).lower == "it" || tok(k).lower == "it's" || tok(k).lower == "its";
    if ((w == "under" || w == "below" || w == "above" || w == "over" || than) && it) return true;
  }
  // "our four plans against their three:": things named before, counted
  // again in words without their noun.
  if (m.at > 0 && tok(m.at).kind == TokenKind::Word && m.whole &&
      (m.at + 1 >= n() || tok(m.at + 1).kind != TokenKind::Word)) {
    const std::string& w = tok(m.at - 1).lower;
    if (w == "their" || w == "our" || w == "your" || w == "its" || w == "his" || w == "her") return true;
  }
  if (!m.count_word) return false;
  if (m.at > 0 && has_class(tok(m.at - 1).lower, lx::All)) return true;

  // "3 windows ... one window serves 16 an hour": one of the things another
  // number counts is each of them, what a rate is of.
  // So too where the count is labelled by the noun ("windows: 3").
  if (m.value == 1.0 && tok(m.at).lower == "one" && !m.after.empty())
    for (const Mention& o : scan_.mentions)
      if (o.kind == MentionKind::Number && o.at != m.at && o.whole && o.value > 1.0 &&
          ((!o.after.empty() && o.after.words.front() == m.after.words.front()) ||
           (o.before.words.size() == 1 && o.before.words.front() == m.after.words.front() && o.at >= 2 &&
            is_mark(tok(o.at - 1), ":"))))
        return true;
  if (std::find(named_counts.begin(), named_counts.end(), m.value) != named_counts.end()) return true;
  const auto whole = [](const InputState& s) { return s.input->type == "integer"; };
  return m.value == 1.0 && !states_a_measure(t_, m.at) &&
         (m.after.empty() || !naming({{m.after.words.front()}, m.after.at}, whole).input);
}

// "q = 1/2 x'Qx + ...", "0.5 * xᵀQx": the half that writes a quadratic
// form, no value; the form's first word.
std::optional<std::size_t> ValueReader::quadratic_form_half(const Mention& m) const {
  if (std::abs(m.value - 0.5) >= 1e-12) return std::nullopt;
  std::size_t k = m.at + 1;
  while (k < n() && k <= m.at + 3 && tok(k).kind != TokenKind::Word) {
    // "(1/2) x'Qx": the half may stand in brackets.
    const bool closes = is_mark(tok(k), ")") && m.first > 0 && is_mark(tok(m.first - 1), "(");
    const bool part = is_mark(tok(k), "/") || is_mark(tok(k), "*") || is_mark(tok(k), "\u00B7") || closes ||
                      (tok(k).kind == TokenKind::Number && tok(k).value == 2.0);
    if (!part) break;
    ++k;
  }
  if (k < n() && tok(k).kind == TokenKind::Word &&
      (tok(k).lower.starts_with("x'") || tok(k).lower.starts_with("x\u1D40")))
    return k;
  return std::nullopt;
}

// A number of the parts, in brackets, that a number just before them is
// the sum of ("7 in total (2 paying + 5 waiting)"): the whole gives them.
bool ValueReader::breaks_down_before(std::size_t at) const {
  std::size_t open = at;
  while (open > 0 && tok(open - 1).line == tok(at).line && !is_mark(tok(open - 1), "(") && !is_mark(tok(open - 1), ")"))
    --open;
  if (open == 0 || !is_mark(tok(open - 1), "(")) return false;
  --open;
  std::optional<double> total;
  for (std::size_t k = open; k-- > 0 && k + 4 >= open && tok(k).line == tok(at).line;)
    if (tok(k).kind == TokenKind::Number) {
      total = tok(k).value;
      break;
    }
  if (!total) return false;
  double sum = 0;
  std::size_t parts = 0;
  bool adds = false;
  for (std::size_t k = open + 1; k < n() && tok(k).line == tok(at).line && !is_mark(tok(k), ")"); ++k) {
    if (tok(k).kind == TokenKind::Number) {
      if (!std::isfinite(tok(k).value) || !whole(tok(k).value)) return false;
      sum += tok(k).value;
      ++parts;
    }
    adds = adds || is_mark(tok(k), "+") || has_class(tok(k).lower, lx::And);
  }
  return parts >= 2 && adds && sum == *total;
}

// "three criteria: 1 cost, 2 range, 3 cargo": numbers counting
// 1, 2, 3, ... each before the name of a thing, set apart by commas or
// "and", number the things; they are no values.
bool ValueReader::counts_off_names(std::size_t at) const {
  const auto numbered = [&](std::size_t k, double value) {
    return k + 1 < n() && tok(k).kind == TokenKind::Number && tok(k).value == value && tok(k + 1).kind == TokenKind::Word &&
           !parse_unit(tok(k + 1).text).has_value() && !has_class(tok(k + 1).lower, lx::TimeUnit);
  };
  // From the run's first number ("1"), each next one a few words on.
  const auto next_of = [&](std::size_t k, double value) -> std::optional<std::size_t> {
    for (std::size_t j = k + 2; j < n() && j <= k + 6; ++j) {
      if (numbered(j, value)) return j;
      if (tok(j).kind != TokenKind::Word && !is_mark(tok(j), ",")) return std::nullopt;
    }
    return std::nullopt;
  };
  for (std::size_t start = at >= 30 ? at - 30 : 0; start <= at; ++start) {
    if (!numbered(start, 1.0)) continue;
    std::size_t k = start, count = 1;
    bool covers = k == at;
    while (const auto j = next_of(k, static_cast<double>(count + 1))) {
      k = *j;
      ++count;
      covers = covers || k == at;
    }
    if (count >= 3 && covers) return true;
  }
  return false;
}

// The number at `at` names a thing before its colon ("Load 1:").
bool ValueReader::names_a_thing(std::size_t at) const {
  return at > 0 && at + 1 < n() && tok(at - 1).kind == TokenKind::Word && is_mark(tok(at + 1), ":");
}

// A number after a noun that another number after the same noun tells
// apart ("oven 1 ... oven 2", "Kiln 1 and Kiln 2"): things
// numbered, no values. Nouns of inputs ("demand 40 ... demand 60") and
// measures keep their numbers.
bool ValueReader::numbered_thing(std::size_t at) const {
  constexpr double kLargestNumber = 20;
  const auto small_whole = [&](std::size_t k) {
    return tok(k).kind == TokenKind::Number && tok(k).value >= 0 && tok(k).value <= kLargestNumber &&
           tok(k).value == std::trunc(tok(k).value);
  };
  if (at == 0 || !small_whole(at) || tok(at - 1).kind != TokenKind::Word ||
      (scan_.classes[at - 1] & (lx::Currency | lx::TimeUnit | lx::Stop)) || parse_unit(tok(at - 1).lower))
    return false;
  const std::string noun = normalize_word(tok(at - 1).lower);
  for (const IndexEntry& e : index_.entries)
    for (const WordSet& words : e.input_words)
      if (words.contains(noun)) return false;
  // Every number after the noun counts from 1, none twice, none with a unit.
  std::vector<double> numbers;
  for (std::size_t k = 1; k < n(); ++k) {
    if (tok(k).kind != TokenKind::Number || tok(k - 1).kind != TokenKind::Word ||
        normalize_word(tok(k - 1).lower) != noun)
      continue;
    if (!small_whole(k) || std::find(numbers.begin(), numbers.end(), tok(k).value) != numbers.end()) return false;
    if (k + 1 < n() && tok(k + 1).kind == TokenKind::Word &&
        (parse_unit(tok(k + 1).text) || has_class(tok(k + 1).lower, lx::TimeUnit | lx::Currency)))
      return false;
    numbers.push_back(tok(k).value);
  }
  // One such thing, its number ending a clause or the line ("the north
  // side of shed 4, ...", "Kiln hall 2 - jobs waiting"): a name. The noun
  // one the lexicon knows nothing of: no label of a value ("std dev 15."),
  // no word of time ("within 11)").
  if (numbers.size() == 1) {
    std::size_t length = 0;
    const bool phrase = (at >= 2 && lexicon_phrase_at(t_, at - 2, length) && length >= 2) ||
                        (at >= 3 && lexicon_phrase_at(t_, at - 3, length) && length >= 3);
    const bool letters = noun.size() >= 3 && std::all_of(noun.begin(), noun.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    // ... after a preposition, an article or a title's dash, or opening its
    // line: "of shed 4", "for press 5"; not "and grade 7".
    static constexpr std::string_view kLeads[] = {"of", "for", "at", "in", "on", "the", "our", "its", "their", "only"};
    const bool led = at < 2 || tok(at - 2).line != tok(at - 1).line ||
                     std::find(std::begin(kLeads), std::end(kLeads), tok(at - 2).lower) != std::end(kLeads) ||
                     (is_mark(tok(at - 2), "-") && tok(at - 2).spaced);
    const bool singular =
        letters && led && noun == tok(at - 1).lower && scan_.classes[at - 1] == 0 && !lexicon_word(noun) && !phrase;
    const bool ends = at + 1 >= n() || tok(at + 1).line != tok(at).line ||
                      (tok(at + 1).kind == TokenKind::Symbol &&
                       (is_mark(tok(at + 1), ",") || is_mark(tok(at + 1), ".") || is_mark(tok(at + 1), "(") ||
                        is_mark(tok(at + 1), ")") || (is_mark(tok(at + 1), "-") && tok(at + 1).spaced)));
    // ... or a capitalised one that the number's verb follows ("Truck 3 has
    // 900 kg left"): what the sentence is about.
    static constexpr std::string_view kVerbs[] = {"has",   "have",  "is",    "was",   "can",   "will", "needs",
                                                  "takes", "holds", "carries", "must", "should", "gets"};
    const bool subject = letters && led && std::isupper(static_cast<unsigned char>(tok(at - 1).text[0])) &&
                         at + 1 < n() && tok(at + 1).line == tok(at).line &&
                         std::find(std::begin(kVerbs), std::end(kVerbs), tok(at + 1).lower) != std::end(kVerbs);
    return (singular && ends) || subject;
  }
  if (numbers.size() < 2) return false;
  const double low = *std::min_element(numbers.begin(), numbers.end());
  const double high = *std::max_element(numbers.begin(), numbers.end());
  return low == 1 && high <= static_cast<double>(numbers.size()) + 1;
}

// "worth zero", "worth 0" from the word "worth" at k.
bool ValueReader::worth_zero(std::size_t k) const {
  return tok(k).lower == "worth" && k + 1 < n() &&
         (tok(k + 1).lower == "zero" || (tok(k + 1).kind == TokenKind::Number && tok(k + 1).value == 0.0));
}

// Where the value at k is said again in other units, the number that says
// it: in brackets right after it ("0.05 hour (3 minutes)", "2 per minute
// (120 an hour)", "0,25 per minute (4 min each)"), or, with `so`, in a
// clause it leads to ("4 min a call, so a clerk takes 15 an hour").
std::optional<std::size_t> ValueReader::restatement(std::size_t k, bool so) const {
  constexpr std::size_t kNear = 6;  // the value and its unit before the bracket ("calls/min per agent")
  // The length of what opens the restatement at j: a bracket, or "so",
  // "i.e." or "that is" leading to a clause.
  const auto opener = [&](std::size_t j) -> std::size_t {
    if (!so) return is_mark(tok(j), "(") ? 1 : 0;
    if (tok(j).lower == "so" || tok(j).lower == "ie") return 1;
    if (j + 1 < n() && tok(j).lower == "that" && tok(j + 1).lower == "is") return 2;
    if (j + 2 < n() && tok(j).lower == "i" && is_mark(tok(j + 1), ".") && tok(j + 2).lower == "e")
      return j + 3 < n() && is_mark(tok(j + 3), ".") ? 4 : 3;
    return 0;
  };
  std::size_t bracket = k + 1;
  while (bracket < n() && bracket <= k + kNear && opener(bracket) == 0) {
    if (tok(bracket).kind == TokenKind::Number || (scan_.classes[bracket] & lx::SentenceEnd)) return std::nullopt;
    ++bracket;
  }
  // "(3 min)", "(= 330 cm³)", "(AHT 4 min)": a few words or an equals
  // sign before its number.
  if (bracket >= n() || opener(bracket) == 0) return std::nullopt;
  const std::size_t opened = bracket + opener(bracket);
  std::size_t at = opened;
  while (at < n() && at < opened + 4 && (tok(at).kind == TokenKind::Word || is_mark(tok(at), "="))) ++at;
  if (at >= n() || tok(at).kind != TokenKind::Number) return std::nullopt;
  const double first = tok(k).value, second = tok(at).value;
  if (!std::isfinite(first) || !std::isfinite(second) || first <= 0 || second <= 0) return std::nullopt;
  // Other units of one measure ("500 ml (= 500 cm³)"): the same amount.
  if (k + 1 < n() && at + 1 < n() && tok(k + 1).kind == TokenKind::Word && tok(at + 1).kind == TokenKind::Word) {
    // Litres are written small as often as not ("500 ml").
    const auto unit = [](std::string text) {
      if (text.ends_with("l") && text.size() <= 2) text.back() = 'L';
      return parse_unit(text);
    };
    const auto u = unit(tok(k + 1).text), v = unit(tok(at + 1).text);
    if (u && v && u->dims == v->dims && !(u->dims == Dimensions{}) && u->offset == 0 && v->offset == 0)
      return std::abs(second * v->factor / (first * u->factor) - 1) < 0.01 ? std::optional(at) : std::nullopt;
  }
  const auto a = time_tag(t_, k, k);
  auto b = time_tag(t_, at, at);
  // A word between may say what time it counts ("every 50 running hours").
  if (!b && at + 2 < n() && tok(at + 1).kind == TokenKind::Word) b = time_tag(t_, at, at + 1);
  if (!a || !b) return std::nullopt;
  const auto factor = time_factor(TimeTag{b->unit, false}, a->unit);
  if (!factor) return std::nullopt;
  // The second amount in the first one's unit: a time times the factor, a
  // rate divided by it; a rate may say the time of one, its reciprocal.
  const double in_a = b->rate ? second / factor->get_d() : second * factor->get_d();
  const double said = a->rate == b->rate ? in_a / first : in_a * first;
  if (std::abs(said - 1) >= 0.01) return std::nullopt;
  return at;
}

// A value said again in brackets is no value of its own; one that a clause
// after "so" says again in the question's own terms is no value either:
// that clause gives it.
bool ValueReader::restates_before(const Mention& m) const {
  if (tok(m.at).kind != TokenKind::Number) return false;
  if (restatement(m.at, true)) return true;
  for (std::size_t k = m.at; k-- > 0 && k + 10 > m.at;)
    if (tok(k).kind == TokenKind::Number)
      return restatement(k, true) != m.at && restatement(k, false) == m.at;  // "(so 0.5 an hour)" gives it
  return false;
}

// The input each number's words name; an input named by two numbers takes
// neither (which is meant, the words do not say). Words before and after a
// number that name two inputs ("traffic offered to 6 trunks") give it to
// the one no other number's words name. A number added to the one before
// it ("$40 in admin plus $15 freight") names what that one names.
ValueReader::NumberNames ValueReader::name_numbers(const std::vector<const Mention*>& found,
                                                   const std::vector<double>& named_counts) const {
  NumberNames out;
  const WordSet name_words = own_name_words();
  out.named.resize(found.size());
  out.adds.resize(found.size(), false);
  out.by_label.resize(found.size(), false);
  out.claimed.assign(inputs_.size(), false);
  out.times_named.assign(inputs_.size(), 0);
  // A flag or a choice takes no number; a count in words counts things: it
  // names only a whole-number input ("one bay").
  const auto flag = [](const InputState& s) { return s.input->type == "boolean" || s.input->type == "choice"; };
  const auto whole = [](const InputState& s) { return s.input->type == "integer"; };
  std::vector<std::optional<std::size_t>> other(found.size());
  for (std::size_t r = 0; r < found.size(); ++r) {
    if (no_value(*found[r], named_counts)) continue;
    const Mention& m = *found[r];
    const auto eligible = [&](const InputState& s) {
      return (m.count_word ? whole(s) : !flag(s)) &&
             (!is_number_type(s.input->type) || (admissible(m, s) && !counts_its_own(m, s)));
    };
    Naming by = naming(found[r]->before, eligible);
    // "Trucks arrive at a weigh station at 30 an hour", "bikes come to the
    // service stand at 5 an hour": a place after the verb's "at" or "to"
    // says where; the verb before it names the value.
    if (const Capture place = found[r]->before.at; by.input && !place.empty() && place.first >= 2) {
      std::size_t prep = place.first - 1;
      if (has_class(tok(prep).lower, lx::Article) || tok(prep).lower == "the") --prep;
      const std::string_view p = tok(prep).lower;
      // A price or a rate after "at" is what the value is, no place ("lets
      // beds at a rack rate of 180").
      bool priced = false;
      for (std::size_t k = place.first; k < place.end && k < n(); ++k)
        priced = priced || (scan_.classes[k] & (lx::Priced | lx::MoneyName | lx::RateNoun)) != 0;
      if (!priced && prep > found[r]->clause.at.first && (p == "at" || p == "to" || p == "into") &&
          tok(prep - 1).kind == TokenKind::Word) {
        const LabelWords verb{label_words(t_, {prep - 1, prep}), {prep - 1, prep}};
        if (const Naming v = naming(verb, eligible); v.input) by = v;
      }
    }
    // "Looms: 12": a plural noun alone before a number counts its things; of
    // the inputs it names alike, it names the count. (After a number, "0.4
    // looms per hour", it may be what a rate counts.)
    const auto count_named = [&](const LabelWords& label, Naming& named) {
      const Capture at = label.at;
      if (named.input || !named.any || !m.whole || at.end != at.first + 1 || tok(at.first).kind != TokenKind::Word ||
          !tok(at.first).lower.ends_with("s") || normalize_word(tok(at.first).lower) == tok(at.first).lower)
        return;
      if (const Naming count = naming(label, [&](const InputState& s) { return eligible(s) && whole(s); }); count.input)
        named = count;
    };
    count_named(found[r]->before, by);
    const Naming after = naming(found[r]->after, eligible);
    // "holding rate 25%" where the holding cost is no share: the input is
    // named, by a number it cannot take; no weaker word gives it another.
    // Without words next to it, those of its clause before it ("holding
    // cost is 30% of its cost": not "its cost", the base of the share).
    LabelWords lead;
    if (found[r]->before.empty() && found[r]->after.empty())
      lead = {label_words(t_, {found[r]->clause.at.first, std::min(found[r]->at, found[r]->clause.at.end)}),
              {found[r]->clause.at.first, found[r]->at}};
    // Only by a word of the input's own ("holding"), not one that stands
    // for it ("rooms" for a capacity, in "sells rooms at a $180 rate").
    const auto own_word = [&](const LabelWords& label, std::size_t i) {
      return std::any_of(label.words.begin(), label.words.end(),
                         [&](const std::string& w) { return inputs_[i].words->contains(w); });
    };
    if (!by.input && !after.input)
      for (const LabelWords* label : std::initializer_list<const LabelWords*>{&found[r]->before, &found[r]->after, &lead})
        if (const Naming plain = naming(*label, [&](const InputState& s) { return !flag(s); });
            plain.input && is_number_type(inputs_[*plain.input].input->type) &&
            !admissible(m, inputs_[*plain.input]) && !inputs_[*plain.input].value && own_word(*label, *plain.input) &&
            !(money_power(m.at) != 1 && measures_no_money(inputs_[*plain.input], inputs_)))  // money names no count
          out.claimed[*plain.input] = true;
    // "repair = 1 fitter": a whole number with the noun of a count right
    // after it, and no time to make it a rate, counts that noun, whatever
    // rate the line's label names.
    if (by.input && !whole(inputs_[*by.input]) && m.whole && !found[r]->after.empty() &&
        found[r]->after.at.first == m.last + 1 && !time_tag(t_, m.at, m.last))
      if (const Naming count = naming(found[r]->after, [&](const InputState& s) { return eligible(s) && whole(s); });
          count.input && *count.input != *by.input)
        by = count;
    if (!by.input) by = after;
    // "costs are 900 fixed": the words before name the input after it as
    // well; the word after tells which.
    else if (after.input && *after.input != *by.input && own_word(found[r]->before, *after.input) &&
             !own_word(found[r]->after, *by.input))
      by = after;
    // "mean 22 rooms": a word of the input's own before it over a noun that
    // only stands for another after it.
    else if (after.input && *after.input != *by.input &&
             !(own_word(found[r]->before, *by.input) && !own_word(found[r]->after, *after.input)))
      other[r] = after.input;
    const std::optional<std::size_t> labelled = by.input;
    out.by_label[r] = labelled.has_value();
    // "fails once every 50 hours, i.e. 0.02 an hour": a value said again
    // with no words of its own is named by those of the value it restates.
    if (!by.input && r > 0 && tok(found[r - 1]->at).kind == TokenKind::Number &&
        restatement(found[r - 1]->at, true) == found[r]->at) {
      const Mention& said = *found[r - 1];
      for (const LabelWords* words : {&said.before, &said.after, &said.clause})
        if (!by.input) by = naming(*words, eligible);
    }
    // A count in words counts the noun after it ("seven documents"): its
    // clause names nothing of it; nor does the clause of a count of those
    // who serve ("3 clerks each serve ...", "each of the 3 clerks serves
    // ..."), the plural noun right after it.
    const auto serving = [](const std::string& noun) {
      const auto names = label_names(noun);
      return std::any_of(names.begin(), names.end(), [](const std::string& x) { return x == "server" || x == "repairer"; });
    };
    const bool counts_noun =
        !found[r]->after.empty() &&
        (found[r]->count_word ||
         (m.whole && found[r]->after.at.first == m.last + 1 && tok(found[r]->after.at.first).kind == TokenKind::Word &&
          // plural, or singular after a count above one ("3 fitter")
          (normalize_word(tok(found[r]->after.at.first).lower) != tok(found[r]->after.at.first).lower ||
           m.value > 1.0) &&
          !time_tag(t_, m.at, m.last) &&
          ((m.at >= 2 && tok(m.at - 1).lower == "the" && tok(m.at - 2).lower == "of") ||
           serving(tok(found[r]->after.at.first).lower))));
    if (!by.input && !counts_noun) {
      LabelWords clause = found[r]->clause;
      std::erase_if(clause.words, [&](const std::string& w) { return name_words.contains(w); });
      by = naming(clause, eligible);
    }
    out.named[r] = by.input;
    out.adds[r] = r > 0 && adds_to(*found[r - 1], *found[r]) && (!labelled || labelled == out.named[r - 1]);
    if (out.adds[r]) {
      out.named[r] = out.named[r - 1];
      other[r].reset();
    }
    if (by.input && is_number_type(inputs_[*by.input].input->type) && !other[r] && !out.adds[r])
      ++out.times_named[*by.input];
  }
  // "selling price 9, purchase price 4": two labels that name one input
  // by the noun they share are told apart by the words before it.
  for (std::size_t a = 0; a < found.size(); ++a)
    for (std::size_t b = a + 1; b < found.size(); ++b) {
      if (!out.named[a] || out.named[a] != out.named[b] || !out.by_label[a] || !out.by_label[b] || other[a] ||
          other[b] || out.adds[b] || out.times_named[*out.named[a]] != 2)
        continue;
      const LabelWords &la = found[a]->before, &lb = found[b]->before;
      if (la.words.empty() || lb.words.empty() || la.words.size() + lb.words.size() < 3 ||
          la.words.back() != lb.words.back())
        continue;
      const auto qualifier = [](const LabelWords& l) {
        LabelWords q = l;
        q.words.pop_back();
        return q;
      };
      const auto any = [](const InputState&) { return true; };
      // A label of the noun alone keeps the input it names.
      Naming qa = naming(qualifier(la), any), qb = naming(qualifier(lb), any);
      if (la.words.size() == 1) qa.input = out.named[a];
      if (lb.words.size() == 1) qb.input = out.named[a];
      if (!qa.input || !qb.input || *qa.input == *qb.input || (*qa.input != *out.named[a] && *qb.input != *out.named[a]))
        continue;
      const std::size_t moved = *qa.input == *out.named[a] ? b : a;
      const std::size_t to = moved == a ? *qa.input : *qb.input;
      if (!is_number_type(inputs_[to].input->type) || out.times_named[to] != 0 || !admissible(*found[moved], inputs_[to]))
        continue;
      --out.times_named[*out.named[a]];
      out.named[moved] = to;
      ++out.times_named[to];
    }
  for (std::size_t r = 0; r < found.size(); ++r) {
    if (!other[r]) continue;
    const bool first_taken = out.times_named[*out.named[r]] > 0, second_taken = out.times_named[*other[r]] > 0;
    out.named[r] = first_taken == second_taken ? std::nullopt : first_taken ? other[r] : out.named[r];
    if (out.named[r] && is_number_type(inputs_[*out.named[r]].input->type)) ++out.times_named[*out.named[r]];
  }
  return out;
}

// Whether a number adds to the one before it: "plus" between them, or
// "and" right before the second of two rates of one time unit ("8 an hour
// by phone and 5 an hour online"); both written alike as money or not.
bool ValueReader::adds_to(const Mention& before, const Mention& m) const {
  if (before.percent || m.percent || money_power(before.at) != money_power(m.at)) return false;
  bool plus = false;
  std::size_t last_word = n();
  for (std::size_t k = before.at + 1 + before.span; k < m.at && k < n(); ++k) {
    if (scan_.classes[k] & lx::SentenceEnd) return false;
    if (tok(k).kind == TokenKind::Number || tok(k).kind == TokenKind::Group) return false;
    // "ink + paper": a plus between two words joins them, not amounts.
    const bool joins_words = k > 0 && k + 1 < n() && tok(k - 1).kind == TokenKind::Word &&
                             tok(k + 1).kind == TokenKind::Word && !(scan_.classes[k - 1] & lx::Currency) &&
                             !(scan_.classes[k + 1] & lx::Currency);
    plus = plus || (((scan_.classes[k] & lx::Adds) != 0 || is_mark(tok(k), "+")) && !joins_words);
    if (tok(k).kind == TokenKind::Word && !(scan_.classes[k] & lx::Currency)) last_word = k;
  }
  // "2500 fixed a month plus 7 per crate": amounts of different things
  // (a period's, a unit's) are two values, whatever joins them.
  if (plus) return time_tag(t_, before.at, before.at) == time_tag(t_, m.at, m.at) && per_thing(before) == per_thing(m);
  const bool join = last_word < n() && (scan_.classes[last_word] & lx::ClauseJoin) && is_stop_word(tok(last_word).lower);
  // "... and $16 a year is the backorder cost": words that name a quantity
  // anywhere in the model say the second is another.
  if (!join || names_a_quantity(m.before) || names_a_quantity(m.after)) return false;
  // "... and $16 a year is the shortage cost": the words after it name it.
  static const Pattern kNamedAfter{"UNIT? TAIL* ('is'|'are'|'was'|'were'|'=')"};
  if (match_pattern(kNamedAfter, free_input(), number_extent(m).last + 1)) return false;
  // "3 arrive each hour and 4 can be served each hour": a verb after it
  // names another quantity.
  if (verb_names_a_quantity(number_extent(m).last + 1)) return false;
  const auto a = time_tag(t_, before.at, before.at), b = time_tag(t_, m.at, m.at);
  return a && b && a->rate && *a == *b;
}

// Whether the words right after a number say it is an amount for each
// thing ("7 for each crate", "5 per unit", "3 a piece"), not for a period.
bool ValueReader::per_thing(const Mention& m) const {
  std::size_t k = m.at + 1 + m.span;
  if (k < n() && tok(k).lower == "for") ++k;
  if (k + 1 >= n()) return false;
  const std::string& w = tok(k).lower;
  if (w != "per" && w != "each" && w != "every" && w != "a" && w != "an" && !is_mark(tok(k), "/")) return false;
  return tok(k + 1).kind == TokenKind::Word && !has_class(tok(k + 1).lower, lx::TimeUnit | lx::Period);
}

// Whether the few words after a number, up to its time tail or the
// clause's end, name an input of any capability by what the lexicon says
// they name ("served": the service).
bool ValueReader::verb_names_a_quantity(std::size_t from) const {
  constexpr std::size_t kNear = 4;
  for (std::size_t k = from; k < n() && k < from + kNear; ++k) {
    if (scan_.classes[k] & (lx::ClauseMark | lx::SentenceEnd | lx::RateMark)) return false;
    if (tok(k).kind != TokenKind::Word) continue;
    LabelWords named;
    for (std::string& name : label_names(tok(k).lower)) named.words.push_back(std::move(name));
    if (names_a_quantity(named)) return true;
  }
  return false;
}

// Whether a label holds a word that names a list input of another
// capability and no input of this one.
bool ValueReader::names_another_list_input(const LabelWords& label) const {
  // A label in a unit of time ("Hours needed") names a list of times, where
  // this capability takes one.
  if (std::any_of(label.words.begin(), label.words.end(), [](const std::string& w) { return has_class(w, lx::TimeUnit); }) &&
      std::any_of(inputs_.begin(), inputs_.end(), [](const InputState& s) {
        return s.input->type == "vector" && meaning_time(s.input->meaning, s.input->symbol).nature != TimeNature::None;
      }))
    return false;
  for (const std::string& w : label.words) {
    // A unit ("(h)") or a symbol's letter names no input.
    constexpr std::size_t kShortest = 3;
    if (is_stop_word(w) || is_data_noun(w) || w.size() < kShortest || has_class(w, lx::TimeUnit) || parse_unit(w))
      continue;
    if (std::any_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) { return s.words->contains(w); })) continue;
    // ... a list input, as the column would be.
    for (const IndexEntry& e : index_.entries) {
      const Procedure* p = e.key == entry_.key ? nullptr : find_procedure(pack_.procedures, e.key);
      for (std::size_t i = 0; p != nullptr && i < p->inputs.size() && i < e.input_words.size(); ++i)
        if (p->inputs[i].type == "vector" && e.input_words[i].contains(w)) return true;
    }
  }
  return false;
}

// Whether a label holds a word that names an input of any capability.
bool ValueReader::names_a_quantity(const LabelWords& label) const {
  for (const std::string& w : label.words)
    for (const IndexEntry& e : index_.entries)
      for (const WordSet& words : e.input_words)
        if (words.contains(w) && !is_data_noun(w)) return true;
  return false;
}

// The words of the capability's own name written in the question ("Erlang
// B: ..."): they name the capability, no value.
WordSet ValueReader::own_name_words() const {
  WordSet out;
  for (std::size_t k = 1; k < n(); ++k)
    if (entry_.name_pairs.contains(tok(k - 1).lower + " " + tok(k).lower)) {
      out.insert(normalize_word(tok(k - 1).lower));
      out.insert(normalize_word(tok(k).lower));
    }
  return out;
}

// Adds a number to the value of the one before it; false where that one
// was not placed in a plain number input.
bool ValueReader::add_to_previous(const Mention& before, const Mention& m) {
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    InputState& s = inputs_[i];
    if (!s.value || s.extent.at != before.at || s.dim != nullptr || !std::holds_alternative<double>(*s.value))
      continue;
    const RequestValue more = number_value_for(m, s);
    if (!std::holds_alternative<double>(more) || !std::isfinite(std::get<double>(more)) ||
        !std::isfinite(std::get<double>(*s.value)))
      return false;
    const auto sum = decimal_sum(JsonValue::number(std::get<double>(*s.value)).number_text(),
                                 JsonValue::number(std::get<double>(more)).number_text());
    if (!sum) return false;
    const Extent e = s.extent, more_at = number_extent(m);
    put(i, RequestValue(read_decimal_float(*sum).value_or(NAN)), {e.first, more_at.last, e.at, more_at.span, false});
    use(m.at, m.at + 1 + m.span);
    return true;
  }
  return false;
}

// Single numbers: each goes to the input the words that name it name, and
// to no other; a count of a list is no value; the rest go by the margin
// assignment. A number of a shape's part goes to the input of that part,
// after them.
void ValueReader::numbers() {
  std::vector<const Mention*> found, parts;
  for (const Mention& m : scan_.mentions) {
    if (m.kind == MentionKind::Number && m.part) parts.push_back(&m);
    if (m.kind == MentionKind::Number && !m.part && !states_[m.at].used) found.push_back(&m);
  }
  for (const Mention& m : extra_) found.push_back(&m);
  std::sort(found.begin(), found.end(), [](const Mention* a, const Mention* b) { return a->at < b->at; });
  const std::vector<double> named_counts = counts_in_name();
  NumberNames names = name_numbers(found, named_counts);
  std::vector<const Mention*> margin;
  // Amounts added to one the margin places: [the first of the sum, more].
  std::vector<std::pair<const Mention*, const Mention*>> pending;
  for (std::size_t r = 0; r < found.size(); ++r) {
    const Mention* m = found[r];
    if (no_value(*m, named_counts)) {
      if (const auto form = quadratic_form_half(*m)) use(m->at, *form);  // its "/" or "*" joins nothing
      continue;
    }
    // A number in words after a dash ("new branch - three sites") is no
    // term of a difference.
    // Nor is one a dash sets apart from the words before it, with the noun
    // it counts after it ("check please - 3 criteria").
    const bool set_apart = m->at >= 2 && tok(m->at - 1).spaced && tok(m->at).spaced &&
                           tok(m->at - 2).kind == TokenKind::Word && code_point_count(tok(m->at - 2).text) >= 2 &&
                           !m->after.empty() && m->after.at.first == m->at + 1 + m->span;
    const bool after_minus = m->at > 0 && tok(m->at - 1).kind == TokenKind::Symbol && tok(m->at - 1).text == "-" &&
                             !m->count_word && !set_apart;
    if (!std::isfinite(m->value) || after_minus) {
      unplaced_number(*m);  // a writing of two numbers, or a term after a minus sign
      continue;
    }
    if (names.adds[r] && add_to_previous(*found[r - 1], *m)) continue;
    if (names.adds[r]) {
      const Mention* first = found[r - 1];
      for (const auto& [sum, more] : pending)
        if (more == first) first = sum;
      if (std::find(margin.begin(), margin.end(), first) != margin.end()) {
        pending.emplace_back(first, m);
        continue;
      }
    }
    const std::optional<std::size_t> named = names.named[r];
    // Two numbers whose words name one input: the margin assignment
    // decides between them by all the words around them.
    if (named && names.times_named[*named] > 1 && !inputs_[*named].value) {
      margin.push_back(m);
      continue;
    }
    if (named) {
      InputState& s = inputs_[*named];
      if (is_number_type(s.input->type) && !s.value && admissible(*m, s) && !counts_its_own(*m, s) &&
          !names.claimed[*named]) {
        label_result_doubt(*m, s);
        put(*named, number_value_for(*m, s), number_extent(*m));
        if (m->value == 1.0 && (m->count_word || !m->after.empty())) r_.ones.push_back(s.input->symbol);
      } else if (is_number_type(s.input->type) || !counts(*m)) {
        unplaced_number(*m);
      }
      continue;
    }
    if (counts(*m)) {
      use(m->at, m->at + 1 + m->span);
      continue;
    }
    // The amount of a value placed, written again of the same things
    // ("capacity 30 story points ... within 30 points"): that value again.
    const auto again = [&] {
      // Only where no number input is left that it could be.
      for (std::size_t i = 0; i < inputs_.size(); ++i)
        if (is_number_type(inputs_[i].input->type) && !filled(i) && !names.claimed[i]) return false;
      for (std::size_t o = 0; o < r; ++o) {
        const Mention& before = *found[o];
        if (!states_[before.at].placed || tok(before.at).text != tok(m->at).text) continue;
        // ... in the same unit, or of the same things.
        if (m->span > 0 && before.span == m->span && m->at + 1 < n() && before.at + 1 < n() &&
            tok(m->at + 1).lower == tok(before.at + 1).lower)
          return true;
        for (const std::string& w : m->after.words)
          if (!is_stop_word(w) &&
              std::find(before.after.words.begin(), before.after.words.end(), w) != before.after.words.end())
            return true;
      }
      return false;
    };
    if (again()) {
      use(m->at, m->at + 1 + m->span);
      continue;
    }
    margin.push_back(m);
  }
  by_margin(margin, names.claimed);
  for (const auto& [sum, more] : pending)
    if (!add_to_previous(*sum, *more)) unplaced_number(*more);
  // An input the words of two numbers name, where the margin placed one and
  // left the other: the words did not settle which, so neither is placed.
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (names.times_named[i] < 2 || !inputs_[i].value) continue;
    bool rival_left = false;
    for (std::size_t r = 0; r < found.size(); ++r)
      rival_left = rival_left || (names.named[r] == i && names.by_label[r] && !states_[found[r]->at].placed &&
                                  admissible(*found[r], inputs_[i]));
    if (!rival_left) continue;
    unplace(inputs_[i]);
  }
  parts_of_amounts(found);
  // A part counted on its own first: room to wait adds to the servers.
  std::stable_partition(parts.begin(), parts.end(), [&](const Mention* m) {
    return std::none_of(inputs_.begin(), inputs_.end(),
                        [&](const InputState& s) { return s.declared->plus && s.declared->takes(*m->part); });
  });
  for (const Mention* m : parts) part_number(*m);
}

// A matrix read by rows beside a run of numbers left unread as long as one
// of its rows (a fourth activity's three estimates beside three rows read):
// the rows may be cut short, so the matrix is not placed.
void ValueReader::rows_cut_short() {
  for (InputState& s : inputs_) {
    if (!s.value || s.input->type != "matrix" || !std::holds_alternative<JsonValue>(*s.value)) continue;
    const JsonValue& v = std::get<JsonValue>(*s.value);
    if (!v.is_array() || v.as_array().empty() || !v.as_array().front().is_array()) continue;
    const std::size_t width = v.as_array().front().as_array().size();
    if (width < 2) continue;
    for (const Mention& m : scan_.mentions) {
      if (m.kind != MentionKind::List || !m.json.is_array() || m.json.as_array().size() != width) continue;
      if (!states_[m.at].unread || states_[m.at].placed || tok(m.at).kind != TokenKind::Number) continue;
      // A list of shares ("0.6, 0.25, 0.15") or one labelled as a value of its
      // own ("A = (1 1 1)", "weights: ...") is no row left out.
      const JsonArray& items = m.json.as_array();
      if (std::all_of(items.begin(), items.end(), [](const JsonValue& x) {
            return x.is_number() && number_value(x) >= 0 && number_value(x) <= 1;
          }))
        continue;
      bool labelled = false;
      for (std::size_t k = m.at; k-- > 0 && k + 4 > m.at;)
        labelled = labelled || is_mark(tok(k), "=") || is_mark(tok(k), ":");
      if (labelled || naming(m.before, [&](const InputState& o) { return &o != &s; }).input) continue;
      doubt("the rows of " + s.input->symbol + " may be cut short");
      unplace(s);
      break;
    }
  }
}

// An amount no input took that "and" or "plus" joins to the amount placed
// before it ("$24 plus $4 delivery", "$12 for materials and $3 for
// packaging"), with no word of its own naming another input: the amount
// placed may be only part of its value, so it is not placed either.
void ValueReader::parts_of_amounts(const std::vector<const Mention*>& found) {
  for (std::size_t r = 1; r < found.size(); ++r) {
    const Mention &before = *found[r - 1], &m = *found[r];
    if (!states_[m.at].unread || !states_[before.at].placed || money_power(m.at) != 0 ||
        money_power(before.at) != 0 || before.percent || m.percent)
      continue;
    bool joined = false, apart = false;
    for (std::size_t k = before.at + 1; k < m.at && k < n(); ++k) {
      apart = apart || (scan_.classes[k] & lx::SentenceEnd) || (tok(k).kind == TokenKind::Symbol && tok(k).text == ";");
      joined = joined || (scan_.classes[k] & lx::Adds) || is_mark(tok(k), "+") || has_class(tok(k).lower, lx::And);
    }
    const auto other = [&](const LabelWords& label) {
      const Naming by = naming(label, [](const InputState&) { return true; });
      return by.input && !(inputs_[*by.input].value && inputs_[*by.input].extent.at == before.at);
    };
    if (!joined || apart || other(m.before) || other(m.after)) continue;
    for (InputState& s : inputs_)
      if (s.value && s.extent.first <= before.at && before.at <= s.extent.last) {
        doubt(s.input->symbol + " may be a sum of amounts, not all of them read");
        unplace(s);
      }
  }
}

// A value said not to vary ("a scan is always exactly 4 minutes long"):
// it is the mean of its quantity, and the spread of that quantity is 0.
void ValueReader::constants() {
  for (const Mention& m : scan_.mentions) {
    if (m.kind != MentionKind::Number || m.part || states_[m.at].used || !std::isfinite(m.value)) continue;
    bool constant = false;
    for (std::size_t k = m.clause.at.first; k < m.clause.at.end && k < n(); ++k)
      constant = constant || (scan_.classes[k] & lx::Constant) != 0;
    if (!constant) continue;
    std::optional<std::size_t> mean;
    std::vector<std::size_t> spreads;
    float best = 0.0f;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      if (!is_number_type(inputs_[i].input->type) || filled(i)) continue;
      const float score = label_score(m.clause.words, inputs_[i]);
      if (!(score > 0.0f)) continue;
      if (inputs_[i].declared->plays(Role::Spread)) {
        spreads.push_back(i);
      } else if (score > best) {
        best = score;
        mean = i;
      }
    }
    if (!mean || spreads.empty() || !admissible(m, inputs_[*mean])) continue;
    put(*mean, number_value_for(m, inputs_[*mean]), number_extent(m));
    for (const std::size_t i : spreads) put(i, RequestValue(0.0), {m.at, m.at, m.at, 0, false});
  }
}

// A number of a part (room to wait beside the servers, the servers told by
// their work): the input that takes it holds the number, or, where it adds
// to another input (those in service and those waiting), that input's value
// read plus the number; a capability without one leaves the number unread.
void ValueReader::part_number(const Mention& m) {
  const auto it = std::find_if(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
    return s.input->type == "integer" && s.declared->takes(*m.part);
  });
  const auto into =
      it == inputs_.end() ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(it - inputs_.begin()));
  const InputState* base = into && it->declared->plus ? &inputs_[*it->declared->plus] : nullptr;
  const auto* c = base == nullptr || !base->value ? nullptr : std::get_if<std::int64_t>(&*base->value);
  // The part names the input: a number other words gave it is not its value.
  if (into && filled(*into)) {
    // ... unless they agree: the whole said, and its parts ("5 in all: one
    // served plus 4 waiting").
    const auto* whole = std::get_if<std::int64_t>(&*it->value);
    if (c != nullptr && whole != nullptr && *whole == *c + static_cast<std::int64_t>(m.value)) {
      use(m.first, m.end);
      return;
    }
    doubt(inputs_[*into].input->symbol + " is named twice");
    unplace(inputs_[*into]);
    unplaced(m.first, m.end);
    return;
  }
  if (into && !it->declared->plus) {
    put(*into, RequestValue(static_cast<std::int64_t>(m.value)), {m.at, m.at, m.at, 0, false});
    return;
  }
  // One server where the capability has room for no other: what it assumes.
  if (!into && m.part == Part::Servers && m.value == 1.0) {
    use(m.first, m.end);
    return;
  }
  if (!into || c == nullptr) {
    unplaced(m.first, m.end);
    return;
  }
  const std::int64_t sum = *c + static_cast<std::int64_t>(m.value);
  put(*into, RequestValue(sum), {m.at, m.at, m.at, 0, false});
  // The sum said as well ("room for 3 more to queue: 5 boats in all") is
  // that value again, where no words name another input for it; another
  // bound on the same things ("at most 6 boats") says the parts are not all
  // read.
  const auto names = [&](const LabelWords& label) {
    return naming(label, [](const InputState&) { return true; }).input;
  };
  const auto bound_of_the_same = [&](const Mention& o) {
    const auto bound = [](const std::string& w) {
      return w == "most" || w == "max" || w == "maximum" || w == "total" || w == "capacity" || w == "limit" ||
             w == "all";
    };
    return !o.after.empty() && !m.after.empty() && o.after.words.front() == m.after.words.back() &&
           std::any_of(o.before.words.begin(), o.before.words.end(), bound);
  };
  for (const Mention& o : scan_.mentions) {
    if (o.kind != MentionKind::Number || o.part || !o.whole || o.percent || !states_[o.at].unread ||
        states_[o.at].placed)
      continue;
    const auto before = names(o.before), after = names(o.after);
    if (o.value != static_cast<double>(sum)) {
      if (before == into || after == into || bound_of_the_same(o)) {
        doubt(inputs_[*into].input->symbol + " is said apart from its parts, as another number");
        unplace(inputs_[*into]);
        return;
      }
      continue;
    }
    if ((before && before != into) || (after && after != into)) continue;
    read_after_all(o);
    break;
  }
}

// A number right after a word of a bound ("a bag, max 10 kg", "at most
// 40"): a limit the question sets, which no result is.
bool ValueReader::bounded(const Mention& m) const {
  std::size_t k = m.at;
  while (k > 0 && (token_classes(tok(k - 1)) & lx::Currency)) --k;
  if (k == 0 || tok(k - 1).kind != TokenKind::Word) return false;
  const std::string& w = tok(k - 1).lower;
  return w == "max" || w == "maximum" || w == "most" || (scan_.classes[k - 1] & lx::Bound) != 0;
}

// The words before a number describe a result of the capability more than
// the input the number went to.
void ValueReader::result_words_doubt(const Mention& m, const InputState& s, const std::vector<ContextWord>& context) {
  // "mean service time 2 min" of a service rate: the words of a time are
  // its own.
  if (said_as_reciprocal(s, m.at, m.at)) return;
  if (named_after(m, s) || bounded(m)) return;
  const float own = context_score(context, *s.words, index_.idf);
  for (const WordSet& result : result_words())
    if (context_score(context, result, index_.idf) > own) {
      doubt("the words before " + m.text + " describe a result, not " + s.input->symbol);
      return;
    }
}

// The words after a number name the input it went to over every result ("a
// 95% cycle service level" after "what order-up-to level gives"): the
// words before it say what is asked, not what the number is.
bool ValueReader::named_after(const Mention& m, const InputState& s) const {
  std::vector<std::string> label = m.after.words;
  std::erase_if(label, [](const std::string& w) { return has_class(w, lx::Mean | lx::Framing); });
  const float named = label_score(label, s);
  if (!(named > 0.0f)) return false;
  for (const WordSet& words : result_words())
    if (label_score(label, words) >= named) return false;
  return true;
}

// The words that name a number name a result of the capability more than
// the input it goes to ("a total cost of 500").
void ValueReader::label_result_doubt(const Mention& m, const InputState& s) {
  if (said_as_reciprocal(s, m.at, m.at) || named_after(m, s) || bounded(m)) return;
  // "on average 5 an hour" says how the value is meant, no result.
  std::vector<std::string> label = m.before.empty() ? m.after.words : m.before.words;
  std::erase_if(label, [](const std::string& w) { return has_class(w, lx::Mean | lx::Framing); });
  // A compound that qualifies the noun ("an early-booking discount rate")
  // names no result by its pieces.
  const Capture at = m.before.empty() ? m.after.at : m.before.at;
  for (std::size_t k = at.first; k + 1 < at.end && k < n(); ++k) {
    if (tok(k).kind != TokenKind::Word || tok(k).lower.find('-') == std::string::npos ||
        tok(k + 1).kind != TokenKind::Word)
      continue;
    const std::string& whole = tok(k).lower;
    for (std::size_t from = 0; from <= whole.size();) {
      const std::size_t dash = std::min(whole.find('-', from), whole.size());
      const std::string piece = normalize_word(whole.substr(from, dash - from));
      if (const auto it = std::find(label.begin(), label.end(), piece); it != label.end()) label.erase(it);
      from = dash + 1;
    }
  }
  const float own = label_score(label, s);
  for (const WordSet& words : result_words()) {
    if (label_score(label, words) > own) {
      doubt("the words before " + m.text + " describe a result, not " + s.input->symbol);
      return;
    }
  }
}

// The words of each result of the capability that name no input: a result
// described by the words of the inputs ("minimum ordering + holding cost")
// is named only by its own words.
const std::vector<WordSet>& ValueReader::result_words() const {
  if (result_words_) return *result_words_;
  WordSet input_naming;
  for (const InputState& in : inputs_)
    for (const std::string& w : *in.words) input_naming.insert(w);
  std::vector<WordSet> out;
  for (const ProcOutput& o : proc_.outputs) {
    WordSet own;
    for (const std::string& w : output_naming_set(o))
      if (!input_naming.contains(w) && ing_stem_in(w, input_naming).empty()) own.insert(w);
    out.push_back(std::move(own));
  }
  return *(result_words_ = std::move(out));
}

// Numbers no words name, to the numeric inputs left by the words around
// them, each winner leading its rivals by kNumberMargin.
void ValueReader::by_margin(const std::vector<const Mention*>& numbers, const std::vector<bool>& claimed) {
  std::vector<std::size_t> columns;
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (!filled(i) && is_number_type(inputs_[i].input->type) && !claimed[i]) columns.push_back(i);
  ScoreMatrix m(numbers.size(), std::vector<float>(columns.size(), 0.0f));
  std::vector<std::vector<ContextWord>> contexts;
  const WordSet name_words = own_name_words();
  for (std::size_t r = 0; r < numbers.size(); ++r) {
    contexts.push_back(context_words(t_, numbers[r]->at, numbers[r]->span));
    // ... nor a count in words, a value of its own ("one 90 m roll").
    std::erase_if(contexts.back(), [&](const ContextWord& c) {
      const LexEntry* e = lexicon_word(c.word);
      return name_words.contains(c.word) || (e != nullptr && (e->classes & lx::Count) && e->number >= 1);
    });
    for (std::size_t c = 0; c < columns.size(); ++c)
      if (admissible(*numbers[r], inputs_[columns[c]]) && !counts_its_own(*numbers[r], inputs_[columns[c]]))
        m[r][c] = context_score(contexts[r], *inputs_[columns[c]].words, index_.idf);
    // What a number measures speaks only where no word around it does.
    if (std::all_of(m[r].begin(), m[r].end(), [](float x) { return x == 0.0f; }))
      for (std::size_t c = 0; c < columns.size(); ++c)
        if (admissible(*numbers[r], inputs_[columns[c]]) && !counts_its_own(*numbers[r], inputs_[columns[c]]))
          m[r][c] = measure_score(*numbers[r], inputs_[columns[c]]);
  }
  MarginAssignment a = assign_by_margin(m, kNumberMargin);
  lone_number(a, m, numbers, columns);
  const std::optional<std::size_t> holder = capacity_of_a_list(a, numbers, columns);
  for (const auto& [r, c] : a.pairs) {
    const Mention& number = *numbers[r];
    InputState& s = inputs_[columns[c]];
    result_words_doubt(number, s, contexts[r]);
    if (!names_distinctly(number, s) && r != holder) r_.guessed.push_back(s.input->symbol);
    put(columns[c], number_value_for(number, s), number_extent(number));
    if (number.value == 1.0 && (number.count_word || !number.after.empty())) r_.ones.push_back(s.input->symbol);
  }
  for (const std::size_t r : a.free_rows) unplaced_number(*numbers[r]);
}

// A unit of volume or of area written with a number says the input whose
// meaning is a volume or an area ("65 m3 of barley" of a silo's volume), as
// the word would; so does an amount per thing an amount per unit.
float ValueReader::measure_score(const Mention& m, const InputState& s) const {
  // An amount for each thing ("12 for each kg") says an input of an amount
  // per unit, as the word "unit" would.
  if (!m.unit && per_thing(m) && s.input->meaning.find("per unit") != std::string::npos) {
    const auto idf = index_.idf.find("unit");
    return idf == index_.idf.end() ? 0.0f : idf->second;
  }
  if (!m.unit) return 0.0f;
  static const Dimensions volume = parse_unit("m^3")->dims, area = parse_unit("m^2")->dims;
  const char* word = m.unit->unit.dims == volume ? "volume" : m.unit->unit.dims == area ? "area" : nullptr;
  if (word == nullptr || !s.words->contains(word)) return 0.0f;
  const auto idf = index_.idf.find(word);
  return idf == index_.idf.end() ? 0.0f : idf->second;
}

// Whether a word written with a number that names it, rare enough to tell
// inputs apart ("servers", not "unit" or "cost"), is a word of the input.
bool ValueReader::names_distinctly(const Mention& m, const InputState& s) const {
  const float rare = std::log(static_cast<float>(index_.entries.size()) / 15.0f + 1.0f);
  const auto rare_word_of_input = [&](const std::string& w) {
    const auto idf = index_.idf.find(w);
    return s.words->contains(w) && idf != index_.idf.end() && idf->second >= rare;
  };
  for (const LabelWords* label : {&m.before, &m.after, &m.clause})
    for (const std::string& w : label->words) {
      if (rare_word_of_input(w)) return true;
      for (const std::string& name : label_names(w))  // "agents" for servers
        if (rare_word_of_input(name)) return true;
    }
  return false;
}

// With a single number left over, the single required input left, if so.
std::optional<std::size_t> ValueReader::lone_required_column(const MarginAssignment& a,
                                                             const std::vector<std::size_t>& columns) const {
  if (a.free_rows.size() != 1) return std::nullopt;
  std::optional<std::size_t> column;
  for (std::size_t c : a.free_columns)
    if (inputs_[columns[c]].input->required) {
      if (column) return std::nullopt;
      column = c;
    }
  return column;
}

// A single number left over goes to the single required input left, when
// nothing in the question names anything.
void ValueReader::lone_number(MarginAssignment& a, const ScoreMatrix& m, const std::vector<const Mention*>& numbers,
                              const std::vector<std::size_t>& columns) const {
  const auto column = lone_required_column(a, columns);
  if (!column) return;
  const std::size_t r = a.free_rows[0];
  const Mention& number = *numbers[r];
  const InputState& lone = inputs_[columns[*column]];
  if (!std::all_of(m[r].begin(), m[r].end(), [](float x) { return x == 0.0f; })) return;
  if (lone.dim != nullptr || (lone.input->type == "integer" && !whole(number.value))) return;
  if (number.unit && !is_dimensionless(number.unit->unit)) return;
  for (const std::string& w : content_words(lone.input->meaning))
    if (!is_data_noun(w) && code_point_count(w) != 1) return;
  const auto context = context_words(t_, number.at, number.span);
  for (const ProcOutput& o : proc_.outputs) {
    WordSet set;
    for (std::string& w : content_words(o.meaning)) set.insert(std::move(w));
    if (context_score(context, set, index_.idf) > 0.0f) return;
  }
  a.pairs.emplace_back(r, *column);
  a.free_rows.clear();
}

// A single number left over, written in the unit of the list read ("strips
// of 120, 90 and 150 cm ... rolls of 300 cm", a column "Weight (kg)") and at
// least its largest item, goes to the single amount the capability still
// needs: what holds the items.
std::optional<std::size_t> ValueReader::capacity_of_a_list(MarginAssignment& a, const std::vector<const Mention*>& numbers,
                                                           const std::vector<std::size_t>& columns) const {
  const auto column = lone_required_column(a, columns);
  if (!column || inputs_[columns[*column]].input->type != "number") return std::nullopt;
  const Mention& number = *numbers[a.free_rows[0]];
  if (!number.unit || is_dimensionless(number.unit->unit)) return std::nullopt;
  const auto unit_at = [&](std::size_t k) {
    return tok(k).kind == TokenKind::Word && to_lower_full(tok(k).text) == to_lower_full(number.unit->text);
  };
  // The list in that unit: its unit after its last number, or in brackets
  // in the header of its table ("Weight (kg)"); one whose items all fit.
  const auto holds = [&](const InputState& s) {
    if (s.input->type != "vector" || !s.value || !std::holds_alternative<JsonValue>(*s.value) ||
        !std::get<JsonValue>(*s.value).is_array() || s.extent.last + 1 >= n())
      return false;
    bool headed = false;
    for (std::size_t k = s.extent.first; k + 2 <= s.extent.last && !headed; ++k)
      headed = is_mark(tok(k), "(") && unit_at(k + 1) && is_mark(tok(k + 2), ")");
    // ... or after the first of them, as records write each ("12 kg with
    // value 50, ...").
    if (!unit_at(s.extent.last + 1) && !headed && !unit_at(s.extent.first + 1) &&
        !headed_by_unit(t_, s.extent.first, number.unit->text))
      return false;
    double largest = 0;
    for (const JsonValue& v : std::get<JsonValue>(*s.value).as_array()) {
      if (!v.is_number()) return false;
      largest = std::max(largest, number_value(v));
    }
    return number.value >= largest;
  };
  if (std::none_of(inputs_.begin(), inputs_.end(), holds)) return std::nullopt;
  const std::size_t row = a.free_rows[0];
  a.pairs.emplace_back(row, *column);
  a.free_rows.clear();
  return row;
}

}  // namespace tarnek
