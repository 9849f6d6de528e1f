#pragma once
// Test helpers: small model packs written as JSON in a test, and the model
// records they make. A pack that does not load fails the test.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/model.h"
#include "engine/pack.h"
#include "json/json.h"

namespace tarnek::test_support {

// The root members a pack needs around its procedures and forms.
inline std::string pack_text(std::string_view procedures, std::string_view forms = "[]", std::string_view extra = "") {
  std::string text =
      R"({"model": "fixture", "version": "1", "kinds": {"number": {"dim": ["0","0","0","0","0","0","0","0"], "unit": "1"}}, "relations": [], "procedures": )";
  text += procedures;
  text += R"(, "forms": )";
  text += forms;
  if (!extra.empty()) {
    text += ", ";
    text += extra;
  }
  return text + "}";
}

inline ModelPack fixture_pack(std::string_view text) {
  auto pack = load_pack(text);
  EXPECT_TRUE(pack.has_value()) << (pack ? "" : pack.error());
  return pack ? std::move(*pack) : ModelPack{};
}

// A model that lives to the end of the test program, so that caches keyed by
// its address never see it replaced. The program holds every one (a deque
// never moves its elements), so none is lost when a cache lets go of it.
inline const Model& lasting_model(std::string_view pack_json, ProcedureHook hook = {}) {
  static std::mutex mutex;
  static std::deque<Model> models;
  Model m{fixture_pack(pack_json), std::move(hook)};
  std::lock_guard lock(mutex);
  return models.emplace_back(std::move(m));
}

}  // namespace tarnek::test_support
