// The wording reader for capabilities given as formulas: the pack's reading
// vocabulary (terms), its labels of asked quantities and its kinds place the
// question's stated values on a formula's quantities.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ask/free_readers.h"
#include "ask/lexicon.h"
#include "ask/phrases.h"
#include "ask/question_parts.h"
#include "ask/written_values.h"
#include "runtime/text.h"

namespace tarnek {

namespace {

// A cap on how many scored capabilities read() looks at, counted from the front of the list. An
// entry whose key belongs to no relation still uses up one of the 40 places.
constexpr std::size_t kMaxFormulaEntries = 40;

// A phrase's words occur one after the other in the word list.
bool occurs(std::span<const std::string> phrase, std::span<const std::string> words) {
  // An empty phrase must fail here: std::equal over an empty range is true, so a term without
  // words would otherwise match every question.
  if (phrase.empty() || phrase.size() > words.size()) return false;
  for (std::size_t s = 0; s + phrase.size() <= words.size(); ++s)
    if (std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<std::ptrdiff_t>(s))) return true;
  return false;
}

const JsonArray& array_member(const JsonValue& terms, std::string_view name) {
  // Static, because the function returns a reference: a local array would be gone by the time the
  // caller loops over it. A missing member and one that is not an array both read as no entries.
  static const JsonArray empty;
  const JsonValue* v = terms.find(name);
  return v != nullptr && v->is_array() ? v->as_array() : empty;
}

// The fallback stands in for a missing member or one that is not a string. A member holding an
// empty string comes back empty, which is why given_values() tests the role once more.
std::string text_member(const JsonValue& entry, std::string_view name, std::string fallback = "") {
  const JsonValue* v = entry.find(name);
  return v != nullptr && v->is_string() ? v->as_string() : fallback;
}

// One number of the question, its unit kept in the text. A number without a unit keeps the default
// Dimensions{} and is compared with the kinds' dimensions like any other.
struct StatedValue {
  std::string text;
  std::vector<ContextWord> context;
  Dimensions dimension{};
};

// The quantity the question asks for, as a phrase of the pack's labels names it. The role "plain"
// matches a symbol of any role in asked_symbol().
struct Label {
  std::vector<std::string> words;
  std::string kind, role;
};

// Reads one question, once: the steps of read() fill the members, the const methods then only look
// at them, and read() moves the notes out at its end. The index, the pack and the tokens are
// borrowed and must outlive the reader.
class WordingReader {
 public:
  WordingReader(const QuestionIndex& index, const ModelPack& pack, std::span<const Token> tokens)
      : index_(index), pack_(pack), t_(tokens), qw_(question_words(tokens)) {}

  // The order of the steps matters: kind_tags() looks at the stated values, role_default_notes()
  // needs the tags of both steps that set them, and best_label() searches the asked words. The
  // notes must be complete before the loop, since each reading copies them into its doubts.
  std::pair<std::vector<Reading>, std::vector<std::string>> read(std::span<const CapabilityScore> scored) {
    phrase_notes();
    stated_values();
    kind_tags();
    role_default_notes();
    asked_words();
    best_label();
    std::vector<Reading> readings;
    for (std::size_t k = 0; k < std::min(scored.size(), kMaxFormulaEntries); ++k) {
      const std::string& key = index_.entries[scored[k].index].key;
      const auto f =
          std::find_if(pack_.relations.begin(), pack_.relations.end(), [&](const Relation& r) { return r.key == key; });
      if (f == pack_.relations.end()) continue;
      if (auto reading = read_formula(*f, scored[k].score)) readings.push_back(std::move(*reading));
    }
    // Without a label asked_symbol() finds nothing, so this note comes with an empty list of
    // readings and tells why it is empty.
    if (!label_) notes_.push_back("the asked quantity is not named");
    return {std::move(readings), std::move(notes_)};
  }

 private:
  const Kind* kind_of(const std::string& name) const {
    const auto it = pack_.kinds.find(name);
    return it == pack_.kinds.end() ? nullptr : &it->second;
  }

