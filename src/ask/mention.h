#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// A value as a question writes it, before any capability is chosen: what
// the phrase table's builders give and the value reader places. Apart from
// the scan, which calls the builders, so that they can give mentions.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "ask/formula_reader.h"
#include "ask/phrase_table.h"
#include "ask/question_index.h"
#include "ask/written_values.h"
#include "json/json.h"

namespace tarnek {

enum class MentionKind : std::uint8_t {
  Number,      // one number, or a count in words
  List,        // numbers written as one list, or rows of a matrix
  Edges,       // named pairs, weighted where written: [[from, to, w?], ...]
  Precedence,  // activities before others: [[before, after], ...]
  Interval,    // the two ends of a range: [lo, hi]
  Dimensions,  // two lengths of one thing: [a, b]
  Endpoints,   // where a path starts and ends: `from`, `to`
  Assignment,  // a symbol and the token of its value
  Held,        // numbers held back: neither is a value as written
  Formula,     // a polynomial: defined ("f(x) = ..."), an objective, a constraint or bare
  Relations,   // the relations of constraints, as `text` ("<=, >="); `every` for one of all
  Records,     // things each given the same attributes: rows of `json`, `columns` their words
};

// What a formula is in its question.
enum class FormulaRole : std::uint8_t {
  Definition,  // "f(x, y) = ...", "d = 500 - 12p"
  Objective,   // "maximise z = 5x + 2y", "maximise x^2 + y^2"
  Constraint,  // "x + 2y <= 10"
  Expression,  // a polynomial written alone ("900 - 30p seats")
};

struct FormulaMention {
  FormulaRole role = FormulaRole::Expression;
  Polynomial poly;
  std::string lhs;       // the defined name or variable, lower case ("f", "q", "tc")
  std::string relation;  // a constraint's "<=", ">=" or "="
  mpq_class rhs;         // a constraint's right-hand side
  int sense = 0;         // an objective's direction: 1 maximise, -1 minimise
};

// The words that name a value: their normal forms in written order, and
// where they stand.
struct LabelWords {
  std::vector<std::string> words;
  Capture at;
  bool empty() const { return words.empty(); }
};

struct Mention {
  MentionKind kind = MentionKind::Number;
  std::size_t first = 0, end = 0;  // the tokens the mention took
  // A number: its token, its value and text as meant (a count word as
  // digits), the tokens after it that belong to it (a unit or a percent
  // sign), the unit and the marks written with it.
  std::size_t at = 0;
  std::size_t last = 0;  // the number's last token ("eleven hundred": "hundred")
  double value = std::numeric_limits<double>::quiet_NaN();
  std::string text;
  std::size_t span = 0;
  std::optional<UnitReading> unit;
  bool percent = false;     // "95%", "95 percent"
  bool percent_of = false;  // a percentage of a quantity not given ("20% of the price")
  bool count_word = false;  // written in words ("five")
  bool whole = false;       // its value is a whole number
  LabelWords before, after;
  // The words of the value's clause: what names it where the words next to
  // it do not ("Changing the press over to this part runs to $450").
  LabelWords clause;
  // A list, edges, a range, two lengths: their value; rows of a matrix their
  // names; a list of two numbers is `short_run` (a list only where its
  // words name a list).
  JsonValue json;
  std::vector<std::string> row_names;
  std::vector<LabelWords> columns;  // records: the words of each attribute
  // A table of a message: the words naming each row, and of its corner (what
  // its rows are); `square` where its columns are its rows (city to city).
  bool table = false, square = false;
  std::vector<LabelWords> row_labels;
  LabelWords corner;
  // A table's rows of words ("direction | cost | benefit"), each a row's
  // label and its cells' words in normal form.
  std::vector<std::pair<LabelWords, std::vector<std::string>>> word_rows;
  // What part of a shape the value is (the first party's grid, estimates,
  // room to wait): it goes only to an input the reader's data declares
  // takes that part. Records of a part whose columns are parts (tiers)
  // give each column's part instead, in order.
  std::optional<Part> part;
  std::vector<Part> column_parts;
  bool short_run = false;
  bool arrows = false;     // edges written with arrows: one way
  bool bipartite = false;  // edges from each of some to its choices among others
  std::string from, to;
  // An assignment: the symbol as written (lower case) and its value's token.
  std::string symbol;
  std::size_t value_at = 0;
  bool product = false;  // the assigned number is one factor of a product
  bool every = false;    // one relation said of every constraint ("all <=")
  // Numbers held back, and why (empty: they count as values not placed).
  std::size_t held = 0;
  std::string doubt;
  std::optional<FormulaMention> formula;
};

}  // namespace tarnek
