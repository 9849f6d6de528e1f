// A table of a program: the things made or mixed, what each earns or costs,
// what each uses of each resource, and how much of each there is or is
// needed, read as an objective and a constraint per resource.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>

#include "ask/formula_reader.h"
#include "ask/lexicon.h"
#include "ask/shapes.h"
#include "ask/time_units.h"
#include "ask/words.h"
#include "engine/units.h"
#include "runtime/fraction.h"

namespace tarnek {

bool money_word(const std::string& w) {
  static constexpr std::string_view kMoney[] = {"profit",       "margin",  "cost", "price", "revenue",
                                                "contribution", "earning", "earn", "earns", "income"};
  return std::find(std::begin(kMoney), std::end(kMoney), w) != std::end(kMoney);
}

int way_of_money(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (w == "cost") return -1;
    if (money_word(w) && w != "price") return 1;
  }
  return 0;
}

namespace {

// The words that bound an amount, and which way.
struct BoundWords {
  std::array<std::string_view, 3> words;
  std::string_view relation;
};
constexpr BoundWords kBounds[] = {
    {{"at", "least"}, ">="},        {{"no", "less", "than"}, ">="}, {{"not", "less", "than"}, ">="},
    {{"minimum"}, ">="},            {{"min"}, ">="},                {{"at", "most"}, "<="},
    {{"no", "more", "than"}, "<="}, {{"not", "more", "than"}, "<="}, {{"up", "to"}, "<="},
    {{"maximum"}, "<="},            {{"max"}, "<="},
};

// A row or column label of bounds ("Available", "limit", "need at least").
std::optional<std::string> bound_label(const std::vector<std::string>& words) {
  static constexpr std::string_view kAtMost[] = {"limit", "available", "availability", "capacity", "stock", "max", "maximum"};
  static constexpr std::string_view kAtLeast[] = {"need", "required", "requirement", "min", "minimum"};
  std::optional<std::string> out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::string& w = words[k];
    const bool least = std::find(std::begin(kAtLeast), std::end(kAtLeast), w) != std::end(kAtLeast) ||
                       (w == "least" && k > 0 && words[k - 1] == "at");
    const bool most = std::find(std::begin(kAtMost), std::end(kAtMost), w) != std::end(kAtMost) ||
                      (w == "most" && k > 0 && words[k - 1] == "at") || (w == "hand" && k > 0 && words[k - 1] == "on");
    if (!least && !most) continue;
    const std::string rel = least ? ">=" : "<=";
    if (out && *out != rel) return std::nullopt;
    out = rel;
  }
  return out;
}

// A number read as the decimal it was written as, exactly ("0.28": 7/25).
std::optional<mpq_class> exact(double x) {
  std::array<char, 32> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x);
  const auto q = parse_fraction_text(std::string_view(buf.data(), r.ptr));
  if (!q) return std::nullopt;
  return *q;
}


// Which way a program goes, said once outside `skip` and not as a bound
// ("max 20 kg", "at most"): 0 where no word says it, 2 where both ways are
// said.
template <typename Skip>
int way_said(std::span<const Token> t, std::span<const lx::Classes> classes, Skip skip) {
  int found = 0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    lx::Classes c = classes[k];
    // "max-profit", "least-cost": the way leads the word.
    if (const auto dash = t[k].lower.find('-'); c == 0 && t[k].kind == TokenKind::Word && dash != std::string::npos)
      if (const LexEntry* e = lexicon_word(t[k].lower.substr(0, dash))) c = e->classes;
    if (skip(k) || !(c & (lx::Most | lx::Least)) || (c & lx::Bound)) continue;
    if (k > 0 && (t[k - 1].lower == "at" || t[k - 1].kind == TokenKind::Number)) continue;
    if (k + 1 < t.size() && t[k + 1].kind == TokenKind::Number) continue;  // "max 20 kg": a bound
    const int s = (c & lx::Most) ? 1 : -1;
    if (found != 0 && found != s) return 2;
    found = s;
  }
  return found;
}

// The bound written right before the number at k ("at least 900"), and
// where it starts.
std::optional<std::pair<std::size_t, std::string>> bound_before(std::span<const Token> t, std::size_t k) {
  for (const BoundWords& b : kBounds) {
    std::size_t len = 0;
    while (len < b.words.size() && !b.words[len].empty()) ++len;
    if (k < len) continue;
    bool match = true;
    for (std::size_t i = 0; i < len && match; ++i) match = t[k - len + i].lower == b.words[i];
    if (match) return std::pair{k - len, std::string(b.relation)};
  }
  if (k >= 1 && (t[k - 1].text == "\u2265" || t[k - 1].text == "\u2264"))
    return std::pair{k - 1, std::string(t[k - 1].text == "\u2265" ? ">=" : "<=")};
  return std::nullopt;
}

// The terms x1, x2, ... of a formula mention, one per coefficient.
void set_terms(Mention& m, const std::vector<mpq_class>& coefficients) {
  Polynomial& p = m.formula->poly;
  for (std::size_t i = 0; i < coefficients.size(); ++i) {
    p.variables.push_back("x" + std::to_string(i + 1));
    if (coefficients[i] != 0) p.terms[Monomial{{p.variables.back(), 1}}] = coefficients[i];
  }
}

Mention constraint(std::size_t first, std::size_t end, std::size_t at, std::string relation, mpq_class rhs) {
  Mention m;
  m.kind = MentionKind::Formula;
  m.first = first;
  m.end = end;
  m.at = at;
  FormulaMention f;
  f.role = FormulaRole::Constraint;
  f.relation = std::move(relation);
  f.rhs = std::move(rhs);
  m.formula = std::move(f);
  return m;
}

Mention objective(std::size_t first, std::size_t end, int sense, std::vector<std::string> money,
                  const std::vector<mpq_class>& gains) {
  Mention m;
  m.kind = MentionKind::Formula;
  m.first = m.at = first;
  m.end = end;
  m.formula = FormulaMention{};
  m.formula->role = FormulaRole::Objective;
  m.formula->sense = sense;
  m.formula->lhs = "z";
  m.before.words = std::move(money);
  set_terms(m, gains);
  return m;
}

class TableProgramReader {
 public:
  TableProgramReader(std::span<const Token> tokens, std::span<const lx::Classes> classes, const TableRead& table)
      : t_(tokens), classes_(classes), table_(table) {}

  std::optional<TableProgram> read() {
    const std::size_t width = table_.rows.front().size();
    if (width < 3 || table_.header.size() + 1 < width || table_.header.size() > width) return std::nullopt;
    shift_ = width - table_.header.size();
    for (const auto& row : table_.rows)
      if (row[0].end == row[0].first || number_at(row[0])) return std::nullopt;  // rows named by words
    sense_ = sense();
    if (sense_ == 2) return std::nullopt;
    if (things_in_rows()) return std::move(out_);
    out_ = {};
    if (things_in_columns()) return std::move(out_);
    return std::nullopt;
  }

 private:
  const Token& tok(std::size_t k) const { return t_[k]; }
  bool in_table(std::size_t k) const { return k >= table_.first && k < table_.end; }

  // The cell's number, exactly as written; none for an empty cell or any
  // other writing.
  std::optional<std::pair<std::size_t, mpq_class>> number_at(const TableCell& c) const {
    std::size_t k = c.first;
    if (k < c.end && (classes_[k] & lx::Currency)) ++k;
    const bool minus = k + 1 < c.end && is_mark(tok(k), "-");
    if (minus) ++k;
    if (k + 1 != c.end || tok(k).kind != TokenKind::Number || !std::isfinite(tok(k).value)) return std::nullopt;
    const auto q = exact(tok(k).value);
    if (!q) return std::nullopt;
    return std::pair{k, minus ? mpq_class(-*q) : *q};
  }

  std::vector<std::string> words_of(const TableCell& c) const { return cell_words(t_, c); }

  // A header cell or row label names money: a word of money or a currency
  // sign.
  bool names_money(const TableCell& c) const {
    for (std::size_t k = c.first; k < c.end; ++k)
      if (classes_[k] & lx::Currency) return true;
    const auto words = words_of(c);
    return std::any_of(words.begin(), words.end(), money_word);
  }

  // Which way to go, said once outside the table: 0, 1, -1, or 2 for both.
  int sense() const {
    return way_said(t_, classes_, [&](std::size_t k) { return in_table(k); });
  }

  int way_of(const std::vector<std::string>& money) const { return sense_ != 0 ? sense_ : way_of_money(money); }

  // The words of a resource's header that may name it in a sentence: no
  // units, no stop words.
  std::vector<std::string> naming_words(const TableCell& c) const {
    std::vector<std::string> out;
    for (const std::string& w : words_of(c))
      if (!is_stop_word(w) && w.size() > 2 && !parse_unit(w).has_value() && !has_class(w, lx::Currency))
        out.push_back(w);
    return out;
  }