  // Steps 2 and 3: wordings the reader refuses to read.
  void phrase_notes() {
    // A match does not stop the reading. It leaves a note, which read_formula() later adds to the
    // doubts of each reading.
    const auto scan = [&](std::string_view member, bool by_prefix) {
      for (const JsonValue& entry : array_member(pack_.terms, member)) {
        if (!entry.is_string()) continue;
        const std::vector<std::string> words = text_word_pieces(entry.as_string());
        bool found = occurs(words, qw_);
        // A single word of six letters or more also matches as a beginning, so a term "optimal" is
        // found in "optimally". Shorter words must match whole, as they begin too many unrelated
        // ones.
        if (!found && by_prefix && words.size() == 1 && words[0].size() >= 6 && !qw_.empty())
          found = std::any_of(qw_.begin(), qw_.end(), [&](const std::string& q) { return q.starts_with(words[0]); });
        if (found) notes_.push_back("the wording '" + entry.as_string() + "' is not read by this reader");
      }
    };
    scan("unsupported", false);
    scan("sign", true);
    scan("refine", true);
    for (const JsonValue& entry : array_member(pack_.terms, "context")) {
      const JsonValue* phrase = entry.find("phrase");
      if (phrase == nullptr || !phrase->is_string()) continue;
      if (occurs(text_word_pieces(phrase->as_string()), qw_)) tags_.insert(text_member(entry, "tag"));
    }
  }

  // Step 5: every number outside an exponent, with its unit and context.
  void stated_values() {
    // The loop has no step of its own, because a number takes its unit's tokens with it: "5 kg"
    // moves k by two. A digit inside a unit is thus not read as a second value.
    for (std::size_t k = 0; k < t_.size();) {
      const Token& t = t_[k];
      if (t.kind == TokenKind::Group) {
        notes_.push_back("a list of values");
      } else if (t.kind == TokenKind::Number && !(k > 0 && t_[k - 1].text == "^")) {
        // The number after "^" never gets here, so the 2 of "x^2" is no stated value. It would
        // otherwise have to find a symbol in given_values() and could cost the formula its
        // reading.
        StatedValue v;
        std::size_t span = 0;
        v.text = t.text;
        if (const auto u = read_unit_after(t_, k)) {
          v.text += " " + u->text;
          span = u->count;
          v.dimension = u->unit.dims;
        }
        v.context = context_words(t_, k, span);
        values_.push_back(std::move(v));
        k += span + 1;
        continue;
      }
      ++k;
    }
  }

  // Step 6: a stated value of a kind's dimension sets the kind's tag.
  void kind_tags() {
    if (values_.empty()) return;
    const JsonValue* tags = pack_.terms.find("kind_tags");
    if (tags == nullptr || !tags->is_object()) return;
    for (const auto& [kind_name, tag] : tags->as_object()) {
      const Kind* kind = kind_of(kind_name);
      // A kind without a dimension is passed over, since a bare number would fit it and set its
      // tag whatever the number counts.
      if (kind == nullptr || is_dimensionless(kind->dim)) continue;
      if (std::any_of(values_.begin(), values_.end(), [&](const StatedValue& v) { return v.dimension == kind->dim; }))
        tags_.insert(tag.is_string() ? tag.as_string() : std::string());
    }
  }

  // Step 7.
  void role_default_notes() {
    for (const JsonValue& entry : array_member(pack_.terms, "role_default_tags"))
      if (entry.is_string() && tags_.contains(entry.as_string()))
        notes_.push_back("the wording sets which state a stated quantity belongs to");
  }

  // Step 8: the words of the asked phrase, "how" kept.
  void asked_words() {
    const auto [start, end] = question_span(t_);
    // "how" goes in first, so that a label phrase that begins with it can match the words after
    // it.
    if (start < t_.size() && (token_classes(t_[start]) & lx::How)) asked_.push_back(t_[start].lower);
    for (const std::string& w : asked_phrase_words(t_))
      for (const std::string& piece : word_pieces(w))  // split at "-"
        asked_.push_back(piece);
    // asked_ keeps the words as written, in order, for matching label phrases. asked_set_ holds
    // their normal forms without stop words, for comparing with descriptions.
    for (const std::string& w : asked_) {
      std::string form = normalize_word(w);
      if (!is_stop_word(form)) asked_set_.insert(std::move(form));
    }
  }

  // Step 9: the longest label phrase among the asked words; two of one length
  // that name different quantities leave none.
  void best_label() {
    // The pointers reach into pack_.labels, which stays unchanged meanwhile. Sorting by phrase
    // settles which one is kept when several of the same length name the same quantity; its words
    // are the ones taken out of remaining_ below.
    std::vector<std::pair<std::string, const std::pair<std::string, std::string>*>> labels;
    for (const auto& [phrase, kind_role] : pack_.labels) labels.emplace_back(phrase, &kind_role);
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t best = 0;
    bool conflict = false;
    for (const auto& [phrase, kind_role] : labels) {
      std::vector<std::string> words = text_word_pieces(phrase);
      const std::size_t n = words.size();
      if (n < best || n < 1 || n > asked_.size() || !occurs(words, asked_)) continue;
      // A longer phrase also clears a conflict between shorter ones. With "unit cost price" asked,
      // "cost" and "price" may conflict at length 1, but "unit cost" then wins with length 2.
      if (n > best) {
        label_ = Label{std::move(words), kind_role->first, kind_role->second};
        best = n;
        conflict = false;
      } else if (kind_role->first != label_->kind || kind_role->second != label_->role) {
        conflict = true;
      }
    }
    if (conflict) label_.reset();
    if (!label_) return;
    WordSet label_words;
    for (const std::string& w : label_->words) label_words.insert(normalize_word(w));
    remaining_ = words_outside(asked_set_, label_words);
    // Sorted because read_formula() reports only the first word that does not fit, which should
    // not depend on the order of a set.
    std::sort(remaining_.begin(), remaining_.end());
  }

