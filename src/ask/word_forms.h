#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// The forms of a word that the readers take for one another. The normal
// form (normalize_word) reads the lexicon's classes and the lexicon's
// phrase lookup reads it, so it stands in lexicon.h.
#include <string>
#include <string_view>

#include "ask/words.h"

namespace tarnek {

// The word a verb form in -ing stands for, when the set holds it
// ("ordering" for order, "shipping" for ship); empty otherwise.
std::string ing_stem_in(const std::string& word, const WordSet& set);

// Whether the set holds the -ing form of a verb ("waiting" for wait,
// "serving" for serve, "shipping" for ship).
bool ing_form_in(const std::string& verb, const WordSet& set);

// The stem two forms of one verb share ("sanded", "sanding": "sand").
std::string stem_of(std::string_view w);

}  // namespace tarnek
