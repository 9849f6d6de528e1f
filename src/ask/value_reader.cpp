// The value reader, first steps: the mentions a question's scan found
// (question_scan.h) placed into one procedure's inputs by the names of the
// capability, by symbols, by the words that name lists, and as edges,
// ranges and two lengths. The numbers, choices and time units follow in
// value_numbers.cpp; the wording checks in reading_checks.cpp.
#include <algorithm>
#include <cmath>

#include "ask/free_readers.h"
#include "ask/lexicon.h"
#include "ask/question_parts.h"
#include "ask/value_reader.h"
#include "ask/word_forms.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

constexpr float kDeclaredWordWeight = 2.0f;
constexpr float kNamingRatio = 1.25f;  // a label names the input it leads every other by this factor

bool is_number_type(const std::string& type) { return type.empty() || type == "integer" || type == "number"; }
const WordSet kNoWords;
const InputRoles kUndeclared;

bool names_class(const WordSet& words, lx::Classes classes) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return has_class(w, classes); });
}

bool is_sentence_mark(std::string_view text) { return text == "." || text == "?" || text == "!"; }

}  // namespace

bool takes_upper_triangle(const InputState& s) {
  return s.input->type == "vector" && s.declared->plays(Role::UpperTriangle);
}

bool fits(const JsonValue& list, const InputState& s) {
  const std::size_t depth = nesting_depth(list);
  if (depth == 2 && takes_upper_triangle(s)) return upper_triangle(list).has_value();
  if (s.input->type == "vector") return depth == 1;
  if (s.input->type == "edges") return depth == 2;
  if (s.input->type != "matrix" || depth != 2) return false;
  // A matrix its meaning writes with 0/1 (an incidence matrix) holds only
  // those.
  if (s.input->meaning.find("0/1") != std::string::npos)
    for (const JsonValue& row : list.as_array())
      for (const JsonValue& v : row.as_array())
        if (!v.is_number() || (number_value(v) != 0.0 && number_value(v) != 1.0)) return false;
  // Rows of named entries (a PERT row's three estimates) have that many
  // each.
  const std::size_t entries = s.declared->entries.size();
  return entries == 0 || std::all_of(list.as_array().begin(), list.as_array().end(), [&](const JsonValue& row) {
           return row.as_array().size() == entries;
         });
}

bool takes_weights(const InputRoles& in) { return in.plays(Role::Weighted); }

// Rows named by things ("Echo 4, 6 and 9; Drift ...") are a table of them:
// no list of edges, nor rows of an activity's estimates, which letters name.
bool rows_not_of(const Mention& m, const InputState& s) {
  const auto named = [](const std::string& x) { return !x.empty(); };
  // "B", "Task B": the name ends in the activity's letter.
  const auto letter = [](const std::string& x) {
    return x.back() >= 'A' && x.back() <= 'Z' && (x.size() == 1 || x[x.size() - 2] == ' ');
  };
  if (s.input->type == "edges") return std::any_of(m.row_names.begin(), m.row_names.end(), named);
  return !s.declared->entries.empty() && std::any_of(m.row_names.begin(), m.row_names.end(), [&](const std::string& x) {
    return named(x) && !letter(x);
  });
}

bool weighted_edge_text(std::string_view text) {
  const std::string_view first = text.substr(0, text.find(','));
  return first.find(' ') != std::string_view::npos;
}

ValueReader::ValueReader(const QuestionIndex& index, const ModelPack& pack, const Procedure& proc,
                         const QuestionScan& scan)
    : index_(index),
      pack_(pack),
      proc_(proc),
      scan_(scan),
      t_(scan.tokens),
      entry_(entry_of(index, proc.key)),
      states_(scan.tokens.size()),
      none_taken_(scan.tokens.size(), 0) {
  for (std::size_t k = 0; k < proc.inputs.size(); ++k) {
    InputState s;
    s.input = &proc.inputs[k];
    s.words = k < entry_.input_words.size() ? &entry_.input_words[k] : &kNoWords;
    s.declared = k < entry_.declared.size() ? &entry_.declared[k] : &kUndeclared;
    if (const auto it = pack.kinds.find(s.input->kind); it != pack.kinds.end() && !is_dimensionless(it->second.dim))
      s.dim = &it->second.dim;
    s.share = k < entry_.input_shares.size() && entry_.input_shares[k];
    inputs_.push_back(std::move(s));
  }
  for (const std::string& w : question_words(t_)) q_.insert(normalize_word(w));
}

Reading ValueReader::read() {
  r_.key = proc_.key;
  // A shape the capability is not made for ("a circular field" read by the
  // rectangle of fencing).
  for (const KindWritten& k : kinds_written(t_)) {
    const std::string_view thing = kind_thing(k.kind);
    const bool made_for_one = std::any_of(entry_.shapes.begin(), entry_.shapes.end(),
                                          [&](const std::string& s) { return kind_thing(s) == thing; });
    if (made_for_one && !entry_.shapes.contains(k.kind)) {
      r_.excluded = k.written;
      r_.excluded_thing = std::string(thing);
      break;
    }
  }
  kind_unsaid();
  name_terms();
  assignments();
  lists();
  records();
  coded();
  ways_in_brackets();
  named_by_columns();
  indexed_judgments();
  judgments_in_words();
  structures();
  formulas();
  constants();
  numbers();
  rows_cut_short();
  choices();
  rates_and_times();
  weights_below_nothing();
  arrivals_left();
  traffic_of_rate_and_time();
  service_left();
  capacity_left();
  time_units();
  measure_units();
  money_units();
  entries_in_written_order();
  shortfall_denied();
  spread_unnamed();
  sizes_agree();
  // Before collect() moves the values out.
  const WordSet words = value_words();
  const std::vector<Capture> labels = value_labels();
  collect();
  // A name among the values read ("Max 6, 8, 7, 5") says nothing.
  WordSet said;
  for (std::size_t k = 0; k < n(); ++k)
    if (tok(k).kind == TokenKind::Word && !(states_[k].placed && is_capitals_name(k)))
      for (const std::string& piece : word_pieces(tok(k).lower)) said.insert(normalize_word(piece));
  check_wording({index_, pack_, proc_, t_, entry_, states_, said, words, labels}, r_);
  r_.value_tokens.resize(n());
  for (std::size_t k = 0; k < n(); ++k) r_.value_tokens[k] = states_[k].placed || states_[k].unread;
  return std::move(r_);
}

// A list of one value per row (or column) of a matrix read beside it, of
// another length than the matrix has rows (columns): one of them lost or
// gained values (a row told with its columns' names and left out, the
// rows after it read), and which is not known, so neither is read.
void ValueReader::sizes_agree() {
  for (InputState& matrix : inputs_) {
    if (!matrix.value || matrix.input->type != "matrix" || !std::holds_alternative<JsonValue>(*matrix.value)) continue;
    const JsonValue& rows = std::get<JsonValue>(*matrix.value);
    if (!rows.is_array() || rows.as_array().empty() || !rows.as_array().front().is_array()) continue;
    // A matrix written out in brackets is the user's own: a size it does
    // not share is theirs to see refused.
    if (matrix.extent.first < n() && tok(matrix.extent.first).kind == TokenKind::Group) continue;
    const std::size_t height = rows.as_array().size(), width = rows.as_array().front().as_array().size();
    for (InputState& list : inputs_) {
      if (!list.value || list.input->type != "vector" || !std::holds_alternative<JsonValue>(*list.value)) continue;
      const bool per_row = list.declared->plays(Role::PerRow), per_column = list.declared->plays(Role::PerColumn);
      if (!per_row && !per_column) continue;
      const JsonValue& v = std::get<JsonValue>(*list.value);
      if (!v.is_array() || v.as_array().size() == (per_row ? height : width)) continue;
      doubt("the table of " + matrix.input->symbol + " and the list of " + list.input->symbol +
            " do not agree in size");
      unplace(list);
      unplace(matrix);
      return;
    }
  }
}

// The number a value was read from at token `at`, if a single number.
const Mention* ValueReader::number_mention_at(std::size_t at) const {
  for (const Mention& m : scan_.mentions)
    if (m.kind == MentionKind::Number && m.at == at) return &m;
  return nullptr;
}

