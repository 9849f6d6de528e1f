/*
 * Turns an expression tree into one line of text by recursion: print_into picks a printer by node
 * kind, and the printers for powers, products and sums come back to it through text_of for their
 * parts. A node's text carries no outer brackets; the printer of the enclosing node adds them
 * where precedence asks for it. Products put their minus sign first, and the printer for sums
 * relies on that to write a subtraction. No state is kept between calls.
 */
#include "symbolic/print.h"

#include <algorithm>
#include <utility>

#include "symbolic/canonical.h"

namespace tarnek::symbolic {

namespace {

void print_into(const SymExpr& x, std::string& out);

std::string text_of(const SymExpr& x) {
  std::string s;
  print_into(x, s);
  return s;
}

// The sign sits on the numerator, so -3/4 prints as "-3/4"; print_pow adds brackets when this is a
// base.
void print_number(const mpq_class& q, std::string& out) {
  out += q.get_num().get_str();
  if (q.get_den() != 1) {
    out += '/';
    out += q.get_den().get_str();
  }
}

// A power's base stands alone when it is atomic or a non-negative integer.
bool base_stands_alone(const SymExpr& b) {
  switch (b.kind()) {
    case SymKind::Pi:
    case SymKind::E:
    case SymKind::Symbol:
    case SymKind::Function:
    case SymKind::Zoo:
    case SymKind::Nan:
      return true;
    case SymKind::Number:
      return b.is_integer() && sgn(b.number()) >= 0;
    default:
      return false;
  }
}

// Exponents 1/2, -1 and -1/2 have their own notation. Otherwise x**2 stays bare, while x**(-2) and
// x**(2/3) need brackets around the exponent.
void print_pow(const SymExpr& x, std::string& out) {
  const SymExpr& b = x.base();
  const SymExpr& e = x.exponent();
  std::string base = text_of(b);
  const std::string bracketed = base_stands_alone(b) ? base : "(" + base + ")";
  if (e.is_number()) {
    const mpq_class& q = e.number();
    if (q == mpq_class(1, 2)) {
      // The call's own parentheses enclose the base, so the unbracketed text is used.
      out += "sqrt(" + base + ")";
    } else if (e.is_number(-1)) {
      out += "1/" + bracketed;
    } else if (q == mpq_class(-1, 2)) {
      out += "1/sqrt(" + base + ")";
    } else if (e.is_integer() && sgn(q) >= 0) {
      out += bracketed + "**" + text_of(e);
    } else {
      out += bracketed + "**(" + text_of(e) + ")";
    }
    return;
  }
  if (e.is(SymKind::Pi) || e.is(SymKind::E) || e.is(SymKind::Symbol)) {
    out += bracketed + "**" + text_of(e);
  } else {
    out += bracketed + "**(" + text_of(e) + ")";
  }
}

std::string factor_text(const SymExpr& f) {
  if (f.is_add()) return "(" + text_of(f) + ")";
  return text_of(f);
}

// Splits the factors by the sign of their exponent. With -3/2, x and (x + 1)**(-2), the numerator
// collects 3 and x, the denominator 2 and (x + 1)**2, and the text is "-3*x/(2*(x + 1)**2)".
void print_mul(const SymExpr& x, std::string& out) {
  const auto& all = x.operands();
  mpq_class c(1);
  std::size_t first = 0;
  if (all.front().is_number()) {
    c = all.front().number();
    first = 1;
  }
  std::vector<SymExpr> numerator, denominator;
  for (std::size_t i = first; i < all.size(); ++i) {
    const SymExpr& f = all[i];
    if (f.is_pow() && f.exponent().is_number() && sgn(f.exponent().number()) < 0) {
      // make_pow reduces an exponent of 1 to the plain base, so x**(-1) shows as x below the line.
      denominator.push_back(make_pow(f.base(), SymExpr::number(-f.exponent().number())));
    } else {
      numerator.push_back(f);
    }
  }
  std::vector<std::string> num, den;
  const mpz_class p = abs(c.get_num());
  // A coefficient of 1 is left out unless the numerator would be empty, as in 1/(2*x).
  if (!(p == 1 && !numerator.empty())) num.push_back(p.get_str());
  for (const SymExpr& f : numerator) num.push_back(factor_text(f));
  if (c.get_den() != 1) den.push_back(c.get_den().get_str());
  for (const SymExpr& f : denominator) den.push_back(factor_text(f));

  if (sgn(c) < 0) out += '-';
  for (std::size_t i = 0; i < num.size(); ++i) {
    if (i > 0) out += '*';
    out += num[i];
  }
  if (den.empty()) return;
  out += '/';
  if (den.size() == 1) {
    out += den.front();
    return;
  }
  // Without brackets, a/b*c would read as (a/b)*c.
  out += '(';
  for (std::size_t i = 0; i < den.size(); ++i) {
    if (i > 0) out += '*';
    out += den[i];
  }
  out += ')';
}

void print_add(const SymExpr& x, std::string& out) {
  struct Term {
    mpq_class degree;
    bool number;
    // Points into x's operands, which outlive the sort, so terms are not copied.
    const SymExpr* term;
  };
  std::vector<Term> terms;
  terms.reserve(x.operands().size());
  for (const SymExpr& t : x.operands()) terms.push_back({term_degree(t), t.is_number(), &t});
  // At equal degree a plain number goes last, and the stable sort keeps the existing order of the
  // rest: -3, x and x**2 print as "x**2 + x - 3".
  std::stable_sort(terms.begin(), terms.end(), [](const Term& a, const Term& b) {
    if (a.degree != b.degree) return a.degree > b.degree;
    return !a.number && b.number;
  });
  for (std::size_t i = 0; i < terms.size(); ++i) {
    std::string t = text_of(*terms[i].term);
    if (i == 0) {
      out += t;
    } else if (!t.empty() && t.front() == '-') {
      out += " - ";
      // The minus is already in the separator, so the term's own first character is skipped.
      out.append(t, 1, std::string::npos);
    } else {
      out += " + ";
      out += t;
    }
  }
}

void print_into(const SymExpr& x, std::string& out) {
  switch (x.kind()) {
    case SymKind::Number:
      print_number(x.number(), out);
      return;
    case SymKind::Pi:
      out += "pi";
      return;
    case SymKind::E:
      out += "E";
      return;
    case SymKind::Zoo:
      out += "zoo";
      return;
    case SymKind::Nan:
      out += "nan";
      return;
    case SymKind::Symbol:
      out += x.name();
      return;
    case SymKind::Function:
      out += function_name(x.function());
      out += '(';
      print_into(x.argument(), out);
      out += ')';
      return;
    case SymKind::Pow:
      print_pow(x, out);
      return;
    case SymKind::Mul:
      print_mul(x, out);
      return;
    case SymKind::Add:
      print_add(x, out);
      return;
  }
}

}  // namespace

// Other powers count as 0, even (x + 1)**3, since the base is not a symbol. Degrees may be
// negative or fractional: 1/x has -1 and so prints after a constant.
mpq_class term_degree(const SymExpr& x) {
  if (x.is(SymKind::Symbol)) return 1;
  if (x.is_pow() && x.base().is(SymKind::Symbol) && x.exponent().is_number()) return x.exponent().number();
  if (x.is_mul()) {
    mpq_class d(0);
    for (const SymExpr& f : x.operands()) d += term_degree(f);
    return d;
  }
  return 0;
}

std::string print_expr(const SymExpr& x) { return text_of(x); }

}  // namespace tarnek::symbolic
