#pragma once
// The compute bridge: a capability page's input texts become a compute
// request, the engine answers it on the calling thread, and its answer
// becomes what the answer card shows. The request is also written as compact
// JSON text, the one the figures of the same computation ask with.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/model.h"
#include "json/json.h"
#include "model/page_data.h"
#include "model/registry.h"

namespace tarnek {

// One value of an answer as the card shows it.
struct ResultRow {
  std::string symbol;
  std::string meaning;
  std::string display;  // short text
  std::string full;     // every digit
  std::string unit;     // empty for the dimensionless "1"
};

struct ComputeResult {
  Outcome outcome = Outcome::InternalError;
  std::string message;
  std::vector<ResultRow> rows;
  std::string heading;
  std::vector<std::string> assumptions;
  std::optional<std::string> explanation;
  double elapsed_ms = 0.0;
  bool solved = false;
};

struct ComputeOutput {
  ComputeResult result;
  std::string request_text;  // the figures of this computation ask with it
};

// Answers the page on the calling thread. A solved answer stays in the
// thread's answer cache for the figures of the same request.
ComputeOutput compute_request(const ModelEntry& entry, const CapPageData& page);

// The text an input is sent as (trimmed value, then a blank and the unit for
// a kind with a unit), or nothing when its value box is blank.
std::optional<std::string> sent_input_text(const InputRow& input);

// {"key", "inputs", "target"}: the page's inputs in order, without the
// target and the blank ones.
JsonValue compute_request_json(const CapPageData& page);

// The typed value of a trimmed input text for the explanation context: a
// boolean (boolean inputs only), an integer, a finite decimal number, else
// the text itself.
JsonValue typed_input_value(std::string_view trimmed, std::string_view type);

// The engine's text entry: parses the request text, answers it, keeps a
// solved answer in the thread's cache and writes the answer text. An
// unparsable request gives an UNRECOGNIZED_FORMAT answer text.
std::string answer_request_text(const Model& model, std::string_view request_text);

// What the card shows of an answer to the page's request; `model_id` decides
// whether the model description supplies meanings and explanations. The
// answer's values are moved into the rows.
ComputeResult read_answer(Answer answer, const CapPageData& page, std::string_view model_id);

}  // namespace tarnek
