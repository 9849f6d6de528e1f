// The answer wrapper: the six outcomes of a procedure and its check, the
// VQ_DEBUG lines, the check shapes, and the texts the diagnostics print.
#include "capability/answer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "runtime/ops.h"
#include "runtime/subscript.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

// VQ_DEBUG set (or cleared) for one scope; standard error captured meanwhile.
class DebugCapture {
 public:
  explicit DebugCapture(const char* value) {
    if (value != nullptr)
      setenv("VQ_DEBUG", value, 1);
    else
      unsetenv("VQ_DEBUG");
    testing::internal::CaptureStderr();
  }
  std::string written() {
    if (!done_) text_ = testing::internal::GetCapturedStderr(), done_ = true;
    return text_;
  }
  ~DebugCapture() {
    written();
    unsetenv("VQ_DEBUG");
  }

 private:
  bool done_ = false;
  std::string text_;
};

// What the check saw and what it answers: set per case before build_answer.
struct CheckScript {
  int calls = 0;
  PyResult answer = PyValue(0.0);
  std::vector<std::string> input_names;
};
CheckScript script;

// Writes into the result dict as a careless check might.
bool call_set(const PyValue& result) {
  result.dict().entries.push_back({PyValue("added_by_check"), PyValue(1)});
  return true;
}

PyResult scripted_check(const PyValue& inputs, const PyValue& result) {
  ++script.calls;
  script.input_names.clear();
  for (const DictEntry& e : inputs.dict().entries) script.input_names.push_back(value_str(e.key));
  // The check may change the result dict; the outputs were taken before.
  if (result.is_dict()) (void)call_set(result);
  return script.answer;
}

ProcOutputs outputs_of(const ProcAnswer& a) {
  EXPECT_TRUE(std::holds_alternative<ProcOutputs>(a));
  return std::holds_alternative<ProcOutputs>(a) ? std::get<ProcOutputs>(a) : ProcOutputs{};
}

// A new dict with the same entries, so that one case's check cannot change
// the next run's result.
PyResult fresh(const PyResult& r) {
  if (!r || !r->is_dict()) return r;
  return new_dict_value(r->dict().entries);
}

const double kAbove = std::nextafter(1e-9, 1.0);
const double kNan = std::numeric_limits<double>::quiet_NaN();

enum class Kind { Refusal, Internal, Outputs };

