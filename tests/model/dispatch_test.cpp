// The procedure dispatcher and its table: key selection, the inputs each
// row's In declares against the built-in pack, defaults of optional inputs,
// literal arguments, and what the dispatcher hands the procedure.
#include "model/dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "model/model_static.h"
#include "runtime/ops.h"

namespace tarnek {
namespace {

// What the last run was handed.
struct Seen {
  int runs = 0;
  // Only the address is of interest: comparing it with the caller's map shows whether a copy was
  // passed.
  const InputMap* inputs = nullptr;
  Literal literal = Literal::None;
};
// recording_run has no argument to report through, so it writes to this global. A test has to
// reset it before each run, or the count carries over from the row before.
Seen seen;

// Has the signature of a procedure, so it can take the place of a row's run member. The outputs
// are fixed and serve only to give the dispatcher an ordinary success to pass back.
ProcAnswer recording_run(const InputMap& inputs, Literal literal) {
  ++seen.runs;
  seen.inputs = &inputs;
  seen.literal = literal;
  return ProcOutputs{{{"r", JsonValue::number(1.0)}}, 0.0};
}

// One sample per declared type.
InputValue sample(const ProcInput& input) {
  // The type names are tested one by one, and whatever is left, an empty type included, is sampled
  // as a number. The values only have the right kind; they need not make a solvable question. A
  // choice must be one of the listed texts, so the first is taken, and at(0) throws if the list is
  // empty.
  if (input.type == "integer") return integer_input(2);
  if (input.type == "text") return text_input("a->b");
  if (input.type == "choice") return text_input(input.choices.at(0));
  if (input.type == "boolean") return boolean_input(true);
  if (input.type == "vector") return vector_input({1.0, 2.5});
  if (input.type == "matrix") return matrix_input({{1.0, 2.0}, {3.0, 4.0}});
  if (input.type == "edges") return edges_input({{"a", "b", 1.5}, {"b", "c", std::nullopt}});
  return number_input(1.5);
}

// The result is a reference, so a key that is not found needs an object that outlives the call.
// The static empty procedure serves for that, and the test goes on with no inputs after the
// recorded failure.
const Procedure& pack_procedure(std::string_view key) {
  const Procedure* p = find_procedure(model().pack.procedures, key);
  if (p == nullptr) {
    ADD_FAILURE() << key << " is not in the pack";
    static const Procedure none;
    return none;
  }
  return *p;
}

// Every input of the capability with its sample.
InputMap sample_inputs(std::string_view key) {
  InputMap inputs;
  for (const ProcInput& input : pack_procedure(key).inputs) inputs.emplace(input.symbol, sample(input));
  return inputs;
}

// The kind an In field takes for an input of the pack's type; a choice may
// also be read as a text.
bool kind_fits(InputKind kind, const std::string& type) {
  // Takes the same type names as sample(), with the same fall to number at the end. A new type
  // needs a line in both functions.
  if (type == "integer") return kind == InputKind::Integer;
  if (type == "text") return kind == InputKind::Text;
  if (type == "choice") return kind == InputKind::Choice || kind == InputKind::Text;
  if (type == "boolean") return kind == InputKind::Boolean;
  if (type == "vector") return kind == InputKind::Vector;
  if (type == "matrix") return kind == InputKind::Matrix;
  if (type == "edges") return kind == InputKind::Edges;
  return kind == InputKind::Number;
}

// Equal sizes, no key twice in the table and a row for each pack key together make the match one
// to one. Any one of these checks alone would let a surplus or a missing row through.
TEST(DispatchTable, OneRowPerPackProcedureWhoseInDeclaresThePacksInputsInOrder) {
  const auto table = dispatch_table();
  const auto& procedures = model().pack.procedures;
  EXPECT_EQ(table.size(), procedures.size());
  std::set<std::string_view> keys;
  for (const DispatchRow& row : table) EXPECT_TRUE(keys.insert(row.key).second) << row.key << " twice";
  for (const Procedure& p : procedures) {
    const DispatchRow* row = find_dispatch_row(p.key);
    ASSERT_NE(row, nullptr) << p.key << " has no row";
    // These three assertions come before declaration() is called below, as calling it through a
    // null pointer would end the whole test program.
    ASSERT_TRUE(row->procedure.built()) << p.key;
    ASSERT_NE(row->procedure.declaration, nullptr) << p.key;
    ASSERT_NE(row->procedure.outcome, nullptr) << p.key;
    const std::vector<DeclaredInput>& declared = row->procedure.declaration().inputs;
    // The loop indexes both lists with one counter, so it may start only when the sizes agree.
    ASSERT_EQ(declared.size(), p.inputs.size()) << p.key;
    for (std::size_t i = 0; i < p.inputs.size(); ++i) {
      const ProcInput& input = p.inputs[i];
      const DeclaredInput& d = declared[i];
      EXPECT_EQ(d.name, input.symbol) << p.key << " input " << i;
      // The two sides are equal when a required input has no fallback and when an optional one has
      // some. A required input with a fallback fails, as does an optional one without.
      EXPECT_EQ(!d.fallback.has_value(), input.required)
          << p.key << " " << input.symbol << ": a default exactly for optional inputs";
      EXPECT_TRUE(kind_fits(d.kind, input.type.empty() ? "number" : input.type))
          << p.key << " " << input.symbol << " is read as kind " << static_cast<int>(d.kind) << ", declared "
          << input.type;
      if (d.kind == InputKind::Choice) {
        // The declared choices are copied into a vector of strings so that they can be compared
        // with the pack's. Vector equality also checks the order.
        EXPECT_EQ(std::vector<std::string>(d.choices.begin(), d.choices.end()), input.choices)
            << p.key << " " << input.symbol << ": the choices in the pack's order";
      }
    }
  }
}

TEST(Dispatcher, RunsTheRowsProcedureOnTheRequestsInputsAndTheRowsLiteral) {
  for (const DispatchRow& row : dispatch_table()) {
    const InputMap inputs = sample_inputs(row.key);
    // The recorder goes into a copy of the row, so the shared table keeps its real procedures for
    // the other tests.
    DispatchRow recorded = row;
    recorded.procedure.run = recording_run;
    seen = Seen{};
    const ProcAnswer a = run_dispatch_row(recorded, inputs);
    EXPECT_TRUE(std::holds_alternative<ProcOutputs>(a)) << row.key;
    EXPECT_EQ(seen.runs, 1) << row.key;
    EXPECT_EQ(seen.inputs, &inputs) << row.key << ": the request's own map";
    EXPECT_EQ(seen.literal, row.literal) << row.key;
  }
}

TEST(Dispatcher, DefaultsOfOptionalInputs) {
  struct Case {
    const char* key;
    const char* input;
    // The default is held as text: 'optimum' with its quotes stands for a text, while 0.0, 1,
    // False and None are written bare.
    const char* fallback;  // as the procedure receives it
  };
  const Case cases[] = {
      {"mmc_staffing", "criterion", "'wait_probability'"},
      {"quadratic_optimum", "goal", "'optimum'"},
      {"critical_point_two_variables", "d", "0.0"},
      {"critical_point_two_variables", "e", "0.0"},
      {"critical_point_two_variables", "f0", "0.0"},
      {"profit_max_linear_demand", "F_", "0.0"},
      {"newsvendor_discrete", "s", "0.0"},
      {"newsvendor_normal", "s", "0.0"},
      {"newsvendor_uniform", "s", "0.0"},
      {"machine_repair_queue", "c", "1"},
      {"fence_max_area", "wall", "False"},
      {"pert_project", "deadline", "None"},
      {"pert_project", "precedences", "None"},
      {"critical_path_method", "precedences", "None"},
      {"littlewood_protection", "capacity", "None"},
      {"linear_program", "relations", "None"},
      {"lp_shadow_prices", "relations", "None"},
      {"lp_two_variable_graphical", "relations", "None"},
      {"integer_program", "relations", "None"},
  };
  for (const Case& c : cases) {
    const DispatchRow* row = find_dispatch_row(c.key);
    ASSERT_NE(row, nullptr) << c.key;
    const std::vector<DeclaredInput>& declared = row->procedure.declaration().inputs;
    const auto input =
        std::find_if(declared.begin(), declared.end(), [&](const DeclaredInput& d) { return d.name == c.input; });
    ASSERT_NE(input, declared.end()) << c.key << " " << c.input;
    // An empty optional is unequal to any text, so an input that has lost its default fails here
    // as well.
    EXPECT_EQ(input->fallback, c.fallback) << c.key << " " << c.input;
  }
}

TEST(Dispatcher, LiteralArgumentsAfterTheInputs) {
  // Only the rows with a literal are listed; a row not found here must have Literal::None. A new
  // row with a literal therefore needs an entry.
  const std::map<std::string_view, Literal> literals = {
      {"integer_program", Literal::False},
      {"assignment_min_cost", Literal::False},
      {"assignment_max_profit", Literal::True},
  };
  for (const DispatchRow& row : dispatch_table()) {
    const auto found = literals.find(row.key);
    EXPECT_EQ(row.literal, found == literals.end() ? Literal::None : found->second) << row.key;
    EXPECT_EQ(row.procedure.declaration().reads_literal, row.literal != Literal::None)
        << row.key << ": the In reads a literal exactly when its row has one";
  }
}

// Runs the real procedures, not the recorder, so the evidence that nothing ran is the work
// counter, read before and after the call.
TEST(Dispatcher, MissingRequiredInputRunsNothing) {
  // Each row without its first required input, then without its last one.
  for (const DispatchRow& row : dispatch_table()) {
    std::vector<std::string_view> required;
    for (const DeclaredInput& d : row.procedure.declaration().inputs)
      if (!d.fallback) required.push_back(d.name);
    // front() and back() below need at least one element. With exactly one required input both
    // name it, and the same case simply runs twice.
    ASSERT_FALSE(required.empty()) << row.key;
    for (std::string_view drop : {required.front(), required.back()}) {
      InputMap inputs = sample_inputs(row.key);
      inputs.erase(std::string(drop));
      const std::uint64_t work = work_counter();
      const ProcAnswer a = run_dispatch_row(row, inputs);
      EXPECT_TRUE(std::holds_alternative<ProcInternalError>(a)) << row.key << " without " << drop;
      EXPECT_EQ(work_counter(), work) << row.key << " without " << drop << ": the procedure counted work";
    }
  }
}

TEST(Dispatcher, KeysMatchExactly) {
  // These inputs are complete for "eoq" and solve in the next line, so in the failures that follow
  // only the key can be the cause.
  const InputMap eoq_inputs{{"D", number_input(1200.0)}, {"S", number_input(50.0)}, {"H", number_input(3.0)}};
  EXPECT_TRUE(std::holds_alternative<ProcOutputs>(run_procedure("eoq", eoq_inputs)));
  for (const char* key : {"EOQ", "Eoq", "eoq ", " eoq", "eo", "eoqx", "", "no_such_capability"}) {
    EXPECT_EQ(find_dispatch_row(key), nullptr) << "'" << key << "'";
    EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run_procedure(key, eoq_inputs))) << "'" << key << "'";
  }
  // The explicit length makes the view four characters long, with the null character as the
  // fourth. A comparison that stopped at the null would take it for "eoq".
  EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run_procedure(std::string_view("eoq\0", 4), eoq_inputs)));
}

TEST(Dispatcher, RowWithoutProcedureGivesTheInternalError) {
  // The empty braces leave the procedure without anything to run. The dispatcher must answer with
  // the same kind of error as for an unknown key, not call it.
  DispatchRow row{"pending", {}};
  EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run_dispatch_row(row, {{"x", number_input(1.0)}})));
}

TEST(Dispatcher, SharedProceduresAndChecks) {
  const DispatchRow* lp = find_dispatch_row("linear_program");
  const DispatchRow* shadow = find_dispatch_row("lp_shadow_prices");
  const DispatchRow* min_cost = find_dispatch_row("assignment_min_cost");
  const DispatchRow* max_profit = find_dispatch_row("assignment_max_profit");
  // All four pointers are tested before any is followed in the comparisons below.
  ASSERT_TRUE(lp && shadow && min_cost && max_profit);
  EXPECT_NE(lp->procedure.run, shadow->procedure.run) << "two procedures";
  EXPECT_EQ(min_cost->procedure.run, max_profit->procedure.run) << "one procedure and check, told apart by the literal";
}

}  // namespace
}  // namespace tarnek