// A spread is said as one ("sd 2", "a standard deviation of 2", "give or
// take 2", "± 2"): a number whose words name only what the spread is of
// ("a weighing takes 2 minutes") is that quantity's mean, no spread, and
// leaves the form. A spread said to be none (0) was read as such.
void ValueReader::spread_unnamed() {
  static constexpr std::string_view kSpread[] = {"deviation", "sd",     "std",      "stdev",     "spread",  "sigma",
                                                 "variance",  "vary",   "varies",   "variation", "varying", "dev",
                                                 "\u03c3",   "stddev", "variability", "give", "plus", "minus"};
  const auto spread_word = [&](const std::string& w) {
    return std::find(std::begin(kSpread), std::end(kSpread), w) != std::end(kSpread);
  };
  for (InputState& s : inputs_) {
    if (!s.declared->plays(Role::Spread) || !s.value || s.extent.assigned || s.extent.own_units) continue;
    if (const auto* v = std::get_if<double>(&*s.value); v != nullptr && *v == 0.0) continue;
    const Mention* m = number_mention_at(s.extent.at);
    if (m == nullptr) continue;
    bool said = false;
    for (const auto* words : {&m->before.words, &m->after.words, &m->clause.words})
      for (const std::string& w : *words) said = said || spread_word(w);
    for (std::size_t k = m->clause.at.first; k < m->clause.at.end && k < n() && !said; ++k)
      said = tok(k).text == "\u00b1" || spread_word(tok(k).lower);
    // ... or just before it ("give or take 2").
    for (std::size_t k = m->first >= 3 ? m->first - 3 : 0; k < m->at && !said; ++k)
      said = tok(k).text == "\u00b1" || spread_word(tok(k).lower);
    if (said) continue;
    doubt(s.input->symbol + " is a spread, but no word of the question says the value is one");
    unplace(s);
  }
}

// A level placed from "an 80% chance of not running out": its "not" says
// there is no shortfall, and is read.
void ValueReader::shortfall_denied() {
  for (const InputState& s : inputs_) {
    if (!s.value || !s.words->contains("level") || s.extent.first >= n()) continue;
    std::size_t from = s.extent.first, to = s.extent.first;
    while (from > 0 && !(scan_.classes[from - 1] & lx::ClauseMark)) --from;
    while (to < n() && !(scan_.classes[to] & lx::ClauseMark)) ++to;
    for (std::size_t k = from + 1; k < to; ++k)
      if ((classes_written_at(t_, k) & lx::Shortfall) && has_class(tok(k - 1).lower, lx::Negation))
        r_.negations_read.push_back(k - 1);
  }
}

// A capability made for one kind of a thing ("edges one-way") where the
// question writes no kind of it, while another capability gives the same
// result for either kind by a flag: the kind is a guess, unless the
// question writes a keyword of this capability alone ("Bellman-Ford") or a
// value only that kind takes (a negative weight).
void ValueReader::kind_unsaid() {
  std::vector<std::string_view> things;
  for (const std::string& s : entry_.shapes) things.push_back(kind_thing(s));
  for (const KindWritten& k : kinds_written(t_)) std::erase(things, kind_thing(k.kind));
  if (things.empty()) return;
  const auto either_kind = [&](const Procedure& p) {
    const std::vector<InputRoles>& declared = entry_of(index_, p.key).declared;
    return p.key != proc_.key && !p.primary.empty() && p.primary == proc_.primary &&
           std::any_of(declared.begin(), declared.end(), [](const InputRoles& in) { return in.plays(Role::Directed); });
  };
  if (std::none_of(pack_.procedures.begin(), pack_.procedures.end(), either_kind)) return;
  for (std::size_t k = 0; k < n(); ++k) {
    if (tok(k).kind == TokenKind::Number && tok(k).value < 0) return;
    if (tok(k).kind == TokenKind::Symbol && tok(k).text == "-" && tok(k).spaced && k + 1 < n() &&
        !tok(k + 1).spaced && tok(k + 1).kind == TokenKind::Number)
      return;
  }
  // A keyword of this capability alone, written ("Bellman-Ford").
  for (const std::vector<std::string>& words : entry_.own_keywords)
    for (std::size_t k = 0; k + words.size() <= n(); ++k)
      if (std::equal(words.begin(), words.end(), t_.begin() + static_cast<std::ptrdiff_t>(k),
                     [](const std::string& w, const Token& t) { return w == t.lower; }))
        return;
  for (const std::string& kind : entry_.shapes)
    if (kind_thing(kind) == things.front() && kind.size() > things.front().size()) {
      doubt("the question does not say whether its " + std::string(things.front()) + " are " +
            kind.substr(things.front().size() + 1));
      return;
    }
}

// The words that named the values placed: a label's words the input holds,
// the clause of a formula said to be it ("a stone's height is s(t) = ..."),
// and the names among the values ("Reservoir-P1 8, ..., reach the City").
// They ask about nothing.
WordSet ValueReader::value_words() const {
  WordSet words;
  for (std::size_t k = 0; k < n(); ++k)
    if (tok(k).kind == TokenKind::Word && states_[k].placed && is_capitals_name(k))
      words.insert(normalize_word(tok(k).lower));
  // The names of the records read ("Roof: cost 40, ..."): things, asked
  // about by name.
  for (const Mention& m : scan_.mentions) {
    if (m.kind != MentionKind::Records || m.at >= n() || !states_[m.at].placed) continue;
    for (const LabelWords& row : m.row_labels)
      for (const std::string& w : row.words) words.insert(w);
    // ... or the name each record opens with before its colon.
    std::size_t from = m.first;
    while (from > 0 && tok(from - 1).line == tok(m.first).line) --from;
    for (std::size_t k = from; k + 1 < m.end && k + 1 < n(); ++k)
      if (tok(k).kind == TokenKind::Word && is_mark(tok(k + 1), ":")) words.insert(normalize_word(tok(k).lower));
  }
  // The things a count counts name the items of a list ("five assignments").
  for (const Mention& m : scan_.mentions)
    if (m.kind == MentionKind::Number && !m.part && !m.after.empty() && !states_[m.at].placed && counts(m))
      words.insert(m.after.words.front());
  for (const InputState& s : inputs_) {
    if (!s.value) continue;
    for (const Mention& m : scan_.mentions) {
      if (m.at != s.extent.at || m.first > s.extent.first) continue;
      if (m.kind == MentionKind::Formula) {
        if (m.first > 0 && (has_class(tok(m.first - 1).lower, lx::Link) || tok(m.first - 1).lower == "as"))
          for (const std::string& w : m.clause.words) words.insert(w);
        // "q = 900 - 30p, p the fare in pence": what a variable is called.
        for (std::size_t k = m.end; k + 1 < n() && !(scan_.classes[k] & lx::SentenceEnd); ++k) {
          const auto& vars = m.formula->poly.variables;
          if (tok(k).kind != TokenKind::Word || std::find(vars.begin(), vars.end(), tok(k).text) == vars.end()) continue;
          std::size_t j = k + 1;
          while (j < n() && (tok(j).lower == "is" || tok(j).lower == "=" || tok(j).lower == "being" ||
                             tok(j).lower == "the" || tok(j).lower == "a"))
            ++j;
          if (j == k + 1) continue;
          for (; j < n() && tok(j).kind == TokenKind::Word && !is_stop_word(tok(j).lower); ++j)
            words.insert(normalize_word(tok(j).lower));
        }
        // "total cost C = 900 + 14q"; an objective of a list of money
        // ("Cost: 12 per x, 9 per y"): its optimum is what it names.
        if (!m.formula->lhs.empty() || m.formula->role == FormulaRole::Objective)
          for (const std::string& w : m.before.words) words.insert(w);
        // A line that ends in a colon over the formula names it by its first
        // noun ("Cost per tonne vs. offset x:" over "c(x) = ...").
        if (m.first > 1 && tok(m.first - 1).text == ":") {
          std::size_t from = m.first - 1;
          // "vs." ends no sentence.
          const auto ends = [&](std::size_t k) {
            return (is_sentence_mark(tok(k).text) && !(k > 0 && tok(k - 1).lower == "vs")) || tok(k).text == ":";
          };
          while (from > 0 && !ends(from - 1)) --from;
          for (const std::string& w : noun_phrase(t_, from, m.first - 1).head) words.insert(normalize_word(w));
        }
        continue;
      }
      // A label that names the input names its value by all its words
      // ("a discount rate of 450": the discount rate asks for nothing else).
      for (const LabelWords* label : {&m.before, &m.after})
        if (std::any_of(label->words.begin(), label->words.end(), [&](const std::string& w) { return s.words->contains(w); }))
          for (const std::string& w : label->words)
            if (!is_stop_word(w)) words.insert(w);
      // The things a list's values belong to ("price, comfort and safety"
      // compared in pairs) are names, as are the nodes of edges ("P1-P2 5").
      for (const std::string& name : m.row_names) words.insert(normalize_word(name));
      if (m.kind == MentionKind::Edges && m.json.is_array())
        for (const JsonValue& edge : m.json.as_array())
          for (std::size_t end = 0; end < 2 && edge.is_array() && end < edge.as_array().size(); ++end)
            if (edge.as_array()[end].is_string())
              words.insert(normalize_word(to_lower_full(edge.as_array()[end].as_string())));
      // The clause a colon or "are" ends just before a list or a table of
      // edges names them by its first noun ("Travel times in minutes between
      // the yards: ...", "the possible links are ...", "...; drive times:").
      const bool listed =
          m.kind == MentionKind::List || m.kind == MentionKind::Edges || m.kind == MentionKind::Records;
      if (listed && m.first > 0 &&
          (tok(m.first - 1).text == ":" || tok(m.first - 1).lower == "are")) {
        std::size_t from = m.first - 1;
        while (from > 0 && !is_sentence_mark(tok(from - 1).text) && tok(from - 1).text != ":" &&
               tok(from - 1).text != ";")
          --from;
        for (const std::string& w : noun_phrase(t_, from, m.first - 1).head) words.insert(normalize_word(w));
        // ... and by what it says each of them has ("each leg has a net
        // cost ...:").
        for (std::size_t k = from; k + 2 < m.first - 1; ++k)
          if ((tok(k).lower == "has" || tok(k).lower == "have") && (tok(k + 1).lower == "a" || tok(k + 1).lower == "an"))
            if (const auto head = noun_phrase(t_, k + 2, m.first - 1).head; !head.empty())
              words.insert(normalize_word(head.back()));
        // ... and by the noun that ends it ("pipes may follow these trenches:").
        if (tok(m.first - 1).text == ":" && m.first >= 2 && tok(m.first - 2).kind == TokenKind::Word &&
            !is_stop_word(normalize_word(tok(m.first - 2).lower)))
          words.insert(normalize_word(tok(m.first - 2).lower));
        // ... and by a word or two in brackets just before the colon
        // ("(points):"), not by a note.
        if (m.first >= 4 && tok(m.first - 2).text == ")") {
          std::size_t open = m.first - 2;
          while (open > from && tok(open).text != "(") --open;
          if (tok(open).text == "(" && m.first - 2 - open <= 2)
            for (std::size_t k = open + 1; k < m.first - 2; ++k)
              if (tok(k).kind == TokenKind::Word) words.insert(normalize_word(tok(k).lower));
        }
      }
    }
  }
  return words;
}

