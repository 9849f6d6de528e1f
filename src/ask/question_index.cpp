/*
 * Turns a model pack's relations and procedures into a searchable index of words, and keeps
 * finished indexes in a process-wide cache. Each relation or procedure first becomes an entry with
 * weighted word sets; index_with then joins in the declared reader words and derives word rarity,
 * name weights, signatures and postings from the completed entries, so its steps depend on their
 * order. question_index hashes identifying parts of the pack with SipHasher13, looks for the
 * model's address and that hash in the cache, and builds only on a miss. Callers share the result
 * through a const shared_ptr.
 */
#include "ask/question_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>
#include <set>
#include <stdexcept>

#include "ask/lexicon.h"
#include "ask/question_parts.h"
#include "model/model_static.h"
#include "text/chars.h"

namespace tarnek {

namespace {

std::string underscores_to_blanks(std::string text) { return blanks_for_underscores(std::move(text)); }

// Lets a single text go where add_word_set expects a span; the temporary vector lives until that
// call has finished.
std::vector<std::string> one(std::string text) { return {std::move(text)}; }

IndexEntry relation_entry(const Relation& r) {
  IndexEntry e;
  e.key = r.key;
  e.name = r.name;
  e.topic = underscores_to_blanks(r.family);
  if (e.topic.empty()) e.topic = "formulas";
  e.kind = "formula";
  add_word_set(e.word_sets, 4.0f, one(r.name));
  add_word_set(e.word_sets, 3.5f, one(underscores_to_blanks(r.key)));
  add_word_set(e.word_sets, 2.0f, one(underscores_to_blanks(r.family)));
  std::vector<std::string> quantities;
  for (const RelationSymbol& s : r.symbols) quantities.push_back(s.desc + " " + underscores_to_blanks(s.kind));
  add_word_set(e.word_sets, 1.5f, quantities);
  add_word_set(e.word_sets, 1.0f, r.examples);
  add_word_set(e.word_sets, 0.7f, r.assumptions);
  e.texts = r.examples;
  // The equation joins the texts only, so its words reach text_words but by themselves add nothing
  // to the weighted sets, and so nothing to rarity or postings.
  e.texts.push_back(r.equation);
  e.summary = r.equation;
  return e;
}

// An input's words (input_words), and the names its meaning gives one
// thing by a number: "on machine 1" is also "machine1" and "m1".
WordSet input_label_words(const ProcInput& in) {
  WordSet words = input_words(in);
  // How the input is computed, in brackets ("(arrival rate x mean holding
  // time)"): the words of its factors name the factors, not it.
  const std::string& m = in.meaning;
  // Only a bracket holding " x " is treated as a product; other brackets keep their words. A
  // factor word that also stands outside this bracket is kept, and an unclosed bracket ends the
  // scan.
  for (std::size_t open = m.find('('); open != std::string::npos; open = m.find('(', open + 1)) {
    const std::size_t close = m.find(')', open);
    if (close == std::string::npos) break;
    const std::string inside = m.substr(open + 1, close - open - 1);
    if (inside.find(" x ") == std::string::npos) continue;
    const std::vector<std::string> outside = content_words(m.substr(0, open) + " " + m.substr(close + 1));
    for (const std::string& w : content_words(inside))
      if (std::find(outside.begin(), outside.end(), w) == outside.end()) words.erase(w);
  }
  // The initials of its first words ("fixed cost": "fc", "standard
  // deviation": "sd"), as people abbreviate a quantity.
  const std::vector<std::string> first = content_words(in.meaning.substr(0, in.meaning.find('(')));
  // Grows a prefix of up to three initials and stores it from the second word on: three words
  // starting with a, b and c give "ab" and "abc", while a single word gives nothing. This runs
  // after the bracket step, so no erasure there can remove an abbreviation.
  std::string initials;
  for (std::size_t k = 0; k < first.size() && k < 3; ++k) {
    initials += first[k].front();
    if (k >= 1) words.insert(initials);
  }
  const std::vector<Token> tokens = tokenize_text(in.meaning);
  // Writing the bound as k + 1 < size keeps the look-ahead in range and also copes with an empty
  // token list, where size - 1 would wrap around.
  for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
    if (!has_class(tokens[k].lower, lx::IdNoun) || tokens[k + 1].kind != TokenKind::Number) continue;
    words.insert(tokens[k].lower + tokens[k + 1].text);
    words.insert(tokens[k].lower.substr(0, 1) + tokens[k + 1].text);
  }
  return words;
}

// The kind of edges an edge list is made for, unless a flag says which.
void edge_shapes(const Procedure& p, IndexEntry& e) {
  const bool flag =
      std::any_of(e.declared.begin(), e.declared.end(), [](const InputRoles& in) { return in.plays(Role::Directed); });
  for (const ProcInput& in : p.inputs)
    if (in.type == "edges" && !flag)
      for (const KindWritten& kind : kinds_written(tokenize_text(in.meaning))) e.shapes.insert(kind.kind);
}

// Fills what the pack itself says of a procedure. The declared roles, own keywords and text_words
// stay empty here, and index_with adds them afterwards.
IndexEntry procedure_entry(const Procedure& p) {
  IndexEntry e;
  e.key = p.key;
  e.name = p.name;
  e.topic = underscores_to_blanks(p.topic);
  if (e.topic.empty()) e.topic = "other";
  e.kind = "procedure";
  add_word_set(e.word_sets, 4.0f, one(p.name));
  add_word_set(e.word_sets, 3.5f, one(underscores_to_blanks(p.key)));
  add_word_set(e.word_sets, 3.0f, p.keywords);
  // An empty topic adds a set without words, so the fallback topic "other" set above never becomes
  // a searchable word.
  add_word_set(e.word_sets, 2.0f, p.topic.empty() ? std::vector<std::string>{} : one(underscores_to_blanks(p.topic)));
  std::vector<std::string> meanings;
  for (const ProcInput& in : p.inputs) meanings.push_back(in.meaning);
  for (const ProcOutput& out : p.outputs) meanings.push_back(out.meaning);
  add_word_set(e.word_sets, 1.5f, meanings);
  std::vector<std::string> asked = p.templates;
  asked.insert(asked.end(), p.questions.begin(), p.questions.end());
  add_word_set(e.word_sets, 1.0f, asked);
  add_word_set(e.word_sets, 0.7f, one(p.method));
  e.name_terms = name_terms_of(p);
  e.name_pieces = name_pieces_of(p);
  // One set per input in pack order; index_with pairs these with the declared inputs by position,
  // so no input may be skipped.
  for (const ProcInput& in : p.inputs) e.input_words.push_back(input_label_words(in));
  for (const ProcOutput& out : p.outputs) {
    e.output_symbols.insert(to_lower_full(out.symbol));
    const std::string symbol = to_lower_full(out.symbol);
    // Splits the symbol at underscores. For "total_cost", start 0 and end 5 give "total", start 6
    // and end 10 give "cost", and start 11 ends the loop. Taking the minimum with the size turns a
    // failed find into the end of the text.
    for (std::size_t start = 0, end = 0; start <= symbol.size(); start = end + 1) {
      end = std::min(symbol.find('_', start), symbol.size());
      // Leading, trailing or doubled underscores give empty pieces, which are left out.
      if (end > start) e.output_pieces.insert(normalize_word(symbol.substr(start, end - start)));
    }
  }
  for (const ProcInput& in : p.inputs) e.input_shares.push_back(is_fraction_of_another(in));
  for (const ProcOutput& out : p.outputs) e.result_words.merge(output_naming_set(out));
  std::vector<std::string> texts = {p.name};
  texts.insert(texts.end(), p.keywords.begin(), p.keywords.end());
  for (const std::string& text : texts)
    for (std::string& w : content_words(text)) e.identity.insert(std::move(w));
  for (const ProcOutput& out : p.outputs) {
    for (std::string& w : content_words(out.meaning)) e.identity.insert(std::move(w));
    e.identity.insert(normalize_word(to_lower_full(out.symbol)));
  }
  for (const std::string& text : texts) {
    for (const KindWritten& kind : kinds_written(tokenize_text(text))) e.shapes.insert(kind.kind);
    const std::vector<Token> tokens = tokenize_text(text);
    // Pairs are taken within one text, so the last word of the name never pairs with the first
    // word of a keyword. A number or other non-word token between two words also breaks the pair.
    for (std::size_t k = 1; k < tokens.size(); ++k)
      if (tokens[k - 1].kind == TokenKind::Word && tokens[k].kind == TokenKind::Word)
        e.name_pairs.insert(tokens[k - 1].lower + " " + tokens[k].lower);
  }
  e.texts = asked;
  e.texts.push_back(p.method);
  e.summary = p.method;
  return e;
}

std::string lower_text(std::string_view text) { return to_lower_full(text); }

// SipHash-1-3 over a stream of bytes, both keys zero.
class SipHasher13 {
 public:
  // Fills up a partly filled block byte by byte, then takes whole 8-byte blocks directly, then
  // leaves the rest in the tail. The hash therefore depends on the bytes alone and not on how they
  // were split between calls.
  void write(std::span<const std::uint8_t> bytes) {
    std::size_t k = 0;
    for (; k < bytes.size() && length_ % 8 != 0; ++k) push(bytes[k]);
    for (; k + 8 <= bytes.size(); k += 8) {
      std::uint64_t m = 0;
      // Reading from the highest byte down makes the first byte the lowest of the word, the same
      // layout push builds, whatever the machine's byte order.
      for (int b = 7; b >= 0; --b) m = (m << 8) | bytes[k + b];
      compress(m);
      length_ += 8;
    }
    for (; k < bytes.size(); ++k) push(bytes[k]);
  }
  // The closing 0xFF byte, which valid UTF-8 never contains, marks where a text ends: "ab" then
  // "c" hashes other bytes than "a" then "bc".
  void write_text(std::string_view text) {
    write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    write_byte(0xFF);
  }
  void write_byte(std::uint8_t b) { write({&b, 1}); }
  // Writes the count as eight bytes, lowest first, so the hash is the same on machines of either
  // byte order.
  void write_count(std::uint64_t n) {
    std::uint8_t bytes[8];
    for (int k = 0; k < 8; ++k) bytes[k] = static_cast<std::uint8_t>(n >> (8 * k));
    write(bytes);
  }

