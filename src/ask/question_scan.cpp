// The phrase table's cursor and the builders of its shapes: each turns one
// match into mentions, or declines (the cursor then tries the next row).
#include "ask/question_scan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "ask/layout.h"
#include "ask/number_words.h"
#include "ask/phrases.h"
#include "ask/question_parts.h"
#include "ask/shapes.h"
#include "ask/time_units.h"
#include "ask/written_values.h"
#include "runtime/codepoints.h"
#include "text/chars.h"

namespace tarnek {

namespace {

// The words a label writes: a word joined by hyphens that the lexicon
// knows whole ("walk-ins") is the words it names, any other its pieces.
std::vector<std::string> label_pieces(const std::string& lower) {
  if (lower.find('-') == std::string::npos) return word_pieces(lower);
  const LexEntry* e = lexicon_word(lower);
  if (e == nullptr || e->names.empty()) return word_pieces(lower);
  return label_names_of(*e);
}

// The captures each builder reads (shapes.h).
namespace vc = value_captures;
namespace hc = hold_captures;
namespace pc = pairs_captures;
namespace gc = grid_captures;
namespace rc = records_captures;
namespace dc = precedence_captures;
namespace prc = program_captures;

// The number written at a token: its value, its text as meant (words as
// digits), where its writing ends and whether it is a count in words.
struct Written {
  double value;
  std::string text;
  std::size_t end;
  bool count_word = false;
};
Written written_at(std::span<const Token> tokens, std::size_t k) {
  const Token& t = tokens[k];
  if (t.kind == TokenKind::Number) return {t.value, t.text, k + 1};
  if (const auto w = number_words_at(tokens, k)) return {w->value, w->text, w->end, !w->composed};
  return {std::numeric_limits<double>::quiet_NaN(), t.text, k + 1};
}

class Scanner {
 public:
  Scanner(const QuestionIndex& index, std::span<const Token> tokens) : index_(index) {
    scan_.tokens = tokens;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      lx::Classes c = classes_at(tokens, k);
      // A capital letter inside a sentence is a name ("times A (1, 2, 3)"),
      // not the article.
      if (tokens[k].text.size() == 1 && tokens[k].text[0] >= 'A' && tokens[k].text[0] <= 'Z' && k > 0 &&
          !(token_classes(tokens[k - 1]) & lx::SentenceEnd))
        c = 0;
      scan_.classes.push_back(c);
    }
    taken_.assign(tokens.size(), 0);
    generation_ = new_input_generation();
  }

  // The passes in order (Pass); a program is read from the question's
  // start, with its numbers in words as digits.
  QuestionScan run() {
    tables();
    lines_program();
    weights_line();
    criteria_ways();
    if (n() > 0) in_digits([&] { step(0, Pass::Program); });
    story_program();
    shipping_story();
    for (const Pass pass : {Pass::Stories, Pass::NoSingleValues, Pass::Records, Pass::Values})
      for (std::size_t k = 0; k < n();) k = step(k, pass);
    objective_of_a_money_list();
    labels_apart();
    respective_labels();
    units_by_the_thing_counted();
    servers_by_their_work();
    sources_by_their_failures();
    room_to_wait_by_its_words();
    scan_.taken = taken_;
    return std::move(scan_);
  }

 private:
  std::size_t n() const { return scan_.tokens.size(); }
  const Token& tok(std::size_t k) const { return scan_.tokens[k]; }
  PhraseInput input() const { return {scan_.tokens, scan_.classes, taken_, generation_}; }

  // A word right after a number is its own ("90 fixed plus 12 a crepe"): it
  // does not also label the next number, whose label starts after it and
  // the words that join the two.
  void labels_apart() {
    const Mention* previous = nullptr;
    for (Mention& m : scan_.mentions) {
      if (m.kind != MentionKind::Number) continue;
      if (previous != nullptr && !previous->after.empty() && !m.before.empty() &&
          m.before.at.first >= previous->after.at.first && m.before.at.first < previous->after.at.end) {
        std::size_t from = previous->after.at.end;
        bool joined = false;
        while (from < m.before.at.end && tok(from).kind == TokenKind::Word &&
               (has_class(tok(from).lower, lx::Adds | lx::And) || is_stop_word(tok(from).lower))) {
          joined = joined || has_class(tok(from).lower, lx::Adds | lx::And);
          ++from;
        }
        // Without a word that joins them ("18000 unit price 45") the word
        // may as well open the next label.
        if (joined) {
          const Capture label{from, m.before.at.end};
          m.before = {label_words(scan_.tokens, label), label};
        }
      }
      previous = &m;
    }
  }

  // Where a run of bare numbers starts or goes on: the number, maybe a
  // currency before it and a percent after it.
  std::size_t number_start(std::size_t at) const {
    return at > 0 && (scan_.classes[at - 1] & lx::Currency) ? at - 1 : at;
  }
  std::size_t number_end(std::size_t at) const {
    return at + 1 < n() && (scan_.classes[at + 1] & lx::Percent) ? at + 2 : at + 1;
  }

  // Names joined by "and" before as many numbers joined so ("ordering and
  // holding costs are 80 and 4", "mean, mode and median: 3, 4 and 5"): each
  // name is its number's, in order. The names, or none where the words
  // before the first number are no such run.
  std::optional<std::vector<Capture>> respective_parts(std::size_t first_number, std::size_t count) const {
    constexpr std::size_t kPartWords = 4;
    std::size_t end = number_start(first_number);
    if (end > 0 && tok(end - 1).kind == TokenKind::Word &&
        (tok(end - 1).lower == "are" || tok(end - 1).lower == "were" || tok(end - 1).lower == "of"))
      --end;
    else if (end > 0 && (is_mark(tok(end - 1), ":") || is_mark(tok(end - 1), "=")))
      --end;
    std::vector<Capture> parts;
    std::size_t part_end = end, k = end;
    while (k > 0 && parts.size() < count) {
      const Token& t = tok(k - 1);
      const bool joins = (t.kind == TokenKind::Word && has_class(t.lower, lx::And)) || (count > 2 && is_mark(t, ","));
      if (joins) {
        if (k == part_end) return std::nullopt;
        parts.push_back({k, part_end});
        part_end = k - 1;
        // ", and": one join.
        if (k >= 2 && is_mark(tok(k - 2), ",") && !is_mark(t, ",")) --part_end;
        k = part_end;
        continue;
      }
      const bool word = t.kind == TokenKind::Word && !(scan_.classes[k - 1] & (lx::Currency | lx::Stop)) &&
                        tok(k - 1).line == tok(first_number).line;
      if (!word || part_end - (k - 1) > kPartWords) break;
      --k;
    }
    if (k == part_end || parts.size() + 1 != count) return std::nullopt;
    parts.push_back({k, part_end});
    std::reverse(parts.begin(), parts.end());
    // Names of things ("A, B, C and D take 3, 4, 2 and 5") are no names of
    // quantities; nor is a verb that takes the values.
    for (const Capture& part : parts) {
      if (part.end == part.first + 1 && tok(part.first).text.size() == 1) return std::nullopt;
      for (std::size_t j = part.first; j < part.end; ++j)
        if (scan_.classes[j] & lx::TimeVerb) return std::nullopt;
    }
    return parts;
  }

  // Numbers written in a run under names written in a run give each its
  // name; a run of names with no such numbers changes nothing.
  void respective_labels() {
    std::vector<Mention*> numbers;
    for (Mention& m : scan_.mentions)
      if (m.kind == MentionKind::Number) numbers.push_back(&m);
    for (std::size_t i = 0; i < numbers.size();) {
      std::size_t j = i + 1;
      while (j < numbers.size()) {
        const std::size_t from = number_end(numbers[j - 1]->at), to = number_start(numbers[j]->at);
        const bool joined = (to == from + 1 && (is_mark(tok(from), ",") || has_class(tok(from).lower, lx::And))) ||
                            (to == from + 2 && is_mark(tok(from), ",") && has_class(tok(from + 1).lower, lx::And));
        if (!joined) break;
        ++j;
      }
      if (j - i >= 2)
        if (const auto parts = respective_parts(numbers[i]->at, j - i))
          for (std::size_t r = 0; r < parts->size(); ++r)
            numbers[i + r]->before = {label_words(scan_.tokens, (*parts)[r]), (*parts)[r]};
      i = j;
    }
  }

  // The first row that matches at k and acts; the place after what it took.
  std::size_t step(std::size_t k, Pass pass) {
    if (taken_[k]) return k + 1;
    const PhraseInput in = input();
    for (const PhraseRow& row : phrase_rows()) {
      if (row.pass != pass) continue;
      auto m = match_row(row, in, k);
      if (!m || m->end <= k) continue;
      m->row = &row;
      if (act(*m)) {
        take(m->first, m->end);
        return m->end;
      }
    }
    return k + 1;
  }

  // Runs readers of writings that span sentences over the question with
  // each number written in words as one number token ("six hundred
  // boxes"), and maps what they read back to the question's own tokens.
  template <typename Readers>
  void in_digits(Readers readers) {
    const std::span<const Token> own = scan_.tokens;
    std::vector<Token> tokens;
    std::vector<lx::Classes> classes;
    std::vector<std::uint8_t> taken;
    std::vector<std::size_t> first_of, end_of;  // each token's own tokens
    bool any = false;
    for (std::size_t k = 0; k < own.size();) {
      std::size_t end = k + 1;
      Token t = own[k];
      lx::Classes c = scan_.classes[k];
      std::size_t phrase = 0;
      // A number word inside a phrase of the lexicon belongs to the phrase.
      const bool lexicon_phrase = lexicon_phrase_at(own, k, phrase) != nullptr && phrase > 1;
      if (const auto w = taken_[k] || lexicon_phrase ? std::nullopt : number_words_at(own, k);
          w && std::isfinite(w->value) && !(w->value == 1.0 && !w->composed)) {
        end = w->end;
        t.lower = t.text = w->text;
        t.value = w->value;
        t.kind = TokenKind::Number;
        c = 0;
        any = true;
      }
      tokens.push_back(std::move(t));
      classes.push_back(c);
      taken.push_back(std::any_of(taken_.begin() + static_cast<std::ptrdiff_t>(k),
                                  taken_.begin() + static_cast<std::ptrdiff_t>(end), [](std::uint8_t x) { return x; }));
      first_of.push_back(k);
      end_of.push_back(end);
      k = end;
    }
    if (!any) return readers();
    const std::size_t before = scan_.mentions.size();
    std::vector<lx::Classes> own_classes = std::move(scan_.classes);
    std::vector<std::uint8_t> own_taken = std::move(taken_);
    scan_.tokens = tokens;
    scan_.classes = std::move(classes);
    taken_ = std::move(taken);
    generation_ = new_input_generation();
    readers();
    const auto start = [&](std::size_t i) { return i < first_of.size() ? first_of[i] : own.size(); };
    const auto stop = [&](std::size_t e) { return e == 0 ? std::size_t{0} : end_of[std::min(e, end_of.size()) - 1]; };
    const auto capture = [&](Capture& c) {
      if (!c.empty()) c = {start(c.first), stop(c.end)};
    };
    for (std::size_t i = before; i < scan_.mentions.size(); ++i) {
      Mention& m = scan_.mentions[i];
      m.last = m.at < end_of.size() ? end_of[m.at] - 1 : m.at;
      m.first = start(m.first);
      m.end = stop(m.end);
      m.at = start(m.at);
      m.value_at = start(m.value_at);
      for (LabelWords* label : {&m.before, &m.after, &m.clause}) capture(label->at);
      for (LabelWords& column : m.columns) capture(column.at);
    }
    for (std::size_t i = 0; i < taken_.size(); ++i)
      if (taken_[i])
        for (std::size_t k = first_of[i]; k < end_of[i]; ++k) own_taken[k] = 1;
    scan_.tokens = own;
    scan_.classes = std::move(own_classes);
    taken_ = std::move(own_taken);
    generation_ = new_input_generation();
  }

  void take(std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < n(); ++k) taken_[k] = 1;
    generation_ = new_input_generation();
  }

  // Each shape's builder; -Wswitch flags a shape without one.
  bool act(PhraseMatch& m) {
    switch (m.row->shape) {
      case Shape::Value:
        return value(m);
      case Shape::Hold:
        return held(m);
      case Shape::Pairs:
        return m.has(pc::kItem) ? story(m, build_pairs(m, scan_.tokens)) : edges(m);
      case Shape::Grid:
        return m.has(gc::kStrategy) ? story(m, build_case_grid(m, scan_.tokens)) : rows(m);
      case Shape::Records:
        return records(m);
      case Shape::Tiers:
        return story(m, build_tiers(m, scan_.tokens));
      case Shape::Program:
        if (m.has(prc::kRelations)) return relations(m);
        return m.has(prc::kPolynomial) || m.has(prc::kVariable) ? formula(m) : program(m);
      case Shape::Precedence:
        return m.has(dc::kItem) ? story(m, build_activities(m, input())) : precedence(m);
    }
    return false;
  }

  // One value, read by the captures its row writes.
  bool value(PhraseMatch& m) {
    if (m.has(vc::kSymbol)) return assignment(m);
    // Room to wait is counted in places: a whole number.
    if (m.has(vc::kWaiting)) {
      if (!number(m, m.capture(vc::kWaiting), false)) return false;
      if (!scan_.mentions.back().whole) {
        scan_.mentions.pop_back();
        return false;
      }
      scan_.mentions.back().part = Part::Waiting;
      return true;
    }
    if (m.has(vc::kRisk)) return complement(m);
    if (m.has(vc::kPercentOf)) return number(m, m.capture(vc::kPercentOf), true);
    if (m.has(vc::kSide))
      return pair(m, MentionKind::Dimensions, m.capture(vc::kSide).first, m.capture(vc::kOtherSide).first);
    if (m.has(vc::kLow) || m.has(vc::kRange)) return interval(m);
    if (m.has(vc::kFrom)) return endpoints(m);
    if (m.has(vc::kList)) return list(m);
    return number(m, m.capture(vc::kNumber), false);
  }

