// The answer wrapper: the outcomes of a procedure and its check, the
// VQ_DEBUG lines, and the texts the diagnostics print.
#include "capability/answer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>

namespace tarnek {
namespace {

// VQ_DEBUG set (or cleared) for one scope; standard error captured meanwhile.
class DebugCapture {
 public:
  // A null value clears VQ_DEBUG, while "" sets it to an empty text, which the tests treat as a
  // different state. The variable is settled before the capture starts. Googletest allows one
  // stderr capture at a time, so two of these objects must not be alive together.
  explicit DebugCapture(const char* value) {
    if (value != nullptr)
      setenv("VQ_DEBUG", value, 1);
    else
      unsetenv("VQ_DEBUG");
    testing::internal::CaptureStderr();
  }
  // Fetching the captured text also ends the capture and can be done only once, so the first call
  // stores it and later calls return the same string. What is printed after the first call is not
  // included.
  std::string written() {
    if (!done_) text_ = testing::internal::GetCapturedStderr(), done_ = true;
    return text_;
  }
  // Ends the capture even when a failed ASSERT leaves the test before written() was called, so the
  // next object can start its own. VQ_DEBUG is left cleared, not put back to an earlier value.
  ~DebugCapture() {
    written();
    unsetenv("VQ_DEBUG");
  }

