#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// The parts of a question the readers share: its word pieces, the asked
// sentence and the phrase it asks about, the output it asks for, the inputs
// of a capability still unread, and the tables of data nouns, question verbs
// and statement openers.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/words.h"
#include "engine/pack.h"

namespace tarnek {

// A term of a capability's name or keywords written with numbers or "/"
// ("0/1", "2 x 2", "M/M/c"): its tokens, and its text as written.
struct NameTerm {
  std::vector<Token> tokens;
  std::string text;
  std::string compact;  // lower case, blanks out, "-" as "/": how a question's tokens are compared with it
};

bool is_data_noun(std::string_view word);
bool is_question_verb(std::string_view word);
bool is_statement_opener(std::string_view word);
// Neither a stop word nor a data noun.
bool is_naming_word(std::string_view word);

// The lower texts of the word tokens split at "-", empty pieces dropped,
// apostrophes removed.
std::vector<std::string> question_words(std::span<const Token> tokens);

// A mark that ends a sentence: ".", "?", "!" or ";".
bool is_sentence_mark(const Token& t);

// Whether the tokens from k write the phrase, its words in lower case.
bool writes_phrase_at(std::span<const Token> tokens, std::size_t k, std::span<const std::string> phrase);

// Words that match two kinds of things one to one: "each A ... one B" and
// "each B ... one A" (or "every"), each within a clause; "one B per A" (or
// "for each A") says the first of them.
bool says_one_to_one(std::span<const Token> tokens);

// (start, end): the last question verb (0 when none) and the sentence end
// after it (the token count when none).
std::pair<std::size_t, std::size_t> question_span(std::span<const Token> tokens);

// The asked sentence: the question span, or, without a question verb, a
// last sentence that follows others and ends in "?" or opens with a
// direction ("Minimise the makespan.").
std::pair<std::size_t, std::size_t> asked_span(std::span<const Token> tokens);
// Token k asks: a question verb, or a direction that opens a sentence after
// others ("... . Minimise the makespan.").
bool asks_at(std::span<const Token> tokens, std::size_t k);
// A word that gives a direction: minimise, maximise and their forms.
bool is_direction_verb(std::string_view word);

// The head words of the phrase the question asks about.
std::vector<std::string> asked_phrase_words(std::span<const Token> tokens);
std::vector<std::string> asked_word_forms(std::span<const std::string> words);

// The symbol of the output of `proc` the question asks for.
std::optional<std::string> asked_output(const Procedure& proc, std::span<const Token> tokens);
std::vector<std::size_t> outputs_named_by(std::span<const ProcOutput> outputs, std::string_view word);
// The naming set of an output: its meaning's content words and its symbol's pieces.
WordSet output_naming_set(const ProcOutput& output);

// Inputs of a kind (lists, numbers, choices) whose symbol is not in `read`.
std::vector<const ProcInput*> unread_list_inputs(std::span<const ProcInput> inputs, const WordSet& read);
std::vector<const ProcInput*> unread_number_inputs(std::span<const ProcInput> inputs, const WordSet& read);
std::vector<const ProcInput*> unread_choice_inputs(std::span<const ProcInput> inputs, const WordSet& read);

// An input's meaning's content words and its symbol's normalised pieces.
WordSet input_words(const ProcInput& input);

// The word pieces of a pack text ("wait_probability" -> wait, probability).
std::vector<std::string> text_word_pieces(std::string_view text);

// Words of 3 or more characters that are naming words and not in the set
// (an empty set excludes nothing).
std::vector<std::string> naming_words_not_in(std::span<const std::string> words, const WordSet& set);
WordSet naming_word_set(std::string_view text);
void add_naming_word(WordSet& set, std::string_view word);

// The terms with numbers or "/" of a procedure's name and keywords.
std::vector<NameTerm> name_terms_of(const Procedure& proc);
// A term's text as its tokens are compared: blanks out, "-" as "/" ("M/M/1"
// and "M-M-1" alike).
std::string compact_term(std::string_view lower);
// The words of a procedure's name, key and keywords, lower case, hyphenated
// words in pieces too.
WordSet name_pieces_of(const Procedure& proc);

// The parts of a word between hyphens, apostrophes removed.
std::vector<std::string> word_pieces(std::string_view word);

}  // namespace tarnek
