// The value reader: which list is which. A list goes to the input its own
// words name: a label, the place of a numbered thing ("machine 2", "the
// second press", "the last stage"), or a stage the question puts in order
// ("sanded and then varnished"); lists no words tell apart go in the
// capability's own order; lists named by words that name no input, or
// named against that order, are held back.
#include <algorithm>

#include "ask/lexicon.h"
#include "ask/value_reader.h"
#include "ask/word_forms.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

const LexEntry* ordinal_word(const Token& t) {
  const LexEntry* e = t.kind == TokenKind::Word ? lexicon_word(t.lower) : nullptr;
  return e != nullptr && (e->classes & lx::Ordinal) ? e : nullptr;
}

// The place of a numbered thing written at token k: "machine 2" or "stage
// 1" (the noun at k), or an ordinal ("second"; 0 for "last"). -1: none.
int place_at(std::span<const Token> tokens, std::size_t k) {
  const Token& t = tokens[k];
  if (t.kind == TokenKind::Word && has_class(t.lower, lx::IdNoun) && k + 1 < tokens.size()) {
    const Token& n = tokens[k + 1];
    if (n.kind == TokenKind::Number && n.value >= 1 && n.value <= 20 && n.value == static_cast<int>(n.value))
      return static_cast<int>(n.value);
  }
  if (const LexEntry* e = ordinal_word(t)) return static_cast<int>(e->number);
  return -1;
}

}  // namespace

// The stages the question puts in order: the words on either side of a
// word of order ("sanded and then varnished", "drilling before painting",
// "painted after drilling"), as stems, first stage first.
std::vector<std::string> stage_order(std::span<const Token> t, std::span<const lx::Classes> classes) {
  const std::size_t n = t.size();
  std::vector<std::string> order;
  const auto content = [&](std::size_t k) {
    return t[k].kind == TokenKind::Word && !is_stop_word(t[k].lower) && !ordinal_word(t[k]) &&
           !(classes[k] & (lx::Then | lx::Precedes | lx::Follows | lx::ClauseJoin));
  };
  for (std::size_t k = 1; k + 1 < n; ++k) {
    std::size_t len = 1;
    const LexEntry* e = lexicon_phrase_at(t, k, len);
    const lx::Classes c = e ? e->classes : classes[k];
    if (!(c & (lx::Then | lx::Precedes | lx::Follows))) continue;
    // "parts need painting": what a thing needs done, no order of stages.
    if (t[k].lower == "need" || t[k].lower == "needs" || t[k].lower == "require" || t[k].lower == "requires")
      continue;
    std::optional<std::size_t> before, after;
    for (std::size_t j = k; j-- > 0 && j + 4 > k && !(classes[j] & lx::SentenceEnd);)
      if (content(j)) {
        before = j;
        break;
      }
    for (std::size_t j = k + len; j < n && j < k + len + 3 && !(classes[j] & lx::ClauseMark); ++j)
      if (content(j)) {
        after = j;
        break;
      }
    if (!before || !after) continue;
    std::string first = stem_of(t[*before].lower), second = stem_of(t[*after].lower);
    if (c & lx::Follows) std::swap(first, second);
    if (order.empty()) order = {first, second};
    else if (order.back() == first && std::find(order.begin(), order.end(), second) == order.end())
      order.push_back(second);
    else if (std::find(order.begin(), order.end(), first) == order.end() ||
             std::find(order.begin(), order.end(), second) == order.end())
      return {};  // stages in more than one chain: no order
  }
  return order;
}

std::vector<std::string> ValueReader::stage_order() const { return tarnek::stage_order(t_, scan_.classes); }

// The place the words of a list give it: a numbered thing or an ordinal
// just before it in its sentence, else just after it in its clause, else a
// stage of the order its label names. -1: none.
int ValueReader::list_place(const Mention& m, const std::vector<std::string>& stages) const {
  for (std::size_t j = m.at; j-- > 0 && j + 7 > m.at && !(scan_.classes[j] & (lx::SentenceEnd | lx::ClauseJoin));) {
    if (j + 1 == m.at && place_at(t_, j) > 0) continue;  // "machine 5, 2, 7": the list's own first number
    if (const int p = place_at(t_, j); p >= 0) return p;
    if (tok(j).kind == TokenKind::Group || (tok(j).kind == TokenKind::Number && !(j > 0 && place_at(t_, j - 1) > 0)))
      break;
  }
  for (std::size_t j = m.end; j < n() && j < m.end + 6 && !(scan_.classes[j] & lx::SentenceEnd); ++j) {
    if (tok(j).kind == TokenKind::Number || tok(j).kind == TokenKind::Group) {
      if (j > 0 && place_at(t_, j - 1) > 0) return place_at(t_, j - 1);
      break;
    }
    if (const int p = place_at(t_, j); p >= 0) return p;
  }
  for (const LabelWords* label : {&m.before, &m.after, &m.clause})
    for (std::size_t k = label->at.first; k < label->at.end && k < n(); ++k)
      if (tok(k).kind == TokenKind::Word) {
        const auto it = std::find(stages.begin(), stages.end(), stem_of(tok(k).lower));
        if (it != stages.end()) return static_cast<int>(it - stages.begin()) + 1;
      }
  return -1;
}

