// The largest hostile requests, per capability: each matrix, vector, edge
// list and text input of the pack in turn made about 25 MB long (matrices in
// several shapes), the other inputs at the worked example, the whole request
// parsed and answered by the engine. Every one is refused; none should take a
// second for its size alone.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"
#include "model/page_data.h"

namespace tarnek {
namespace {

constexpr std::size_t kBytes = 25'000'000;
constexpr std::string_view kNumber = "1234.5678901";  // and a separator: 13 bytes an entry
constexpr std::size_t kEntries = kBytes / (kNumber.size() + 1);

std::string matrix_text(std::size_t rows, std::size_t cols) {
  std::string row;
  for (std::size_t j = 0; j < cols; ++j) {
    if (j > 0) row += ' ';
    row += kNumber;
  }
  std::string text;
  text.reserve(rows * (row.size() + 2));
  for (std::size_t i = 0; i < rows; ++i) {
    if (i > 0) text += "; ";
    text += row;
  }
  return text;
}

std::string long_list() { return matrix_text(1, kEntries); }

// Weighted edges "N0-N1 1234.5678901, N1-N2 ...".
std::string edge_text() {
  std::string text;
  text.reserve(kBytes + 64);
  for (std::size_t k = 0; text.size() < kBytes; ++k) {
    if (k > 0) text += ", ";
    text += 'N' + std::to_string(k) + "-N" + std::to_string(k + 1) + ' ';
    text += kNumber;
  }
  return text;
}

// The request as JSON text, every input a JSON string.
std::string request_text(std::string_view key, std::vector<std::pair<std::string, std::string>> inputs) {
  JsonObject members;
  for (auto& [name, value] : inputs) members.emplace_back(name, JsonValue::string(std::move(value)));
  return write_json(JsonValue::object(
      {{"key", JsonValue::string(std::string(key))}, {"inputs", JsonValue::object(std::move(members))}}));
}

struct Hostile {
  std::string key, symbol, type, shape;
};

void answer(benchmark::State& state, const Hostile& h) {
  const std::optional<CapPageData> page = capability_page_data(h.key);
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const InputRow& row : page->inputs) {
    std::string value = row.example_value;
    if (row.symbol == h.symbol) {
      if (h.type == "edges") {
        value = edge_text();
      } else if (h.type == "text") {
        value.assign(kBytes, 'x');
      } else if (h.type == "vector" || h.shape == "row") {
        value = long_list();
      } else if (h.shape == "column") {
        value = matrix_text(kEntries, 1);
      } else if (h.shape == "tall") {
        value = matrix_text(kEntries / 4, 4);
      } else {
        value = matrix_text(1100, kEntries / 1100);
      }
    }
    if (!value.empty()) inputs.emplace_back(row.symbol, std::move(value));
  }
  const std::string text = request_text(h.key, std::move(inputs));
  for (auto _ : state) {
    const auto request = parse_json(text);
    const Answer a = answer_request(model(), *request);
    if (a.outcome == Outcome::Solved) state.SkipWithError("a hostile request was answered");
    benchmark::DoNotOptimize(a);
  }
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void register_benchmarks() {
  for (const Procedure& p : model().pack.procedures) {
    for (const ProcInput& input : p.inputs) {
      std::vector<std::string> shapes;
      if (input.type == "matrix") {
        shapes = {"square", "tall", "row", "column"};
      } else if (input.type == "vector" || input.type == "edges" || input.type == "text") {
        shapes = {"long"};
      }
      for (const std::string& shape : shapes) {
        const Hostile h{p.key, input.symbol, input.type, shape};
        benchmark::RegisterBenchmark(("Hostile/" + p.key + "/" + input.symbol + "/" + shape).c_str(),
                                     [h](benchmark::State& state) { answer(state, h); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
}

}  // namespace
}  // namespace tarnek

// Registered at run time: the model is built first.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  tarnek::register_benchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