std::vector<Capture> ValueReader::value_labels() const {
  std::vector<Capture> labels;
  for (const Mention& m : scan_.mentions)
    if (m.at < n() && states_[m.at].placed)
      for (const LabelWords* label : {&m.before, &m.after, m.kind == MentionKind::List ? &m.clause : &m.after})
        if (!label->at.empty()) labels.push_back(label->at);
  return labels;
}

// A word written with a capital inside a sentence or after a semicolon
// ("...; Max 6, 8, 7, 5"): a name.
bool ValueReader::is_capitals_name(std::size_t k) const {
  const std::string& text = tok(k).text;
  return !text.empty() && text[0] >= 'A' && text[0] <= 'Z' && k > 0 &&
         (!is_sentence_opener(k) || tok(k - 1).text == ";");
}

// The first word of a sentence: a capital there names nothing ("A firm").
bool ValueReader::is_sentence_opener(std::size_t k) const {
  return k == 0 || (scan_.classes[k - 1] & lx::SentenceEnd) != 0;
}

void ValueReader::use(std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to && k < n(); ++k) states_[k].used = true;
}

void ValueReader::unplaced(std::size_t from, std::size_t to, std::uint64_t count) {
  to = std::min(to, n());
  if (from > 0 && from < to && tok(from - 1).kind == TokenKind::Symbol && (scan_.classes[from - 1] & lx::Currency))
    --from;  // "$15"
  use(from, to);
  for (std::size_t k = from; k < to; ++k) states_[k].unread = true;
  r_.unread += count;
  for (std::string& text : unread_quotes(from, to)) r_.unread_texts.push_back(std::move(text));
}

// A number declared unread that a later reading places after all.
void ValueReader::read_after_all(const Mention& m) {
  std::size_t from = m.first, to = std::min(m.end, n());
  if (from > 0 && from < to && tok(from - 1).kind == TokenKind::Symbol && (scan_.classes[from - 1] & lx::Currency))
    --from;
  for (const std::string& text : unread_quotes(from, to)) {
    const auto it = std::find(r_.unread_texts.begin(), r_.unread_texts.end(), text);
    if (it != r_.unread_texts.end()) r_.unread_texts.erase(it);
  }
  for (std::size_t k = from; k < to; ++k) states_[k].unread = false;
  if (r_.unread > 0) --r_.unread;
}

// The writings of the numbers in [from, to) as a message quotes them: each
// number with its money sign, what is glued to it and its unit; a short
// writing whole.
std::vector<std::string> ValueReader::unread_quotes(std::size_t from, std::size_t to) const {
  std::vector<std::string> out;
  std::vector<std::pair<std::size_t, std::size_t>> numbers;
  for (std::size_t k = from; k < to; ++k) {
    if (tok(k).kind != TokenKind::Number && tok(k).kind != TokenKind::Group) continue;
    std::size_t first = k, last = k;
    if (first > from && (scan_.classes[first - 1] & lx::Currency)) --first;
    // A fraction is quoted whole ("2/0").
    while (last + 1 < n() && !tok(last + 1).spaced &&
           (tok(last + 1).kind != TokenKind::Number || tok(last).text == "/") &&
           !(scan_.classes[last + 1] & lx::ClauseMark) && tok(last + 1).text != ")" && tok(last + 1).text != "]")
      ++last;
    if (last == k && tok(k).kind == TokenKind::Number)
      if (const auto u = read_unit_after(t_, k)) last = std::min(n() - 1, k + u->count);
    numbers.emplace_back(first, last + 1);
  }
  if (numbers.empty()) {
    if (from < to) out.push_back(joined_tokens(t_.subspan(from, to - from)));
  } else if (numbers.back().second - numbers.front().first <= 8) {
    out.push_back(joined_tokens(t_.subspan(numbers.front().first, numbers.back().second - numbers.front().first)));
  } else {
    for (const auto& [first, end] : numbers) out.push_back(joined_tokens(t_.subspan(first, end - first)));
  }
  return out;
}

void ValueReader::put(std::size_t i, RequestValue value, Extent extent) {
  inputs_[i].value = std::move(value);
  inputs_[i].extent = extent;
  for (std::size_t k = extent.first; k <= extent.last && k < n(); ++k) states_[k].placed = true;
  use(extent.first, extent.last + 1 + extent.span);
}

// The input a written symbol names: its own symbol in any case, else a
// Greek letter or its name where the input's symbol abbreviates that name
// ("λ" and "lambda" name lam).
std::optional<std::size_t> ValueReader::input_named(const std::string& written) const {
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (to_lower_full(inputs_[i].input->symbol) == written) return i;
  // σ for the one standard deviation.
  if (written == "\u03c3") {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < inputs_.size(); ++i)
      if (inputs_[i].input->meaning.starts_with("standard deviation")) {
        if (found) return std::nullopt;
        found = i;
      }
    if (found) return found;
  }
  const std::string name = normalize_word(written);
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (greek_name_abbreviated(to_lower_full(inputs_[i].input->symbol)) == name) return i;
  return std::nullopt;
}

// How strongly a label's words name an input: each distinct word the input
// holds counts, a word it holds only as a label word it names ("keeping"
// for holding) a little less, and rare words more.
float ValueReader::label_score(const std::vector<std::string>& label, const InputState& s) const {
  return label_score(label, *s.words);
}

float ValueReader::label_score(const std::vector<std::string>& label, const WordSet& words) const {
  float total = 0.0f;
  WordSet counted;
  for (const std::string& w : label) {
    std::string hit;
    float weight = 1.0f;
    if (words.contains(w)) {
      hit = w;
    } else {
      // A label word is in its normal form: "gets" is read as "get".
      std::vector<std::string> names = label_names(w);
      if (names.empty()) names = label_names(w + "s");
      for (std::string& name : names)
        if (words.contains(name)) {
          hit = std::move(name);
          weight = 0.8f;
          break;
        }
      if (hit.empty()) hit = ing_stem_in(w, words);
      // "fence" for "fencing", "hold" for "holding".
      for (const std::string& form : {w + "ing", w.ends_with("e") ? w.substr(0, w.size() - 1) + "ing" : std::string()})
        if (hit.empty() && !form.empty() && words.contains(form)) hit = form;
    }
    if (hit.empty() || !counted.insert(hit).second) continue;
    // A word no capability's text holds is one the input alone declares
    // ("saver" of a discount fare): it tells that input from one its
    // shared words name ("saver fare" beside "full fare").
    float factor = kDeclaredWordWeight;
    if (const auto it = index_.idf.find(hit); it != index_.idf.end())
      factor = std::isnan(it->second) ? 0.5f : std::max(it->second, 0.5f);
    total += factor * weight;
  }
  return total;
}

Naming ValueReader::naming(const LabelWords& label, const std::function<bool(const InputState&)>& eligible) const {
  Naming out;
  if (label.empty()) return out;
  float best = 0.0f, second = 0.0f;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (!eligible(inputs_[i])) continue;
    const float score = label_score(label.words, inputs_[i]);
    if (score > best) {
      second = best;
      best = score;
      out.input = i;
    } else if (score > second) {
      second = score;
    }
  }
  out.any = best > 0.0f;
  if (!(best > 0.0f) || second * kNamingRatio > best) out.input.reset();
  return out;
}

