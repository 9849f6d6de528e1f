// Records read as one table, and inputs coded by words ("1 = benefit, -1 =
// cost") that the question gives by those words ("price and weight are
// costs").
#include <algorithm>
#include <cmath>
#include <map>

#include "ask/lexicon.h"
#include "ask/question_parts.h"
#include "ask/shapes.h"
#include "ask/value_reader.h"
#include "ask/word_forms.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

// Whether a column's words name what a thing earns or costs.
bool names_money(const std::vector<LabelWords>& columns) {
  return std::any_of(columns.begin(), columns.end(), [](const LabelWords& c) {
    return std::any_of(c.words.begin(), c.words.end(), money_word);
  });
}

}  // namespace

namespace {

// The codes of an input whose meaning gives numbers to words ("criterion
// types: 1 = benefit ..., -1 = cost ..."): each word's normal form and its
// number.
std::vector<std::pair<std::string, double>> codes_of(const ProcInput& input) {
  std::vector<std::pair<std::string, double>> out;
  const std::vector<Token> t = tokenize_text(input.meaning);
  for (std::size_t k = 0; k + 2 < t.size(); ++k)
    if (t[k].kind == TokenKind::Number && t[k + 1].text == "=" && t[k + 2].kind == TokenKind::Word)
      out.emplace_back(normalize_word(t[k + 2].lower), t[k].value);
  return out;
}

// Whether a word of a criterion and a word of an attribute name one thing:
// the same word, one the beginning of the other ("weight", "weighs"), or one
// naming the other.
bool same_thing(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const std::size_t shorter = std::min(a.size(), b.size());
  if (shorter >= 4 && (a.starts_with(b) || b.starts_with(a))) return true;
  const auto names = [](const std::string& x, const std::string& y) {
    const auto n = label_names(x);
    return std::find(n.begin(), n.end(), y) != n.end();
  };
  return names(a, b) || names(b, a);
}

}  // namespace

// A number just outside the table, in the sentence of its first or last
// record, named by a word of one of its attributes ("the most likely time
// is 5" before records cut as "optimistic 3, pessimistic 13; most likely
// 8"), or a value among the records read as something else ("Car B:
// $30,000, 35 mpg" with the price read as an assignment): the records were
// cut at the wrong places.
bool ValueReader::records_cut_wrong(const Mention& m) const {
  const auto sentence = [&](std::size_t k) {
    std::size_t from = k, to = k;
    while (from > 0 && !(scan_.classes[from - 1] & lx::SentenceEnd)) --from;
    while (to < n() && !(scan_.classes[to] & lx::SentenceEnd)) ++to;
    return std::pair{from, to};
  };
  auto [head_from, head_to] = sentence(m.first);
  // ... or in the clause a semicolon sets before the first ("Firm 1 costs
  // 12k, is ready in 9 weeks and ...; firm 2 costs 15k, 5 weeks, ...").
  if (head_from > 1 && is_mark(tok(head_from - 1), ";")) head_from = sentence(head_from - 2).first;
  const auto [tail_from, tail_to] = sentence(m.end - 1);
  const bool left_out = std::any_of(scan_.mentions.begin(), scan_.mentions.end(), [&](const Mention& o) {
    if (o.kind != MentionKind::Number || o.part || (o.at >= m.first && o.at < m.end)) return false;
    // A thing's number before its colon ("Load 1: 5 h") names the record;
    // a count of the records counts them ("4 lamps to sell: ...").
    if (names_a_thing(o.at)) return false;
    if (o.whole && o.value == static_cast<double>(m.json.as_array().size()) && !o.unit && !o.percent) return false;
    if (!((o.at >= head_from && o.at < head_to) || (o.at >= tail_from && o.at < tail_to))) return false;
    const LabelWords& label = o.before.empty() ? o.after : o.before;
    return std::any_of(label.words.begin(), label.words.end(), [&](const std::string& w) {
      return !is_stop_word(w) && std::any_of(m.columns.begin(), m.columns.end(), [&](const LabelWords& c) {
        return std::find(c.words.begin(), c.words.end(), w) != c.words.end();
      });
    });
  });
  const bool column_lost = std::any_of(scan_.mentions.begin(), scan_.mentions.end(), [&](const Mention& o) {
    return &o != &m && o.kind != MentionKind::Records && o.at > m.first && o.at < m.end;
  });
  return left_out || column_lost;
}

namespace {

std::vector<JsonValue> columns_of(const JsonArray& rows) {
  std::vector<JsonValue> columns;
  for (std::size_t a = 0; a < rows.front().as_array().size(); ++a) {
    JsonArray column;
    for (const JsonValue& row : rows) column.push_back(row.as_array()[a]);
    columns.push_back(JsonValue::array(std::move(column)));
  }
  return columns;
}

}  // namespace

// Records of a shape's part (tiers): each column to the input that takes
// its part, all or none.
bool ValueReader::part_columns(const Mention& m, const std::vector<JsonValue>& columns) {
  const std::vector<Part>& parts = m.column_parts;
  if (parts.size() != columns.size()) return false;
  std::vector<std::size_t> to;
  for (std::size_t a = 0; a < columns.size(); ++a) {
    const auto it = std::find_if(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
      return !s.value && s.declared->takes(parts[a]) && fits(columns[a], s);
    });
    if (it == inputs_.end()) return false;
    to.push_back(static_cast<std::size_t>(it - inputs_.begin()));
  }
  for (std::size_t a = 0; a < columns.size(); ++a) put(to[a], RequestValue(columns[a]), table_extent(m));
  return true;
}

// Each attribute to the list input its words name, one attribute left to
// the one list input left; all distinct, or none placed.
bool ValueReader::named_columns(const Mention& m, const std::vector<JsonValue>& columns) {
  const std::size_t width = columns.size();
  std::vector<std::optional<std::size_t>> named(width);
  std::vector<std::size_t> open;  // list inputs an attribute fits
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (inputs_[i].input->type == "vector" && !filled(i) && fits(columns[0], inputs_[i])) open.push_back(i);
  for (std::size_t a = 0; a < width; ++a)
    named[a] = naming(m.columns[a], [&](const InputState& s) {
                 return std::find(open.begin(), open.end(), &s - inputs_.data()) != open.end();
               }).input;
  const auto unnamed = std::count(named.begin(), named.end(), std::nullopt);
  std::vector<std::size_t> left;
  for (const std::size_t i : open)
    if (std::find(named.begin(), named.end(), std::optional(i)) == named.end()) left.push_back(i);
  // The one column left goes to the one list left, unless its words name
  // a matrix ("cost" beside supply and demand names the costs).
  if (unnamed == 1 && left.size() == 1) {
    const auto a = static_cast<std::size_t>(std::find(named.begin(), named.end(), std::nullopt) - named.begin());
    if (!naming(m.columns[a], [](const InputState& s) { return s.input->type == "matrix"; }).input) named[a] = left.front();
  }
  std::vector<std::optional<std::size_t>> distinct = named;
  std::sort(distinct.begin(), distinct.end());
  const bool all = std::count(named.begin(), named.end(), std::nullopt) == 0 &&
                   std::adjacent_find(distinct.begin(), distinct.end()) == distinct.end();
  if (!all) return false;
  // An input of codes ("1 = benefit, -1 = cost") takes a column of its
  // codes only: "costs 30" is an amount, no code.
  for (std::size_t a = 0; a < width; ++a) {
    const auto codes = codes_of(*inputs_[*named[a]].input);
    if (codes.size() < 2 || !columns[a].is_array()) continue;
    for (const JsonValue& v : columns[a].as_array())
      if (!v.is_number() || std::none_of(codes.begin(), codes.end(), [&](const auto& c) { return c.second == number_value(v); }))
        return false;
  }
  for (std::size_t a = 0; a < width; ++a) put(*named[a], RequestValue(columns[a]), table_extent(m));
  return true;
}