  // ... less the words the other resources' names share ("units/kg", "kg
  // per kg"), which name none of them.
  std::vector<std::string> own_naming_words(const TableCell& c, const std::vector<const TableCell*>& others) const {
    std::vector<std::string> names = naming_words(c);
    std::erase_if(names, [&](const std::string& w) {
      return std::any_of(others.begin(), others.end(), [&](const TableCell* o) {
        const auto other = naming_words(*o);
        return std::find(other.begin(), other.end(), w) != other.end();
      });
    });
    return names;
  }

  // The numbers of row r in its cells [1, end); none where one is missing.
  std::optional<std::vector<mpq_class>> row_numbers(std::size_t r, std::size_t end) const {
    std::vector<mpq_class> out;
    for (std::size_t a = 1; a < end; ++a) {
      const auto v = number_at(table_.rows[r][a]);
      if (!v) return std::nullopt;
      out.push_back(v->second);
    }
    return out;
  }

  // A sentence's bound of the resource named by `names`: "at least 150
  // lather points" or "lather at least 150"; none, or more than one, is none.
  std::optional<Mention> sentence_bound(const std::vector<std::string>& names) {
    std::optional<Mention> found;
    for (std::size_t k = 0; k < t_.size(); ++k) {
      if (in_table(k) || tok(k).kind != TokenKind::Number || !std::isfinite(tok(k).value)) continue;
      auto bound = bound_before(t_, k);
      // "Available this month: kiln 90 h", "Kiln hours available: 90": a
      // word of bounds earlier in the number's line bounds each amount it
      // lists.
      bool in_line = false;
      // The word opens the line or ends its label, and names no resource
      // ("capacity" of a column "Load capacity").
      if (!bound)
        for (std::size_t j = k; j-- > 0 && tok(j).line == tok(k).line && !(classes_[j] & lx::SentenceEnd);) {
          if (tok(j).kind != TokenKind::Word) continue;
          const std::string w = normalize_word(tok(j).lower);
          std::size_t before = j;
          while (before > 0 && tok(before - 1).line == tok(j).line && tok(before - 1).kind == TokenKind::Symbol) --before;
          const bool opens = before == 0 || tok(before - 1).line != tok(j).line;
          const bool labels = j + 1 < t_.size() && is_mark(tok(j + 1), ":");
          if (!(opens || labels) || resource_words_.contains(w)) continue;
          const bool after_on = j > 0 && tok(j - 1).line == tok(j).line && tok(j - 1).lower == "on";
          if (const auto rel = after_on ? bound_label({"on", w}) : bound_label({w})) {
            bound = std::pair{k, *rel};
            in_line = true;
            break;
          }
        }
      // "we only have 3 tractors", "has 40 hours": an amount had is an
      // amount at most; so is one said to be available after its name
      // ("12 kilns available").
      bool had = false;
      if (!bound && k >= 1) {
        std::size_t j = k - 1;
        if (tok(j).lower == "only" && j >= 1) --j;
        if (tok(j).lower == "have" || tok(j).lower == "has" || tok(k - 1).lower == "only") {
          bound = std::pair{j, std::string("<=")};
          had = true;
        }
      }
      // ... and the amounts listed after such a one ("we have 90 l of oil
      // and 40 racks"), of nouns alone, up to the clause's end.
      if (!bound && k >= 3)
        for (std::size_t j = k - 1; j-- > 0 && k - j <= 8;) {
          if ((classes_[j] & lx::SentenceEnd) || ((classes_[j] & lx::ClauseJoin) && tok(j).lower != "and")) break;
          if (tok(j).kind == TokenKind::Number) {
            if (j >= 1 && (tok(j - 1).lower == "have" || tok(j - 1).lower == "has")) {
              bound = std::pair{j - 1, std::string("<=")};
              had = true;
            }
            break;
          }
          if (!(tok(j).kind == TokenKind::Word || is_mark(tok(j), ","))) break;
        }
      if (!bound)
        for (std::size_t j = k + 1; j < t_.size() && j <= k + 4 && tok(j).kind == TokenKind::Word; ++j)
          if (tok(j).lower == "available") {
            bound = std::pair{k, std::string("<=")};
            had = true;
            break;
          }
      if (!bound || (had && said_of_a_thing(bound->first))) continue;
      const auto named = [&](std::size_t j) {
        return tok(j).kind == TokenKind::Word &&
               std::find(names.begin(), names.end(), normalize_word(tok(j).lower)) != names.end();
      };
      bool names_it = false;
      if (in_line) {
        // ... each named before it, after the amount before it.
        // ... or each after it, before the next ("900 kg cotton, 700 kg
        // polyester"), as the line's first amount shows.
        const auto names_after = [&](std::size_t at, const auto& is_name) {
          for (std::size_t j = at + 1; j < t_.size() && tok(j).line == tok(at).line && tok(j).kind != TokenKind::Number &&
                                       !is_mark(tok(j), ",") && !is_mark(tok(j), ";");
               ++j)
            if (is_name(j)) return true;
          return false;
        };
        std::size_t first = k;
        for (std::size_t j = k; j-- > 0 && tok(j).line == tok(k).line;)
          if (tok(j).kind == TokenKind::Number) first = j;
        const bool after = names_after(first, [&](std::size_t j) {
          return tok(j).kind == TokenKind::Word && resource_words_.contains(normalize_word(tok(j).lower));
        });
        if (after) {
          names_it = names_after(k, named);
        } else {
          for (std::size_t j = k; j-- > 0 && tok(j).line == tok(k).line && tok(j).kind != TokenKind::Number &&
                                  !names_it;)
            names_it = named(j);
        }
      } else {
        for (std::size_t j = k + 1; j < t_.size() && j <= k + 4 && !names_it; ++j) {
          if (is_mark(tok(j), ",") || is_mark(tok(j), ".") || is_mark(tok(j), ";")) break;
          names_it = named(j);
        }
        for (std::size_t j = bound->first; j-- > 0 && j + 3 >= bound->first && !names_it;) {
          if (is_mark(tok(j), ",") || is_mark(tok(j), ".") || is_mark(tok(j), ";") || (classes_[j] & lx::And)) break;
          names_it = named(j);
        }
      }
      if (!names_it || of_a_share(bound->first, k)) continue;
      if (found) return std::nullopt;
      const auto q = exact(tok(k).value);
      if (!q) return std::nullopt;
      Mention m = constraint(bound->first, k + 1, k, bound->second, *q);
      found = std::move(m);
    }
    return found;
  }

  // The clause before `at` speaks of one thing or each ("each machine crew
  // has 1 tractor"): what it has is a use, not an amount at hand.
  bool said_of_a_thing(std::size_t at) const {
    for (std::size_t j = at; j-- > 0 && !is_mark(tok(j), ",") && !is_mark(tok(j), ";") &&
                             !(classes_[j] & (lx::SentenceEnd | lx::And));) {
      if (tok(j).kind != TokenKind::Word) continue;
      const std::string w = normalize_word(tok(j).lower);
      if (w == "each" || w == "every" || w == "per") return true;
      for (const auto& row : table_.rows)
        for (const std::string& name : naming_words(row[0]))
          if (name == w) return true;
    }
    return false;
  }

  // The bound's clause speaks of an average or a share ("average protein
  // at least 120 g"): it bounds no total of the column.
  bool of_a_share(std::size_t first, std::size_t at) const {
    static constexpr std::string_view kShares[] = {"average", "mean", "avg", "share", "ratio", "percent", "%"};
    std::size_t from = first;
    while (from > 0 && !is_mark(tok(from - 1), ",") && !is_mark(tok(from - 1), ";") && !is_mark(tok(from - 1), ".") &&
           !(classes_[from - 1] & lx::And))
      --from;
    for (std::size_t k = from; k < t_.size() && k <= at + 2; ++k)
      if (std::find(std::begin(kShares), std::end(kShares), tok(k).lower) != std::end(kShares)) return true;
    return false;
  }

  // A line right after the table, its label's words and then only numbers
  // ("limit  50  60", "profit (€): 45 15"): a row the table's reader
  // left out for its empty cell. None unless `count` numbers.
  struct LineAfter {
    std::vector<std::string> label;
    std::vector<std::pair<std::size_t, mpq_class>> numbers;
  };
  std::optional<LineAfter> line_after(std::size_t count) const {
    std::size_t k = table_.end;
    while (k < t_.size() && (is_mark(tok(k), ".") || tok(k).kind == TokenKind::Symbol) && tok(k).text != "-") ++k;
    LineAfter out;
    for (; k < t_.size() && !(classes_[k] & lx::SentenceEnd) && tok(k).kind != TokenKind::Number; ++k)
      if (tok(k).kind == TokenKind::Word) out.label.push_back(normalize_word(tok(k).lower));
      else if (classes_[k] & lx::Currency) out.label.push_back("€");
    if (out.label.empty()) return std::nullopt;
    for (; k < t_.size() && !(classes_[k] & lx::SentenceEnd); ++k) {
      if (is_mark(tok(k), ":") || is_mark(tok(k), ",") || (classes_[k] & lx::Currency)) continue;
      if (tok(k).kind != TokenKind::Number || !std::isfinite(tok(k).value)) return std::nullopt;
      const auto q = exact(tok(k).value);
      if (!q) return std::nullopt;
      out.numbers.emplace_back(k, *q);
    }
    if (out.numbers.size() != count) return std::nullopt;
    return out;
  }

