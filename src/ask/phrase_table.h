#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// The phrase table: each way people write a value is one row, a pattern over
// the classes of tokens and the shape whose builder reads it. A cursor walks
// the question once per pass; at each place the first row of the pass whose
// pattern matches there and whose builder reads the match acts
// (question_scan.cpp), and the cursor moves past what it took.
//
// Patterns are written as text, compiled once:
//
//   @label=LABEL LINK* CUR? @number=NUM SIZE? UNIT? PCT? TAIL*
//
// Elements, separated by blanks: an atom by its name (NUM, WORD, LABEL,
// ...: the list TARNEK_ATOMS in phrase_table.cpp says what each takes), a
// class of the lexicon by its pattern name (CUR, PER, ...: the list
// TARNEK_WORD_CLASSES in lexicon.h), 'text' (a mark, or a joining word such
// as 'of', 'to' or 'and' written so). A group (a|b c) takes one of its
// alternatives; ?, *, + and {m,n} repeat the element before; ~ before an element
// says its first token touches the token before it; ! before an element
// says it must not follow (it takes nothing); @name= captures the tokens an
// element takes. A capture inside a repeat keeps every match, in written
// order ("(@item=NAME (','|'and')?)+" collects a list of names); the
// separators between items are written in the pattern as marks or words.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/lexicon.h"
#include "ask/words.h"

namespace tarnek {

// The walks of the cursor, in order: a program told over the whole
// question (tried once, from its start, with its numbers in words as
// digits), stories of several clauses before their numbers are read one
// by one, the writings that are no single values as written (so that the
// words before a number do not take a number that is one of them), records
// among the numbers those left, then lists, rows and numbers named by words.
enum class Pass : std::uint8_t { Program, Stories, NoSingleValues, Records, Values };

// What a row's match is read as: each shape has one builder that turns a
// match into mentions, and reads the match by the captures its rows write.
enum class Shape : std::uint8_t {
  Value,       // one value: a number, a list, a range, two lengths, an assigned symbol, two ends of a path
  Hold,        // numbers that are no values as written: products, scaled amounts, dates, names
  Pairs,       // named pairs, with values where written: edges, judgments, payoffs, choices
  Grid,        // rows of values, the rows or the columns named
  Records,     // one clause per thing, each with several named values
  Tiers,       // prices each holding from a least size on
  Program,     // an objective and constraints: formulas, relations, a product mix
  Precedence,  // activities before others
};

// The row of records a sentence each, which its builder tells apart.
inline constexpr std::string_view kRecordsBySentences = "records by sentences";

struct PhraseRow {
  std::string_view name;
  std::string_view pattern;
  Pass pass;
  Shape shape;
  // Why the row's match is held back where it is: given with the numbers
  // it took.
  std::string_view doubt;
};

// The rows, pass by pass in the order the cursor tries them.
std::span<const PhraseRow> phrase_rows();

// The tokens a capture took: [first, end); empty when it took none.
struct Capture {
  std::size_t first = 0, end = 0;
  bool empty() const { return end <= first; }
};

// A match of one row at one place: where it ends and what it captured, by
// capture name.
struct PhraseMatch {
  const PhraseRow* row = nullptr;
  std::size_t first = 0, end = 0;
  std::vector<std::pair<std::string_view, Capture>> captures;  // the last of each name
  std::vector<std::pair<std::string_view, Capture>> each;      // every capture, in written order
  Capture capture(std::string_view name) const;
  // Whether the capture of a name took tokens.
  bool has(std::string_view name) const { return !capture(name).empty(); }
  // Every capture of a name, in written order (those inside a repeat).
  std::vector<Capture> all(std::string_view name) const;
};

// The question's tokens with their lexicon classes, as the patterns see
// them; `taken` marks tokens an earlier row took.
struct PhraseInput {
  std::span<const Token> tokens;
  std::span<const lx::Classes> classes;
  std::span<const std::uint8_t> taken;
  // Inputs of one generation have the same tokens and taken marks, so what
  // failed in one fails in all; 0 where nobody says.
  std::uint64_t generation = 0;
};
// A generation no input of this thread had before.
std::uint64_t new_input_generation();
// The steps the pattern engine has taken on this thread: a measure of a
// reading's work that does not depend on the machine.
std::uint64_t pattern_steps();

// What a reader of writings that span sentences asks of a token and its
// neighbours; past the end every answer is no.
class TokenReader {
 protected:
  explicit TokenReader(const PhraseInput& in) : in_(in) {}
  std::size_t n() const { return in_.tokens.size(); }
  const Token& tok(std::size_t k) const { return in_.tokens[k]; }
  bool is(std::size_t k, lx::Classes c) const { return k < n() && (in_.classes[k] & c) != 0; }
  bool word(std::size_t k) const { return k < n() && tok(k).kind == TokenKind::Word; }
  bool mark(std::size_t k, std::string_view text) const { return k < n() && is_mark(tok(k), text); }

