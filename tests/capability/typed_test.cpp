// The typed procedure boundary: In read from the request's inputs by name
// and kind, and declared; Out written as the dynamic result dict would be;
// and the answer of a typed procedure with its check (the outcomes and
// VQ_DEBUG lines of the answer wrapper).
#include "capability/typed.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/boundary.h"
#include "runtime/containers.h"

namespace tarnek {
namespace {

// The enumerators and kGoals must keep the same order: the choices carry texts only, so a text's
// position is its one tie to an enumerator. "maximum" stands at index 1 and reads as
// Goal::Maximum, whose value is 1.
enum class Goal : std::uint8_t { Minimum, Maximum };
constexpr std::array<std::string_view, 2> kGoals = {"minimum", "maximum"};

// One field of every kind the reader knows, required, then optional with
// its default, then a choice read as an enum.
struct AllKinds {
  // The starting values make a skipped field show: -1 is neither an input that all_given supplies
  // nor a default in read, and flag starts true while the request gives false.
  double number = -1;
  std::int64_t integer = -1;
  bool flag = true;
  // The string views and spans own no data. What they take from a request stays in its InputMap,
  // so that map must outlive this struct.
  std::string_view text;
  std::span<const double> vector;
  std::span<const InputVector> matrix;
  std::span<const InputEdge> edges;
  double some_number = -1;
  std::int64_t some_integer = -1;
  bool some_flag = true;
  std::string_view some_text;
  std::optional<double> maybe_number = -1;
  std::optional<std::string_view> maybe_text = "x";
  std::optional<std::span<const InputEdge>> maybe_edges;
  Goal goal = Goal::Minimum;
  // The same function serves both uses of a reader: filling the fields from a request, and listing
  // the inputs in a Declaration. The order of the calls is therefore the order in which inputs are
  // declared.
  void read(InputReader& r) {
    r("number", number)("integer", integer)("flag", flag)("text", text);
    r("vector", vector)("matrix", matrix)("edges", edges);
    // A third argument that is a value makes the input optional, and it is what the field gets
    // when the request has no such name.
    r("some_number", some_number, 0.25)("some_integer", some_integer, 1)("some_flag", some_flag, false);
    r("some_text", some_text, "optimum")("maybe_number", maybe_number, std::nullopt);
    r("maybe_text", maybe_text, std::nullopt)("maybe_edges", maybe_edges, std::nullopt);
    // Here the third argument is the list of allowed texts, not a default, so goal stays required.
    r("goal", goal, kGoals);
  }
};

// Each optional input is given a value other than its default, such as 3.5 against 0.25 or true
// against false, so a test can tell a value that was read from one that fell back.
InputMap all_given() {
  return {{"number", number_input(2.5)},
          {"integer", integer_input(7)},
          {"flag", boolean_input(false)},
          {"text", text_input("maximize")},
          {"vector", vector_input({1, 2})},
          {"matrix", matrix_input({{1, 2}})},
          {"edges", edges_input({{"a", "b", 1.5}})},
          {"some_number", number_input(3.5)},
          {"some_integer", integer_input(8)},
          {"some_flag", boolean_input(true)},
          {"some_text", text_input("minimum")},
          {"maybe_number", number_input(4.5)},
          {"maybe_text", text_input("<=")},
          {"maybe_edges", edges_input({{"c", "d", std::nullopt}})},
          {"goal", text_input("maximum")}};
}

TEST(InputReader, EveryKindFromTheRequestByItsName) {
  AllKinds in;
  const InputMap inputs = all_given();
  InputReader reader(inputs, Literal::None);
  in.read(reader);
  // The calls inside read report no failure of their own; it shows only in complete(), which has
  // to be asked after read and before the fields are relied on.
  ASSERT_TRUE(reader.complete());
  EXPECT_EQ(in.number, 2.5);
  EXPECT_EQ(in.integer, 7);
  EXPECT_FALSE(in.flag);
  EXPECT_EQ(in.text, "maximize");
  EXPECT_EQ(in.vector.size(), 2u);
  EXPECT_EQ(in.vector.data(), std::get<InputVector>(inputs.at("vector")).data()) << "a view, not a copy";
  ASSERT_EQ(in.matrix.size(), 1u);
  EXPECT_EQ(in.matrix[0][1], 2.0);
  ASSERT_EQ(in.edges.size(), 1u);
  EXPECT_EQ(in.edges[0].to, "b");
  EXPECT_EQ(in.some_number, 3.5);
  EXPECT_EQ(in.some_integer, 8);
  EXPECT_TRUE(in.some_flag);
  EXPECT_EQ(in.some_text, "minimum");
  EXPECT_EQ(in.maybe_number, 4.5);
  EXPECT_EQ(in.maybe_text, "<=");
  ASSERT_TRUE(in.maybe_edges.has_value());
  EXPECT_EQ((*in.maybe_edges)[0].from, "c");
  EXPECT_EQ(in.goal, Goal::Maximum);
}

TEST(InputReader, AnOptionalInputLeftOutIsTheDefaultBesideIt) {
  const InputMap given = all_given();
  // Each round drops one name and then checks all seven optional fields, so a default landing in
  // the wrong field is caught too. Without some_integer, that field is 1 while some_number must
  // still be 3.5.
  for (const char* name :
       {"some_number", "some_integer", "some_flag", "some_text", "maybe_number", "maybe_text", "maybe_edges"}) {
    InputMap inputs = given;
    inputs.erase(name);
    AllKinds in;
    InputReader reader(inputs, Literal::None);
    in.read(reader);
    ASSERT_TRUE(reader.complete()) << name;
    const std::string_view left_out = name;
    EXPECT_EQ(in.some_number, left_out == "some_number" ? 0.25 : 3.5) << name;
    EXPECT_EQ(in.some_integer, left_out == "some_integer" ? 1 : 8) << name;
    // The given flag is true and its default false, so the expected value is simply whether the
    // name was kept.
    EXPECT_EQ(in.some_flag, left_out != "some_flag") << name;
    EXPECT_EQ(in.some_text, left_out == "some_text" ? "optimum" : "minimum") << name;
    EXPECT_EQ(in.maybe_number.has_value(), left_out != "maybe_number") << name;
    EXPECT_EQ(in.maybe_text.has_value(), left_out != "maybe_text") << name;
    EXPECT_EQ(in.maybe_edges.has_value(), left_out != "maybe_edges") << name;
  }
}

TEST(InputReader, InputsMissingOrOfAnotherKindDoNotRead) {
  struct Case {
    const char* what;
    const char* name;
    std::optional<InputValue> value;  // none: left out
  };
  // Each case changes one entry of a complete request, so that entry alone can be the cause of the
  // failure. Kinds are not converted: the integer 2 is no number, and 2.0 is no integer. A default
  // covers only an absent name, so the text "1" for some_number fails instead of giving 0.25.
  // Choices match by case, which rules out "Maximum".
  const Case cases[] = {
      {"a required number left out", "number", std::nullopt},
      {"required edges left out", "edges", std::nullopt},
      {"a choice left out", "goal", std::nullopt},
      {"an integer for a number", "number", integer_input(2)},
      {"a number for an integer", "integer", number_input(2.0)},
      {"a vector for a matrix", "matrix", vector_input({1, 2})},
      {"a text for an optional number", "some_number", text_input("1")},
      {"a number for optional edges", "maybe_edges", number_input(1)},
      {"a text not among the choices", "goal", text_input("Maximum")},
      {"a number for a choice", "goal", number_input(1)},
  };
  for (const Case& c : cases) {
    InputMap inputs = all_given();
    // The name is already in the map, so the value has to be replaced; a plain insert would keep
    // the old one and the case would test nothing.
    if (c.value)
      inputs.insert_or_assign(c.name, *c.value);
    else
      inputs.erase(c.name);
    AllKinds in;
    InputReader reader(inputs, Literal::None);
    in.read(reader);
    EXPECT_FALSE(reader.complete()) << c.what;
  }
}

// The literal comes from the row and not from the request, so it is read without a name.
struct WithLiteral {
  double x = 0;
  bool flag = true;
  void read(InputReader& r) { r("x", x).literal(flag); }
};

TEST(InputReader, TheRowsLiteralIsReadExactlyWhenTheRowHasOne) {
  const InputMap inputs{{"x", number_input(1)}};
  // flag starts true, so it is the False round that proves the field is written; the True round
  // alone would pass even if literal() did nothing.
  for (const Literal literal : {Literal::False, Literal::True}) {
    WithLiteral in;
    InputReader reader(inputs, literal);
    in.read(reader);
    ASSERT_TRUE(reader.complete());
    EXPECT_EQ(in.flag, literal == Literal::True);
  }
  WithLiteral without;
  // A literal has to be both given and read: asking for one that is absent leaves the reader
  // incomplete, and so does ignoring one that is present.
  InputReader no_literal(inputs, Literal::None);
  without.read(no_literal);
  EXPECT_FALSE(no_literal.complete()) << "an In reading a literal the row does not give";
  AllKinds all;
  const InputMap given = all_given();
  InputReader unread(given, Literal::True);
  all.read(unread);
  EXPECT_FALSE(unread.complete()) << "a row's literal the In does not read";
}

TEST(InputReader, DeclaresEachInputWithItsKindAndDefault) {
  Declaration declared;
  // Built on a Declaration, the reader has no request behind it, so the same read call records
  // names, kinds and defaults instead of values.
  InputReader reader(declared);
  AllKinds in;
  in.read(reader);
  std::vector<std::string> seen;
  // Each input is flattened to one line of name, kind number, default and choices, so a mismatch
  // prints as readable text. Defaults are in Python's spelling: False, None, and 'optimum' with
  // its quotes.
  for (const DeclaredInput& d : declared.inputs) {
    std::string line = std::string(d.name) + " " + std::to_string(static_cast<int>(d.kind));
    if (d.fallback) line += " default " + *d.fallback;
    for (std::string_view choice : d.choices) line += " " + std::string(choice);
    seen.push_back(line);
  }
  // The kind numbers are taken from the enum itself, so renumbering InputKind does not upset the
  // expected lines.
  const auto kind = [](InputKind k) { return " " + std::to_string(static_cast<int>(k)); };
  const std::vector<std::string> expected = {
      "number" + kind(InputKind::Number),
      "integer" + kind(InputKind::Integer),
      "flag" + kind(InputKind::Boolean),
      "text" + kind(InputKind::Text),
      "vector" + kind(InputKind::Vector),
      "matrix" + kind(InputKind::Matrix),
      "edges" + kind(InputKind::Edges),
      "some_number" + kind(InputKind::Number) + " default 0.25",
      "some_integer" + kind(InputKind::Integer) + " default 1",
      "some_flag" + kind(InputKind::Boolean) + " default False",
      "some_text" + kind(InputKind::Text) + " default 'optimum'",
      "maybe_number" + kind(InputKind::Number) + " default None",
      "maybe_text" + kind(InputKind::Text) + " default None",
      "maybe_edges" + kind(InputKind::Edges) + " default None",
      "goal" + kind(InputKind::Choice) + " minimum maximum",
  };
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(declared.reads_literal);
  Declaration with_literal;
  InputReader literal_reader(with_literal);
  WithLiteral w;
  w.read(literal_reader);
  EXPECT_TRUE(with_literal.reads_literal);
  EXPECT_EQ(w.flag, true) << "declaring fills no field";
}

// A struct with its own write becomes an object inside the outer one: Nested{0.5, 2} must match
// the dict with a as 0.5 and b as 2.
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
  // Only set gets a value here; unset stays empty, as the initializer belongs to the last name
  // alone.
  const std::optional<double> unset, set = 4.0;
  // An empty value can end in two ways: std::nullopt passed as an entry is written as None, while
  // if_set with an empty optional writes no entry at all. The sixteen calls here therefore give
  // fifteen entries.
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
  // The loop indexes both lists by position, so the sizes must agree first. Matching by position
  // also holds the writer to the order of its calls.
  ASSERT_EQ(written.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(written[i].first, expected[i].first);
    // The entries are compared as written JSON text, since a NaN compared as a number would not
    // equal even itself.
    EXPECT_EQ(write_json(written[i].second), write_json(value_to_json(expected[i].second))) << expected[i].first;
  }
}

// --- The answer of a typed procedure -------------------------------------------

struct In {
  double x;
  void read(InputReader& r) { r("x", x); }
};
struct Out {
  double y;
  void write(OutputWriter& w) const { w("y", y); }
};

// x < 0 refuses, x == 0 fails otherwise, x = 1 answers a result the check
// rejects, x = 2 one whose check raises.
int procedure_runs = 0;
// The function is passed to run as a template argument and so can capture nothing; the count of
// its runs has to live outside it for the test to see.
Result<Out> procedure(const In& in) {
  ++procedure_runs;
  if (in.x < 0) return value_error("x must be >= 0");
  if (in.x == 0) return zero_division_error();
  return Out{in.x};
}
// The returned double is the residual. For x = 3 the output is y = 3, so the residual is 3 - 3 = 0
// and the answer passes.
Result<double> check(const In& in, const Out& out) {
  if (in.x == 2) return value_error("bad");
  return in.x == 1 ? 0.5 : out.y - in.x;
}

TEST(TypedAnswer, OutcomesAndDebugLinesAsTheAnswerWrappers) {
  struct Case {
    double x;
    const char* outcome;
    const char* written;
  };
  // A failed check does not withhold the outputs: x = 1 and x = 2 still answer y, with residual
  // 0.5 or NaN beside it. Of the procedure's own errors, the value error becomes a refusal that
  // keeps its message, and the division by zero an internal error.
  const Case cases[] = {
      {-1, "refusal x must be >= 0", ""},
      {0, "internal error", "internal error: ZeroDivision\n"},
      {1, "outputs y=1.0 residual 0.5", "check failed: residual 0.5\n"},
      {2, "outputs y=2.0 residual nan", "check error: Value(\"bad\")\ncheck failed: residual NaN\n"},
      {3, "outputs y=3.0 residual 0", ""},
  };
  const TypedRun run = typed_detail::run<procedure, check>;
  // The cast gives both elements the type const char*; with a bare nullptr the list would have no
  // single element type to deduce.
  for (const char* debug : {"1", static_cast<const char*>(nullptr)}) {
    for (const Case& c : cases) {
      // The quiet round clears the variable explicitly, so it holds even when the tests are
      // started with VQ_DEBUG set.
      if (debug != nullptr)
        setenv("VQ_DEBUG", debug, 1);
      else
        unsetenv("VQ_DEBUG");
      // The capture encloses just the run, so the text compared below holds no output from
      // anything else.
      testing::internal::CaptureStderr();
      const ProcAnswer a = run({{"x", number_input(c.x)}}, Literal::None);
      const std::string written = testing::internal::GetCapturedStderr();
      unsetenv("VQ_DEBUG");
      std::string outcome;
      if (const auto* r = std::get_if<ProcRefusal>(&a)) outcome = "refusal " + r->message;
      if (std::holds_alternative<ProcInternalError>(a)) outcome = "internal error";
      if (const auto* o = std::get_if<ProcOutputs>(&a)) {
        char residual[32];
        // %g writes the residual 0.0 as "0" and a NaN as "nan", whereas the debug line spells it
        // "NaN"; the table expects each in its own form.
        std::snprintf(residual, sizeof residual, "%g", o->residual);
        outcome =
            "outputs " + o->outputs.at(0).first + "=" + write_json(o->outputs.at(0).second) + " residual " + residual;
      }
      EXPECT_EQ(outcome, c.outcome) << c.x;
      // Only the debug text may depend on the variable: the outcome above is compared with the
      // same string in both rounds.
      EXPECT_EQ(written, debug != nullptr ? c.written : "") << c.x;
    }
  }
  // Inputs that do not read run nothing.
  procedure_runs = 0;
  // The three requests fail in different ways: x of the wrong kind, x absent with only y given,
  // and a row literal that In does not read. The table above ran the procedure ten times, so the
  // count starts again from 0 to show that none of these reaches it.
  EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run({{"x", text_input("1")}}, Literal::None)));
  EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run({{"y", number_input(1)}}, Literal::None)));
  EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run({{"x", number_input(1)}}, Literal::True)));
  EXPECT_EQ(procedure_runs, 0);
}

}  // namespace
}  // namespace tarnek
