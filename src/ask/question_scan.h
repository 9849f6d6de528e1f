#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// A question's values as written, before any capability is chosen: the
// phrase table's cursor walks the tokens pass by pass, and each row read
// leaves a mention (a number and the words that name it, a list, rows of a
// matrix, edges, a range, two lengths, a value assigned to a symbol) or
// holds numbers back (products, dates, numbers inside names). The value
// reader then places the mentions into one capability's inputs.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/lexicon.h"
#include "ask/mention.h"
#include "ask/phrase_table.h"
#include "ask/question_index.h"

namespace tarnek {

struct QuestionScan {
  std::span<const Token> tokens;
  std::vector<lx::Classes> classes;  // each token's lexicon classes
  std::vector<Mention> mentions;     // in written order
  std::vector<std::uint8_t> taken;   // tokens a row took
};

// A relation as a linear program takes it: "<=", ">=" or "=".
std::string relation_text(std::string_view written);

// The mentions of a question; `index` tells symbols of inputs from other
// words before an "=" or ":".
QuestionScan scan_question(const QuestionIndex& index, std::span<const Token> tokens);

// The words of a label capture, each in its normal form.
std::vector<std::string> label_words(std::span<const Token> tokens, Capture at);

}  // namespace tarnek