  std::optional<std::pair<std::string, std::vector<std::pair<std::size_t, mpq_class>>>> bound_line(
      std::size_t count) const {
    auto line = line_after(count);
    if (!line) return std::nullopt;
    const auto relation = bound_label(line->label);
    if (!relation) return std::nullopt;
    return std::pair{*relation, std::move(line->numbers)};
  }

  // Things in rows: one column of money, the others resources; bounds in a
  // row of them, in a line right after the table, or in sentences, one for
  // every resource.
  bool things_in_rows() {
    std::optional<std::size_t> money;
    for (std::size_t a = 0; a < table_.header.size(); ++a) {
      if (a + shift_ == 0) continue;
      if (!names_money(table_.header[a])) continue;
      if (money) return false;
      money = a + shift_;
    }
    if (!money) return false;
    std::vector<std::size_t> things;
    std::vector<std::pair<std::size_t, std::string>> bound_rows;
    for (std::size_t r = 0; r < table_.rows.size(); ++r) {
      const auto label = bound_label(words_of(table_.rows[r][0]));
      if (label) {
        if (number_at(table_.rows[r][*money])) return false;
        bound_rows.emplace_back(r, *label);
      } else {
        things.push_back(r);
      }
    }
    if (things.size() < 2 || bound_rows.size() > 1) return false;
    const std::size_t width = table_.rows.front().size();
    for (std::size_t a = 1; a < width; ++a)
      if (a != *money)
        for (std::string& w : naming_words(table_.header[a - shift_])) resource_words_.insert(std::move(w));
    const auto line = bound_rows.empty() ? bound_line(width - 2) : std::nullopt;
    if (line) out_.taken.emplace_back(line->second.front().first, line->second.back().first + 1);
    std::vector<mpq_class> gains;
    std::vector<std::vector<mpq_class>> uses(width);
    for (const std::size_t r : things)
      for (std::size_t a = 1; a < width; ++a) {
        const auto v = number_at(table_.rows[r][a]);
        if (!v) return false;
        (a == *money ? gains : uses[a]).push_back(v->second);
      }
    std::vector<std::string> money_words = words_of(table_.header[*money - shift_]);
    const int way = way_of(money_words);
    if (way == 0) return false;
    out_.mentions.push_back(objective(table_.first, table_.end, way, std::move(money_words), gains));
    for (std::size_t a = 1; a < width; ++a) {
      if (a == *money) continue;
      std::optional<Mention> c;
      if (!bound_rows.empty()) {
        const TableCell& cell = table_.rows[bound_rows[0].first][a];
        const auto v = number_at(cell);
        if (!v) return false;
        c = constraint(cell.first, cell.end, v->first, bound_rows[0].second, v->second);
      } else if (line) {
        const auto& [at, rhs] = line->second[a - 1 - (a > *money ? 1 : 0)];
        c = constraint(at, at + 1, at, line->first, rhs);
      } else {
        std::vector<const TableCell*> others;
        for (std::size_t b = 1; b < width; ++b)
          if (b != a && b != *money) others.push_back(&table_.header[b - shift_]);
        c = sentence_bound(own_naming_words(table_.header[a - shift_], others));
        if (!c) return false;
        out_.taken.emplace_back(c->first, c->end);
      }
      set_terms(*c, uses[a]);
      out_.mentions.push_back(std::move(*c));
    }
    thing_bounds(things);
    return true;
  }

  // A bound said of one thing ("at most 12 vases", "max 8 lamp
  // batches"): a constraint on it alone.
  void thing_bounds(const std::vector<std::size_t>& things) {
    std::vector<std::vector<std::string>> names;
    for (const std::size_t r : things) names.push_back(naming_words(table_.rows[r][0]));
    const auto taken = [&](std::size_t k) {
      return std::any_of(out_.taken.begin(), out_.taken.end(), [&](const auto& t) { return k >= t.first && k < t.second; });
    };
    const auto name_of = [&](std::size_t j, std::optional<std::size_t>& thing, bool& several) {
      const std::string w = normalize_word(tok(j).lower);
      for (std::size_t i = 0; i < names.size(); ++i)
        if (std::find(names[i].begin(), names[i].end(), w) != names[i].end()) {
          several = several || (thing && *thing != i);
          thing = i;
        }
    };
    for (std::size_t k = 0; k < t_.size(); ++k) {
      if (in_table(k) || taken(k) || tok(k).kind != TokenKind::Number || !std::isfinite(tok(k).value)) continue;
      auto bound = bound_before(t_, k);
      std::optional<std::size_t> thing;
      bool several = false;
      // "limits dinners to 90": the thing between the verb and "to".
      if (!bound && k >= 3 && tok(k - 1).lower == "to") {
        for (std::size_t j = k - 1; j-- > 0 && j + 5 >= k;) {
          const std::string& w = tok(j).lower;
          if (w == "limit" || w == "limits" || w == "caps" || w == "cap" || w == "restrict" || w == "restricts") {
            for (std::size_t i = j + 1; i + 1 < k; ++i)
              if (tok(i).kind == TokenKind::Word) name_of(i, thing, several);
            if (thing) bound = std::pair{j, std::string("<=")};
            break;
          }
          if (tok(j).kind != TokenKind::Word) break;
        }
      }
      if (!bound) continue;
      for (std::size_t j = k + 1; !thing && j < t_.size() && j <= k + 3; ++j) {
        if (tok(j).kind != TokenKind::Word) break;
        name_of(j, thing, several);
      }
      if (!thing || several) continue;
      const auto q = exact(tok(k).value);
      if (!q) continue;
      Mention c = constraint(bound->first, k + 1, k, bound->second, *q);
      std::vector<mpq_class> row(things.size(), 0);
      row[*thing] = 1;
      set_terms(c, row);
      out_.taken.emplace_back(bound->first, k + 1);
      out_.mentions.push_back(std::move(c));
    }
  }

