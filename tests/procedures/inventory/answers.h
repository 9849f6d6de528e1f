#pragma once
// Helpers of the inventory capabilities' tests: those every family's tests
// share, and input maps of plain numbers.
#include <initializer_list>
#include <utility>

#include "procedures/capability_answers.h"

namespace tarnek::inventory_test {

using namespace capability_test;

// An input map of number inputs, as the engine hands it to the hook.
inline InputMap numbers_in(std::initializer_list<std::pair<const char*, double>> values) {
  InputMap m;
  for (const auto& [k, v] : values) m.emplace(k, number_input(v));
  return m;
}

}  // namespace tarnek::inventory_test
