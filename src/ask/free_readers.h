#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// The free readers of a question: the value reader, which places a
// question's numbers, lists and choices into one procedure's inputs and
// checks its wording against the procedure; and the wording reader for
// capabilities given as formulas, driven by the pack's reading vocabulary.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ask/question_index.h"
#include "ask/question_scan.h"
#include "ask/reading_record.h"
#include "ask/search.h"
#include "ask/words.h"
#include "engine/pack.h"

namespace tarnek {

// One reading of `proc`, with its needs, unplaced values, doubts, target and
// bonus; never fails.
Reading read_values(const QuestionIndex& index, const ModelPack& pack, const Procedure& proc,
                    std::span<const Token> tokens);
// The same over a question's scan, made once for every capability read.
Reading read_values(const QuestionIndex& index, const ModelPack& pack, const Procedure& proc, const QuestionScan& scan);

// Readings of the best-scored formula capabilities, and notes naming the
// wordings the reader does not read.
std::pair<std::vector<Reading>, std::vector<std::string>> read_wording(const QuestionIndex& index,
                                                                       const ModelPack& pack,
                                                                       std::span<const Token> tokens,
                                                                       std::span<const CapabilityScore> scored);

}  // namespace tarnek