// Lists whose words give their place go to the inputs of those places,
// where the capability's inputs are numbered so; a place no input has, or
// one two lists claim, holds those lists back.
void ValueReader::lists_by_place(std::vector<const Mention*>& found, std::vector<std::optional<std::size_t>>& named) {
  std::vector<std::pair<int, std::size_t>> places;  // (place, input)
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (!filled(i) && is_list_type(inputs_[i].input->type))
      if (const int p = inputs_[i].declared->place; p > 0) places.emplace_back(p, i);
  if (places.size() < 2 || found.empty()) return;
  const int last = std::max_element(places.begin(), places.end())->first;
  const std::vector<std::string> stages = stage_order();
  std::vector<int> wanted(found.size(), -1);
  for (std::size_t r = 0; r < found.size(); ++r) {
    const int p = list_place(*found[r], stages);
    wanted[r] = p == 0 ? last : p;
  }
  if (std::none_of(wanted.begin(), wanted.end(), [](int p) { return p > 0; })) return;
  std::vector<const Mention*> rest;
  std::vector<std::optional<std::size_t>> rest_named;
  for (std::size_t r = 0; r < found.size(); ++r) {
    const auto it = std::find_if(places.begin(), places.end(), [&](const auto& p) { return p.first == wanted[r]; });
    const bool claimed_twice = std::count(wanted.begin(), wanted.end(), wanted[r]) > 1;
    if (wanted[r] < 0) {
      rest.push_back(found[r]);
      rest_named.push_back(named[r]);
    } else if (it == places.end() || claimed_twice || !fits(found[r]->json, inputs_[it->second]) ||
               (named[r] && *named[r] != it->second)) {
      hold_list(*found[r]);
    } else {
      put_list(it->second, *found[r]);
    }
  }
  found = std::move(rest);
  named = std::move(rest_named);
}

// Lists each named by an entry of a matrix's rows ("optimistic 2, 3, 1;
// most likely 4, 5, 2; pessimistic 6, 13, 3") are its columns.
void ValueReader::lists_as_columns(std::vector<const Mention*>& found,
                                   std::vector<std::optional<std::size_t>>& named) {
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (filled(i) || inputs_[i].input->type != "matrix") continue;
    const auto& names = inputs_[i].declared->entries;
    if (names.size() < 2) continue;
    std::vector<std::size_t> column_of(names.size(), found.size());
    for (std::size_t c = 0; c < names.size(); ++c)
      for (std::size_t r = 0; r < found.size(); ++r) {
        const std::vector<std::string>& label = found[r]->before.words;
        const bool says = nesting_depth(found[r]->json) == 1 &&
                          std::all_of(names[c].begin(), names[c].end(), [&](const std::string& w) {
                            return std::find(label.begin(), label.end(), w) != label.end();
                          });
        if (!says) continue;
        if (column_of[c] != found.size()) return;  // two lists of one name
        column_of[c] = r;
      }
    if (std::find(column_of.begin(), column_of.end(), found.size()) != column_of.end()) continue;
    const std::size_t rows = found[column_of[0]]->json.as_array().size();
    JsonArray matrix(rows, JsonValue::array({}));
    for (const std::size_t r : column_of) {
      const JsonArray& column = found[r]->json.as_array();
      if (column.size() != rows) return;
      for (std::size_t k = 0; k < rows; ++k) matrix[k].as_array().push_back(column[k]);
    }
    const Mention& first = *found[*std::min_element(column_of.begin(), column_of.end())];
    const Mention& last = *found[*std::max_element(column_of.begin(), column_of.end())];
    put(i, RequestValue(JsonValue::array(std::move(matrix))), {first.at, last.end - 1, first.at, 0, false});
    std::vector<const Mention*> rest;
    std::vector<std::optional<std::size_t>> rest_named;
    for (std::size_t r = 0; r < found.size(); ++r)
      if (std::find(column_of.begin(), column_of.end(), r) == column_of.end()) {
        rest.push_back(found[r]);
        rest_named.push_back(named[r]);
      }
    found = std::move(rest);
    named = std::move(rest_named);
    return;
  }
}