TEST(AnswerWrapper, SixOutcomesWithTheirDebugLines) {
  struct Case {
    const char* what;
    PyResult outcome;
    PyResult check_answer;
    Kind kind;
    double residual;      // for outputs
    const char* written;  // with VQ_DEBUG set
    bool check_runs;
  };
  const Case cases[] = {
      {"procedure refuses", value_error("the interval needs lo < hi"), PyValue(0), Kind::Refusal, 0, "", false},
      {"procedure divides by zero", zero_division_error(), PyValue(0), Kind::Internal, 0,
       "internal error: ZeroDivision\n", false},
      {"procedure hits the work limit", unsupported_error("work limit"), PyValue(0), Kind::Internal, 0,
       "internal error: Unsupported(\"work limit\")\n", false},
      {"procedure fails a lookup", key_error("'x'"), PyValue(0), Kind::Internal, 0, "internal error: Key(\"'x'\")\n",
       false},
      {"procedure returns None", PyValue(), PyValue(0), Kind::Internal, 0, "", false},
      {"procedure returns a list", list_of({1, 2}), PyValue(0), Kind::Internal, 0, "", false},
      {"procedure returns a number", PyValue(2.5), PyValue(0), Kind::Internal, 0, "", false},
      {"check returns int 0", dict_of({{"x", 1.0}}), PyValue(0), Kind::Outputs, 0.0, "", true},
      {"check returns False", dict_of({{"x", 1.0}}), PyValue(false), Kind::Outputs, 0.0, "", true},
      {"check returns exactly 1e-9", dict_of({{"x", 1.0}}), PyValue(1e-9), Kind::Outputs, 1e-9, "", true},
      {"check returns True", dict_of({{"x", 1.0}}), PyValue(true), Kind::Outputs, 1.0, "check failed: residual 1\n",
       true},
      {"check returns just above 1e-9", dict_of({{"x", 1.0}}), PyValue(kAbove), Kind::Outputs, kAbove,
       "check failed: residual 0.0000000010000000000000003\n", true},
      {"check returns 2.5e-7", dict_of({{"x", 1.0}}), PyValue(2.5e-7), Kind::Outputs, 2.5e-7,
       "check failed: residual 0.00000025\n", true},
      {"check returns NaN", dict_of({{"x", 1.0}}), PyValue(kNan), Kind::Outputs, kNan, "check failed: residual NaN\n",
       true},
      {"check returns a str", dict_of({{"x", 1.0}}), PyValue("0"), Kind::Outputs, kNan,
       "check error: Type(\"a number is required\")\ncheck failed: residual NaN\n", true},
      {"check returns None", dict_of({{"x", 1.0}}), PyValue(), Kind::Outputs, kNan,
       "check error: Type(\"a number is required\")\ncheck failed: residual NaN\n", true},
      {"check raises a Value error", dict_of({{"x", 1.0}}), value_error("bad \"tour\""), Kind::Outputs, kNan,
       "check error: Value(\"bad \\\"tour\\\"\")\ncheck failed: residual NaN\n", true},
      {"check raises ZeroDivision", dict_of({{"x", 1.0}}), zero_division_error(), Kind::Outputs, kNan,
       "check error: ZeroDivision\ncheck failed: residual NaN\n", true},
  };
  for (const char* debug : {"1", "", static_cast<const char*>(nullptr)}) {
    for (const Case& c : cases) {
      script = CheckScript{};
      script.answer = c.check_answer;
      DebugCapture capture(debug);
      const ProcAnswer a = build_answer(fresh(c.outcome), InputMap{{"x0", number_input(1.0)}}, scripted_check);
      const std::string written = capture.written();
      const std::string where = std::string(c.what) + (debug ? " (VQ_DEBUG set)" : " (VQ_DEBUG absent)");
      EXPECT_EQ(written, debug ? c.written : "") << where;
      EXPECT_EQ(script.calls, c.check_runs ? 1 : 0) << where;
      switch (c.kind) {
        case Kind::Refusal:
          ASSERT_TRUE(std::holds_alternative<ProcRefusal>(a)) << where;
          EXPECT_EQ(std::get<ProcRefusal>(a).message, c.outcome.error().message) << where;
          break;
        case Kind::Internal:
          EXPECT_TRUE(std::holds_alternative<ProcInternalError>(a)) << where;
          break;
        case Kind::Outputs: {
          const ProcOutputs out = outputs_of(a);
          if (std::isnan(c.residual))
            EXPECT_TRUE(std::isnan(out.residual)) << where;
          else
            EXPECT_EQ(out.residual, c.residual) << where;
          ASSERT_EQ(out.outputs.size(), 1u) << where << ": what the check added is not an output";
          EXPECT_EQ(out.outputs[0].first, "x") << where;
        }
      }
    }
  }
}

TEST(AnswerWrapper, OutputsKeepTheDictsOrderAndJsonValues) {
  script = CheckScript{};
  const PyValue result = dict_of({{"value", 2.5}, {"x", list_of({1, 0.5})}, {"unique", true}, {3, PyValue()}});
  const ProcOutputs out = outputs_of(build_answer(result, {}, scripted_check));
  ASSERT_EQ(out.outputs.size(), 4u);
  EXPECT_EQ(out.outputs[0].first, "value");
  EXPECT_EQ(out.outputs[0].second, JsonValue::number(2.5));
  EXPECT_EQ(out.outputs[1].first, "x");
  EXPECT_EQ(out.outputs[1].second, JsonValue::array({JsonValue::integer(1), JsonValue::number(0.5)}));
  EXPECT_EQ(out.outputs[2].first, "unique");
  EXPECT_EQ(out.outputs[2].second, JsonValue::boolean(true));
  EXPECT_EQ(out.outputs[3].first, "3") << "a key's name is its str()";
  EXPECT_TRUE(out.outputs[3].second.is_null());
}

