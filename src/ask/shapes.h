#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// The builders of the phrase table's shapes: each
// turns a match of any row of its shape into the mentions it stands for,
// with the checks every writing of that shape must pass. A builder gives
// the mentions; none (an empty list) where the writing is not of its shape
// after all, so that the cursor tries the next row; or nothing where it is
// but breaks a check, so that its numbers are held with the row's doubt.
//
// Each shape's builder reads a match by capture names declared once here,
// beside it; a row writes only the names its shape's builder reads, and
// every name is written by a row of its shape (phrase_table_test.cpp).
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "ask/layout.h"
#include "ask/lexicon.h"
#include "ask/mention.h"
#include "ask/phrase_table.h"

namespace tarnek {

// Value (read by the scanner, question_scan.cpp): a number `number` (over
// `denominator` where it is a fraction) named by `label`; a list `list`; a
// symbol `symbol` assigned rows, a list or one value; room to wait
// `waiting` (the part "waiting"); a risk of running out `risk`; a
// percentage of a quantity not given `percent_of`; two lengths `side` and
// `other_side`; a range `low` to `high`, or written as one `range`; where
// a path starts and ends, `from` and `to`.
namespace value_captures {
inline constexpr std::string_view kNumber = "number", kDenominator = "denominator", kLabel = "label", kList = "list",
                                  kSymbol = "symbol", kAssignedRows = "assigned_rows", kAssignedList = "assigned_list",
                                  kAssignedValue = "assigned_value", kWaiting = "waiting", kRisk = "risk",
                                  kPercentOf = "percent_of", kSide = "side", kOtherSide = "other_side", kLow = "low",
                                  kHigh = "high", kRange = "range", kFrom = "from", kTo = "to";
inline constexpr std::string_view kAll[] = {kNumber,       kDenominator,   kLabel,   kList,  kSymbol,    kAssignedRows,
                                            kAssignedList, kAssignedValue, kWaiting, kRisk,  kPercentOf, kSide,
                                            kOtherSide,    kLow,           kHigh,    kRange, kFrom,      kTo};
}  // namespace value_captures

// Hold (read by the scanner): two factors of a product, `factor` and
// `other_factor`, held with the row's doubt; an amount or a list counted in
// thousands or millions, `scaled` or `scaled_list`; a number inside a name,
// `name_part` (`name_alone` where only that number is held, the words
// around it left to label the value after it), or the numbers of a header
// of numbered things, `numbered_ids`. A row that writes none of these holds its numbers as no
// values.
namespace hold_captures {
inline constexpr std::string_view kFactor = "factor", kOtherFactor = "other_factor", kScaled = "scaled",
                                  kScaledList = "scaled_list", kNamePart = "name_part", kNameAlone = "name_alone",
                                  kNumberedIds = "numbered_ids";
inline constexpr std::string_view kAll[] = {kFactor,    kOtherFactor, kScaled,      kScaledList,
                                             kNamePart, kNameAlone,   kNumberedIds};
}  // namespace hold_captures

// Pairs: edges written as a run (`hyphen_edges`, `arrow_edges`,
// `triple_edges`) or one by its ends `from` and `to`, weighed by `weight`
// (read by the scanner); or a story's items `item` opened by a capture
// `first` (the first of a pair; an item without one is said of the last
// item's first), with `second` (its second, or each of its seconds) and
// `value` the values written for it (a number, a fraction, a count or a
// multiple in words, a bracketed list), divided by those of `against` ("3
// to 1"). With no values the pairs are choices; with one each, judgments
// of every pair of the things compared; with two each, a grid of the two
// parties' values.
namespace pairs_captures {
inline constexpr std::string_view kItem = "item", kFirst = "first", kSecond = "second", kValue = "value",
                                  kAgainst = "against", kHyphenEdges = "hyphen_edges", kArrowEdges = "arrow_edges",
                                  kTripleEdges = "triple_edges", kFrom = "from", kTo = "to", kWeight = "weight";
inline constexpr std::string_view kAll[] = {kItem,       kFirst,       kSecond, kValue, kAgainst, kHyphenEdges,
                                            kArrowEdges, kTripleEdges, kFrom,   kTo,    kWeight};
}  // namespace pairs_captures
std::optional<std::vector<Mention>> build_pairs(const PhraseMatch& m, std::span<const Token> tokens);

// Grid: rows of a matrix, each named (`named_rows`) or divided by
// semicolons (`semicolon_rows`, named by `label`), read by the scanner; or
// two strategies said case by case: the two strategies `strategy` ("High
// or Low"), then items `item` each a payoff `payoff` and the words
// `case_word` of its case, which name the first party's strategy and then
// the second's (`all_cases` one for both); every cell once. The other
// party's payoffs `other_payoff`, in the same cases, where written.
namespace grid_captures {
inline constexpr std::string_view kNamedRows = "named_rows", kSemicolonRows = "semicolon_rows", kLabel = "label",
                                  kStrategy = "strategy", kItem = "item", kPayoff = "payoff", kCaseWord = "case_word",
                                  kAllCases = "all_cases", kOtherPayoff = "other_payoff";
inline constexpr std::string_view kAll[] = {kNamedRows, kSemicolonRows, kLabel,    kStrategy,   kItem,
                                            kPayoff,    kCaseWord,      kAllCases, kOtherPayoff};
}  // namespace grid_captures
std::optional<std::vector<Mention>> build_case_grid(const PhraseMatch& m, std::span<const Token> tokens);

// The signature of a number: "%" for a percentage, its unit, the word
// after it, or else the word before it (past a currency sign); empty where
// none of these is written. Records know their attributes by it.
std::string number_signature(const PhraseInput& in, Capture number);

// Records: the numbers `number` of one sentence from the cursor's on. Two
// to four attributes, each known by its signature, repeated in the same
// order by two records or more from the first number; the longest such
// run. One row per record; each attribute's words those around its first
// number.
namespace records_captures {
inline constexpr std::string_view kNumber = "number";
inline constexpr std::string_view kAll[] = {kNumber};
}  // namespace records_captures
std::optional<std::vector<Mention>> build_records(const PhraseMatch& m, const PhraseInput& in);

// Precedence: one activity before another, the names `from` before those
// `to` (read by the scanner); or activities `item` each named by a letter
// `letter`, described by the words of `description`, with its clause after
// its time verb: numbers `time` (its time, or three estimates lowest
// first), order words `order_word` and the words `clause_word` that name
// the activities it waits for (by letter or by a word of one description
// alone). The letters run from A on; every activity has a time of the same
// kind. A list of the times and the precedences; all in a row where the
// question says so and names none.
namespace precedence_captures {
inline constexpr std::string_view kFrom = "from", kTo = "to", kItem = "item", kLetter = "letter",
                                  kDescription = "description", kTime = "time", kOrderWord = "order_word",
                                  kClauseWord = "clause_word";
inline constexpr std::string_view kAll[] = {kFrom, kTo, kItem, kLetter, kDescription, kTime, kOrderWord, kClauseWord};
}  // namespace precedence_captures
std::optional<std::vector<Mention>> build_activities(const PhraseMatch& m, const PhraseInput& in);

// Tiers: items `item` each a price `price` and the least size it holds
// for, `least` (or `up_to`, the size it holds up to: from nothing). The
// first holds from nothing and each from more than the last; the tiers end
// before one that does not, and two at least make tiers. One record per
// tier: its price and its least size.
namespace tiers_captures {
inline constexpr std::string_view kItem = "item", kPrice = "price", kLeast = "least", kUpTo = "up_to";
inline constexpr std::string_view kAll[] = {kItem, kPrice, kLeast, kUpTo};
}  // namespace tiers_captures
std::optional<std::vector<Mention>> build_tiers(const PhraseMatch& m, std::span<const Token> tokens);

// Program: a formula (read by the scanner) of a polynomial `polynomial`,
// what it defines `defined` in the variables `variables`, an objective's
// direction `sense`, a constraint's `relation` and `right_side`, or one
// variable `variable` bounded; relations of constraints `relations`, said
// of every one with `every`. Or a product mix told as a story, the whole
// question one match: products opened by `opening` ("each desk", "a crate
// of pears": its unit `product_unit`, the words `product_words` its name
// is among), each earning money `money` (its amount `earned`) in its
// clause or in a list in the products' order, each using measures of
// resources (`measure_of` "3 litres of oil", `measure_before_unit` "90
// oven hours", `measure_in_unit` "4 kg": amount `quantity`, unit `unit`,
// resource `resource` or `each_resource`); the measures no product uses
// say how much there is, one per resource, bounded as the bound `bound`
// before them says; sentence ends `sentence_end`; other numbers
// `other_number`. The objective, then a constraint per resource, where
// every number from the first product to the last amount is one of them;
// none otherwise.
namespace program_captures {
inline constexpr std::string_view kPolynomial = "polynomial", kDefined = "defined", kVariables = "variables",
                                  kSense = "sense", kRelation = "relation", kRightSide = "right_side",
                                  kVariable = "variable", kRelations = "relations", kEvery = "every",
                                  kOpening = "opening", kProductUnit = "product_unit", kProductWords = "product_words",
                                  kMoney = "money", kEarned = "earned", kMeasureOf = "measure_of",
                                  kMeasureBeforeUnit = "measure_before_unit", kMeasureInUnit = "measure_in_unit",
                                  kQuantity = "quantity", kUnit = "unit", kResource = "resource",
                                  kEachResource = "each_resource", kBound = "bound", kSentenceEnd = "sentence_end",
                                  kOtherNumber = "other_number";
inline constexpr std::string_view kAll[] = {
    kPolynomial,    kDefined,  kVariables,   kSense,        kRelation,     kRightSide, kVariable,    kRelations,
    kEvery,         kOpening,  kProductUnit, kProductWords, kMoney,        kEarned,    kMeasureOf,   kMeasureBeforeUnit,
    kMeasureInUnit, kQuantity, kUnit,        kResource,     kEachResource, kBound,     kSentenceEnd, kOtherNumber};
}  // namespace program_captures
std::vector<Mention> build_program(const PhraseMatch& m, const PhraseInput& in);

// A table of a program (read by the scanner before the words): things in
// rows named by words, what each earns or costs in the one column a word
// of money or a currency heads, and what it uses of each resource in the
// others; how much of each resource there is, or is needed, in one row of
// bounds ("Available", "need at least") or else in the one sentence that
// bounds it by name ("at least 150 lather points"). The objective, its way said
// once outside the table, and a constraint per resource, with the tokens
// of sentences they took; none where any part is missing.
struct TableProgram {
  std::vector<Mention> mentions;
  std::vector<std::pair<std::size_t, std::size_t>> taken;
};
std::optional<TableProgram> build_table_program(std::span<const Token> tokens, std::span<const lx::Classes> classes,
                                                const TableRead& table);
// Which way an objective of that money goes where no word says: a profit
// up (1), a cost down (-1), a price neither (0).
int way_of_money(const std::vector<std::string>& words);
// A word that names what a thing earns or costs ("profit", "margin").
bool money_word(const std::string& w);
// A program written a line per resource, under a line of what each thing
// earns or costs.
std::optional<TableProgram> build_line_program(std::span<const Token> tokens, std::span<const lx::Classes> classes);
// A program told thing by thing in sentences of what each earns and takes,
// and sentences of how much of each resource there is: read where no
// other reading took its tokens.
std::optional<TableProgram> build_story_program(std::span<const Token> tokens, std::span<const lx::Classes> classes,
                                                std::span<const std::uint8_t> taken);

// A shipping plan told in sentences: each source's amount beside its name,
// one run of what the destinations need, and a run of costs after "from"
// and each source's name ("from Kell ... 6, 9 and 4; from Dunmore it is
// 5, 3 and 8"). Each a list of its part, or nothing.
std::optional<TableProgram> build_shipping_story(std::span<const Token> tokens, std::span<const lx::Classes> classes,
                                                 std::span<const std::uint8_t> taken);

// The capture names a shape's builder reads.
std::span<const std::string_view> captures_read(Shape shape);

}  // namespace tarnek
