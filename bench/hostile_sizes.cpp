// The largest hostile requests, per capability: each matrix, vector, edge
// list and text input of the pack in turn made about 25 MB long (matrices in
// several shapes), the other inputs at the worked example, given as a text
// and again as JSON arrays (a vector of 12.5 million numbers, matrices of as
// many in each shape, 1.7 million edges), then answered by the engine. The
// request is parsed before the clock starts: the time is the engine's, which
// the desktop's requests (built, not parsed) wait for. Every one is refused,
// within 0.25 s.
#include <benchmark/benchmark.h>

#include <chrono>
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
// As JSON: "7," is 2 bytes an entry.
constexpr std::size_t kJsonEntries = kBytes / 2;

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

// A JSON array of rows x cols numbers 7, as text.
std::string json_matrix(std::size_t rows, std::size_t cols) {
  std::string row = "[";
  for (std::size_t j = 0; j < cols; ++j) row += j > 0 ? ",7" : "7";
  row += "]";
  std::string text = "[";
  text.reserve(rows * (row.size() + 1) + 2);
  for (std::size_t i = 0; i < rows; ++i) {
    if (i > 0) text += ',';
    text += row;
  }
  return text + "]";
}

// [["N0","N1",7],["N1","N2",7],...] of about 25 MB.
std::string json_edges() {
  std::string text = "[";
  text.reserve(kBytes + 64);
  for (std::size_t k = 0; text.size() < kBytes; ++k) {
    if (k > 0) text += ',';
    text += "[\"N" + std::to_string(k) + "\",\"N" + std::to_string(k + 1) + "\",7]";
  }
  return text + "]";
}

struct Hostile {
  std::string key, symbol, type, shape;
  bool json = false;  // the long input as JSON arrays, not as a text
};

// The long input's value: a JSON string of its text, or JSON arrays.
std::string long_value(const Hostile& h) {
  if (h.json) {
    if (h.type == "edges") return json_edges();
    if (h.type == "vector") {
      const std::string one_row = json_matrix(1, kJsonEntries);
      return one_row.substr(1, one_row.size() - 2);
    }
    if (h.shape == "row") return json_matrix(1, kJsonEntries);
    if (h.shape == "column") return json_matrix(kJsonEntries / 2, 1);
    if (h.shape == "tall") return json_matrix(kJsonEntries / 5, 4);
    return json_matrix(1100, kJsonEntries / 1100);
  }
  std::string text;
  if (h.type == "edges") {
    text = edge_text();
  } else if (h.type == "text") {
    text.assign(kBytes, 'x');
  } else if (h.type == "vector" || h.shape == "row") {
    text = long_list();
  } else if (h.shape == "column") {
    text = matrix_text(kEntries, 1);
  } else if (h.shape == "tall") {
    text = matrix_text(kEntries / 4, 4);
  } else {
    text = matrix_text(1100, kEntries / 1100);
  }
  return write_json(JsonValue::string(std::move(text)));
}

void answer(benchmark::State& state, const Hostile& h) {
  const std::optional<CapPageData> page = capability_page_data(h.key);
  std::string text = R"({"key": )" + write_json(JsonValue::string(h.key)) + R"(, "inputs": {)";
  bool first = true;
  for (const InputRow& row : page->inputs) {
    std::string value = row.symbol == h.symbol ? long_value(h) : write_json(JsonValue::string(row.example_value));
    if (row.symbol != h.symbol && row.example_value.empty()) continue;
    text += (first ? "" : ", ") + write_json(JsonValue::string(row.symbol)) + ": " + value;
    first = false;
  }
  text += "}}";
  const auto request = parse_json(text);
  if (!request) {
    state.SkipWithError("the request does not parse");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const Answer a = answer_request(model(), *request);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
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
        for (const bool json : {false, true}) {
          if (json && input.type == "text") continue;
          const Hostile h{p.key, input.symbol, input.type, shape, json};
          benchmark::RegisterBenchmark(
              ("Hostile/" + p.key + "/" + input.symbol + "/" + shape + (json ? "/json" : "/text")).c_str(),
              [h](benchmark::State& state) { answer(state, h); })
              ->Iterations(1)
              ->UseManualTime()
              ->Unit(benchmark::kMillisecond);
        }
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