  void push(std::uint8_t b) {
    // The byte goes to its place in the current block: with length_ at 10 it is shifted by 8 * 2 =
    // 16 bits.
    tail_ |= static_cast<std::uint64_t>(b) << (8 * (length_ % 8));
    ++length_;
    if (length_ % 8 == 0) {
      compress(tail_);
      tail_ = 0;
    }
  }

  // The last block holds the low byte of the length on top of at most seven pending bytes, so the
  // two never overlap. This changes the state, so call it once, after all writes.
  std::uint64_t finish() {
    const std::uint64_t b = (static_cast<std::uint64_t>(length_ & 0xFF) << 56) | tail_;
    compress(b);
    v2_ ^= 0xFF;
    for (int k = 0; k < 3; ++k) round();
    return v0_ ^ v1_ ^ v2_ ^ v3_;
  }

 private:
  // One round for each block is the "1" of SipHash-1-3; the three rounds in finish are the "3".
  void compress(std::uint64_t m) {
    v3_ ^= m;
    round();
    v0_ ^= m;
  }
  // Each step reads what earlier steps wrote, so reordering them changes every fingerprint.
  void round() {
    v0_ += v1_;
    v1_ = std::rotl(v1_, 13);
    v1_ ^= v0_;
    v0_ = std::rotl(v0_, 32);
    v2_ += v3_;
    v3_ = std::rotl(v3_, 16);
    v3_ ^= v2_;
    v0_ += v3_;
    v3_ = std::rotl(v3_, 21);
    v3_ ^= v0_;
    v2_ += v1_;
    v1_ = std::rotl(v1_, 17);
    v1_ ^= v2_;
    v2_ = std::rotl(v2_, 32);
  }

