#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// The question index: the model's capabilities in words (weighted word sets,
// word rarity, vocabulary, name words, input symbols and signatures) and the
// compiled templates of the pack's documented questions. Built once per
// process and shared read-only between threads.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/form_template.h"
#include "ask/formula_reader.h"
#include "ask/question_parts.h"
#include "ask/words.h"
#include "engine/model.h"
#include "engine/pack.h"

namespace tarnek {

struct WeightedWords {
  float weight = 0.0f;
  WordSet words;
};

// The reader's vocabulary of what an input is, each name once as
// data/reader_words.json writes it: the roles an input plays, the parts of a
// shape it takes (a part with columns, "tiers", is written as its columns'
// parts, in order) and the roles of a result.
#define TARNEK_READER_ROLES(X)             \
  X(Objective, "objective")                \
  X(ConstraintMatrix, "constraint matrix") \
  X(RightHandSide, "right-hand side")      \
  X(Relations, "relations")                \
  X(Sense, "sense")                        \
  X(Hessian, "hessian")                    \
  X(LinearTerm, "linear term")             \
  X(Polynomial, "polynomial")              \
  X(Coefficient, "coefficient")            \
  X(Intercept, "intercept")                \
  X(Drop, "drop")                          \
  X(UnitCost, "unit cost")                 \
  X(FixedCost, "fixed cost")               \
  X(Spread, "spread")                      \
  X(UpperTriangle, "upper triangle")       \
  X(Square, "square")                      \
  X(Precedences, "precedences")            \
  X(Weighted, "weighted")                  \
  X(Directed, "directed")                  \
  X(InPercent, "in percent")               \
  X(OfAChosenKind, "of a chosen kind")     \
  X(PerRow, "per row")                     \
  X(PerColumn, "per column")              \
  X(ToItself, "to itself")                 \
  X(OneToOne, "one to one")                \
  X(Traffic, "traffic")

#define TARNEK_READER_PARTS(X)   \
  X(PairsFirst, "pairs.first")   \
  X(PairsSecond, "pairs.second") \
  X(TiersPrice, "tiers.price")   \
  X(TiersLeast, "tiers.least")   \
  X(Judgments, "judgments")      \
  X(Durations, "durations")      \
  X(Estimates, "estimates")      \
  X(Waiting, "waiting")          \
  X(Servers, "servers")          \
  X(Sources, "sources")           \
  X(ShipSupply, "shipping.supply") \
  X(ShipDemand, "shipping.demand") \
  X(ShipCost, "shipping.cost")

#define TARNEK_RESULT_ROLES(X) X(YesOrNo, "yes or no")

#define TARNEK_ENUMERATOR(enumerator, name) enumerator,
enum class Role : std::uint8_t { TARNEK_READER_ROLES(TARNEK_ENUMERATOR) };
enum class Part : std::uint8_t { TARNEK_READER_PARTS(TARNEK_ENUMERATOR) };
enum class ResultRole : std::uint8_t { TARNEK_RESULT_ROLES(TARNEK_ENUMERATOR) };
#undef TARNEK_ENUMERATOR

// The names, in the order of the enums: a declaration of another is a fault.
std::span<const std::string_view> reader_roles();
std::span<const std::string_view> reader_parts();
std::span<const std::string_view> reader_output_roles();
std::optional<Role> role_named(std::string_view name);
std::optional<Part> part_named(std::string_view name);
std::optional<ResultRole> result_role_named(std::string_view name);

// What the reader's own data (data/reader_words.json) declares of one input
// of a capability: the roles it plays in the reader's vocabulary, the parts
// of a shape it takes, and the names its rows, columns and a row's entries
// go by. The pack's input shape has no field for these.
struct InputRoles {
  std::vector<Role> roles;
  std::vector<Part> parts;
  std::optional<Monomial> term;                   // of the role "coefficient": its term
  std::vector<std::string> rows, columns;         // nouns that name its rows, its columns
  std::vector<std::string> words;                 // nouns a story names it by beyond its meaning
  std::vector<std::vector<std::string>> entries;  // the names of a row's entries, as content words
  std::optional<std::size_t> plus;                // the input whose value is added to a part it takes
  int place = -1;                                 // its place among siblings numbered so (machine 1, 2): -1 none
  std::vector<std::vector<std::string>> denials;  // of a flag: phrases that say its condition does not hold, lower-case words
  std::vector<std::vector<std::string>> affirmations;  // ... and phrases that say it holds
  bool plays(Role role) const;
  bool takes(Part part) const;
};

// What the reader's data declares of one capability: of each input, and the
// roles of each result ("yes or no"), in pack order.
struct CapabilityWords {
  std::vector<InputRoles> inputs;
  std::vector<std::vector<ResultRole>> outputs;
  // Capabilities that answer as this one does for the values both read: a
  // question that says neither is answered by this one.
  std::vector<std::string> answers_alike;
  // The phrases, one of which a question says where it means this
  // capability over a sibling whose answer can differ; empty: none needed.
  std::vector<std::vector<std::string>> said_by;
  // The phrases one of which any question about this capability writes (a
  // game speaks of players, strategies or payoffs); empty: none needed.
  std::vector<std::vector<std::string>> spoken_of_by;
};

// The declarations of the reader's words for a pack, one per procedure in
// pack order; a fault (an unknown capability, input, output, role or part)
// is named with the declaration it is in.
using ReaderWords = std::vector<CapabilityWords>;
std::expected<ReaderWords, std::string> read_reader_words(const ModelPack& pack, std::string_view text);

struct IndexEntry {
  std::string key;
  std::string name;
  std::string topic;
  std::vector<WeightedWords> word_sets;
  std::vector<std::string> texts;
  std::vector<std::vector<std::string>> text_words;  // content words of each text
  std::string summary;
  std::string_view kind;  // "procedure" or "formula"
  // Of a procedure, derived from its name, key and keywords: its terms, and
  // every word written in them, hyphenated words in pieces too.
  std::vector<NameTerm> name_terms;
  WordSet name_pieces;
  // The words that name each input (in pack order), and the output symbols
  // in lower case: what the value reader and the wording checks compare
  // a question's words with.
  std::vector<WordSet> input_words;
  WordSet output_symbols;
  // The pieces of the results' symbols in normal form ("total", "cost" of
  // total_cost), and of each input whether it is a fraction of another
  // amount ("as a fraction of the unit price").
  WordSet output_pieces;
  std::vector<bool> input_shares;
  // The words that name any of its results (output_naming_set of each).
  WordSet result_words;
  // What the reader's data declares of each input and the roles of each
  // result (in pack order).
  std::vector<InputRoles> declared;
  std::vector<std::vector<ResultRole>> output_roles;
  std::vector<std::string> answers_alike;
  std::vector<std::vector<std::string>> said_by, spoken_of_by;
  // The shapes and kinds the capability is made for ("rectangle").
  WordSet shapes;
  // Its keywords no other capability has ("bellman-ford"), each as the
  // lower-case texts of its tokens.
  std::vector<std::vector<std::string>> own_keywords;
  // Each two words written in a row in its name or keywords ("erlang b"):
  // a letter that ends such a pair names no input.
  WordSet name_pairs;
  // The words that say what the capability is and gives: those of its name,
  // keywords, results' meanings and results' symbols.
  WordSet identity;
};

struct NameWords {
  std::vector<std::string> words;  // sorted, distinct
  float weight = 0.0f;             // sum of their idf
};

// (type, kind) pairs of a capability's inputs, sorted.
using InputSignature = std::vector<std::pair<std::string, std::string>>;

struct QuestionIndex {
  std::vector<IndexEntry> entries;  // formula capabilities, then procedures
  std::vector<std::string> vocabulary;
  std::vector<FormTemplate> form_templates;
  std::vector<NameWords> name_words;
  std::unordered_map<std::string, float> idf;
  WordSet symbols;
  std::map<InputSignature, std::vector<std::string>> signatures;
  // For scoring: each word's entries with the heaviest weight of a set of
  // theirs that holds it, in entry order. Derived from the word sets.
  std::unordered_map<std::string, std::vector<std::pair<std::uint32_t, float>>> postings;
};

// The index of a pack, with the reader's words of its capabilities: those
// given, or the built-in ones where the pack is the built-in model's.
QuestionIndex build_question_index(const ModelPack& pack);
QuestionIndex build_question_index(const ModelPack& pack, std::string_view reader_words);

// Appends one weighted set of the content words of the texts.
void add_word_set(std::vector<WeightedWords>& sets, float weight, std::span<const std::string> texts);

InputSignature input_signature(std::span<const ProcInput> inputs, bool required_only);

// Whether an input's meaning says it is a fraction of another amount.
bool is_fraction_of_another(const ProcInput& input);

bool mentions_word(std::span<const IndexEntry> entries, std::size_t entry, std::string_view word);
bool mentions_word(const IndexEntry& entry, std::string_view word);

// The shared index of the built-in model, built on first use.
std::shared_ptr<const QuestionIndex> question_index();
// The shared index of a model (the cache is keyed by the model's identity and
// a fingerprint of its data).
std::shared_ptr<const QuestionIndex> question_index(const Model& model);

// SipHash-1-3 with zero keys over the model's identifying data.
std::uint64_t model_fingerprint(const ModelPack& pack);
std::uint64_t siphash13(std::span<const std::uint8_t> bytes);

// How many indexes the cache holds (at most 64).
std::size_t question_index_cache_size();

}  // namespace tarnek
