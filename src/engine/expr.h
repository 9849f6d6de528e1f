#pragma once
// Engine-internal. Expr: an expression tree of the model pack (conditions,
// output formulas, relation forms), read from its JSON node form.
#include <complex>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "json/json.h"

namespace tarnek {

enum class FunctionKind : std::uint8_t {
  Sin,
  Cos,
  Tan,
  Asin,
  Acos,
  Atan,
  Exp,
  Expm1,
  Log,
  Log1p,
  Abs,
  Sinh,
  Cosh,
  Tanh,
  LambertW,
  LambertWLower,
};

struct Expr {
  struct Number {
    double x;
  };
  struct Ratio {
    double p, q;
  };
  struct Complex {
    double re, im;
  };
  struct Symbol {
    std::string name;
  };
  struct Sum {
    std::vector<Expr> terms;
  };
  struct Product {
    std::vector<Expr> factors;
  };
  struct Power {
    std::unique_ptr<Expr> base, exponent;
  };
  struct Function {
    FunctionKind kind;
    std::vector<Expr> args;
  };
  std::variant<Number, Ratio, Complex, Symbol, Sum, Product, Power, Function> node;
};

// A pack node to its tree, or the reader's message.
std::expected<Expr, std::string> read_expr(const JsonValue& json);
// An array of nodes ("bad list" when the value is not an array).
std::expected<std::vector<Expr>, std::string> read_expr_list(const JsonValue& json);

// Symbol name -> value (SI), owned by the caller.
using SymbolTable = std::unordered_map<std::string, double>;

using ComplexValue = std::complex<double>;

// The complex value of a tree over the table, or the evaluation's message.
// Overflow and domain problems of the real functions give infinities or NaN
// parts, not errors: the callers test them.
std::expected<ComplexValue, std::string> eval_expr(const Expr& expr, const SymbolTable& symbols);

// The base-10 logarithm of |expr|, estimated without forming the value, so
// that it exists when the value overflows or underflows (bounds.cpp).
std::optional<double> magnitude_estimate(const Expr& expr, const SymbolTable& symbols);

// The real branches of w e^w = x: the principal one, or the lower one on
// [-1/e, 0).
std::expected<double, std::string> lambert_w(double x, bool lower);

// Principal values in double precision. They keep an exactly zero imaginary
// part on the real road, so real results stay real.
ComplexValue complex_pow(ComplexValue base, ComplexValue exponent);
ComplexValue complex_log(ComplexValue z);
ComplexValue complex_exp(ComplexValue z);
ComplexValue complex_sin(ComplexValue z);
ComplexValue complex_cos(ComplexValue z);
ComplexValue complex_asin(ComplexValue z);
ComplexValue complex_acos(ComplexValue z);

}  // namespace tarnek
