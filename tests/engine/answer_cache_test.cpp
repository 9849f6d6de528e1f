/*
 * Checks the text key made from a request and the single cached answer that each thread holds.
 * answer_request_and_cache solves a request and leaves a solved answer under its key, where
 * answer_cache_lookup finds it; a refused request leaves the slot empty. The slot outlives a
 * single call, so the order of the steps in the cache test matters. A small model with one native
 * procedure supplies both outcomes.
 */
#include "engine/answer_cache.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/engine.h"
#include "json/parsed.h"

namespace tarnek {
namespace {

using test_support::json;

// The key follows the request as written: the order of the inputs and the spelling of a number
// count, so 3 and 3.0 differ. A missing target or inputs equals null, and members the key does not
// use are ignored.
TEST(RequestCacheKey, EqualTextsOnly) {
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {R"({"key": "eoq", "inputs": {"D": 1}})", R"({"key": "eoq", "inputs": {"D": 1}, "target": null})", true},
      {R"({"key": "eoq", "inputs": {"D": 1}})", R"({"inputs": {"D": 1}, "key": "eoq", "other": 5})", true},
      {R"({"key": "eoq", "inputs": {"D": 1}})", R"({"key": "eoq", "inputs": {"D": 1}, "target": "Q"})", false},
      {R"({"key": "eoq", "inputs": {"D": 1, "S": 2}})", R"({"key": "eoq", "inputs": {"S": 2, "D": 1}})", false},
      {R"({"key": "eoq", "inputs": {"D": 3}})", R"({"key": "eoq", "inputs": {"D": 3.0}})", false},
      {R"({"key": "eoq", "inputs": {"D": "3"}})", R"({"key": "eoq", "inputs": {"D": 3}})", false},
      {R"({"key": "eoq"})", R"({"key": "eoq", "inputs": null})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(request_cache_key(json(c.a)) == request_cache_key(json(c.b)), c.equal);
  }
  // Pins the exact text: 1.50 keeps its last zero and the absent target is written as null.
  EXPECT_EQ(request_cache_key(json(R"({"key": "eoq", "inputs": {"D": 1.50}})")), R"(["eoq",{"D":1.50},null])");
}

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const Model& cache_model() {
  static const Model model = [] {
    auto pack = load_pack(R"({"kinds": {}, "relations": [], "procedures": [
      {"key": "half", "name": "Half", "primary": "h", "native": true,
       "inputs": [{"symbol": "x", "type": "number", "meaning": "a number"}],
       "outputs": [{"symbol": "h", "kind": "number", "meaning": "half of x"}]}]})");
    // An x of 5 is solved with h = 2.5; a negative x takes the refusal path.
    return Model{std::move(*pack), [](std::string_view, const InputMap& in) -> ProcAnswer {
                   const double x = std::get<double>(in.at("x"));
                   if (x < 0) return ProcRefusal{"x must not be negative"};
                   return ProcOutputs{{{"h", JsonValue::number(x / 2)}}, 0.0};
                 }};
  }();
  return model;
}

TEST(AnswerCache, HoldsTheLastSolvedAnswerOfThisThread) {
  const JsonValue solved = json(R"({"key": "half", "inputs": {"x": 5}})");
  const JsonValue refused = json(R"({"key": "half", "inputs": {"x": -1}})");
  const std::string key = request_cache_key(solved);

  // Starts from a known state, whatever ran earlier on this thread.
  answer_cache_empty();
  EXPECT_FALSE(answer_cache_lookup(key));

  const Answer a = answer_request_and_cache(cache_model(), solved);
  ASSERT_EQ(a.outcome, Outcome::Solved);
  const auto hit = answer_cache_lookup(key);
  ASSERT_TRUE(hit);
  EXPECT_EQ(write_answer_json(hit->first), write_answer_json(a));
  EXPECT_FALSE(answer_cache_lookup(request_cache_key(json(R"({"key": "half", "inputs": {"x": 5.0}})"))));

  // Another thread has its own, empty slot.
  bool other_thread_hit = true;
  // The flag starts as true, so the check passes only if the lookup ran and missed; join makes the
  // result safe to read.
  std::thread([&] { other_thread_hit = answer_cache_lookup(key).has_value(); }).join();
  EXPECT_FALSE(other_thread_hit);

  // Any other outcome empties the slot, so a following figures request recomputes.
  EXPECT_EQ(answer_request_and_cache(cache_model(), refused).outcome, Outcome::InvalidInput);
  EXPECT_FALSE(answer_cache_lookup(key));
  EXPECT_FALSE(answer_cache_lookup(request_cache_key(refused)));

  // Stores an entry directly, without a request, to show that the number kept beside the answer
  // comes back with it.
  answer_cache_store(CachedAnswer{a, "k", 42});
  const auto stored = answer_cache_lookup("k");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->second, 42u);
  answer_cache_empty();
  EXPECT_FALSE(answer_cache_lookup("k"));
}

}  // namespace
}  // namespace tarnek