  std::uint64_t v0_ = 0x736f6d6570736575ULL, v1_ = 0x646f72616e646f6dULL, v2_ = 0x6c7967656e657261ULL,
                v3_ = 0x7465646279746573ULL;
  // Holds the length_ % 8 bytes not yet compressed, with zeros above them; push relies on those
  // zeros because it only ORs bytes in.
  std::uint64_t tail_ = 0;
  std::uint64_t length_ = 0;
};

// The cache: the mutex guards only the list, never a build.
struct CacheEntry {
  // Compared by address only and never dereferenced through the cache; the fingerprint tells apart
  // different data met at the same address.
  const Model* model;
  std::uint64_t fingerprint;
  std::shared_ptr<const QuestionIndex> index;
};
constexpr std::size_t kMaxCachedIndexes = 64;
struct IndexCache {
  std::mutex mutex;
  std::vector<CacheEntry> entries;
};
// Never destroyed, so a thread still searching at exit finds it intact.
IndexCache& index_cache() {
  static IndexCache* cache = new IndexCache;
  return *cache;
}

}  // namespace

// Words repeated across the texts are kept once. A set is appended even when no words are found.
void add_word_set(std::vector<WeightedWords>& sets, float weight, std::span<const std::string> texts) {
  WeightedWords set{weight, {}};
  for (const std::string& text : texts)
    for (std::string& w : content_words(text)) set.words.insert(std::move(w));
  sets.push_back(std::move(set));
}

