#pragma once
// The question reader's outside face: the window includes this header and no other of ask/.
// Capability search: ranks the model's capabilities for a few typed words,
// tolerating an unfinished last word and small typing errors.
//
//   std::string hits = search_hits("queu", 60);  // JSON array of hits
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question_index.h"

namespace tarnek {

// A vocabulary word a typed word may stand for, weighted 0.5 to 1.0.
struct WeightedTerm {
  std::string term;
  float weight;
};
using ExpansionList = std::vector<WeightedTerm>;

struct CapabilityScore {
  std::uint64_t index;  // entry index in the question index
  float score;
};

// The JSON array text of at most `limit` hits, best first.
std::string search_hits(std::string_view text, std::size_t limit);
// The same over a given index.
std::string search_hits(const QuestionIndex& index, std::string_view text, std::size_t limit);

// Every entry that scores above zero for the queries, best first.
std::vector<CapabilityScore> score_capabilities(const QuestionIndex& index, std::span<const ExpansionList> queries);

// The vocabulary words a typed word may stand for (at most 40, best first);
// `prefix` when the word is still being typed.
ExpansionList expand_word(std::span<const std::string> vocabulary, std::string_view word, bool prefix);

}  // namespace tarnek