// The table as the rows of a matrix input. A square matrix, from one set of
// things to itself (node to node, city to city), is no table of things and
// their attributes; nor is one where an attribute's words name another
// matrix ("probability" beside "earns").
bool ValueReader::table_matrix(const Mention& m, std::vector<JsonValue>& columns) {
  const auto matrix = std::find_if(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
    return s.input->type == "matrix" && !s.value && fits(m.json, s) && !s.declared->plays(Role::Square);
  });
  if (matrix == inputs_.end()) return false;
  const bool mixed = std::any_of(m.columns.begin(), m.columns.end(), [&](const LabelWords& c) {
    return naming(c, [&](const InputState& s) { return &s != &*matrix && s.input->type == "matrix"; })
        .input.has_value();
  });
  // One attribute named as the matrix ("cost" beside "carries"): the
  // matrix is no table of all of them.
  const auto names_it = [&](const LabelWords& c) {
    return naming(c, [&](const InputState& s) { return &s == &*matrix; }).input.has_value();
  };
  const auto naming_it = std::count_if(m.columns.begin(), m.columns.end(), names_it);
  if (mixed || (naming_it > 0 && naming_it < static_cast<std::ptrdiff_t>(m.columns.size()))) return false;
  // Records are things with their amounts of each attribute ("a loaf uses
  // 1 kg of flour and 0.5 oven hours"): a constraint is one attribute over
  // all the things, so its row is a column of the table.
  const bool by_constraint = matrix->declared->plays(Role::ConstraintMatrix);
  // ... but what each costs or earns may be the objective or a budget's
  // row, which records alone do not say.
  if (by_constraint && names_money(m.columns)) return false;
  JsonArray transposed;
  if (by_constraint)
    for (JsonValue& column : columns) transposed.push_back(std::move(column));
  put(static_cast<std::size_t>(matrix - inputs_.begin()),
      by_constraint ? RequestValue(JsonValue::array(std::move(transposed))) : RequestValue(m.json), table_extent(m));
  return true;
}

namespace {

// Whether numbers count things off ("1 2 3 4", "0 1 2"): names, not values.
bool counts_off(const std::vector<double>& values) {
  if (values.size() < 2 || (values[0] != 0 && values[0] != 1)) return false;
  for (std::size_t k = 0; k < values.size(); ++k)
    if (values[k] != values[0] + static_cast<double>(k) || values[k] != std::trunc(values[k])) return false;
  return true;
}

bool says_a_place(const LabelWords& label) {
  return std::any_of(label.words.begin(), label.words.end(), [](const std::string& w) {
    return has_class(w, lx::IdNoun | lx::TimeUnit | lx::Ordinal) || w == "period" || w == "no" || w == "#";
  });
}

}  // namespace

// A label that holds a number of its own ("Job 1") names one thing.
bool ValueReader::numbered(const LabelWords& label) const {
  for (std::size_t k = label.at.first; k < label.at.end && k < n(); ++k)
    if (tok(k).kind == TokenKind::Number) return true;
  return false;
}