// Sorting makes the signature independent of the order in which inputs are listed, while equal
// pairs stay repeated, so two plain numbers differ from one. An input with no type counts as
// "number".
InputSignature input_signature(std::span<const ProcInput> inputs, bool required_only) {
  InputSignature sig;
  for (const ProcInput& in : inputs) {
    if (required_only && !in.required) continue;
    sig.emplace_back(in.type.empty() ? "number" : in.type, in.kind);
  }
  std::stable_sort(sig.begin(), sig.end());
  return sig;
}

ReaderWords builtin_reader_words(const ModelPack& pack);  // reader_words.cpp

namespace {

// Needs one declaration per procedure in pack order, since declared[i] is read without a check.
// Relations go in first, so procedure i is entry relations.size() + i, which the own-keyword step
// below relies on.
QuestionIndex index_with(const ModelPack& pack, ReaderWords declared) {
  QuestionIndex index;
  for (const Relation& r : pack.relations) index.entries.push_back(relation_entry(r));
  for (std::size_t i = 0; i < pack.procedures.size(); ++i) {
    IndexEntry& e = index.entries.emplace_back(procedure_entry(pack.procedures[i]));
    e.declared = std::move(declared[i].inputs);
    // Declared words are added after the bracket words were erased, so a declared word stays even
    // if it is also a factor. The double bound covers lists of different lengths.
    for (std::size_t k = 0; k < e.declared.size() && k < e.input_words.size(); ++k)
      e.input_words[k].insert(e.declared[k].words.begin(), e.declared[k].words.end());
    e.output_roles = std::move(declared[i].outputs);
    e.answers_alike = std::move(declared[i].answers_alike);
    e.said_by = std::move(declared[i].said_by);
    e.spoken_of_by = std::move(declared[i].spoken_of_by);
    // Has to follow the move into e.declared, because it looks there for a Directed flag.
    edge_shapes(pack.procedures[i], e);
  }
  for (IndexEntry& e : index.entries)
    for (const std::string& text : e.texts) e.text_words.push_back(content_words(text));
  std::unordered_map<std::string, std::uint32_t> keyword_count;
  for (const Procedure& p : pack.procedures)
    for (const std::string& k : p.keywords) ++keyword_count[lower_text(k)];
  for (std::size_t i = 0; i < pack.procedures.size(); ++i)
    for (const std::string& k : pack.procedures[i].keywords) {
      // Lower-casing matches the key used for counting, so keywords that differ only in case count
      // as the same one and neither is kept as own.
      const std::string lower = lower_text(k);
      if (keyword_count[lower] != 1) continue;
      std::vector<std::string> words;
      for (const Token& t : tokenize_text(lower)) words.push_back(t.lower);
      if (!words.empty()) index.entries[pack.relations.size() + i].own_keywords.push_back(std::move(words));
    }

  // Rarity: in how many entries a word occurs, whatever its weights there.
  std::unordered_map<std::string, std::uint32_t> df;
  for (const IndexEntry& e : index.entries) {
    // The sets are joined before counting, so a word in both the name and the keywords of one
    // entry adds one to df, not two.
    WordSet all;
    for (const WeightedWords& set : e.word_sets) all.insert(set.words.begin(), set.words.end());
    for (const std::string& w : all) ++df[w];
  }
  const float n = static_cast<float>(index.entries.empty() ? 1 : index.entries.size());
  for (const auto& [word, count] : df) {
    // Adding 1 keeps the logarithm above zero even for a word found everywhere. With 100 entries,
    // a word in 4 of them gets ln(26), about 3.26, and a word in all 100 gets ln(2), about 0.69.
    const float ratio = n / static_cast<float>(count) + 1.0f;
    index.idf.emplace(word, static_cast<float>(std::log(static_cast<double>(ratio))));
    index.vocabulary.push_back(word);
  }
  // The hash map gives words in no fixed order; sorting makes the vocabulary the same for the same
  // pack.
  std::sort(index.vocabulary.begin(), index.vocabulary.end());

  // A form that does not compile is skipped, so positions in form_templates need not match those
  // in pack.forms.
  for (const JsonValue& form : pack.forms)
    if (auto t = compile_form(pack, form)) index.form_templates.push_back(std::move(*t));

  for (const Relation& r : pack.relations)
    for (const RelationSymbol& s : r.symbols) word_set_insert(index.symbols, lower_text(s.name));
  for (const Procedure& p : pack.procedures)
    for (const ProcInput& in : p.inputs) word_set_insert(index.symbols, lower_text(in.symbol));

  for (const IndexEntry& e : index.entries) {
    NameWords nw;
    nw.words = content_words(e.name);
    std::sort(nw.words.begin(), nw.words.end());
    // Duplicates go before the weights are summed, so a word repeated in a name counts once. The
    // sum needs the idf table filled above.
    nw.words.erase(std::unique(nw.words.begin(), nw.words.end()), nw.words.end());
    for (const std::string& w : nw.words) {
      const auto it = index.idf.find(w);
      nw.weight += it == index.idf.end() ? 0.0f : it->second;
    }
    index.name_words.push_back(std::move(nw));
  }

  for (const Procedure& p : pack.procedures) {
    index.signatures[input_signature(p.inputs, true)].push_back(p.key);
    InputSignature all = input_signature(p.inputs, false);
    // The marker keeps signatures over all inputs apart from those over required inputs only, even
    // where the pairs agree. It is appended after sorting, so a lookup must add it last too.
    all.emplace_back("*", "all");
    index.signatures[all].push_back(p.key);
  }

  for (std::uint32_t i = 0; i < index.entries.size(); ++i) {
    std::unordered_map<std::string, float> heaviest;
    for (const WeightedWords& set : index.entries[i].word_sets)
      for (const std::string& w : set.words) {
        // emplace leaves an existing weight in place, and the maximum is then taken: a word in the
        // name (4.0) and in an example (1.0) is posted once, with 4.0. The outer loop runs upward,
        // which keeps each posting list in entry order.
        auto [it, fresh] = heaviest.emplace(w, set.weight);
        if (!fresh) it->second = std::max(it->second, set.weight);
      }
    for (const auto& [w, weight] : heaviest) index.postings[w].emplace_back(i, weight);
  }
  return index;
}

}  // namespace