  // What each thing in a column earns, said in a line of its own outside
  // the table ("margin € 3 and € 4 per jar", "profit: cheese 5, ham
  // 8"): a word of money before exactly one number per thing,
  // each by the name beside it or in the columns' order.
  std::optional<std::vector<mpq_class>> money_sentence(std::size_t bounds) {
    const std::size_t count = bounds - 1;
    std::vector<std::vector<std::string>> names;
    for (std::size_t a = 1; a < bounds; ++a) names.push_back(naming_words(table_.header[a - shift_]));
    const auto thing_of = [&](std::size_t j) -> std::optional<std::size_t> {
      if (tok(j).kind != TokenKind::Word) return std::nullopt;
      const std::string w = normalize_word(tok(j).lower);
      for (std::size_t i = 0; i < names.size(); ++i)
        if (std::find(names[i].begin(), names[i].end(), w) != names[i].end()) return i;
      return std::nullopt;
    };
    std::optional<std::vector<mpq_class>> found;
    for (std::size_t k = 0; k < t_.size();) {
      const auto line = tok(k).line;
      std::size_t end = k;
      while (end < t_.size() && tok(end).line == line) ++end;
      const std::size_t first = k;
      k = end;
      if (in_table(first)) continue;
      std::optional<std::size_t> money_at;
      std::vector<std::size_t> numbers;
      bool bounded = false;
      for (std::size_t j = first; j < end; ++j) {
        if (tok(j).kind == TokenKind::Word && money_word(normalize_word(tok(j).lower)) && !money_at) money_at = j;
        if (tok(j).kind == TokenKind::Word && bound_label({normalize_word(tok(j).lower)})) bounded = true;
        if (tok(j).kind == TokenKind::Number) numbers.push_back(j);
      }
      if (!money_at || bounded || numbers.size() != count || numbers.front() < *money_at) continue;
      std::vector<mpq_class> gains(count);
      std::vector<bool> set(count, false);
      std::size_t named = 0;
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = numbers[i];
        if (!std::isfinite(tok(at).value)) return std::nullopt;
        std::optional<std::size_t> thing;
        for (std::size_t j = at; j-- > (i == 0 ? *money_at : numbers[i - 1]) && !thing;) thing = thing_of(j);
        for (std::size_t j = at + 1; j < (i + 1 < count ? numbers[i + 1] : end) && j <= at + 4 && !thing; ++j)
          thing = thing_of(j);
        named += thing.has_value();
        const std::size_t into = thing.value_or(i);
        const auto q = exact(tok(at).value);
        if (set[into] || !q) return std::nullopt;
        gains[into] = *q;
        set[into] = true;
      }
      if (named != 0 && named != count) return std::nullopt;
      if (found) return std::nullopt;  // two such lines: which is meant is not clear
      found = std::move(gains);
      sentence_money_ = normalize_word(tok(*money_at).lower);
      out_.taken.emplace_back(*money_at, numbers.back() + 1);
    }
    return found;
  }

  // Things in columns: a column of bounds ("Available", "Min"), a row of
  // money for the objective, every other row a resource each thing uses.
  bool things_in_columns() {
    const std::size_t width = table_.rows.front().size();
    std::optional<std::size_t> bounds;
    std::optional<std::string> column_relation;
    for (std::size_t a = 0; a < table_.header.size(); ++a) {
      if (a + shift_ == 0) continue;
      if (const auto rel = bound_label(words_of(table_.header[a]))) {
        if (bounds) return false;
        bounds = a + shift_;
        column_relation = rel;
      }
    }
    if (!bounds) return things_in_columns_bounded_in_sentences();
    if (*bounds != width - 1 || width < 4) return false;
    std::optional<std::size_t> money;
    std::vector<std::size_t> resources;
    for (std::size_t r = 0; r < table_.rows.size(); ++r) {
      if (names_money(table_.rows[r][0])) {
        if (money || number_at(table_.rows[r][*bounds])) return false;
        money = r;
      } else {
        resources.push_back(r);
      }
    }
    std::optional<std::vector<mpq_class>> gains;
    std::vector<std::string> money_words;
    if (money) {
      gains = row_numbers(*money, *bounds);
      money_words = words_of(table_.rows[*money][0]);
    } else if (auto line = line_after(*bounds - 1);
               line && std::any_of(line->label.begin(), line->label.end(),
                                   [](const std::string& w) { return w == "€" || money_word(w); })) {
      gains.emplace();
      for (const auto& [at, q] : line->numbers) gains->push_back(q);
      money_words = line->label;
      out_.taken.emplace_back(line->numbers.front().first, line->numbers.back().first + 1);
    } else {
      gains = money_sentence(*bounds);
      money_words = {sentence_money_};
    }
    if (!gains || resources.empty()) return false;
    const int way = way_of(money_words);
    if (way == 0) return false;
    Mention goal = objective(table_.first, table_.end, way, std::move(money_words), *gains);
    std::vector<Mention> constraints;
    for (const std::size_t r : resources) {
      const auto uses = row_numbers(r, *bounds);
      const TableCell& cell = table_.rows[r][*bounds];
      const auto v = number_at(cell);
      if (!uses || !v) return false;
      // A row's own bound word ("protein, min") says its way; under a
      // column of amounts at most, "(min)" is the row's unit, minutes.
      const TableCell& label = table_.rows[r][0];
      const bool minutes = *column_relation == "<=" && label.end >= label.first + 3 && is_mark(tok(label.end - 1), ")") &&
                           tok(label.end - 2).lower == "min" && is_mark(tok(label.end - 3), "(");
      const auto relation = minutes ? *column_relation : bound_label(words_of(label)).value_or(*column_relation);
      Mention c = constraint(cell.first, cell.end, v->first, relation, v->second);
      set_terms(c, *uses);
      constraints.push_back(std::move(c));
    }
    out_.mentions.push_back(std::move(goal));
    for (Mention& c : constraints) out_.mentions.push_back(std::move(c));
    return true;
  }

  // Things in columns, a row of money and rows of resources, each bounded
  // in a sentence ("calls for at least 8 g of iron"), as things in rows are.
  bool things_in_columns_bounded_in_sentences() {
    const std::size_t width = table_.rows.front().size();
    if (width < 3) return false;
    std::optional<std::size_t> money;
    std::vector<std::size_t> resources;
    for (std::size_t r = 0; r < table_.rows.size(); ++r) {
      if (names_money(table_.rows[r][0])) {
        if (money) return false;
        money = r;
      } else {
        resources.push_back(r);
      }
    }
    if (!money || resources.empty()) return false;
    const auto gains = row_numbers(*money, width);
    if (!gains) return false;
    for (const std::size_t r : resources)
      for (std::string& w : naming_words(table_.rows[r][0])) resource_words_.insert(std::move(w));
    std::vector<std::string> money_words = words_of(table_.rows[*money][0]);
    const int way = way_of(money_words);
    if (way == 0) return false;
    Mention goal = objective(table_.first, table_.end, way, std::move(money_words), *gains);
    std::vector<Mention> constraints;
    for (const std::size_t r : resources) {
      const auto uses = row_numbers(r, width);
      if (!uses) return false;
      std::vector<const TableCell*> others;
      for (const std::size_t o : resources)
        if (o != r) others.push_back(&table_.rows[o][0]);
      auto c = sentence_bound(own_naming_words(table_.rows[r][0], others));
      if (!c) return false;
      out_.taken.emplace_back(c->first, c->end);
      set_terms(*c, *uses);
      constraints.push_back(std::move(*c));
    }
    out_.mentions.push_back(std::move(goal));
    for (Mention& c : constraints) out_.mentions.push_back(std::move(c));
    return true;
  }

  std::span<const Token> t_;
  std::span<const lx::Classes> classes_;
  const TableRead& table_;
  std::size_t shift_ = 0;
  int sense_ = 0;
  std::set<std::string> resource_words_;
  std::string sentence_money_;
  TableProgram out_;
};

// A verb of what a thing takes or gives ("needs", "give"), between its name
// and its amount.
bool use_verb(const std::string& w) {
  static constexpr std::string_view kUse[] = {"use", "need", "take", "require", "give", "consume", "contain"};
  return std::find(std::begin(kUse), std::end(kUse), w) != std::end(kUse);
}

// The word right before an amount, back to `from`, past signs and the words
// `passed` lets by ("lager earns $300": "lager"); none where a number or a
// mark other than a sign stands between.
template <typename Passed>
std::optional<std::size_t> word_before(std::span<const Token> t, std::span<const lx::Classes> classes, std::size_t k,
                                       std::size_t from, Passed passed) {
  for (std::size_t j = k; j-- > from;) {
    if (t[j].kind == TokenKind::Symbol || (classes[j] & lx::Currency)) continue;
    if (t[j].kind != TokenKind::Word) return std::nullopt;
    if (!passed(normalize_word(t[j].lower))) return j;
  }
  return std::nullopt;
}

// A program written a line per resource under a line of what each thing
// earns: "Profit: stool 30, bench 55" and "Pine (m): stool 2, bench 5 -
// we have 80", or "Profit per crate: 12 / 9" and "Sugar: 5 / 3 kg per
// crate, 400 kg available".
class LineProgramReader {
 public:
  // `sentences`: each sentence is a line, for a program told in a paragraph.
  LineProgramReader(std::span<const Token> tokens, std::span<const lx::Classes> classes, bool sentences)
      : t_(tokens), classes_(classes), sentences_(sentences) {}