// A table of a message. A row or a column whose words name a list input is
// that list; a row or column that counts off periods or things ("month 1 2
// 3") is no value; the numbers left are the rows of the matrix input; a
// column left where no matrix takes it goes to the one list input left. Every
// number is placed, or none.
bool ValueReader::message_table_as(const Mention& m, bool across) {
  const JsonArray& json = m.json.as_array();
  const std::size_t rows = json.size(), cols = json.front().as_array().size();
  const auto at = [&](std::size_t r, std::size_t c) {
    const JsonValue& v = json[r].as_array()[c];
    return v.is_number() ? number_value(v) : std::nan("");
  };
  const auto given = [](const JsonValue& row) {
    JsonArray out;
    for (const JsonValue& v : row.as_array())
      if (v.is_number()) out.push_back(v);
    return JsonValue::array(std::move(out));
  };
  std::vector<bool> row_left(rows, true), col_left(cols, true);
  std::vector<std::pair<std::size_t, JsonValue>> lists;
  std::vector<std::pair<std::size_t, std::size_t>> row_lists;  // [list, its row]
  std::vector<std::pair<std::size_t, std::size_t>> column_lists;  // [list, its column]
  const auto chosen = [&](std::size_t i) {
    return std::any_of(lists.begin(), lists.end(), [&](const auto& l) { return l.first == i; });
  };
  const auto list_input = [&](const InputState& s) {
    const std::size_t i = static_cast<std::size_t>(&s - inputs_.data());
    return s.input->type == "vector" && !filled(i) && !chosen(i);
  };
  // A list of one value per row of the matrix is a column of the table; one
  // per column, a row of it ("weight (kg)" is a criterion, not the weights).
  const auto row_list = [&](const InputState& s) {
    return list_input(s) && !(across && s.declared->plays(Role::PerRow));
  };
  const auto column_list = [&](const InputState& s) {
    return list_input(s) && !(across && s.declared->plays(Role::PerColumn));
  };
  for (std::size_t r = 0; r < rows && r < m.row_labels.size(); ++r) {
    std::vector<double> values;
    for (std::size_t c = 0; c < cols; ++c) values.push_back(at(r, c));
    if (counts_off(values) && says_a_place(m.row_labels[r]) && !numbered(m.row_labels[r])) {
      row_left[r] = false;
    } else if (const auto i = numbered(m.row_labels[r]) ? std::nullopt : naming(m.row_labels[r], row_list).input) {
      lists.emplace_back(*i, given(json[r]));
      row_lists.emplace_back(lists.size() - 1, r);
      row_left[r] = false;
    }
  }
  // A price list of two columns, a price and the least size it holds from
  // ("min qty | price per box" over "0 | 6.00"): the tiers, where only the
  // prices' column names money and the sizes start at nothing and grow.
  const auto taking = [&](Part part) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < inputs_.size(); ++i)
      if (inputs_[i].declared->takes(part) && list_input(inputs_[i])) return i;
    return std::nullopt;
  };
  if (const auto least = taking(Part::TiersLeast), price = taking(Part::TiersPrice);
      least && price && cols == 2 && rows >= 2 && m.columns.size() == 2 &&
      names_money({m.columns[0]}) != names_money({m.columns[1]})) {
    const std::size_t price_column = names_money({m.columns[0]}) ? 0 : 1;
    JsonArray sizes, prices;
    bool grows = true;
    for (std::size_t r = 0; r < rows && grows; ++r) {
      const double size = at(r, 1 - price_column);
      grows = std::isfinite(size) && std::isfinite(at(r, price_column)) &&
              (r == 0 ? size == 0.0 : size > at(r - 1, 1 - price_column));
      sizes.push_back(json[r].as_array()[1 - price_column]);
      prices.push_back(json[r].as_array()[price_column]);
    }
    if (grows) {
      lists.emplace_back(*least, JsonValue::array(std::move(sizes)));
      lists.emplace_back(*price, JsonValue::array(std::move(prices)));
      std::fill(row_left.begin(), row_left.end(), false);
      std::fill(col_left.begin(), col_left.end(), false);
    }
  }
  // A row of words that are an input's codes ("cost benefit benefit").
  for (const auto& [label, words] : m.word_rows) {
    bool read = false;
    for (std::size_t i = 0; i < inputs_.size() && !read; ++i) {
      if (!list_input(inputs_[i])) continue;
      const auto codes = codes_of(*inputs_[i].input);
      if (codes.size() < 2) continue;
      JsonArray values;
      for (const std::string& w : words) {
        const auto it = std::find_if(codes.begin(), codes.end(), [&](const auto& c) { return c.first == w; });
        if (it == codes.end()) break;
        values.push_back(JsonValue::integer(static_cast<std::int64_t>(it->second)));
      }
      if (values.size() != words.size()) continue;
      lists.emplace_back(i, JsonValue::array(std::move(values)));
      read = true;
    }
    if (!read) return false;
  }
  // A column headed by a stage of the order the question puts them in
  // ("typesetting first, then printing" over Typesetting | Printing) is the list of
  // that place (machine 1, machine 2).
  const std::vector<std::string> stages = stage_order();
  const auto staged_as = [&](const LabelWords& header,
                             const std::function<bool(const InputState&)>& fits) -> std::optional<std::size_t> {
    for (const std::string& w : header.words) {
      const auto it = std::find(stages.begin(), stages.end(), stem_of(w));
      if (it == stages.end()) continue;
      const int place = static_cast<int>(it - stages.begin()) + 1;
      for (std::size_t i = 0; i < inputs_.size(); ++i)
        if (inputs_[i].declared->place == place && fits(inputs_[i])) return i;
      return std::nullopt;
    }
    return std::nullopt;
  };
  const auto staged = [&](const LabelWords& header) { return staged_as(header, column_list); };
  // ... and so is a row so headed ("wash" over "dry", the things across).
  for (std::size_t r = 0; r < rows && r < m.row_labels.size(); ++r) {
    if (!row_left[r] || numbered(m.row_labels[r])) continue;
    const bool whole = std::all_of(json[r].as_array().begin(), json[r].as_array().end(),
                                   [](const JsonValue& v) { return v.is_number(); });
    if (const auto i = whole ? staged_as(m.row_labels[r], row_list) : std::nullopt) {
      lists.emplace_back(*i, given(json[r]));
      row_lists.emplace_back(lists.size() - 1, r);
      row_left[r] = false;
    }
  }
  for (std::size_t c = 0; c < cols && c < m.columns.size(); ++c) {
    JsonArray column;
    std::vector<double> values;
    bool whole = true;
    for (std::size_t r = 0; r < rows; ++r)
      if (row_left[r]) {
        whole = whole && json[r].as_array()[c].is_number();
        column.push_back(json[r].as_array()[c]);
        values.push_back(at(r, c));
      }
    if (column.empty() || !whole) continue;
    if (counts_off(values) && says_a_place(m.columns[c]) && !numbered(m.columns[c])) {
      col_left[c] = false;
    } else if (const auto i = numbered(m.columns[c]) ? std::nullopt : naming(m.columns[c], column_list).input) {
      lists.emplace_back(*i, JsonValue::array(std::move(column)));
      column_lists.emplace_back(lists.size() - 1, c);
      col_left[c] = false;
    } else if (const auto j = numbered(m.columns[c]) ? std::nullopt : staged(m.columns[c])) {
      lists.emplace_back(*j, JsonValue::array(std::move(column)));
      col_left[c] = false;
    }
  }
  // Where a row and a column are both lists (what each destination needs,
  // what each source has), the cell they share totals one of them: no
  // value of the row. Any other number there leaves the table unread.
  for (const auto& [l, r] : row_lists)
    for (auto each = column_lists.rbegin(); each != column_lists.rend(); ++each) {  // last first: places hold
      const auto [cl, c] = *each;
      if (!json[r].as_array()[c].is_number()) continue;
      const auto sum = [](const JsonValue& list, std::optional<std::size_t> but = std::nullopt) {
        double x = 0;
        const JsonArray& a = list.as_array();
        for (std::size_t k = 0; k < a.size(); ++k)
          if (k != but && a[k].is_number()) x += number_value(a[k]);
        return x;
      };
      const double corner = at(r, c);
      std::size_t given_before = 0;  // the corner's place among the row's given cells
      for (std::size_t k = 0; k < c; ++k) given_before += json[r].as_array()[k].is_number();
      const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); };
      if (!near(corner, sum(lists[cl].second)) && !near(corner, sum(lists[l].second, given_before))) return false;
      JsonArray kept;
      const JsonArray& row = lists[l].second.as_array();
      for (std::size_t k = 0; k < row.size(); ++k)
        if (k != given_before) kept.push_back(row[k]);
      lists[l].second = JsonValue::array(std::move(kept));
    }
  // Constraints as rows over variables named in the header ("x1 | x2 |
  // limit"): the last column, the only one named otherwise, is the
  // right-hand side.
  const auto is_variable = [&](const LabelWords& c) {
    return c.at.end == c.at.first + 1 && tok(c.at.first).kind == TokenKind::Word && tok(c.at.first).text.size() <= 3 &&
           std::isalpha(static_cast<unsigned char>(tok(c.at.first).text[0])) &&
           std::all_of(tok(c.at.first).text.begin() + 1, tok(c.at.first).text.end(),
                       [](char ch) { return ch >= '0' && ch <= '9'; });
  };
  const auto rhs = std::find_if(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
    return s.declared->plays(Role::RightHandSide) && list_input(s);
  });
  const bool program = std::any_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
    return s.declared->plays(Role::ConstraintMatrix) && !s.value;
  });
  if (program && rhs != inputs_.end() && m.columns.size() == cols && cols >= 2 && col_left[cols - 1] &&
      !is_variable(m.columns[cols - 1]) &&
      std::all_of(m.columns.begin(), m.columns.end() - 1, [&](const LabelWords& c) { return is_variable(c); })) {
    JsonArray column;
    for (std::size_t r = 0; r < rows; ++r)
      if (row_left[r]) column.push_back(json[r].as_array()[cols - 1]);
    lists.emplace_back(static_cast<std::size_t>(rhs - inputs_.begin()), JsonValue::array(std::move(column)));
    col_left[cols - 1] = false;
  }
  JsonArray rest;
  for (std::size_t r = 0; r < rows; ++r) {
    if (!row_left[r]) continue;
    JsonArray row;
    for (std::size_t c = 0; c < cols; ++c)
      if (col_left[c]) {
        if (!json[r].as_array()[c].is_number()) return false;  // a cell not given inside the matrix
        row.push_back(json[r].as_array()[c]);
      }
    if (!row.empty()) rest.push_back(JsonValue::array(std::move(row)));
  }
  std::optional<std::pair<std::size_t, JsonValue>> matrix;
  if (!rest.empty()) {
    const JsonValue left = JsonValue::array(rest);
    const std::size_t width = rest.front().as_array().size();
    // A matrix of pairwise comparisons (ones on its diagonal, each entry
    // below it the reciprocal of the one above) to the input of its upper
    // triangle.
    for (std::size_t i = 0; i < inputs_.size() && !matrix; ++i)
      if (!filled(i) && !chosen(i) && takes_upper_triangle(inputs_[i]))
        if (auto upper = upper_triangle(left)) matrix.emplace(i, std::move(*upper));
    std::vector<std::size_t> fitting;
    for (std::size_t i = 0; i < inputs_.size() && !matrix; ++i) {
      const InputState& s = inputs_[i];
      if (s.input->type != "matrix" || filled(i) || !fits(left, s)) continue;
      // A square matrix takes no table of another number of rows than
      // columns; one from things to themselves none whose rows and columns
      // name different things ("Ines | Ghent Lille").
      const bool to_itself = s.declared->plays(Role::ToItself);
      if ((to_itself || s.declared->plays(Role::Square)) && rest.size() != width) continue;
      // Rows named by things are none of an activity's estimates.
      if (rows_not_of(m, s)) continue;
      if (to_itself && !m.row_names.empty() && !m.columns.empty() && !m.square) continue;
      fitting.push_back(i);
    }
    // Of the matrices it fits, the one the words before the table or its
    // corner name ("Transition probabilities:" over rows that would fit the
    // rewards). Two parties' payoffs go by their order.
    const bool parties = std::any_of(fitting.begin(), fitting.end(), [&](std::size_t i) {
      return inputs_[i].declared->takes(Part::PairsFirst) || inputs_[i].declared->takes(Part::PairsSecond);
    });
    if (parties) {
      matrix.emplace(fitting.front(), left);
    } else if (!fitting.empty()) {
      const auto among = [&](const InputState& s) {
        return std::find(fitting.begin(), fitting.end(), static_cast<std::size_t>(&s - inputs_.data())) != fitting.end();
      };
      // Where the words name none of several, any would be a guess. The
      // table's corner may name it ("reward | wait | fix").
      auto named = naming(m.before, among).input;
      if (LabelWords corner = m.corner; !named) {
        std::erase_if(corner.words, [](const std::string& w) {  // "row", "item": what the rows are
          return is_data_noun(w) || w == "row" || w == "column";
        });
        named = naming(corner, among).input;
      }
      if (named || fitting.size() == 1) matrix.emplace(named.value_or(fitting.front()), left);
    }
    // One column left under a header and no matrix: the one list input
    // left, where it fits.
    // Not one whose head names what another capability takes and this
    // one does not ("Due" of due dates, beside processing times and
    // weights).
    const auto left_column = std::find(col_left.begin(), col_left.end(), true);
    const bool other_named = left_column != col_left.end() &&
                             static_cast<std::size_t>(left_column - col_left.begin()) < m.columns.size() &&
                             names_another_list_input(m.columns[static_cast<std::size_t>(left_column - col_left.begin())]);
    if (!matrix && width == 1 && !m.columns.empty() && !other_named) {
      std::optional<std::size_t> only;
      std::size_t open = 0;
      for (std::size_t i = 0; i < inputs_.size(); ++i)
        if (list_input(inputs_[i])) {
          ++open;
          only = i;
        }
      if (open == 1) {
        JsonArray column;
        for (const JsonValue& r : rest) column.push_back(r.as_array()[0]);
        lists.emplace_back(*only, JsonValue::array(std::move(column)));
        rest.clear();
      }
    }
    if (!matrix && !rest.empty()) return false;
  } else if (across) {
    return false;  // no matrix here: the table runs along the lists, not across the matrix
  }
  for (auto& [i, value] : lists) put(i, RequestValue(std::move(value)), table_extent(m));
  if (matrix) put(matrix->first, RequestValue(std::move(matrix->second)), table_extent(m));
  return !lists.empty() || matrix.has_value();
}