  WordSet desc_words(const RelationSymbol& q) const {
    WordSet set;
    for (std::string& w : content_words(q.desc)) set.insert(std::move(w));
    return set;
  }

  // Step 11: one formula capability's reading, or none.
  std::optional<Reading> read_formula(const Relation& f, float score) const {
    // The label must settle on one symbol of this formula, or the formula gives no reading at all.
    const RelationSymbol* asked = asked_symbol(f);
    if (asked == nullptr) return std::nullopt;
    Reading r;
    r.key = f.key;
    r.target = asked->name;
    r.score = score;
    // Tags weigh differently by side: a required one that is not set only adds a doubt, while an
    // excluded one that is set drops the formula.
    for (const std::string& tag : f.requires_words)
      if (!tags_.contains(tag)) r.doubts.push_back("the situation '" + blanks(tag) + "' is not stated");
    if (!tags_.empty() && std::any_of(f.excludes_words.begin(), f.excludes_words.end(),
                                      [&](const std::string& tag) { return tags_.contains(tag); }))
      return std::nullopt;
    std::vector<const RelationSymbol*> given;
    for (const RelationSymbol& q : f.symbols)
      if (q.name != asked->name) given.push_back(&q);
    auto value_of = given_values(given);
    if (!value_of) return std::nullopt;
    // A symbol without a value is needed from the user unless it has a default that applies. A tag
    // listed in the default's "unless" switches the default off. A default that applies is not
    // written into the inputs here.
    for (std::size_t c = 0; c < given.size(); ++c) {
      if ((*value_of)[c]) continue;
      const auto& def = given[c]->default_value;
      if (!def || std::any_of(def->unless.begin(), def->unless.end(),
                              [&](const std::string& tag) { return tags_.contains(tag); }))
        r.needs.push_back(given[c]->name);
    }
    for (const RelationSymbol& q : f.symbols)
      for (std::size_t c = 0; c < given.size(); ++c)
        if (given[c] == &q && (*value_of)[c]) r.inputs.emplace_back(q.name, RequestValue(*(*value_of)[c]));
    r.doubts.insert(r.doubts.end(), notes_.begin(), notes_.end());
    // The words that may describe the asked symbol: those of its description and the pieces of its
    // kind and role, so a kind "unit_cost" admits both "unit" and "cost". An asked word outside
    // them raises a doubt.
    WordSet asked_words = desc_words(*asked);
    for (const std::string& text : {asked->kind, asked->role})
      for (const std::string& piece : word_pieces_at(text, '_')) asked_words.insert(normalize_word(piece));
    for (const std::string& w : remaining_)
      if (!asked_words.contains(w) && !is_data_noun(w)) {
        r.doubts.push_back("the asked '" + w + "' is not part of " + asked->desc);
        break;
      }
    return r;
  }

  // The symbol of the formula the label asks for: the one of its kind, or
  // among several the one whose words the asked words share most.
  const RelationSymbol* asked_symbol(const Relation& f) const {
    if (!label_) return nullptr;
    std::vector<const RelationSymbol*> labelled;
    for (const RelationSymbol& q : f.symbols)
      if (q.kind == label_->kind && (label_->role == "plain" || q.role == label_->role)) labelled.push_back(&q);
    if (labelled.size() <= 1) return labelled.empty() ? nullptr : labelled[0];
    std::vector<std::pair<std::size_t, const RelationSymbol*>> counts;
    for (const RelationSymbol* q : labelled) {
      std::size_t shared = 0;
      // contains() adds 0 or 1, and desc_words() is a set, so a word repeated in the description
      // counts once.
      for (const std::string& w : desc_words(*q)) shared += asked_set_.contains(w);
      counts.emplace_back(shared, q);
    }
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // At least two symbols are left here, so counts[1] exists. Counts of 2 and 1 choose the first
    // symbol; 2 and 2, or no shared word at all, choose none rather than guess.
    if (counts[0].first == 0 || counts[0].first == counts[1].first) return nullptr;
    return counts[0].second;
  }