  std::optional<TableProgram> read() {
    split_lines();
    std::optional<std::size_t> gains_line;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      if (lines_[l].numbers.size() < 2 || !money_line(l)) continue;
      if (gains_line) return std::nullopt;
      gains_line = l;
    }
    if (!gains_line) return std::nullopt;
    const Line& obj = lines_[*gains_line];
    const std::size_t n = obj.numbers.size();
    const std::vector<std::string> things = names_of(obj.numbers, obj.first, obj.end);
    // In a paragraph, amounts go to things by their names only.
    if (sentences_ && things.front().empty()) return std::nullopt;
    sense_ = sense();
    if (sense_ == 0) return std::nullopt;
    // Every other line that bounds amounts is a resource's; one not read
    // so leaves the program unread, not read in part.
    std::vector<Mention> constraints;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      const Line& line = lines_[l];
      if (l == *gains_line || line.numbers.empty()) continue;
      if (line.numbers.size() == 1) {
        // "no more than 90 tarts": a bound of one thing; any other lone number
        // is left to the values.
        if (auto c = thing_bound(line, things)) constraints.push_back(std::move(*c));
        else if (auto t = total_bound(line, n)) constraints.push_back(std::move(*t));
        // ... but a sentence that bounds an amount unread leaves the
        // program cut short.
        else if (sentences_ && (has_bound_word(line) || bound_before(t_, line.numbers.front())))
          return std::nullopt;
        continue;
      }
      if (!has_bound_word(line) && !uses_word(line) && line.numbers.size() != n + 1) continue;
      auto c = resource(line, things);
      if (!c) return std::nullopt;
      constraints.push_back(std::move(*c));
    }
    if (constraints.empty()) return std::nullopt;
    std::vector<mpq_class> gains;
    for (const std::size_t k : obj.numbers) {
      const auto q = exact(tok(k).value);
      if (!q) return std::nullopt;
      gains.push_back(*q);
    }
    out_.taken.emplace_back(obj.first, obj.end);
    out_.mentions.push_back(objective(obj.first, obj.end, sense_, {money_}, gains));
    for (Mention& c : constraints) out_.mentions.push_back(std::move(c));
    return std::move(out_);
  }

 private:
  struct Line {
    std::size_t first = 0, end = 0;
    std::vector<std::size_t> numbers;
  };

  const Token& tok(std::size_t k) const { return t_[k]; }

  void split_lines() {
    for (std::size_t k = 0; k < t_.size();) {
      Line line{k, k, {}};
      const auto at = tok(k).line;
      // A list's numbering ("2. Profit ...", "3) Sugar ...") counts nothing.
      if (tok(k).kind == TokenKind::Number && k + 1 < t_.size() && tok(k + 1).line == at &&
          (is_mark(tok(k + 1), ".") || is_mark(tok(k + 1), ")")) && !tok(k + 1).spaced)
        k += 2;
      while (k < t_.size() && tok(k).line == at) {
        if (tok(k).kind == TokenKind::Number) {
          if (!std::isfinite(tok(k).value)) line.numbers.push_back(SIZE_MAX);
          else line.numbers.push_back(k);
        }
        ++k;
        if (sentences_ && (classes_[k - 1] & lx::SentenceEnd)) break;
      }
      line.end = k;
      // A number no reading takes whole ("(x1)", "2026") spoils the line.
      if (std::find(line.numbers.begin(), line.numbers.end(), SIZE_MAX) != line.numbers.end()) line.numbers.clear();
      lines_.push_back(std::move(line));
    }
  }

  // The line names what each thing earns or costs before its numbers, and
  // nothing else it counts ("Margin per tray: rye € 2 | spelt € 3").
  bool money_line(std::size_t l) {
    const Line& line = lines_[l];
    for (std::size_t k = line.first; k < line.numbers.front(); ++k)
      if (tok(k).kind == TokenKind::Word && money_word(normalize_word(tok(k).lower))) {
        money_ = normalize_word(tok(k).lower);
        return !has_bound_word(line);
      }
    return false;
  }

  bool has_bound_word(const Line& line) const {
    for (std::size_t k = line.first; k < line.end; ++k)
      if (tok(k).kind == TokenKind::Word && bound_word(k)) return true;
    return false;
  }

  // A word of bounds at k, and which way ("available", "we have", "budget").
  std::optional<std::string> bound_word(std::size_t k) const {
    const std::string w = normalize_word(tok(k).lower);
    if (w == "budget" || (w == "have" && k > 0 && tok(k - 1).lower == "we")) return "<=";
    if (k > 0 && tok(k - 1).kind == TokenKind::Number && (w == "min" || w == "max")) return std::nullopt;  // "2 min"
    return bound_label({w});
  }

  // The word naming the thing after a number ("$20 per Basic", "2 per
  // scone"), up to the next number.
  std::string name_after(std::size_t k, std::size_t end) const {
    for (std::size_t j = k + 1; j < end; ++j) {
      if (tok(j).kind == TokenKind::Number) return {};
      if (tok(j).kind != TokenKind::Word) continue;
      const std::string w = normalize_word(tok(j).lower);
      // "per bar": the word after "per" names the thing, whatever unit it spells.
      const bool after_per = j > k + 1 && tok(j - 1).lower == "per" && !is_stop_word(w) &&
                             !has_class(w, lx::TimeUnit | lx::Period | lx::Currency);
      if (!after_per &&
          (w == "per" || is_stop_word(w) || parse_unit(w).has_value() || (classes_[j] & lx::Currency)))
        continue;
      if (bound_word(j) || money_word(w)) return {};
      return w;
    }
    return {};
  }

  // The things' names of a line's numbers, written before each or after
  // each; none where neither names every one.
  std::vector<std::string> names_of(const std::vector<std::size_t>& numbers, std::size_t first, std::size_t end,
                                    const std::vector<std::string>& known = {}) const {
    std::vector<std::string> before, after;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      before.push_back(name_before(numbers[i], i == 0 ? first : numbers[i - 1] + 1));
      after.push_back(name_after(numbers[i], i + 1 < numbers.size() ? numbers[i + 1] : end));
    }
    // Every one named, each once, and by the things' names where these
    // are known ("Assembly: 2 h per Basic": the names after).
    const auto all = [&](const std::vector<std::string>& v) {
      return std::all_of(v.begin(), v.end(),
                         [&](const std::string& x) {
                           return !x.empty() && (known.empty() || std::find(known.begin(), known.end(), x) != known.end());
                         }) &&
             std::set<std::string>(v.begin(), v.end()).size() == v.size();
    };
    if (all(before)) return before;
    if (all(after)) return after;
    return std::vector<std::string>(numbers.size());
  }

  // The word naming the thing a number is of, right before it ("stool 30",
  // "rye € 2"), since the number before.
  std::string name_before(std::size_t k, std::size_t from) const {
    // "Product P earns 500", "chair needs 2".
    const auto j = word_before(t_, classes_, k, from, [](const std::string& w) { return money_word(w) || use_verb(w); });
    if (!j) return {};
    const std::string w = normalize_word(tok(*j).lower);
    if (is_stop_word(w) || bound_word(*j)) return {};
    return w;
  }

  // "uses 5 / 3": what follows is what each thing uses.
  std::optional<std::size_t> uses_word(const Line& line) const {
    for (std::size_t k = line.first; k < line.end; ++k)
      if (tok(k).lower == "uses" || tok(k).lower == "use" || tok(k).lower == "using") return k;
    return std::nullopt;
  }

  std::optional<Mention> thing_bound(const Line& line, const std::vector<std::string>& things) const {
    if (things.front().empty()) return std::nullopt;
    const std::size_t k = line.numbers.front();
    const auto bound = bound_before(t_, k);
    if (!bound) return std::nullopt;
    std::optional<std::size_t> thing;
    const auto thing_at = [&](std::size_t j) -> std::optional<std::size_t> {
      const auto it = std::find(things.begin(), things.end(), normalize_word(tok(j).lower));
      if (it == things.end()) return std::nullopt;
      return static_cast<std::size_t>(it - things.begin());
    };
    for (std::size_t j = k + 1; j < line.end && j <= k + 3 && !thing; ++j) {
      if (tok(j).kind != TokenKind::Word) break;
      thing = thing_at(j);
    }
    // "Table maximum 15", "Ship can take at most 40": the thing opens the
    // line, words only between it and its bound.
    constexpr std::size_t kNear = 3;
    if (!thing && bound->first > line.first && bound->first <= line.first + kNear &&
        std::all_of(t_.begin() + static_cast<std::ptrdiff_t>(line.first),
                    t_.begin() + static_cast<std::ptrdiff_t>(bound->first),
                    [](const Token& x) { return x.kind == TokenKind::Word; }))
      thing = thing_at(line.first);
    const auto q = exact(tok(k).value);
    if (!thing || !q) return std::nullopt;
    Mention m = constraint(line.first, line.end, k, bound->second, *q);
    std::vector<mpq_class> row(things.size(), 0);
    row[*thing] = 1;
    set_terms(m, row);
    return m;
  }

  // "tray space: 200 items total", "exactly 300 kg in total": a bound of
  // all things together.
  std::optional<Mention> total_bound(const Line& line, std::size_t n) const {
    bool total = false, exactly = false, least = false;
    for (std::size_t k = line.first; k < line.end; ++k) {
      const std::string& w = tok(k).lower;
      total = total || w == "total" || w == "altogether" || w == "combined";
      exactly = exactly || w == "exactly";
      least = least || w == "least" || w == "minimum";
    }
    const std::size_t k = line.numbers.front();
    const auto q = exact(tok(k).value);
    if (!total || !q) return std::nullopt;
    Mention m = constraint(line.first, line.end, k, exactly ? "=" : least ? ">=" : "<=", *q);
    set_terms(m, std::vector<mpq_class>(n, 1));
    return m;
  }

  // A resource's line: one number its word of bounds marks, the others
  // what each thing uses, by name where the objective named the things.
  std::optional<Mention> resource(const Line& line, const std::vector<std::string>& things) const {
    std::optional<std::size_t> bound_at;
    std::string relation;
    // "Packing hours: 60; uses 1 / 1": the one amount before the word
    // of uses is what there is.
    if (const auto uses = uses_word(line); uses && !has_bound_word(line)) {
      std::size_t before = 0;
      for (const std::size_t k : line.numbers)
        if (k < *uses) {
          bound_at = k;
          ++before;
        }
      if (before != 1) return std::nullopt;
      relation = "<=";
    }
    for (std::size_t k = line.first; k < line.end && !bound_at; ++k) {
      if (tok(k).kind != TokenKind::Word) continue;
      const auto rel = bound_word(k);
      if (!rel) continue;
      // "pine needs 2": what a thing named just before takes, no bound.
      if (use_verb(normalize_word(tok(k).lower)) && k > line.first && tok(k - 1).kind == TokenKind::Word &&
          !is_stop_word(tok(k - 1).lower))
        continue;
      relation = *rel;
      // The number after the word ("we have 80", "budget € 9 000",
      // "Sugar available: 400 kg"), else the one just before it ("300 min
      // available").
      for (std::size_t j = k + 1; j < line.end && j <= k + 3; ++j)
        if (tok(j).kind == TokenKind::Number) {
          bound_at = j;
          break;
        }
      if (!bound_at)
        for (std::size_t j = k; j-- > line.first && j + 3 >= k;)
          if (tok(j).kind == TokenKind::Number) {
            bound_at = j;
            break;
          }
      if (!bound_at) return std::nullopt;
    }
    if (!bound_at) return std::nullopt;
    std::vector<std::size_t> uses;
    for (const std::size_t k : line.numbers)
      if (k != *bound_at) uses.push_back(k);
    std::vector<mpq_class> row(things.size());
    // "Testing: 1 h each, 40 h available": the same for every thing.
    if (uses.size() == 1 && things.size() > 1) {
      bool each = false;
      for (std::size_t j = uses[0] + 1; j < line.end && j <= uses[0] + 3 && !each; ++j)
        each = tok(j).lower == "each";
      const auto q = exact(tok(uses[0]).value);
      if (!each || !q) return std::nullopt;
      std::fill(row.begin(), row.end(), *q);
    } else {
      if (uses.size() != things.size()) return std::nullopt;
      const bool named = !things.front().empty();
      const std::vector<std::string> names = named ? names_of(uses, line.first, line.end, things) : things;
      std::vector<bool> set(things.size(), false);
      for (std::size_t i = 0; i < uses.size(); ++i) {
        std::size_t at = i;
        if (named) {
          const auto it = std::find(things.begin(), things.end(), names[i]);
          if (it == things.end()) return std::nullopt;
          at = static_cast<std::size_t>(it - things.begin());
        }
        if (set[at]) return std::nullopt;
        const auto q = exact(tok(uses[i]).value);
        if (!q) return std::nullopt;
        row[at] = *q;
        set[at] = true;
      }
    }
    const auto q = exact(tok(*bound_at).value);
    if (!q) return std::nullopt;
    Mention m = constraint(line.first, line.end, *bound_at, relation, *q);
    set_terms(m, row);
    return m;
  }

  // Which way, said once; with none said, by the objective's word of money.
  int sense() const {
    const int said = way_said(t_, classes_, [](std::size_t) { return false; });
    return said == 2 ? 0 : said != 0 ? said : way_of_money({money_});
  }

  std::span<const Token> t_;
  std::span<const lx::Classes> classes_;
  bool sentences_ = false;
  std::vector<Line> lines_;
  std::string money_;
  int sense_ = 0;
  TableProgram out_;
};