  // Numbers that are no values as written, read by the captures its row
  // writes.
  bool held(PhraseMatch& m) {
    // A thing's number is written on its name's line: "... crusher hall." over
    // "6 crushers" names no hall 6.
    if ((m.row->name == std::string_view("numbered thing") || m.row->name == std::string_view("numbered reference") ||
         m.row->name == std::string_view("number sign") || m.row->name == std::string_view("product line")) &&
        m.end > m.first && tok(m.first).line != tok(m.end - 1).line)
      return false;
    // ... counting up by one from the first, after a noun of one thing.
    if (m.row->name == std::string_view("numbered things listed")) {
      if (normalize_word(tok(m.first).lower) != tok(m.first).lower) return false;
      double next = std::nan("");
      for (std::size_t k = m.first + 1; k < m.end; ++k) {
        if (tok(k).kind != TokenKind::Number) continue;
        if (!std::isnan(next) && tok(k).value != next) return false;
        next = tok(k).value + 1;
      }
    }
    if (m.has(hc::kFactor)) {
      hold(m, {m.capture(hc::kFactor), m.capture(hc::kOtherFactor)});
      scan_.mentions.back().doubt = m.row->doubt;  // why it is held
      return true;
    }
    if (m.has(hc::kScaled) || m.has(hc::kScaledList)) return scaled(m);
    // A header of numbered things ("Job 1 2 3 4 5") numbers them 1, 2, ...
    if (m.has(hc::kNumberedIds)) return numbers_things(m.capture(hc::kNumberedIds));
    if (m.has(hc::kNameAlone)) {
      const Capture name = m.capture(hc::kNameAlone);
      m.first = name.first;
      m.end = name.end;
      return true;
    }
    if (m.has(hc::kNamePart)) {
      // A noun of things named by numbers used as a verb ("racks that each
      // offer 36 units") names nothing: its number is a value.
      // Not where the question names another thing so ("back to city 1"
      // after "city 2").
      if (m.first > 0 && (scan_.classes[m.first] & lx::IdNoun)) {
        const std::string& before = tok(m.first - 1).lower;
        bool named_so = false;
        for (std::size_t k = 0; k + 1 < n() && !named_so; ++k)
          named_so = k != m.first && tok(k).lower == tok(m.first).lower && tok(k + 1).kind == TokenKind::Number;
        if (before == "each" || before == "they" || before == "we" || before == "you" || before == "i" ||
            (before == "to" && !named_so) || before == "that" || before == "which" ||
            (scan_.classes[m.first - 1] & lx::Modal))
          return false;
      }
      return true;
    }
    return hold(m, {});  // its marks are spent too ("x, y >= 0")
  }

  Mention& add(MentionKind kind, const PhraseMatch& m) {
    Mention& out = scan_.mentions.emplace_back();
    out.kind = kind;
    out.first = m.first;
    out.end = m.end;
    return out;
  }
  // A mention a reader of sentences found, where its tokens start.
  Mention& add(MentionKind kind, std::size_t first, std::size_t end) {
    Mention& out = scan_.mentions.emplace_back();
    out.kind = kind;
    out.first = out.at = first;
    out.end = end;
    return out;
  }

  bool hold(const PhraseMatch& m, std::initializer_list<Capture> numbers) {
    Mention& h = add(MentionKind::Held, m);
    for (const Capture& c : numbers)
      if (!c.empty()) ++h.held;
    return true;
  }

  // A scale after a list covers the whole list, one input's amounts in one
  // unit: the list is read as written. A lone amount is held.
  bool scaled(const PhraseMatch& m) {
    const Capture num = m.capture(hc::kScaled);
    if (!num.empty() && num.first >= 2 && tok(num.first - 2).kind == TokenKind::Number &&
        (is_mark(tok(num.first - 1), ",") || (scan_.classes[num.first - 1] & lx::And)))
      return false;
    hold(m, {num, m.capture(hc::kScaledList)});
    scan_.mentions.back().doubt = m.row->doubt;
    return true;
  }

  // The tokens after a number that belong to it: a percent sign ("%",
  // "percent", "per cent"), or a unit.
  void marks_after(Mention& out) {
    if (const std::size_t len = percent_marks(scan_.tokens, out.at + out.span)) {
      out.percent = true;
      out.span += len;
    } else if (tok(out.at).kind == TokenKind::Number) {
      out.unit = read_unit_after(scan_.tokens, out.at);
      if (out.unit && out.unit->text == "%") out.unit.reset();
      if (out.unit) out.span = out.unit->count;
    }
    if (!out.percent && !out.unit && percent_in_label(out.at)) out.percent = true;
  }

  // "Fill rate (%): 98", "Fill rate %: 98": the label's percent sign is
  // the value's.
  bool percent_in_label(std::size_t at) const {
    if (at < 2 || !is_mark(tok(at - 1), ":")) return false;
    std::size_t k = at - 2;
    const bool closed = is_mark(tok(k), ")") || is_mark(tok(k), "]");
    if (closed && k-- == 0) return false;
    if (!(scan_.classes[k] & lx::Percent) || tok(k).kind != TokenKind::Symbol || tok(k).line != tok(at).line || k == 0)
      return false;
    if (closed) return is_mark(tok(k - 1), "(") || is_mark(tok(k - 1), "[");
    return tok(k - 1).kind == TokenKind::Word;
  }

  // The words after a number (its unit, percent sign and time tail passed
  // over) that name it: "a $4 holding cost", "4 outside lines"; none when
  // they name the next number ("mean 650 sd 90").
  // After a unit, "of" leads to them ("120 m of fencing").
  LabelWords after_label(std::size_t from, bool unit = false) const {
    static const Pattern kAfter{
        "(SIZE|LENGTH)? TAIL* @after=(LABEL ('of' 'the'? LABEL)?) !NUM !(CUR NUM) !(LINK* NUM)"};
    static const Pattern kAfterUnit{
        "'of' ('the'|'a')? @after=(LABEL ('of' 'the'? LABEL)?) !NUM !(CUR NUM) !(LINK* NUM)"};
    auto m = match_pattern(kAfter, input(), from);
    if (!m && unit) m = match_pattern(kAfterUnit, input(), from);
    if (!m) return {};
    const Capture at = m->capture("after");
    return {label_words(scan_.tokens, at), at};
  }

  // "each guest pays 40", "riders pay 3", "the hotel pays us 12": what a
  // buyer pays is our price, not a cost of ours as "we pay 3" is.
  bool paid_to_us(Capture label) const {
    static constexpr std::string_view kBuyers[] = {
        "customer", "guest",  "visitor", "client",  "buyer",  "passenger",   "rider",    "member",
        "child",    "kid",    "student", "patient", "pupil",  "participant", "attendee", "subscriber"};
    if (label.empty() || label.end >= n() || tok(label.end - 1).kind != TokenKind::Word) return false;
    const std::string verb = normalize_word(tok(label.end - 1).lower);
    if (verb != "pay" && verb != "pays" && verb != "paid") return false;
    if (tok(label.end).lower == "us") return true;
    if (label.end < label.first + 2) return false;
    const std::string who = normalize_word(tok(label.end - 2).lower);
    return std::find(std::begin(kBuyers), std::end(kBuyers), who) != std::end(kBuyers);
  }

  bool number(const PhraseMatch& m, Capture num, bool percent_of) {
    if (num.empty()) return false;
    Mention& out = add(MentionKind::Number, m);
    out.at = num.first;
    const Written w = written_at(scan_.tokens, out.at);
    out.value = w.value;
    out.text = w.text;
    out.count_word = w.count_word;
    out.last = w.end - 1;
    out.span = w.end - out.at - 1;
    if (const Capture den = m.capture(vc::kDenominator); !den.empty()) {
      const auto q = fraction_value(tok(out.at).text, tok(den.first).text);
      out.value = q.value_or(std::numeric_limits<double>::quiet_NaN());
      // A fraction with no finite value ("2/0") stays its writing, quoted as unread.
      out.text = std::isfinite(out.value) ? JsonValue::number(out.value).number_text()
                                          : std::string(tok(out.at).text) + "/" + std::string(tok(den.first).text);
    }
    out.whole = std::isfinite(out.value) && out.value == std::trunc(out.value);
    out.percent_of = percent_of;
    if (m.capture(vc::kDenominator).empty()) marks_after(out);
    Capture label = m.capture(vc::kLabel);
    // "we use (about) 18000 bags a year": the verb names what the number
    // is, though "use" is a stop word no label keeps; so does a phrase the
    // lexicon knows ("we go through 900 sacks"), by the words it names.
    std::size_t verb = out.at;
    while (verb > 0 && out.at - verb < 2 && tok(verb - 1).kind == TokenKind::Word && (scan_.classes[verb - 1] & lx::Link))
      --verb;
    std::vector<std::string> named;
    const bool uses = verb >= 2 && (tok(verb - 1).lower == "use" || tok(verb - 1).lower == "uses");
    if (label.empty() && uses && tok(verb - 2).kind == TokenKind::Word && !has_class(tok(verb - 2).lower, lx::Modal) &&
        tok(verb - 2).lower != "to") {
      label = {verb - 1, verb};
      // ... with the period before it ("weekly use"), a phrase of its own.
      std::size_t len = 0;
      if (const LexEntry* e = lexicon_phrase_at(scan_.tokens, verb - 2, len); e && len == 2) label = {verb - 2, verb};
    }
    for (std::size_t j = verb > 3 ? verb - 3 : 0; label.empty() && j + 1 < verb; ++j) {
      std::size_t len = 0;
      if (const LexEntry* e = lexicon_phrase_at(scan_.tokens, j, len); e && len > 1 && j + len == verb) {
        named = label_names_of(*e);
        if (!named.empty()) label = {j, verb};
      }
    }
    // A label the lexicon knows as a phrase ("regular fare", "rack rate")
    // names what its phrase names.
    if (named.empty() && label.end >= label.first + 2) {
      std::size_t len = 0;
      if (const LexEntry* e = lexicon_phrase_at(scan_.tokens, label.first, len); e && label.first + len == label.end)
        named = label_names_of(*e);
    }
    out.before = {named.empty() ? label_words(scan_.tokens, label) : named, label};
    if (paid_to_us(label)) out.before.words.back() = "price";
    // "checks one pallet in 8 minutes": the span each one takes, as "each
    // pallet takes 8 minutes" says it.
    if (does_one_in(scan_.tokens, out.at, out.last + 1)) out.before.words.push_back("take");
    // ... as "One fitting = 10 min" says it of one of the things.
    if (out.at > 1 && (is_mark(tok(out.at - 1), "=") || is_mark(tok(out.at - 1), ":")) && out.last + 1 < n() &&
        (scan_.classes[out.last + 1] & (lx::TimeUnit | lx::TimeAbbrev)))
      for (std::size_t j = out.at - 1; j-- > 0 && j + 5 > out.at && tok(j).kind == TokenKind::Word;)
        if (tok(j).lower == "one" || tok(j).lower == "each" || tok(j).lower == "every") {
          out.before.words.push_back("take");
          break;
        }
    // "in stock 98 % of the time": a share of the time without a shortfall,
    // a service level.
    // One said of running out ("we run out 2 % of the time") is its risk.
    if (out.percent && out.last + 4 < n() && tok(out.last + 2).lower == "of" && tok(out.last + 3).lower == "the" &&
        tok(out.last + 4).lower == "time") {
      bool shortfall = false;
      std::size_t from = out.at, to = out.at;
      while (from > 0 && !(scan_.classes[from - 1] & lx::SentenceEnd)) --from;
      while (to < n() && !(scan_.classes[to] & lx::SentenceEnd)) ++to;
      for (std::size_t k = from; k < to && !shortfall; ++k)
        shortfall = (classes_written_at(scan_.tokens, k) & lx::Shortfall) != 0;
      if (!shortfall) out.before.words.push_back("level");
    }
    // "16 weeks from now": a point in time ahead, a deadline.
    if (out.last + 3 < n() && (scan_.classes[out.last + 1] & lx::TimeUnit) && tok(out.last + 2).lower == "from" &&
        (tok(out.last + 3).lower == "now" || tok(out.last + 3).lower == "today"))
      out.before.words.push_back("deadline");
    const std::size_t after = std::max(m.end, out.at + 1 + out.span);
    out.after = after_label(after, out.unit.has_value());
    // "3 kilns, all identical", "4 vans, all the same": what the things are
    // like, set apart by a comma, is said of them.
    if (!out.after.empty() && out.after.at.end + 2 < n() && is_mark(tok(out.after.at.end), ",") &&
        tok(out.after.at.end + 1).lower == "all")
      for (std::size_t j = out.after.at.end + 2; j < n() && j <= out.after.at.end + 3 && tok(j).kind == TokenKind::Word;
           ++j)
        if (tok(j).lower == "identical" || tok(j).lower == "same" || tok(j).lower == "alike") {
          out.after.words.push_back(normalize_word(tok(j).lower));
          break;
        }
    // "4 minutes per call": the span each one takes, as "each call takes 4
    // minutes" says it.
    static const Pattern kSpanEach{"TIME (PER|'a'|'an'|'each'|'/') @after=LABEL"};
    if (out.after.empty())
      if (const auto each = match_pattern(kSpanEach, input(), out.last + 1)) {
        const Capture at = each->capture("after");
        std::vector<std::string> words = label_words(scan_.tokens, at);
        if (!words.empty() && !time_word(tok(at.first).lower)) {
          words.push_back("take");
          out.after = {std::move(words), at};
        }
      }
    out.end = std::max(out.end, after);
    out.clause = clause_words(out.at, after);
    if (out.count_word) out.count_word = counts_things(out);
    return true;
  }

  // A count in words counts the things the noun after it names ("four
  // jobs"); with a measure after it, or no noun, it is an amount ("twelve
  // per hour", "seven units", "mean forty-five"). "One" counts always.
  bool counts_things(const Mention& out) const {
    // "One" ending its clause after what links a value to it ("sold for
    // one", "the fee is one") is an amount; elsewhere it counts ("each one").
    if (out.value == 1.0) {
      const std::size_t next = out.last + 1;
      const bool ends = next >= n() || (scan_.classes[next] & lx::ClauseMark);
      const bool linked = out.at > 0 && tok(out.at - 1).kind == TokenKind::Word &&
                          ((scan_.classes[out.at - 1] & lx::Link) || tok(out.at - 1).lower == "for" ||
                           tok(out.at - 1).lower == "at");
      return !(ends && linked);
    }
    // A span of time after it may count periods ("over five weeks").
    static const Pattern kMeasure{"(CUR|PCT|TADJ) | (PER|'a'|'an') TIME"};
    const std::size_t next = out.last + 1;
    const bool time = next < n() && (scan_.classes[next] & lx::TimeUnit);
    if (out.percent || (!time && read_unit_after(scan_.tokens, out.last)) || match_pattern(kMeasure, input(), next))
      return false;
    // "six blanks a day": things in a span of time, an amount.
    static const Pattern kPerSpan{"(PER|'a'|'an') TIME"};
    if (!out.after.empty() && match_pattern(kPerSpan, input(), out.after.at.end)) return false;
    if (time || (!out.after.empty() && !(scan_.classes[out.after.at.first] & lx::Amount))) return true;
    // "rank the three", "all nine can start": after a determiner and with
    // no noun, the count stands for the things themselves.
    if (!out.after.empty() || out.at == 0) return false;
    const std::string_view before = tok(out.at - 1).lower;
    return before == "the" || before == "these" || before == "those" || (scan_.classes[out.at - 1] & lx::All);
  }