// A table of arcs between numbered nodes ("from;to;max_t;cost_eur", rows
// "1;3;25;2,50"): each value column is the matrix from nodes to nodes its
// header names, 0 where no arc runs. Every value column is named, each
// for another matrix, and the nodes run 1 to n.
bool ValueReader::arc_table(const Mention& m) {
  const JsonArray& rows = m.json.as_array();
  const std::size_t cols = rows.front().as_array().size();
  if (cols < 3 || m.columns.size() != cols || !m.row_labels.empty()) return false;
  const auto says = [&](const LabelWords& c, std::initializer_list<std::string_view> words) {
    return std::any_of(c.words.begin(), c.words.end(),
                       [&](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); });
  };
  if (!says(m.columns[0], {"from", "origin", "source", "tail"}) || !says(m.columns[1], {"to", "destination", "head"}))
    return false;
  std::size_t nodes = 0;
  for (const JsonValue& row : rows)
    for (std::size_t c = 0; c < 2; ++c) {
      const JsonValue& v = row.as_array()[c];
      if (!v.is_number()) return false;
      const double x = number_value(v);
      if (!(x >= 1 && x <= 50) || x != std::trunc(x)) return false;
      nodes = std::max(nodes, static_cast<std::size_t>(x));
    }
  std::vector<bool> seen(nodes + 1, false);
  for (const JsonValue& row : rows)
    for (std::size_t c = 0; c < 2; ++c) seen[static_cast<std::size_t>(number_value(row.as_array()[c]))] = true;
  if (std::count(seen.begin() + 1, seen.end(), true) != static_cast<std::ptrdiff_t>(nodes)) return false;
  const auto between = [&](const InputState& s) {
    return s.input->type == "matrix" && !s.value && s.declared->plays(Role::ToItself);
  };
  std::vector<std::size_t> to;
  for (std::size_t c = 2; c < cols; ++c) {
    const auto i = naming(m.columns[c], between).input;
    if (!i || std::find(to.begin(), to.end(), *i) != to.end()) return false;
    to.push_back(*i);
  }
  // Every cell given, or no matrix is placed.
  for (const JsonValue& row : rows)
    for (std::size_t c = 2; c < cols; ++c)
      if (!row.as_array()[c].is_number()) return false;
  for (std::size_t c = 2; c < cols; ++c) {
    std::vector<std::vector<double>> matrix(nodes, std::vector<double>(nodes, 0.0));
    for (const JsonValue& row : rows) {
      const JsonArray& cells = row.as_array();
      matrix[static_cast<std::size_t>(number_value(cells[0])) - 1][static_cast<std::size_t>(number_value(cells[1])) - 1] =
          number_value(cells[c]);
    }
    JsonArray out;
    for (const auto& r : matrix) {
      JsonArray line;
      for (const double x : r) line.push_back(JsonValue::number(x));
      out.push_back(JsonValue::array(std::move(line)));
    }
    put(to[c - 2], RequestValue(JsonValue::array(std::move(out))), table_extent(m));
  }
  return true;
}