// Numbers written inside a term of a name ("M/M/1", "0/1 knapsack", "2 x 2
// game") are part of the name, not values; where this capability's own
// term has an input's symbol and the question writes a number in its place
// ("M/M/2/5" for "M/M/c/K"), that number is the input's value.
void ValueReader::name_terms() {
  std::vector<bool> in_term(n(), false);  // "1" of "M/M/1" inside "M/M/1/K" is still c of M/M/c/K
  for (const IndexEntry& e : index_.entries) {
    const bool own = &e == &entry_;
    for (const NameTerm& term : e.name_terms)
      for (std::size_t i = 0; i < n(); ++i) {
        const auto end = term_written_at(t_, i, term);
        if (!end) continue;
        for (std::size_t k = i; k < *end; ++k) {
          if (own) states_[k].name_part = true;
          if (tok(k).kind == TokenKind::Number) states_[k].used = in_term[k] = true;
        }
      }
  }
  for (const NameTerm& term : entry_.name_terms)
    for (std::size_t i = 0; i + term.tokens.size() <= n(); ++i) {
      std::vector<std::pair<std::size_t, std::size_t>> values;  // (input, token)
      bool same = true;
      for (std::size_t k = 0; k < term.tokens.size() && same; ++k) {
        const Token &want = term.tokens[k], &have = tok(i + k);
        const auto symbol = want.kind == TokenKind::Word ? input_named(want.lower) : std::nullopt;
        if (symbol && have.kind == TokenKind::Number && std::isfinite(have.value)) {
          values.emplace_back(*symbol, i + k);
        } else {
          same = have.kind == want.kind && have.lower == want.lower && (k == 0 || !have.spaced);
        }
      }
      if (!same || values.empty()) continue;
      for (std::size_t k = i; k < i + term.tokens.size(); ++k) states_[k].name_part = true;
      for (const auto& [input, at] : values)
        if (!filled(input) && (!states_[at].used || in_term[at])) {
          const double x = tok(at).value;
          put(input,
              inputs_[input].input->type == "integer" ? RequestValue(static_cast<std::int64_t>(x)) : RequestValue(x),
              {at, at, at, 0, true});
        }
    }
}

namespace {

bool ends_assigned_word(std::span<const Token> tokens, std::size_t j) {
  if (j + 1 >= tokens.size()) return true;
  const Token& next = tokens[j + 1];
  return next.text == "!" || next.text == "," || next.text == "." || next.text == ";" || next.text == "?" ||
         has_class(next.lower, lx::And);
}

}  // namespace

bool is_list_type(const std::string& type) { return type == "vector" || type == "matrix" || type == "edges"; }

// A number assigned to a number input: with a unit of the input's kind, a
// percent sign, or a unit of any kind where the input takes any.
void ValueReader::assignment_number(const Mention& m, std::size_t i) {
  const InputState& s = inputs_[i];
  const std::size_t j = m.value_at;
  const Token& v = tok(j);
  const auto u = read_unit_after(t_, j);
  const std::string& symbol = s.input->symbol;
  std::optional<RequestValue> value;
  std::size_t span = 0;
  if (s.dim != nullptr) {
    if (u && u->unit.dims == *s.dim) {
      value = RequestValue(v.text + " " + u->text);
      span = u->count;
    } else {
      doubt(symbol + " needs a unit of its kind");
      unplaced(j, j + 1);
    }
  } else if (!u || is_dimensionless(u->unit)) {
    if (const std::size_t marks = percent_marks(t_, j)) {
      span = marks;
      value = RequestValue(v.value / 100.0);
    } else {
      value = RequestValue(v.value);
    }
  } else if (is_plain_number(s)) {
    value = RequestValue(v.value);  // a plain number written in the question's unit ("sd = 2 min")
    span = u->count;
  } else {
    doubt(symbol + " is a pure number, but a unit is written after it");
    unplaced(j, j + 1 + u->count);
  }
  if (!value) return;
  if (filled(i)) doubt(symbol + " is given twice");
  put(i, std::move(*value), {j, j, j, span, true});
  states_[m.at].input_symbol = true;
  use(m.first, j + 1 + span);
}

// "x = 3", "rate: 5 kg", "method = simplex", "c = [2, 5]".
void ValueReader::assignment(const Mention& m) {
  const std::size_t j = m.value_at;
  const Token& v = tok(j);
  const auto input = input_named(m.symbol);
  if (!input) {
    // A short word that names something ("demand sd: 12") is a label, not
    // a symbol: its number is named by the words of its line.
    if (v.kind == TokenKind::Number && std::isfinite(v.value) && m.symbol.size() >= 2 &&
        !label_names(m.symbol).empty()) {
      Mention& one = extra_.emplace_back(m);
      one.kind = MentionKind::Number;
      one.at = one.last = j;
      one.value = v.value;
      one.text = v.text;
      one.whole = one.value == std::trunc(one.value);
      one.span = 0;
      std::size_t from = m.at;
      while (from > 0 && tok(from - 1).kind == TokenKind::Word && !(scan_.classes[from - 1] & lx::ClauseMark) &&
             m.at - from < 4)
        --from;
      one.before = {label_words(t_, {from, m.at + 1}), {from, m.at + 1}};
      return;
    }
    // An everyday word that is another capability's symbol ("Costs: [[3,
    // 5], [6, 2]]") labels the list after it, as the same word in a
    // sentence would.
    if (v.kind == TokenKind::Group && code_point_count(m.symbol) >= 4 && !has_class(m.symbol, lx::Greek))
      if (auto value = parse_value_text(v.text); value && value->is_array()) {
        Mention& list = word_lists_.emplace_back(m);
        list.kind = MentionKind::List;
        list.at = j;
        list.json = std::move(*value);
        list.before = {label_words(t_, {m.at, m.at + 1}), {m.at, m.at + 1}};
        return;
      }
    if (v.kind == TokenKind::Number || v.kind == TokenKind::Group) {
      unplaced(j, j + 1);  // a symbol of another capability's input
    }
    return;
  }
  const InputState& s = inputs_[*input];
  if (m.json.is_array()) {
    // A list assigned: to a list input, else its numbers are not placed.
    if (is_number_type(s.input->type) || !fits(m.json, s)) {
      unplaced(j, m.end, m.json.as_array().size());
      return;
    }
    if (filled(*input)) doubt(s.input->symbol + " is given twice");
    std::size_t last = j;
    for (std::size_t k = j; k < m.end && k < n(); ++k)
      if (tok(k).kind == TokenKind::Number) last = k;
    put(*input, RequestValue(m.json), {j, last, j, 0, true});
    states_[m.at].input_symbol = true;
    use(m.first, m.end);
    return;
  }
  if (v.kind == TokenKind::Number && is_number_type(s.input->type)) {
    if (!std::isfinite(v.value)) {
      unplaced(j, j + 1);  // a writing that can mean two numbers
    } else if (m.product) {
      doubt(s.input->symbol + " is written as a product of two values, which this reader does not read");
      unplaced(j, m.end, m.held);
    } else if (static const Pattern kPercentOf{"ANYNUM PCT TAIL? 'of' !NUM"};
               match_pattern(kPercentOf, free_input(), j) && !s.share) {
      doubt(s.input->symbol + " is written as a percentage of another value");
      use(j, j + 1);
    } else {
      assignment_number(m, *input);
    }
    return;
  }
  std::optional<RequestValue> value;
  if (v.kind == TokenKind::Group && !is_number_type(s.input->type)) {
    auto list = parse_value_text(v.text);
    if (list && nesting_depth(*list) == 2 && takes_upper_triangle(s)) list = upper_triangle(*list);
    // A column written "[-8; -3]" for a list input is that list.
    if (list && s.input->type == "vector" && nesting_depth(*list) == 2 &&
        std::all_of(list->as_array().begin(), list->as_array().end(),
                    [](const JsonValue& row) { return row.as_array().size() == 1; })) {
      JsonArray flat;
      for (const JsonValue& row : list->as_array()) flat.push_back(row.as_array().front());
      list = JsonValue::array(std::move(flat));
    }
    // A list of another shape than the input takes ("C = [4, 6]" of a
    // matrix) is no value of it.
    if (list && !fits(*list, s)) {
      unplaced(j, j + 1, list->is_array() ? list->as_array().size() : 1);
      return;
    }
    if (list) value = RequestValue(std::move(*list));
    if (!list) {
      doubt("a list that is not a list of numbers");
      use(j, j + 1);
    }
  } else if (v.kind == TokenKind::Word && (s.input->type == "choice" || s.input->type == "text")) {
    if (ends_assigned_word(t_, j)) {
      // A choice in the form its input lists it ("max": "maximize").
      const auto choice = s.input->type == "choice" ? choice_written_by(*s.input, v.lower) : std::nullopt;
      value = RequestValue(choice.value_or(v.text));
    } else {
      doubt(s.input->symbol + " is written as an expression this reader does not read");
      states_[j].expression = true;  // its words are no choice either
    }
  }
  if (!value) return;
  if (filled(*input)) doubt(s.input->symbol + " is given twice");
  put(*input, std::move(*value), {j, j, j, 0, true});
  states_[m.at].input_symbol = true;
  use(m.first, j + 1);
}

void ValueReader::assignments() {
  for (const Mention& m : scan_.mentions)
    if (m.kind == MentionKind::Assignment) assignment(m);
}