  // The clause of a value: from the last mark, joining word or other value
  // before it to the next after it; its words that may name a quantity.
  LabelWords clause_words(std::size_t at, std::size_t after) const {
    // A day of a date ("after 26 Dec") is no value that ends a clause.
    const auto of_date = [&](std::size_t k) {
      return (k + 1 < n() && (scan_.classes[k + 1] & lx::Month)) || (k > 0 && (scan_.classes[k - 1] & lx::Month));
    };
    const auto ends = [&](std::size_t k) {
      const Token& t = tok(k);
      return ((t.kind == TokenKind::Number || t.kind == TokenKind::Group) && !of_date(k)) ||
             (scan_.classes[k] & (lx::ClauseMark | lx::ClauseJoin)) != 0;
    };
    std::size_t first = at, last = after;
    // An aside in brackets before the value ("Fixed costs (power,
    // rent) come to € 900") is passed over: its commas end no clause.
    Capture aside{at, at};
    const auto aside_before = [&](std::size_t close) -> std::optional<std::size_t> {
      if (!aside.empty() || !is_mark(tok(close), ")")) return std::nullopt;
      for (std::size_t k = close; k-- > 0;) {
        if (tok(k).kind == TokenKind::Number || tok(k).kind == TokenKind::Group || tok(k).line != tok(close).line ||
            (scan_.classes[k] & lx::SentenceEnd))
          return std::nullopt;
        if (is_mark(tok(k), "(")) return k;
      }
      return std::nullopt;
    };
    while (first > 0) {
      if (const auto open = aside_before(first - 1)) {
        aside = {*open, first};
        first = *open;
        continue;
      }
      // "2500 fixed a month plus 7 per crate": "plus" opens the second
      // amount; the words before it are the first's.
      if (ends(first - 1) || (scan_.classes[first - 1] & lx::Adds)) break;
      // A heading over labelled lines ("Figures from the desk:") is no
      // clause of a value whose own line labels it.
      if (is_mark(tok(first - 1), ":") && tok(first - 1).line != tok(first).line &&
          std::any_of(scan_.tokens.begin() + static_cast<std::ptrdiff_t>(first),
                      scan_.tokens.begin() + static_cast<std::ptrdiff_t>(at), [](const Token& x) { return is_mark(x, ":"); }))
        break;
      --first;
    }
    // "12 minutes on average with a spread of 6": what "with" opens names
    // the value after it.
    // ... as does a bracket that holds a value of its own ("40 (sd 8)").
    const auto opens_valued_bracket = [&](std::size_t k) {
      if (!is_mark(tok(k), "(")) return false;
      for (std::size_t j = k + 1; j < n() && !is_mark(tok(j), ")") && !(scan_.classes[j] & lx::SentenceEnd); ++j)
        if (tok(j).kind == TokenKind::Number) return true;
      return false;
    };
    while (last < n() && !ends(last) && tok(last).lower != "with" && !opens_valued_bracket(last)) ++last;
    // A clause of framing words alone ("at random, on average 9 an hour")
    // says nothing of the value: the clause before it, set apart by a
    // comma, does.
    const auto frames_only = [&](std::size_t from, std::size_t to) {
      for (std::size_t k = from; k < to; ++k)
        if (is_label_word(tok(k), scan_.classes[k]) && !(scan_.classes[k] & lx::Framing)) return false;
      return true;
    };
    // ... as does one that ends in a note in brackets ("Calls: at random
    // (Poisson), 30 an hour").
    for (int back = 0; back < 2 && frames_only(first, at) && first > 1 && is_mark(tok(first - 1), ",") &&
                       (tok(first - 2).kind == TokenKind::Word || is_mark(tok(first - 2), ")"));
         ++back) {
      std::size_t from = first - 1;
      while (from > 0 && !ends(from - 1)) --from;
      first = from;
    }
    LabelWords out;
    for (const Capture part : {Capture{first, at}, Capture{after, last}})
      for (std::size_t k = part.first; k < part.end; ++k) {
        if ((k < aside.first || k >= aside.end) && is_label_word(tok(k), scan_.classes[k]) &&
            !letter_of_a_series(scan_.tokens, k))
          for (const std::string& piece : label_pieces(tok(k).lower)) out.words.push_back(normalize_word(piece));
        // A phrase of the lexicon that only names words adds them ("not
        // sold": unsold).
        std::size_t len = 0;
        if (const LexEntry* e = lexicon_phrase_at(scan_.tokens, k, len);
            e && len > 1 && e->classes == 0 && k + len <= part.end)
          for (const std::string& name : label_names_of(*e)) out.words.push_back(name);
        if (after_ordering(k, part.end)) out.words.push_back("lead");
      }
    out.at = {first, last};
    return out;
  }

  // The time things take to come after they are ordered is a lead time
  // ("after we order", "after ordering", "once an order goes out", "after
  // it is placed").
  bool after_ordering(std::size_t k, std::size_t end) const {
    if (tok(k).lower != "after" && tok(k).lower != "once") return false;
    for (std::size_t j = k + 1; j < end && j <= k + 3; ++j) {
      const auto names = label_names(tok(j).lower);
      if (normalize_word(tok(j).lower) == "order" || tok(j).lower == "ordering" ||
          std::find(names.begin(), names.end(), "order") != names.end())
        return true;
      if (tok(j).kind != TokenKind::Word || !(is_stop_word(tok(j).lower) || tok(j).lower == "placing")) return false;
    }
    return false;
  }

  // A number written as a number, or glued after an "x" ("2x2").
  double side(std::size_t k) const {
    if (tok(k).kind == TokenKind::Number) return tok(k).value;
    return read_decimal_float(std::string_view(tok(k).lower).substr(1)).value_or(NAN);
  }

  bool pair(const PhraseMatch& m, MentionKind kind, std::size_t a, std::size_t b) {
    const double x = side(a), y = side(b);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    Mention& out = add(kind, m);
    out.json = JsonValue::array({JsonValue::number(x), JsonValue::number(y)});
    out.at = a;
    return true;
  }

  bool interval(const PhraseMatch& m) {
    const Capture range = m.capture(vc::kRange);
    if (range.empty()) return pair(m, MentionKind::Interval, m.capture(vc::kLow).first, m.capture(vc::kHigh).first);
    const auto list = parse_value_text(tok(range.first).text);
    if (!list || nesting_depth(*list) != 1 || list->as_array().size() != 2) return false;
    const double lo = number_value(list->as_array()[0]), hi = number_value(list->as_array()[1]);
    if (!(lo <= hi)) return false;
    Mention& out = add(MentionKind::Interval, m);
    out.json = *list;
    out.at = range.first;
    return true;
  }

  bool numbers_things(Capture ids) const {
    const auto run = number_run_at(input(), ids.first);
    if (!run || run->items.size() < 2) return false;
    for (std::size_t i = 0; i < run->items.size(); ++i)
      if (tok(run->items[i].at).value != static_cast<double>(i + 1)) return false;
    return true;
  }
  bool edges(PhraseMatch& m);
  bool more_edges_from_to(PhraseMatch& m, EdgeRun& run, bool lower = false) const;
  JsonValue weight_json(std::size_t k) const;
  bool formula(const PhraseMatch& m);
  bool relations(const PhraseMatch& m);
  bool story(PhraseMatch& m, std::optional<std::vector<Mention>> built);
  bool records(PhraseMatch& m);
  bool program(PhraseMatch& m);
  bool precedence(const PhraseMatch& m);
  bool endpoints(const PhraseMatch& m);
  bool assignment(const PhraseMatch& m);
  bool complement(const PhraseMatch& m);
  void tables();
  void objective_of_a_money_list();
  bool money_by_definitions(const std::vector<std::string>& vars);
  void objective_of_money(Polynomial poly, const std::string& w, std::size_t from, std::size_t to,
                          std::size_t taken_to);
  void servers_by_their_work();
  // The thing the question counts ("how many mugs") is its unit: an amount
  // "per mug", "to make one mug" is an amount per unit.
  void units_by_the_thing_counted() {
    std::string counted;
    for (std::size_t k = 0; k + 2 < n() && counted.empty(); ++k)
      if (tok(k).lower == "how" && tok(k + 1).lower == "many" && tok(k + 2).kind == TokenKind::Word)
        counted = normalize_word(tok(k + 2).lower);
    if (counted.empty() || is_stop_word(counted)) return;
    // "to make one mug is 10": the one is the unit the amount is of.
    std::erase_if(scan_.mentions, [&](const Mention& m) {
      if (m.kind != MentionKind::Number || m.value != 1.0 || tok(m.at).lower != "one" || m.at + 2 >= n() ||
          normalize_word(tok(m.at + 1).lower) != counted)
        return false;
      const Token& next = tok(m.at + 2);
      return next.lower == "is" || next.lower == "costs" || next.lower == "cost" || next.lower == "sells";
    });
    for (Mention& m : scan_.mentions) {
      if (m.kind != MentionKind::Number) continue;
      for (LabelWords* label : {&m.before, &m.after}) {
        if (label->empty() || std::find(label->words.begin(), label->words.end(), "unit") != label->words.end()) continue;
        for (std::size_t k = label->at.first; k < label->at.end && k < n(); ++k)
          if (k > 0 && tok(k).kind == TokenKind::Word && normalize_word(tok(k).lower) == counted &&
              (tok(k - 1).lower == "per" || tok(k - 1).lower == "each" || tok(k - 1).lower == "one" ||
               tok(k - 1).lower == "every")) {
            label->words.push_back("unit");
            // ... and the amount's noun before "per" ("cost per mug"), or
            // the noun that opens its clause ("cost to make one mug").
            if (k == label->at.first && k >= 2 && tok(k - 1).lower == "per" && tok(k - 2).kind == TokenKind::Word &&
                !is_stop_word(normalize_word(tok(k - 2).lower)))
              label->words.push_back(normalize_word(tok(k - 2).lower));
            else if (k == label->at.first && tok(k - 1).lower == "one" && !m.clause.empty() &&
                     m.clause.at.first < k - 1 && tok(m.clause.at.first).kind == TokenKind::Word)
              label->words.push_back(m.clause.words.front());
            break;
          }
      }
    }
  }
  bool named_already(Capture at) const;
  bool each_serves(const std::string& noun) const;
  void sources_by_their_failures();
  void room_to_wait_by_its_words();
  bool each_does_at_a_rate(std::size_t k) const;
  void weights_line();
  void criteria_ways();
  const Mention* criteria_table() const;
  std::optional<std::size_t> column_named(const Mention& table, const std::string& w) const;
  void lines_program() {
    if (std::any_of(scan_.mentions.begin(), scan_.mentions.end(),
                    [](const Mention& m) { return m.kind == MentionKind::Formula; }))
      return;
    if (auto program = build_line_program(scan_.tokens, scan_.classes)) {
      for (Mention& m : program->mentions) {
        take(m.first, m.end);
        scan_.mentions.push_back(std::move(m));
      }
      for (const auto& [first, end] : program->taken) take(first, end);
    }
  }
  void story_program() {
    if (std::any_of(scan_.mentions.begin(), scan_.mentions.end(),
                    [](const Mention& m) { return m.kind == MentionKind::Formula; }))
      return;
    if (auto program = build_story_program(scan_.tokens, scan_.classes, taken_)) read_whole(std::move(*program));
  }
  void shipping_story() {
    if (auto story = build_shipping_story(scan_.tokens, scan_.classes, taken_)) read_whole(std::move(*story));
  }
  // The mentions of a shape read from the whole question, its tokens taken.
  void read_whole(TableProgram program) {
    for (Mention& m : program.mentions) scan_.mentions.push_back(std::move(m));
    for (const auto& [first, end] : program.taken) take(first, end);
  }
  bool pair_table(const TableRead& table);
  bool rows(const PhraseMatch& m);
  bool list(const PhraseMatch& m);
  bool short_list_ends_clause(const NumberRun& run) const;

  const QuestionIndex& index_;
  QuestionScan scan_;
  std::vector<std::uint8_t> taken_;
  std::uint64_t generation_ = 0;
};

JsonValue edge_json(const std::string& from, const std::string& to, const std::optional<JsonValue>& weight) {
  JsonArray e = {JsonValue::string(from), JsonValue::string(to)};
  if (weight) e.push_back(*weight);
  return JsonValue::array(std::move(e));
}

// A weight as written ("7", "-2", "1.5", "eight"); a whole number as digits.
JsonValue Scanner::weight_json(std::size_t k) const {
  const double x = written_at(scan_.tokens, k).value;
  if (x == std::trunc(x) && std::fabs(x) < 1e15) return JsonValue::integer(static_cast<std::int64_t>(x));
  return JsonValue::number(x);
}

// Edges after a first "from S to A 6" that leave out "from" ("S to B 3, B to
// A -1 (a paid load), A to C 2"): each a capitalised name, "to", another and
// its weight, set apart by commas or "and"; a note in brackets after a
// weight is passed over. The match grows over them. False where one more is
// written but not so ("Q to S three"): the edges were cut short.
bool Scanner::more_edges_from_to(PhraseMatch& m, EdgeRun& run, bool lower) const {
  // Names are capitalised, or, in a story of places written small, words
  // that are no stop words.
  const auto name = [&](std::size_t k) {
    std::size_t pos = 0;
    if (k >= n() || taken_[k] || tok(k).kind != TokenKind::Word) return false;
    if (lower) return !(scan_.classes[k] & (lx::Stop | lx::ClauseJoin)) && !number_word_value(tok(k).lower);
    return is_uppercase(next_code_point(tok(k).text, pos));
  };
  std::size_t k = m.end;
  for (;;) {
    // A unit after a weight ("4 minutes").
    if (k < n() && tok(k).kind == TokenKind::Word && (scan_.classes[k] & (lx::TimeUnit | lx::Length))) ++k;
    if (k < n() && is_mark(tok(k), "(")) {
      std::size_t close = k;
      while (close < n() && !is_mark(tok(close), ")") && !is_mark(tok(close), ".")) ++close;
      if (close >= n() || !is_mark(tok(close), ")")) return true;
      k = close + 1;
    }
    std::size_t at = k;
    if (at < n() && (is_mark(tok(at), ",") || is_mark(tok(at), ";"))) ++at;
    if (at < n() && tok(at).lower == "and") ++at;
    if (at == k || !name(at) || at + 2 >= n() || tok(at + 1).lower != "to" || !name(at + 2)) return true;
    std::size_t weight = at + 3;
    if (weight < n() && (scan_.classes[weight] & lx::Currency)) ++weight;
    if (weight >= n() || taken_[weight] || tok(weight).kind != TokenKind::Number || !std::isfinite(tok(weight).value))
      return false;
    run.items.push_back({tok(at).text, tok(at + 2).text, std::optional(weight)});
    k = m.end = weight + 1;
  }
}