namespace {

// Rows named by pairs of names ("Low/High", "Good + Run", "Healthy, light
// feed"): 1 where the first names run in blocks, the second names the same
// in each ("A/x, A/y, B/x, B/y"), a grid unrolled row by row; -1 where the
// rows are pairs in any other order; 0 where they are no pairs.
int unrolled_pairs(const std::vector<std::string>& names) {
  if (names.size() < 4) return 0;
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& name : names) {
    const std::size_t at = name.find_first_of("/,+&-");
    if (at == std::string::npos || name.find_first_of("/,+&-", at + 1) != std::string::npos) return 0;
    const auto trimmed = [](std::string x) {
      x.erase(0, x.find_first_not_of(' '));
      x.erase(x.find_last_not_of(' ') + 1);
      return to_lower_full(x);
    };
    pairs.emplace_back(trimmed(name.substr(0, at)), trimmed(name.substr(at + 1)));
    if (pairs.back().first.empty() || pairs.back().second.empty()) return 0;
  }
  // A grid has two first names at least, each with two second names at
  // least ("T-101, T-102" are codes of one series).
  std::map<std::string, int> firsts, seconds;
  for (const auto& [a, b] : pairs) {
    ++firsts[a];
    ++seconds[b];
  }
  const auto each_twice = [](const std::map<std::string, int>& names) {
    return names.size() >= 2 && std::all_of(names.begin(), names.end(), [](const auto& x) { return x.second >= 2; });
  };
  if (!each_twice(firsts) || !each_twice(seconds)) return 0;
  std::size_t block = 1;
  while (block < pairs.size() && pairs[block].first == pairs[0].first) ++block;
  if (block < 2 || pairs.size() % block != 0) return -1;
  for (std::size_t r = 0; r < pairs.size(); ++r) {
    if (pairs[r].first != pairs[r - r % block].first || pairs[r].second != pairs[r % block].second) return -1;
    if (r % block == 0 && r > 0 &&
        std::any_of(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(r),
                    [&](const auto& p) { return p.first == pairs[r].first; }))
      return -1;
  }
  return 1;
}

}  // namespace

// A table read across a matrix (its rows the matrix's rows), where a list of
// one value per row is a column; else along its lists (rows of criteria,
// each with its weight and type).
bool ValueReader::message_table(const Mention& m) {
  if (arc_table(m)) return true;
  // Rows named by pairs are the rows of a matrix only where its rows are
  // such pairs ("one row per (state, action)"), first names first; payoffs
  // by pairs of moves are no rows of one player's matrix.
  if (const int unrolled = unrolled_pairs(m.row_names); unrolled != 0) {
    const bool by_pairs = std::any_of(inputs_.begin(), inputs_.end(), [](const InputState& s) {
      return s.input->type == "matrix" && s.input->meaning.find("per (") != std::string::npos;
    });
    if (unrolled < 0 || !by_pairs) return false;
  }
  // Things in rows, each with what it earns or costs ("Crew | Cost per day
  // | Rows picked"): as a program each row is a variable, not a
  // constraint, and only the reader of such tables reads it.
  const bool program = std::any_of(inputs_.begin(), inputs_.end(),
                                   [](const InputState& s) { return s.declared->plays(Role::ConstraintMatrix); });
  if (program && !m.row_labels.empty() && names_money(m.columns)) return false;
  // Rows named by the matrix's column noun ("criterion | weight | type")
  // run along it.
  LabelWords rows_noun = m.corner;
  if (rows_noun.empty() && m.row_labels.empty() && !m.columns.empty()) rows_noun = m.columns.front();
  const bool along = std::any_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
    return s.input->type == "matrix" && std::any_of(rows_noun.words.begin(), rows_noun.words.end(), [&](const std::string& w) {
             return std::find(s.declared->columns.begin(), s.declared->columns.end(), w) != s.declared->columns.end();
           });
  });
  return (!along && message_table_as(m, true)) || message_table_as(m, false);
}


std::optional<std::pair<double, double>> largest_and_sum(const JsonArray& amounts) {
  double largest = 0, sum = 0;
  for (const JsonValue& v : amounts) {
    if (!v.is_number() || !(number_value(v) > 0)) return std::nullopt;
    largest = std::max(largest, number_value(v));
    sum += number_value(v);
  }
  return std::pair{largest, sum};
}

std::size_t bounds_of_some(std::span<const Mention> mentions, std::size_t first, std::size_t end,
                           std::pair<double, double> largest_sum) {
  return static_cast<std::size_t>(std::count_if(mentions.begin(), mentions.end(), [&](const Mention& n) {
    return n.kind == MentionKind::Number && (n.at < first || n.at >= end) && !n.percent &&
           n.value > largest_sum.first && n.value < largest_sum.second;
  }));
}

// Things each with two amounts, and one number elsewhere larger than every
// amount of one column but smaller than their sum ("max payload 600 kg"
// over loads of 180, 120 and 240 kg): that column is what the bound
// limits, the weights, and the other what each is worth. Read only where
// one column and one number fit so.
bool ValueReader::items_under_a_bound(const Mention& m, const std::vector<JsonValue>& columns) {
  std::optional<std::size_t> values, weights;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (inputs_[i].input->type != "vector" || filled(i)) continue;
    if (inputs_[i].input->symbol == "values") values = i;
    if (inputs_[i].input->symbol == "weights") weights = i;
  }
  const bool bounded = std::any_of(inputs_.begin(), inputs_.end(), [](const InputState& s) {
    return s.input->symbol == "capacity" && s.input->type == "number" && !s.value;
  });
  if (!values || !weights || !bounded || columns.size() != 2 || m.json.as_array().size() < 2) return false;
  std::size_t limited = 0, fits = 0;
  for (std::size_t c = 0; c < 2; ++c) {
    const auto amounts = largest_and_sum(columns[c].as_array());
    if (!amounts) return false;
    if (const std::size_t n = bounds_of_some(scan_.mentions, m.first, m.end, *amounts); n > 0) {
      fits += n;
      limited = c;
    }
  }
  if (fits != 1) return false;
  put(*weights, RequestValue(columns[limited]), table_extent(m));
  put(*values, RequestValue(columns[1 - limited]), table_extent(m));
  return true;
}

// Records to the inputs that take their part, or to the list inputs their
// attributes' words name, or else as the rows of a matrix. Otherwise their
// numbers are not read.
void ValueReader::records() {
  for (const Mention& m : scan_.mentions) {
    if (m.kind != MentionKind::Records) continue;
    const JsonArray& rows = m.json.as_array();
    const std::size_t cells = rows.size() * rows.front().as_array().size();
    if (m.table) {
      if (!message_table(m) && !items_under_a_bound(m, columns_of(rows))) unplaced(m.first, m.end, cells);
      continue;
    }
    // A cell whose writing reads two ways ("1,6" beside "0.5") leaves every
    // record unread: no form holds a hole where a number was written.
    if (has_hole(m.json) || records_cut_wrong(m)) {
      unplaced(m.first, m.end, cells);
      continue;
    }
    std::vector<JsonValue> columns = columns_of(rows);
    const bool placed = !m.column_parts.empty()
                            ? part_columns(m, columns)
                            : named_columns(m, columns) || items_under_a_bound(m, columns) || table_matrix(m, columns);
    if (!placed) unplaced(m.first, m.end, cells);
  }
}

