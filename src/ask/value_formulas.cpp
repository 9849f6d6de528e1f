// The value reader's formulas: a polynomial, objective and constraints
// written in algebra, placed into the inputs of the roles they fill (the
// coefficient of a term, a polynomial's coefficients, a quadratic's Hessian
// and linear term, a linear program's objective, constraints and relations,
// a line's intercept and slope).
#include <algorithm>
#include <cmath>
#include <set>

#include "ask/free_readers.h"
#include "ask/lexicon.h"
#include "ask/question_parts.h"
#include "ask/value_reader.h"
#include "runtime/codepoints.h"
#include "runtime/fraction.h"

namespace tarnek {

namespace {

// Where a formula's values stand: its numbers are coefficients, written with
// no unit of their own.
Extent formula_extent(const Mention& m) { return {m.first, m.end - 1, m.at, 0, false, true}; }

JsonValue number_json(const mpq_class& q) {
  const auto d = rational_to_double(q);
  return JsonValue::number(d ? *d : std::nan(""));
}

RequestValue number_value(const mpq_class& q) {
  const auto d = rational_to_double(q);
  return RequestValue(d ? *d : std::nan(""));
}

}  // namespace

std::optional<Monomial> coefficient_term(const InputRoles& in) {
  return in.plays(Role::Coefficient) ? in.term : std::nullopt;
}

namespace {

// A polynomial's terms over the variables x, y, z in place of its own,
// in the order the formula names or first writes them.
std::optional<Polynomial> in_xyz(const Polynomial& p) {
  static const std::string kNames[] = {"x", "y", "z"};
  if (p.variables.size() > 3) return std::nullopt;
  Polynomial out;
  for (const auto& [m, c] : p.terms) {
    Monomial renamed;
    for (const auto& [v, e] : m) {
      const auto k = std::find(p.variables.begin(), p.variables.end(), v) - p.variables.begin();
      if (k >= static_cast<std::ptrdiff_t>(p.variables.size())) return std::nullopt;
      renamed[kNames[k]] = e;
    }
    out.terms[renamed] = c;
  }
  for (std::size_t k = 0; k < p.variables.size(); ++k) out.variables.push_back(kNames[k]);
  return out;
}

// The terms of a polynomial of degree two at most: its Hessian (the second
// derivatives) and its linear term, in the order of its variables.
std::pair<JsonValue, JsonValue> hessian_and_linear(const Polynomial& p) {
  const std::size_t n = p.variables.size();
  JsonArray rows, linear;
  for (std::size_t i = 0; i < n; ++i) {
    JsonArray row;
    for (std::size_t j = 0; j < n; ++j) {
      Monomial m;
      ++m[p.variables[i]];
      ++m[p.variables[j]];
      const mpq_class c = p.coefficient(m);
      row.push_back(number_json(i == j ? mpq_class(2 * c) : c));
    }
    rows.push_back(JsonValue::array(std::move(row)));
    linear.push_back(number_json(p.coefficient(Monomial{{p.variables[i], 1}})));
  }
  return {JsonValue::array(std::move(rows)), JsonValue::array(std::move(linear))};
}

// The coefficients of a linear polynomial over the given variables; nothing
// when it has a term of higher degree or another variable.
std::optional<JsonArray> linear_row(const Polynomial& p, const std::vector<std::string>& vars) {
  if (p.degree() > 1) return std::nullopt;
  for (const std::string& v : p.variables)
    if (std::find(vars.begin(), vars.end(), v) == vars.end()) return std::nullopt;
  JsonArray row;
  for (const std::string& v : vars) row.push_back(number_json(p.coefficient(Monomial{{v, 1}})));
  return row;
}

}  // namespace

// The formulas of the question into the inputs their meanings describe; a
// formula no input takes is a value not placed.
void ValueReader::formulas() {
  std::vector<const Mention*> found;
  for (const Mention& m : scan_.mentions)
    if (m.kind == MentionKind::Formula && !states_[m.at].used) found.push_back(&m);
  if (found.empty()) return;
  std::vector<bool> taken(found.size(), false);
  formula_coefficients(found, taken);
  formula_program(found, taken);
  formula_lines(found, taken);
  // A side of a relation left unread ("x <= 3z + 1") is a constraint not
  // read: the constraints read are cut short, so none is placed.
  const auto after_relation = [&](const Mention& m) {
    for (std::size_t k = m.first; k-- > 0 && k + 3 >= m.first;) {
      if (is_mark(tok(k), "<") || is_mark(tok(k), ">") || is_mark(tok(k), "=")) return true;
      if (tok(k).kind == TokenKind::Number || tok(k).kind == TokenKind::Group) return false;
    }
    return false;
  };
  bool constraints_read = false, constraint_left = false;
  for (std::size_t k = 0; k < found.size(); ++k) {
    constraints_read = constraints_read || (taken[k] && found[k]->formula->role == FormulaRole::Constraint);
    constraint_left = constraint_left || (!taken[k] && after_relation(*found[k]));
  }
  if (constraints_read && constraint_left) {
    doubt("a constraint that does not read");
    for (const Role role : {Role::ConstraintMatrix, Role::RightHandSide, Role::Relations})
      for (InputState& s : inputs_)
        if (s.declared->plays(role)) s.value.reset();
  }
  for (std::size_t k = 0; k < found.size(); ++k) {
    if (!taken[k]) {
      unplaced(found[k]->first, found[k]->end);
    } else {
      formula_variables_ = std::max(formula_variables_, found[k]->formula->poly.variables.size());
    }
    use(found[k]->first, found[k]->end);
  }
}

// A polynomial into the coefficients of its terms (a, b, c of "coefficient
// of x^2", ...) or into its coefficients highest power first.
void ValueReader::formula_coefficients(const std::vector<const Mention*>& found, std::vector<bool>& taken) {
  std::vector<std::pair<std::size_t, Monomial>> terms;
  std::optional<std::size_t> vector;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    if (filled(i)) continue;
    if (const auto m = coefficient_term(*inputs_[i].declared)) terms.emplace_back(i, *m);
    if (inputs_[i].input->type == "vector" && inputs_[i].declared->plays(Role::Polynomial)) vector = i;
  }
  for (std::size_t k = 0; k < found.size() && (!terms.empty() || vector); ++k) {
    const FormulaMention& f = *found[k]->formula;
    if (f.role == FormulaRole::Constraint) continue;
    const auto p = in_xyz(f.poly);
    if (!p) continue;
    if (vector && p->variables.size() == 1) {
      JsonArray coefficients;
      for (int d = p->degree(); d >= 0; --d)
        coefficients.push_back(number_json(p->coefficient(d ? Monomial{{"x", d}} : Monomial{})));
      put(*vector, RequestValue(JsonValue::array(std::move(coefficients))), formula_extent(*found[k]));
      taken[k] = true;
      return;
    }
    if (terms.empty()) continue;
    // A formula in one variable is no formula of a capability of two.
    std::set<std::string> term_vars;
    for (const auto& [i, m] : terms)
      for (const auto& [v, e] : m) term_vars.insert(v);
    if (term_vars.size() != p->variables.size()) continue;
    const bool covered = std::all_of(p->terms.begin(), p->terms.end(), [&](const auto& t) {
      return std::any_of(terms.begin(), terms.end(), [&](const auto& input) { return input.second == t.first; });
    });
    if (!covered) continue;
    for (const auto& [i, m] : terms)
      if (p->terms.contains(m) || inputs_[i].input->required)
        put(i, number_value(p->coefficient(m)), formula_extent(*found[k]));
      else
        inputs_[i].absent = true;
    taken[k] = true;
    return;
  }
}

