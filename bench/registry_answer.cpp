// One compute request on the procedure road: the engine, the registry's hook,
// the procedure and its check; and the dispatcher alone.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "json/json.h"
#include "model/dispatch.h"
#include "model/model_static.h"

namespace tarnek {
namespace {

void BM_AnswerRequestEoq(benchmark::State& state) {
  const Model& m = model();
  const JsonValue request = *parse_json(R"({"key": "eoq", "inputs": {"D": 1200, "S": 50, "H": 3}})");
  for (auto _ : state) benchmark::DoNotOptimize(answer_request(m, request));
}
BENCHMARK(BM_AnswerRequestEoq);

void BM_RunProcedureEoq(benchmark::State& state) {
  const InputMap inputs{{"D", number_input(1200.0)}, {"S", number_input(50.0)}, {"H", number_input(3.0)}};
  for (auto _ : state) benchmark::DoNotOptimize(run_procedure("eoq", inputs));
}
BENCHMARK(BM_RunProcedureEoq);

// The key lookup at the end of the table.
void BM_FindLastRow(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(find_dispatch_row("unconstrained_quadratic_min"));
}
BENCHMARK(BM_FindLastRow);

}  // namespace
}  // namespace tarnek