bool Scanner::edges(PhraseMatch& m) {
  const PhraseInput in = input();
  std::optional<EdgeRun> run;
  // The row's captures say how its edges are written.
  const bool arrows = !m.capture(pc::kArrowEdges).empty();
  if (!m.capture(pc::kHyphenEdges).empty()) run = hyphen_edges_at(in, m.first);
  if (arrows) run = arrow_edges_at(in, m.first);
  if (!m.capture(pc::kTripleEdges).empty()) run = triple_edges_at(in, m.first);
  if (!m.capture(pc::kFrom).empty()) {
    // "Kim and Lee cannot sit together": two that must be kept apart.
    const Capture weight = m.capture(pc::kWeight);
    run.emplace();
    run->items.push_back({tok(m.capture(pc::kFrom).first).text, tok(m.capture(pc::kTo).first).text,
                          weight.empty() ? std::nullopt : std::optional(weight.first)});
    // Edges cut short by one written otherwise are none: all held.
    const bool lower = m.row->name == std::string_view("edges to, small");
    if (!weight.empty() && !more_edges_from_to(m, *run, lower)) {
      Mention& held = add(MentionKind::Held, m);
      for (std::size_t k = m.first; k < m.end; ++k) held.held += tok(k).kind == TokenKind::Number;
      held.doubt = "an edge written among the edges is not read";
      return true;
    }
    // Such a list opens its sentence or follows a colon: one that starts
    // after a comma has lost an edge before it.
    const bool story = lower || m.row->name == std::string_view("edges to");
    if (story && (run->items.size() < 3 ||
                  (m.first > 0 && !(scan_.classes[m.first - 1] & lx::SentenceEnd) && !is_mark(tok(m.first - 1), ":"))))
      return false;
    // Places written small are a graph's only where most of them meet
    // more than one edge ("campsite to ridge 800, campsite to valley 600,
    // ridge to valley 200").
    if (lower) {
      for (const Capture c : {m.capture(pc::kFrom), m.capture(pc::kTo)})
        if ((scan_.classes[c.first] & (lx::Stop | lx::ClauseJoin)) || number_word_value(tok(c.first).lower)) return false;
      std::map<std::string, int> degree;
      for (const EdgeItem& e : run->items) {
        ++degree[to_lower_full(e.from)];
        ++degree[to_lower_full(e.to)];
      }
      const auto joined = std::count_if(degree.begin(), degree.end(), [](const auto& d) { return d.second >= 2; });
      if (2 * static_cast<std::size_t>(joined) < degree.size()) return false;
    }
  }
  if (!run) return false;
  // "Profits (Ada, Ben):" names whose number comes first in each pair of
  // a table: one pair in brackets, no weight, is no graph.
  if (run->items.size() == 1 && !run->items.front().weight && is_mark(tok(m.first), "(") && m.end > m.first &&
      is_mark(tok(m.end - 1), ")"))
    return false;
  // Weights in several units of time ("25 min", "1 h") are no one list.
  std::set<std::string> units;
  for (const EdgeItem& e : run->items)
    if (e.weight && *e.weight + 1 < n())
      if (const auto unit = time_word(tok(*e.weight + 1).lower)) units.insert(*unit);
  if (units.size() > 1) {
    Mention& held = add(MentionKind::Held, m);
    for (std::size_t k = m.first; k < m.end; ++k) held.held += tok(k).kind == TokenKind::Number;
    held.doubt = "the edges are weighed in several units of time";
    return true;
  }
  Mention& out = add(MentionKind::Edges, m);
  JsonArray list;
  for (const EdgeItem& e : run->items)
    list.push_back(edge_json(e.from, e.to, e.weight ? std::optional(weight_json(*e.weight)) : std::nullopt));
  out.json = JsonValue::array(std::move(list));
  out.arrows = arrows;
  out.at = m.first;
  return true;
}

// A story read by its shape's builder: its mentions; where the builder's
// checks fail, its numbers are held with the row's doubt (read one by one
// they would be values of no story), and a story without numbers is none.
bool Scanner::story(PhraseMatch& m, std::optional<std::vector<Mention>> built) {
  if (built && built->empty()) return false;
  if (built) {
    // The story ends where its last mention does (tiers end before one
    // that is no tier).
    m.end = m.first + 1;
    for (Mention& mention : *built) {
      m.end = std::max(m.end, mention.end);
      scan_.mentions.push_back(std::move(mention));
    }
    return true;
  }
  std::size_t numbers = 0;
  for (std::size_t k = m.first; k < m.end; ++k)
    if (tok(k).kind == TokenKind::Number || tok(k).kind == TokenKind::Group) ++numbers;
  if (numbers == 0) return false;
  Mention& held = add(MentionKind::Held, m);
  held.held = numbers;
  held.doubt = m.row->doubt;
  return true;
}

// Records take their numbers only: the words between them may name values
// read after.
bool Scanner::records(PhraseMatch& m) {
  auto built = build_records(m, input());
  const bool read = built && !built->empty();
  if (!story(m, std::move(built))) return false;
  if (!read) return true;
  for (const Capture c : m.all(rc::kNumber))
    if (c.end <= m.end) take(c.first, c.end);
  m.end = m.first + 1;
  return true;
}

// A program's mentions; it takes its numbers only, and where it is no
// program nothing is read (its numbers are read one by one after).
bool Scanner::program(PhraseMatch& m) {
  std::vector<Mention> built = build_program(m, input());
  if (built.empty()) return false;
  const Capture whole{built.front().first, built.front().end};
  for (Mention& mention : built) scan_.mentions.push_back(std::move(mention));
  for (std::size_t k = whole.first; k < whole.end; ++k)
    if (tok(k).kind == TokenKind::Number && std::isfinite(tok(k).value)) take(k, k + 1);
  m.end = m.first;
  return true;
}

// Relations of constraints, each as a linear program takes it.
bool Scanner::relations(const PhraseMatch& m) {
  const Capture rels = m.capture(prc::kRelations);
  std::string text;
  for (std::size_t k = rels.first; k < rels.end; ++k) {
    if (tok(k).text != "<" && tok(k).text != ">" && tok(k).text != "=") continue;
    std::string written = tok(k).text;
    if (written != "=" && k + 1 < rels.end && tok(k + 1).text == "=" && !tok(k + 1).spaced) written += tok(++k).text;
    text += (text.empty() ? "" : ", ") + relation_text(written);
  }
  Mention& out = add(MentionKind::Relations, m);
  out.at = rels.first;
  out.text = std::move(text);
  out.every = !m.capture(prc::kEvery).empty();
  return true;
}

// A formula: its polynomial (its variables those the function names, where
// it names them), what it defines, and an objective's direction or a
// constraint's relation and right-hand side.
bool Scanner::formula(const PhraseMatch& m) {
  FormulaMention f;
  std::vector<std::string> declared;
  if (const Capture vars = m.capture(prc::kVariables); !vars.empty())
    for (std::size_t k = vars.first; k < vars.end; ++k)
      if (tok(k).kind == TokenKind::Word) declared.push_back(tok(k).text);
  Capture at = m.capture(prc::kPolynomial);
  if (const Capture var = m.capture(prc::kVariable); !var.empty()) {
    // "x <= 5": one variable, bounded as a constraint of its own.
    at = var;
    f.poly.variables = {tok(var.first).text};
    f.poly.terms[Monomial{{tok(var.first).text, 1}}] = 1;
  } else {
    const auto read = read_polynomial(scan_.tokens, at.first, declared);
    if (!read || read->end != at.end) return false;
    // A last word that opens brackets is a function's name ("sheet B2 - g(u,v)
    // = ..."): the formula is the one it names.
    if (at.end < n() && is_mark(tok(at.end), "(") && !tok(at.end).spaced && tok(at.end - 1).kind == TokenKind::Word)
      return false;
    f.poly = read->poly;
    // The formula goes on past what was read, so none of it is: one of its
    // variables right after it on its line, or a sign that opens no term
    // it could read ("+ ½y²"); a coefficient right before it ("1.2 s² - 40
    // s + 95" read from "s²"), or a sign glued before it that no formula
    // opens with ("√2y²").
    const auto same_line = [&](std::size_t k) { return tok(k).line == tok(k - 1).line; };
    const bool goes_on =
        (at.end < n() && same_line(at.end) && tok(at.end).kind == TokenKind::Word &&
         std::find(f.poly.variables.begin(), f.poly.variables.end(), tok(at.end).text) != f.poly.variables.end()) ||
        (at.end + 1 < n() && same_line(at.end + 1) &&
         (is_mark(tok(at.end), "+") || is_mark(tok(at.end), "-") || is_mark(tok(at.end), "*")));
    const Token* before = at.first > 0 ? &tok(at.first - 1) : nullptr;
    const bool came_before =
        before != nullptr &&
        ((before->kind == TokenKind::Number && tok(at.first).kind == TokenKind::Word && same_line(at.first)) ||
         (before->kind == TokenKind::Symbol && !tok(at.first).spaced && !is_mark(*before, "=") && !is_mark(*before, "(") &&
          !is_mark(*before, ":") && !is_mark(*before, "-") && !is_mark(*before, "+") && !is_mark(*before, "[")));
    if (goes_on || came_before) {
      // What the formula goes on with on its line is held with it: no
      // number of its terms is a value alone ("... + 3 w").
      std::size_t rest = at.end;
      const auto term_token = [&](const Token& t) {
        return is_mark(t, "+") || is_mark(t, "-") || is_mark(t, "*") || is_mark(t, "^") || t.kind == TokenKind::Number ||
               (t.kind == TokenKind::Word && t.text.size() <= 3 && std::islower(static_cast<unsigned char>(t.text[0])) &&
                !(scan_.classes[&t - scan_.tokens.data()] & lx::Stop));
      };
      while (goes_on && rest < n() && same_line(rest) && term_token(tok(rest))) ++rest;
      if (rest > at.end) {
        Mention& more = add(MentionKind::Held, at.end, rest);
        for (std::size_t k = at.end; k < rest; ++k) more.held += tok(k).kind == TokenKind::Number;
        take(at.end, rest);
      }
      return hold(m, {at});
    }
  }
  if (!declared.empty()) f.poly.variables = declared;
  if (const Capture lhs = m.capture(prc::kDefined); !lhs.empty()) f.lhs = tok(lhs.first).lower;
  if (const Capture sense = m.capture(prc::kSense); !sense.empty())
    f.sense = has_class(tok(sense.first).lower, lx::Most) ? 1 : -1;
  if (const Capture rel = m.capture(prc::kRelation); !rel.empty()) {
    for (std::size_t k = rel.first; k < rel.end; ++k) f.relation += tok(k).text;
    // A right side is one number: digits a blank sets apart in threes
    // ("<= 2 400") are its thousands; no other writing of two numbers is.
    const Token& right = tok(m.capture(prc::kRightSide).first);
    const auto whole = spaced_thousands(right.text);
    if (std::isnan(right.value) && !whole) return false;
    const auto rhs = exact_number(whole.value_or(right.text));
    if (!rhs) return false;
    f.rhs = *rhs;
  }
  f.role = !f.relation.empty() ? FormulaRole::Constraint
           : f.sense != 0      ? FormulaRole::Objective
           : !f.lhs.empty()    ? FormulaRole::Definition
                               : FormulaRole::Expression;
  Mention& out = add(MentionKind::Formula, m);
  out.at = at.first;
  out.formula = std::move(f);
  out.before = {label_words(scan_.tokens, {m.first > 4 ? m.first - 4 : 0, m.first}), {}};
  out.clause = clause_words(at.first, at.end);
  return true;
}

bool Scanner::precedence(const PhraseMatch& m) {
  const Capture from = m.capture(dc::kFrom), to = m.capture(dc::kTo);
  // "after 24 Dec": a day of a date, no activity.
  for (const Capture& c : {from, to})
    if (!c.empty() && tok(c.first).kind == TokenKind::Number && c.first + 1 < n() &&
        (scan_.classes[c.first + 1] & lx::Month))
      return false;
  // A match that opens on the name an order word before it took ("D starts
  // after B and after C" matched from B): which waits for which is not
  // clear, held.
  // So does one whose first names are joined to the order word by "and"
  // alone ("C waits for A and after B" matched from A).
  const auto hold = [&] {
    Mention& held = add(MentionKind::Held, m);
    held.held = 1;
    held.doubt = m.row->doubt;
    return true;
  };
  for (std::size_t k = m.first, looked = 0; k-- > 0 && looked < 3;) {
    if (scan_.classes[k] & (lx::Precedes | lx::Follows)) return hold();
    if (!(scan_.classes[k] & lx::Stop) && !is_mark(tok(k), ",")) break;
    ++looked;
  }
  const Capture first = from.first < to.first ? from : to, second = from.first < to.first ? to : from;
  // "I need x* and the multiplier": the writer, no activity I, before a
  // verb an activity would take with its "s".
  if (first.end == first.first + 1 && tok(first.first).text == "I" && first.end < n() &&
      (tok(first.end).lower == "need" || tok(first.end).lower == "require" || tok(first.end).lower == "follow"))
    return false;
  bool joined_only = first.end + 1 < second.first;
  for (std::size_t k = first.end; k + 1 < second.first && joined_only; ++k)
    joined_only = is_mark(tok(k), ",") || tok(k).lower == "and";
  if (joined_only) return hold();
  // A list after the order word that runs into the next clause ("K before
  // M, L and M before N"): its names after the last comma open that clause,
  // read on its own.
  Capture from_side = from, to_side = to;
  std::optional<std::size_t> rest;
  {
    std::optional<std::size_t> comma;
    for (std::size_t k = second.first; k < second.end; ++k)
      if (is_mark(tok(k), ",")) comma = k;
    std::size_t k = second.end;
    if (comma && k + 2 < n() && tok(k).lower == "and" && is_node_name(tok(k + 1), scan_.classes[k + 1])) {
      ++k;
      while (k < n() && is_node_name(tok(k), scan_.classes[k])) ++k;
      // ... through the verb that joins them ("and M is done before N").
      for (std::size_t verb = 0; verb < 3 && k < n() && tok(k).kind == TokenKind::Word &&
                                 !(scan_.classes[k] & (lx::Precedes | lx::Follows));
           ++verb)
        ++k;
      if (k < n() && (scan_.classes[k] & (lx::Precedes | lx::Follows))) {
        (second.first == to.first ? to_side : from_side).end = *comma;
        rest = *comma + 1;
      }
    }
  }
  // Names written twice on one side ("B and B") are no list of activities;
  // a name on both sides would wait for itself: a misreading, held.
  WordSet names[2];
  for (int i = 0; i < 2; ++i) {
    const Capture side = i == 0 ? from_side : to_side;
    for (std::size_t a = side.first; a < side.end; ++a)
      if (tok(a).kind == TokenKind::Word && is_node_name(tok(a), scan_.classes[a]) &&
          !names[i].insert(tok(a).text).second)
        return false;
  }
  for (const std::string& name : names[1]) {
    if (!names[0].contains(name)) continue;
    Mention& held = add(MentionKind::Held, m);
    held.held = 1;
    held.doubt = m.row->doubt;
    return true;
  }
  JsonArray list;
  for (std::size_t a = from_side.first; a < from_side.end; ++a)
    for (std::size_t b = to_side.first; b < to_side.end; ++b)
      if (is_node_name(tok(a), scan_.classes[a]) && tok(a).kind == TokenKind::Word &&
          is_node_name(tok(b), scan_.classes[b]) && tok(b).kind == TokenKind::Word)
        list.push_back(edge_json(tok(a).text, tok(b).text, {}));
  // "Supplier needs 3 days": a need of a time, no order of activities.
  if (list.empty()) return false;
  Mention& out = add(MentionKind::Precedence, m);
  out.json = JsonValue::array(std::move(list));
  if (rest) {
    out.end = *rest - 1;
    // The clause after it, read where it starts; unread, its names hold
    // the order back.
    const std::size_t read_to = step(*rest, m.row->pass);
    if (read_to == *rest + 1 && !taken_[*rest]) {
      Mention& held = add(MentionKind::Held, *rest, m.end);
      held.held = 1;
      held.doubt = m.row->doubt;
    }
  }
  return true;
}