// A coded input given in words, one statement per code ("fuel and noise
// count against, comfort counts for"): each criterion to the column of
// the table read whose words name it; read only where every column gets one
// code.
void ValueReader::coded() {
  const Mention* table = nullptr;
  for (const Mention& m : scan_.mentions)
    if (m.kind == MentionKind::Records && m.column_parts.empty() && states_[m.first].placed) table = &m;
  // A table whose columns are not named gives no column a code.
  if (table == nullptr || table->columns.empty()) return;
  const std::size_t width = table->columns.size();
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (inputs_[i].input->type != "vector" || filled(i)) continue;
    const auto codes = codes_of(*inputs_[i].input);
    if (codes.size() < 2) continue;
    std::vector<std::optional<double>> code(width);
    std::optional<double> rest;  // "the rest: higher is better"
    std::size_t from = 0, first = n(), last = 0;
    for (std::size_t k = 0; k < n(); ++k) {
      if (tok(k).kind != TokenKind::Word) continue;
      // A code word after a link ("fuel is a cost"), or a phrase that names
      // a code after a colon or a link, or right after the criteria ("price:
      // lower is better").
      std::size_t length = 0;
      const LexEntry* phrase = lexicon_phrase_at(t_, k, length);
      if (phrase == nullptr || length < 2) phrase = tok(k).lower.find('-') != std::string::npos ? lexicon_word(tok(k).lower) : nullptr;
      const bool by_phrase = phrase != nullptr && !phrase->names.empty();
      const std::string said = by_phrase ? std::string(phrase->names) : normalize_word(tok(k).lower);
      const auto it = std::find_if(codes.begin(), codes.end(), [&](const auto& c) { return c.first == said; });
      if (it == codes.end()) continue;
      std::size_t link = k;
      while (link > 0 && (scan_.classes[link - 1] & lx::RateMark) && !has_class(tok(link - 1).lower, lx::Per)) --link;  // "a"
      std::size_t end = link;  // the criteria end before it
      if (by_phrase) {
        while (end > 0 && (is_mark(tok(end - 1), ":") || (scan_.classes[end - 1] & lx::Link))) --end;
      } else if (link > 0 && (scan_.classes[link - 1] & lx::Link)) {
        end = link - 1;
      } else if (from > 0 && link < k && link > from + 1 && is_mark(tok(from), ",")) {
        // "... are costs, battery a benefit": the link said once for both.
        end = link;
      } else {
        continue;
      }
      if (end == 0) continue;
      // The criteria named before the link, back to the last statement or
      // the start of the clause.
      std::size_t start = end;
      while (start > from && !(scan_.classes[start - 1] & lx::ClauseMark)) --start;
      bool attached = false;  // a code said of no column ("Fee is lower-better" of "€/parcel") reads none
      for (std::size_t j = start; j < end; ++j) {
        const std::string& x = tok(j).lower;
        if (x == "other" || x == "others" || x == "rest" || x == "remaining") {
          if (rest && *rest != it->second) return;
          rest = it->second;
          attached = true;
          continue;
        }
        if (tok(j).kind != TokenKind::Word || !is_label_word(tok(j), scan_.classes[j])) continue;
        const std::string w = normalize_word(tok(j).lower);
        for (std::size_t a = 0; a < width; ++a)
          if (std::any_of(table->columns[a].words.begin(), table->columns[a].words.end(),
                          [&](const std::string& c) { return same_thing(w, c); })) {
            if (code[a] && *code[a] != it->second) return;  // two codes for one column
            code[a] = it->second;
            attached = true;
          }
      }
      if (!attached) return;
      first = std::min(first, start);
      last = k;
      from = k + 1;
    }
    if (rest)
      for (auto& c : code)
        if (!c) c = rest;
    if (std::any_of(code.begin(), code.end(), [](const auto& c) { return !c; })) continue;
    JsonArray values;
    for (const auto& c : code) values.push_back(JsonValue::integer(static_cast<std::int64_t>(*c)));
    put(i, RequestValue(JsonValue::array(std::move(values))), {first, last, first, 0, false});
  }
}

// Criteria listed each with its way in brackets ("price (lower is better),
// output (higher is better)"), as many as the columns of a table whose
// columns no header names: each column's code in that order.
void ValueReader::ways_in_brackets() {
  for (const Mention& m : scan_.mentions)
    if (m.kind == MentionKind::Records &&
        std::any_of(m.columns.begin(), m.columns.end(), [](const LabelWords& c) { return !c.empty(); }))
      return;
  std::size_t width = 0;
  for (const InputState& s : inputs_)
    if (s.input->type == "matrix" && s.value)
      if (const auto* m = std::get_if<JsonValue>(&*s.value);
          m != nullptr && m->is_array() && !m->as_array().empty() && m->as_array().front().is_array())
        width = m->as_array().front().as_array().size();
  if (width < 2) return;
  static constexpr std::string_view kLower[] = {"lower", "less", "smaller", "fewer", "cheaper", "shorter"};
  static constexpr std::string_view kHigher[] = {"higher", "more", "bigger", "larger", "greater", "longer"};
  const auto in = [](std::string_view w, std::span<const std::string_view> set) {
    return std::find(set.begin(), set.end(), w) != set.end();
  };
  std::vector<int> ways;
  std::size_t first = n(), last = 0;
  // "(lower is better)", "(EUR, lower better)", or the way's own word
  // last in the brackets ("(cost)", "(hp, benefit)").
  constexpr std::size_t kLongest = 8;
  for (std::size_t k = 0; k + 2 < n(); ++k) {
    if (!is_mark(tok(k), "(")) continue;
    std::size_t close = k + 1;
    while (close < n() && close <= k + kLongest && !is_mark(tok(close), ")") && !is_mark(tok(close), "(")) ++close;
    if (close >= n() || !is_mark(tok(close), ")")) continue;
    int way = 0;
    for (std::size_t j = k + 1; j < close && way == 0; ++j) {
      const std::string& w = tok(j).lower;
      const int said = in(w, kLower) ? -1 : in(w, kHigher) ? 1 : 0;
      const std::size_t better = j + 1 < close && tok(j + 1).lower == "is" ? j + 2 : j + 1;
      if (said != 0 && better + 1 == close && tok(better).lower == "better") way = said;
    }
    if (way == 0 && (close == k + 2 || is_mark(tok(close - 2), ","))) {
      const std::string w = normalize_word(tok(close - 1).lower);
      way = w == "cost" ? -1 : w == "benefit" ? 1 : 0;
    }
    if (way == 0) continue;
    ways.push_back(way);
    first = std::min(first, k);
    last = close;
  }
  if (ways.size() != width) return;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (inputs_[i].input->type != "vector" || filled(i)) continue;
    const auto codes = codes_of(*inputs_[i].input);
    std::optional<double> cost, benefit;
    for (const auto& [word, number] : codes) {
      if (word == "cost") cost = number;
      if (word == "benefit") benefit = number;
    }
    if (!cost || !benefit) continue;
    JsonArray values;
    for (const int way : ways)
      values.push_back(JsonValue::integer(static_cast<std::int64_t>(way < 0 ? *cost : *benefit)));
    put(i, RequestValue(JsonValue::array(std::move(values))), {first, last, first, 0, false});
    return;
  }
}

