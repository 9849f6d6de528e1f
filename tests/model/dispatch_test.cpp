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

#include "model/model_static.h"

namespace tarnek {
namespace {

// What the last run passed: each argument as "input <name>" (the request's
// input of that name), "default <fallback>" (left out) or "literal <bool>",
// and the names of the inputs given.
struct Seen {
  int procedure_calls = 0;
  std::vector<std::string> args;
  std::set<std::string> given;
};
Seen seen;
const InputMap* recorded_inputs = nullptr;

std::string fallback_name(Default fallback) {
  switch (fallback) {
    case Default::Required:
      return "Required";
    case Default::None:
      return "None";
    case Default::False:
      return "False";
    case Default::Zero:
      return "Zero";
    case Default::One:
      return "One";
    case Default::Optimum:
      return "Optimum";
    case Default::WaitProbability:
      return "WaitProbability";
  }
  return "?";
}

ProcAnswer recording_run(std::span<const RowArg> args) {
  ++seen.procedure_calls;
  for (const RowArg& a : args) {
    if (a.given == nullptr) {
      seen.args.push_back("default " + fallback_name(a.fallback));
      continue;
    }
    std::string arg;
    for (const auto& [name, value] : *recorded_inputs)
      if (&value == a.given) arg = "input " + name;
    if (arg.empty()) {
      const bool* literal = std::get_if<bool>(a.given);
      arg = literal != nullptr ? (*literal ? "literal True" : "literal False") : "(not from the request)";
    } else {
      seen.given.insert(arg.substr(6));
    }
    seen.args.push_back(arg);
  }
  return ProcOutputs{{{"r", JsonValue::number(1.0)}}, 0.0};
}

// The real row's inputs and literal, with a procedure that records.
ProcAnswer run_recorded(std::string_view key, const InputMap& inputs) {
  seen = Seen{};
  const DispatchRow* row = find_dispatch_row(key);
  EXPECT_NE(row, nullptr) << key;
  if (row == nullptr) return ProcInternalError{};
  DispatchRow copy = *row;
  copy.procedure.run = recording_run;
  recorded_inputs = &inputs;
  return run_dispatch_row(copy, inputs);
}

// One sample per declared type.
InputValue sample(const ProcInput& input) {
  if (input.type == "integer") return integer_input(2);
  if (input.type == "text") return text_input("a->b");
  if (input.type == "choice") return text_input(input.choices.at(0));
  if (input.type == "boolean") return boolean_input(true);
  if (input.type == "vector") return vector_input({1.0, 2.5});
  if (input.type == "matrix") return matrix_input({{1.0, 2.0}, {3.0, 4.0}});
  if (input.type == "edges") return edges_input({{"a", "b", 1.5}, {"b", "c", std::nullopt}});
  return number_input(1.5);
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
// the arguments expected, the omitted ones as their defaults.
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
    b.inputs.emplace(input.symbol, sample(input));
    b.args.push_back("input " + input.symbol);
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

// A typed row's In reads exactly its row's arguments, each by a field of
// the pack's type, whether optional inputs are given or left to their
// defaults; one argument fewer or more does not read.
TEST(DispatchTable, TypedRowsReadTheirArgumentsIntoTheirInputs) {
  for (const DispatchRow& row : dispatch_table()) {
    ASSERT_TRUE(row.procedure.built()) << row.key;
    ASSERT_NE(row.procedure.reads, nullptr) << row.key;
    ASSERT_NE(row.procedure.outcome, nullptr) << row.key;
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
}

TEST(Dispatcher, EveryRowPassesItsInputsInTheDeclaredOrder) {
  for (const DispatchRow& row : dispatch_table()) {
    Built b = build_inputs(row.key, {});
    if (row.literal != Literal::None) b.args.push_back(row.literal == Literal::True ? "literal True" : "literal False");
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
      {"mmc_staffing", {{"criterion", "default WaitProbability"}}},
      {"quadratic_optimum", {{"goal", "default Optimum"}}},
      {"critical_point_two_variables", {{"d", "default Zero"}, {"e", "default Zero"}, {"f0", "default Zero"}}},
      {"critical_point_two_variables", {{"e", "default Zero"}}},
      {"profit_max_linear_demand", {{"F_", "default Zero"}}},
      {"newsvendor_discrete", {{"s", "default Zero"}}},
      {"newsvendor_normal", {{"s", "default Zero"}}},
      {"newsvendor_uniform", {{"s", "default Zero"}}},
      {"machine_repair_queue", {{"c", "default One"}}},
      {"fence_max_area", {{"wall", "default False"}}},
      {"pert_project", {{"deadline", "default None"}}},
      {"pert_project", {{"precedences", "default None"}, {"deadline", "default None"}}},
      {"critical_path_method", {{"precedences", "default None"}}},
      {"littlewood_protection", {{"capacity", "default None"}}},
      {"linear_program", {{"relations", "default None"}}},
      {"lp_shadow_prices", {{"relations", "default None"}}},
      {"lp_two_variable_graphical", {{"relations", "default None"}}},
      {"integer_program", {{"relations", "default None"}}},
  };
  for (const Case& c : cases) {
    Built b = build_inputs(c.key, c.omitted);
    const DispatchRow* row = find_dispatch_row(c.key);
    ASSERT_NE(row, nullptr);
    if (row->literal != Literal::None)
      b.args.push_back(row->literal == Literal::True ? "literal True" : "literal False");
    const ProcAnswer a = run_recorded(c.key, b.inputs);
    EXPECT_TRUE(std::holds_alternative<ProcOutputs>(a)) << c.key;
    EXPECT_EQ(seen.args, b.args) << c.key;
    // The defaulted arguments arrive as left out; the given ones as the
    // request's own inputs.
    for (const auto& [name, arg] : c.omitted) EXPECT_FALSE(seen.given.contains(name)) << c.key << " " << name;
    EXPECT_EQ(seen.given.size(), b.inputs.size()) << c.key;
  }
}

TEST(Dispatcher, LiteralArgumentsAfterTheInputs) {
  struct Case {
    const char* key;
    const char* last_arg;
  };
  const Case cases[] = {
      {"integer_program", "literal False"},
      {"assignment_min_cost", "literal False"},
      {"assignment_max_profit", "literal True"},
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
  DispatchRow row{"pending", {in("x")}, {}};
  EXPECT_TRUE(std::holds_alternative<ProcInternalError>(run_dispatch_row(row, {{"x", number_input(1.0)}})));
}

TEST(Dispatcher, SharedProceduresAndChecks) {
  const DispatchRow* lp = find_dispatch_row("linear_program");
  const DispatchRow* shadow = find_dispatch_row("lp_shadow_prices");
  const DispatchRow* min_cost = find_dispatch_row("assignment_min_cost");
  const DispatchRow* max_profit = find_dispatch_row("assignment_max_profit");
  ASSERT_TRUE(lp && shadow && min_cost && max_profit);
  EXPECT_NE(lp->procedure.run, shadow->procedure.run) << "two procedures";
  EXPECT_EQ(min_cost->procedure.run, max_profit->procedure.run) << "one procedure and check, told apart by the literal";
}

}  // namespace
}  // namespace tarnek