void ValueReader::put_list(std::size_t i, const Mention& m) {
  JsonValue value = m.json;
  if (takes_upper_triangle(inputs_[i]))
    if (auto upper = upper_triangle(value)) value = std::move(*upper);
  std::size_t last = m.at;
  for (std::size_t k = m.at; k < m.end && k < n(); ++k)
    if (tok(k).kind == TokenKind::Number || tok(k).kind == TokenKind::Group) last = k;
  put(i, RequestValue(std::move(value)), {m.at, last, m.at, 0, false});
}

// Fewer lists of a shape are written than the capability requires of it:
// which of those inputs a list is, order cannot tell ("three warehouses
// need 30, 40 and 40 units" for a capability of supplies and demands).
bool ValueReader::order_is_a_guess(const Mention& m, const std::vector<std::size_t>& inputs,
                                   const std::vector<const Mention*>& lists) const {
  const auto required = std::count_if(inputs.begin(), inputs.end(), [&](std::size_t i) {
    return inputs_[i].input->required && fits(m.json, inputs_[i]);
  });
  const auto written = std::count_if(lists.begin(), lists.end(), [&](const Mention* other) {
    return nesting_depth(other->json) == nesting_depth(m.json);
  });
  return required >= 2 && written < required;
}

// Lists go to the list inputs their words name ("weights [5, 4, 6]",
// "demands 20, 30 and 10", "2, 7 and 5 hours on machine 1") when each list
// is named so, each another input; otherwise all go in written order, with
// a doubt where the words named another pairing. Two numbers are a list
// only where their words name one.
void ValueReader::lists() {
  std::vector<const Mention*> found, parts;
  std::vector<std::optional<std::size_t>> named;
  const auto is_point = [](const Token& t) {
    return t.kind == TokenKind::Group && t.text.starts_with("(") && std::count(t.text.begin(), t.text.end(), ',') == 1;
  };
  const auto pair_groups = std::count_if(t_.begin(), t_.end(), is_point);
  std::vector<const Mention*> mentions;
  for (const Mention& m : scan_.mentions) mentions.push_back(&m);
  for (const Mention& m : word_lists_) mentions.push_back(&m);
  for (const Mention* mp : mentions) {
    const Mention& m = *mp;
    if (m.kind == MentionKind::Held && !std::any_of(states_.begin() + static_cast<std::ptrdiff_t>(m.first),
                                                    states_.begin() + static_cast<std::ptrdiff_t>(m.end),
                                                    [](const TokenState& t) { return t.used; })) {
      if (!m.doubt.empty()) doubt(m.doubt);
      if (m.held > 0) unplaced(m.first, m.end, m.held);
      use(m.first, m.end);
    }
    if (m.kind != MentionKind::List || states_[m.at].used) continue;
    if (m.part) {
      parts.push_back(&m);
      continue;
    }
    // Groups of digits one opening with a 0 ("0800 555 019"): a phone
    // number, no list of amounts.
    if (std::any_of(t_.begin() + static_cast<std::ptrdiff_t>(m.at), t_.begin() + static_cast<std::ptrdiff_t>(m.end),
                    written_as_a_code)) {
      use(m.first, m.end);
      continue;
    }
    // Pairs are records, each one thing's two values: no pair is a list of
    // one input.
    if (is_point(tok(m.at)) && pair_groups > 1) {
      constexpr std::string_view kPairs = "points written as pairs are read only by a documented form";
      if (std::find(r_.doubts.begin(), r_.doubts.end(), kPairs) == r_.doubts.end()) doubt(std::string(kPairs));
      unplaced(m.at, m.end);
      use(m.first, m.end);
      continue;
    }
    // A list its words give in a unit of time ("packing hours: 5, 2, 4")
    // is of no input that holds no time.
    // So is one written with a unit of time after it ("6, 2 and 5 hours").
    const bool of_time = std::any_of(m.before.words.begin(), m.before.words.end(),
                                     [](const std::string& w) { return has_class(w, lx::TimeUnit); }) ||
                         time_unit_after(m);
    const auto eligible = [&](const InputState& s) {
      if (of_time) {
        const TimeMeaning t = meaning_time(s.input->meaning, s.input->symbol);
        if (t.nature == TimeNature::None && !t.takes_time) return false;
      }
      if (rows_not_of(m, s)) return false;
      return !s.value && fits(m.json, s) && !money_for_no_money(m, s);
    };
    // A header naming two lists over one run of numbers ("Demand
    // Probability" over a printed table): the run holds both, in an order
    // the words do not give.
    std::vector<std::size_t> headed;
    const auto a_list = [&](const InputState& s) {
      return !s.value && is_list_type(s.input->type) && nesting_depth(m.json) == 1;
    };
    for (const std::string& w : m.before.words) {
      std::optional<std::size_t> one;
      for (std::size_t i = 0; i < inputs_.size() && !one; ++i)
        if (a_list(inputs_[i]) && normalize_word(to_lower_full(inputs_[i].input->symbol)) == w) one = i;
      if (!one) one = naming(LabelWords{{w}, m.before.at}, a_list).input;
      if (one && std::find(headed.begin(), headed.end(), *one) == headed.end()) headed.push_back(*one);
    }
    // Only a run printed as a table: numbers and nothing between them.
    const std::size_t length = m.json.is_array() ? m.json.as_array().size() : 0;
    bool printed = tok(m.at).kind == TokenKind::Number;
    for (std::size_t k = m.at; k < m.end && k < n() && printed; ++k) printed = tok(k).kind == TokenKind::Number;
    if (printed && headed.size() == 2 && m.before.words.size() == 2 && length >= 4 && length % 2 == 0) {
      hold_list(m);
      continue;
    }
    Naming by = naming(m.before, eligible);
    if (!by.any) by = naming(m.after, eligible);
    if (m.short_run && !by.input) {
      split_short_run(m);
      continue;
    }
    found.push_back(&m);
    named.push_back(by.input);
  }
  for (const Mention* m : parts) part_list(*m);
  lists_as_columns(found, named);
  lists_as_rows(found, named);
  lists_by_place(found, named);
  std::vector<std::size_t> distinct;
  for (const auto& n : named)
    if (n && std::find(distinct.begin(), distinct.end(), *n) == distinct.end()) distinct.push_back(*n);
  if (!found.empty() && distinct.size() == found.size()) {
    for (std::size_t r = 0; r < found.size(); ++r) put_list(*named[r], *found[r]);
    return;
  }
  lists_in_order(found, named);
}

// A list of a shape's part goes to the input that takes that part, and to
// no other.
void ValueReader::part_list(const Mention& m) {
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (!filled(i) && inputs_[i].declared->takes(*m.part) && fits(m.json, inputs_[i])) return put_list(i, m);
  unplaced(m.at, m.end);
  use(m.first, m.end);
}

// The unit of time written right after a list's last number.
bool ValueReader::time_unit_after(const Mention& m) const {
  if (!m.json.is_array() || nesting_depth(m.json) != 1) return false;
  std::size_t last = m.at;
  for (std::size_t k = m.at; k < m.end && k < n(); ++k)
    if (tok(k).kind == TokenKind::Number) last = k;
  return last + 1 < n() && tok(last + 1).kind == TokenKind::Word && (scan_.classes[last + 1] & lx::TimeUnit);
}

// Two numbers no list input's words name: two single numbers.
void ValueReader::split_short_run(const Mention& m) {
  std::size_t k = m.at;
  for (const JsonValue& x : m.json.as_array()) {
    while (k < m.end && tok(k).kind != TokenKind::Number) ++k;
    Mention& one = extra_.emplace_back(m);
    one.kind = MentionKind::Number;
    one.at = one.last = k++;
    one.value = number_value(x);
    one.text = x.number_text();
    one.whole = std::isfinite(one.value) && one.value == std::trunc(one.value);
    one.span = 0;
  }
}