bool Scanner::endpoints(const PhraseMatch& m) {
  // A place of two names ("the East Door") is no place of one: neither end
  // is read rather than a part of its name.
  for (const Capture end : {m.capture(vc::kFrom), m.capture(vc::kTo)}) {
    const std::size_t next = end.first + 1;
    if (next < n() && tok(next).kind == TokenKind::Word && tok(next).line == tok(end.first).line &&
        !(scan_.classes[next] & lx::Stop) && std::isupper(static_cast<unsigned char>(tok(next).text.front())))
      return false;
  }
  Mention& out = add(MentionKind::Endpoints, m);
  out.from = tok(m.capture(vc::kFrom).first).text;
  out.to = tok(m.capture(vc::kTo).first).text;
  return true;
}

// "x = 3", "S = $40", "c = [2, 5]", "sense: maximize": only a symbol of an
// input of this model (a note such as "Hint: 5 machines" is no assignment).
bool Scanner::assignment(const PhraseMatch& m) {
  const Capture symbol = m.capture(vc::kSymbol), list = m.capture(vc::kAssignedList),
                rows = m.capture(vc::kAssignedRows);
  const std::string& written = tok(symbol.first).lower;
  if (!index_.symbols.contains(written) && !has_class(written, lx::Greek)) return false;
  // "Setup cost: 2000", "on each criterion: [...]": a word that is a symbol
  // elsewhere ends a label here.
  if (code_point_count(written) >= 3 && symbol.first > 0 && tok(symbol.first - 1).line == tok(symbol.first).line &&
      (is_label_word(tok(symbol.first - 1), scan_.classes[symbol.first - 1]) ||
       (scan_.classes[symbol.first - 1] & lx::Every)))
    return false;
  // "capacities in Mbit/s: ...": the end of a unit, no symbol.
  if (symbol.first > 0 && is_mark(tok(symbol.first - 1), "/") && !tok(symbol.first).spaced) return false;
  // "Erlang B: 4 erlangs": the letter ends a capability's name.
  if (symbol.first > 0 && tok(symbol.first - 1).kind == TokenKind::Word) {
    const std::string pair = tok(symbol.first - 1).lower + " " + written;
    for (const IndexEntry& e : index_.entries)
      if (e.name_pairs.contains(pair)) return false;
  }
  // "Demand: 12000": an everyday word that is some capability's symbol,
  // given one number, labels it; its own capability reads the label too.
  if (code_point_count(written) >= 4 && !has_class(written, lx::Greek) && rows.empty() && list.empty() &&
      !m.capture(vc::kAssignedValue).empty()) {
    std::size_t v = m.capture(vc::kAssignedValue).first;
    if (v + 1 < n() && (scan_.classes[v] & lx::Currency)) ++v;  // "Costs: $2,500"
    if (tok(v).kind == TokenKind::Number) return false;
  }
  if (!rows.empty()) {
    // "X = 250 16 12; 200 16 8": rows assigned.
    const auto read = semicolon_rows_at(input(), rows.first);
    if (!read) return false;
    JsonArray matrix;
    for (const RowRead& row : read->rows) {
      if (row.group) return false;
      JsonArray values;
      for (const RunNumber& r : row.run.items) values.push_back(JsonValue::number(tok(r.at).value));
      matrix.push_back(JsonValue::array(std::move(values)));
    }
    Mention& out = add(MentionKind::Assignment, m);
    out.symbol = written;
    out.at = symbol.first;
    out.value_at = rows.first;
    out.json = JsonValue::array(std::move(matrix));
    out.end = read->end;
    return true;
  }
  if (!list.empty()) {
    // "B: 5 3 8 6", "c = 3, 4 and 5": a list assigned.
    const auto run = number_run_at(input(), list.first);
    // "mu = 9 and 2 servers": two numbers joined by "and" are never a list.
    if (!run || (run->items.size() == 2 && has_class(tok(run->items[1].at - 1).lower, lx::And))) return false;
    Mention& out = add(MentionKind::Assignment, m);
    out.symbol = written;
    out.at = symbol.first;
    out.value_at = list.first;
    JsonArray values;
    for (const RunNumber& r : run->items)
      values.push_back(JsonValue::number(r.percent ? tok(r.at).value / 100.0 : tok(r.at).value));
    out.json = JsonValue::array(std::move(values));
    out.end = run->end;
    return true;
  }
  const Capture value = m.capture(vc::kAssignedValue);
  // "costs: Home-Bridge 5, ...": a colon that opens a list of named values;
  // "costs: from Home to ...": one that opens a sentence.
  // "types: type A weighs ...": one that opens a name.
  const Token& v = tok(value.end - 1);
  const bool opens_name = value.end < n() && tok(value.end).kind == TokenKind::Word &&
                          tok(value.end).text.size() == 1 &&
                          std::isupper(static_cast<unsigned char>(tok(value.end).text[0]));
  if (v.kind == TokenKind::Word && (hyphen_pair(v) || (value.end < n() && tok(value.end).kind == TokenKind::Number) ||
                                    opens_name || (scan_.classes[value.end - 1] & (lx::Stop | lx::ClauseJoin))))
    return false;
  // "Line A: 2X + 4Y <= 80": the number opens a term of a formula.
  if (v.kind == TokenKind::Number && value.end + 1 < n() && tok(value.end).kind == TokenKind::Word &&
      !tok(value.end).spaced && tok(value.end + 1).kind == TokenKind::Symbol) {
    const std::string& term = tok(value.end).lower;
    const std::string& next = tok(value.end + 1).text;
    const bool variable = std::isalpha(static_cast<unsigned char>(term[0])) &&
                          std::all_of(term.begin() + 1, term.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (variable && (next == "+" || next == "-" || next == "<" || next == ">" || next == "=" || next == "\u2264" ||
                     next == "\u2265"))
      return false;
  }
  Mention& out = add(MentionKind::Assignment, m);
  out.symbol = written;
  out.at = symbol.first;
  out.value_at = value.end - 1;
  if (tok(out.value_at).kind == TokenKind::Number) {
    out.value = tok(out.value_at).value;
    out.text = tok(out.value_at).text;
    static const Pattern kProduct{
        "ANYNUM (('x'|'times'|'*') CUR? NUM | ~XNUM | PCT TAIL? 'of' (!JOIN WORD|CUR){0,6} NUM)"};
    const auto product = match_pattern(kProduct, input(), out.value_at);
    if (product) {
      out.product = true;
      out.end = product->end;
      out.held = 2;
    }
  }
  return true;
}

// A risk of running out read as the service level it leaves: its label is
// the level's, its value one less the share.
bool Scanner::complement(const PhraseMatch& m) {
  if (!number(m, m.capture(vc::kRisk), false)) return false;
  Mention& out = scan_.mentions.back();
  const auto level = out.percent ? decimal_times(out.text, -1, 100, 1, 1) : std::nullopt;
  if (!level || !std::isfinite(out.value) || out.value <= 0 || out.value >= 100) {
    scan_.mentions.pop_back();
    return false;
  }
  out.text = *level;
  out.value = read_decimal_float(*level).value_or(out.value);
  out.percent = false;
  out.before = {{"service", "level"}, {m.first, m.end}};
  out.after = {};
  out.clause = {};
  out.first = m.first;
  out.end = std::max(out.end, m.end);
  return true;
}

// Whether each of `totals` is the sum of its column in `rows`.
bool adds_up(const JsonArray& rows, const JsonArray& totals) {
  if (rows.empty()) return false;
  for (std::size_t c = 0; c < totals.size(); ++c) {
    if (!totals[c].is_number()) continue;
    double sum = 0;
    for (const JsonValue& row : rows) {
      const JsonArray& cells = row.as_array();
      if (c >= cells.size() || !cells[c].is_number()) return false;
      sum += number_value(cells[c]);
    }
    const double total = number_value(totals[c]);
    if (std::abs(sum - total) > 1e-9 * std::max(1.0, std::abs(total))) return false;
  }
  return true;
}

// A game's table whose every cell is a pair ("4 / 3") under its rows'
// names: the first numbers are the row party's, the second the column
// party's.
bool Scanner::pair_table(const TableRead& table) {
  const std::size_t width = table.rows.front().size();
  if (width < 3 || table.rows.size() < 2) return false;
  const auto number_at = [&](std::size_t& k, std::size_t end) -> std::optional<double> {
    const bool minus = k + 1 < end && is_mark(tok(k), "-");
    if (minus) ++k;
    if (k >= end || tok(k).kind != TokenKind::Number || !std::isfinite(tok(k).value)) return std::nullopt;
    return tok(k++).value * (minus ? -1 : 1);
  };
  // "4 / 3", "4,3" or "(4, 3)": the first number the row party's.
  const auto pair_cell = [&](const TableCell& c) -> std::optional<std::pair<double, double>> {
    std::size_t k = c.first;
    const std::size_t end = c.end;
    if (end == k + 1 && tok(k).kind == TokenKind::Group && tok(k).text.starts_with("(")) {
      const auto pair = parse_value_text(tok(k).text);
      if (!pair || !pair->is_array() || pair->as_array().size() != 2 || !pair->as_array()[0].is_number() ||
          !pair->as_array()[1].is_number())
        return std::nullopt;
      return std::pair{number_value(pair->as_array()[0]), number_value(pair->as_array()[1])};
    }
    const auto a = number_at(k, end);
    if (!a || k >= end) return std::nullopt;
    const bool slash = is_mark(tok(k), "/") && (tok(k).spaced || (k + 1 < end && tok(k + 1).spaced));
    if (!slash && !is_mark(tok(k), ",")) return std::nullopt;
    ++k;
    const auto b = number_at(k, end);
    if (!b || k != end) return std::nullopt;
    return std::pair{*a, *b};
  };
  JsonArray first, second;
  for (const auto& row : table.rows) {
    if (row.size() != width) return false;
    JsonArray a, b;
    for (std::size_t c = 1; c < width; ++c) {
      const auto p = pair_cell(row[c]);
      if (!p) return false;
      a.push_back(JsonValue::number(p->first));
      b.push_back(JsonValue::number(p->second));
    }
    first.push_back(JsonValue::array(std::move(a)));
    second.push_back(JsonValue::array(std::move(b)));
  }
  for (auto* matrix : {&first, &second}) {
    Mention& out = add(MentionKind::List, table.first, table.end);
    out.json = JsonValue::array(std::move(*matrix));
    out.part = matrix == &first ? Part::PairsFirst : Part::PairsSecond;
  }
  take(table.first, table.end);
  return true;
}

// Constraints written in algebra with no objective, beside what each
// variable earns or costs listed after a word of money ("margin: scones
// € 0,90, tarts € 1,10" of "scones (x)" and "tarts (y)", "profit 4 per cake
// tray, 7 per bread tray"): the objective. Each number goes to the variable
// named beside it; where none is named, in the variables' order.
void Scanner::objective_of_a_money_list() {
  std::vector<std::string> vars;
  for (const Mention& m : scan_.mentions) {
    if (m.kind != MentionKind::Formula) continue;
    if (m.formula->role != FormulaRole::Constraint) return;
    for (const std::string& v : m.formula->poly.variables)
      if (std::find(vars.begin(), vars.end(), v) == vars.end()) vars.push_back(v);
  }
  if (vars.size() < 2 || vars.size() > 6) return;
  std::sort(vars.begin(), vars.end());
  // "scones (x)": a name of a variable.
  std::map<std::string, std::string> named;
  for (std::size_t k = 1; k + 2 < n(); ++k)
    if (is_mark(tok(k), "(") && is_mark(tok(k + 2), ")") && tok(k - 1).kind == TokenKind::Word &&
        std::find(vars.begin(), vars.end(), tok(k + 1).lower) != vars.end())
      named[normalize_word(tok(k - 1).lower)] = tok(k + 1).lower;
  if (money_by_definitions(vars)) return;
  for (std::size_t k = 0; k < n(); ++k) {
    if (tok(k).kind != TokenKind::Word) continue;
    const std::string w = normalize_word(tok(k).lower);
    // Nouns of money that label a list; a verb ("earns 300") labels one value.
    static constexpr std::string_view kMoney[] = {"profit", "margin", "cost", "price", "revenue", "contribution"};
    if (std::find(std::begin(kMoney), std::end(kMoney), w) == std::end(kMoney)) continue;
    // Each number, with the variable named before it (since the last number)
    // and after it (up to the next).
    struct Listed {
      std::size_t at;
      std::string before, after;
    };
    std::vector<Listed> numbers;
    std::string name;
    bool other = false;
    std::size_t j = k + 1;
    for (; j < n() && !(scan_.classes[j] & lx::SentenceEnd) && tok(j).line == tok(k).line; ++j) {
      const Token& t = tok(j);
      if (t.kind == TokenKind::Number) {
        const bool in_formula = std::any_of(scan_.mentions.begin(), scan_.mentions.end(), [&](const Mention& m) {
          return m.kind != MentionKind::Number && j >= m.first && j < m.end;
        });
        if (in_formula || !std::isfinite(t.value)) {
          other = true;
          break;
        }
        numbers.push_back({j, name, {}});
        name.clear();
      } else if (t.kind == TokenKind::Word) {
        if (const auto v = named.find(normalize_word(t.lower)); v != named.end()) {
          name = v->second;
          if (!numbers.empty() && numbers.back().after.empty()) numbers.back().after = v->second;
        }
      } else if (t.kind != TokenKind::Symbol) {
        other = true;
        break;
      }
    }
    if (other || numbers.size() != vars.size()) continue;
    const auto all = [&](std::string Listed::*side) {
      return std::all_of(numbers.begin(), numbers.end(), [&](const Listed& x) { return !(x.*side).empty(); });
    };
    const bool none = std::all_of(numbers.begin(), numbers.end(),
                                  [](const Listed& x) { return x.before.empty() && x.after.empty(); });
    std::string Listed::*side = all(&Listed::before) ? &Listed::before : &Listed::after;
    if (!none && !all(side)) return;
    Polynomial poly;
    poly.variables = vars;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const std::string& v = none ? vars[i] : numbers[i].*side;
      if (poly.terms.contains(Monomial{{v, 1}})) return;
      const auto q = exact_number(tok(numbers[i].at).text);
      if (!q) return;
      poly.terms[Monomial{{v, 1}}] = *q;
    }
    if (poly.terms.size() != vars.size()) return;
    return objective_of_money(std::move(poly), w, k, j, numbers.back().at + 1);
  }
}

// The objective a list of money gives: its numbers, in [from, to), leave
// the mentions; the way the words say beside a word of money ("the most
// profit", "earns the most"), else, where no word says which way, the
// money's own way. "At most" is a bound.
void Scanner::objective_of_money(Polynomial poly, const std::string& w, std::size_t from, std::size_t to,
                                 std::size_t taken_to) {
  std::erase_if(scan_.mentions, [&](const Mention& m) {
    return m.kind == MentionKind::Number && m.at > from && m.at < to;
  });
  Mention& out = add(MentionKind::Formula, from, taken_to);
  FormulaMention f;
  f.poly = std::move(poly);
  f.role = FormulaRole::Expression;
  int said = 0;
  bool way_said = false, mixed = false;
  for (std::size_t d = 0; d < n(); ++d) {
    if (!(scan_.classes[d] & (lx::Most | lx::Least)) || (d > 0 && tok(d - 1).lower == "at")) continue;
    way_said = true;
    const int way = (scan_.classes[d] & lx::Most) ? 1 : -1;
    // Beside a word of money ("largest profit", "earns the most").
    for (std::size_t e = d > 2 ? d - 2 : 0; e < n() && e <= d + 2; ++e)
      if (e != d && tok(e).kind == TokenKind::Word && way_of_money({normalize_word(tok(e).lower)}) != 0) {
        mixed = mixed || (said != 0 && said != way);
        said = way;
      }
  }
  if (const int way = mixed ? 0 : said != 0 ? said : way_said ? 0 : way_of_money({w}); way != 0) {
    f.sense = way;
    f.role = FormulaRole::Objective;
  }
  out.formula = std::move(f);
  out.before = {{w}, {}};
  take(from, taken_to);
}

