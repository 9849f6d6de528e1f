#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// A product mix told as a story: products each earning an amount and using
// amounts of resources, and how much of each resource there is ("Each table
// needs 4 hours of carpentry and 2 hours of finishing, each chair 2 hours of
// carpentry and 2 hours of finishing ... There are 60 carpentry hours and 40
// finishing hours"; "A tray of muffins earns $4 ... A tray of muffins uses 2
// kg of flour and 1 kg of sugar ... It has 40 kg of flour and 30 kg of
// sugar"). Read as the linear program it states: one variable per
// product, one row per resource. Where any number among them is not
// accounted for, nothing is read.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "ask/phrase_table.h"

namespace tarnek {

struct MixRow {
  std::vector<mpq_class> use;  // per product
  std::string relation;        // "<=" or ">="
  mpq_class amount;
  std::size_t first = 0, end = 0;  // the tokens of the amount
};

struct ProductMix {
  std::vector<std::string> products;  // in the order first named
  std::vector<mpq_class> gain;        // the objective's coefficient of each
  int sense = 0;                      // +1 maximise, -1 minimise
  std::vector<MixRow> rows;
  std::vector<std::string> gain_words;  // what the amounts earned are called ("profit", "cost")
  std::vector<std::size_t> numbers;     // the tokens of every number read
  std::size_t first = 0, end = 0;
};

std::optional<ProductMix> find_product_mix(const PhraseInput& in);

}  // namespace tarnek
