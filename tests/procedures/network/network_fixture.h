#pragma once
// Builders for the network tests: a path as edge text, beside the helpers
// every family's tests share.
#include <gtest/gtest.h>

#include <string>

#include "procedures/capability_answers.h"

namespace tarnek::network_test {

using namespace capability_test;

// A path N0-N1, ..., through n nodes, each edge of weight 1, as edge text.
inline std::string path_of(int n) {
  std::string text;
  for (int i = 0; i + 1 < n; ++i) text += (i ? ", N" : "N") + std::to_string(i) + "-N" + std::to_string(i + 1) + " 1";
  return text;
}

}  // namespace tarnek::network_test