// A program told thing by thing: a sentence says what one thing earns or
// costs and what it takes of each resource ("a cask of stout earns $80
// and needs 3 hours of mashing and 1 of kegging"), and a sentence that
// names no thing says how much of each resource there is or is needed
// ("there are 40 mashing hours"). Each amount goes to its resource by the
// words after it, or by its unit alone where one resource has that unit;
// every number of the sentences is read so, or the program is not.
class StoryProgramReader {
 public:
  StoryProgramReader(std::span<const Token> tokens, std::span<const lx::Classes> classes,
                     std::span<const std::uint8_t> taken)
      : t_(tokens), classes_(classes), taken_(taken) {}

  std::optional<TableProgram> read() {
    split_sentences();
    if (!find_things()) return std::nullopt;
    struct Use {
      std::size_t thing, at;
      Resource what;
    };
    std::vector<Use> told;
    for (const Sentence& s : sentences_) {
      for (std::size_t k = s.first; k < s.end; ++k) {
        if (taken_[k] && !s.asks) return std::nullopt;  // read as something else
        if (tok(k).kind != TokenKind::Number || money_.contains(k)) continue;
        if (s.asks) return std::nullopt;
        // "at least 4 plates": a bound on one thing alone.
        if (const auto before = bound_before(t_, k); before && k + 1 < s.end)
          if (const auto thing = thing_at(k + 1)) {
            alone_.push_back({before->first, k, *thing, before->second});
            continue;
          }
        if (const auto thing = thing_of(s, k)) {
          told.push_back({*thing, k, resource_at(k)});
          continue;
        }
        if (const auto bound = bound_at(s, k)) {
          bounds_.push_back(*bound);
          continue;
        }
        // "two sorts, kayak and canoe": the things counted.
        if (tok(k).value == static_cast<double>(things_.size()) && !counted_) {
          counted_ = true;
          continue;
        }
        return std::nullopt;
      }
    }
    constexpr std::size_t kLeast = 2;
    if (bounds_.size() < kLeast) return std::nullopt;
    std::vector<std::vector<std::optional<mpq_class>>> uses(  // [resource][thing]
        bounds_.size(), std::vector<std::optional<mpq_class>>(things_.size()));
    for (const Use& u : told) {
      const auto r = match(u.what);
      const auto q = exact(tok(u.at).value);
      if (!r || !q || uses[*r][u.thing]) return std::nullopt;
      uses[*r][u.thing] = *q;
    }
    for (const auto& row : uses)
      for (const auto& q : row)
        if (!q) return std::nullopt;
    const int way = [&] {
      const int said = way_said(t_, classes_, [](std::size_t) { return false; });
      return said == 2 ? 0 : said != 0 ? said : way_of_money({money_word_});
    }();
    if (way == 0) return std::nullopt;
    TableProgram out;
    std::vector<mpq_class> gains;
    for (const std::size_t k : money_at_) {
      const auto q = exact(tok(k).value);
      if (!q) return std::nullopt;
      gains.push_back(*q);
    }
    out.mentions.push_back(objective(money_at_.front(), money_at_.back() + 1, way, {money_word_}, gains));
    for (std::size_t r = 0; r < bounds_.size(); ++r) {
      const Bound& b = bounds_[r];
      const auto q = exact(tok(b.at).value);
      if (!q) return std::nullopt;
      Mention c = constraint(b.at, b.at + 1, b.at, b.relation, *q);
      std::vector<mpq_class> row;
      for (const auto& x : uses[r]) row.push_back(*x);
      set_terms(c, row);
      out.mentions.push_back(std::move(c));
    }
    for (const Alone& a : alone_) {
      const auto q = exact(tok(a.at).value);
      if (!q) return std::nullopt;
      Mention c = constraint(a.first, a.at + 2, a.at, a.relation, *q);
      std::vector<mpq_class> row(things_.size());
      row[a.thing] = 1;
      set_terms(c, row);
      out.mentions.push_back(std::move(c));
    }
    for (const Sentence& s : sentences_)
      if (!s.asks) out.taken.emplace_back(s.first, s.end);
    return out;
  }

 private:
  struct Sentence {
    std::size_t first = 0, end = 0;
    bool asks = false;
  };
  // What an amount is of: the words after it, and its unit.
  struct Resource {
    std::set<std::string> words;
    std::optional<std::string> unit;
  };
  struct Bound {
    std::size_t at;
    std::string relation;
    Resource what;
  };
  struct Alone {
    std::size_t first, at, thing;
    std::string relation;
  };

  const Token& tok(std::size_t k) const { return t_[k]; }
  std::size_t n() const { return t_.size(); }
  std::string word(std::size_t k) const { return normalize_word(tok(k).lower); }

  void split_sentences() {
    Sentence s;
    for (std::size_t k = 0; k < n(); ++k) {
      if (k > s.first && tok(k).line != tok(k - 1).line) {
        s.end = k;
        sentences_.push_back(s);
        s = {k, k, false};
      }
      if (classes_[k] & lx::SentenceEnd) {
        s.end = k + 1;
        s.asks = is_mark(tok(k), "?");
        sentences_.push_back(s);
        s = {k + 1, k + 1, false};
      }
    }
    if (s.first < n()) {
      s.end = n();
      sentences_.push_back(s);
    }
    // A sentence opened by a word of asking asks, whatever ends it.
    for (Sentence& x : sentences_)
      x.asks = x.asks || (x.first < x.end && (classes_[x.first] & lx::QuestionVerb));
  }