// Variables defined in one sentence each with what it earns or costs ("x =
// model A at 35 EUR profit each, y = model B at 50 EUR each"): one number
// in each definition, a word of money among them.
bool Scanner::money_by_definitions(const std::vector<std::string>& vars) {
  const auto defines = [&](std::size_t k) {
    return k + 2 < n() && tok(k).kind == TokenKind::Word &&
           std::find(vars.begin(), vars.end(), tok(k).lower) != vars.end() && is_mark(tok(k + 1), "=") &&
           tok(k + 2).kind == TokenKind::Word;
  };
  for (std::size_t k = 0; k < n(); ++k) {
    if (!defines(k)) continue;
    Polynomial poly;
    poly.variables = vars;
    std::string money;
    std::size_t j = k, last = k;
    while (j < n() && defines(j)) {
      const std::string v = tok(j).lower;
      std::optional<std::size_t> number;
      std::size_t e = j + 2;
      for (; e < n() && !defines(e) && !(scan_.classes[e] & lx::SentenceEnd); ++e) {
        if (tok(e).kind == TokenKind::Number) {
          if (number) return false;
          number = e;
        } else if (tok(e).kind == TokenKind::Word && money.empty() && way_of_money({normalize_word(tok(e).lower)})) {
          money = normalize_word(tok(e).lower);
        }
      }
      if (!number || poly.terms.contains(Monomial{{v, 1}})) return false;
      const auto q = exact_number(tok(*number).text);
      if (!q) return false;
      poly.terms[Monomial{{v, 1}}] = *q;
      last = *number;
      j = e;
    }
    if (poly.terms.size() != vars.size() || money.empty()) return false;
    objective_of_money(std::move(poly), money, k, last + 1, last + 1);
    return true;
  }
  return false;
}

// The one table of a message that lists criteria in columns; none where
// there are several.
const Mention* Scanner::criteria_table() const {
  const Mention* table = nullptr;
  for (const Mention& m : scan_.mentions)
    if (m.table && m.columns.size() >= 2) {
      if (table != nullptr) return nullptr;
      table = &m;
    }
  return table;
}

// The one column whose header holds the word.
std::optional<std::size_t> Scanner::column_named(const Mention& table, const std::string& w) const {
  std::optional<std::size_t> found;
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    const auto& words = table.columns[c].words;
    if (std::find(words.begin(), words.end(), w) == words.end()) continue;
    if (found) return std::nullopt;
    found = c;
  }
  return found;
}

// A line of weights beside a table of criteria ("Weights: fee 0,6 - range
// 0,4", "weights 0.7 / 0.3", "Weights: 30 % fee, 70 % comfort"): one weight
// per column, each by the column's name beside it, or in the columns'
// order where none is named.
void Scanner::weights_line() {
  const Mention* table = criteria_table();
  if (table == nullptr) return;
  const std::size_t count = table->columns.size();
  const auto column_of = [&](std::size_t j) -> std::optional<std::size_t> {
    if (tok(j).kind != TokenKind::Word) return std::nullopt;
    return column_named(*table, normalize_word(tok(j).lower));
  };
  for (std::size_t k = 0; k < n(); ++k) {
    if (taken_[k] || tok(k).kind != TokenKind::Word || normalize_word(tok(k).lower) != "weight") continue;
    if (k > 0 && tok(k - 1).line == tok(k).line && tok(k - 1).kind != TokenKind::Symbol) continue;  // opens its line
    std::size_t end = k + 1;
    while (end < n() && tok(end).line == tok(k).line && !is_mark(tok(end), ".")) ++end;
    std::vector<std::size_t> numbers;
    for (std::size_t j = k + 1; j < end; ++j)
      if (tok(j).kind == TokenKind::Number) numbers.push_back(j);
    if (numbers.size() != count || taken_[numbers.front()]) continue;
    // The columns named before each number and after each; one side that
    // names every column once settles the order, else the columns' own.
    std::vector<std::optional<std::size_t>> before(count), after(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = numbers[i];
      if (!std::isfinite(tok(at).value)) return;
      for (std::size_t j = at; j-- > (i == 0 ? k + 1 : numbers[i - 1] + 1) && !before[i];) before[i] = column_of(j);
      for (std::size_t j = at + 1; j < (i + 1 < count ? numbers[i + 1] : end) && !after[i]; ++j) after[i] = column_of(j);
    }
    const auto settles = [&](const std::vector<std::optional<std::size_t>>& side) {
      std::vector<bool> seen(count, false);
      for (const auto& c : side) {
        if (!c || seen[*c]) return false;
        seen[*c] = true;
      }
      return true;
    };
    const auto in_order = [&](const std::vector<std::optional<std::size_t>>& side) {
      for (std::size_t i = 0; i < count; ++i)
        if (side[i] && *side[i] != i) return false;
      return true;
    };
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    if (settles(before)) {
      for (std::size_t i = 0; i < count; ++i) order[i] = *before[i];
    } else if (settles(after)) {
      for (std::size_t i = 0; i < count; ++i) order[i] = *after[i];
    } else if (!in_order(before) && !in_order(after)) {
      return;
    }
    // "30 / 40 / 30 %": one sign after the last is the unit of them all
    // ("pct" and "percent" as well as "%");
    // signs on some others and not all are no writing of one unit.
    std::vector<bool> percent(count);
    for (std::size_t i = 0; i < count; ++i) percent[i] = numbers[i] + 1 < end && percent_marks(scan_.tokens, numbers[i]) != 0;
    const auto signs = static_cast<std::size_t>(std::count(percent.begin(), percent.end(), true));
    if (signs == 1 && percent.back()) percent.assign(count, true);
    else if (signs != 0 && signs != count) return;
    JsonArray values(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = numbers[i];
      values[order[i]] = JsonValue::number(percent[i] ? tok(at).value / 100.0 : tok(at).value);
    }
    // A clause after the weights ("; fee: lower is better", ", noise lower
    // is better") is no part of them.
    std::size_t last = numbers.back() + 1;
    while (last < end && !is_mark(tok(last), ";") && !is_mark(tok(last), "(") && !is_mark(tok(last), ",")) ++last;
    Mention& out = add(MentionKind::Assignment, k, last);
    out.symbol = "w";
    out.value_at = numbers.front();
    out.json = JsonValue::array(std::move(values));
    take(k, last);
    return;
  }
}

// Which way each criterion of a table is better, said in its header
// ("fee € (lower better)") or in clauses that name it ("Fee and noise:
// lower is better", "fee = cost", "Fee should be low, range high"), with
// "the rest", "the others" for those not named: -1 where less is better, 1
// where more is. Read only where every criterion is settled once.
void Scanner::criteria_ways() {
  const Mention* table = criteria_table();
  if (table == nullptr) return;
  const std::size_t count = table->columns.size();
  const auto way_of = [](const std::string& w) {
    static constexpr std::string_view kLess[] = {"lower", "low",      "less",     "smaller", "small", "cheaper",
                                                 "cost",  "minimise", "minimize", "fewer",   "min"};
    static constexpr std::string_view kMore[] = {"higher", "high",     "more",     "larger",  "large", "bigger",
                                                 "benefit", "maximise", "maximize", "greater", "max"};
    if (std::find(std::begin(kLess), std::end(kLess), w) != std::end(kLess)) return -1;
    if (std::find(std::begin(kMore), std::end(kMore), w) != std::end(kMore)) return 1;
    return 0;
  };
  std::vector<int> ways(count, 0);
  // The header: "(lower better)", "higher-better".
  for (std::size_t c = 0; c < count; ++c) {
    const auto& words = table->columns[c].words;
    if (std::find(words.begin(), words.end(), "better") == words.end()) continue;
    int way = 0;
    for (const std::string& w : words)
      if (const int x = way_of(w); x != 0) way = way == 0 || way == x ? x : 2;
    if (way == 2) return;
    ways[c] = way;
  }
  // Clauses outside the table. A clause of nothing but criteria ("mass
  // and pack size" after "smaller is better for price,") continues the
  // list of the clause beside it in its sentence.
  const auto column_of = [&](const std::string& w) { return column_named(*table, w); };
  struct Clause {
    std::size_t first, end;
    std::vector<std::size_t> named;
    int way = 0;
    bool others = false, in_table = false, only_names = true, comma_after = false, except = false;
  };
  std::vector<Clause> pieces;
  for (std::size_t k = 0; k < n();) {
    Clause c{k, k, {}};
    std::size_t end = k;
    // A bracket holds a clause of its own ("headroom 30% (price: lower is better)").
    while (end < n() && tok(end).line == tok(k).line && !is_mark(tok(end), ",") && !is_mark(tok(end), ";") &&
           !is_mark(tok(end), "(") && !is_mark(tok(end), ")") && !(scan_.classes[end] & lx::SentenceEnd))
      ++end;
    c.end = end;
    for (std::size_t j = k; j < end; ++j) {
      c.in_table = c.in_table || (j >= table->first && j < table->end) || taken_[j];
      if (tok(j).kind != TokenKind::Word) {
        c.only_names = false;
        continue;
      }
      std::optional<std::size_t> column;
      for (const std::string& piece : word_pieces(tok(j).lower)) {
        const std::string w = normalize_word(piece);
        if (const auto col = column_of(w)) {
          column = col;
          continue;
        }
        if (const int x = way_of(w); x != 0) c.way = c.way == 0 || c.way == x ? x : 2;
        c.others = c.others || w == "rest" || w == "other" || w == "others" || w == "remaining" || w == "all" ||
                   w == "every";
        // "all but price", "all except fee": the criteria named go the other way.
        c.except = c.except || w == "except" || w == "but" || w == "excluding" || w == "apart" || w == "besides";
        if (w != "and" && w != "or" && w != "the" && w != "for" && w != "both") c.only_names = false;
      }
      if (column && std::find(c.named.begin(), c.named.end(), *column) == c.named.end()) c.named.push_back(*column);
    }
    c.comma_after = end < n() && tok(end).line == tok(k).line && is_mark(tok(end), ",");
    // Past the mark that ended the clause; a new line ends one too.
    k = end < n() && tok(end).line == tok(k).line ? end + 1 : std::max(end, k + 1);
    pieces.push_back(std::move(c));
  }
  // A bracket that says only a way says it of the clause before it ("Fee
  // and mass count as costs (smaller wins)").
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    Clause& c = pieces[i];
    Clause& before = pieces[i - 1];
    if (c.way == 0 || !c.named.empty() || c.others || c.first == 0 || !is_mark(tok(c.first - 1), "(") ||
        before.in_table || tok(before.first).line != tok(c.first).line)
      continue;
    if (before.way != 0 && before.way != c.way) return;
    before.way = c.way;
    c.way = 0;
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Clause& c = pieces[i];
    if (c.way != 0 || !c.only_names || c.named.empty() || c.in_table) continue;
    // The clause before it, or else the one after it, joined to it by a comma.
    Clause* with = nullptr;
    for (std::size_t j = i; j > 0 && pieces[j - 1].comma_after && !with; --j)
      if (pieces[j - 1].way != 0) with = &pieces[j - 1];
      else if (!pieces[j - 1].only_names) break;
    for (std::size_t j = i; !with && j + 1 < pieces.size() && pieces[j].comma_after; ++j)
      if (pieces[j + 1].way != 0) with = &pieces[j + 1];
      else if (!pieces[j + 1].only_names) break;
    if (with == nullptr) continue;
    for (const std::size_t col : c.named)
      if (std::find(with->named.begin(), with->named.end(), col) == with->named.end()) with->named.push_back(col);
  }
  int rest = 0;
  std::vector<std::pair<std::size_t, std::size_t>> clauses;
  for (const Clause& c : pieces) {
    // "Apart from price, ...": an exception in a clause of its own.
    if (!c.in_table && c.way == 0 && c.except && !c.named.empty()) return;
    if (c.in_table || c.way == 0) continue;
    // A way said of something no column names ("Fee is lower-better" of
    // a column "€/parcel") leaves the criteria unread.
    if (c.way == 2 || (c.named.empty() && !c.others)) return;
    if (c.except && !(c.others && !c.named.empty())) return;
    for (const std::size_t col : c.named) {
      const int way = c.except ? -c.way : c.way;
      if (ways[col] != 0 && ways[col] != way) return;
      ways[col] = way;
    }
    if (c.except) {
      rest = c.way;
      continue;
    }
    if (c.others && c.named.empty()) {
      rest = c.way;
      clauses.emplace_back(c.first, c.end);
    }
  }
  // "Fee and noise: lower is better": where only one way is said,
  // the criteria it does not name go the other way.
  int said = 0;
  for (const int w : ways)
    if (w != 0) said = said == 0 || said == w ? w : 2;
  if (rest == 0 && (said == 1 || said == -1)) rest = -said;
  for (int& w : ways)
    if (w == 0) w = rest;
  if (std::any_of(ways.begin(), ways.end(), [](int w) { return w == 0; })) return;
  JsonArray values;
  for (const int w : ways) values.push_back(JsonValue::integer(w));
  const std::size_t at = table->first;  // `add` may move the table's mention
  for (const auto& [from, to] : clauses) take(from, to);  // "the rest" counts nothing
  Mention& out = add(MentionKind::Assignment, at, at);
  out.symbol = "types";
  out.value_at = at;
  out.json = JsonValue::array(std::move(values));
}

