#include "ask/word_forms.h"

namespace tarnek {

// The word a verb form in -ing stands for, when the set holds it: an
// "ordering cost" is the cost of an order, a "holding cost" of holding.
std::string ing_stem_in(const std::string& word, const WordSet& set) {
  if (word.size() < 6 || !word.ends_with("ing")) return {};
  const std::string stem = word.substr(0, word.size() - 3);
  for (const std::string& form : {stem, stem + "e", stem.substr(0, stem.size() - 1)}) {
    if (form == stem.substr(0, stem.size() - 1) && !(stem.size() >= 2 && stem.back() == stem[stem.size() - 2]))
      continue;  // only a doubled consonant drops ("shipping": ship)
    if (set.contains(form)) return form;
  }
  return {};
}

bool ing_form_in(const std::string& verb, const WordSet& set) {
  if (verb.size() < 3) return false;
  if (set.contains(verb + "ing")) return true;
  if (verb.back() == 'e' && set.contains(verb.substr(0, verb.size() - 1) + "ing")) return true;
  return set.contains(verb + verb.back() + "ing");
}

std::string stem_of(std::string_view w) {
  for (const std::string_view suffix : {"ing", "ed", "es", "er", "s", "e"})
    if (w.size() > suffix.size() + 3 && w.ends_with(suffix)) {
      w.remove_suffix(suffix.size());
      break;
    }
  if (w.size() > 3 && w[w.size() - 1] == w[w.size() - 2]) w.remove_suffix(1);  // "cutt" of "cutting"
  return std::string(w);
}

}  // namespace tarnek