std::optional<std::size_t> input_of_role(const std::vector<InputState>& inputs, Role role, std::string_view type) {
  for (std::size_t i = 0; i < inputs.size(); ++i)
    if (!inputs[i].value && inputs[i].declared->plays(role) && (type.empty() || inputs[i].input->type == type))
      return i;
  return std::nullopt;
}

// Relations written as a list to the relation of each constraint; one said
// of all of them ("all <=") to as many as the constraint rows read, and
// "<=" of all is what the capability takes without them.
void ValueReader::relations(const Mention& m) {
  const auto rel = input_of_role(inputs_, Role::Relations, "text");
  if (!rel) return;
  const Extent at{m.first, m.end - 1, m.at, 0, false};
  if (!m.every) return put(*rel, RequestValue(m.text), at);
  if (m.text == "<=") return use(m.first, m.end);
  for (const InputState& s : inputs_)
    if (s.input->type == "matrix" && s.value && std::holds_alternative<JsonValue>(*s.value) &&
        std::get<JsonValue>(*s.value).is_array()) {
      std::string text;
      for (std::size_t r = 0; r < std::get<JsonValue>(*s.value).as_array().size(); ++r)
        text += (text.empty() ? "" : ", ") + m.text;
      return put(*rel, RequestValue(std::move(text)), at);
    }
  unplaced(m.first, m.end);
}

