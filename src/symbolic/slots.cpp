// The algebra's side of the runtime's object slots for expression and Poly
// values. Every slot that can fail runs in a WorkScope, so runaway work comes
// back as a refusal naming its limit.
#include "runtime/bignum.h"
#include "runtime/symbolic_slots.h"
#include "symbolic/budget.h"
#include "symbolic/canonical.h"
#include "symbolic/eval.h"
#include "symbolic/module.h"
#include "symbolic/print.h"
#include "symbolic/values.h"

namespace tarnek::symbolic {

namespace {

// sym_binop has three outcomes: none when neither operand is symbolic, an error, or a value. None
// is passed on before the scope is asked, so "not applicable" stays distinct from a failure; the
// other two go through scope.result.
RuleResult binop_slot(const PyValue& a, const PyValue& b, std::string_view op) {
  WorkScope scope;
  RuleResult r = symbolic::sym_binop(a, b, op);
  if (!r) return r;
  return scope.result(std::move(*r));
}

bool expr_truthy_slot(const PyValue& v) { return !expr_of(v).is_zero(); }

// Zero is the Poly with no coefficients at all, so this holds only while a zero Poly is kept as an
// empty list, not as a single 0.
bool poly_truthy_slot(const PyValue& v) { return !poly_of(v).coeffs.empty(); }

// Both sides go through value_to_sym, so an expression can equal a plain number: 1/2 equals the
// float 0.5, but 1/10 differs from 0.1, whose exact binary value is compared. An operand with no
// expression form, such as NaN, gives false, not an error.
bool expr_equal_slot(const PyValue& a, const PyValue& b) {
  std::optional<SymExpr> x = value_to_sym(a);
  std::optional<SymExpr> y = value_to_sym(b);
  return x && y && sym_equal(*x, *y);
}

// Compares by position, so order counts; the size test comes first because the loop indexes b by
// a's length.
bool same_exprs(const std::vector<SymExpr>& a, const std::vector<SymExpr>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!sym_equal(a[i], b[i])) return false;
  return true;
}

bool poly_equal_slot(const PyValue& a, const PyValue& b) {
  const Poly& p = poly_of(a);
  const Poly& q = poly_of(b);
  if (p.generator != q.generator || p.coeffs != q.coeffs) return false;
  // After this test both hold expression coefficients or neither does, which is why the next line
  // may check p alone before dereferencing both.
  if (p.expr_coeffs.has_value() != q.expr_coeffs.has_value()) return false;
  return !p.expr_coeffs || same_exprs(*p.expr_coeffs, *q.expr_coeffs);
}

PyOr<double> expr_to_float_slot(const PyValue& v) {
  if (std::optional<double> x = eval_float(expr_of(v))) return *x;
  return type_error("Cannot convert expression to float");
}

std::string expr_repr_slot(const PyValue& v) { return print_expr(expr_of(v)); }

std::string poly_repr_slot(const PyValue& v) { return poly_text(poly_of(v)); }

std::optional<PyValue> expr_number_slot(const PyValue& v) {
  const SymExpr& e = expr_of(v);
  if (!e.is_number()) return std::nullopt;
  // A whole number has denominator 1, so the numerator alone carries it and the caller gets an
  // int, not a fraction.
  if (e.is_integer()) return int_from_bigint(e.number().get_num());
  return fraction_value(e.number());
}

std::string poly_expr_text_slot(const PyValue& v) { return print_expr(poly_as_expr(poly_of(v))); }

PyValue expr_neg_slot(const PyValue& v) { return expr_value(neg_expr(expr_of(v))); }

PyValue poly_neg_slot(const PyValue& v) { return poly_value(poly_neg(poly_of(v))); }

std::vector<PyValue> expr_operands_slot(const PyValue& v) {
  const SymExpr& e = expr_of(v);
  switch (e.kind()) {
    case SymKind::Pow:
      return {expr_value(e.base()), expr_value(e.exponent())};
    case SymKind::Function:
      return {expr_value(e.argument())};
    case SymKind::Add:
    case SymKind::Mul: {
      std::vector<PyValue> out;
      out.reserve(e.operands().size());
      for (const SymExpr& x : e.operands()) out.push_back(expr_value(x));
      return out;
    }
    default:
      return {};
  }
}

PyResult value_of_slot(const PyValue& v) {
  PY_TRY(e, value_to_expr(v));
  return expr_value(std::move(e));
}

PyValue number_value_slot(const mpq_class& q) { return expr_value(SymExpr::number(q)); }

bool poly_is_rational_slot(const PyValue& v) { return poly_of(v).is_rational(); }

std::vector<mpq_class> poly_coeffs_slot(const PyValue& v) { return poly_of(v).coeffs; }

std::vector<PyValue> poly_expr_coeffs_slot(const PyValue& v) {
  std::vector<PyValue> out;
  if (const auto& c = poly_of(v).expr_coeffs)
    for (const SymExpr& x : *c) out.push_back(expr_value(x));
  return out;
}

PyValue poly_as_expr_slot(const PyValue& v) { return expr_value(poly_as_expr(poly_of(v))); }

PyValue poly_diff_slot(const PyValue& v) { return poly_value(poly_diff(poly_of(v))); }

PyValue poly_integrate_slot(const PyValue& v) { return poly_value(poly_integrate(poly_of(v))); }

PyValue poly_monic_slot(const PyValue& v) { return poly_value(monic(poly_of(v))); }

PyResult poly_sqf_part_slot(const PyValue& v) {
  // The scope has to be open before the factoring starts; scope.result then lets a refusal take
  // the place of the Poly.
  WorkScope scope;
  Poly p = sqf_part(poly_of(v));
  return scope.result(poly_value(std::move(p)));
}

PyOr<SqfList> poly_sqf_list_slot(const PyValue& v) {
  WorkScope scope;
  SqfFactors f = sqf_list(poly_of(v));
  // The return type is a list, not a PyResult, so the scope is asked for its failure directly,
  // before the factors are wrapped as runtime values.
  if (std::optional<PyError> e = scope.failure()) return std::unexpected(std::move(*e));
  SqfList out{std::move(f.coefficient), {}};
  for (auto& [factor, multiplicity] : f.factors) out.factors.emplace_back(poly_value(std::move(factor)), multiplicity);
  return out;
}

PyResult subs_slot(const PyValue& expr, std::span<const std::pair<std::string, PyValue>> pairs) {
  return subs_value(expr, pairs);
}

PyResult expand_slot(const PyValue& expr) {
  WorkScope scope;
  PyResult r = expand_value(expr);
  return scope.result(std::move(r));
}

PyResult integrate_slot(const PyValue& expr, std::span<const PyValue> args) {
  WorkScope scope;
  PyResult r = integrate(expr, args);
  return scope.result(std::move(r));
}

PyResult module_call_slot(std::string_view name, std::span<const PyValue> args) {
  WorkScope scope;
  PyResult r = symbolic::sympy_call(name, args);
  return scope.result(std::move(r));
}

PyOr<std::string> expect_symbol_slot(const PyValue& v) { return symbolic::expect_symbol(v); }

// Entries are matched by position with the members of SymbolicSlots. Neighbours such as
// poly_diff_slot, poly_integrate_slot and poly_monic_slot share one signature, so swapping them
// would still compile and run the wrong operation. The runtime is handed the table's address, so
// it needs static storage.
constexpr SymbolicSlots kSlots = {
    binop_slot,          expr_truthy_slot,      poly_truthy_slot,
    expr_equal_slot,     poly_equal_slot,       expr_to_float_slot,
    expr_repr_slot,      poly_repr_slot,        expr_number_slot,
    poly_expr_text_slot, expr_neg_slot,         poly_neg_slot,
    expr_operands_slot,  value_of_slot,         expect_symbol_slot,
    subs_slot,           expand_slot,           integrate_slot,
    module_call_slot,    number_value_slot,     poly_is_rational_slot,
    poly_coeffs_slot,    poly_expr_coeffs_slot, poly_as_expr_slot,
    poly_diff_slot,      poly_integrate_slot,   poly_monic_slot,
    poly_sqf_part_slot,  poly_sqf_list_slot,
};

}  // namespace

void install_symbolic_algebra() {
  // The local static's initialiser runs once even when threads race here; the comma expression
  // only gives the call a bool to store.
  static const bool installed = (install_symbolic_slots(&kSlots), true);
  (void)installed;
}

}  // namespace tarnek::symbolic

// Linked into every program that links the algebra (the build asks the
// linker for this symbol), so the slots are installed before main.
extern "C" {
// A const at namespace scope is otherwise internal to its file; declaring it extern first gives
// the name external linkage, so the linker can find it.
extern const bool tarnek_symbolic_registration;
const bool tarnek_symbolic_registration = (tarnek::symbolic::install_symbolic_algebra(), true);
}