  // A number that is money: a currency beside it, or a word of money just
  // before it ("earns 5", "profit of 4"); or one more of a run of them
  // written alike ("7 per cup and 9 per jug").
  bool is_money(std::size_t k, std::optional<std::size_t> previous) const {
    if (k > 0 && (classes_[k - 1] & lx::Currency)) return true;
    if (k + 1 < n() && (classes_[k + 1] & lx::Currency)) return true;
    for (std::size_t j = k; j-- > 0 && j + 3 >= k;) {
      if (tok(j).kind != TokenKind::Word) break;
      const std::string w = word(j);
      if (money_word(w)) return true;
      if (!is_stop_word(w)) break;
    }
    return previous && *previous + 1 < n() && k + 1 < n() && tok(*previous + 1).lower == tok(k + 1).lower &&
           (tok(k + 1).lower == "per" || tok(k + 1).lower == "for" || tok(k + 1).lower == "each");
  }

  // The thing named right before an amount of money, back to the number
  // before ("lager earns $300", "rye $2.20"); `modifier`: the word before
  // that name ("oat bars $1.20, nut bars $1.50").
  std::string name_before(std::size_t k, std::size_t from, bool modifier = false) const {
    const auto j = word_before(t_, classes_, k, from, [](const std::string& w) {
      return money_word(w) || use_verb(w) || w == "is" || w == "are";
    });
    if (!j || is_stop_word(word(*j))) return {};
    if (!modifier) return word(*j);
    if (*j == from || tok(*j - 1).kind != TokenKind::Word || is_stop_word(tok(*j - 1).lower) || money_word(word(*j - 1)))
      return {};
    return word(*j - 1);
  }

  // ... or right after it ("7 per cup").
  std::string name_after(std::size_t k, std::size_t end) const {
    std::size_t j = k + 1;
    while (j < end && (classes_[j] & lx::Currency)) ++j;
    if (j + 1 >= end || !(tok(j).lower == "per" || tok(j).lower == "for" || tok(j).lower == "a" || tok(j).lower == "each"))
      return {};
    ++j;
    while (j < end && (tok(j).lower == "a" || tok(j).lower == "an" || tok(j).lower == "the")) ++j;
    if (j >= end || tok(j).kind != TokenKind::Word || is_stop_word(tok(j).lower)) return {};
    return word(j);
  }

  // The things, named by what each earns or costs: two or more, each once.
  bool find_things() {
    for (const Sentence& s : sentences_) {
      std::optional<std::size_t> previous;
      for (std::size_t k = s.first; k < s.end; ++k) {
        if (tok(k).kind != TokenKind::Number) continue;
        if (is_money(k, previous)) {
          if (s.asks) return false;
          money_at_.push_back(k);
          money_.insert(k);
          previous = k;
        } else {
          previous.reset();
        }
      }
    }
    if (money_at_.size() < 2) return false;
    std::vector<std::string> before, modifiers, after;
    for (std::size_t i = 0; i < money_at_.size(); ++i) {
      const std::size_t k = money_at_[i];
      const Sentence& s = sentence_of(k);
      const std::size_t from = i > 0 && money_at_[i - 1] >= s.first ? money_at_[i - 1] + 1 : s.first;
      before.push_back(name_before(k, from));
      modifiers.push_back(name_before(k, from, true));
      after.push_back(name_after(k, s.end));
    }
    const auto all = [](const std::vector<std::string>& v) {
      return std::none_of(v.begin(), v.end(), [](const std::string& x) { return x.empty(); }) &&
             std::set<std::string>(v.begin(), v.end()).size() == v.size();
    };
    if (all(before)) things_ = before;
    else if (all(after)) things_ = after;
    else if (all(modifiers)) things_ = modifiers;
    else return false;
    // The word of money, for the way where none is said.
    for (const std::size_t k : money_at_)
      for (std::size_t j = k; j-- > 0 && j + 6 >= k && money_word_.empty();)
        if (tok(j).kind == TokenKind::Word && money_word(word(j))) money_word_ = word(j);
    return true;
  }

  const Sentence& sentence_of(std::size_t k) const {
    for (const Sentence& s : sentences_)
      if (k >= s.first && k < s.end) return s;
    return sentences_.back();
  }

  std::optional<std::size_t> thing_at(std::size_t k) const {
    if (tok(k).kind != TokenKind::Word) return std::nullopt;
    const auto it = std::find(things_.begin(), things_.end(), word(k));
    if (it == things_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - things_.begin());
  }

  // The thing an amount is of: named by "per" after it ("2 kg per mug"),
  // else the last one named before it in its sentence.
  std::optional<std::size_t> thing_of(const Sentence& s, std::size_t k) const {
    for (std::size_t j = k + 1; j + 1 < s.end && j <= k + 4; ++j) {
      if (tok(j).kind == TokenKind::Number) break;
      if (tok(j).lower == "per" || tok(j).lower == "for" || tok(j).lower == "each")
        if (const auto t = thing_at(j + 1)) return t;
    }
    for (std::size_t j = k; j-- > s.first;)
      if (const auto t = thing_at(j)) return t;
    return std::nullopt;
  }

  // The words after an amount, to the next number, mark or thing: what it
  // is of ("5 hours of brewing", "50 kiln hours", "6 oven-minutes").
  Resource resource_at(std::size_t k) const {
    Resource r;
    for (std::size_t j = k + 1; j < n() && tok(j).line == tok(k).line; ++j) {
      if (tok(j).kind != TokenKind::Word || (classes_[j] & (lx::ClauseMark | lx::SentenceEnd))) break;
      const std::string w = word(j);
      if (thing_at(j) || w == "and" || w == "per" || w == "each" || money_word(w) || use_verb(w)) break;
      if (is_stop_word(w)) continue;
      if (w == "unit") continue;  // "8 units of nitrogen": of the nitrogen
      if (!r.unit) {
        if (const auto time = time_word(tok(j).lower)) {
          r.unit = *time;  // "hours", "h": hour
          continue;
        }
        if (parse_unit(tok(j).lower)) {
          r.unit = tok(j).lower;
          continue;
        }
      }
      if (has_class(w, lx::TimeUnit | lx::Period)) continue;  // "a week"
      r.words.insert(w);
    }
    return r;
  }

  // A sentence naming no thing bounds a resource: "at least 8", "no more
  // than 20"; else had ("has", "there are", "available") at most, needed
  // at least.
  std::optional<Bound> bound_at(const Sentence& s, std::size_t k) const {
    Bound b{k, "", resource_at(k)};
    if (b.what.words.empty()) return std::nullopt;
    if (const auto before = bound_before(t_, k)) {
      b.relation = before->second;
      return b;
    }
    bool had = false, needed = false;
    for (std::size_t j = s.first; j < s.end; ++j) {
      const std::string& w = tok(j).lower;
      const auto way = tok(j).kind == TokenKind::Word ? bound_label({word(j)}) : std::nullopt;
      had = had || w == "has" || w == "have" || way == "<=" ||
            (w == "there" && j + 1 < s.end && (tok(j + 1).lower == "are" || tok(j + 1).lower == "is"));
      needed = needed || way == ">=" || w == "requires" || w == "require";
    }
    if (had == needed) return std::nullopt;
    b.relation = had ? "<=" : ">=";
    return b;
  }

  // The one bound an amount of a thing is of: by a word they share, the
  // most words shared; an amount that names none, by its unit alone.
  std::optional<std::size_t> match(const Resource& use) const {
    std::optional<std::size_t> best;
    std::size_t most = 0;
    bool tie = false;
    for (std::size_t r = 0; r < bounds_.size(); ++r) {
      const Resource& b = bounds_[r].what;
      if (use.unit && b.unit && *use.unit != *b.unit) continue;
      std::size_t shared = 0;
      for (const std::string& w : use.words) shared += b.words.contains(w) ? 1 : 0;
      if (use.words.empty()) shared = use.unit && b.unit ? 1 : 0;
      if (shared == 0) continue;
      if (shared > most) {
        best = r;
        most = shared;
        tie = false;
      } else if (shared == most) {
        tie = true;
      }
    }
    if (tie) return std::nullopt;
    return best;
  }

  std::span<const Token> t_;
  std::span<const lx::Classes> classes_;
  std::span<const std::uint8_t> taken_;
  std::vector<Sentence> sentences_;
  std::vector<std::size_t> money_at_;
  std::set<std::size_t> money_;
  std::vector<std::string> things_;
  std::string money_word_;
  std::vector<Bound> bounds_;
  std::vector<Alone> alone_;
  bool counted_ = false;
};

}  // namespace

std::optional<TableProgram> build_line_program(std::span<const Token> tokens, std::span<const lx::Classes> classes) {
  if (auto program = LineProgramReader(tokens, classes, false).read()) return program;
  return LineProgramReader(tokens, classes, true).read();
}

std::optional<TableProgram> build_story_program(std::span<const Token> tokens, std::span<const lx::Classes> classes,
                                                std::span<const std::uint8_t> taken) {
  return StoryProgramReader(tokens, classes, taken).read();
}

namespace {

class ShippingStory {
 public:
  ShippingStory(std::span<const Token> t, std::span<const lx::Classes> classes, std::span<const std::uint8_t> taken)
      : t_(t), classes_(classes), taken_(taken), used_(t.size(), 0) {}