// The lists to the list inputs in written order: an input a list does not
// fit is passed over when optional and stops the search when required.
// Where the lists' own words tell them apart against that order, or name
// them apart by words that name no input, the order is a guess: they are
// held back.
void ValueReader::lists_in_order(const std::vector<const Mention*>& found,
                                 const std::vector<std::optional<std::size_t>>& named) {
  std::vector<std::size_t> inputs;
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (!filled(i) && is_list_type(inputs_[i].input->type)) inputs.push_back(i);
  std::vector<std::optional<std::size_t>> target(found.size());
  std::size_t cursor = 0;
  for (std::size_t r = 0; r < found.size(); ++r) {
    const Mention& m = *found[r];
    std::size_t k = cursor;
    // A list of times is of no input that holds none ("binding 6, 2 and 5
    // hours" is no list of weights).
    const auto takes = [&](std::size_t i) {
      if (!fits(m.json, inputs_[i]) || rows_not_of(m, inputs_[i])) return false;
      if (!time_unit_after(m)) return true;
      const TimeMeaning t = meaning_time(inputs_[i].input->meaning, inputs_[i].input->symbol);
      return t.nature != TimeNature::None || t.takes_time;
    };
    while (k < inputs.size() && !takes(inputs[k]) && !inputs_[inputs[k]].input->required) ++k;
    // Order is no guess where the list's own words name the input it gives.
    if (k < inputs.size() && takes(inputs[k]) && (named[r] == inputs[k] || !order_is_a_guess(m, inputs, found))) {
      target[r] = inputs[k];
      cursor = k + 1;
    } else {
      cursor = k;
    }
  }
  std::vector<const Mention*> placed;
  std::vector<std::optional<std::size_t>> placed_named;
  std::vector<std::size_t> order;
  for (std::size_t r = 0; r < found.size(); ++r)
    if (target[r]) {
      placed.push_back(found[r]);
      placed_named.push_back(named[r]);
      order.push_back(*target[r]);
    }
  // A list left over that its words give to an input order filled: order
  // put another list there.
  bool taken_from_named = false;
  for (std::size_t r = 0; r < found.size(); ++r)
    taken_from_named = taken_from_named || (!target[r] && named[r] &&
                                            std::find(order.begin(), order.end(), *named[r]) != order.end());
  // Lists left over that their words set apart ("from Leeds 800, 1200;
  // from York 1100, 700"): one placed by order among them is a guess too.
  bool by_order = false;
  std::vector<std::size_t> order_all(found.size(), SIZE_MAX);
  for (std::size_t r = 0; r < found.size(); ++r) {
    by_order = by_order || (target[r] && !named[r]);
    order_all[r] = target[r] ? *target[r] : named[r] ? *named[r] : SIZE_MAX;
  }
  const bool left_apart = by_order && placed.size() < found.size() && found.size() >= 2 &&
                          order_contradicts_words(found, named, order_all);
  // Money that order puts in an input of no money: the order is wrong.
  bool money_astray = false;
  for (std::size_t r = 0; r < found.size(); ++r)
    money_astray = money_astray || (target[r] && money_for_no_money(*found[r], inputs_[*target[r]]));
  const bool guess = taken_from_named || left_apart || money_astray ||
                     (placed.size() >= 2 && order_contradicts_words(placed, placed_named, order));
  for (std::size_t r = 0; r < found.size(); ++r) {
    if (target[r] && !guess) {
      put_list(*target[r], *found[r]);
    } else if (target[r]) {
      hold_list(*found[r]);
    } else {
      unplaced(found[r]->at, found[r]->end);
    }
  }
}

// Edges, precedences, where a path starts and ends, ranges and two lengths.
void ValueReader::structures() {
  std::vector<const Mention*> found;
  // Two pairs of ends written ("from Dock to aisle A1 takes 2 ... route
  // from Dock to Pack?"): the asked sentence's says which, else neither.
  std::vector<const Mention*> ends;
  for (const Mention& m : scan_.mentions)
    if (m.kind == MentionKind::Endpoints &&
        std::none_of(ends.begin(), ends.end(), [&](const Mention* e) { return e->from == m.from && e->to == m.to; }))
      ends.push_back(&m);
  if (ends.size() > 1) {
    const auto [start, end] = asked_span(t_);
    std::erase_if(ends, [&](const Mention* e) { return e->first < start || e->first >= end; });
  }
  for (const Mention& m : scan_.mentions) {
    switch (m.kind) {
      case MentionKind::Edges:
      case MentionKind::Precedence:
        found.push_back(&m);
        break;
      case MentionKind::Endpoints:
        if (ends.size() == 1 && ends[0]->from == m.from && ends[0]->to == m.to) endpoints(m.from, m.to, m);
        break;
      case MentionKind::Interval:
        if (!states_[m.at].used) interval(m);
        break;
      case MentionKind::Dimensions:
        if (!states_[m.at].used) dimensions(m);
        break;
      case MentionKind::Relations:
        relations(m);
        break;
      default:
        break;
    }
  }
  edges(found);
  endpoints_among_nodes();
  directed();
  conditions();
}

// Where a path starts and ends, written "from (the) X to (the) Y" of two
// nodes of the edges read, in any case ("from the campsite to town"): one
// such pair in the question, else none is read.
void ValueReader::endpoints_among_nodes() {
  if (edge_nodes_.empty()) return;
  // "from (the) X (yard) to (the) Y": X and Y nodes, a noun after each.
  std::optional<std::pair<std::size_t, std::size_t>> found;
  bool several = false;
  const auto take = [&](std::size_t a, std::size_t b) {
    if (!edge_nodes_.contains(tok(a).lower) || !edge_nodes_.contains(tok(b).lower) || tok(a).lower == tok(b).lower ||
        states_[a].placed || states_[b].placed)
      return;
    several = several || found.has_value();
    found = std::pair{a, b};
  };
  // ... or "X → Y" outside the edges ("fastest route Depot → Clinic?").
  for (std::size_t k = 1; k + 1 < n(); ++k) {
    if (tok(k).text == "\u2192") take(k - 1, k + 1);
    if (tok(k).text == "-" && tok(k + 1).text == ">" && !tok(k + 1).spaced && k + 2 < n()) take(k - 1, k + 2);
  }
  // ... or a node among a few words on either side ("from the central
  // bakery to the shop in Lindenau"): one node before "to", the first after.
  constexpr std::size_t kAround = 4;
  const auto is_node = [&](std::size_t j) { return tok(j).kind == TokenKind::Word && edge_nodes_.contains(tok(j).lower); };
  for (std::size_t k = 0; k + 3 < n(); ++k) {
    if (tok(k).lower != "from") continue;
    std::size_t to = k + 1;
    std::optional<std::size_t> a;
    std::size_t nodes = 0;
    for (; to < n() && to <= k + kAround && tok(to).kind == TokenKind::Word && tok(to).lower != "to"; ++to)
      if (is_node(to)) {
        a = to;
        ++nodes;
      }
    if (!a || nodes != 1 || to + 1 >= n() || tok(to).lower != "to") continue;
    for (std::size_t b = to + 1; b < n() && b <= to + kAround && tok(b).kind == TokenKind::Word; ++b)
      if (is_node(b)) {
        take(*a, b);
        break;
      }
  }
  // ... or each said apart: "flows from the Spring ... to reach the
  // Brewhouse", one node right after "from" and one after "reach".
  if (!found) {
    std::vector<std::size_t> from, reach;
    for (std::size_t k = 0; k + 1 < n(); ++k) {
      const std::string& w = tok(k).lower;
      if (w != "from" && w != "reach" && w != "reaches" && w != "reaching") continue;
      std::size_t j = k + 1;
      if (j < n() && tok(j).lower == "the") ++j;
      if (j < n() && is_node(j) && !states_[j].placed) (w == "from" ? from : reach).push_back(j);
    }
    if (from.size() == 1 && reach.size() == 1) take(from.front(), reach.front());
  }
  if (!found) return;
  std::vector<std::size_t> texts;
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (inputs_[i].input->type == "text") texts.push_back(i);
  // A capability that reads no path's ends does not answer a question that
  // names them (a tree, a flow of the whole graph).
  // One that a path's capability declares answers alike (every pair's
  // distance) answers it too.
  const bool answers_a_path = std::any_of(index_.entries.begin(), index_.entries.end(), [&](const IndexEntry& e) {
    return std::find(e.answers_alike.begin(), e.answers_alike.end(), proc_.key) != e.answers_alike.end();
  });
  if (texts.size() != 2) {
    if (!answers_a_path) doubt("the question names where a path starts and ends, which this capability does not read");
    return;
  }
  if (filled(texts[0]) || filled(texts[1]) || several) return;  // two such pairs: which is meant is not clear
  // The nodes as the edges write them.
  const auto written = [&](std::size_t k) { return edge_nodes_.at(tok(k).lower); };
  put(texts[0], RequestValue(written(found->first)), {found->first, found->first, found->first, 0, false});
  put(texts[1], RequestValue(written(found->second)), {found->second, found->second, found->second, 0, false});
  // "Depot → Port" read as a lone edge, left unread, is these ends after all.
  if (states_[found->first].unread)
    for (const Mention& m : scan_.mentions)
      if (m.kind == MentionKind::Edges && m.first <= found->first && m.end > found->second) {
        read_after_all(m);
        ends_edge_ = &m;
        break;
      }
}

