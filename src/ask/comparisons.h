#pragma once
// Pairwise comparisons written in words, read as the upper triangle of
// their matrix: "A vs B 3, A vs C 5, B vs C 2", "price is 5 times as
// important as comfort and 3 times as important as safety, and safety twice
// as important as comfort", "they prefer the Beach to the City 3 to 1 and to
// the Mountains 2 to 1, and the City to the Mountains 1 to 2". The things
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