  std::optional<TableProgram> read() {
    if (!cost_rows() || !supplies() || !demand()) return std::nullopt;
    TableProgram out;
    JsonArray supply, cost;
    for (const std::size_t k : supply_at_) supply.push_back(JsonValue::number(t_[k].value));
    for (const Run& row : rows_) cost.push_back(numbers(row));
    // The supplies' span holds no number but theirs.
    for (std::size_t k = supply_at_.front(); k <= supply_at_.back(); ++k)
      if (t_[k].kind == TokenKind::Number && std::find(supply_at_.begin(), supply_at_.end(), k) == supply_at_.end())
        return std::nullopt;
    out.mentions.push_back(list(Part::ShipSupply, supply_at_.front(), supply_at_.back() + 1, JsonValue::array(std::move(supply))));
    out.mentions.push_back(list(Part::ShipDemand, demand_.first, demand_.end, numbers(demand_)));
    out.mentions.push_back(list(Part::ShipCost, rows_.front().first, rows_.back().end, JsonValue::array(std::move(cost))));
    for (const std::size_t k : supply_at_) out.taken.emplace_back(k, k + 1);
    out.taken.emplace_back(demand_.first, demand_.end);
    for (const Run& row : rows_) out.taken.emplace_back(row.first, row.end);
    return out;
  }

 private:
  struct Run {
    std::vector<std::size_t> at;  // the numbers' tokens
    std::size_t first = 0, end = 0;
  };
  std::size_t n() const { return t_.size(); }
  bool ends_clause(std::size_t k) const {
    return (classes_[k] & lx::SentenceEnd) || is_mark(t_[k], ";") || is_mark(t_[k], ":");
  }
  bool free_number(std::size_t k) const {
    return k < n() && t_[k].kind == TokenKind::Number && !taken_[k] && !used_[k] && std::isfinite(t_[k].value) &&
           t_[k].value >= 0;
  }
  JsonValue numbers(const Run& r) const {
    JsonArray a;
    for (const std::size_t k : r.at) a.push_back(JsonValue::number(t_[k].value));
    return JsonValue::array(std::move(a));
  }
  static Mention list(Part part, std::size_t first, std::size_t end, JsonValue json) {
    Mention m;
    m.kind = MentionKind::List;
    m.first = m.at = first;
    m.end = end;
    m.part = part;
    m.json = std::move(json);
    return m;
  }

  // Amounts from k: "6, 9 and 4", "35 t, 20 t and 45 t", "EUR 4, EUR 5":
  // the same unit after each, after the last only, or none.
  std::optional<Run> amounts_at(std::size_t k) const {
    Run r;
    r.first = k;
    std::optional<std::string> unit;
    std::size_t p = k;
    for (bool last = false;;) {
      std::size_t q = p;
      if (q < n() && (classes_[q] & lx::Currency)) ++q;
      if (!free_number(q)) {
        if (last) return std::nullopt;  // "and" before no amount
        break;
      }
      r.at.push_back(q++);
      std::string after;
      static constexpr std::string_view kNoUnit[] = {"and", "or", "to", "from", "per", "each", "a", "an", "the", "for"};
      if (q < n() && t_[q].kind == TokenKind::Word &&
          std::find(std::begin(kNoUnit), std::end(kNoUnit), t_[q].lower) == std::end(kNoUnit))
        after = t_[q++].lower;
      if (unit && *unit != after && !(last && unit->empty())) return std::nullopt;  // "40, 70 and 40 t"
      unit = after;
      r.end = q;
      if (last) break;
      if (q < n() && is_mark(t_[q], ",")) ++q;
      if (q < n() && (t_[q].lower == "and" || t_[q].lower == "or")) {
        ++q;
        last = true;
      } else if (q == r.end) {
        break;
      }
      p = q;
    }
    if (r.at.size() < 2) return std::nullopt;
    return r;
  }

  // A source's name: a capitalised word ("Kell"), with a capital
  // letter after it ("Plant B").
  std::optional<std::string> name_at(std::size_t k, std::size_t& end) const {
    if (k >= n() || t_[k].kind != TokenKind::Word || t_[k].text.empty() || !std::isupper(static_cast<unsigned char>(t_[k].text[0])))
      return std::nullopt;
    std::string name = t_[k].text;
    end = k + 1;
    if (end < n() && t_[end].text.size() == 1 && std::isupper(static_cast<unsigned char>(t_[end].text[0])))
      name += " " + t_[end++].text;
    return name;
  }

  // "from <Source> ... <amounts>": a row of what shipping from it costs.
  bool cost_rows() {
    constexpr std::size_t kWordsBetween = 8;
    for (std::size_t k = 0; k + 2 < n(); ++k) {
      if (t_[k].lower != "from") continue;
      std::size_t at = k + 1, end = 0;
      if (at < n() && t_[at].lower == "the") ++at;
      const auto name = name_at(at, end);
      if (!name) continue;
      std::size_t p = end;
      while (p < n() && p < end + kWordsBetween && !ends_clause(p) && t_[p].kind != TokenKind::Number &&
             !(classes_[p] & lx::Currency) && t_[p].lower != "from")
        ++p;
      if (p >= n() || (t_[p].kind != TokenKind::Number && !(classes_[p] & lx::Currency))) continue;
      const auto run = amounts_at(p);
      if (!run) continue;
      if (std::find(sources_.begin(), sources_.end(), *name) != sources_.end()) return false;
      sources_.push_back(*name);
      Run row = *run;
      row.first = k;
      rows_.push_back(row);
      for (const std::size_t a : row.at) used_[a] = 1;
      k = row.end - 1;
    }
    if (rows_.size() < 2) return false;
    return std::all_of(rows_.begin(), rows_.end(), [&](const Run& r) { return r.at.size() == rows_.front().at.size(); });
  }

  bool in_a_row(std::size_t k) const {
    return std::any_of(rows_.begin(), rows_.end(), [&](const Run& r) { return k >= r.first && k < r.end; });
  }

  // Each source's one amount, a few words after its name outside the rows
  // ("Kell has 90 t ready", "at Dunmore (60 t)").
  bool supplies() {
    constexpr std::size_t kNear = 5;
    for (const std::string& source : sources_) {
      std::optional<std::size_t> found;
      for (std::size_t k = 0; k < n(); ++k) {
        std::size_t end = 0;
        if (in_a_row(k) || name_at(k, end) != source) continue;
        for (std::size_t p = end; p < n() && p < end + kNear && !ends_clause(p) && !in_a_row(p); ++p) {
          std::size_t other = 0;
          if (const auto name = p > end ? name_at(p, other) : std::nullopt;
              name && std::find(sources_.begin(), sources_.end(), *name) != sources_.end())
            break;
          if (t_[p].kind != TokenKind::Number) continue;
          if (!free_number(p) || (found && *found != p)) return false;
          // One amount, no run of them.
          if (p + 2 < n() && (is_mark(t_[p + 1], ",") || is_mark(t_[p + 2], ",")) &&
              (t_[p + 2].kind == TokenKind::Number || (p + 3 < n() && t_[p + 3].kind == TokenKind::Number)))
            return false;
          found = p;
          break;
        }
      }
      if (!found) return false;
      used_[*found] = 1;
      supply_at_.push_back(*found);
    }
    return std::is_sorted(supply_at_.begin(), supply_at_.end());
  }

  // The one run of as many amounts as each row has, outside the rows.
  bool demand() {
    std::optional<Run> one;
    for (std::size_t k = 0; k < n(); ++k) {
      if (in_a_row(k) || !free_number(k)) continue;
      const std::size_t from = k > 0 && (classes_[k - 1] & lx::Currency) ? k - 1 : k;
      const auto run = amounts_at(from);
      if (!run) continue;
      if (one || run->at.size() != rows_.front().at.size()) return false;
      one = run;
      k = run->end;
    }
    if (!one) return false;
    demand_ = *one;
    return true;
  }

  std::span<const Token> t_;
  std::span<const lx::Classes> classes_;
  std::span<const std::uint8_t> taken_;
  std::vector<std::uint8_t> used_;
  std::vector<std::string> sources_;
  std::vector<Run> rows_;
  std::vector<std::size_t> supply_at_;
  Run demand_;
};

}  // namespace

std::optional<TableProgram> build_shipping_story(std::span<const Token> tokens, std::span<const lx::Classes> classes,
                                                 std::span<const std::uint8_t> taken) {
  return ShippingStory(tokens, classes, taken).read();
}

std::optional<TableProgram> build_table_program(std::span<const Token> tokens, std::span<const lx::Classes> classes,
                                                const TableRead& table) {
  if (table.rows.empty() || table.header.empty()) return std::nullopt;
  return TableProgramReader(tokens, classes, table).read();
}

}  // namespace tarnek
