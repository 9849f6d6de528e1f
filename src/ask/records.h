#pragma once
// Records: several things each given the same attributes in the same order
// ("a rope (2 kg, value 6), a lamp (1 kg, value 9)", "20 papers on 15% of
// days, 25 papers on 45%", "X costs $350, weighs 3 kg and lasts 6 h; Y costs
// $410, ..."). Each attribute is known by its signature: the unit or word
// written with its number.
#include <cstddef>
#include <string>
#include <vector>

#include "ask/phrase_table.h"

namespace tarnek {

struct RecordRun {
  std::vector<std::vector<std::size_t>> cells;  // [record][attribute]: the number's token
  std::vector<std::string> signatures;          // of each attribute
  std::size_t first = 0, end = 0;               // the tokens the records span
};

// The signature of the number at token k: "%" for a percentage, its unit,
// the word after it, or else the word before it (past a currency sign);
// empty where none of these is written.
std::string number_signature(const PhraseInput& in, std::size_t k);

// The runs of at least two records of two to four attributes, within a
// sentence, among the numbers no row took.
std::vector<RecordRun> find_records(const PhraseInput& in);

}  // namespace tarnek
