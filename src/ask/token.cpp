/*
 * Matches symbol tokens and turns token runs back into text.
 */
#include "ask/token.h"

namespace tarnek {

bool is_mark(const Token& t, std::string_view text) { return t.kind == TokenKind::Symbol && t.text == text; }

std::string joined_tokens(std::span<const Token> tokens) {
  std::string out;
  for (const Token& t : tokens) {
    // White space between tokens shrinks to one blank; none leads the result.
    if (!out.empty() && t.spaced) out += ' ';
    out += t.text;
  }
  return out;
}

}  // namespace tarnek
