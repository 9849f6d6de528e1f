// The procedure dispatcher and its table: key selection, argument order,
// defaults of optional inputs, literal arguments, and the table against the
// built-in pack.
#include "model/dispatch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "capability/inputs.h"
#include "model/model_static.h"
#include "runtime/text.h"

namespace tarnek {
namespace {

// What the last run passed: the procedure's arguments and the map the answer
// function received.
struct Seen {
  int procedure_calls = 0;
  std::vector<std::string> args;  // "kind repr"
  std::set<std::string> answer_inputs;
};
Seen seen;

PyResult recording_procedure(std::vector<PyValue>& args) {
  ++seen.procedure_calls;
  for (const PyValue& a : args) seen.args.push_back(std::string(type_name(a)) + " " + value_repr(a));
  return dict_of({{"r", 1.0}});
}

ProcAnswer recording_answer(PyResult, const InputMap& inputs) {
  for (const auto& [name, value] : inputs) seen.answer_inputs.insert(name);
  return ProcOutputs{{{"r", JsonValue::number(1.0)}}, 0.0};
}

// A typed row's arguments as the dynamic procedure would receive them, and
// the inputs given (not defaulted) in the row's order.
const DispatchRow* recorded_row = nullptr;
ProcAnswer recording_run(std::span<const RowArg> args) {
  ++seen.procedure_calls;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const RowArg& a = args[i];
    const PyValue v = a.given != nullptr ? input_to_value(*a.given) : default_value(a.fallback);
    seen.args.push_back(std::string(type_name(v)) + " " + value_repr(v));
    if (a.given != nullptr && i < recorded_row->input_count())
      seen.answer_inputs.insert(std::string(recorded_row->inputs[i].name));
  }
  return ProcOutputs{{{"r", JsonValue::number(1.0)}}, 0.0};
}

// The real row's inputs and literal, with a procedure that records: a
// typed row's run, or a dynamic row's procedure and answer function.
ProcAnswer run_recorded(std::string_view key, const InputMap& inputs) {
  seen = Seen{};
  const DispatchRow* row = find_dispatch_row(key);
  EXPECT_NE(row, nullptr) << key;
  if (row == nullptr) return ProcInternalError{};
  DispatchRow copy = *row;
  recorded_row = row;
  if (row->procedure.run != nullptr) {
    copy.procedure.run = recording_run;
  } else {
    copy.procedure = {recording_procedure, row->input_count()};
    copy.answer = recording_answer;
  }
  return run_dispatch_row(copy, inputs);
}

// One sample per declared type, and the argument it becomes.
std::pair<InputValue, std::string> sample(const ProcInput& input) {
  if (input.type == "integer") return {integer_input(2), "int 2"};
  if (input.type == "text") return {text_input("a->b"), "str 'a->b'"};
  if (input.type == "choice") return {text_input(input.choices.at(0)), "str '" + input.choices.at(0) + "'"};
  if (input.type == "boolean") return {boolean_input(true), "bool True"};
  if (input.type == "vector") return {vector_input({1.0, 2.5}), "list [1.0, 2.5]"};
  if (input.type == "matrix") return {matrix_input({{1.0, 2.0}, {3.0, 4.0}}), "list [[1.0, 2.0], [3.0, 4.0]]"};
  if (input.type == "edges")
    return {edges_input({{"a", "b", 1.5}, {"b", "c", std::nullopt}}), "list [('a', 'b', 1.5), ('b', 'c')]"};
  return {number_input(1.5), "float 1.5"};
}

const Procedure& pack_procedure(std::string_view key) {
  const Procedure* p = find_procedure(model().pack.procedures, key);
  if (p == nullptr) {
    ADD_FAILURE() << key << " is not in the pack";
    static const Procedure none;
    return none;
  }
  return *p;
}

// Every input of the capability, except the omitted ones, with its sample;
// the arguments expected with the omitted ones replaced by `defaults`.
struct Built {
  InputMap inputs;
  std::vector<std::string> args;
};
Built build_inputs(std::string_view key, const std::map<std::string, std::string>& omitted) {
  Built b;
  for (const ProcInput& input : pack_procedure(key).inputs) {
    const auto gone = omitted.find(input.symbol);
    if (gone != omitted.end()) {
      b.args.push_back(gone->second);
      continue;
    }
    auto [value, arg] = sample(input);
    b.inputs.emplace(input.symbol, std::move(value));
    b.args.push_back(arg);
  }
  return b;
}

TEST(DispatchTable, OneRowPerPackProcedureWithThePacksInputsInOrder) {
  const auto table = dispatch_table();
  const auto& procedures = model().pack.procedures;
  EXPECT_EQ(table.size(), procedures.size());
  std::set<std::string_view> keys;
  for (const DispatchRow& row : table) EXPECT_TRUE(keys.insert(row.key).second) << row.key << " twice";
  for (const Procedure& p : procedures) {
    const DispatchRow* row = find_dispatch_row(p.key);
    ASSERT_NE(row, nullptr) << p.key << " has no row";
    ASSERT_EQ(row->input_count(), p.inputs.size()) << p.key;
    for (std::size_t i = 0; i < p.inputs.size(); ++i) {
      EXPECT_EQ(row->inputs[i].name, p.inputs[i].symbol) << p.key << " input " << i;
      EXPECT_EQ(row->inputs[i].fallback == Default::Required, p.inputs[i].required)
          << p.key << " " << p.inputs[i].symbol << ": a default exactly for optional inputs";
    }
  }
}

TEST(DispatchTable, BuiltRowsCallProceduresOfTheirArgumentCount) {
  for (const DispatchRow& row : dispatch_table()) {
    if (row.procedure.call == nullptr) continue;
    EXPECT_NE(row.answer, nullptr) << row.key;
    EXPECT_EQ(row.procedure.arity, row.input_count() + (row.literal == Literal::None ? 0 : 1)) << row.key;
  }
}

// A typed row's In reads exactly its row's arguments, each by a field of
// the pack's type, whether optional inputs are given or left to their
// defaults; one argument fewer or more does not read.
TEST(DispatchTable, TypedRowsReadTheirArgumentsIntoTheirInputs) {
  int typed_rows = 0;
  for (const DispatchRow& row : dispatch_table()) {
    if (row.procedure.run == nullptr) continue;
    ++typed_rows;
    EXPECT_EQ(row.answer, nullptr) << row.key << ": the check comes with the typed procedure";
    ASSERT_NE(row.procedure.reads, nullptr) << row.key;
    std::map<std::string, std::string> optional;
    for (const ProcInput& input : pack_procedure(row.key).inputs)
      if (!input.required) optional[input.symbol] = "";
    for (const auto& omitted : {std::map<std::string, std::string>{}, optional}) {
      const Built b = build_inputs(row.key, omitted);
      const std::optional<RowArgs> args = row_args(row, b.inputs);
      ASSERT_TRUE(args.has_value()) << row.key;
      EXPECT_TRUE(row.procedure.reads(args->span())) << row.key << " with " << b.inputs.size() << " inputs";
      const std::span<const RowArg> all = args->span();
      EXPECT_FALSE(row.procedure.reads(all.first(all.size() - 1))) << row.key << ": one argument fewer";
      RowArgs more = *args;
      ASSERT_LT(more.count, more.values.size()) << row.key;
      more.values[more.count++] = more.values[0];
      EXPECT_FALSE(row.procedure.reads(more.span())) << row.key << ": one argument more";
    }
  }
  EXPECT_GT(typed_rows, 0);
}

TEST(Dispatcher, EveryRowPassesItsInputsInTheDeclaredOrder) {
  for (const DispatchRow& row : dispatch_table()) {
    Built b = build_inputs(row.key, {});
    if (row.literal != Literal::None) b.args.push_back(row.literal == Literal::True ? "bool True" : "bool False");
    const ProcAnswer a = run_recorded(row.key, b.inputs);
    EXPECT_TRUE(std::holds_alternative<ProcOutputs>(a)) << row.key;
    EXPECT_EQ(seen.args, b.args) << row.key;
  }
}

TEST(Dispatcher, DefaultsOfOptionalInputs) {
  struct Case {
    const char* key;
    std::map<std::string, std::string> omitted;  // input -> the argument passed instead
  };
  const Case cases[] = {
      {"mmc_staffing", {{"criterion", "str 'wait_probability'"}}},
      {"quadratic_optimum", {{"goal", "str 'optimum'"}}},
      {"critical_point_two_variables", {{"d", "float 0.0"}, {"e", "float 0.0"}, {"f0", "float 0.0"}}},
      {"critical_point_two_variables", {{"e", "float 0.0"}}},
      {"profit_max_linear_demand", {{"F_", "float 0.0"}}},
      {"newsvendor_discrete", {{"s", "float 0.0"}}},
      {"newsvendor_normal", {{"s", "float 0.0"}}},
      {"newsvendor_uniform", {{"s", "float 0.0"}}},
      {"machine_repair_queue", {{"c", "int 1"}}},
      {"fence_max_area", {{"wall", "bool False"}}},
      {"pert_project", {{"deadline", "NoneType None"}}},
      {"pert_project", {{"precedences", "NoneType None"}, {"deadline", "NoneType None"}}},
      {"critical_path_method", {{"precedences", "NoneType None"}}},
      {"littlewood_protection", {{"capacity", "NoneType None"}}},
      {"linear_program", {{"relations", "NoneType None"}}},
      {"lp_shadow_prices", {{"relations", "NoneType None"}}},
      {"lp_two_variable_graphical", {{"relations", "NoneType None"}}},
      {"integer_program", {{"relations", "NoneType None"}}},
  };
  for (const Case& c : cases) {
    Built b = build_inputs(c.key, c.omitted);
    const DispatchRow* row = find_dispatch_row(c.key);
    ASSERT_NE(row, nullptr);
    if (row->literal != Literal::None) b.args.push_back(row->literal == Literal::True ? "bool True" : "bool False");
    const ProcAnswer a = run_recorded(c.key, b.inputs);
    EXPECT_TRUE(std::holds_alternative<ProcOutputs>(a)) << c.key;
    EXPECT_EQ(seen.args, b.args) << c.key;
    // The answer function sees the request's inputs only, no default (a
    // typed row: the defaulted arguments arrive as left out).
    for (const auto& [name, arg] : c.omitted) EXPECT_FALSE(seen.answer_inputs.contains(name)) << c.key << " " << name;
    EXPECT_EQ(seen.answer_inputs.size(), b.inputs.size()) << c.key;
  }
}

TEST(Dispatcher, LiteralArgumentsAfterTheInputs) {
  struct Case {
    const char* key;
    const char* last_arg;
  };
  const Case cases[] = {
      {"integer_program", "bool False"},
      {"assignment_min_cost", "bool False"},
      {"assignment_max_profit", "bool True"},
  };
  for (const Case& c : cases) {
    const Built b = build_inputs(c.key, {});
    (void)run_recorded(c.key, b.inputs);
    ASSERT_EQ(seen.args.size(), b.args.size() + 1) << c.key;
    EXPECT_EQ(seen.args.back(), c.last_arg) << c.key;
  }
  // Every other row passes its inputs alone.
  for (const DispatchRow& row : dispatch_table()) {
    const std::string_view k = row.key;
    if (k == "integer_program" || k == "assignment_min_cost" || k == "assignment_max_profit") continue;
    EXPECT_EQ(row.literal, Literal::None) << k;
  }
}

TEST(Dispatcher, MissingRequiredInputRunsNothing) {
  // Each row without its first required input, then without its last one.
  for (const DispatchRow& row : dispatch_table()) {
    std::vector<std::string_view> required;
    for (std::size_t i = 0; i < row.input_count(); ++i)
      if (row.inputs[i].fallback == Default::Required) required.push_back(row.inputs[i].name);
    ASSERT_FALSE(required.empty()) << row.key;
    for (std::string_view drop : {required.front(), required.back()}) {
      Built b = build_inputs(row.key, {});
      b.inputs.erase(std::string(drop));
      const ProcAnswer a = run_recorded(row.key, b.inputs);
      EXPECT_TRUE(std::holds_alternative<ProcInternalError>(a)) << row.key << " without " << drop;
      EXPECT_EQ(seen.procedure_calls, 0) << row.key << " without " << drop;
    }
  }
}

TEST(Dispatcher, KeysMatchExactly) {
  const InputMap eoq_inputs{{"D", number_input(1200.0)}, {"S", number_input(50.0)}, {"H", number_input(3.0)}};
  EXPECT_TRUE(std::holds_alternative<ProcOutputs>(run_procedure("eoq", eoq_inputs)));
  for (const char* key : {"EOQ", "Eoq", "eoq ", " eoq", "eo", "eoqx", "", "no_such_capability"}) {
    EXPECT_EQ(find_dispatch_row(key), nullptr) << "'" << key << "'";
    EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run_procedure(key, eoq_inputs))) << "'" << key << "'";
  }
  EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run_procedure(std::string_view("eoq\0", 4), eoq_inputs)));
}

TEST(Dispatcher, RowWithoutProcedureGivesTheInternalError) {
  DispatchRow row{"pending", {in("x")}, {}, nullptr};
  EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run_dispatch_row(row, {{"x", number_input(1.0)}})));
}

TEST(Dispatcher, SharedProceduresAndAnswerFunctions) {
  const DispatchRow* lp = find_dispatch_row("linear_program");
  const DispatchRow* shadow = find_dispatch_row("lp_shadow_prices");
  const DispatchRow* min_cost = find_dispatch_row("assignment_min_cost");
  const DispatchRow* max_profit = find_dispatch_row("assignment_max_profit");
  ASSERT_TRUE(lp && shadow && min_cost && max_profit);
  if (lp->procedure.call != nullptr && shadow->procedure.call != nullptr) {
    EXPECT_EQ(lp->answer, shadow->answer) << "one answer function for both";
    EXPECT_NE(lp->procedure.call, shadow->procedure.call) << "two procedures";
  }
  if (min_cost->procedure.call != nullptr && max_profit->procedure.call != nullptr) {
    EXPECT_EQ(min_cost->procedure.call, max_profit->procedure.call) << "one procedure, told apart by the literal";
  }
}

}  // namespace
}  // namespace tarnek