// A message's tables, read before its words: each row of numbers under the
// header's column names, named by its first cell; a table with a cell that
// is no number where numbers stand is left to the words.
void Scanner::tables() {
  const auto cell_words = [&](const TableCell& c) {
    return LabelWords{tarnek::cell_words(scan_.tokens, c), {c.first, c.end}};
  };
  for (const TableRead& table : find_tables(scan_.tokens)) {
    const std::size_t width = table.rows.front().size();
    const auto value_cell = [&](const TableCell& c) {
      std::size_t k = c.first;
      if (k < c.end && (scan_.classes[k] & lx::Currency)) ++k;
      if (k < c.end && is_mark(tok(k), "-") && k + 1 < c.end) ++k;  // a sign set apart
      if (!(k < c.end && tok(k).kind == TokenKind::Number && std::isfinite(tok(k).value))) return std::optional<std::size_t>();
      // A time of day ("10:30") names a row or a column, as a word would.
      if (k + 2 < c.end && is_mark(tok(k + 1), ":") && !tok(k + 1).spaced && !tok(k + 2).spaced &&
          tok(k + 2).kind == TokenKind::Number && tok(k + 2).text.size() == 2)
        return std::optional<std::size_t>();
      // Two numbers a spaced slash sets apart in one cell ("310 / 360") are
      // no one value; "1/3" is a fraction.
      if (k + 2 < c.end && is_mark(tok(k + 1), "/") && (tok(k + 1).spaced || tok(k + 2).spaced) &&
          tok(k + 2).kind == TokenKind::Number)
        return std::optional<std::size_t>();
      // ... nor are two a comma sets apart ("12, 12": two parties' payoffs).
      if (k + 2 < c.end && is_mark(tok(k + 1), ",") && tok(k + 2).kind == TokenKind::Number)
        return std::optional<std::size_t>();
      return std::optional(k);
    };
    const auto words_only = [&](const TableCell& c) {
      for (std::size_t k = c.first; k < c.end; ++k)
        if (tok(k).kind != TokenKind::Word) return false;
      return c.end > c.first;
    };
    // A first column of numbers that its header says name the rows
    // ("Order# | hours | due", "ID;...") holds names, no values: each a
    // different whole number.
    const auto numbered_rows = [&] {
      std::vector<double> ids;
      for (const auto& r : table.rows) {
        if (r[0].end != r[0].first + 1 || tok(r[0].first).kind != TokenKind::Number) return false;
        const double x = tok(r[0].first).value;
        if (!(x >= 0) || x != std::trunc(x) || std::find(ids.begin(), ids.end(), x) != ids.end()) return false;
        ids.push_back(x);
      }
      return true;
    };
    const auto id_column = [&] {
      if (table.header.size() != width) return false;
      // The header holds nothing but such a name ("Order #", "ID", "Job
      // no."), not an attribute of a thing ("First machine").
      const TableCell& h = table.header[0];
      if (h.end == h.first + 2 && tok(h.first).kind == TokenKind::Word && is_mark(tok(h.first + 1), "#"))
        return numbered_rows();  // "Order#"
      bool id = false;
      for (std::size_t k = h.first; k < h.end; ++k) {
        const bool names = (scan_.classes[k] & lx::IdNoun) || is_mark(tok(k), "#") || tok(k).lower == "id" ||
                           tok(k).lower == "no";
        if (!names && !is_mark(tok(k), ".")) return false;
        id = id || names;
      }
      return id && numbered_rows();
    };
    // A header over a blank corner says the first column names the rows,
    // numbers too ("1 2 3" over "1  0 8 10").
    const bool named = std::all_of(table.rows.begin(), table.rows.end(),
                                   [&](const auto& r) { return r[0].end > r[0].first && !value_cell(r[0]); }) ||
                       id_column() || (table.header.size() + 1 == width && numbered_rows());
    if (named && pair_table(table)) continue;
    if (named)
      if (auto program = build_table_program(scan_.tokens, scan_.classes, table)) {
        for (Mention& m : program->mentions) scan_.mentions.push_back(std::move(m));
        take(table.first, table.end);
        for (const auto& [first, end] : program->taken) take(first, end);
        continue;
      }
    JsonArray rows;
    std::vector<LabelWords> row_labels;
    std::vector<std::pair<LabelWords, std::vector<std::string>>> word_rows;
    bool numbers = true;
    std::size_t cells = 0;
    std::optional<JsonArray> totals;
    // A grid ticked with marks ("x", "✓") says which thing has which: a mark
    // is 1, a blank 0.
    const auto mark_cell = [&](const TableCell& c) {
      if (c.end != c.first + 1) return false;
      const std::string& w = tok(c.first).lower;
      return w == "x" || w == "\u2713" || w == "\u2714" || w == "yes" || w == "y";
    };
    bool marked = named && table.rows.size() >= 2;
    std::size_t marks = 0;
    for (const auto& row : table.rows)
      for (std::size_t a = 1; a < width && marked; ++a) {
        if (mark_cell(row[a])) ++marks;
        else if (row[a].end != row[a].first && !value_cell(row[a])) marked = false;
      }
    marked = marked && marks >= 2;
    for (const auto& row : table.rows) {
      JsonArray values;
      values.reserve(width);
      // A last row that opens with a word of totals where the first column
      // holds values too ("Total | 1,00" under amounts and their chances):
      // it totals the columns after the first.
      if (!named && &row == &table.rows.back() && row[0].end == row[0].first + 1 &&
          has_class(tok(row[0].first).lower, lx::Totals)) {
        JsonArray sums{JsonValue()};
        for (std::size_t a = 1; a < width; ++a) {
          const auto at = row[a].end > row[a].first ? value_cell(row[a]) : std::nullopt;
          sums.push_back(at ? JsonValue::number(tok(*at).value) : JsonValue());
        }
        totals = std::move(sums);
        continue;
      }
      bool words = named && !marked;
      for (std::size_t a = named ? 1 : 0; a < width; ++a) words = words && words_only(row[a]);
      if (words) {
        std::vector<std::string> codes;
        for (std::size_t a = 1; a < width; ++a) codes.push_back(normalize_word(tok(row[a].first).lower));
        word_rows.emplace_back(cell_words(row[0]), std::move(codes));
        continue;
      }
      for (std::size_t a = named ? 1 : 0; a < width; ++a) {
        // An empty cell is a value not given, or of a ticked grid no mark.
        if (row[a].end == row[a].first) {
          values.push_back(marked ? JsonValue::number(0.0) : JsonValue());
          continue;
        }
        if (marked && mark_cell(row[a])) {
          ++cells;
          values.push_back(JsonValue::number(1.0));
          continue;
        }
        const auto at = value_cell(row[a]);
        if (!at) {
          numbers = false;
          continue;
        }
        ++cells;
        const bool minus = *at > row[a].first && is_mark(tok(*at - 1), "-");
        const bool percent = *at + 1 < row[a].end && (scan_.classes[*at + 1] & lx::Percent);
        double x = tok(*at).value * (minus ? -1 : 1);
        // "1/3": a fraction, written close.
        if (*at + 2 < row[a].end && is_mark(tok(*at + 1), "/") && !tok(*at + 1).spaced && !tok(*at + 2).spaced &&
            tok(*at + 2).kind == TokenKind::Number) {
          const auto q = fraction_value(tok(*at).text, tok(*at + 2).text);
          if (!q) {
            numbers = false;
            continue;
          }
          x = *q * (minus ? -1 : 1);
        }
        values.push_back(JsonValue::number(percent ? x / 100.0 : x));
      }
      // A row of totals ("Total 24 15") adds the rows above it: no thing
      // of the table. One that does not add them up leaves the table unread.
      if (named && has_class(tok(row[0].first).lower, lx::Totals) && row[0].end <= row[0].first + 2) {
        totals = std::move(values);
        continue;
      }
      rows.push_back(JsonValue::array(std::move(values)));
      if (named) row_labels.push_back(cell_words(row[0]));
    }
    if (totals && numbers) numbers = adds_up(rows, *totals);
    // A table this reader cannot read cell by cell is read by no words
    // either: its numbers are held.
    if (!numbers || rows.empty()) {
      // Its header's numbers name a column ("Grip (1-5)"): no values.
      const std::size_t cells_from =
          table.header.empty() || table.rows.empty() || table.rows.front().empty() ? table.first
                                                                                  : table.rows.front().front().first;
      Mention& held = add(MentionKind::Held, cells_from, table.end);
      for (std::size_t k = cells_from; k < table.end; ++k) held.held += tok(k).kind == TokenKind::Number;
      held.doubt = "a table whose cells are not all numbers, which this reader does not read";
      take(table.first, table.end);
      continue;
    }
    Mention& out = add(MentionKind::Records, table.first, table.end);
    out.table = true;
    out.json = JsonValue::array(std::move(rows));
    out.row_labels = std::move(row_labels);
    out.word_rows = std::move(word_rows);
    for (const LabelWords& r : out.row_labels)
      out.row_names.push_back(joined_tokens(scan_.tokens.subspan(r.at.first, r.at.end - r.at.first)));
    if (!table.header.empty()) {
      const std::size_t shift = width - table.header.size();
      for (std::size_t a = 0; a < table.header.size(); ++a) {
        if (named && a + shift == 0) {
          out.corner = cell_words(table.header[a]);
          continue;
        }
        out.columns.push_back(cell_words(table.header[a]));
      }
      if (out.columns.size() != width - (named ? 1 : 0)) out.columns.clear();
      std::vector<std::string> column_names, row_names = out.row_names;
      for (const LabelWords& c : out.columns)
        column_names.push_back(joined_tokens(scan_.tokens.subspan(c.at.first, c.at.end - c.at.first)));
      std::sort(column_names.begin(), column_names.end());
      std::sort(row_names.begin(), row_names.end());
      out.square = named && !column_names.empty() && column_names == row_names;
    }
    // The sentence before the table, on the line above it or the one above
    // that, says what its numbers are.
    std::size_t from = table.first;
    if (from > 0 && tok(from - 1).line + 2 >= tok(table.first).line) {
      const std::uint32_t line = tok(from - 1).line;
      while (from > 0 && tok(from - 1).line == line && !(from < table.first && (scan_.classes[from - 1] & lx::SentenceEnd)))
        --from;
    }
    out.before = out.clause = {label_words(scan_.tokens, {from, table.first}), {from, table.first}};
    // Named rows of one value each under a line that ends with a colon
    // ("Tests waiting (hours):"): that line names the column.
    if (table.header.empty() && named && width == 2 && from < table.first && is_mark(tok(table.first - 1), ":"))
      out.columns = {out.before};
    take(table.first, table.end);
  }
}

bool Scanner::rows(const PhraseMatch& m) {
  const PhraseInput in = input();
  const bool named = m.has(gc::kNamedRows);
  const std::size_t at = m.capture(named ? gc::kNamedRows : gc::kSemicolonRows).first;
  const auto read = named ? named_rows_at(in, at) : semicolon_rows_at(in, at);
  if (!read) return false;
  // A row of the same writing left in the sentence after the rows ("...;
  // B (3, 6, 12) after A, C (1, 5, 8)"): the rows were cut short, so none
  // is read as the whole.
  if (read->rows.front().group)
    for (std::size_t k = read->end; k < n() && !is_mark(tok(k), ".") && !is_mark(tok(k), "?") && !is_mark(tok(k), "!");
         ++k)
      if (tok(k).kind == TokenKind::Group && tok(k).text == tok(k).lower &&
          std::count(tok(k).text.begin(), tok(k).text.end(), ',') ==
              std::count(tok(read->rows.front().values.first).text.begin(),
                         tok(read->rows.front().values.first).text.end(), ','))
        return hold(m, {{at, read->end}});
  // A clause of as many numbers right before the first row, set apart by
  // a semicolon ("Ann: soup 4, stew 7, pie 3; Bo 6, 2, 5; ..."):
  // a row written otherwise, so the rows read are not all of them.
  if (!read->rows.front().group && m.first > 0 && is_mark(tok(m.first - 1), ";")) {
    std::size_t numbers = 0;
    for (std::size_t k = m.first - 1; k-- > 0 && !(scan_.classes[k] & lx::SentenceEnd) && !is_mark(tok(k), ":");)
      numbers += tok(k).kind == TokenKind::Number;
    if (numbers == read->rows.front().run.items.size()) return hold(m, {{at, read->end}});
  }
  JsonArray matrix;
  for (const RowRead& row : read->rows) {
    if (row.group) {
      matrix.push_back(*parse_value_text(tok(row.values.first).text));
      continue;
    }
    JsonArray values;
    for (const RunNumber& r : row.run.items) {
      const bool fraction = r.end == r.at + 3 && is_mark(tok(r.at + 1), "/");
      const double x = fraction ? fraction_value(tok(r.at).text, tok(r.at + 2).text).value_or(NAN) : tok(r.at).value;
      // A row with an entry of no finite value ("2/0") is no row of numbers.
      if (!std::isfinite(x)) return false;
      values.push_back(JsonValue::number(r.percent ? x / 100.0 : x));
    }
    matrix.push_back(JsonValue::array(std::move(values)));
  }
  Mention& out = add(MentionKind::List, m);
  for (const RowRead& row : read->rows) {
    out.row_names.push_back(row.name.empty()
                                ? std::string()
                                : joined_tokens(scan_.tokens.subspan(row.name.first, row.name.end - row.name.first)));
  }
  out.json = JsonValue::array(std::move(matrix));
  out.at = at;
  const Capture label = m.capture(gc::kLabel);
  out.before = {label_words(scan_.tokens, label), label};
  // Rows are often named by their sentence ("Hours each welder needs per
  // job: Ann 5, 7, 4; ...").
  std::size_t first = m.first;
  while (first > 0 && !(scan_.classes[first - 1] & lx::SentenceEnd)) --first;
  out.clause = {label_words(scan_.tokens, {first, m.first}), {first, m.first}};
  return true;
}

// Two numbers set apart by a comma or "and" that end their clause ("Supplies
// are 70 and 50;"): a list where words name one, else two numbers.
bool Scanner::short_list_ends_clause(const NumberRun& run) const {
  const Token& between = tok(run.items[0].end);
  if (run.items[1].at != run.items[0].end + 1 || !(is_mark(between, ",") || has_class(between.lower, lx::And)))
    return false;
  std::size_t after = run.end;
  // A noun of what they count may close them ("70 and 50 boxes;").
  if (after + 1 < n() && tok(after).kind == TokenKind::Word && !(scan_.classes[after] & lx::Stop) &&
      (scan_.classes[after + 1] & lx::ClauseMark))
    ++after;
  if (after >= n()) return true;
  if (scan_.classes[after] & lx::SentenceEnd) return true;
  return (is_mark(tok(after), ",") || has_class(tok(after).lower, lx::And)) && after + 1 < n() &&
         tok(after + 1).kind == TokenKind::Word;
}

bool Scanner::list(const PhraseMatch& m) {
  const Capture at = m.capture(vc::kList);
  if (tok(at.first).kind != TokenKind::Group) {
    const auto run = number_run_at(input(), at.first);
    if (!run || (run->items.size() == 2 && !short_list_ends_clause(*run))) return false;
    // Numbers each of a name written before them ("ordering and holding
    // costs are 75 and 3") are no list.
    if (respective_parts(run->items.front().at, run->items.size())) return false;
    // The first of rows named after their numbers ("10, 25 and 30 from
    // Leeds; 28, 12 and 15 from Bristol"): the rows are read there.
    if (named_rows_at(input(), at.first)) return false;
  }
  // A name before the list opens rows ("times A (1, 2, 3), B (2, 4, 12)"):
  // the rows are read from it.
  if (const Capture label = m.capture(vc::kLabel); !label.empty())
    if (const auto rows = named_rows_at(input(), label.end - 1); rows && rows->rows.size() >= 2) return false;
  Mention& out = add(MentionKind::List, m);
  out.at = at.first;
  if (tok(at.first).kind == TokenKind::Group) {
    const auto value = parse_value_text(tok(at.first).text);
    if (!value) {
      out.kind = MentionKind::Held;
      out.doubt = m.row->doubt;
      return true;
    }
    out.json = *value;
  } else {
    const auto run = number_run_at(input(), at.first);
    // "25 %, 35, 0.4": shares and numbers of no one unit in one list.
    if (!run->percent && std::any_of(run->items.begin(), run->items.end(), [](const RunNumber& r) { return r.percent; })) {
      out.kind = MentionKind::Held;
      out.doubt = "a list of numbers written with and without '%'";
      return true;
    }
    JsonArray values;
    for (const RunNumber& r : run->items)
      values.push_back(JsonValue::number(r.percent ? tok(r.at).value / 100.0 : tok(r.at).value));
    out.json = JsonValue::array(std::move(values));
    out.short_run = run->items.size() == 2;
    out.percent = run->percent;
  }
  const Capture label = m.capture(vc::kLabel);
  out.before = {label_words(scan_.tokens, label), label};
  out.after = after_label(at.end);
  return true;
}

}  // namespace