QuestionIndex build_question_index(const ModelPack& pack) { return index_with(pack, builtin_reader_words(pack)); }

// Throws std::invalid_argument with the reader's fault text when the declarations cannot be read,
// before any of the index is built.
QuestionIndex build_question_index(const ModelPack& pack, std::string_view reader_words) {
  auto declared = read_reader_words(pack, reader_words);
  if (!declared) throw std::invalid_argument(declared.error());
  return index_with(pack, std::move(*declared));
}

// Tries a lexicon phrase at every token, so the wording may stand anywhere in the meaning.
bool is_fraction_of_another(const ProcInput& input) {
  std::size_t len = 0;
  const std::vector<Token> tokens = tokenize_text(input.meaning);
  for (std::size_t k = 0; k < tokens.size(); ++k)
    if (const LexEntry* e = lexicon_phrase_at(tokens, k, len); e && (e->classes & lx::FractionOf)) return true;
  return false;
}

// Looks for an exact match, so the word must already be in the form content_words gives.
bool mentions_word(const IndexEntry& entry, std::string_view word) {
  const std::string w(word);
  for (const WeightedWords& set : entry.word_sets)
    if (set.words.contains(w)) return true;
  return false;
}

bool mentions_word(std::span<const IndexEntry> entries, std::size_t entry, std::string_view word) {
  return mentions_word(entries[entry], word);
}