  // The values of the given symbols: each written value by the margin
  // assignment over values of the symbol's dimension, then the values the
  // question implies by a phrase ("at sea level"); nothing when a written
  // value is left over.
  std::optional<std::vector<std::optional<std::string>>> given_values(
      const std::vector<const RelationSymbol*>& given) const {
    // A symbol is recognised by its description and by each label phrase of exactly its kind and
    // role, so words from either can draw a value to it.
    std::vector<WordSet> given_words;
    for (const RelationSymbol* q : given) {
      WordSet words = desc_words(*q);
      for (const auto& [phrase, kind_role] : pack_.labels)
        if (kind_role.first == q->kind && kind_role.second == q->role)
          for (std::string& w : content_words(phrase)) words.insert(std::move(w));
      given_words.push_back(std::move(words));
    }
    // One row for each stated value, one column for each given symbol. A cell stays 0 where the
    // dimensions differ or the symbol's kind is unknown.
    ScoreMatrix m(values_.size(), std::vector<float>(given.size(), 0.0f));
    if (!pack_.kinds.empty()) {
      for (std::size_t v = 0; v < values_.size(); ++v) {
        std::size_t same = 0;
        for (const RelationSymbol* q : given)
          if (const Kind* k = kind_of(q->kind); k != nullptr && k->dim == values_[v].dimension) ++same;
        for (std::size_t c = 0; c < given.size(); ++c) {
          const Kind* k = kind_of(given[c]->kind);
          if (k == nullptr || k->dim != values_[v].dimension) continue;
          // The words around the value decide between symbols of one dimension. When only one
          // given symbol has that dimension, it gets 1 more, so a lone mass symbol can take "5 kg"
          // even if no words agree.
          m[v][c] = context_score(values_[v].context, given_words[c], index_.idf) + (same == 1 ? 1.0f : 0.0f);
        }
      }
    }
    const MarginAssignment a = assign_by_margin(m, 1.25f);
    // A stated value that finds no symbol means the formula does not account for the question, so
    // the whole reading is given up.
    if (!a.free_rows.empty()) return std::nullopt;
    std::vector<std::optional<std::string>> value_of(given.size());
    for (const auto& [v, c] : a.pairs) value_of[c] = values_[v].text;
    for (const JsonValue& entry : array_member(pack_.terms, "implied")) {
      const JsonValue* phrase = entry.find("phrase");
      if (phrase == nullptr || !phrase->is_string() || !occurs(text_word_pieces(phrase->as_string()), qw_)) continue;
      const std::string kind = text_member(entry, "kind");
      std::string role = text_member(entry, "role", "plain");
      if (role.empty()) role = "plain";
      const JsonValue* value = entry.find("value");
      const double x =
          value != nullptr && value->is_number() ? number_value(*value) : std::numeric_limits<double>::quiet_NaN();
      // An implied value goes to the first symbol of its kind and role that is still empty, so a
      // written value wins over it. Here "plain" is compared as it stands and does not match other
      // roles.
      for (std::size_t c = 0; c < given.size(); ++c)
        if (given[c]->kind == kind && given[c]->role == role && !value_of[c]) {
          value_of[c] = float_repr(x) + " " + text_member(entry, "unit");
          break;
        }
    }
    return value_of;
  }

  static std::string blanks(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
  }

  static std::vector<std::string> word_pieces_at(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last piece is stored too. Separators side by
    // side give an empty piece, and an empty text gives one.
    for (std::size_t k = 0; k <= text.size(); ++k) {
      if (k < text.size() && text[k] != sep) continue;
      out.push_back(text.substr(start, k - start));
      start = k + 1;
    }
    return out;
  }

  const QuestionIndex& index_;
  const ModelPack& pack_;
  std::span<const Token> t_;
  std::vector<std::string> qw_;
  std::vector<std::string> notes_;
  // The situations the question states, from its context phrases and from the dimensions of its
  // values. They decide required and excluded words and whether defaults apply.
  WordSet tags_;
  std::vector<StatedValue> values_;
  std::vector<std::string> asked_;
  WordSet asked_set_;
  std::optional<Label> label_;
  // The asked words the label does not cover; empty when there is no label.
  std::vector<std::string> remaining_;
};

}  // namespace

std::pair<std::vector<Reading>, std::vector<std::string>> read_wording(const QuestionIndex& index,
                                                                       const ModelPack& pack,
                                                                       std::span<const Token> tokens,
                                                                       std::span<const CapabilityScore> scored) {
  // A new reader for each call, so no tags, values or notes pass from one question to the next.
  return WordingReader(index, pack, tokens).read(scored);
}

}  // namespace tarnek