// The edges read into their input. Only the writings read are placed: a
// number between them that none took ("..., from a to t, 3; ...") stays a
// value not placed; and an edge among them that none read leaves the list
// unread, as not the question's.
void ValueReader::place_edges(std::size_t into, std::string items, std::size_t nodes, std::size_t first,
                              std::size_t last, const std::vector<std::pair<std::size_t, std::size_t>>& taken) {
  std::vector<TokenState> before(states_.begin() + static_cast<std::ptrdiff_t>(std::min(first, n())),
                                 states_.begin() + static_cast<std::ptrdiff_t>(std::min(last + 1, n())));
  put(into, RequestValue(std::move(items)), {first, last, first, 0, false});
  inputs_[into].nodes = nodes;
  const auto read = [&](std::size_t k) {
    return std::any_of(taken.begin(), taken.end(), [&](const auto& r) { return k >= r.first && k < r.second; });
  };
  bool gap_number = false;
  for (std::size_t k = first; k <= last && k < n(); ++k)
    if (!read(k)) {
      states_[k] = before[k - first];
      gap_number = gap_number || (tok(k).kind == TokenKind::Number && !states_[k].used);
    }
  // A pair of names joined as an edge that none read (but a capability's
  // name: "Bellman-Ford") is such an edge too.
  const auto names_a_capability = [&](const std::pair<std::string, std::string>& pair) {
    return std::any_of(index_.entries.begin(), index_.entries.end(), [&](const IndexEntry& e) {
      return e.name_pieces.contains(to_lower_full(pair.first)) && e.name_pieces.contains(to_lower_full(pair.second));
    });
  };
  for (std::size_t k = 0; k < n(); ++k)
    if (const auto pair = hyphen_pair(tok(k)); pair && !read(k) && !states_[k].used && !names_a_capability(*pair))
      gap_number = true;
  if (gap_number) {
    inputs_[into].value.reset();
    for (std::size_t k = first; k <= last && k < n(); ++k) states_[k] = before[k - first];
    unplaced(first, last + 1, taken.size());
    doubt("an edge written among the edges is not read");
  }
}

// Edges to the capability's edge list: weighted ones only where its edges
// have weights, precedences only to a list of precedences.
void ValueReader::edges(const std::vector<const Mention*>& found) {
  if (found.empty()) return;
  std::optional<std::size_t> edges, precedences;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (inputs_[i].input->type != "edges" || filled(i)) continue;
    const bool is_precedence = inputs_[i].declared->plays(Role::Precedences);
    if (is_precedence && !precedences) precedences = i;
    if (!edges) edges = i;
  }
  std::string items;  // as the engine reads edges typed: "A-B 4, B-C 1"
  WordSet nodes, sides[2];
  std::optional<std::size_t> into;
  std::size_t first = n(), last = 0;
  std::vector<std::pair<std::size_t, std::size_t>> taken;  // the writings read
  for (const Mention* m : found) {
    const bool weighted = std::any_of(m->json.as_array().begin(), m->json.as_array().end(),
                                      [](const JsonValue& e) { return e.as_array().size() == 3; });
    const auto target = m->kind == MentionKind::Precedence ? precedences : edges;
    // A sentence of order that named no pair is no empty list of them.
    if (!target || m->json.as_array().empty() || weighted != takes_weights(*inputs_[*target].declared) || (into && *into != *target)) {
      unplaced(m->first, m->end);
      continue;
    }
    into = target;
    for (const JsonValue& e : m->json.as_array()) {
      const JsonArray& edge = e.as_array();
      for (std::size_t k = 0; k < 2; ++k) {
        nodes.insert(edge[k].as_string());
        sides[k].insert(edge[k].as_string());
      }
      items += (items.empty() ? "" : ", ") + edge[0].as_string() + "-" + edge[1].as_string();
      if (edge.size() == 3) items += " " + edge[2].number_text();
    }
    first = std::min(first, m->first);
    last = std::max(last, m->end - 1);
    taken.emplace_back(m->first, m->end);
  }
  if (into) {
    place_edges(*into, items, nodes.size(), first, last, taken);
    inputs_[*into].sides[0] = sides[0].size();
    inputs_[*into].sides[1] = sides[1].size();
    for (const std::string& node : nodes) edge_nodes_.emplace(to_lower_full(node), node);
  }
  // A name in a sentence of precedences that no precedence took ("D needs
  // A, B, and C"): a relation not read.
  for (const Mention* m : found) {
    if (m->kind != MentionKind::Precedence) continue;
    std::size_t from = m->first, to = m->end;
    while (from > 0 && !(scan_.classes[from - 1] & lx::SentenceEnd)) --from;
    while (to < n() && !(scan_.classes[to] & lx::SentenceEnd)) ++to;
    for (std::size_t k = from; k < to; ++k)
      if (!states_[k].used && tok(k).kind == TokenKind::Word && is_node_name(tok(k), scan_.classes[k]) &&
          code_point_count(tok(k).text) == 1 && !is_sentence_opener(k)) {
        unplaced(k, k + 1);
      }
  }
  // A sentence of order that no precedence read ("Once A is done, B and C
  // can start"): its names are relations not read.
  if (!into || !precedences || *into != *precedences) return;
  // Read by a precedence, not by another reading that took its words; or
  // held with its own doubt ("B before B"), which leaves the order read
  // short of it: no list of precedences.
  bool held_order = false;
  const auto in_precedence = [&](std::size_t k) {
    if (std::any_of(taken.begin(), taken.end(), [&](const auto& t) { return t.first <= k && k < t.second; }))
      return true;
    const bool held = std::any_of(scan_.mentions.begin(), scan_.mentions.end(), [&](const Mention& h) {
      return h.kind == MentionKind::Held && h.first <= k && k < h.end;
    });
    held_order = held_order || held;
    return held;
  };
  for (std::size_t from = 0; from < n();) {
    std::size_t to = from;
    while (to < n() && !(scan_.classes[to] & lx::SentenceEnd)) ++to;
    bool order = false;
    std::vector<std::size_t> names;
    for (std::size_t k = from; k < to; ++k) {
      order = order || (scan_.classes[k] & (lx::Follows | lx::Precedes | lx::OrderVerb)) != 0;
      // Of the activities, those the precedences read; an activity may open
      // its sentence ("B and C ...").
      if (tok(k).kind == TokenKind::Word && code_point_count(tok(k).text) == 1 && nodes.contains(tok(k).text))
        names.push_back(k);
    }
    bool unread = false;
    if (order && names.size() >= 2)
      for (const std::size_t k : names)
        if (!in_precedence(k)) {
          if (!states_[k].used) unplaced(k, k + 1);
          unread = true;
        }
    if (unread) {
      doubt("an order of activities that does not read");
      unplace(inputs_[*precedences]);
    }
    from = to + 1;
  }
  if (held_order && inputs_[*precedences].value) unplace(inputs_[*precedences]);
}

// Where a path starts and ends: the capability's two text inputs (start
// and end node), when the names are nodes of the edges read.
void ValueReader::endpoints(const std::string& from, const std::string& to, const Mention& m) {
  std::vector<std::size_t> texts;
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (inputs_[i].input->type == "text") texts.push_back(i);
  if (texts.size() != 2 || filled(texts[0]) || filled(texts[1])) return;
  const auto at = [&](const std::string& name) {
    for (std::size_t k = m.first; k < m.end; ++k)
      if (tok(k).text == name) return k;
    return m.first;
  };
  put(texts[0], RequestValue(from), {at(from), at(from), at(from), 0, false});
  put(texts[1], RequestValue(to), {at(to), at(to), at(to), 0, false});
  use(m.first, m.end);
}

// The first number inputs not yet read whose words name each class.
std::pair<std::optional<std::size_t>, std::optional<std::size_t>> ValueReader::number_inputs_named(
    lx::Classes one, lx::Classes other) const {
  std::optional<std::size_t> a, b;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (!is_number_type(inputs_[i].input->type) || filled(i)) continue;
    if (!a && names_class(*inputs_[i].words, one)) a = i;
    if (!b && names_class(*inputs_[i].words, other)) b = i;
  }
  return {a, b};
}

// The two numbers of a pair (a range, two lengths) to two inputs.
void ValueReader::put_two(std::size_t a, std::size_t b, const Mention& m) {
  const JsonArray& two = m.json.as_array();
  put(a, RequestValue(number_value(two[0])), {m.at, m.at, m.at, 0, false});
  put(b, RequestValue(number_value(two[1])), {m.end - 1, m.end - 1, m.end - 1, 0, false});
}

// A range to the inputs of its low and high ends; "from 1 to 5" names the
// ends of a path where the capability has those and no range.
void ValueReader::interval(const Mention& m) {
  const JsonArray& ends = m.json.as_array();
  const auto [lo, hi] = number_inputs_named(lx::LowEnd, lx::HighEnd);
  if (lo && hi && lo != hi) {
    put_two(*lo, *hi, m);
    use(m.first, m.end);
    return;
  }
  if (!lo && !hi && t_[m.first].lower == "from") {
    // The names as written: node 1 is "1", not the number's text "1.0".
    std::vector<std::string> names;
    for (std::size_t k = m.first; k < m.end && k < n(); ++k)
      if (tok(k).kind == TokenKind::Number) names.push_back(tok(k).text);
    if (names.size() == 2) endpoints(names[0], names[1], m);
    else endpoints(ends[0].number_text(), ends[1].number_text(), m);
    if (states_[m.first].used) return;
  }
  unplaced(m.first, m.end, 2);
}

