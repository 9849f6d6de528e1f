#pragma once
// Internal to the reader. The builders of the phrase table's shapes: each
// turns a match of any row of its shape into the mentions it stands for,
// with the checks every writing of that shape must pass. A builder that
// declines leaves the cursor to try the next row.
#include <optional>
#include <span>
#include <vector>

#include "ask/phrase_table.h"
#include "ask/question_scan.h"

namespace tarnek {

// Pairs: items opened by a capture `a` (the first of a pair; an item
// without one is said of the last item's first), with `b` (its second, or
// each of its seconds) and `v` the values written for it (a number, a
// fraction, a count or a multiple in words, a bracketed list), divided by
// those of `w` ("3 to 1"). With no values the pairs are choices; with one
// each, judgments of every pair of the things compared; with two each, a
// grid of the two parties' values.
std::optional<std::vector<Mention>> build_pairs(const PhraseMatch& m, std::span<const Token> tokens);

}  // namespace tarnek