TEST(AnswerWrapper, EmptyResultDictStillRunsTheCheck) {
  script = CheckScript{};
  script.answer = PyValue(0.25);
  const ProcOutputs out = outputs_of(build_answer(dict_of({}), {}, scripted_check));
  EXPECT_TRUE(out.outputs.empty());
  EXPECT_EQ(script.calls, 1);
  EXPECT_EQ(out.residual, 0.25);
}

TEST(AnswerWrapper, TheInputsDictHoldsOnlyTheRequestsInputs) {
  script = CheckScript{};
  const InputMap inputs{{"p", number_input(10.0)}, {"c", number_input(4.0)}, {"lo", number_input(0.0)}};
  (void)build_answer(dict_of({{"Q", 1.0}}), inputs, scripted_check);
  std::vector<std::string> names = script.input_names;
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"c", "lo", "p"}));
}

PyResult check_reads_inputs(const PyValue& inputs, const PyValue&) {
  // Each input arrives as input_to_value gives it.
  PY_TRY(n, get_item(inputs, "n"));
  PY_TRY(v, get_item(inputs, "v"));
  PY_TRY(t, get_item(inputs, "t"));
  if (!n.is_int() || n.get_int() != 3) return PyValue(1.0);
  if (!v.is_list() || v.items().size() != 2 || !v.items()[0].is_float()) return PyValue(1.0);
  if (!t.is_str() || t.str() != "maximize") return PyValue(1.0);
  return PyValue(0.0);
}

TEST(AnswerWrapper, TheCheckSeesInputsAsRuntimeValues) {
  const InputMap inputs{{"n", integer_input(3)}, {"v", vector_input({1.0, 2.0})}, {"t", text_input("maximize")}};
  EXPECT_EQ(outputs_of(build_answer(dict_of({}), inputs, check_reads_inputs)).residual, 0.0);
}

// Shape 2: the check makes its own residual and writes its own check error.
double residual_check_ok(const PyValue&, const PyValue&) { return check_residual(PyValue(3e-10)); }
double residual_check_raises(const PyValue&, const PyValue&) { return check_residual(index_error()); }


TEST(AnswerWrapper, CheckShapeTwo) {
  {
    DebugCapture capture("1");
    EXPECT_EQ(outputs_of(build_answer(dict_of({}), {}, residual_check_ok)).residual, 3e-10);
    EXPECT_EQ(capture.written(), "");
  }
  {
    DebugCapture capture("1");
    EXPECT_TRUE(std::isnan(outputs_of(build_answer(dict_of({}), {}, residual_check_raises)).residual));
    EXPECT_EQ(capture.written(), "check error: Index\ncheck failed: residual NaN\n");
  }
}

TEST(AnswerWrapper, VqDebugIsLookedUpAtEachAnswer) {
  for (const char* value : {"1", "", "0"}) {
    DebugCapture capture(value);
    (void)build_answer(zero_division_error(), {}, scripted_check);
    EXPECT_EQ(capture.written(), "internal error: ZeroDivision\n") << "VQ_DEBUG=" << value;
  }
  DebugCapture capture(nullptr);
  (void)build_answer(zero_division_error(), {}, scripted_check);
  EXPECT_EQ(capture.written(), "");
}

TEST(AnswerWrapper, ErrorDebugText) {
  struct Case {
    PyError error;
    const char* text;
  };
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

TEST(AnswerWrapper, ResidualText) {
  struct Case {
    double residual;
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
