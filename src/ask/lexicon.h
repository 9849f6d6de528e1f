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
inline constexpr Classes Stop = 1ull << 0;             // the 110 stop words
inline constexpr Classes PhraseLead = 1ull << 1;       // passed over before a noun phrase's head
inline constexpr Classes PhraseBreak = 1ull << 2;      // ends a noun phrase's head
inline constexpr Classes QualifierOpen = 1ull << 3;    // opens the qualifier of a noun phrase
inline constexpr Classes QualifierSkip = 1ull << 4;    // passed over inside a qualifier
inline constexpr Classes QuestionVerb = 1ull << 5;     // opens the asked part of a question
inline constexpr Classes StatementOpener = 1ull << 6;  // opens a statement, not an asked quantity
inline constexpr Classes DataNoun = 1ull << 7;         // a generic noun for given data
inline constexpr Classes Negation = 1ull << 8;         // changes the meaning of what follows
inline constexpr Classes Orientation = 1ull << 9;      // a turning sense (read as a negation)
inline constexpr Classes Arithmetic = 1ull << 10;      // a word of arithmetic
inline constexpr Classes Framing = 1ull << 11;         // frames any problem (method, model, optimal)
inline constexpr Classes Least = 1ull << 12;           // asks for the least
inline constexpr Classes Most = 1ull << 13;            // asks for the most
inline constexpr Classes TimeUnit = 1ull << 14;        // a unit of time (its name in `time`)
inline constexpr Classes TimeAbbrev = 1ull << 15;      // ... written short ("h", "min")
inline constexpr Classes TimeAdjective = 1ull << 16;   // once per unit of time ("annual")
inline constexpr Classes RateMark = 1ull << 17;        // "per", "a", "each": a rate before a time unit
inline constexpr Classes Size = 1ull << 18;            // a power of ten (in `number`; 0 when vague)
inline constexpr Classes Count = 1ull << 19;           // a number in words (in `number`; 0 when vague)
inline constexpr Classes Currency = 1ull << 20;        // money written in words
inline constexpr Classes ClauseJoin = 1ull << 21;      // joins clauses ("and", "but")
inline constexpr Classes Mean = 1ull << 22;            // says a value is a mean
inline constexpr Classes Link = 1ull << 23;            // stands between a noun and its value
inline constexpr Classes Percent = 1ull << 24;         // a percent sign in words
inline constexpr Classes Shape = 1ull << 25;           // a shape or a kind (its group in `names`)
inline constexpr Classes Directed = 1ull << 26;        // says a graph's edges run one way
inline constexpr Classes Undirected = 1ull << 27;      // says they run both ways
inline constexpr Classes DurationNoun = 1ull << 28;    // names a span of time
inline constexpr Classes RateNoun = 1ull << 29;        // names a rate
inline constexpr Classes IdNoun = 1ull << 30;          // names one thing by a number ("machine 1")
inline constexpr Classes LeadIn = 1ull << 31;          // a lead-in a documented question may lack
inline constexpr Classes Month = 1ull << 32;           // a month of a date
inline constexpr Classes Bound = 1ull << 33;           // "at most", "at least": a bound, not a sense
inline constexpr Classes Opposite = 1ull << 34;        // has an opposite (in `names`)
inline constexpr Classes Greek = 1ull << 35;           // a Greek letter or its name (name in `names`)
inline constexpr Classes FractionOf = 1ull << 36;      // "fraction of": a share of another quantity
inline constexpr Classes Constant = 1ull << 37;        // says a quantity does not vary ("always")
inline constexpr Classes Verb = 1ull << 38;            // a verb that names a quantity ("arrive")
inline constexpr Classes Sense = 1ull << 39;           // a direction to take ("maximise")
inline constexpr Classes Asked = 1ull << 40;           // an everyday word for an asked result
inline constexpr Classes Then = 1ull << 41;            // puts what follows after what went before ("then", "followed by")
inline constexpr Classes SentenceEnd = 1ull << 42;     // a mark that ends a sentence: . ? ! ;
inline constexpr Classes ClauseMark = 1ull << 43;      // a mark that ends the words around a value: . ? ! ; ,
inline constexpr Classes ClauseEnd = 1ull << 44;       // a mark no time unit or label reaches across
inline constexpr Classes Length = 1ull << 45;          // a unit of length ("cm", "in", "feet")
inline constexpr Classes LowEnd = 1ull << 46;          // names the low end of a range ("lowest", "left")
inline constexpr Classes HighEnd = 1ull << 47;         // names the high end ("highest", "right")
inline constexpr Classes LongSide = 1ull << 48;        // names the long side of a thing ("length")
inline constexpr Classes ShortSide = 1ull << 49;       // names its short side ("width")
inline constexpr Classes TimeVerb = 1ull << 50;        // takes a span of time as its object ("takes")
inline constexpr Classes Precedes = 1ull << 51;        // one activity before another ("A before C")
inline constexpr Classes Follows = 1ull << 52;         // one activity after another ("C needs A")
inline constexpr Classes Task = 1ull << 53;            // opens a sentence that sets a task ("Use ... to plan")
inline constexpr Classes UpTo = 1ull << 54;            // a tier from nothing up to the number after it ("under 300")
inline constexpr Classes FromOn = 1ull << 55;          // a tier from the number after it on ("from 500")
inline constexpr Classes OnUp = 1ull << 56;            // a tier from the number before it on ("600 or more")
inline constexpr Classes Versus = 1ull << 57;          // sets one thing against another ("A vs B 3")
inline constexpr Classes Times = 1ull << 58;           // a multiple: after a number ("5 times"), or its own ("twice")
inline constexpr Classes Than = 1ull << 59;            // leads to what a thing is compared with ("as", "than")
inline constexpr Classes InARow = 1ull << 60;          // things done each after the last ("one after another")
inline constexpr Classes Fraction = 1ull << 61;        // a part of a whole in words (its denominator in `number`)
inline constexpr Classes Multiplier = 1ull << 62;      // multiplies the count before it ("five dozen"; factor in `number`)
inline constexpr Classes Ordinal = 1ull << 63;         // a place in an order (in `number`; 0 for the last)
inline constexpr Classes Adds = bit(64);               // adds the amount after it to the one before ("plus")
inline constexpr Classes Amount = bit(65);             // measures an amount, counts no things ("seven units")
inline constexpr Classes OrderVerb = bit(66);          // says when an activity runs ("A comes before B")
inline constexpr Classes Share = bit(67);              // names a share of a whole: an input a percentage can be
inline constexpr Classes MinMax = bit(68);             // a form of minimum or maximum ("minimise", "max")
inline constexpr Classes Clipped = bit(69);            // short for any longer word it begins ("min": minimum)
inline constexpr Classes TermWord = bit(70);           // says a term of a name in words ("once": 0/1, in `names`)
inline constexpr Classes UnitLead = bit(71);           // stands before the unit of a value ("in min", "per h")
inline constexpr Classes And = bit(72);                // adds, not chooses: a number's parts ("two and a half")
inline constexpr Classes Article = bit(73);            // one thing, not named ("a", "an")
inline constexpr Classes Per = bit(74);                // for each one of what follows, in any description ("per period")
inline constexpr Classes Period = bit(75);             // a span a rate is counted in ("per period", "per unit time")
inline constexpr Classes ByUnit = bit(76);             // before a time unit written out, its rate ("by day")
inline constexpr Classes PartOf = bit(77);             // takes a part of what follows ("three quarters of")
inline constexpr Classes How = bit(78);                // asks the manner or the number of what follows
inline constexpr Classes Many = bit(79);               // counts the things after it ("how many")
inline constexpr Classes SameCases = bit(80);          // the cases said before, in their order ("in the same")
inline constexpr Classes Every = bit(81);              // of every one of what follows ("all are <=")
inline constexpr Classes PathPlace = bit(82);          // a place a path runs through ("from city 2")
inline constexpr Classes Modal = bit(83);              // a verb of what may or must be ("must not")
inline constexpr Classes Permits = bit(84);            // ... of what may be ("3 can wait")
inline constexpr Classes Together = bit(85);           // says things are kept as one ("in the same van")
inline constexpr Classes Room = bit(86);               // room to hold what waits ("space for 4")
inline constexpr Classes Seat = bit(87);               // one place to wait in ("six seats")
inline constexpr Classes Extra = bit(88);              // beyond what is served ("2 extra chairs")
inline constexpr Classes DayHalf = bit(89);            // a half of the day after a clock time ("9 am")
inline constexpr Classes DateLead = bit(90);           // puts a date before a year ("since 2019")
inline constexpr Classes RangeWord = bit(91);          // names a range of numbers ("on the interval")
inline constexpr Classes All = bit(92);                // the whole of a count, no value ("all three kilns")
inline constexpr Classes GridLine = bit(93);           // a line of a grid after its name ("TV row")
inline constexpr Classes Owner = bit(94);              // leads from values to whose they are ("7 and 9 for Acme")
inline constexpr Classes Extreme = bit(95);            // the least or the most as an objective's direction ("max 2a + b")
inline constexpr Classes Top = bit(96);                // the first ones of a ranking to show ("top 3")
inline constexpr Classes WaitVerb = bit(97);           // the verb of waiting, after a modal or "to" ("4 may wait")
inline constexpr Classes Waiting = bit(98);            // ... as the adjective of the places to wait ("waiting room")
inline constexpr Classes AllCases = bit(99);           // a value that holds in every case told ("both")
inline constexpr Classes Hall = bit(100);              // a room that people wait in, after "waiting" ("waiting area")
inline constexpr Classes NoMoney = bit(101);           // names a measure money is not (a time, a rate, a weight)
inline constexpr Classes Holds = bit(102);             // names how much a thing holds ("capacity")
inline constexpr Classes Priced = bit(103);            // names what a thing costs or earns ("price", "fee")
inline constexpr Classes MoneyName = bit(104);         // what an amount written as money names ("$30": a price, a cost)
inline constexpr Classes ShareName = bit(105);         // what an amount written with "%" names (a percentage)
inline constexpr Classes Nought = bit(106);            // the number 0 in words ("zero")
inline constexpr Classes DecimalPoint = bit(107);      // the point of a decimal said in words ("three point five")
inline constexpr Classes Greeting = bit(108);          // opens a message ("Hi", "Dear")
inline constexpr Classes SignOff = bit(109);           // closes one ("Best", "Thanks", "Sent from")
inline constexpr Classes SubjectMark = bit(110);       // marks a message's subject line ("Re:", "Subject:")
inline constexpr Classes Totals = bit(111);            // names a row or column that adds the others ("total")
inline constexpr Classes Correction = bit(112);        // says a value said before is replaced ("sorry", "correction")
inline constexpr Classes Chance = bit(113);            // how likely a thing is ("chance", "risk")
inline constexpr Classes Shortfall = bit(114);         // running out of stock ("stockout", "running out")
inline constexpr Classes AllTogether = bit(115);       // said of all things at once, not of each ("across the shop")
inline constexpr Classes NoWorth = bit(116);           // says a thing is worth nothing ("worthless", "thrown away")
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

// The longest entry of several words written at tokens[k...] (their lower
// texts, one word per token), or nothing; `length` is set to its token
// count.
const LexEntry* lexicon_phrase_at(std::span<const Token> tokens, std::size_t k, std::size_t& length);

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
