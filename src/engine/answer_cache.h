#pragma once
// The per-thread cache of the last solved answer, so that a job's figures
// need not compute the same request again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/answer.h"
#include "engine/model.h"
#include "json/json.h"

namespace tarnek {

// The compact JSON text of [key, inputs, target] as they stand in the
// request (null for a missing member): equal texts mean equal requests.
std::string request_cache_key(const JsonValue& request);

struct CachedAnswer {
  Answer answer;       // a SOLVED answer
  std::string key;     // its request's cache key
  std::uint64_t work;  // work units the computation used
};

// This thread's slot.
void answer_cache_store(CachedAnswer entry);
void answer_cache_empty();
// A copy of the stored answer and its work count when the keys are equal.
std::optional<std::pair<Answer, std::uint64_t>> answer_cache_lookup(std::string_view key);

// Answers the request and leaves the slot reflecting it: the answer and the
// work it took when SOLVED, empty otherwise.
Answer answer_request_and_cache(const Model& model, const JsonValue& request);

}  // namespace tarnek