// An objective and constraints written in algebra into a linear program
// (objective coefficients, constraint rows, right-hand sides, relations), or
// a quadratic into its Hessian and linear term, with equality constraints
// into their rows where the capability takes them.
void ValueReader::formula_program(const std::vector<const Mention*>& found, std::vector<bool>& taken) {
  std::optional<std::size_t> objective;
  std::vector<std::size_t> constraints;
  for (std::size_t k = 0; k < found.size(); ++k) {
    if (taken[k]) continue;
    if (found[k]->formula->role == FormulaRole::Constraint) {
      constraints.push_back(k);
    } else if (!objective) {
      objective = k;
    }
  }
  if (!objective) return equalities_beside_a_matrix(found, taken, constraints);
  const Polynomial& obj = found[*objective]->formula->poly;
  std::vector<std::string> vars = obj.variables;
  for (const std::size_t k : constraints)
    for (const std::string& v : found[k]->formula->poly.variables)
      if (std::find(vars.begin(), vars.end(), v) == vars.end()) vars.push_back(v);
  const auto c = input_of_role(inputs_, Role::Objective, "vector");
  const auto hessian = input_of_role(inputs_, Role::Hessian, "matrix");
  if (c) {
    formula_linear_program(found, taken, *objective, constraints, vars, *c);
  } else if (hessian) {
    formula_quadratic(found, taken, *objective, constraints, *hessian);
  }
}

void ValueReader::formula_linear_program(const std::vector<const Mention*>& found, std::vector<bool>& taken,
                                         std::size_t objective, const std::vector<std::size_t>& constraints,
                                         const std::vector<std::string>& vars, std::size_t c) {
  const auto A = input_of_role(inputs_, Role::ConstraintMatrix, "matrix");
  const auto b = input_of_role(inputs_, Role::RightHandSide, "vector");
  const FormulaMention& obj = *found[objective]->formula;
  const auto row = linear_row(obj.poly, vars);
  if (!A || !b || !row || obj.poly.has_constant() || constraints.empty()) return;
  JsonArray rows, rhs;
  std::string relations;
  bool all_at_most = true;
  for (const std::size_t k : constraints) {
    const FormulaMention& f = *found[k]->formula;
    const auto r = linear_row(f.poly, vars);
    if (!r) return;
    rows.push_back(JsonValue::array(*r));
    rhs.push_back(number_json(f.rhs - f.poly.coefficient(Monomial{})));
    const std::string rel = relation_text(f.relation);
    relations += (relations.empty() ? "" : ", ") + rel;
    all_at_most = all_at_most && rel == "<=";
  }
  const Mention& o = *found[objective];
  put(c, RequestValue(JsonValue::array(*row)), formula_extent(o));
  if (const auto sense = input_of_role(inputs_, Role::Sense, "choice"); sense && obj.sense != 0)
    inputs_[*sense].value = RequestValue(std::string(obj.sense > 0 ? "maximize" : "minimize"));
  taken[objective] = true;
  // A relation written beside them that no constraint read ("<= 1.080"):
  // the constraints read may be some of them only.
  if (relation_not_read(found, constraints)) {
    doubt("a constraint that does not read");
    return;
  }
  put(*A, RequestValue(JsonValue::array(std::move(rows))), formula_extent(o));
  put(*b, RequestValue(JsonValue::array(std::move(rhs))), formula_extent(o));
  // Every constraint "<=": the relations are read, at their default.
  if (const auto rel = input_of_role(inputs_, Role::Relations, "text"); rel && !all_at_most)
    inputs_[*rel].value = RequestValue(relations);
  else if (rel)
    inputs_[*rel].absent = true;
  for (const std::size_t k : constraints) taken[k] = true;
}

