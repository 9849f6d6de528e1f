// The typed procedure boundary: In read from a row's arguments by kind, Out
// written as the dynamic result dict would be, and the answer of a typed
// procedure with its check (the outcomes and VQ_DEBUG lines of the answer
// wrapper).
#include "capability/typed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "runtime/boundary.h"
#include "runtime/containers.h"

namespace tarnek {
namespace {

// One field of every kind the reader knows, in this order.
struct AllKinds {
  double number = -1;
  std::int64_t integer = -1;
  bool flag = true;
  std::string_view text;
  std::span<const double> vector;
  std::span<const InputVector> matrix;
  std::span<const InputEdge> edges;
  std::optional<double> maybe_number = -1;
  std::optional<std::string_view> maybe_text = "x";
  std::optional<std::span<const InputEdge>> maybe_edges;
  void read(InputReader& r) {
    r(number)(integer)(flag)(text)(vector)(matrix)(edges)(maybe_number)(maybe_text)(maybe_edges);
  }
};

const InputValue kNumber = number_input(2.5), kInteger = integer_input(7), kBoolean = boolean_input(false),
                 kText = text_input("maximize"), kVector = vector_input({1, 2}), kMatrix = matrix_input({{1, 2}}),
                 kEdges = edges_input({{"a", "b", 1.5}});

std::vector<RowArg> all_given() {
  return {{&kNumber}, {&kInteger}, {&kBoolean}, {&kText}, {&kVector},
          {&kMatrix}, {&kEdges},   {&kNumber},  {&kText}, {&kEdges}};
}

TEST(InputReader, EveryKindFromTheRequest) {
  AllKinds in;
  const std::vector<RowArg> args = all_given();
  InputReader reader(args);
  in.read(reader);
  ASSERT_TRUE(reader.complete());
  EXPECT_EQ(in.number, 2.5);
  EXPECT_EQ(in.integer, 7);
  EXPECT_FALSE(in.flag);
  EXPECT_EQ(in.text, "maximize");
  EXPECT_EQ(in.vector.size(), 2u);
  EXPECT_EQ(in.vector.data(), std::get<InputVector>(kVector).data()) << "a view, not a copy";
  ASSERT_EQ(in.matrix.size(), 1u);
  EXPECT_EQ(in.matrix[0][1], 2.0);
  ASSERT_EQ(in.edges.size(), 1u);
  EXPECT_EQ(in.edges[0].to, "b");
  EXPECT_EQ(in.maybe_number, 2.5);
  EXPECT_EQ(in.maybe_text, "maximize");
  ASSERT_TRUE(in.maybe_edges.has_value());
  EXPECT_EQ(in.maybe_edges->size(), 1u);
}

TEST(InputReader, DefaultsOfLeftOutInputsByTheirFieldsKind) {
  struct Case {
    const char* what;
    std::size_t field;
    Default fallback;
    bool reads;
  };
  const Case cases[] = {
      {"0.0 for a number", 0, Default::Zero, true},
      {"1 for an integer", 1, Default::One, true},
      {"False for a flag", 2, Default::False, true},
      {"'optimum' for a text", 3, Default::Optimum, true},
      {"'wait_probability' for a text", 3, Default::WaitProbability, true},
      {"None for an optional number", 7, Default::None, true},
      {"None for an optional text", 8, Default::None, true},
      {"None for optional edges", 9, Default::None, true},
      {"a number has no None", 0, Default::None, false},
      {"a number has no int 1", 0, Default::One, false},
      {"an integer has no 0.0", 1, Default::Zero, false},
      {"a vector has no default", 4, Default::None, false},
      {"an optional number has no 0.0", 7, Default::Zero, false},
      {"a required input left out", 0, Default::Required, false},
  };
  for (const Case& c : cases) {
    std::vector<RowArg> args = all_given();
    args[c.field] = RowArg{nullptr, c.fallback};
    AllKinds in;
    InputReader reader(args);
    in.read(reader);
    EXPECT_EQ(reader.complete(), c.reads) << c.what;
    if (!c.reads) continue;
    switch (c.field) {
      case 0:
        EXPECT_EQ(in.number, 0.0) << c.what;
        break;
      case 1:
        EXPECT_EQ(in.integer, 1) << c.what;
        break;
      case 2:
        EXPECT_FALSE(in.flag) << c.what;
        break;
      case 3:
        EXPECT_EQ(in.text, c.fallback == Default::Optimum ? "optimum" : "wait_probability") << c.what;
        break;
      case 7:
        EXPECT_FALSE(in.maybe_number.has_value()) << c.what;
        break;
      case 8:
        EXPECT_FALSE(in.maybe_text.has_value()) << c.what;
        break;
      case 9:
        EXPECT_FALSE(in.maybe_edges.has_value()) << c.what;
        break;
    }
  }
}

TEST(InputReader, ArgumentsOfAnotherKindOrCountDoNotRead) {
  struct Case {
    const char* what;
    std::vector<RowArg> args;
  };
  std::vector<RowArg> integer_for_number = all_given(), vector_for_matrix = all_given(), fewer = all_given(),
                      more = all_given();
  integer_for_number[0] = {&kInteger};
  vector_for_matrix[5] = {&kVector};
  fewer.pop_back();
  more.push_back({&kNumber});
  const Case cases[] = {
      {"an integer for a number", integer_for_number},
      {"a vector for a matrix", vector_for_matrix},
      {"one argument fewer", fewer},
      {"one argument more", more},
  };
  for (const Case& c : cases) {
    AllKinds in;
    InputReader reader(c.args);
    in.read(reader);
    EXPECT_FALSE(reader.complete()) << c.what;
  }
}

struct Nested {
  double a;
  std::int64_t b;
  void write(OutputWriter& w) const { w("a", a)("b", b); }
};

// Every kind of entry gives the JSON value_to_json gives the runtime value
// a dynamic procedure would have put in its dict.
TEST(OutputWriter, EntriesAreTheJsonOfTheirRuntimeValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  JsonObject written;
  OutputWriter w(written);
  const std::vector<double> floats{1.0, -0.0, 0.1};
  const std::vector<std::int64_t> ints{1, -2};
  const std::vector<std::string> strs{"A", "B"};
  const std::vector<std::vector<double>> rows{{1.0, 2.5}, {}};
  const std::optional<double> unset, set = 4.0;
  w("float", 2.0)("negative zero", -0.0)("nan", nan)("inf", -inf)("int", std::int64_t{3})("bool", true)("str", "yes")(
      "view", std::string_view("no"))("floats", floats)("ints", ints)("strs", strs)("rows", rows)("none", std::nullopt)(
      "nested", Nested{0.5, 2})
      .if_set("left out", unset)
      .if_set("set", set);
  const std::vector<std::pair<std::string, PyValue>> expected = {
      {"float", PyValue(2.0)},
      {"negative zero", PyValue(-0.0)},
      {"nan", PyValue(nan)},
      {"inf", PyValue(-inf)},
      {"int", PyValue(3)},
      {"bool", PyValue(true)},
      {"str", PyValue("yes")},
      {"view", PyValue("no")},
      {"floats", list_of({1.0, -0.0, 0.1})},
      {"ints", list_of({1, -2})},
      {"strs", list_of({"A", "B"})},
      {"rows", list_of({list_of({1.0, 2.5}), list_of({})})},
      {"none", PyValue()},
      {"nested", dict_of({{"a", 0.5}, {"b", 2}})},
      {"set", PyValue(4.0)},
  };
  ASSERT_EQ(written.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(written[i].first, expected[i].first);
    EXPECT_EQ(write_json(written[i].second), write_json(value_to_json(expected[i].second))) << expected[i].first;
  }
}

// --- The answer of a typed procedure -------------------------------------------

struct In {
  double x;
  void read(InputReader& r) { r(x); }
};
struct Out {
  double y;
  void write(OutputWriter& w) const { w("y", y); }
};

// x < 0 refuses, x == 0 fails otherwise, x = 1 answers a result the check
// rejects, x = 2 one whose check raises.
PyOr<Out> procedure(const In& in) {
  if (in.x < 0) return value_error("x must be >= 0");
  if (in.x == 0) return zero_division_error();
  return Out{in.x};
}
PyOr<double> check(const In& in, const Out& out) {
  if (in.x == 2) return value_error("bad");
  return in.x == 1 ? 0.5 : out.y - in.x;
}

TEST(TypedAnswer, OutcomesAndDebugLinesAsTheAnswerWrappers) {
  struct Case {
    double x;
    const char* outcome;
    const char* written;
  };
  const Case cases[] = {
      {-1, "refusal x must be >= 0", ""},
      {0, "internal error", "internal error: ZeroDivision\n"},
      {1, "outputs y=1.0 residual 0.5", "check failed: residual 0.5\n"},
      {2, "outputs y=2.0 residual nan", "check error: Value(\"bad\")\ncheck failed: residual NaN\n"},
      {3, "outputs y=3.0 residual 0", ""},
  };
  const TypedRun run = typed_detail::run<procedure, check>;
  for (const char* debug : {"1", static_cast<const char*>(nullptr)}) {
    for (const Case& c : cases) {
      if (debug != nullptr)
        setenv("VQ_DEBUG", debug, 1);
      else
        unsetenv("VQ_DEBUG");
      const InputValue x = number_input(c.x);
      const RowArg args[] = {{&x}};
      testing::internal::CaptureStderr();
      const ProcAnswer a = run(std::span<const RowArg>(args));
      const std::string written = testing::internal::GetCapturedStderr();
      unsetenv("VQ_DEBUG");
      std::string outcome;
      if (const auto* r = std::get_if<ProcRefusal>(&a)) outcome = "refusal " + r->message;
      if (std::holds_alternative<ProcInternalError>(a)) outcome = "internal error";
      if (const auto* o = std::get_if<ProcOutputs>(&a)) {
        char residual[32];
        std::snprintf(residual, sizeof residual, "%g", o->residual);
        outcome =
            "outputs " + o->outputs.at(0).first + "=" + write_json(o->outputs.at(0).second) + " residual " + residual;
      }
      EXPECT_EQ(outcome, c.outcome) << c.x;
      EXPECT_EQ(written, debug != nullptr ? c.written : "") << c.x;
    }
  }
  // Arguments that do not read run nothing.
  const InputValue text = text_input("1");
  const RowArg wrong[] = {{&text}};
  EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run(std::span<const RowArg>(wrong))));
}

}  // namespace
}  // namespace tarnek
