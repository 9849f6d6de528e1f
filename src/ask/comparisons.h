#pragma once
// Pairwise comparisons written in words, read as the upper triangle of
// their matrix: "A vs B 2, A vs C 3, B vs C 1/2", "speed is 3 times as
// important as weight and twice as important as price, and weight equally
// as important as price", "they prefer Rome to Paris 2 to 1 and to Berlin 4
// to 1, and Paris to Berlin 3 to 1". The things
// compared are numbered in the order first named; every pair must be judged
// once.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ask/phrase_table.h"

namespace tarnek {

struct ComparisonRun {
  std::vector<double> judgments;     // a12, a13, ..., a23, ...
  std::vector<std::string> items;    // the things compared, in the order first named
  std::vector<std::size_t> numbers;  // the tokens of the numbers read
  std::size_t first = 0, end = 0;    // the tokens the comparisons span
};

// The comparisons of three things or more, where every pair is judged once.
std::optional<ComparisonRun> find_comparisons(const PhraseInput& in);

}  // namespace tarnek