// Whether the words from k say that each of the things just counted does
// something at a rate ("each handles 5 an hour", ", who each see 4 per
// hour", "each glazes a pot in 9 min"): up to four words, none naming
// arrivals, failures or demand, then a number of something per time, or
// the time of one. A count of each ("each of the 3 nurses") has its "each"
// before it, so it may start at its verb.
bool Scanner::each_does_at_a_rate(std::size_t k) const {
  constexpr std::size_t kVerbWords = 4;
  std::size_t words = 0;
  for (; k < n() && words <= kVerbWords; ++k) {
    const Token& t = tok(k);
    if (t.kind == TokenKind::Number) {
      const auto tag = time_tag(scan_.tokens, k, k);
      // ... or a span of time for one thing ("each clears a crate in 5 min").
      return words > 0 && tag && (tag->rate || does_one_in(scan_.tokens, k, k + 1));
    }
    if (t.kind != TokenKind::Word || (scan_.classes[k] & lx::Currency)) return false;
    for (const std::string& name : label_names(t.lower))
      if (name == "arrival" || name == "failure" || name == "demand") return false;
    ++words;
  }
  return false;
}

// A count of people or posts that each serve at a rate counts servers, by
// what they do rather than by the noun ("3 nurses, each handles 5 an hour",
// "each of the 4 bays washes 6 cars an hour"). Nouns the lexicon or an
// input names already ("machines", "repairers") keep their own reading.
// Words the lexicon or an input of some capability names already
// ("machines", "repairers"): they keep their own reading.
bool Scanner::named_already(Capture at) const {
  for (std::size_t k = at.first; k < at.end; ++k)
    if (tok(k).kind == TokenKind::Word && !label_names(tok(k).lower).empty()) return true;
  for (const std::string& w : label_words(scan_.tokens, at))
    for (const IndexEntry& e : index_.entries)
      for (const WordSet& words : e.input_words)
        if (words.contains(w)) return true;
  return false;
}

// "each vet sees 3 an hour": the noun after "each", anywhere in the
// question, serving at a rate.
bool Scanner::each_serves(const std::string& noun) const {
  for (std::size_t j = 0; j + 2 < n(); ++j)
    if ((tok(j).lower == "each" || tok(j).lower == "every") && tok(j + 1).kind == TokenKind::Word &&
        normalize_word(tok(j + 1).lower) == noun && each_does_at_a_rate(j + 2))
      return true;
  // "..., barber serve 4 per hour": the noun alone opening a clause, as
  // some write it.
  for (std::size_t j = 0; j + 1 < n(); ++j)
    if ((j == 0 || (scan_.classes[j - 1] & (lx::ClauseMark | lx::ClauseJoin | lx::SentenceEnd))) &&
        tok(j).kind == TokenKind::Word && tok(j).lower == noun && each_does_at_a_rate(j + 1))
      return true;
  // "service rate per booth: 20 cars an hour": a rate of each one.
  for (std::size_t j = 0; j + 2 < n(); ++j) {
    if (tok(j).lower != "per" || tok(j + 1).kind != TokenKind::Word || normalize_word(tok(j + 1).lower) != noun)
      continue;
    bool rate = false;
    for (std::size_t k = j - std::min<std::size_t>(j, 3); k < j && !rate; ++k) rate = tok(k).lower == "rate";
    std::size_t k = j + 2;
    if (k < n() && is_mark(tok(k), ":")) ++k;
    if (rate && k < n() && tok(k).kind == TokenKind::Number) {
      const auto tag = time_tag(scan_.tokens, k, k);
      if (tag && tag->rate) return true;
    }
  }
  return false;
}

void Scanner::servers_by_their_work() {
  for (Mention& m : scan_.mentions) {
    if (m.kind != MentionKind::Number || !m.whole || m.value < 1.0 || m.percent || m.unit) continue;
    // A line's label of them ("Baristas on shift: 2" beside "each barista
    // makes 30 an hour").
    if (m.after.empty() && m.at > 0 && is_mark(tok(m.at - 1), ":")) {
      std::size_t first = m.at - 1;
      while (first > 0 && tok(first - 1).line == tok(m.at).line && !(scan_.classes[first - 1] & lx::ClauseMark)) --first;
      // The noun that serves is the one not named already ("gate lanes
      // open": the lanes).
      const Capture label{first, m.at - 1};
      if (label.end <= label.first) continue;
      for (std::size_t k = label.first; k < label.end && !m.part; ++k)
        if (tok(k).kind == TokenKind::Word && !named_already({k, k + 1}) && each_serves(normalize_word(tok(k).lower)))
          m.part = Part::Servers;
      continue;
    }
    if (m.after.empty()) continue;
    // The noun right after the count: "5 per hour random, each ..." is a rate.
    const Capture noun = m.after.at;
    // A noun named as those who repair ("mechanics") is still told by its
    // work: where each serves at a rate, they serve.
    const auto serves_by_name = [&] {
      for (std::size_t k = noun.first; k < noun.end; ++k)
        for (const std::string& name : label_names(tok(k).lower))
          if (name == "repairer") return true;
      return false;
    };
    const bool each_before = m.at >= 3 && tok(m.at - 3).lower == "each" && tok(m.at - 2).lower == "of";
    // After "each of the 3" the noun is one word and its verb follows
    // ("each of the 3 porters carries ..."): the verb is no noun named.
    const Capture counted = each_before ? Capture{noun.first, noun.first + 1} : noun;
    if (noun.first != m.at + 1 + m.span || (named_already(counted) && !serves_by_name()) || noun.end >= n()) continue;
    std::size_t k = noun.end;
    bool serves = false;
    if (each_before) {
      serves = each_does_at_a_rate(k);
    } else {
      // "3 nurses, each ...", "3 nurses who each ...", "3 nurses each ..."
      if ((is_mark(tok(k), ",") || is_mark(tok(k), ";") || is_mark(tok(k), ":")))
        ++k;
      if (k < n() && (tok(k).lower == "who" || tok(k).lower == "that" || tok(k).lower == "and")) ++k;
      serves = k < n() && tok(k).lower == "each" && each_does_at_a_rate(k + 1);
    }
    // "2 vets ... each vet sees 3 an hour": the noun again after "each";
    // the first noun where words of what they do follow it ("2 pharmacists
    // filling prescriptions").
    if (serves || each_serves(normalize_word(tok(noun.end - 1).lower)) ||
        (noun.end > noun.first + 1 && each_serves(normalize_word(tok(noun.first).lower))))
      m.part = Part::Servers;
  }
}

// A count of things that each fail ("9 scooters ... each scooter fails at
// ..."), by what they do rather than by the noun: the population of a
// finite source. Nouns the lexicon names already keep their own reading.
void Scanner::sources_by_their_failures() {
  constexpr std::size_t kVerbWords = 3;
  const auto fails = [&](std::size_t k) {
    if (k >= n() || tok(k).kind != TokenKind::Word) return false;
    if (normalize_word(tok(k).lower) == "failure") return true;  // the word the others stand for
    const auto names = label_names(tok(k).lower);
    return std::find(names.begin(), names.end(), "failure") != names.end();
  };
  // The things said to fail: "each (working) tractor fails ...", or a rate
  // of failures "per (running) forklift".
  std::vector<std::string> failing;
  const auto thing_at = [&](std::size_t k) -> std::size_t {
    if (k + 1 < n() && tok(k).kind == TokenKind::Word && !(scan_.classes[k] & lx::Stop) &&
        tok(k + 1).kind == TokenKind::Word && !(scan_.classes[k + 1] & lx::Stop) && !fails(k + 1))
      return k + 1;  // a word of its state between
    return k;
  };
  for (std::size_t j = 0; j + 2 < n(); ++j) {
    if (tok(j).lower == "each") {
      // "each kiln that is firing cracks": a clause of its state
      // between the thing and its verb.
      for (const std::size_t at : {j + 1, thing_at(j + 1)}) {
        const bool clause = at + 1 < n() && (tok(at + 1).lower == "that" || tok(at + 1).lower == "which");
        for (std::size_t k = at + 1; k < n() && k <= at + kVerbWords + (clause ? 2 : 0) && tok(k).kind == TokenKind::Word;
             ++k)
          if (fails(k)) failing.push_back(normalize_word(tok(at).lower));
      }
    }
    if (tok(j).lower == "per" && j > 0) {
      bool after_failure = false;
      for (std::size_t k = j; k-- > 0 && k + kVerbWords + 1 > j;) after_failure = after_failure || fails(k);
      if (after_failure && tok(thing_at(j + 1)).kind == TokenKind::Word)
        failing.push_back(normalize_word(tok(thing_at(j + 1)).lower));
    }
  }
  if (failing.empty()) return;
  for (Mention& m : scan_.mentions) {
    if (m.kind != MentionKind::Number || m.part || !m.whole || m.value < 1.0 || m.percent || m.unit) continue;
    // The noun counted: right after the number, or opening the label of a
    // labelled line ("Forklifts in fleet: 12").
    std::optional<std::size_t> noun;
    if (!m.after.empty() && m.after.at.first == m.at + 1 + m.span) {
      noun = m.after.at.end - 1;
      // "repairs 10 looms a week": a rate of them, no count.
      const std::size_t next = m.after.at.end;
      if (next + 1 < n() && (scan_.classes[next + 1] & lx::TimeUnit) &&
          (tok(next).lower == "a" || tok(next).lower == "an" || tok(next).lower == "per" || tok(next).lower == "each" ||
           is_mark(tok(next), "/")))
        continue;
    } else if (m.at > 0 && is_mark(tok(m.at - 1), ":")) {
      std::size_t k = m.at - 1;
      while (k > 0 && tok(k - 1).line == tok(m.at).line) --k;
      while (k < m.at && tok(k).kind != TokenKind::Word) ++k;
      if (k < m.at) noun = k;
    }
    if (!noun) continue;
    // A noun the lexicon names otherwise ("pumps" that serve at a station)
    // is still told by what it does, where each of them fails; not one
    // named as those who repair.
    const auto names = label_names(tok(*noun).lower);
    if (std::find(names.begin(), names.end(), "repairer") != names.end() ||
        std::find(names.begin(), names.end(), "machine") != names.end())
      continue;
    if (std::find(failing.begin(), failing.end(), normalize_word(tok(*noun).lower)) != failing.end())
      m.part = Part::Sources;
  }
}

// A count whose own words say waiting ("3 chairs in the waiting room",
// "space for 3 cars to queue", "at most 3 customers waiting") counts the
// room to wait beside those in service, not all in the system. Averages
// and times are other values.
void Scanner::room_to_wait_by_its_words() {
  constexpr std::size_t kNear = 5;
  const auto waits = [](const std::string& w) {
    return w == "waiting" || w == "wait" || w == "queue" || w == "queueing" || w == "queuing";
  };
  const auto other = [](const std::string& w) {
    return w == "system" || w == "total" || w == "average" || w == "mean" || w == "expected" || w == "time" ||
           w == "served" || w == "service" || w == "length" || w == "all";
  };
  // ... with a word of places ("chairs", "room", "spots") or of a bound
  // ("at most"): a count of them.
  const auto room = [&](std::size_t k) {
    const std::string w = normalize_word(tok(k).lower);
    return has_class(tok(k).lower, lx::Seat | lx::Hall) || w == "chair" || w == "seat" || w == "space" ||
           w == "place" || w == "spot" || w == "slot" || w == "room" || w == "most" || w == "maximum" ||
           w == "max" || w == "limit";
  };
  for (Mention& m : scan_.mentions) {
    if (m.kind != MentionKind::Number || !m.whole || m.value < 1.0 || m.percent || m.part || m.unit ||
        time_tag(scan_.tokens, m.at, m.last) || (m.at > 0 && is_mark(tok(m.at - 1), "/")))
      continue;
    // The places come before the waiting ("spots for waiting cars"); after
    // it they say where things wait ("2 vans waiting at separate sites").
    std::size_t first_place = n(), last_wait = 0;
    bool wait = false, not_wait = false;
    const auto look = [&](std::size_t k) {
      if (tok(k).kind != TokenKind::Word) return;
      const std::string& w = tok(k).lower;
      if (waits(w)) {
        wait = true;
        last_wait = std::max(last_wait, k);
      }
      if (room(k)) first_place = std::min(first_place, k);
      not_wait = not_wait || other(w) || has_class(w, lx::TimeUnit);
    };
    for (std::size_t k = m.last + 1; k < n() && k <= m.last + kNear && !(scan_.classes[k] & lx::ClauseMark); ++k)
      look(k);
    for (std::size_t k = m.at; k-- > 0 && k + kNear >= m.at && !(scan_.classes[k] & lx::ClauseMark);) look(k);
    // ... or added to those served ("one at the till plus 3 waiting").
    const bool added = m.at > 0 && (tok(m.at - 1).lower == "plus" || is_mark(tok(m.at - 1), "+")) &&
                       last_wait > m.last && last_wait <= m.last + 2;
    if (wait && (first_place < last_wait || added) && !not_wait) m.part = Part::Waiting;
    // Places for so many in all, the one served too ("space for 6 vans in
    // all, the one being loaded included"): the system's room.
    if (!m.part && first_place < m.at && m.at - first_place <= 3) {
      bool whole = false;
      for (std::size_t k = m.last + 1; k < n() && k <= m.last + 12 && !(scan_.classes[k] & lx::SentenceEnd) && !whole;
           ++k) {
        const std::string& w = tok(k).lower;
        whole = w == "total" || w == "altogether" || w == "include" || w == "includes" || w == "including" ||
                w == "included" || (w == "all" && tok(k - 1).lower == "in");
      }
      if (whole) {
        m.before.words.insert(m.before.words.end(), {"system", "capacity"});
        m.clause.words.insert(m.clause.words.end(), {"system", "capacity"});
      }
    }
  }
}

std::string relation_text(std::string_view written) {
  if (written == "<" || written == "<=") return "<=";
  if (written == ">" || written == ">=") return ">=";
  return "=";
}

std::vector<std::string> label_words(std::span<const Token> tokens, Capture at) {
  std::vector<std::string> out;
  for (std::size_t k = at.first; k < at.end && k < tokens.size(); ++k) {
    if (tokens[k].kind != TokenKind::Word || letter_of_a_series(tokens, k)) continue;
    for (const std::string& piece : label_pieces(tokens[k].lower)) out.push_back(normalize_word(piece));
  }
  return out;
}

QuestionScan scan_question(const QuestionIndex& index, std::span<const Token> tokens) {
  return Scanner(index, tokens).run();
}

}  // namespace tarnek