// Lists of as many numbers each, each labelled by a name of one series
// numbered from 1 in order ("P1 gives 4, 0, -2; P2 gives ..."): the rows of
// the one matrix input left, where no list input is left to take them.
void ValueReader::lists_as_rows(std::vector<const Mention*>& found,
                                std::vector<std::optional<std::size_t>>& named) {
  if (found.size() < 2) return;
  std::optional<std::size_t> matrix;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (filled(i)) continue;
    if (inputs_[i].input->type == "matrix") {
      if (matrix) return;
      matrix = i;
    } else if (is_list_type(inputs_[i].input->type)) {
      return;
    }
  }
  if (!matrix) return;
  std::string series;
  std::size_t width = 0;
  for (std::size_t r = 0; r < found.size(); ++r) {
    const Mention& m = *found[r];
    if (nesting_depth(m.json) != 1 || m.before.words.empty()) return;
    const auto [prefix, number] = name_and_number(m.before.words.front());
    if (prefix.empty() || number != std::to_string(r + 1)) return;
    if (r == 0) series = prefix;
    if (prefix != series) return;
    const std::size_t n = m.json.as_array().size();
    if (n < 2 || (r > 0 && n != width)) return;
    width = n;
  }
  // The rows' series is the first the message numbers so ("P1 to P3"
  // before "Q1 to Q4"): lists named by the other would be its columns.
  for (std::size_t k = 0; k < n(); ++k) {
    if (tok(k).kind != TokenKind::Word) continue;
    const auto [prefix, number] = name_and_number(tok(k).lower);
    if (prefix.empty() || number.empty()) continue;
    if (prefix != series) return;
    break;
  }
  JsonArray rows;
  for (const Mention* m : found) rows.push_back(m->json);
  put(*matrix, RequestValue(JsonValue::array(std::move(rows))),
      {found.front()->at, found.back()->end - 1, found.front()->at, 0, false});
  found.clear();
  named.clear();
}

void ValueReader::hold_list(const Mention& m) {
  unplaced(m.at, m.end);
  use(m.first, m.end);
  if (std::find(r_.doubts.begin(), r_.doubts.end(), kWhichList) == r_.doubts.end()) doubt(std::string(kWhichList));
}

// Lists that would go by written order: where their own words name them
// apart, but name no input or name another order, order is a guess.
bool ValueReader::order_contradicts_words(const std::vector<const Mention*>& found,
                                          const std::vector<std::optional<std::size_t>>& named,
                                          const std::vector<std::size_t>& order) const {
  for (std::size_t r = 0; r < found.size(); ++r)
    if (named[r] && std::count(named.begin(), named.end(), named[r]) == 1 && *named[r] != order[r]) return true;
  // Words that set two lists apart: those of each label no other list's
  // label holds.
  std::vector<WordSet> label(found.size());
  for (std::size_t r = 0; r < found.size(); ++r)
    for (const std::string& w : (found[r]->before.empty() ? found[r]->after : found[r]->before).words)
      if (!is_stop_word(w) && !has_class(w, lx::TimeVerb | lx::Link | lx::TimeUnit)) label[r].insert(w);
  std::vector<WordSet> own = label;
  for (std::size_t r = 0; r < found.size(); ++r)
    for (std::size_t s = 0; s < found.size(); ++s)
      if (r != s)
        for (const std::string& w : label[s]) own[r].erase(w);
  // A list whose words name one input and set it apart from the others,
  // put by order in another that no word of it names ("binding takes 4, 2
  // hours" as the due dates).
  for (std::size_t r = 0; r < found.size(); ++r) {
    const LabelWords& words = found[r]->before.empty() ? found[r]->after : found[r]->before;
    if (named[r] && *named[r] != order[r] && !own[r].empty() && !(label_score(words.words, inputs_[order[r]]) > 0.0f))
      return true;
  }
  std::size_t apart = 0;
  for (std::size_t r = 0; r < found.size(); ++r) {
    if (!own[r].empty() && !named[r] && nesting_depth(found[r]->json) == 1) ++apart;
    // Words that name a list of another capability and none of this one's
    // ("on the first machine" for due dates): order cannot tell, unless the
    // other lists are named and this one takes what is left.
    const LabelWords& words = found[r]->before.empty() ? found[r]->after : found[r]->before;
    bool others_named = true;
    for (std::size_t s = 0; s < found.size(); ++s)
      others_named = others_named && (s == r || named[s] || nesting_depth(found[s]->json) != nesting_depth(found[r]->json));
    if (!named[r] && !others_named && names_a_quantity(words) &&
        !naming(words, [](const InputState&) { return true; }).any)
      return true;
  }
  return apart >= 2;
}

bool headed_by_unit(std::span<const Token> t, std::size_t first, std::string_view unit) {
  constexpr std::size_t kNear = 12;
  const std::string want = to_lower_full(unit);
  for (std::size_t k = first > kNear ? first - kNear : 0; k + 2 < first; ++k)
    if (is_mark(t[k], "(") && t[k + 1].kind == TokenKind::Word && to_lower_full(t[k + 1].text) == want &&
        is_mark(t[k + 2], ")"))
      return true;
  return false;
}

}  // namespace tarnek