// Pairwise judgments written by their indices ("a12 = 2, a13 = 1/3, a23 =
// 1/5"): the upper triangle in its order, where every pair of the things is
// given once and no other.
void ValueReader::indexed_judgments() {
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (!takes_upper_triangle(inputs_[i]) || filled(i)) continue;
    std::map<std::pair<int, int>, const Mention*> given;
    for (const Mention& m : scan_.mentions) {
      if (m.kind != MentionKind::Number || m.at < 2 || !is_mark(tok(m.at - 1), "=")) continue;
      const std::string& w = tok(m.at - 2).lower;
      if (tok(m.at - 2).kind != TokenKind::Word || w.size() != 3 || w[0] != 'a' || w[1] < '1' || w[1] > '9' ||
          w[2] < '1' || w[2] > '9')
        continue;
      const int r = w[1] - '0', c = w[2] - '0';
      if (c <= r || given.contains({r, c}) || !std::isfinite(m.value)) return;
      given[{r, c}] = &m;
    }
    if (given.empty()) continue;
    int size = 0;
    for (const auto& [pair, m] : given) size = std::max(size, pair.second);
    if (given.size() != static_cast<std::size_t>(size * (size - 1) / 2)) return;
    JsonArray list;
    std::size_t first = n(), last = 0;
    for (const auto& [pair, m] : given) {  // in the order a12, a13, ..., a23, ...
      list.push_back(JsonValue::number(m->value));
      first = std::min(first, m->at - 2);
      last = std::max(last, m->end - 1);
    }
    put(i, RequestValue(JsonValue::array(std::move(list))), {first, last, first, 0, false});
    return;
  }
}

// Pairwise judgments said in words ("range is 3x as important as cost and
// 5x as important as noise; cost is 2 times more important than noise"):
// the things in the order first named, every pair once; the upper
// triangle in its order.
void ValueReader::judgments_in_words() {
  if (std::none_of(inputs_.begin(), inputs_.end(), [&](const InputState& s) {
        return takes_upper_triangle(s) && !filled(static_cast<std::size_t>(&s - inputs_.data()));
      }))
    return;
  const auto phrase_at = [&](std::size_t k, std::initializer_list<std::string_view> words) {
    std::size_t j = k;
    for (const std::string_view w : words) {
      if (j >= n() || tok(j).lower != w) return n();
      ++j;
    }
    return j;
  };
  const auto ends_name = [&](std::size_t k) {
    return tok(k).kind != TokenKind::Word || (scan_.classes[k] & (lx::ClauseMark | lx::SentenceEnd)) ||
           tok(k).lower == "and" || tok(k).lower == "is" || tok(k).lower == "are";
  };
  const auto name_of = [&](std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t k = from; k < to; ++k) {
      // A capital letter alone names a thing ("A"), though "a" is a stop word.
      const bool letter = tok(k).text.size() == 1 && std::isupper(static_cast<unsigned char>(tok(k).text[0]));
      if (letter || !is_stop_word(tok(k).lower)) out += (out.empty() ? "" : " ") + normalize_word(tok(k).lower);
    }
    return out;
  };
  std::vector<std::string> names;
  std::map<std::pair<std::size_t, std::size_t>, double> given;
  std::string subject;
  std::size_t first = n(), last = 0;
  const auto index_of = [&](const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<std::size_t>(it - names.begin());
    names.push_back(name);
    return names.size() - 1;
  };
  for (std::size_t k = 1; k < n(); ++k) {
    if (tok(k).kind != TokenKind::Number || !std::isfinite(tok(k).value) || tok(k).value <= 0) continue;
    // "power vs fuel use = 2": the pair before the value; or "oak is favoured
    // over pine with a judgment of 3".
    std::size_t pair_end = n();
    bool over = false;
    if (is_mark(tok(k - 1), "=") || is_mark(tok(k - 1), ":")) {
      pair_end = k - 1;
    } else if (k >= 3 && tok(k - 1).lower == "of" && (tok(k - 2).lower == "judgement" || tok(k - 2).lower == "judgment")) {
      pair_end = k - 2;
      while (pair_end > 0 && (tok(pair_end - 1).lower == "a" || tok(pair_end - 1).lower == "with")) --pair_end;
      over = true;
    }
    if (pair_end != n()) {
      std::size_t from = pair_end, vs = n();
      while (from > 0 && tok(from - 1).kind == TokenKind::Word && !(scan_.classes[from - 1] & lx::ClauseMark)) {
        --from;
        if (tok(from).lower == "vs" || tok(from).lower == "versus" || (over && tok(from).lower == "over")) vs = from;
      }
      if (vs == n()) continue;
      std::size_t object_from = vs + 1;
      if (object_from < pair_end && is_mark(tok(object_from), ".")) ++object_from;
      // "is preferred over": the verb is no part of the name.
      std::size_t subject_end = vs;
      while (subject_end > from && (tok(subject_end - 1).lower == "preferred" || tok(subject_end - 1).lower == "favoured" ||
                                    tok(subject_end - 1).lower == "favored" || tok(subject_end - 1).lower == "is" ||
                                    tok(subject_end - 1).lower == "are"))
        --subject_end;
      std::size_t subject_from = from;
      for (std::size_t q = from; q < subject_end; ++q)
        if (tok(q).lower == "that") subject_from = q + 1;  // "given that A ..."
      const std::string a_name = name_of(subject_from, subject_end), b_name = name_of(object_from, pair_end);
      if (a_name.empty() || b_name.empty() || a_name == b_name) return;
      // The value, maybe a fraction ("1/4"), and nothing else before the
      // clause ends.
      double value = tok(k).value;
      std::size_t end = k + 1;
      if (end + 1 < n() && is_mark(tok(end), "/") && tok(end + 1).kind == TokenKind::Number && tok(end + 1).value > 0) {
        value /= tok(end + 1).value;
        end += 2;
      }
      if (end < n() && !(scan_.classes[end] & (lx::ClauseMark | lx::SentenceEnd))) return;
      const std::size_t a = index_of(a_name), b = index_of(b_name);
      if (given.contains({a, b}) || given.contains({b, a})) return;
      given[{a, b}] = value;
      first = std::min(first, from);
      last = std::max(last, end - 1);
      k = end - 1;
      continue;
    }
    if (k + 4 >= n()) continue;
    std::size_t j = k + 1;
    if ((is_mark(tok(j), "*") && !tok(j).spaced) || tok(j).lower == "times" || tok(j).lower == "x") ++j;
    else continue;
    if (is_mark(tok(k - 1), "/")) return;  // "1/3 times": a fraction this reads not
    std::size_t after = phrase_at(j, {"as", "important", "as"});
    if (after == n()) after = phrase_at(j, {"more", "important", "than"});
    if (after == n()) continue;
    std::size_t end = after;
    while (end < n() && !ends_name(end)) ++end;
    const std::string object = name_of(after, end);
    // The subject: the words before "is", or the one before when "and"
    // goes on with it.
    std::size_t verb = k;
    while (verb > 0 && tok(verb - 1).kind == TokenKind::Word && is_stop_word(tok(verb - 1).lower) &&
           tok(verb - 1).lower != "is" && tok(verb - 1).lower != "are" && tok(verb - 1).lower != "and")
      --verb;
    if (verb > 0 && (tok(verb - 1).lower == "is" || tok(verb - 1).lower == "are")) {
      std::size_t from = verb - 1;
      while (from > 0 && !ends_name(from - 1)) --from;
      subject = name_of(from, verb - 1);
      first = std::min(first, from);
    } else if (!(verb > 0 && (tok(verb - 1).lower == "and" || is_mark(tok(verb - 1), ",")))) {
      return;
    }
    if (subject.empty() || object.empty() || subject == object) return;
    const std::size_t a = index_of(subject), b = index_of(object);
    if (given.contains({a, b}) || given.contains({b, a})) return;
    given[{a, b}] = tok(k).value;
    last = std::max(last, end - 1);
  }
  const std::size_t count = names.size();
  if (count < 2 || given.size() != count * (count - 1) / 2) return;
  // The things in the order the message lists them before its judgments
  // ("criteria: 1 cost, 2 range, 3 comfort"), where it names them all
  // there; else in the order the judgments first name them.
  std::vector<std::size_t> order(count);  // place -> thing
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  {
    std::vector<std::size_t> at(count, n());
    for (std::size_t i = 0; i < count; ++i) {
      std::vector<std::string> words;
      for (std::size_t b = 0, e; b <= names[i].size(); b = e + 1) {
        e = std::min(names[i].find(' ', b), names[i].size());
        words.push_back(names[i].substr(b, e - b));
      }
      for (std::size_t k = 0; k < first && at[i] == n(); ++k) {
        std::size_t q = k, w = 0;
        while (q < first && w < words.size() && tok(q).kind == TokenKind::Word &&
               normalize_word(tok(q).lower) == words[w]) {
          ++q;
          ++w;
        }
        if (w == words.size() && (q >= n() || tok(q).kind != TokenKind::Word || is_stop_word(tok(q).lower))) at[i] = k;
      }
    }
    const bool listed = std::none_of(at.begin(), at.end(), [&](std::size_t k) { return k == n(); });
    if (listed) std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return at[a] < at[b]; });
  }
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (!takes_upper_triangle(inputs_[i]) || filled(i)) continue;
    JsonArray list;
    for (std::size_t r = 0; r < count; ++r)
      for (std::size_t c = r + 1; c < count; ++c) {
        const std::size_t a = order[r], b = order[c];
        const auto it = given.find({a, b});
        list.push_back(JsonValue::number(it != given.end() ? it->second : 1.0 / given.at({b, a})));
      }
    put(i, RequestValue(JsonValue::array(std::move(list))), {first, last, first, 0, false});
    return;
  }
}

