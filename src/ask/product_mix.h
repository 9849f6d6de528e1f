#pragma once
// A product mix told as a story: products each earning an amount and using
// amounts of resources, and how much of each resource there is ("Each truck
// needs 2 hours of moulding and 1 hour of painting, each doll 1 hour of
// moulding and 2 hours of painting ... There are 100 moulding hours and 80
// painting hours"; "A barrel of lager earns €50 profit ... Lager needs 3 kg
// of malt and 1 kg of hops per barrel ... 180 kg of malt and 100 kg of hops
// are available"). Read as the linear program it states: one variable per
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