 private:
  bool done_ = false;
  std::string text_;
};

// ASSERT macros need a function returning void, so this one uses EXPECT and falls back to empty
// outputs, where std::get on another alternative would throw. The caller's size check then fails
// too.
ProcOutputs outputs_of(const ProcAnswer& a) {
  EXPECT_TRUE(std::holds_alternative<ProcOutputs>(a));
  return std::holds_alternative<ProcOutputs>(a) ? std::get<ProcOutputs>(a) : ProcOutputs{};
}

// The next double above 1e-9. Paired with the case of exactly 1e-9, which prints nothing, it pins
// the bound as inclusive.
const double kAbove = std::nextafter(1e-9, 1.0);
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Of the kinds tried, only Value becomes a refusal, which keeps its message and prints nothing
// even with VQ_DEBUG set. The others become internal errors whose cause shows only on standard
// error.
TEST(AnswerWrapper, AFailedProcedureIsARefusalOrAnInternalError) {
  struct Case {
    const char* what;
    PyError error;
    bool refusal;
    const char* written;  // with VQ_DEBUG set
  };
  const Case cases[] = {
      {"procedure refuses", {ErrorKind::Value, "the interval needs lo < hi"}, true, ""},
      {"procedure divides by zero", {ErrorKind::ZeroDivision, ""}, false, "internal error: ZeroDivision\n"},
      {"procedure hits the work limit",
       {ErrorKind::Unsupported, "work limit"},
       false,
       "internal error: Unsupported(\"work limit\")\n"},
      {"procedure fails a lookup", {ErrorKind::Key, "'x'"}, false, "internal error: Key(\"'x'\")\n"},
  };
  // The cast gives the three elements one type; a bare nullptr beside string literals would not
  // deduce.
  for (const char* debug : {"1", "", static_cast<const char*>(nullptr)}) {
    for (const Case& c : cases) {
      DebugCapture capture(debug);
      const ProcAnswer a = failed_procedure(c.error);
      const std::string where = std::string(c.what) + (debug ? " (VQ_DEBUG set)" : " (VQ_DEBUG absent)");
      // The condition tests the pointer, not the text, so an empty VQ_DEBUG must print just what
      // "1" prints.
      EXPECT_EQ(capture.written(), debug ? c.written : "") << where;
      if (c.refusal) {
        ASSERT_TRUE(std::holds_alternative<ProcRefusal>(a)) << where;
        EXPECT_EQ(std::get<ProcRefusal>(a).message, c.error.message) << where;
      } else {
        EXPECT_TRUE(std::holds_alternative<ProcInternalError>(a)) << where;
      }
    }
  }
}

// A failed check does not withhold the answer: the outputs still come back, with the check's value
// as residual, or NaN when the check raised an error. An error therefore prints two lines, first
// the error and then the failed residual.
TEST(AnswerWrapper, TheOutputsCarryTheChecksResidual) {
  struct Case {
    const char* what;
    Result<double> check;
    double residual;
    const char* written;  // with VQ_DEBUG set
  };
  const Case cases[] = {
      {"check gives 0", 0.0, 0.0, ""},
      {"check gives exactly 1e-9", 1e-9, 1e-9, ""},
      {"check gives 1", 1.0, 1.0, "check failed: residual 1\n"},
      {"check gives just above 1e-9", kAbove, kAbove, "check failed: residual 0.0000000010000000000000003\n"},
      {"check gives 2.5e-7", 2.5e-7, 2.5e-7, "check failed: residual 0.00000025\n"},
      {"check gives NaN", kNan, kNan, "check failed: residual NaN\n"},
      {"check gives infinity", std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
       "check failed: residual inf\n"},
      {"check raises a Value error", std::unexpected(PyError{ErrorKind::Value, "bad \"tour\""}), kNan,
       "check error: Value(\"bad \\\"tour\\\"\")\ncheck failed: residual NaN\n"},
      {"check raises ZeroDivision", std::unexpected(PyError{ErrorKind::ZeroDivision, ""}), kNan,
       "check error: ZeroDivision\ncheck failed: residual NaN\n"},
      {"check raises Index", std::unexpected(PyError{ErrorKind::Index, ""}), kNan,
       "check error: Index\ncheck failed: residual NaN\n"},
  };
  for (const char* debug : {"1", "", static_cast<const char*>(nullptr)}) {
    for (const Case& c : cases) {
      DebugCapture capture(debug);
      // The residual passed in is 0.0, so a case such as 1.0 shows that the check's value replaces
      // it.
      const ProcOutputs out = outputs_of(certified(ProcOutputs{{{"x", JsonValue::number(1.0)}}, 0.0}, c.check));
      const std::string where = std::string(c.what) + (debug ? " (VQ_DEBUG set)" : " (VQ_DEBUG absent)");
      EXPECT_EQ(capture.written(), debug ? c.written : "") << where;
      // NaN compares unequal to itself, so it needs its own test.
      if (std::isnan(c.residual))
        EXPECT_TRUE(std::isnan(out.residual)) << where;
      else
        EXPECT_EQ(out.residual, c.residual) << where;
      // Fatal, because the next line indexes the first output.
      ASSERT_EQ(out.outputs.size(), 1u) << where;
      EXPECT_EQ(out.outputs[0].first, "x") << where;
    }
  }
}

// The variable changes several times within one process, so a setting remembered from the first
// call would fail here. Even "0" turns the lines on; only an absent variable silences them.
TEST(AnswerWrapper, VqDebugIsLookedUpAtEachAnswer) {
  for (const char* value : {"1", "", "0"}) {
    DebugCapture capture(value);
    (void)failed_procedure(PyError{ErrorKind::ZeroDivision, ""});
    EXPECT_EQ(capture.written(), "internal error: ZeroDivision\n") << "VQ_DEBUG=" << value;
  }
  DebugCapture capture(nullptr);
  (void)failed_procedure(PyError{ErrorKind::ZeroDivision, ""});
  EXPECT_EQ(capture.written(), "");
}

TEST(AnswerWrapper, ErrorDebugText) {
  struct Case {
    PyError error;
    const char* text;
  };
  // Other with an empty message keeps its quotes while ZeroDivision stands bare, so the kind
  // decides the form, not the empty message. The text holding a NUL is given its length, 9,
  // because construction from a plain literal would stop at the NUL and lose the final e.
  const Case cases[] = {
      {{ErrorKind::ZeroDivision, ""}, "ZeroDivision"},
      {{ErrorKind::Overflow, ""}, "Overflow"},
      {{ErrorKind::Index, ""}, "Index"},
      {{ErrorKind::Unsupported, "work limit"}, "Unsupported(\"work limit\")"},
      {{ErrorKind::Other, ""}, "Other(\"\")"},
      {{ErrorKind::Key, "'b'"}, "Key(\"'b'\")"},
      // Plain letters, digits, blanks and apostrophes stand unchanged.
      {{ErrorKind::Value, "it's 3 o'clock"}, "Value(\"it's 3 o'clock\")"},
      {{ErrorKind::Type, "say \"hi\" \\ now"}, "Type(\"say \\\"hi\\\" \\\\ now\")"},
      {{ErrorKind::Value, std::string("a\nb\tc\rd\0e", 9)}, "Value(\"a\\nb\\tc\\rd\\0e\")"},
      {{ErrorKind::Value, "bell\x07 del\x7f"}, "Value(\"bell\\u{7} del\\u{7f}\")"},
      // Printable non-ASCII text stands unchanged.
      {{ErrorKind::Value, "caf\u00e9 \u221e \u65e5\u672c"}, "Value(\"caf\u00e9 \u221e \u65e5\u672c\")"},
      // A combining accent, a no-break space, a joiner, a line separator, a
      // private-use and an unassigned character, a C1 control.
      {{ErrorKind::Value, "e\u0301"}, "Value(\"e\\u{301}\")"},
      {{ErrorKind::Value, "a\u00a0b"}, "Value(\"a\\u{a0}b\")"},
      {{ErrorKind::Value, "a\u200db"}, "Value(\"a\\u{200d}b\")"},
      {{ErrorKind::Value, "a\u2028b"}, "Value(\"a\\u{2028}b\")"},
      {{ErrorKind::Value, "\ue000"}, "Value(\"\\u{e000}\")"},
      {{ErrorKind::Value, "\xcd\xb8"}, "Value(\"\\u{378}\")"},
      {{ErrorKind::Value, "\xc2\x85"}, "Value(\"\\u{85}\")"},
      // Extending marks of a printable category, an ideographic space and a
      // soft hyphen are escaped; a spacing mark that does not extend is not.
      {{ErrorKind::Value, "\uff9e \u09be"}, "Value(\"\\u{ff9e} \\u{9be}\")"},
      {{ErrorKind::Value, "a\u3000b\u00adc"}, "Value(\"a\\u{3000}b\\u{ad}c\")"},
      {{ErrorKind::Value, "\u0915\u0903"}, "Value(\"\u0915\u0903\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt_error(c.error), c.text) << c.text;
}

// Residuals are written in plain decimals without an exponent, and whole values without a trailing
// ".0". For 5e-324, the smallest positive double, that means 323 zeros after the point and then
// the 5.
TEST(AnswerWrapper, ResidualText) {
  struct Case {
    double residual;
    // An owning string, since the text for the smallest double is built by concatenation.
    std::string text;
  };
  const Case cases[] = {
      {0.5, "0.5"},
      {2.0, "2"},
      {2.5e-7, "0.00000025"},
      {0.0, "0"},
      {0.1, "0.1"},
      {1e21, "1000000000000000000000"},
      {1e-9, "0.000000001"},
      {kNan, "NaN"},
      {std::numeric_limits<double>::infinity(), "inf"},
      // Large doubles: the fewest digits that read back, not the exact value.
      {1e23, "100000000000000000000000"},
      {1.2345e30, "1234500000000000000000000000000"},
      {123.456, "123.456"},
      {-2.5, "-2.5"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {5e-324, "0." + std::string(323, '0') + "5"},
  };
  for (const Case& c : cases) EXPECT_EQ(residual_text(c.residual), c.text) << c.text;
}

}  // namespace
}  // namespace tarnek