  const PhraseInput& in_;
};

// A number of a run and what touches it; the run of numbers that make one
// list ("20, 50, 10 and 40", "$30, $20 and $10", "12 9 15 6", "50%, 30% and
// 20%"): at least two numbers.
struct RunNumber {
  std::size_t at = 0, end = 0;  // the number's token; past what touches it
  bool percent = false;
};
struct NumberRun {
  std::vector<RunNumber> items;
  std::size_t end = 0;
  bool percent = false;  // every number written with "%"
  bool blank = false;    // set apart by blanks only
  bool slashed = false;  // set apart by slashes with blanks
};
std::optional<NumberRun> number_run_at(const PhraseInput& in, std::size_t k);

// Rows of a matrix: each named ("Jo 8, 6, 9", "Ruth [30, 24, 18]", "10, 25
// and 30 from Leeds"), or divided by semicolons ("9 2 7; 6 4 3").
struct RowRead {
  Capture name;    // empty for rows without names
  Capture values;  // the row's tokens
  NumberRun run;   // its numbers, unless it is one bracketed list
  bool group = false;
};
struct RowsRead {
  std::vector<RowRead> rows;
  std::size_t end = 0;
};
std::optional<RowsRead> named_rows_at(const PhraseInput& in, std::size_t k);
std::optional<RowsRead> semicolon_rows_at(const PhraseInput& in, std::size_t k);

// Edges written as names joined by "-" ("S-A 7, S-B 2"), by arrows ("1→2",
// "A -> B 4"), or in brackets ("(A, B, 4)"); the weight's token where one
// is written.
struct EdgeItem {
  std::string from, to;
  std::optional<std::size_t> weight;
};
struct EdgeRun {
  std::vector<EdgeItem> items;
  std::size_t end = 0;
};
// The two names of a word written "A-B" (each a name: "S-A", "P1-R1",
// "Depot-Market"); nothing for other hyphenated words.
std::optional<std::pair<std::string, std::string>> hyphen_pair(const Token& t);
std::optional<EdgeRun> hyphen_edges_at(const PhraseInput& in, std::size_t k);
std::optional<EdgeRun> arrow_edges_at(const PhraseInput& in, std::size_t k);
std::optional<EdgeRun> triple_edges_at(const PhraseInput& in, std::size_t k);
// Where names joined by "," and "and" can end ("A and B", "B, C and D"), the
// longest first.
std::vector<std::size_t> names_ends(const PhraseInput& in, std::size_t k);

// A pattern compiled once where it is written: a reader keeps its fixed
// phrases as function-local statics, so matching needs no look-up or lock.
// A malformed text throws std::invalid_argument as it is compiled. One made
// on the spot suits only inputs of generation 0 (tests): a thread keeps the
// matcher's marks by program address, which a later pattern may reuse.
class Pattern {
 public:
  explicit Pattern(std::string_view text);
  Pattern(Pattern&&) noexcept;
  Pattern& operator=(Pattern&&) noexcept;
  ~Pattern();
  // The names it captures, each once.
  const std::vector<std::string>& captures() const;

 private:
  struct Compiled;
  friend std::optional<PhraseMatch> match_pattern(const Pattern&, const PhraseInput&, std::size_t);
  std::unique_ptr<const Compiled> compiled_;
};

// One pattern matched at `k`; the match names its captures by the
// pattern's own strings, so the pattern outlives the match.
std::optional<PhraseMatch> match_pattern(const Pattern& pattern, const PhraseInput& in, std::size_t k);
// A row of phrase_rows() matched at `k`, by its pattern compiled with the rows.
std::optional<PhraseMatch> match_row(const PhraseRow& row, const PhraseInput& in, std::size_t k);

// Whether a token may stand in a LABEL, or be a NAME.
bool is_label_word(const Token& t, lx::Classes classes);
bool is_node_name(const Token& t, lx::Classes classes);

}  // namespace tarnek