// A list of one value per column given by the columns' names after the
// input's word ("Weights: price 30 %, RAM 20 %, battery 50 %"): each value
// to the column of the table read that its name names; read only where
// every column gets one. So is a list of one value per row by the rows'
// names ("Supply: Lyon 400, Dijon 350" beside a cost table of those rows).
void ValueReader::named_by_columns() {
  const Mention* table = nullptr;
  for (const Mention& m : scan_.mentions)
    if (m.kind == MentionKind::Records && m.column_parts.empty() && states_[m.first].placed) table = &m;
  if (table == nullptr) return;
  for (const bool by_rows : {false, true}) {
    std::vector<std::vector<std::string>> names;
    if (!by_rows)
      for (const LabelWords& c : table->columns) names.push_back(c.words);
    else if (table->row_labels.size() == table->json.as_array().size())
      for (const LabelWords& r : table->row_labels) names.push_back(r.words);
    if (names.size() >= 2) named_by(names, by_rows ? Role::PerRow : Role::PerColumn);
  }
}

void ValueReader::named_by(const std::vector<std::vector<std::string>>& names, Role role) {
  const std::size_t width = names.size();
  const auto column_of = [&](std::size_t k) -> std::optional<std::size_t> {
    if (tok(k).kind != TokenKind::Word || !is_label_word(tok(k), scan_.classes[k])) return std::nullopt;
    const std::string w = normalize_word(tok(k).lower);
    std::optional<std::size_t> out;
    for (std::size_t a = 0; a < width; ++a)
      if (std::any_of(names[a].begin(), names[a].end(), [&](const std::string& c) { return same_thing(w, c); })) {
        if (out) return std::nullopt;  // a name of two columns
        out = a;
      }
    return out;
  };
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const InputState& s = inputs_[i];
    if (s.input->type != "vector" || filled(i) || !s.declared->plays(role) || codes_of(*s.input).size() >= 2)
      continue;
    // The input's own word, or one that names it ("Importance:" for weights).
    const auto names_input = [&](std::size_t k) {
      const std::string w = normalize_word(tok(k).lower);
      if (s.words->contains(w)) return true;
      const auto names = label_names(w);
      return std::any_of(names.begin(), names.end(), [&](const std::string& x) { return s.words->contains(x); });
    };
    for (std::size_t k = 0; k + 1 < n(); ++k) {
      if (tok(k).kind != TokenKind::Word || states_[k].placed || !names_input(k)) continue;
      std::size_t p = k + 1;
      // The rest of a label up to its colon ("supply per mill (sacks):",
      // "rent per month (k€):").
      for (std::size_t q = p; q < n() && q <= k + 9 && tok(q).line == tok(k).line; ++q) {
        if (is_mark(tok(q), ":")) {
          p = q;
          break;
        }
        if (tok(q).kind == TokenKind::Number || (scan_.classes[q] & lx::SentenceEnd)) break;
      }
      if (p < n() && (is_mark(tok(p), ":") || tok(p).lower == "of" || tok(p).lower == "are")) ++p;
      std::vector<std::optional<double>> values(width);
      std::size_t last = p, read = 0;
      const auto free_number = [&](std::size_t q) {
        return q < n() && tok(q).kind == TokenKind::Number && !states_[q].placed && std::isfinite(tok(q).value);
      };
      while (p + 1 < n()) {
        // "rent 0.6" or "0.6 for rent"; the name's noun may stand before it
        // ("Depot East 30").
        if (!column_of(p) && p + 2 < n() && tok(p).kind == TokenKind::Word && !is_stop_word(tok(p).lower) &&
            column_of(p + 1) && free_number(p + 2))
          ++p;
        std::optional<std::size_t> a = column_of(p);
        std::size_t number = p + 1, name_end = p + 1;
        // ... the name's noun after it ("North Mill 70").
        if (a && number + 1 < n() && tok(number).kind == TokenKind::Word && !is_stop_word(tok(number).lower) &&
            !column_of(number) && tok(number + 1).kind == TokenKind::Number)
          ++number;
        if (!a && free_number(p)) {
          const bool percent = p + 1 < n() && (scan_.classes[p + 1] & lx::Percent);
          const std::size_t by = p + 1 + (percent ? 1 : 0);
          if (by + 1 < n() && (tok(by).lower == "for" || tok(by).lower == "on" || tok(by).lower == "to")) {
            a = column_of(by + 1);
            number = p;
            name_end = by + 2;
          }
        }
        if (!a || values[*a] || !free_number(number)) break;
        const bool percent = number + 1 < n() && (scan_.classes[number + 1] & lx::Percent);
        values[*a] = tok(number).value / (percent ? 100.0 : 1.0);
        last = number == p ? name_end - 1 : number + (percent ? 1 : 0);
        ++read;
        p = last + 1;
        // ... set apart by marks, or by cells of the label's line ("| Depot
        // West 25 |").
        if (p < n() && (is_mark(tok(p), ",") || is_mark(tok(p), ";") || is_mark(tok(p), "-") || is_mark(tok(p), "/") ||
                        (is_mark(tok(p), ".") && tok(p).line == tok(k).line && p + 1 < n() &&
                         tok(p + 1).line == tok(k).line)))
          ++p;
        if (p < n() && has_class(tok(p).lower, lx::And)) ++p;
      }
      if (read != width) continue;
      JsonArray list;
      for (const auto& v : values) list.push_back(JsonValue::number(*v));
      put(i, RequestValue(JsonValue::array(std::move(list))), {k + 1, last, k + 1, 0, false});
      break;
    }
  }
}

}  // namespace tarnek
