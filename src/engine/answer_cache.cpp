/*
 * Answers requests and remembers the last solved answer with its key and work count. Storing
 * overwrites the single slot, and a lookup hits only when its key equals the stored one. The slot
 * is thread-local, so it needs no lock, but an answer stored on one thread is not found from
 * another.
 */
#include "engine/answer_cache.h"

#include "engine/engine.h"
#include "runtime/ops.h"

namespace tarnek {

namespace {

std::optional<CachedAnswer>& slot() {
  thread_local std::optional<CachedAnswer> cached;
  return cached;
}

}  // namespace

std::string request_cache_key(const JsonValue& request) {
  const auto member = [&](std::string_view name) {
    const JsonValue* v = request.find(name);
    return v != nullptr ? *v : JsonValue();
  };
  return write_json(JsonValue::array({member("key"), member("inputs"), member("target")}));
}

void answer_cache_store(CachedAnswer entry) { slot() = std::move(entry); }

void answer_cache_empty() { slot().reset(); }

std::optional<std::pair<Answer, std::uint64_t>> answer_cache_lookup(std::string_view key) {
  const auto& cached = slot();
  if (!cached || cached->key != key) return std::nullopt;
  return std::pair{cached->answer, cached->work};
}

Answer answer_request_and_cache(const Model& model, const JsonValue& request) {
  const std::uint64_t before = work_counter();
  Answer answer = answer_request(model, request);
  const std::uint64_t work = work_counter() - before;
  if (answer.outcome == Outcome::Solved) {
    answer_cache_store(CachedAnswer{answer, request_cache_key(request), work});
  } else {
    // An unsolved request also drops the older answer, so the slot never outlives the request that
    // filled it.
    answer_cache_empty();
  }
  return answer;
}

}  // namespace tarnek
