#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// Clauses and phrases: the words around a position of a question, the noun
// phrase that starts at one, and the margin-guarded pairing of stated values
// with the inputs they belong to.
#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/words.h"

namespace tarnek {

struct NounPhrase {
  std::vector<std::string> head;       // at most 8 words
  std::vector<std::string> qualifier;  // at most 6 words, after "of", "in", ...
};

struct ContextWord {
  std::string word;  // one hyphen part, normalised
  float weight;
};

struct MarginAssignment {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (row, column), in the order taken
  std::vector<std::size_t> free_rows;
  std::vector<std::size_t> free_columns;
};

using WordWeights = std::unordered_map<std::string, float>;
using ScoreMatrix = std::vector<std::vector<float>>;

// The noun phrase of the tokens from `start` up to min(end, size).
// In a question (`asked`), a phrase of several words of the lexicon after
// the head qualifies it ("the time waiting in line").
NounPhrase noun_phrase(std::span<const Token> tokens, std::size_t start, std::size_t end, bool asked = false);

// A capital letter after a noun that names things in a series ("grant A
// ..., grant B ..., grant C costs 15"): a name, no symbol of an input.
bool letter_of_a_series(std::span<const Token> tokens, std::size_t k);
// The words before `position` and after `position + span` inside the clause,
// nearest first, weighted by distance.
std::vector<ContextWord> context_words(std::span<const Token> tokens, std::size_t position, std::size_t span);
// The positions of the word tokens that context_words takes its words from.
std::vector<std::size_t> context_positions(std::span<const Token> tokens, std::size_t position, std::size_t span);

// How well context words match a word set; rare words (by the weights) count more.
float context_score(std::span<const ContextWord> context, const WordSet& set, const WordWeights& weights);

// A greedy one-to-one pairing of rows with columns that refuses a winner not
// leading its rivals by `ratio`.
MarginAssignment assign_by_margin(const ScoreMatrix& matrix, float ratio);

// The words of A that are not in B and are not "how", in A's order.
std::vector<std::string> words_outside(const WordSet& a, const WordSet& b);

}  // namespace tarnek
