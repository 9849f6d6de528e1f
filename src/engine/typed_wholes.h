#pragma once
// Whole numbers typed past 2^53 = 9007199254740992. Every double there is a
// whole number, but not every whole number is a double: 2^64 typed as
// 18446744073709551616 is its own double, while 9007199254740993 has none
// and would be read as 9007199254740992. The engine reads the first kind as
// typed and refuses the second, naming the limit, so that no answer is for a
// number other than the one typed. A double typed as a whole number stands
// for its own value, where a float typed with a point or an exponent in one
// of the writings of a double (its shortest decimal or its 17 significant
// digits) stands for its shortest decimal (2^64 as 1.8446744073709552e19 is
// 18446744073709552000); written otherwise, it is the number it writes
// (1.8446744073709551616e19 is 2^64, 9007199254740993.0 has no double):
// while a procedure runs, the doubles its request typed as whole numbers are
// in scope, and the procedures' exact numbers read them by their value.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnek {

// The numbers past 2^53 that one request's inputs read, collected as the
// engine reads them; every reader of a number is handed the request's.
class WholeNumbersRead {
 public:
  WholeNumbersRead() = default;
  WholeNumbersRead(const WholeNumbersRead&) = delete;
  WholeNumbersRead& operator=(const WholeNumbersRead&) = delete;

  // `x` as read from `text` (a number's text as its reader took it): the
  // refusal, without the input's name, of a whole number past 2^53 that x
  // does not hold; nothing otherwise, x then noted here.
  std::optional<std::string> note(std::string_view text, double x);
  // The same refusal, x not noted: a side of a fraction, whose quotient is
  // what the procedure reads.
  static std::optional<std::string> refusal(std::string_view text, double x);
  // Whether `text`, read as x, writes another number than the float x: a
  // whole number past 2^53 written with a point or an exponent
  // (9007199254740993.0, 1.8446744073709551616e19), which only its text
  // tells apart.
  static bool needs_text(std::string_view text, double x);

  // Once every input is read: the refusal of a double typed both as a whole
  // number and as a float whose shortest decimal is another number, which
  // no procedure could tell apart; nothing otherwise.
  std::optional<std::string> conflict() const;

  // The doubles typed as whole numbers past 2^53.
  const std::vector<double>& wholes() const { return wholes_; }

 private:
  std::vector<double> wholes_, floats_;
};

// The decimal digits (with "-" for a negative one) of the whole number a
// number's text writes, with or without a point or an exponent
// ("9.2e18", "1,000", "\u22127"); nothing when it writes another number or
// none.
std::optional<std::string> whole_number_digits(std::string_view text);

// The doubles a request typed as whole numbers past 2^53, in scope on this
// thread from construction to end (while its procedure runs).
class TypedWholesInScope {
 public:
  explicit TypedWholesInScope(std::span<const double> wholes);
  ~TypedWholesInScope();
  TypedWholesInScope(const TypedWholesInScope&) = delete;
  TypedWholesInScope& operator=(const TypedWholesInScope&) = delete;

  // Whether x was typed as a whole number by the request in scope.
  static bool typed_whole(double x);
  // Those of the request in scope, in reading order (none outside a scope).
  static std::span<const double> current();

 private:
  std::span<const double> outer_;
};

}  // namespace tarnek
