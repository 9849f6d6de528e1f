#pragma once
// Internal to the question reader: the window reaches it through reader.h and search.h only.
// The reader's one lexicon: every word the question readers know, each once,
// with its classes and what it stands for. The tokenizer, the phrase
// helpers, the value reader and the wording checks all ask it; the pack's
// own words (its input symbols and meanings) are added to it where the
// question index is built (index_labels.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/token.h"

namespace tarnek {

// The classes a word can have; a word may have several.
namespace lx {
// More classes than a machine word holds: a GNU 128-bit integer.
__extension__ using Classes = unsigned __int128;
inline constexpr Classes bit(unsigned n) { return static_cast<Classes>(1) << n; }

// Every class once: its constant, the name the phrase table's patterns call
// it by ("" where none does) and what it says. A class's bit is its place
// here, so a new class goes last.
#define TARNEK_WORD_CLASSES(X)                                                                \
  X(Stop, "STOP", "the 110 stop words")                                                       \
  X(PhraseLead, "", "passed over before a noun phrase's head")                                \
  X(PhraseBreak, "", "ends a noun phrase's head")                                             \
  X(QualifierOpen, "", "opens the qualifier of a noun phrase")                                \
  X(QualifierSkip, "", "passed over inside a qualifier")                                      \
  X(QuestionVerb, "", "opens the asked part of a question")                                   \
  X(StatementOpener, "", "opens a statement, not an asked quantity")                          \
  X(DataNoun, "", "a generic noun for given data")                                            \
  X(Negation, "NEG", "changes the meaning of what follows")                                   \
  X(Orientation, "", "a turning sense (read as a negation)")                                  \
  X(Arithmetic, "", "a word of arithmetic")                                                   \
  X(Framing, "", "frames any problem (method, model, optimal)")                               \
  X(Least, "", "asks for the least")                                                          \
  X(Most, "", "asks for the most")                                                            \
  X(TimeUnit, "TIME", "a unit of time (its name in `time`)")                                  \
  X(TimeAbbrev, "", "... written short (\"h\", \"min\")")                                     \
  X(TimeAdjective, "TADJ", "once per unit of time (\"annual\")")                              \
  X(RateMark, "PER", "\"per\", \"a\", \"each\": a rate before a time unit")                   \
  X(Size, "SIZE", "a power of ten (in `number`; 0 when vague)")                               \
  X(Count, "", "a number in words (in `number`; 0 when vague)")                               \
  X(Currency, "CUR", "money written in words")                                                \
  X(ClauseJoin, "JOIN", "joins clauses (\"and\", \"but\")")                                   \
  X(Mean, "MEAN", "says a value is a mean")                                                   \
  X(Link, "LINK", "stands between a noun and its value")                                      \
  X(Percent, "PCT", "a percent sign in words")                                                \
  X(Shape, "", "a shape or a kind (its group in `names`)")                                    \
  X(Directed, "DIRECTED", "says a graph's edges run one way")                                 \
  X(Undirected, "", "says they run both ways")                                                \
  X(DurationNoun, "", "names a span of time")                                                 \
  X(RateNoun, "", "names a rate")                                                             \
  X(IdNoun, "IDNOUN", "names one thing by a number (\"machine 1\")")                          \
  X(LeadIn, "", "a lead-in a documented question may lack")                                   \
  X(Month, "MONTH", "a month of a date")                                                      \
  X(Bound, "BOUND", "\"at most\", \"at least\": a bound, not a sense")                        \
  X(Opposite, "", "has an opposite (in `names`)")                                             \
  X(Greek, "", "a Greek letter or its name (name in `names`)")                                \
  X(FractionOf, "", "\"fraction of\": a share of another quantity")                           \
  X(Constant, "", "says a quantity does not vary (\"always\")")                               \
  X(Verb, "", "a verb that names a quantity (\"arrive\")")                                    \
  X(Sense, "SENSE", "a direction to take (\"maximise\")")                                     \
  X(Asked, "", "an everyday word for an asked result")                                        \
  X(Then, "", "puts what follows after what went before (\"then\", \"followed by\")")         \
  X(SentenceEnd, "", "a mark that ends a sentence: . ? ! ;")                                  \
  X(ClauseMark, "CLAUSEMARK", "a mark that ends the words around a value: . ? ! ; ,")         \
  X(ClauseEnd, "", "a mark no time unit or label reaches across")                             \
  X(Length, "LENGTH", "a unit of length (\"cm\", \"in\", \"feet\")")                          \
  X(LowEnd, "", "names the low end of a range (\"lowest\", \"left\")")                        \
  X(HighEnd, "", "names the high end (\"highest\", \"right\")")                               \
  X(LongSide, "", "names the long side of a thing (\"length\")")                              \
  X(ShortSide, "", "names its short side (\"width\")")                                        \
  X(TimeVerb, "TIMEVERB", "takes a span of time as its object (\"takes\")")                   \
  X(Precedes, "BEFORE", "one activity before another (\"A before C\")")                       \
  X(Follows, "AFTER", "one activity after another (\"C needs A\")")                           \
  X(Task, "", "opens a sentence that sets a task (\"Use ... to plan\")")                      \
  X(UpTo, "UPTO", "a tier from nothing up to the number after it (\"under 300\")")            \
  X(FromOn, "FROMON", "a tier from the number after it on (\"from 500\")")                    \
  X(OnUp, "ONUP", "a tier from the number before it on (\"600 or more\")")                    \
  X(Versus, "VERSUS", "sets one thing against another (\"A vs B 3\")")                        \
  X(Times, "TIMES", "a multiple: after a number (\"5 times\"), or its own (\"twice\")")       \
  X(Than, "THAN", "leads to what a thing is compared with (\"as\", \"than\")")                \
  X(InARow, "", "things done each after the last (\"one after another\")")                    \
  X(Fraction, "", "a part of a whole in words (its denominator in `number`)")                 \
  X(Multiplier, "", "multiplies the count before it (\"five dozen\"; factor in `number`)")    \
  X(Ordinal, "", "a place in an order (in `number`; 0 for the last)")                         \
  X(Adds, "", "adds the amount after it to the one before (\"plus\")")                        \
  X(Amount, "", "measures an amount, counts no things (\"seven units\")")                     \
  X(OrderVerb, "ORDERVERB", "says when an activity runs (\"A comes before B\")")              \
  X(Share, "", "names a share of a whole: an input a percentage can be")                      \
  X(MinMax, "", "a form of minimum or maximum (\"minimise\", \"max\")")                       \
  X(Clipped, "", "short for any longer word it begins (\"min\": minimum)")                    \
  X(TermWord, "", "says a term of a name in words (\"once\": 0/1, in `names`)")               \
  X(UnitLead, "", "stands before the unit of a value (\"in min\", \"per h\")")                \
  X(And, "", "adds, not chooses: a number's parts (\"two and a half\")")                      \
  X(Article, "", "one thing, not named (\"a\", \"an\")")                                      \
  X(Per, "", "for each one of what follows, in any description (\"per period\")")             \
  X(Period, "", "a span a rate is counted in (\"per period\", \"per unit time\")")            \
  X(ByUnit, "", "before a time unit written out, its rate (\"by day\")")                      \
  X(PartOf, "", "takes a part of what follows (\"three quarters of\")")                       \
  X(How, "", "asks the manner or the number of what follows")                                 \
  X(Many, "", "counts the things after it (\"how many\")")                                    \
  X(SameCases, "SAME", "the cases said before, in their order (\"in the same\")")             \
  X(Every, "EVERY", "of every one of what follows (\"all are <=\")")                          \
  X(PathPlace, "PATHPLACE", "a place a path runs through (\"from city 2\")")                  \
  X(Modal, "MODAL", "a verb of what may or must be (\"must not\")")                           \
  X(Permits, "PERMITS", "... of what may be (\"3 can wait\")")                                \
  X(Together, "TOGETHER", "says things are kept as one (\"in the same van\")")                \
  X(Room, "ROOM", "room to hold what waits (\"space for 4\")")                                \
  X(Seat, "SEAT", "one place to wait in (\"six seats\")")                                     \
  X(Extra, "EXTRA", "beyond what is served (\"2 extra chairs\")")                             \
  X(DayHalf, "DAYHALF", "a half of the day after a clock time (\"9 am\")")                    \
  X(DateLead, "DATELEAD", "puts a date before a year (\"since 2019\")")                       \
  X(RangeWord, "RANGEWORD", "names a range of numbers (\"on the interval\")")                 \
  X(All, "", "the whole of a count, no value (\"all three kilns\")")                          \
  X(GridLine, "", "a line of a grid after its name (\"TV row\")")                             \
  X(Owner, "", "leads from values to whose they are (\"7 and 9 for Acme\")")                  \
  X(Extreme, "EXTREME", "the least or the most as an objective's direction (\"max 2a + b\")") \
  X(Top, "TOP", "the first ones of a ranking to show (\"top 3\")")                            \
  X(WaitVerb, "WAITVERB", "the verb of waiting, after a modal or \"to\" (\"4 may wait\")")    \
  X(Waiting, "WAITING", "... as the adjective of the places to wait (\"waiting room\")")      \
  X(AllCases, "ALLCASES", "a value that holds in every case told (\"both\")")                 \
  X(Hall, "HALL", "a room that people wait in, after \"waiting\" (\"waiting area\")")         \
  X(NoMoney, "", "names a measure money is not (a time, a rate, a weight)")                   \
  X(Holds, "", "names how much a thing holds (\"capacity\")")                                 \
  X(Priced, "", "names what a thing costs or earns (\"price\", \"fee\")")                     \
  X(MoneyName, "", "what an amount written as money names (\"$30\": a price, a cost)")        \
  X(ShareName, "", "what an amount written with \"%\" names (a percentage)")                  \
  X(Nought, "", "the number 0 in words (\"zero\")")                                           \
  X(DecimalPoint, "", "the point of a decimal said in words (\"three point five\")")          \
  X(Greeting, "", "opens a message (\"Hi\", \"Dear\")")                                       \
  X(SignOff, "", "closes one (\"Best\", \"Thanks\", \"Sent from\")")                          \
  X(SubjectMark, "", "marks a message's subject line (\"Re:\", \"Subject:\")")                \
  X(Totals, "", "names a row or column that adds the others (\"total\")")                     \
  X(Correction, "", "says a value said before is replaced (\"sorry\", \"correction\")")       \
  X(Chance, "CHANCE", "how likely a thing is (\"chance\", \"risk\")")                         \
  X(Shortfall, "SHORTFALL", "running out of stock (\"stockout\", \"running out\")")           \
  X(AllTogether, "", "said of all things at once, not of each (\"across the shop\")")         \
  X(NoWorth, "", "says a thing is worth nothing (\"worthless\", \"thrown away\")")            \
  X(MailHeader, "", "opens a header line of a mail (\"From:\", \"Sent:\")")                 \
  X(MessageMark, "", "names one message of a pasted thread by its number (\"msg 2:\")")      \
  X(Free, "", "says a thing costs nothing (\"at no cost\"), no negation of a cost")                \
  X(Member, "", "names people who belong to a place (\"members\", \"pupils\"), counted by no capability")

enum class ClassBit : unsigned {
#define TARNEK_CLASS_BIT(name, pattern, about) name,
  TARNEK_WORD_CLASSES(TARNEK_CLASS_BIT)
#undef TARNEK_CLASS_BIT
};

#define TARNEK_CLASS_CONSTANT(name, pattern, about) \
  inline constexpr Classes name = bit(static_cast<unsigned>(ClassBit::name));
TARNEK_WORD_CLASSES(TARNEK_CLASS_CONSTANT)
#undef TARNEK_CLASS_CONSTANT

struct WordClass {
  std::string_view name;
  Classes classes = 0;
  std::string_view pattern;  // "" where no pattern names it
  std::string_view about;
};

inline constexpr WordClass kWordClasses[] = {
#define TARNEK_CLASS_ROW(name, pattern, about) {#name, name, pattern, about},
    TARNEK_WORD_CLASSES(TARNEK_CLASS_ROW)
#undef TARNEK_CLASS_ROW
};
static_assert(std::size(kWordClasses) <= 128, "more classes than Classes holds");
}  // namespace lx

// Where a sense of a word holds, by its neighbours in the question.
enum class Near : std::uint8_t {
  AfterNumber,   // right after a number ("10 min")
  BeforeNumber,  // right before a number ("min 3x + y")
  AfterClass,    // right after a word or mark of the sense's `near` ("per min")
  BeforeClass,   // right before one
  BeforeWord,    // right before any word ("min toll")
  ClauseEnd,     // last of its clause: before a mark that ends one, a joining word, or nothing
};

// One sense of a word: the classes it holds where its context does.
struct LexSense {
  Near when;
  lx::Classes classes = 0;
  lx::Classes near = 0;
};

struct LexEntry {
  std::string_view text;  // one word, or several separated by one blank
  lx::Classes classes = 0;      // every class it may hold, wherever it stands
  std::int64_t number = 0;      // a count's value, a size's power of ten
  std::string_view time = {};   // a time unit's name ("hour")
  std::string_view names = {};  // the label words it also names, blank-separated
  // Its senses, the first whose context holds deciding; where none does,
  // it holds all of `classes`.
  std::span<const LexSense> senses = {};
};

// The entry of one lower-case word, or nothing.
const LexEntry* lexicon_word(std::string_view lower);

// Whether the word has any of the classes.
bool has_class(std::string_view lower, lx::Classes classes);

// The classes of a token: its word's, or its mark's (SentenceEnd,
// ClauseMark, ClauseEnd; "=" and "/" are marks too).
lx::Classes token_classes(const Token& t);

// The classes of tokens[k] at its place: the sense its neighbours choose
// ("min" after a number is a minute, before a word the minimum), else all
// its classes as token_classes gives them.
lx::Classes classes_at(std::span<const Token> tokens, std::size_t k);

// ... with those of an entry of several words it opens ("running out").
lx::Classes classes_written_at(std::span<const Token> tokens, std::size_t k);

// The longest entry of several words written at tokens[k...] (their lower
// texts, one word per token), or nothing; `length` is set to its token
// count.
const LexEntry* lexicon_phrase_at(std::span<const Token> tokens, std::size_t k, std::size_t& length);

// The tokens of a percent sign after tokens[p]: "%", "pct", "percent" or
// "per cent"; 0 when there is none.
std::size_t percent_marks(std::span<const Token> tokens, std::size_t p);

// Every row of the table, in table order.
std::span<const LexEntry> lexicon_rows();

// Every entry with one of the classes, in table order (for the fixed lists
// the readers document: the stop words, the question verbs, ...).
std::vector<const LexEntry*> lexicon_entries(lx::Classes classes);

// The label words a word names beyond itself ("sd": standard, deviation;
// "keeping": holding), each in its normal form; empty for most words.
std::vector<std::string> label_names(std::string_view lower);
// ... and of one entry, a phrase's too.
std::vector<std::string> label_names_of(const LexEntry& entry);

// The shapes and kinds a text writes ("circular", "two-way", "twice as
// fast"): each kind as the lexicon names it ("circle", "edges two-way") and
// the words that wrote it.
struct KindWritten {
  std::string kind;
  std::string written;
};
std::vector<KindWritten> kinds_written(std::span<const Token> tokens);
// What a kind is a kind of: the first word of a two-word kind ("edges"),
// else "shape".
std::string_view kind_thing(std::string_view kind);

// The length of a time unit in seconds, exact as numerator / denominator
// (a month is a twelfth and a quarter a fourth of the engine's year), and
// its family: units of one family have fixed ratios (0: seconds to hours,
// 1: days, 2: weeks, 3: months to years).
struct TimeLength {
  std::int64_t numerator = 0, denominator = 1;
  int family = -1;
};
TimeLength time_length(std::string_view unit);

// Normal forms read a word's classes and the phrase lookup reads normal
// forms, so they stand with the lexicon.
// The normal form of one lower-case word (Greek letters named, plurals cut).
std::string normalize_word(std::string_view word);

// The name of the Greek letter a symbol stands for: the name itself or its
// first three letters or more ("lam" for lambda, "mu").
std::optional<std::string> greek_name_abbreviated(std::string_view symbol);

}  // namespace tarnek
