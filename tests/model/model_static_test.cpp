// The model static and the model entry.
#include "model/model_static.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "embedded.h"
#include "engine/engine.h"
#include "json/json.h"
#include "model/registry.h"

namespace tarnek {
namespace {

TEST(ModelStatic, BuiltOnceAndSharedByAllThreads) {
  // The vector has its full size before the first thread starts, so no slot moves while the
  // threads write, and each writes only its own.
  std::vector<const Model*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = &model(); });
  for (std::thread& t : threads) t.join();
  for (const Model* m : seen) EXPECT_EQ(m, &model());
}

TEST(ModelStatic, HoldsTheBuiltInPackAndTheHook) {
  const Model& m = model();
  EXPECT_EQ(m.pack.model, "optimization");
  EXPECT_EQ(m.pack.distribution, "optimization-tarnek");
  EXPECT_EQ(m.pack.version, "1.0.3");
  // A fixed count: adding a procedure to the pack or taking one out means changing this number
  // too.
  EXPECT_EQ(m.pack.procedures.size(), 72u);
  for (const Procedure& p : m.pack.procedures) EXPECT_TRUE(p.native) << p.key;
  EXPECT_TRUE(static_cast<bool>(m.hook));
}

TEST(ModelStatic, TheEntryNamesTheModelAndReachesTheStatic) {
  const auto entries = model_registry();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].id, "optimization");
  // Compares addresses, so an entry that built a model of its own would fail even with equal
  // contents.
  EXPECT_EQ(&entries[0].model(), &model());
  EXPECT_TRUE(parse_json(entries[0].description).has_value());
}

TEST(ModelStatic, AnEmptyHookAnswersEveryProcedureWithAnInternalError) {
  Model without_hook;
  // Builds a separate model, so that clearing its hook leaves the shared static as it is. A file
  // that is not found becomes empty text, which init_model refuses with an exception, as the last
  // test shows.
  init_model(without_hook, embedded_file("pack.json").value_or(""));
  without_hook.hook = nullptr;
  const JsonValue request = *parse_json(R"({"key": "eoq", "inputs": {"D": 1200, "S": 50, "H": 3}})");
  // The same request is solved with the hook in place, so the error below comes from the missing
  // hook alone.
  EXPECT_EQ(answer_request(model(), request).outcome, Outcome::Solved);
  const Answer a = answer_request(without_hook, request);
  EXPECT_EQ(a.outcome, Outcome::InternalError);
  EXPECT_EQ(a.message,
            "Internal error: this is a defect in the engine, not a property of your question. Please report it "
            "with the question.");
}

TEST(ModelStatic, APackThatDoesNotParseStopsTheInitialisation) {
  // An empty text, a text cut short, and valid JSON whose "procedures" has the wrong type.
  for (const char* text : {"", "{", R"({"procedures": 3})"}) {
    Model m;
    try {
      init_model(m, text);
      ADD_FAILURE() << "'" << text << "' was accepted";
    } catch (const std::logic_error& e) {
      // rfind with start 0 can match only at the beginning, so this tests the prefix. The next
      // line asks that a reason follows it, whatever its wording.
      EXPECT_EQ(std::string(e.what()).rfind("the bundled model data is valid: ", 0), 0u) << e.what();
      EXPECT_GT(std::string(e.what()).size(), std::string("the bundled model data is valid: ").size());
    }
    EXPECT_FALSE(static_cast<bool>(m.hook)) << "nothing is stored";
  }
}

}  // namespace
}  // namespace tarnek