// Two lengths to the inputs of the long and the short side, in written
// order; or the shape of a matrix read ("a 2 x 2 game").
void ValueReader::dimensions(const Mention& m) {
  const JsonArray& sides = m.json.as_array();
  const auto [a, b] = number_inputs_named(lx::LongSide, lx::ShortSide);
  use(m.first, m.end);
  // "1.2 m by 80 cm": sides in two units are no pair of values as written.
  std::vector<std::string> units;
  for (std::size_t k = m.first; k < m.end && k < n(); ++k)
    if (tok(k).kind == TokenKind::Number)
      if (const auto u = read_unit_after(t_, k)) units.push_back(u->text);
  if (units.size() == 2 && units[0] != units[1]) {
    doubt("the sides are written in different units (" + units[0] + ", " + units[1] + ")");
    unplaced(m.at, m.end, 2);
    return;
  }
  if (a && b && a != b) return put_two(*a, *b, m);
  for (const InputState& s : inputs_) {
    if (!s.value || !std::holds_alternative<JsonValue>(*s.value)) continue;
    const JsonValue& v = std::get<JsonValue>(*s.value);
    if (nesting_depth(v) == 2 && v.as_array().size() == static_cast<std::size_t>(number_value(sides[0])) &&
        v.as_array().front().as_array().size() == static_cast<std::size_t>(number_value(sides[1])))
      return;
  }
  unplaced(m.at, m.end, 2);
}

// Whether a graph's edges run one way: said by its words ("directed",
// "one-way", "two-way") or by arrows.
void ValueReader::directed() {
  bool one_way = false, both_ways = false;
  for (std::size_t k = 0; k < n(); ++k) {
    std::size_t len = 1;
    const LexEntry* e = lexicon_phrase_at(t_, k, len);
    const lx::Classes c = e ? e->classes : scan_.classes[k];
    one_way = one_way || (c & lx::Directed);
    both_ways = both_ways || (c & lx::Undirected);
  }
  // The arrow of a path's ends ("Depot → Port?") says nothing of the edges.
  for (const Mention& m : scan_.mentions) one_way = one_way || (m.arrows && &m != ends_edge_);
  if (one_way == both_ways) return;
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (inputs_[i].input->type == "boolean" && !filled(i) && inputs_[i].declared->plays(Role::Directed))
      inputs_[i].value = RequestValue(JsonValue::boolean(one_way));
}

// A matrix whose rows' entries the question names in an order of its own
// ("estimates as (most likely, pessimistic, optimistic)"): each row is put
// in the capability's order by those names.
void ValueReader::entries_in_written_order() {
  constexpr std::size_t kNear = 12;  // the names of one order stand together
  for (InputState& s : inputs_) {
    const auto& names = s.declared->entries;
    if (names.size() < 2 || !s.value || !std::holds_alternative<JsonValue>(*s.value)) continue;
    JsonValue& matrix = std::get<JsonValue>(*s.value);
    if (!matrix.is_array()) continue;
    std::vector<std::size_t> at(names.size(), n());
    for (std::size_t e = 0; e < names.size(); ++e)
      for (std::size_t k = 0; k + names[e].size() <= n() && at[e] == n(); ++k) {
        bool says = true;
        for (std::size_t w = 0; w < names[e].size() && says; ++w)
          says = tok(k + w).kind == TokenKind::Word && normalize_word(tok(k + w).lower) == names[e][w];
        if (says) at[e] = k;
      }
    if (std::find(at.begin(), at.end(), n()) != at.end()) continue;
    if (*std::max_element(at.begin(), at.end()) - *std::min_element(at.begin(), at.end()) > kNear) continue;
    // written[j]: the entry written j-th.
    std::vector<std::size_t> written(names.size());
    for (std::size_t e = 0; e < names.size(); ++e) written[e] = e;
    std::sort(written.begin(), written.end(), [&](std::size_t a, std::size_t b) { return at[a] < at[b]; });
    if (std::is_sorted(written.begin(), written.end())) continue;
    for (JsonValue& row : matrix.as_array()) {
      if (!row.is_array() || row.as_array().size() != names.size()) return;
      JsonArray ordered(names.size());
      for (std::size_t j = 0; j < names.size(); ++j) ordered[written[j]] = row.as_array()[j];
      row = JsonValue::array(std::move(ordered));
    }
  }
}

// The words that say a flag's condition holds: those of its meaning after
// "when", outside what the meaning itself negates ("needs no fence"), that
// only this capability uses ("wall", "river"); and the words the meaning
// negates ("fence"), which say it holds where the question negates them too.
std::pair<std::vector<std::string>, std::vector<std::string>> ValueReader::condition_words(
    const ProcInput& input) const {
  std::string_view meaning = input.meaning;
  if (const auto when = meaning.find("when "); when != std::string_view::npos) meaning.remove_prefix(when + 5);
  const float unique = std::log(static_cast<float>(index_.entries.size()) + 1.0f) - 1e-3f;
  std::vector<std::string> words, negated_words;
  bool negated = false;
  for (const Token& t : tokenize_text(meaning)) {
    if (t.kind != TokenKind::Word) continue;
    if (has_class(t.lower, lx::Negation)) {
      negated = true;
      continue;
    }
    if (is_stop_word(t.lower)) continue;
    const std::string w = normalize_word(t.lower);
    if (negated) {
      negated_words.push_back(w);
      continue;
    }
    const auto idf = index_.idf.find(w);
    if (idf != index_.idf.end() && idf->second >= unique) words.push_back(w);
  }
  return {words, negated_words};
}

// Where the question writes one of the phrases ("fencing every side"), at
// its first and last token; none elsewhere.
std::optional<std::pair<std::size_t, std::size_t>> ValueReader::phrase_at(
    std::span<const std::vector<std::string>> phrases) const {
  // A noun after a count may be written singular ("all 4 side"), as some write.
  const auto writes = [&](std::size_t k, const std::vector<std::string>& phrase) {
    if (k + phrase.size() > n()) return false;
    for (std::size_t j = 0; j < phrase.size(); ++j)
      if (phrase[j] != tok(k + j).lower &&
          !(j > 0 && tok(k + j - 1).kind == TokenKind::Number && normalize_word(phrase[j]) == tok(k + j).lower))
        return false;
    return !phrase.empty();
  };
  for (std::size_t k = 0; k < n(); ++k)
    for (const std::vector<std::string>& phrase : phrases)
      if (writes(k, phrase)) return std::pair{k, k + phrase.size() - 1};
  return std::nullopt;
}

// A flag the question states by the words of its condition ("against a
// barn wall"): true, or false where a negation comes just before them ("no
// wall"). The words its meaning negates, negated in the question ("the barn
// side needs no fence"), say it holds; a denial or an affirmation of its own
// ("fencing all four sides", "three sides") says so whatever else is
// written. Each later statement that agrees is read with the first ("a
// river, and no fence is needed along the river"); one that disagrees is a
// doubt. A question that writes none of them leaves it as it is.
void ValueReader::conditions() {
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (inputs_[i].input->type != "boolean" || filled(i) || inputs_[i].declared->plays(Role::Directed)) continue;
    const InputRoles& declared = *inputs_[i].declared;
    const auto denied = phrase_at(declared.denials), affirmed = phrase_at(declared.affirmations);
    if (denied && affirmed) {
      doubt("the question says both that " + inputs_[i].input->symbol + " holds and that it does not");
      continue;
    }
    const auto [words, negated_words] = condition_words(*inputs_[i].input);
    const auto negation_before = [&](std::size_t k, std::vector<std::size_t>* found) {
      bool negated = false;
      for (std::size_t j = k; j-- > 0 && j + 3 > k;)
        if (scan_.classes[j] & lx::Negation) {
          negated = true;
          if (found != nullptr) found->push_back(j);
        }
      return negated;
    };
    const auto statement_at = [&](std::size_t k) -> std::optional<bool> {
      if (tok(k).kind != TokenKind::Word || states_[k].used) return std::nullopt;
      const std::string w = normalize_word(tok(k).lower);
      // "needs no fencing": the verb's -ing form of the word negated.
      const auto negated_word = [&] {
        return std::any_of(negated_words.begin(), negated_words.end(), [&](const std::string& x) {
          return x == w || (w.ends_with("ing") && stem_of(w) == stem_of(x));
        });
      };
      if (negated_word() && negation_before(k, nullptr)) return true;
      if (std::find(words.begin(), words.end(), w) != words.end()) return !negation_before(k, nullptr);
      return std::nullopt;
    };
    if (denied || affirmed) {
      const auto at = denied ? *denied : *affirmed;
      put(i, RequestValue(JsonValue::boolean(affirmed.has_value())), {at.first, at.second, at.first, 0, false});
      // Its words' statements that agree are read with it ("all four, no
      // wall to lean on").
      for (std::size_t k = 0; k < n(); ++k)
        if (statement_at(k) == affirmed.has_value()) negation_before(k, &r_.negations_read);
      continue;
    }
    std::optional<bool> said;
    for (std::size_t k = 0; k < n(); ++k) {
      const std::optional<bool> here = statement_at(k);
      if (!here) continue;
      if (said && *said != *here) {
        doubt("the question says both that " + inputs_[i].input->symbol + " holds and that it does not");
        inputs_[i].value.reset();  // the form holds neither
        break;
      }
      negation_before(k, &r_.negations_read);
      if (!said) put(i, RequestValue(JsonValue::boolean(*here)), {k, k, k, 0, false});
      said = here;
    }
  }
}

}  // namespace tarnek