// A relation mark ("<", ">=", "≤") outside the constraints read, and no
// sign of variables at least 0 ("x, y >= 0").
bool ValueReader::relation_not_read(const std::vector<const Mention*>& found,
                                    const std::vector<std::size_t>& constraints) const {
  const auto relation = [&](std::size_t k) {
    const std::string& t = tok(k).text;
    return tok(k).kind == TokenKind::Symbol && (t == "<" || t == ">" || t == "\u2264" || t == "\u2265");
  };
  for (std::size_t k = 0; k < n(); ++k) {
    if (!relation(k)) continue;
    if (std::any_of(constraints.begin(), constraints.end(),
                    [&](std::size_t c) { return found[c]->first <= k && k < found[c]->end; }))
      continue;
    std::size_t r = k + 1;
    if (r < n() && is_mark(tok(r), "=")) ++r;
    // "x, y >= 0": no constraint row.
    if (r < n() && tok(r).kind == TokenKind::Number && tok(r).value == 0.0 &&
        !(r + 1 < n() && tok(r + 1).kind == TokenKind::Number))
      continue;
    return true;
  }
  return false;
}

// Equality constraints in algebra beside a Hessian given as a matrix ("Q =
// [[2, 0], [0, 4]] ... subject to x1 + x2 = 3"): their rows, the columns
// those of the variables by their number (x1, x2, ...) or x, y, z in turn.
void ValueReader::equalities_beside_a_matrix(const std::vector<const Mention*>& found, std::vector<bool>& taken,
                                              const std::vector<std::size_t>& constraints) {
  const auto A = input_of_role(inputs_, Role::ConstraintMatrix, "matrix");
  const auto b = input_of_role(inputs_, Role::RightHandSide, "vector");
  const auto given = std::find_if(inputs_.begin(), inputs_.end(), [](const InputState& s) {
    return s.value && s.declared->plays(Role::Hessian) && std::holds_alternative<JsonValue>(*s.value) &&
           std::get<JsonValue>(*s.value).is_array();
  });
  if (constraints.empty() || !A || !b || given == inputs_.end()) return;
  const std::size_t size = std::get<JsonValue>(*given->value).as_array().size();
  // The variables' names in column order, one letter for all.
  std::vector<std::string> columns;
  std::set<std::string> used;
  for (const std::size_t k : constraints)
    for (const std::string& v : found[k]->formula->poly.variables) used.insert(v);
  const std::string letter = used.empty() ? std::string() : used.begin()->substr(0, 1);
  const bool numbered = !used.empty() && std::all_of(used.begin(), used.end(), [&](const std::string& v) {
    return v.size() >= 2 && v.substr(0, 1) == letter &&
           std::all_of(v.begin() + 1, v.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  });
  // Every variable of Q in some constraint: one never written is more
  // likely a term lost in the reading than a free variable.
  if ((!numbered && size > 3) || used.size() != size) return;
  for (std::size_t i = 0; i < size; ++i)
    columns.push_back(numbered ? letter + std::to_string(i + 1) : std::string(1, static_cast<char>('x' + i)));
  JsonArray rows, rhs;
  for (const std::size_t k : constraints) {
    const FormulaMention& f = *found[k]->formula;
    const auto r = linear_row(f.poly, columns);
    if (!r || relation_text(f.relation) != "=") return;
    rows.push_back(JsonValue::array(*r));
    rhs.push_back(number_json(f.rhs - f.poly.coefficient(Monomial{})));
  }
  const Mention& first = *found[constraints.front()];
  const Mention& last = *found[constraints.back()];
  const Extent at{first.first, last.end - 1, first.at, 0, false};
  put(*A, RequestValue(JsonValue::array(std::move(rows))), at);
  put(*b, RequestValue(JsonValue::array(std::move(rhs))), at);
  for (const std::size_t k : constraints) taken[k] = true;
}

// A quadratic into its Hessian and linear term; a constant term is a value
// of the function no input takes, so the formula is then not read.
void ValueReader::formula_quadratic(const std::vector<const Mention*>& found, std::vector<bool>& taken,
                                    std::size_t objective, const std::vector<std::size_t>& constraints,
                                    std::size_t hessian) {
  const Polynomial& obj = found[objective]->formula->poly;
  const auto linear = input_of_role(inputs_, Role::LinearTerm, "vector");
  if (!linear || obj.degree() != 2 || obj.has_constant()) return;
  const auto A = input_of_role(inputs_, Role::ConstraintMatrix, "matrix");
  const auto b = input_of_role(inputs_, Role::RightHandSide, "vector");
  JsonArray rows, rhs;
  for (const std::size_t k : constraints) {
    const FormulaMention& f = *found[k]->formula;
    const auto r = linear_row(f.poly, obj.variables);
    if (!A || !b || !r || relation_text(f.relation) != "=") return;
    rows.push_back(JsonValue::array(*r));
    rhs.push_back(number_json(f.rhs - f.poly.coefficient(Monomial{})));
  }
  auto [q, l] = hessian_and_linear(obj);
  const Mention& o = *found[objective];
  put(hessian, RequestValue(std::move(q)), formula_extent(o));
  put(*linear, RequestValue(std::move(l)), formula_extent(o));
  if (!constraints.empty()) {
    put(*A, RequestValue(JsonValue::array(std::move(rows))), formula_extent(o));
    put(*b, RequestValue(JsonValue::array(std::move(rhs))), formula_extent(o));
  }
  taken[objective] = true;
  for (const std::size_t k : constraints) taken[k] = true;
}

// Lines written as formulas: a demand line (price or quantity in the other)
// into its intercept and the drop per unit, a cost line into its fixed and
// per-unit cost.
void ValueReader::formula_lines(const std::vector<const Mention*>& found, std::vector<bool>& taken) {
  const auto intercept = input_of_role(inputs_, Role::Intercept);
  const auto drop = input_of_role(inputs_, Role::Drop);
  const auto per_unit_cost = input_of_role(inputs_, Role::UnitCost);
  const auto fixed_cost = input_of_role(inputs_, Role::FixedCost);
  for (std::size_t k = 0; k < found.size(); ++k) {
    const FormulaMention& f = *found[k]->formula;
    if (taken[k] || f.role == FormulaRole::Constraint || f.poly.degree() != 1 || f.poly.variables.size() != 1) continue;
    const Monomial slope{{f.poly.variables[0], 1}};
    const bool cost =
        f.lhs == "tc" || f.lhs == "c" ||
        std::find(found[k]->before.words.begin(), found[k]->before.words.end(), "cost") != found[k]->before.words.end();
    const Mention& m = *found[k];
    const Extent at = formula_extent(m);
    if (cost && per_unit_cost && !filled(*per_unit_cost)) {
      put(*per_unit_cost, number_value(f.poly.coefficient(slope)), at);
      if (fixed_cost && !filled(*fixed_cost) && f.poly.has_constant())
        put(*fixed_cost, number_value(f.poly.coefficient(Monomial{})), at);
      taken[k] = true;
    } else if (!cost && intercept && drop && !filled(*intercept) && !filled(*drop)) {
      put(*intercept, number_value(f.poly.coefficient(Monomial{})), at);
      put(*drop, number_value(-f.poly.coefficient(slope)), at);
      taken[k] = true;
    }
  }
}

}  // namespace tarnek
