// The symbolic module and the methods of expression values, through the
// runtime's entries (sympy_call and call_method), as procedures reach them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/describe.h"
#include "runtime/methods.h"
#include "runtime/symbolic_calls.h"
#include "runtime/text.h"
#include "symbolic/eval.h"
#include "symbolic/sym_test.h"
#include "symbolic/values.h"

namespace tarnek::symbolic {
namespace {

namespace ts = tarnek::test_support;
using namespace test_support;

// Wraps an expression as a runtime value, since the runtime's entries take and return PyValue. A
// result of this kind is described with the prefix Expr in the tables below.
PyValue ex(SymExpr e) { return expr_value(std::move(e)); }
const PyValue X = ex(x);
const PyValue Y = ex(y);

// args is taken by value, so a braced list in a table row stays alive until sympy_call has
// returned. The name is passed without a module prefix, while error texts such as "sympy.N()
// missing an argument" do carry one.
PyResult call(std::string_view name, std::vector<PyValue> args) { return tarnek::sympy_call(name, args); }

// The decimal digits of 10**700. The largest double is about 1.8 * 10**308, so no float can hold
// this integer.
const std::string kHuge = "1" + std::string(700, '0');

// N never returns an expression here: it gives a float, a complex or an error. A free symbol, zoo
// and a division by zero all come out as float nan, while a result outside the reals, such as
// sqrt(-2), becomes a complex with two nan parts. Overflow depends on where it happens: a plain
// integer too large for a double is an Overflow error, but pi**1000 overflows during evaluation
// and gives inf.
TEST(SymbolicModule, NumbersAndReading) {
  // Each row holds a label, the result and its expected description, so the kind of value is
  // checked along with its text. S keeps floats exact (0.5 becomes 1/2) and accepts only the
  // reader's names. The second argument of sqrt has no effect on the result. sign needs a value
  // whose sign can be decided: pi - 4 gives -1, a bare x is refused. prod starts from 1, which is
  // why an empty list gives 1.
  ts::check_results({
      {"N(2)", call("N", {2}), "float 2.0"},
      {"N(1/3)", call("N", {ts::frac(1, 3)}), "float 0.3333333333333333"},
      {"N(sqrt(2))", call("N", {ex(sqrt(n(2)))}), "float 1.4142135623730951"},
      {"N(2*pi)", call("N", {ex(2 * pi)}), "float 6.283185307179586"},
      {"N(x)", call("N", {X}), "float nan"},
      {"N(csc(0)) (zoo)", call("N", {ex(fn(FunctionKind::Csc, n(0)))}), "float nan"},
      {"N(csc(x - x)) raw", call("N", {ex(SymExpr::raw_function(FunctionKind::Csc, n(0)))}), "float nan"},
      {"N(sqrt(-2))", call("N", {ex(sqrt(n(-2)))}), "complex (nan+nanj)"},
      {"N(log(-1))", call("N", {ex(log(n(-1)))}), "complex (nan+nanj)"},
      {"N('x')", call("N", {"x"}), "error Type(\"cannot use str as an expression\")"},
      {"N(True)", call("N", {true}), "float 1.0"},
      {"N(2**2000)", call("N", {ts::big(kHuge.c_str())}), "error Overflow"},
      {"N(pi**1000)", call("N", {ex(pw(pi, 1000))}), "float inf"},
      {"N()", call("N", {}), "error Type(\"sympy.N() missing an argument\")"},
      {"S('2x+1')", call("S", {"2x+1"}), "Expr 2*x + 1"},
      {"S('a+1')", call("S", {"a+1"}), "error Value(\"unknown name 'a' (this capability uses x, y, z, t)\")"},
      {"S(3)", call("S", {3}), "Expr 3"},
      {"S(0.5)", call("S", {0.5}), "Expr 1/2"},
      {"S(None)", call("S", {PyValue()}), "error Type(\"cannot use NoneType as an expression\")"},
      {"sqrt(8)", call("sqrt", {8}), "Expr 2*sqrt(2)"},
      {"sqrt(x, 3)", call("sqrt", {X, 3}), "Expr sqrt(x)"},
      {"sin(pi/6)", call("sin", {ex(pi / 6)}), "Expr 1/2"},
      {"exp(0)", call("exp", {0}), "Expr 1"},
      {"log(E)", call("log", {ex(E)}), "Expr 1"},
      {"Abs(-x)", call("Abs", {ex(-x)}), "Expr Abs(x)"},
      {"atanh is unknown", call("atanh", {X}), "error Unsupported(\"sympy.atanh\")"},
      {"abs", call("abs", {X}), "error Unsupported(\"sympy.abs\")"},
      {"ln", call("ln", {X}), "error Unsupported(\"sympy.ln\")"},
      {"arcsin", call("arcsin", {X}), "error Unsupported(\"sympy.arcsin\")"},
      {"cos('a')", call("cos", {"a"}), "error Type(\"cannot use str as an expression\")"},
      {"sign(-3)", call("sign", {-3}), "Expr -1"},
      {"sign(0)", call("sign", {0}), "Expr 0"},
      {"sign(x - x)", call("sign", {ex(x - x)}), "Expr 0"},
      {"sign(pi - 4)", call("sign", {ex(pi - 4)}), "Expr -1"},
      {"sign(2.5)", call("sign", {2.5}), "Expr 1"},
      {"sign(x)", call("sign", {X}), "error Unsupported(\"sign\")"},
      {"sign('a')", call("sign", {"a"}), "error Type(\"sign() of this value\")"},
      {"prod([])", call("prod", {list_of({})}), "Expr 1"},
      {"prod([2, 3])", call("prod", {list_of({2, 3})}), "Expr 6"},
      {"prod((x, y, 2))", call("prod", {tuple_of({X, Y, 2})}), "Expr 2*x*y"},
      {"prod(['a'])", call("prod", {list_of({"a"})}), "error Type(\"unsupported operand for *\")"},
      {"prod(3)", call("prod", {3}), "error Type(\"object is not iterable\")"},
      {"prod()", call("prod", {}), "error Type(\"sympy.prod() missing an argument\")"},
  });
  // Read back as a number, because nan compares unequal even to itself and an equality check could
  // not pass. get_float also needs the result to hold a float, not an expression.
  EXPECT_TRUE(std::isnan(call("N", {X})->get_float()));
}

// After the expression come variables, each optionally followed by a count for the variable before
// it. For x**2*y with x, 1, y the steps are 2*x*y, then 2*x. A count may be an int or a float, but
// True and 2**70 are not accepted as counts and fail as variables instead.
TEST(SymbolicModule, Differentiation) {
  const PyValue cube = ex(pw(x, 3));
  // A float count drops its fraction, so 2.9 takes two steps: 3*x**2, then 6*x. Zero, negative and
  // nan counts leave the expression as it is. Huge counts must finish quickly: x**3 reaches 0
  // after four steps and stays there, and sin repeats every four steps, so 10**9 + 1 leaves one
  // step (cos) and 6 leaves two (-sin). cosh repeats every two, so the odd count 10**9 + 3 ends on
  // sinh.
  ts::check_results({
      {"diff(x**3, x)", call("diff", {cube, X}), "Expr 3*x**2"},
      {"diff(x**3, x, 2)", call("diff", {cube, X, 2}), "Expr 6*x"},
      {"diff(x**3, x, 0)", call("diff", {cube, X, 0}), "Expr x**3"},
      {"diff(x**3, x, -1)", call("diff", {cube, X, -1}), "Expr x**3"},
      {"diff(x**3, x, 2.9)", call("diff", {cube, X, 2.9}), "Expr 6*x"},
      {"diff(x**3, x, nan)", call("diff", {cube, X, ts::nan_value()}), "Expr x**3"},
      {"diff(x**3, x, 10**18)", call("diff", {cube, X, 1000000000000000000}), "Expr 0"},
      {"diff(x**3, x, 1e30)", call("diff", {cube, X, 1e30}), "Expr 0"},
      {"diff(x*y, x, y)", call("diff", {ex(x * y), X, Y}), "Expr 1"},
      {"diff(x*y, 'x')", call("diff", {ex(x * y), "x"}), "Expr y"},
      {"diff(x**2, x, 1, y)", call("diff", {ex(pw(x, 2) * y), X, 1, Y}), "Expr 2*x"},
      {"diff(x**2)", call("diff", {ex(pw(x, 2))}), "error Type(\"diff() needs a variable\")"},
      {"diff(x**2, 2)", call("diff", {ex(pw(x, 2)), 2}), "error Type(\"a variable is expected\")"},
      {"diff(x**2, x, True)", call("diff", {ex(pw(x, 2)), X, true}), "error Type(\"a variable is expected\")"},
      {"diff(x**2, x, 2**70)", call("diff", {ex(pw(x, 2)), X, ts::big("1180591620717411303424")}),
       "error Type(\"a variable is expected\")"},
      {"diff(x**2, x + 1)", call("diff", {ex(pw(x, 2)), ex(x + 1)}), "error Type(\"a variable is expected\")"},
      {"diff()", call("diff", {}), "error Type(\"sympy.diff() missing an argument\")"},
      {"diff('a', x)", call("diff", {"a", X}), "error Type(\"cannot use str as an expression\")"},
      {"diff(5, x)", call("diff", {5, X}), "Expr 0"},
      // Cycles and fixed points are followed to the end of any count.
      {"diff(sin(x), x, 10**9 + 1)", call("diff", {ex(sin(x)), X, 1000000001}), "Expr cos(x)"},
      // The count is taken as a float: 10**18 + 1 counts as 10**18.
      {"diff(sin(x), x, 10**18 + 1)", call("diff", {ex(sin(x)), X, 1000000000000000001}), "Expr sin(x)"},
      {"diff(sin(x), x, 6)", call("diff", {ex(sin(x)), X, 6}), "Expr -sin(x)"},
      {"diff(exp(x), x, 2**63)", call("diff", {ex(exp(x)), X, 9.3e18}), "Expr exp(x)"},
      {"diff(cosh(x), x, 10**9 + 3)", call("diff", {ex(fn(FunctionKind::Cosh, x)), X, 1000000003}), "Expr sinh(x)"},
  });
  // R10: a derivative that only grows is refused at its work limit.
  EXPECT_EQ(ts::describe(call("diff", {ex(exp(2 * x)), X, 1000000000})),
            "error Unsupported(\"the derivative needs more than 1500000 expression nodes\")");
  // Each step on x**x multiplies by log(x) + 1 and adds further terms, so the expression neither
  // repeats nor settles. A count of 40 is already enough to reach the limit, which shows that the
  // size of the work is what is bounded, not the size of the count.
  EXPECT_EQ(ts::describe(call("diff", {ex(pw(x, x)), X, 40})),
            "error Unsupported(\"the derivative needs more than 1500000 expression nodes\")");
}

// One derivative by x per row, compared as printed text. A change in term order or normal form
// therefore fails here even when the result is mathematically equal.
TEST(SymbolicModule, DerivativeRules) {
  struct Case {
    const char* label;
    SymExpr e;
    const char* expected;
  };
  // The rows cover symbols and constants, the product and power rules, each function's own rule
  // and the chain rule. Some results depend on the form chosen: tan gives tan(x)**2 + 1 rather
  // than a sec form, and x**x needs the general power rule, since base and exponent both contain
  // x. Differentiating zoo gives nan, not 0.
  const std::vector<Case> cases = {
      {"y", y, "0"},
      {"pi", pi, "0"},
      {"x", x, "1"},
      {"zoo", zoo, "nan"},
      {"x*y", x * y, "y"},
      {"3*x**2", 3 * pw(x, 2), "6*x"},
      {"x**x", pw(x, x), "(log(x) + 1)*x**x"},
      {"sin(x)**2", pw(sin(x), 2), "2*sin(x)*cos(x)"},
      {"exp(2*x)", exp(2 * x), "2*exp(2*x)"},
      {"log(x)", log(x), "1/x"},
      {"Abs(x)", abs(x), "x/Abs(x)"},
      {"sin(y)", sin(y), "0"},
      {"sec(x)", fn(FunctionKind::Sec, x), "tan(x)*sec(x)"},
      {"atan(x)", fn(FunctionKind::Atan, x), "1/(x**2 + 1)"},
      {"tan(x)", tan(x), "tan(x)**2 + 1"},
      {"cot(x)", fn(FunctionKind::Cot, x), "-cot(x)**2 - 1"},
      {"csc(x)", fn(FunctionKind::Csc, x), "-csc(x)*cot(x)"},
      {"asin(x)", fn(FunctionKind::Asin, x), "1/sqrt(-x**2 + 1)"},
      {"acos(x)", fn(FunctionKind::Acos, x), "-1/sqrt(-x**2 + 1)"},
      {"sinh(x)", fn(FunctionKind::Sinh, x), "cosh(x)"},
      {"cosh(2x)", fn(FunctionKind::Cosh, 2 * x), "2*sinh(2*x)"},
      {"tanh(x)", fn(FunctionKind::Tanh, x), "-tanh(x)**2 + 1"},
      {"2**x", pw(2, x), "2**x*log(2)"},
      {"sqrt(x)", sqrt(x), "1/(2*sqrt(x))"},
      {"1/x", n(1) / x, "-1/x**2"},
      {"constants", pi * E * pw(n(2), q(1, 2)), "0"},
      {"x*sin(x)", x * sin(x), "x*cos(x) + sin(x)"},
      {"sin(cos(x))", sin(cos(x)), "-sin(x)*cos(cos(x))"},
  };
  for (const Case& c : cases) {
    PyResult d = call("diff", {ex(c.e), X});
    // The next line dereferences d, so a failed call has to stop here. ASSERT_TRUE returns from
    // the test body, which means the rows after a failing one are not run.
    ASSERT_TRUE(d) << c.label;
    EXPECT_EQ(value_repr(*d), c.expected) << c.label;
  }
}

TEST(SymbolicModule, PolynomialsFromExpressions) {
  // An expression is expanded before its coefficients are read, so (x + 1)**2 is stored as x**2 +
  // 2*x + 1. Coefficients may contain other symbols or irrational numbers, but an expression that
  // is not polynomial in the generator gives PolynomialError. A missing generator and a generator
  // that is not a variable are different errors. Passing a rational Poly with a new generator
  // renames it: x**2 in x becomes y**2 in y.
  ts::check_results({
      {"Poly(x**2 + 1, x)", call("Poly", {ex(pw(x, 2) + 1), X}), "Poly Poly(x**2 + 1, x, domain='QQ')"},
      {"Poly((x + 1)**2, 'x')", call("Poly", {ex(pw(x + 1, 2)), "x"}), "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')"},
      {"Poly(0, x)", call("Poly", {0, X}), "Poly Poly(0, x, domain='QQ')"},
      {"Poly(5, x)", call("Poly", {5, X}), "Poly Poly(5, x, domain='QQ')"},
      {"Poly(1/x, x)", call("Poly", {ex(n(1) / x), X}), "error Other(\"PolynomialError\")"},
      {"Poly(sin(x), x)", call("Poly", {ex(sin(x)), X}), "error Other(\"PolynomialError\")"},
      {"Poly(x**2)", call("Poly", {ex(pw(x, 2))}), "error Unsupported(\"Poly without a generator\")"},
      {"Poly()", call("Poly", {}), "error Type(\"sympy.Poly() missing an argument\")"},
      {"Poly(x**2, 3)", call("Poly", {ex(pw(x, 2)), 3}), "error Type(\"a variable is expected\")"},
      {"Poly('a', x)", call("Poly", {"a", X}), "error Type(\"cannot use str as an expression\")"},
      {"Poly(Poly(x**2, x), y)", call("Poly", {*call("Poly", {ex(pw(x, 2)), X}), Y}),
       "Poly Poly(y**2, y, domain='QQ')"},
      {"Poly(y*x, x)", call("Poly", {ex(x * y), X}), "Poly Poly(x*y, x, domain='QQ')"},
      {"Poly(a*x + 1, x)", call("Poly", {ex(sym("a") * x + 1), X}), "Poly Poly(a*x + 1, x, domain='QQ')"},
      {"Poly(sqrt(2)*x, x)", call("Poly", {ex(sqrt(n(2)) * x), X}), "Poly Poly(x*sqrt(2), x, domain='QQ')"},
      {"Poly(y*x + 0*x**2, x)", call("Poly", {ex(y * x + y), X}), "Poly Poly(x*y + y, x, domain='QQ')"},
  });
  // The coefficient a is a symbol, so this value cannot be held with rational coefficients alone.
  // degree, all_coeffs (highest power first) and as_expr still work on it, while monic and diff
  // are refused with an error that names the method. The last string in each row is the receiver's
  // own printed form.
  const PyValue ax1 = *call("Poly", {ex(sym("a") * x + 1), X});
  ts::check_methods({
      {ax1, "degree", {}, "int 1", "Poly(a*x + 1, x, domain='QQ')"},
      {ax1, "all_coeffs", {}, "list [a, 1]", "Poly(a*x + 1, x, domain='QQ')"},
      {ax1, "as_expr", {}, "Expr a*x + 1", "Poly(a*x + 1, x, domain='QQ')"},
      {ax1,
       "monic",
       {},
       "error Unsupported(\"method .monic of a polynomial with irrational coefficients\")",
       "Poly(a*x + 1, x, domain='QQ')"},
      {ax1,
       "diff",
       {},
       "error Unsupported(\"method .diff of a polynomial with irrational coefficients\")",
       "Poly(a*x + 1, x, domain='QQ')"},
  });
  // An irrational polynomial given a new generator keeps only its (empty)
  // rational coefficients.
  EXPECT_EQ(ts::describe(call("Poly", {ax1, Y})), "Poly Poly(0, y, domain='QQ')");
  // x**2 + 2*x + 1 is (x + 1)**2, so sqf_list gives the constant 1 and the factor x + 1 with
  // multiplicity 2. eval follows the type of its argument: 2 gives the exact expression 9, 2.0
  // gives the float 9.0.
  const PyValue p = *call("Poly", {ex(pw(x, 2) + 2 * x + 1), X});
  ts::check_methods({
      {p, "sqf_list", {}, "tuple (1, [(Poly(x + 1, x, domain='QQ'), 2)])", "Poly(x**2 + 2*x + 1, x, domain='QQ')"},
      {p, "eval", {2}, "Expr 9", "Poly(x**2 + 2*x + 1, x, domain='QQ')"},
      {p, "eval", {2.0}, "float 9.0", "Poly(x**2 + 2*x + 1, x, domain='QQ')"},
  });
  // S hands a polynomial back as a polynomial; it is not turned into an expression.
  EXPECT_EQ(ts::describe(call("S", {p})), "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')");
}

// has looks through the whole expression and is true when at least one argument is found, so with
// no arguments it is false. A plain int 2 is not matched, but the expression 2 is, because it
// occurs as the exponent in x**2 + 1.
TEST(ExpressionMethods, ThroughTheRuntime) {
  const PyValue e = ex(x + 1);
  const PyValue sq = ex(pw(x, 2) + 1);
  // A dict given to subs is applied in one pass. Swapping x and y in x + 2*y gives y + 2*x;
  // replacing one after the other would first make 3*y and then 3*x. When two keys name the same
  // variable, the first wins: "x" to 5 and X to 7 turn x + 1 into 6. Values stay exact, so 0.5
  // squared is 1/4, and 1/x at 0 is zoo rather than an error. A list of pairs is not accepted.
  ts::check_methods({
      {sq, "has", {X}, "bool True", "x**2 + 1"},
      {sq, "has", {2}, "bool False", "x**2 + 1"},
      {sq, "has", {ex(n(2))}, "bool True", "x**2 + 1"},
      {sq, "has", {Y, X}, "bool True", "x**2 + 1"},
      {e, "has", {}, "bool False", "x + 1"},
      {e, "subs", {X, 2}, "Expr 3", "x + 1"},
      {e, "subs", {dict_of({{X, 2}})}, "Expr 3", "x + 1"},
      {e, "subs", {"x", 2}, "Expr 3", "x + 1"},
      {e, "subs", {X}, "error Type(\"subs() arguments\")", "x + 1"},
      {e, "subs", {}, "error Type(\".subs() missing an argument\")", "x + 1"},
      {e, "subs", {5, 2}, "error Type(\"a variable is expected\")", "x + 1"},
      {e, "subs", {X, "s"}, "error Type(\"cannot use str as an expression\")", "x + 1"},
      {e, "subs", {list_of({tuple_of({X, 1})})}, "error Type(\"subs() arguments\")", "x + 1"},
      {ex(x + y), "subs", {X, 1}, "Expr y + 1", "x + y"},
      {ex(x * y), "subs", {dict_of({{X, Y}, {Y, X}})}, "Expr x*y", "x*y"},
      {ex(x + 2 * y), "subs", {dict_of({{X, Y}, {Y, X}})}, "Expr y + 2*x", "x + 2*y"},
      {ex(x + 1), "subs", {dict_of({{"x", 5}, {X, 7}})}, "Expr 6", "x + 1"},
      {ex(pw(x, 2)), "subs", {X, 3}, "Expr 9", "x**2"},
      {ex(pw(x, 2)), "subs", {X, 0.5}, "Expr 1/4", "x**2"},
      {ex(n(1) / x), "subs", {X, 0}, "Expr zoo", "1/x"},
      {ex(sin(x)), "subs", {X, ex(pi)}, "Expr 0", "sin(x)"},
      {ex(2 * pi), "evalf", {}, "float 6.283185307179586", "2*pi"},
      {ex(2 * pi), "evalf", {30}, "float 6.283185307179586", "2*pi"},
      {ex(pw(x, 3)), "diff", {X}, "Expr 3*x**2", "x**3"},
      {ex(pw(x, 3)), "diff", {X, 3}, "Expr 6", "x**3"},
      {ex(pw(x, 3)), "diff", {}, "error Type(\"diff() needs a variable\")", "x**3"},
      {ex(pw(x + 1, 2)), "expand", {}, "Expr x**2 + 2*x + 1", "(x + 1)**2"},
      {ex(pw(x + 1, 2)), "as_expr", {}, "Expr (x + 1)**2", "(x + 1)**2"},
      {e, "simplify", {}, "error Unsupported(\"expression method .simplify\")", "x + 1"},
  });
}

// expand multiplies out products and positive integer powers of sums, and also works inside
// function arguments and the bases of other powers. Fractional and negative powers of a sum stay
// closed, as does (x + 1)**65, although a power of 64 is still attempted at the end of this test.
TEST(Expansion, Products) {
  const SymExpr xp1 = x + 1;
  struct Case {
    const char* label;
    SymExpr e;
    const char* expected;
  };
  // Like terms must be collected after multiplying. (x + 1)**2*(x - 1) first gives x**3 + 2*x**2 +
  // x - x**2 - 2*x - 1, which reduces to x**3 + x**2 - x - 1. In (sqrt(2) + 1)**2 the square of
  // sqrt(2) has to fold to 2 and join the 1 to give 3.
  const std::vector<Case> cases = {
      {"(x + 1)**2", pw(xp1, 2), "x**2 + 2*x + 1"},
      {"(x + 1)**65", pw(xp1, 65), "(x + 1)**65"},
      {"(x + 1)**(1/2)", sqrt(xp1), "sqrt(x + 1)"},
      {"(x + 1)**-1", pw(xp1, -1), "1/(x + 1)"},
      {"x*(y + 1)", x * (y + 1), "x*y + x"},
      {"(x + 1)**2*(x - 1)", pw(xp1, 2) * (x - 1), "x**3 + x**2 - x - 1"},
      {"sin((x + 1)**2)", sin(pw(xp1, 2)), "sin(x**2 + 2*x + 1)"},
      {"x**2", pw(x, 2), "x**2"},
      {"((x + 1)**2)**y", pw(pw(xp1, 2), y), "(x**2 + 2*x + 1)**y"},
      {"(x + y)**3", pw(x + y, 3), "3*x*y**2 + 3*y*x**2 + x**3 + y**3"},
      {"(x - y)*(x + y)", (x - y) * (x + y), "-y**2 + x**2"},
      {"2*(x + 1)**2", 2 * pw(xp1, 2), "2*x**2 + 4*x + 2"},
      {"(sqrt(2) + 1)**2", pw(sqrt(n(2)) + 1, 2), "2*sqrt(2) + 3"},
      {"number", n(5), "5"},
  };
  for (const Case& c : cases) {
    // Called through call_method, so the method lookup by name is tested together with the
    // expansion.
    PyResult r = call_method(ex(c.e), "expand", {});
    ASSERT_TRUE(r) << c.label;
    EXPECT_EQ(value_repr(*r), c.expected) << c.label;
  }
  // R10: an expansion too large to compute is refused.
  SymExpr wide = n(0);
  // Builds a sum of twelve different symbols. Its 64th power would have C(75, 11) distinct terms,
  // nearly five trillion, so the refusal must come from a limit on the work and not after the
  // terms have been built.
  for (int i = 0; i < 12; ++i) wide = wide + sym(("v" + std::to_string(i)).c_str());
  EXPECT_EQ(ts::describe(call_method(ex(pw(wide, 64)), "expand", {})),
            "error Unsupported(\"the expansion needs more than 1500000 expression nodes\")");
}

// Each argument is either a variable, for an antiderivative without an added constant, or a tuple
// of variable, lower and upper bound. Several arguments are applied from left to right: x*y by x
// gives x**2*y/2, and then by y gives x**2*y**2/4.
TEST(Integration, Antiderivatives) {
  const PyValue a = ex(sym("a")), b = ex(sym("b"));
  // args is a by-value parameter because call_method receives only a span over it; the vector must
  // live until that call returns.
  const auto integral = [](SymExpr e, std::vector<PyValue> args) {
    return call_method(ex(std::move(e)), "integrate", std::span<const PyValue>(args));
  };
  // Polynomials in the variable are accepted, as are sin, cos and exp of an argument linear in it,
  // where the result is divided by the slope: sin(2*x) gives -cos(2*x)/2 and sin(a*x) divides by
  // a. Products such as x*sin(x), non-linear arguments and the powers 1/x and sqrt(x) are refused.
  // Bounds may be symbols, so x from a to b gives b**2/2 - a**2/2, and a function without the
  // variable, such as sin(3), counts as a constant.
  ts::check_results({
      {"x**2", integral(pw(x, 2), {X}), "Expr x**3/3"},
      {"3", integral(n(3), {X}), "Expr 3*x"},
      {"a*x", integral(sym("a") * x, {X}), "Expr a*x**2/2"},
      {"(x + 1)**2", integral(pw(x + 1, 2), {X}), "Expr x**3/3 + x**2 + x"},
      {"x**2 on (0, 1)", integral(pw(x, 2), {tuple_of({X, 0, 1})}), "Expr 1/3"},
      {"x on (a, b)", integral(x, {tuple_of({X, a, b})}), "Expr -a**2/2 + b**2/2"},
      {"x*y by x then y", integral(x * y, {X, Y}), "Expr x**2*y**2/4"},
      {"sin(2x)", integral(sin(2 * x), {X}), "Expr -cos(2*x)/2"},
      {"3*exp(x + 1)", integral(3 * exp(x + 1), {X}), "Expr 3*exp(x + 1)"},
      {"cos(x) + x", integral(cos(x) + x, {X}), "Expr x**2/2 + sin(x)"},
      {"exp(2x)", integral(exp(2 * x), {X}), "Expr exp(2*x)/2"},
      {"sin(a*x)", integral(sin(sym("a") * x), {X}), "Expr -cos(a*x)/a"},
      {"sin(3)", integral(sin(n(3)), {"x"}), "Expr x*sin(3)"},
      {"cos(x) on (0, pi/2)", integral(cos(x), {tuple_of({X, ex(pi / 2), ex(pi)})}), "Expr -1"},
      {"x*sin(x)", integral(x * sin(x), {X}), "error Unsupported(\"integrate of a non-polynomial\")"},
      {"exp(x**2)", integral(exp(pw(x, 2)), {X}), "error Unsupported(\"integrate of a non-polynomial\")"},
      {"sin(x + x**2)", integral(sin(x + pw(x, 2)), {X}), "error Unsupported(\"integrate of a non-polynomial\")"},
      {"1/x", integral(n(1) / x, {X}), "error Unsupported(\"integrate of a non-polynomial\")"},
      {"sqrt(x)", integral(sqrt(x), {X}), "error Unsupported(\"integrate of a non-polynomial\")"},
      {"sin(x)**2", integral(pw(sin(x), 2), {X}), "error Unsupported(\"integrate of a non-polynomial\")"},
      {"x (no variable)", integral(x, {}), "error Unsupported(\"integrate without a variable\")"},
      {"x on (x, 0)", integral(x, {tuple_of({X, 0})}), "error Type(\"a variable is expected\")"},
      {"x on (x, 0, 's')", integral(x, {tuple_of({X, 0, "s"})}), "error Type(\"cannot use str as an expression\")"},
      {"x by 2", integral(x, {2}), "error Type(\"a variable is expected\")"},
  });
  EXPECT_EQ(ts::describe(integral(sin(x), {X})), "Expr -cos(x)");
}

// Names the reason behind each failure, which N hides: there NotNumeric and DivideByZero both end
// as float nan and ComplexResult as a complex nan.
TEST(NumericValue, FailuresNamed) {
  struct Case {
    const char* label;
    SymExpr e;
    const char* expected;
  };
  // Turns a value or a failure into text, so that one table can hold both. Floats go through
  // float_repr, which tells -inf, inf, nan and 0.0 apart.
  const auto show = [](const std::expected<double, EvalFailure>& v) -> std::string {
    if (v) return float_repr(*v);
    switch (v.error()) {
      case EvalFailure::DivideByZero:
        return "DivideByZero";
      case EvalFailure::NotNumeric:
        return "NotNumeric";
      case EvalFailure::ComplexResult:
        return "ComplexResult";
    }
    // Reached only if the error matches no case above; the text equals no expected string, so such
    // a row fails. Leaving out a default lets compilers warn when an enumerator is added.
    return "?";
  };
  // The raw constructors keep a node as written, so the evaluator meets cases that normal building
  // would simplify first. Arithmetic is in doubles: csc(pi) is finite, because sin of the double
  // nearest pi is about 1.22e-16, and its inverse is about 8.17e15. A fractional power of a
  // negative number is ComplexResult even for (-8)**(1/3), which has a real root. A stored number
  // beyond the double range gives nan, while a computed overflow gives inf.
  const std::vector<Case> cases = {
      {"sqrt(2)", sqrt(n(2)), "1.4142135623730951"},
      {"2**(1/3)", pw(n(2), q(1, 3)), "1.2599210498948732"},
      {"(-8)**(1/3)", pw(n(-8), q(1, 3)), "ComplexResult"},
      {"(-2)**3 raw", SymExpr::raw_pow(n(-2), n(3)), "-8.0"},
      {"(-4)**(1/2)", pw(n(-4), q(1, 2)), "ComplexResult"},
      {"0**-1 raw", SymExpr::raw_pow(n(0), n(-1)), "DivideByZero"},
      {"0**(-1/2) raw", SymExpr::raw_pow(n(0), q(-1, 2)), "DivideByZero"},
      {"2**(10**12) raw", SymExpr::raw_pow(n(2), big("1000000000000")), "inf"},
      {"2**(-10**12) raw", SymExpr::raw_pow(n(2), big("-1000000000000")), "0.0"},
      {"log(0) raw", SymExpr::raw_function(FunctionKind::Log, n(0)), "-inf"},
      {"log(-1)", log(n(-1)), "ComplexResult"},
      {"asin(2)", fn(FunctionKind::Asin, n(2)), "ComplexResult"},
      {"asin(1) raw", SymExpr::raw_function(FunctionKind::Asin, n(1)), "1.5707963267948966"},
      {"csc(0) raw", SymExpr::raw_function(FunctionKind::Csc, n(0)), "DivideByZero"},
      {"csc(float pi)", fn(FunctionKind::Csc, q(314159265358979323, 100000000000000000)), "8165619676597685.0"},
      {"csc(pi numerically)", SymExpr::raw_function(FunctionKind::Csc, pi), "8165619676597685.0"},
      {"cot(0) raw", SymExpr::raw_function(FunctionKind::Cot, n(0)), "DivideByZero"},
      {"x + 1", x + 1, "NotNumeric"},
      {"zoo", zoo, "NotNumeric"},
      {"nan", nan, "NotNumeric"},
      {"huge", SymExpr::number(mpq_class(mpz_class(1) << 1100)), "nan"},
      {"huge + 1", SymExpr::number(mpq_class(mpz_class(1) << 1100)) + 1, "nan"},
      {"exp(1000)", exp(n(1000)), "inf"},
      {"sec(pi/2) numerically", SymExpr::raw_function(FunctionKind::Sec, q(355, 226)), "-7497258.179140439"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(eval_numeric(c.e)), c.expected) << c.label;
  // Answers 2.0 for every name, so x + 1 evaluates to 3.0. Without a lookup the same expression is
  // NotNumeric, as the table shows.
  const SymbolLookup two = [](std::string_view) -> std::optional<double> { return 2.0; };
  EXPECT_EQ(show(eval_numeric(x + 1, two)), "3.0");
}

}  // namespace
}  // namespace tarnek::symbolic