std::uint64_t siphash13(std::span<const std::uint8_t> bytes) {
  SipHasher13 h;
  h.write(bytes);
  return h.finish();
}

// Covers the model, version, number of forms, relation keys, and each procedure's key, name and
// counts of templates and inputs. The order of the writes is part of the value.
std::uint64_t model_fingerprint(const ModelPack& pack) {
  SipHasher13 h;
  h.write_text(pack.model);
  h.write_text(pack.version);
  h.write_count(pack.forms.size());
  for (const Relation& r : pack.relations) h.write_text(r.key);
  for (const Procedure& p : pack.procedures) {
    h.write_text(p.key);
    h.write_text(p.name);
    h.write_count(p.templates.size());
    h.write_count(p.inputs.size());
  }
  return h.finish();
}

// Two threads that miss together each build an index and each append it; later lookups return the
// earlier entry.
std::shared_ptr<const QuestionIndex> question_index(const Model& model) {
  const std::uint64_t fingerprint = model_fingerprint(model.pack);
  IndexCache& cache = index_cache();
  {
    std::lock_guard lock(cache.mutex);
    for (const CacheEntry& e : cache.entries)
      if (e.model == &model && e.fingerprint == fingerprint) return e.index;
  }
  // Built outside the lock: searches that hit the cache never wait for it.
  auto index = std::make_shared<const QuestionIndex>(build_question_index(model.pack));
  std::lock_guard lock(cache.mutex);
  // Drops the entry added longest ago, not the one least used. Callers still holding that index
  // keep it alive through their shared_ptr.
  if (cache.entries.size() >= kMaxCachedIndexes) cache.entries.erase(cache.entries.begin());
  cache.entries.push_back({&model, fingerprint, index});
  return index;
}

std::shared_ptr<const QuestionIndex> question_index() { return question_index(model()); }

std::size_t question_index_cache_size() {
  IndexCache& cache = index_cache();
  std::lock_guard lock(cache.mutex);
  return cache.entries.size();
}

}  // namespace tarnek
