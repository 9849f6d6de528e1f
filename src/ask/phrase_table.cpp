// The phrase table's rows and its pattern engine: patterns compiled once
// into small trees and flat programs, run by a backtracking machine from one
// place of a question.
#include "ask/phrase_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "ask/formula_reader.h"
#include "ask/number_words.h"
#include "ask/words.h"
#include "ask/written_values.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

// The parts of the story rows, each an item of a repeat: a thing compared
// or a party named, and the values written with it.
#define RATIO "(NUM ~'/' ~NUM | NUM | COUNT)"
// A verb of judging between a thing and its judgment ("speed is rated twice
// as important as ...").
#define JUDGING "('judged'|'considered'|'rated'|'deemed'|'regarded'|'reckoned'|'ranked'|'seen'|'felt'|'thought')"
// A name of a thing may name it by what it is of ("ease of use"); its
// first word names it.
#define OF_THING "(THING ('of' WORD)?)"
#define SUBJECT "(STOP{0,2} @first=" OF_THING " STOP{0,3} (" JUDGING " STOP{0,2})?)?"
// ... or be two words right before "vs", or before the mark that gives its
// value ("play appeal vs upkeep", "vs play appeal: 3"), where a
// list of a game's cases is no judgment.
#define JUDGED_VERSUS \
  "(" SUBJECT " | STOP{0,2} @first=(THING THING)) VERSUS STOP{0,2} " \
  "(@second=" OF_THING " (':'|'='|'is')? | @second=(THING THING) (':'|'='|'is')) @value=" RATIO " !('to'|':')"
// A plain word after the thing judged against ("as water use, ..."), before
// the next judgment, is part of its name.
#define NAME_TAIL "((STOP|THING) !(!(','|';'|'.'|JOIN)))?"
#define JUDGED_TIMES SUBJECT " (@value=" RATIO " (TIMES | 'time') | @value=TIMES) WORD (!THAN WORD){0,2} THAN STOP{0,2} @second=THING " NAME_TAIL
#define JUDGED_RATIO SUBJECT " ('to'|VERSUS) STOP{0,2} @second=THING @value=" RATIO " ('to'|':') @against=" RATIO
#define PACK "('box'|'boxes'|'pack'|'packs'|'case'|'cases'|'carton'|'cartons'|'bag'|'bags'|'crate'|'crates'|'packet'|'tray')"
#define JUDGMENT "@item=(" JUDGED_VERSUS " | " JUDGED_TIMES " | " JUDGED_RATIO ")"
// Words in brackets after a judgment say why ("(camera a bit more important)").
#define JUDGMENT_NOTE "('(' (!')' !ANYNUM ANY){1,8} ')')"
#define PAIR_PAYOFF "@item=(@first=WORD '/' @second=WORD @value=GROUP)"
#define CHOICE "@item=(@first=PROPER (!PROPER !'or' WORD){0,3} @second=PROPER ('or' @second=PROPER)*)"
#define CASE_WORD "(@all_cases=ALLCASES | @case_word=PROPER NUM | !ALLCASES !('and' ANYNUM) @case_word=WORD)"
#define CASE "@item=(@payoff=(NUM|COUNT) 'if' " CASE_WORD "+)"
#define SAME_CASES \
  "(PROPER NUM | !ANYNUM !COUNT ANY){0,6} @other_payoff=(NUM|COUNT) (',' @other_payoff=(NUM|COUNT)){2} ','? 'and' @other_payoff=(NUM|COUNT) SAME"
#define AMOUNT "(NUM|COUNT)"
// Each token of a story's words is read one way only: alternatives that
// overlap would be tried every way over a long question.
#define HEAD_AFTER_WORDS "@description=(!(CLAUSEMARK|':'|'(') ANY)* '(' @letter=LETTER ')'"
#define HEAD_BEFORE_WORDS "@letter=LETTER '(' @description=(!')' ANY){0,6} ')'"
#define HEAD "(" HEAD_AFTER_WORDS " | " HEAD_BEFORE_WORDS " | @letter=LETTER)"
#define ACTIVITY_OPENS "(" HEAD " TIMEVERB)"
#define ACTIVITY_WORDS \
  "(@time=(ANYNUM|COUNT) | @order_word=(!COUNT (AFTER|BEFORE)) | @clause_word=(!COUNT !AFTER !BEFORE WORD) | !WORD !ANYNUM ANY)"
#define ACTIVITY "@item=(" HEAD " TIMEVERB (!" ACTIVITY_OPENS " !('.'|'?'|'!'|';') " ACTIVITY_WORDS ")*)"
#define PRICE "(CUR @price=" AMOUNT " | @price=" AMOUNT " CUR)"
#define SIZES_FROM "@least=" AMOUNT " (!ONUP !'to' WORD){0,2}"
#define SIZES "(UPTO @up_to=(ANYNUM|COUNT) | FROMON @least=" AMOUNT " | " SIZES_FROM " ('to'|'-') (ANYNUM|COUNT) | " SIZES_FROM " ONUP)"
#define BEFORE_SIZES "(!(UPTO (ANYNUM|COUNT)) !(FROMON " AMOUNT ") !ANYNUM !COUNT !('.'|'?'|'!'|';') ANY){0,11}"
#define TIER "@item=(" PRICE " " BEFORE_SIZES " " SIZES ")"
// ... or its sizes first ("from 300 pieces the price is 19"), the price
// said as one or written in money.
#define PRICE_SAID "(" PRICE " | ('price'|'prices'|'it') ('is'|'of'|'at')? @price=" AMOUNT ")"
#define TIER_SIZES_FIRST "@item=(" SIZES " (!ANYNUM !COUNT !('.'|'?'|'!'|';') ANY){0,6} " PRICE_SAID ")"
#define MIX_MONEY "@money=(CUR @earned=NUM | @earned=NUM CUR)"
#define MIX_OF "@measure_of=(@quantity=NUM @unit=WORD 'of' (@each_resource='each' | @resource=WORD))"
#define MIX_BEFORE_UNIT "@measure_before_unit=(@quantity=NUM @resource=(!BOUND !PER WORD) @unit=(!BOUND !PER !'of' WORD))"
#define MIX_UNIT "@measure_in_unit=(@quantity=NUM @unit=(!BOUND !PER WORD) !'of')"
#define MIX_OPENS "@opening=((PER|COUNT) (@product_unit=WORD 'of')? @product_words=(!BOUND !PER !COUNT !STOP WORD){1,4})"
#define MIX_PART \
  "(" MIX_MONEY " | @bound=BOUND | " MIX_OF " | " MIX_BEFORE_UNIT " | " MIX_UNIT " | " MIX_OPENS \
  " | @sentence_end=('.'|'?'|'!'|';') | @other_number=NUM | ANY)"
#define SCALE "((CUR ~'000' | '000') ~'s'? | CUR? SIZE ('of'? CUR)?)"

// clang-format off
constexpr PhraseRow kRows[] = {
    // A product mix spans the whole question: read once, from its start,
    // before all else; its pass has no other row, so that any other
    // writing is its own row's.
    {"product mix", MIX_PART "+", Pass::Program, Shape::Program,
     "which amount is which product's use of which resource is not clear"},

    // Stories of several clauses, before their numbers are read one by one.
    {"payoffs case by case",
     "@strategy=PROPER 'or' PER? @strategy=PROPER (!((NUM|COUNT) 'if') ANY){0,30} " CASE " ((','|';'|'and'){0,2} " CASE "){3} "
     "(" SAME_CASES ")?",
     Pass::Stories, Shape::Grid, "which payoff is whose is not clear"},
    {"activities", ACTIVITY " ((!" ACTIVITY_OPENS " ANY)* " ACTIVITY ")+", Pass::Stories, Shape::Precedence,
     "which activity waits for which is not clear"},
    {"price tiers", TIER " ((!(CUR NUM|NUM CUR) ANY){0,12} " TIER ")+", Pass::Stories, Shape::Tiers,
     "which price holds for which sizes is not clear"},
    {"price tiers, sizes first", TIER_SIZES_FIRST " ((!ANYNUM !COUNT ANY){0,6} " TIER_SIZES_FIRST ")+", Pass::Stories,
     Shape::Tiers, "which price holds for which sizes is not clear"},
    {"judgments", JUDGMENT " " JUDGMENT_NOTE "? ((','|';'|'.'|JOIN){0,3} " JUDGMENT " " JUDGMENT_NOTE "?){2,}", Pass::Stories, Shape::Pairs,
     "which things are compared is not clear"},
    {"payoffs by pairs", PAIR_PAYOFF " ((','|';'|'and'){0,2} " PAIR_PAYOFF "){3,}", Pass::Stories, Shape::Pairs,
     "which payoff is whose is not clear"},
    {"choices", CHOICE " ((','|';'|'and'){0,2} " CHOICE "){2,}", Pass::Stories, Shape::Pairs,
     "who may take what is not clear"},

    // Formulas in algebra; a value named by a symbol; then writings whose
    // numbers are no values as written.
    {"nonnegative variables", "(VAR (',' VAR)* | 'both' | 'all') '>' '='? '0' !('.'? NUM) !VAR", Pass::NoSingleValues, Shape::Hold,
     "a bound on every variable, no value"},
    {"nonnegative in words", "('not'|'cannot'|'never') 'be'? 'negative'", Pass::NoSingleValues, Shape::Hold,
     "a bound on every variable, no value"},
    {"indivisible in words", "('not'|'cannot'|'never') ('be'|'take')? ('split'|'divided'|'broken'|'part' 'of') (('on'|'over'|'across'|'between'|'among') (NUM|COUNT))?",
     Pass::NoSingleValues, Shape::Hold, "things taken whole, no value"},
    {"apart in words", "('not'|'cannot'|'never') 'be'? ('at'|'in'|'on')? 'the'? 'same' ('time'|'slot'|'period'|'day'|'colour'|'color'|'room')",
     Pass::NoSingleValues, Shape::Hold, "things kept apart, no value"},
    {"apart by sharing", "NEG ('share'|'use'|'have'|'get') ('a'|'the'|'one')? 'same'? ('time'|'slot'|'period'|'day'|'colour'|'color'|'room')",
     Pass::NoSingleValues, Shape::Hold, "things kept apart, no value"},
    {"unsure in words", "('not'|'no') ('sure'|'certain'|'idea') !('whether'|'if'|'that')", Pass::NoSingleValues, Shape::Hold,
     "the writer's doubt, no value"},
    {"function", "@defined=WORD ~'(' @variables=VARS ')' '=' @polynomial=POLY", Pass::NoSingleValues, Shape::Program,
     "a function that does not read as a polynomial"},
    {"objective", "@sense=(SENSE|EXTREME) (@defined=WORD '=')? @polynomial=POLY", Pass::NoSingleValues, Shape::Program,
     "an objective that does not read as a polynomial"},
    {"constraint", "@polynomial=POLY @relation=('<' '='?|'>' '='?|'=') @right_side=ANYNUM (UNIT | !VAR !ANYNUM)", Pass::NoSingleValues, Shape::Program,
     "a constraint that does not read as a polynomial"},
    {"bound of one variable", "@variable=VAR @relation=('<' '='?|'>' '='?) @right_side=NUM !VAR !UNIT !('<'|'>')", Pass::NoSingleValues, Shape::Program,
     "a bound of one variable that does not read"},
    {"relations", "@relations=(('<' ~'='? | '>' ~'='?) (','|'and')? | '=' ','){2,}", Pass::NoSingleValues, Shape::Program,
     "relations of constraints that do not read"},
    {"every relation", "@every=EVERY WORD? ('are'|'is')? @relations=('<' ~'='? | '>' ~'='? | '=' !(ANYNUM|GROUP))", Pass::NoSingleValues, Shape::Program,
     "a relation of every constraint that does not read"},
    {"definition", "@defined=WORD '=' @polynomial=STRICTPOLY", Pass::NoSingleValues, Shape::Program,
     "a definition that does not read as a polynomial"},
    {"expression", "@polynomial=STRICTPOLY", Pass::NoSingleValues, Shape::Program,
     "an expression that does not read as a polynomial"},
    // "t = 0 to t = 18": a range, before either end reads as an assignment.
    {"variable from value to value", "VAR '=' @low=NUM ('to'|'until'|'through') VAR '=' @high=NUM", Pass::NoSingleValues,
     Shape::Value, "a range whose ends are not clear"},
    {"assigned rows", "@symbol=WORD ('='|':') @assigned_rows=SEMIROWS", Pass::NoSingleValues, Shape::Value,
     "rows assigned to a symbol no input has"},
    {"assigned list", "@symbol=WORD ('='|':') @assigned_list=NUMLIST", Pass::NoSingleValues, Shape::Value,
     "a list assigned to a symbol no input has"},
    {"assignment", "@symbol=WORD ('='|':') @assigned_value=(CUR? ANYNUM|GROUP|WORD)", Pass::NoSingleValues, Shape::Value,
     "a value assigned to a symbol no input has"},
    {"room to wait", "ROOM 'for' @waiting=(WHOLE|COUNT) 'more'? WORD? ('to' WAITVERB|WAITING)", Pass::NoSingleValues, Shape::Value,
     "room to wait that is no whole number"},
    {"can wait", "@waiting=(WHOLE|COUNT) ('more'? WORD? PERMITS WAITVERB|'more' WORD? WAITING)", Pass::NoSingleValues, Shape::Value,
     "room to wait that is no whole number"},
    {"waiting places", "@waiting=(WHOLE|COUNT) ((EXTRA|WAITING) SEAT|(SEAT|'chair'|'seat'|'spot') ('for' WAITING|'to' WAITVERB))",
     Pass::NoSingleValues, Shape::Value,
     "room to wait that is no whole number"},
    {"waiting places labelled", "(WAITING (SEAT|'space'|'spaces'|'place'|'places'|'bay'|'bays')|(SEAT|'space'|'spaces'|'place'|'places') WORD? 'for' WAITING WORD?) ('='|':') @waiting=(WHOLE|COUNT)",
     Pass::NoSingleValues, Shape::Value, "room to wait that is no whole number"},
    {"waiting area holds", "WAITING HALL (('that'|'which')? ('holds'|'hold'|'seats'|'fits')|'has' 'room' 'for'|'for'|'with'|'of') "
     "@waiting=(WHOLE|COUNT) WORD?", Pass::NoSingleValues, Shape::Value,
     "room to wait that is no whole number"},
    {"percent of a number", "@factor=NUM PCT TAIL? 'of' (!JOIN WORD|CUR){0,6} @other_factor=NUM", Pass::NoSingleValues, Shape::Hold,
     "a percentage of a number: neither is a value as written"},
    {"dimensions of wholes", "@side=WHOLE (UNIT|LENGTH)? ('by'|'x'|'*') @other_side=WHOLE (UNIT|LENGTH)?", Pass::NoSingleValues, Shape::Value,
     "two lengths of one thing"},
    {"dimensions of wholes glued", "@side=WHOLE @other_side=~XWHOLE !~NUM", Pass::NoSingleValues, Shape::Value,
     "two lengths of one thing"},
    {"dimensions in units", "@side=NUM (UNIT|LENGTH) ('by'|'x'|'*') @other_side=NUM (UNIT|LENGTH)?", Pass::NoSingleValues, Shape::Value,
     "two lengths of one thing"},
    {"dimensions hyphenated", "@side=NUM ~'-' ~'by' ~'-' ~@other_side=NUM (UNIT|LENGTH)?", Pass::NoSingleValues, Shape::Value,
     "two lengths of one thing"},
    {"product", "@factor=NUM ('x'|'times'|'*') CUR? @other_factor=NUM !UNIT !LENGTH", Pass::NoSingleValues, Shape::Hold,
     "a product of two numbers: neither is a value as written"},
    // "20 calls per hour x 0.15 hours": factors that carry their units.
    {"product of measures", "@factor=NUM (!CLAUSEMARK !JOIN !VAR !ANYNUM WORD){1,4} ('x'|'*'|'\u00d7') CUR? @other_factor=NUM",
     Pass::NoSingleValues, Shape::Hold, "a product of two numbers: neither is a value as written"},
    {"product glued", "@factor=NUM @other_factor=~XNUM ~NUM?", Pass::NoSingleValues, Shape::Hold,
     "a product of two numbers: neither is a value as written"},
    // The risk of running out is the other side of a service level: read as
    // the level it leaves ("a 2.5% chance of a stockout" is 97.5%).
    {"risk of running out", "@risk=(NUM|COUNT) PCT CHANCE 'of' ('a'|'an')? SHORTFALL", Pass::NoSingleValues, Shape::Value,
     "a risk of running out"},
    {"running out has a risk",
     "CHANCE 'of' ('a'|'an')? SHORTFALL (!NUM !COUNT !CLAUSEMARK WORD){0,4} (LINK|'of'|'at'|'='|':')* @risk=(NUM|COUNT) PCT",
     Pass::NoSingleValues, Shape::Value, "a risk of running out"},
    // A multiple of another amount ("4 times its cost", "twice the price") is no
    // amount as written.
    {"multiple of an amount",
     "@factor=(NUM|COUNT) TIMES ('the'|'its'|'their'|'our')? !TIME !PER !'as' !THAN !'a' !'an' !'per' !'more' !'less' !'faster' WORD",
     Pass::NoSingleValues, Shape::Hold, "a multiple of another amount, not read"},
    // A percentage of the things that do something ("20% of callers should
    // wait") is how likely that is, no share of a quantity.
    {"percent of a quantity", "@percent_of=NUM PCT TAIL? 'of' !NUM !('the'? 'time') !('the'? WORD (MODAL|'to'? ('have' 'to')? WAITVERB))",
     Pass::NoSingleValues, Shape::Value,
     "a percentage of a quantity not given"},
    {"year of a date", "DATELEAD YEAR !UNIT !LABEL", Pass::NoSingleValues, Shape::Hold,
     "a year, no value"},
    {"year in a name", "PROPER PROPER YEAR !UNIT !LABEL !CUR !PCT", Pass::NoSingleValues, Shape::Hold,
     "a year, no value"},
    {"year in brackets", "'(' (!NUM WORD){0,4} YEAR ')'", Pass::NoSingleValues, Shape::Hold,
     "a year, no value"},
    {"day of a date", "(WHOLE ('-'|'to'))? NUM MONTH YEAR?", Pass::NoSingleValues, Shape::Hold,
     "a date, no value"},
    {"month and day", "MONTH NUM (',' YEAR)?", Pass::NoSingleValues, Shape::Hold,
     "a date, no value"},
    {"around the clock", "'24' ~'/' ~'7'", Pass::NoSingleValues, Shape::Hold,
     "a time of day, no value"},
    {"time of day", "(WHOLE (~':' ~WHOLE)? DAYHALF? ('-'|'to'|'till'|'until'))? WHOLE (~':' ~WHOLE)? DAYHALF", Pass::NoSingleValues, Shape::Hold,
     "a time of day, no value"},
    {"clock time", "WHOLE ~':' ~WHOLE !NUM !UNIT", Pass::NoSingleValues, Shape::Hold,
     "a time of day, no value"},
    {"road number", "ROUTE ~'-' ~WHOLE (~'-' ~WHOLE)* !(','? NUM) !UNIT", Pass::NoSingleValues, Shape::Hold,
     "the number of a road, no value"},
    {"number sign", "'#' ~WHOLE", Pass::NoSingleValues, Shape::Hold,
     "the number of a thing, no value"},
    {"numbered reference", "(IDNOUN|'item'|'article'|'part'|'batch') '.'? WHOLE ~('/'|'-') ~WHOLE", Pass::NoSingleValues, Shape::Hold,
     "the number of a thing, no value"},
    {"numbered things", "IDNOUNS WHOLE ~('-'|'\u2013') ~WHOLE", Pass::NoSingleValues, Shape::Hold,
     "the numbers of things, no value"},
    {"ways of a road", "('one'|'two') 'way'", Pass::NoSingleValues, Shape::Hold,
     "which way a road runs, no value"},
    {"day and month in digits",
     "(WHOLE ~'/' ~('01'|'02'|'03'|'04'|'05'|'06'|'07'|'08'|'09') | ('01'|'02'|'03'|'04'|'05'|'06'|'07'|'08'|'09') "
     "~'/' ~WHOLE) !(~'/')",
     Pass::NoSingleValues, Shape::Hold, "a date, no value"},
    // A range in brackets told by which end is better ("(1-5, higher is
    // better)") is a scale too.
    {"range of a scale",
     "(('scale'|'saaty') ('of'|'from')? WHOLE ('-'|'to') WHOLE | WHOLE ~'-' ~WHOLE 'scale' | '(' WHOLE ~('-'|'\u2013') "
     "~WHOLE (','|';') ('higher'|'lower'|'high'|'low'|'more'|'less'|'bigger'|'larger'|'smaller'|'greater'|'best'|"
     "'worst'|WHOLE ('='|'is')))",
     Pass::NoSingleValues, Shape::Hold, "the range of a scale, no value"},
    // A note of what a rate counts by ("(defects per 1000 m)", "(per 10
    // minutes)"): its number is the unit's, no value.
    {"unit of a rate", "'(' (!')' !ANYNUM ANY){0,3} 'per' NUM (UNIT | WORD) ')'", Pass::NoSingleValues, Shape::Hold,
     "the unit a rate counts by, no value"},
    // What a grid's cells mean ("the districts marked 1", "ticked with a
    // 1"): a mark, no value.
    {"mark of a grid", "('marked'|'ticked'|'flagged') ('with'|'by'|'as')? ('a'|'an')? WHOLE", Pass::NoSingleValues,
     Shape::Hold, "what a grid's mark means, no value"},
    // How many days of a kind make a longer span ("250 working days a year",
    // "6 days a week", "open 10 hours a day"): a ratio to convert by, no
    // value of its own. Hours a week may be an amount of time to use ("50
    // hours per week").
    {"ratio of time units",
     "(('open'|'opens'|'staffed') 'for'? WHOLE TIME | WHOLE (('working'|'production'|'operating'|'business'|"
     "'trading'|'opening'|'selling'|'calendar'|'school'|'shop'|'machine'|'clock') TIME | 'days')) PER TIME",
     Pass::NoSingleValues, Shape::Hold, "a ratio of time units, no value"},
    // The top of the scale a score is given on ("score (out of 20)", "rated
    // out of 10"): a bound of the scale, no value.
    {"top of a scale", "('(' 'out' 'of' WHOLE ')' | ('rated'|'scored'|'marked'|'graded') 'out' 'of' WHOLE)",
     Pass::NoSingleValues, Shape::Hold, "the top of a scale, no value"},
    // The places a total is counted over ("36 000 kg a year across the four
    // shops"): the amount is theirs together, the count no value.
    {"places of a total",
     "'across' ('the'|'all'|'our'|'its'|'their'|'both')? (COUNT|WHOLE) ('shops'|'stores'|'branches'|'sites'|"
     "'outlets'|'locations'|'restaurants'|'cafes'|'offices'|'clinics'|'pharmacies'|'bakeries'|'schools'|'hospitals'|"
     "'farms'|'warehouses'|'depots'|'plants'|'mills'|'regions'|'countries'|'cities'|'towns')",
     Pass::NoSingleValues, Shape::Hold, "the places a total is counted over, no value"},
    {"marks of a task", "'(' WHOLE ('marks'|'mark'|'points'|'pts') ')'", Pass::NoSingleValues, Shape::Hold,
     "the marks a task is worth, no value"},
    {"page", "('p'|'pp') ~'.' WHOLE", Pass::NoSingleValues, Shape::Hold, "a page, no value"},
    {"size of a container",
     "NUM UNIT (" PACK " | 'sack'|'sacks'|'bottle'|'bottles'|'can'|'cans'|'drum'|'drums'|'tin'|'tins'|'jar'|'jars'|"
     "'keg'|'kegs'|'barrel'|'barrels'|'container'|'containers'|'tub'|'tubs')",
     Pass::NoSingleValues, Shape::Hold, "how much a container holds, no value"},
    {"problem set", "('problem'|'exercise') ('set'|'sheet') WHOLE", Pass::NoSingleValues, Shape::Hold,
     "a problem set's number, no value"},
    {"size of a pack",
     "(" PACK " 'of' WHOLE !UNIT !LENGTH !(',' NUM) !('and' NUM) | '(' WHOLE ('per'|'a'|'each'|'in'|'to') ('a'|'each')? " PACK " ')')",
     Pass::NoSingleValues, Shape::Hold, "how many a pack holds, no value"},
    {"working in brackets",
     "'(' ANYNUM (!')' !ANYNUM ANY){1,4} ('*'|'times') ANYNUM (!')' !ANYNUM ANY){0,4} ')'", Pass::NoSingleValues,
     Shape::Hold, "how a value was worked out, no value"},
    {"form of a quadratic",
     "(('1' ~'/' ~'2')? 'x' ~'^' ~'t' 'q' 'x' ('+' 'c' ~'^' ~'t' 'x')? | ('1' ~'/' ~'2')? 'x\u1d40qx' ('+' 'c\u1d40x')?)",
     Pass::NoSingleValues,
     Shape::Hold, "the form of a quadratic, no value"},
    {"order in brackets", "'(' ('order'|'batch') WHOLE ')'", Pass::NoSingleValues, Shape::Hold,
     "the number of a thing, no value"},
    {"key of a code", "('(' | ':' | ',' | STOP) WHOLE '=' !NUM !VAR WORD", Pass::NoSingleValues, Shape::Hold,
     "what a code in a table means, no value"},
    {"thing numbered in words",
     "IDNOUN ('one'|'two'|'three'|'four'|'five'|'six') (':'|')'|','|'.'|';'|'and'|'vs'|'versus'|'against')",
     Pass::NoSingleValues, Shape::Hold, "a number inside a name"},
    {"corners of a sheet", "('four'|'4'|'all'|'each'|'every') 'corners'", Pass::NoSingleValues, Shape::Hold,
     "the corners of a sheet, no value"},
    {"tables counted", "(COUNT|WHOLE) ('tables'|'matrices') ('from'|'below'|'above'|':'|'follow')",
     Pass::NoSingleValues, Shape::Hold, "how many tables a message holds, no value"},
    {"number abbreviated", "('no'|'nr'|'n'|'num') ~'.' WHOLE (~('/'|'-') ~WHOLE)?", Pass::NoSingleValues,
     Shape::Hold, "the number of a thing, no value"},
    {"date in digits", "WHOLE ~('/'|'.'|'-') ~WHOLE ~('/'|'.'|'-') ~YEAR", Pass::NoSingleValues, Shape::Hold,
     "a date, no value"},
    {"date by its year", "YEAR ~'-' ~WHOLE ~'-' ~WHOLE", Pass::NoSingleValues, Shape::Hold,
     "a date, no value"},
    {"day and month", "WHOLE ~'.' ~WHOLE ~'.'", Pass::NoSingleValues, Shape::Hold, "a date, no value"},
    // A scale after an amount ("640 (in $000)", "3 in millions of euros",
    // "15 (all in thousand dollars)")
    // or before it ("(in 000s): 12"): the amount is not the value as written,
    // and which amounts a scale said apart covers is not clear.
    {"amount and its scale", "@scaled=NUM ('(' ('all'|'amounts'|'figures'|'both'|'each')? 'in'? " SCALE " ')' | 'in' " SCALE ")", Pass::NoSingleValues, Shape::Hold,
     "an amount counted in thousands or millions, not read"},
    {"scale and its amounts", "'(' 'in'? " SCALE " ')' (LINK|':'|'=')* CUR? (@scaled_list=NUMLIST | @scaled=NUM)",
     Pass::NoSingleValues, Shape::Hold, "an amount counted in thousands or millions, not read"},
    {"thousands of money", "CUR ~'000'", Pass::NoSingleValues, Shape::Hold,
     "thousands written apart, no value"},
    {"how many to show", "TOP WHOLE", Pass::NoSingleValues, Shape::Hold,
     "how many to show, no value"},
    {"range of numbered things", "(!'from' WORD) '1' 'to' WHOLE !UNIT", Pass::NoSingleValues, Shape::Hold,
     "things numbered in a range, no value"},
    {"numbered name", "@name_part=NUM ~'-' !TIME ~WORD", Pass::NoSingleValues, Shape::Hold,
     "a number inside a name"},
    {"numbered header", "IDNOUNS ':'? @numbered_ids=NUMLIST", Pass::NoSingleValues, Shape::Hold,
     "a number inside a name"},
    // ... not the name of a row of numbers among rows ("row 1: 0 12 10;"),
    // which the rows read; a number after its comma that a name follows
    // opens an address ("hall 3, 21 Quay Street"); one over a span of time
    // is a rate ("the help line 5 per hour").
    {"numbered thing", "IDNOUN ('.'|'#')? @name_part=NUM !(','? NUM !PROPER) !('and' NUM) !UNIT !(':'? NUMLIST ';') !(('per'|'a'|'an') TIME)",
     Pass::NoSingleValues, Shape::Hold,
     "a number inside a name"},
    // Things named by numbers counting up, listed after their noun ("visit
    // city 2, 3 and 4").
    {"numbered things listed", "IDNOUN @name_part=WHOLE (',' WHOLE)* ','? ('and'|'or') WHOLE !UNIT",
     Pass::NoSingleValues, Shape::Hold, "the numbers of things, no value"},
    // Things put together two by two ("in teams of two", "pairs of 2"):
    // what a matching makes, no value.
    {"groups of two", "('team'|'teams'|'group'|'groups'|'pair'|'pairs'|'couple'|'couples') 'of' ('two'|'2')",
     Pass::NoSingleValues, Shape::Hold, "things put together two by two, no value"},
    // A thing named by its number before the verb that gives its value
    // ("demand for part 7731 is 12 000"): the number names it.
    {"thing named before its value", "('for'|'of') THING @name_alone=(WHOLE|COUNT) !UNIT "
     "!(!(('is'|'was'|'are'|'were') CUR? (ANYNUM|COUNT)))",
     Pass::NoSingleValues, Shape::Hold, "a number inside a name"},
    {"machine field", "@name_part=NUM '|' '|'", Pass::NoSingleValues, Shape::Hold,
     "a number inside a name"},
    // A line that names the product ("Product: PVC pipe 50 mm") holds its
    // name, whose numbers are no values.
    {"product line", "('product'|'material'|'article'|'description') ':' WORD{1,4} @name_part=NUM",
     Pass::NoSingleValues, Shape::Hold, "a number inside a product's name"},
    {"exponent", "~'^' ~@name_part=NUM", Pass::NoSingleValues, Shape::Hold,
     "a power, no value"},

    // Ranges and graphs.
    {"between", "'between' @low=NUM UNIT? 'and' @high=NUM", Pass::NoSingleValues, Shape::Value,
     "a range whose ends are not clear"},
    {"from to numbers", "'from' @low=NUM UNIT? 'to' @high=NUM", Pass::NoSingleValues, Shape::Value,
     "a range whose ends are not clear"},
    {"bounds around a variable", "@low=NUM '<' '='? VAR '<' '='? @high=NUM", Pass::NoSingleValues, Shape::Value,
     "a range whose ends are not clear"},
    {"variable in a range", "VAR ('in'|'on') @range=GROUP", Pass::NoSingleValues, Shape::Value,
     "a range whose ends are not clear"},
    {"range after on", "('on'|'over') ('the'? RANGEWORD)* @range=GROUP", Pass::NoSingleValues, Shape::Value,
     "a range whose ends are not clear"},
    {"uniform", "'u' ~@range=GROUP", Pass::NoSingleValues, Shape::Value,
     "a range whose ends are not clear"},
    {"edge words", "@hyphen_edges=EDGEWORDS", Pass::NoSingleValues, Shape::Pairs,
     "edges not all read"},
    {"edge arrows", "@arrow_edges=ARROWS", Pass::NoSingleValues, Shape::Pairs,
     "edges not all read"},
    {"edge triples", "@triple_edges=TRIPLES", Pass::NoSingleValues, Shape::Pairs,
     "edges not all read"},
    {"edge from to", "'from' 'the'? @from=NAME 'to' 'the'? @to=NAME (LINK|','|!EDGEWORDS WORD){0,3} CUR? @weight=NUM", Pass::NoSingleValues, Shape::Pairs,
     "an edge whose ends are not clear"},
    // Edges of a story that leave out "from" ("Station to Market takes 4
    // minutes, Market to Square 3, ..."): three at least.
    {"edges to", "@from=NAME 'to' 'the'? @to=NAME (LINK|','|!EDGEWORDS WORD){0,3} CUR? @weight=NUM",
     Pass::NoSingleValues, Shape::Pairs, "which edge weighs what is not clear"},
    {"edges to, small", "@from=WORD 'to' 'the'? @to=WORD (LINK|','|!EDGEWORDS WORD){0,3} CUR? @weight=NUM",
     Pass::NoSingleValues, Shape::Pairs, "which edge weighs what is not clear"},
    {"edge apart", "@from=NAME 'and' @to=NAME MODAL? NEG (!TOGETHER WORD){0,4} TOGETHER", Pass::NoSingleValues, Shape::Pairs,
     "two kept apart whose names are not clear"},
    // The names after the order word end before a name that opens the next
    // order ("A before B, C before D": B alone).
    {"before", "@from=NAMES (STOP|ORDERVERB|'both'|'each'){0,3} BEFORE @to=(NAMES ((','|'and') BEFORE NAMES)*) "
     "!((STOP|ORDERVERB){0,3} (BEFORE|AFTER))",
     Pass::NoSingleValues, Shape::Precedence, "an order of activities that does not read"},
    {"after", "@to=NAMES (STOP|ORDERVERB|'both'|'each'){0,3} AFTER @from=(NAMES ((','|'and') AFTER NAMES)*) "
     "!((STOP|ORDERVERB){0,3} (BEFORE|AFTER))",
     Pass::NoSingleValues, Shape::Precedence, "an order of activities that does not read"},
    // A name may follow the noun it names ("from the mill M", "from the well (IN)").
    {"source and target",
     "'from' (PATHPLACE|'the')? (!NAME WORD)? '('? @from=NAME ')'? 'to' (PATHPLACE|'the')? (!NAME WORD)? '('? @to=NAME "
     "')'? !('to' WHOLE)",
     Pass::NoSingleValues, Shape::Value, "where a path starts and ends is not clear"},
    // ... or after the noun of the path, "from" left out ("shortest route Mill
    // to Weir").
    {"source and target after a path",
     "('route'|'routes'|'path'|'paths'|'way'|'trip'|'journey'|'distance'|'shortest'|'cheapest'|'fastest'|'quickest') "
     "','? @from=NAME 'to' @to=NAME !('to' WHOLE)",
     Pass::NoSingleValues, Shape::Value, "where a path starts and ends is not clear"},

    // Values named by words.
    {"records", "@number=(ANYNUM|COUNT) ((!('.'|'?'|'!') !ANYNUM !COUNT ANY)* @number=(ANYNUM|COUNT))+", Pass::Records,
     Shape::Records, "which value is which thing's is not clear"},
    // ... or a sentence each ("Model A weighs 1.2 kg and costs $900. Model B ...").
    {kRecordsBySentences, "@number=(ANYNUM|COUNT) ((!('?'|'!') !ANYNUM !COUNT ANY)* @number=(ANYNUM|COUNT))+",
     Pass::Records, Shape::Records, "which value is which thing's is not clear"},
    {"named rows", "@named_rows=NAMEDROWS", Pass::Values, Shape::Grid,
     "rows that are not all of one length"},
    {"semicolon rows", "(@label=LABEL (LINK|'='|':')*)? @semicolon_rows=SEMIROWS", Pass::Values, Shape::Grid,
     "rows that are not all of one length"},
    {"bracketed list", "(@label=LABEL (LINK|'='|':')*)? @list=GROUP", Pass::Values, Shape::Value,
     "a list that is not a list of numbers"},
    {"list of numbers", "(@label=(LABEL TIME?) (LINK|'='|':')*)? @list=NUMLIST", Pass::Values, Shape::Value,
     "which list is which is not clear"},
    {"fraction", "@label=LABEL? (LINK|'='|':')* @number=NUM ~'/' ~@denominator=NUM", Pass::Values, Shape::Value,
     "a fraction whose words name no input"},
    // ... past the thing it is of, named by a number ("usage of gasket 4410
    // is 7 200").
    {"labeled number past a name", "@label=LABEL ('of'|'for') THING (HELD|WHOLE) ('is'|'was'|'are'|'were') CUR? @number=NUM", Pass::Values,
     Shape::Value, "a number whose words name no input"},
    {"labeled number", "@label=(LABEL ('and' LABEL)?) (LINK|MEAN|'='|':')* !NUMLIST CUR? @number=NUM", Pass::Values, Shape::Value,
     "a number whose words name no input"},
    {"number", "CUR? @number=NUM", Pass::Values, Shape::Value,
     "a number whose words name no input"},
    {"count in words", "@number=COUNT", Pass::Values, Shape::Value,
     "a count whose words name no input"},

};
// clang-format on

#undef RATIO
#undef SUBJECT
#undef JUDGED_VERSUS
#undef JUDGED_TIMES
#undef JUDGED_RATIO
#undef JUDGMENT
#undef PACK
#undef JUDGMENT_NOTE
#undef PAIR_PAYOFF
#undef CHOICE
#undef CASE_WORD
#undef CASE
#undef SAME_CASES
#undef AMOUNT
#undef HEAD_AFTER_WORDS
#undef HEAD_BEFORE_WORDS
#undef HEAD
#undef ACTIVITY_OPENS
#undef ACTIVITY_WORDS
#undef ACTIVITY
#undef PRICE
#undef SIZES_FROM
#undef SIZES
#undef BEFORE_SIZES
#undef TIER
#undef MIX_MONEY
#undef MIX_OF
#undef MIX_BEFORE_UNIT
#undef MIX_UNIT
#undef MIX_OPENS
#undef MIX_PART
#undef SCALE

// --- Pattern trees -----------------------------------------------------------

bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

// Every atom once: the name patterns call it by ("" for those written
// otherwise) and what it takes. Atoms of one token come first, then those
// of several.
#define TARNEK_ATOMS(X)                                                                           \
  X(Num, "NUM", "a number token with a value")                                                    \
  X(AnyNum, "ANYNUM", "any number token")                                                         \
  X(Whole, "WHOLE", "a number token with a whole value")                                          \
  X(Word, "WORD", "a word")                                                                       \
  X(Group, "GROUP", "a bracketed list")                                                           \
  X(Literal, "", "a mark or a word written in quotes")                                            \
  X(Name, "NAME", "the name of a node or an activity")                                            \
  X(Var, "VAR", "a variable: one letter, or a letter and digits")                                 \
  X(Year, "YEAR", "a year of a date: four digits from 1000 to 2999")                              \
  X(XNum, "XNUM", "\"x\" and a number in one word (\"x12\" of \"0.25x12\")")                      \
  X(XWhole, "XWHOLE", "... and a whole number")                                                   \
  X(Route, "ROUTE", "the letters of a road's or a part's code (\"US\" of \"US-101\")")            \
  X(IdNouns, "IDNOUNS", "a noun that names one thing by a number, in either number")              \
  X(Proper, "PROPER", "a capitalised word")                                                       \
  X(Thing, "THING", "a word that names a thing compared: no stop word, multiple or join")         \
  X(Any, "ANY", "any token, taken or not")                                                        \
  X(Held, "HELD", "a number a row has held as no value")                                          \
  X(Letter, "LETTER", "an activity's letter: \"A\", \"B2\"")                                      \
  X(Count, "COUNT", "a number in words, of one word or several")                                  \
  X(Class, "", "a word class, by the name the lexicon's list gives it")                           \
  X(Label, "LABEL", "a phrase of one to four words that name a quantity")                         \
  X(Names, "NAMES", "names joined by \",\" and \"and\"")                                          \
  X(Unit, "UNIT", "a unit written after the number before it")                                    \
  X(Tail, "TAIL", "a time tail: \"per hour\", \"a year\", \"annually\"")                          \
  X(EdgeWords, "EDGEWORDS", "edges written as names joined by \"-\" (\"K-L 3, K-M 8\")")          \
  X(Arrows, "ARROWS", "edges written with arrows (\"A -> B 4\")")                                 \
  X(Triples, "TRIPLES", "edges in brackets (\"(A, B, 4)\")")                                      \
  X(NamedRows, "NAMEDROWS", "rows of a matrix, each named")                                       \
  X(SemiRows, "SEMIROWS", "rows of a matrix divided by semicolons")                               \
  X(NumList, "NUMLIST", "several numbers written as one list")                                    \
  X(Poly, "POLY", "a polynomial")                                                                 \
  X(StrictPoly, "STRICTPOLY", "a polynomial of two terms at least (\"2400 - 60p\", not \"10p\")") \
  X(Vars, "VARS", "variables divided by commas")

enum class Atom : std::uint8_t {
#define TARNEK_ATOM(atom, name, about) atom,
  TARNEK_ATOMS(TARNEK_ATOM)
#undef TARNEK_ATOM
};
constexpr bool is_token_atom(Atom a) { return a < Atom::Count; }

struct Node {
  enum Type : std::uint8_t { Seq, Alt, Repeat, Leaf, NotAhead } type = Seq;
  std::vector<Node> kids;
  std::size_t min = 1, max = 1;
  Atom atom = Atom::Word;
  lx::Classes classes = 0;
  std::string literal;
  bool glued = false;
  bool captures = false;  // a look-ahead with captures inside, to undo
  int capture = -1;

  static Node of(Type t) {
    Node n;
    n.type = t;
    return n;
  }
};

// A pattern as a flat program for a backtracking machine: the program
// counter stands for everything still to match, so a (counter, token) pair
// that failed once fails again and is never tried twice. Matching is then
// linear in the question for each row, and its depth does not grow with it.
struct Inst {
  enum Op : std::uint8_t { Leaf, Glued, Split, Jump, CaptureStart, CaptureEnd, NotAhead, Match } op = Match;
  const Node* leaf = nullptr;
  std::uint32_t x = 0, y = 0;  // Split: the preferred branch, then the other; Jump: x; captures: the index; NotAhead: the sub-program
};

struct Program {
  std::vector<Inst> code;
  std::vector<Program> subs;  // the look-aheads' own programs
};

struct Compiled {
  Node root;
  std::vector<std::string> capture_names;
  Program program;
};

class ProgramWriter {
 public:
  explicit ProgramWriter(Program& out) : out_(out) {}

  void write(const Node& root) {
    node(root);
    emit(Inst::Match);
  }

 private:
  std::uint32_t here() const { return static_cast<std::uint32_t>(out_.code.size()); }
  std::uint32_t emit(Inst::Op op, std::uint32_t x = 0, std::uint32_t y = 0, const Node* leaf = nullptr) {
    out_.code.push_back({op, leaf, x, y});
    return here() - 1;
  }

  void node(const Node& n) {
    if (n.glued) emit(Inst::Glued);
    if (n.capture >= 0) emit(Inst::CaptureStart, static_cast<std::uint32_t>(n.capture));
    bare(n);
    if (n.capture >= 0) emit(Inst::CaptureEnd, static_cast<std::uint32_t>(n.capture));
  }

  void bare(const Node& n) {
    switch (n.type) {
      case Node::Seq:
        for (const Node& kid : n.kids) node(kid);
        return;
      case Node::Alt: {
        std::vector<std::uint32_t> jumps;
        for (std::size_t i = 0; i + 1 < n.kids.size(); ++i) {
          const std::uint32_t split = emit(Inst::Split);
          out_.code[split].x = here();
          node(n.kids[i]);
          jumps.push_back(emit(Inst::Jump));
          out_.code[split].y = here();
        }
        if (!n.kids.empty()) node(n.kids.back());
        for (const std::uint32_t j : jumps) out_.code[j].x = here();
        return;
      }
      case Node::Repeat: {
        for (std::size_t i = 0; i < n.min; ++i) node(n.kids[0]);
        if (n.max == SIZE_MAX) {
          const std::uint32_t split = emit(Inst::Split);
          out_.code[split].x = here();
          node(n.kids[0]);
          emit(Inst::Jump, split);
          out_.code[split].y = here();
          return;
        }
        std::vector<std::uint32_t> splits;
        for (std::size_t i = n.min; i < n.max; ++i) {
          splits.push_back(emit(Inst::Split));
          out_.code[splits.back()].x = here();
          node(n.kids[0]);
        }
        for (const std::uint32_t s : splits) out_.code[s].y = here();
        return;
      }
      case Node::NotAhead: {
        const std::uint32_t sub = static_cast<std::uint32_t>(out_.subs.size());
        out_.subs.emplace_back();
        ProgramWriter(out_.subs.back()).write(n.kids[0]);
        emit(Inst::NotAhead, sub);
        return;
      }
      case Node::Leaf:
        emit(Inst::Leaf, 0, 0, &n);
        return;
    }
  }

  Program& out_;
};

// The patterns' names of the word classes, from the lexicon's one list.
const std::map<std::string_view, lx::Classes>& class_names() {
  static const std::map<std::string_view, lx::Classes> names = [] {
    std::map<std::string_view, lx::Classes> out;
    for (const lx::WordClass& c : lx::kWordClasses)
      if (!c.pattern.empty()) out.emplace(c.pattern, c.classes);
    return out;
  }();
  return names;
}

struct AtomName {
  std::string_view name;
  Atom atom;
  std::string_view about;
};

constexpr AtomName kAtomNames[] = {
#define TARNEK_ATOM(atom, name, about) {name, Atom::atom, about},
    TARNEK_ATOMS(TARNEK_ATOM)
#undef TARNEK_ATOM
};

// A name in a pattern means one thing, and the compiler reads it whole: no
// class shares its name with an atom or another class.
consteval bool pattern_names_distinct() {
  std::vector<std::string_view> names;
  for (const AtomName& a : kAtomNames)
    if (!a.name.empty()) names.push_back(a.name);
  for (const lx::WordClass& c : lx::kWordClasses)
    if (!c.pattern.empty()) names.push_back(c.pattern);
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (const char ch : names[i])
      if (ch < 'A' || ch > 'Z') return false;
    for (std::size_t j = 0; j < i; ++j)
      if (names[i] == names[j]) return false;
  }
  return true;
}
static_assert(pattern_names_distinct());

const std::map<std::string_view, Atom>& atom_names() {
  static const std::map<std::string_view, Atom> names = [] {
    std::map<std::string_view, Atom> out;
    for (const AtomName& a : kAtomNames)
      if (!a.name.empty()) out.emplace(a.name, a.atom);
    return out;
  }();
  return names;
}

// A recursive-descent reader of pattern texts; a malformed pattern is a
// fault of the program, thrown where it is compiled so that its first use
// fails.
class PatternCompiler {
 public:
  explicit PatternCompiler(std::string_view text) : text_(text) {}

  Compiled compile() {
    Compiled out;
    out.root = sequence(out.capture_names);
    if (pos_ < text_.size()) fail("a ')' that closes no group");
    return out;
  }

 private:
  [[noreturn]] void fail(std::string_view what) const {
    throw std::invalid_argument("pattern \"" + std::string(text_) + "\": " + std::string(what));
  }
  void skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool at(char c) {
    skip_blanks();
    return pos_ < text_.size() && text_[pos_] == c;
  }

  Node sequence(std::vector<std::string>& names) {
    Node alt = Node::of(Node::Alt);
    Node seq = Node::of(Node::Seq);
    while (pos_ < text_.size()) {
      skip_blanks();
      if (pos_ >= text_.size() || text_[pos_] == ')') break;
      if (text_[pos_] == '|') {
        ++pos_;
        alt.kids.push_back(std::move(seq));
        seq = Node::of(Node::Seq);
        continue;
      }
      seq.kids.push_back(element(names));
    }
    if (alt.kids.empty()) return seq;
    alt.kids.push_back(std::move(seq));
    return alt;
  }

  Node element(std::vector<std::string>& names) {
    int capture = -1;
    bool glued = false, negated = false;
    for (;;) {
      if (at('@')) {
        const std::size_t eq = text_.find('=', pos_);
        names.emplace_back(text_.substr(pos_ + 1, eq - pos_ - 1));
        capture = static_cast<int>(names.size() - 1);
        pos_ = eq + 1;
      } else if (at('~')) {
        glued = true;
        ++pos_;
      } else if (at('!')) {
        negated = true;
        ++pos_;
      } else {
        break;
      }
    }
    Node node = primary(names);
    node.glued = glued;
    node.capture = capture;
    node = quantified(std::move(node));
    if (!negated) return node;
    Node ahead = Node::of(Node::NotAhead);
    ahead.captures = has_captures(node);
    ahead.kids.push_back(std::move(node));
    return ahead;
  }

  static bool has_captures(const Node& node) {
    return node.capture >= 0 || std::any_of(node.kids.begin(), node.kids.end(), has_captures);
  }

  Node primary(std::vector<std::string>& names) {
    skip_blanks();
    if (text_[pos_] == '(') {
      ++pos_;
      Node inner = sequence(names);
      if (!at(')')) fail("a group left open");
      ++pos_;
      if (inner.type == Node::Seq && inner.kids.size() == 1 && inner.kids[0].capture < 0) return inner.kids[0];
      return inner;
    }
    Node leaf = Node::of(Node::Leaf);
    if (text_[pos_] == '\'') {
      const std::size_t close = text_.find('\'', pos_ + 1);
      if (close == std::string_view::npos) fail("a quote left open");
      leaf.atom = Atom::Literal;
      leaf.literal = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
      pos_ = close + 1;
      return leaf;
    }
    std::size_t end = pos_;
    while (end < text_.size() && std::string_view(" ()|?*+{").find(text_[end]) == std::string_view::npos) ++end;
    const std::string_view name = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (const auto a = atom_names().find(name); a != atom_names().end()) {
      leaf.atom = a->second;
    } else if (const auto c = class_names().find(name); c != class_names().end()) {
      leaf.atom = Atom::Class;
      leaf.classes = c->second;
    } else {
      fail("no atom or class is named \"" + std::string(name) + "\"");
    }
    return leaf;
  }

  Node quantified(Node node) {
    if (pos_ >= text_.size()) return node;
    std::size_t min = 1, max = 1;
    const char q = text_[pos_];
    if (q == '?') {
      min = 0;
    } else if (q == '*') {
      min = 0, max = SIZE_MAX;
    } else if (q == '+') {
      max = SIZE_MAX;
    } else if (q == '{') {
      const std::size_t close = text_.find('}', pos_), comma = std::min(text_.find(',', pos_), close);
      if (close == std::string_view::npos) fail("a count left open");
      min = std::stoul(std::string(text_.substr(pos_ + 1, comma - pos_ - 1)));
      max = comma == close       ? min  // {n}
            : close == comma + 1 ? SIZE_MAX  // {m,}
                                 : std::stoul(std::string(text_.substr(comma + 1, close - comma - 1)));
      pos_ = close;
    } else {
      return node;
    }
    ++pos_;
    Node rep = Node::of(Node::Repeat);
    rep.min = min;
    rep.max = max;
    rep.capture = node.capture;
    node.capture = -1;
    rep.kids.push_back(std::move(node));
    return rep;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// The program points into the tree: written where the tree stays.
void compile_into(Compiled& out, std::string_view pattern) {
  out = PatternCompiler(pattern).compile();
  ProgramWriter(out.program).write(out.root);
}

// The rows' patterns, compiled once; moving the vector keeps each in place.
const std::vector<Compiled>& compiled_rows() {
  static const std::vector<Compiled> rows = [] {
    std::vector<Compiled> out(std::size(kRows));
    for (std::size_t i = 0; i < out.size(); ++i) compile_into(out[i], kRows[i].pattern);
    return out;
  }();
  return rows;
}

// --- Atoms that take several tokens -------------------------------------------

bool is_number(const Token& t) { return t.kind == TokenKind::Number && std::isfinite(t.value); }

// A year of a date: a whole number from 1000 to 2999 written as four digits.
bool is_year(const Token& t) {
  return is_number(t) && t.text.size() == 4 && t.value >= 1000 && t.value <= 2999 && t.value == std::trunc(t.value);
}

// The letters of a road's or a part's code before its number ("US" of
// "US-101", "SR", "T" of "T-88", "SKU"): one to four capitals.
bool is_route_prefix(const Token& t) {
  return t.kind == TokenKind::Word && !t.text.empty() && t.text.size() <= 4 &&
         std::all_of(t.text.begin(), t.text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A variable: one letter ("x"), or a letter and digits ("x1").
bool is_variable(const Token& t) {
  if (t.kind != TokenKind::Word || t.text.empty()) return false;
  std::size_t pos = 0;
  const char32_t first = next_code_point(t.text, pos);
  if (!is_alphabetic(first)) return false;
  return std::all_of(t.text.begin() + static_cast<std::ptrdiff_t>(pos), t.text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

thread_local std::uint64_t steps_taken = 0;

class Engine {
 public:
  Engine(const PhraseInput& in, const Compiled& c)
      : in_(in), caps_(c.capture_names.size()), starts_(c.capture_names.size()) {}

  std::optional<std::size_t> run(const Program& program, std::size_t k) { return run(program, k, true); }
  const std::vector<Capture>& captures() const { return caps_; }
  const std::vector<std::pair<std::size_t, Capture>>& log() const { return log_; }

 private:
  // A thread to try, or a capture to restore as the machine backtracks.
  struct Frame {
    enum Kind : std::uint8_t { Try, RestoreEnd, RestoreStart } kind;
    std::uint32_t pc;
    std::size_t pos;
    Capture saved;
  };
  // Each program has its marks and stack. A thread keeps them from run to
  // run: while the input's generation holds and no run since matched, a
  // marked (counter, token) is one that failed, from any start; otherwise a
  // new stamp stands for cleared marks.
  struct State {
    std::vector<std::uint32_t> seen;
    std::uint32_t stamp = 0;
    std::uint64_t generation = 0;
    std::size_t width = 0;
    bool failed_only = false;
    std::vector<Frame> stack;
    // A look-ahead's answer at each token, and the generation it holds for.
    std::vector<std::uint64_t> answered;
    std::vector<std::uint8_t> matches;
  };
  static State& state_of(const Program& program) {
    thread_local std::unordered_map<const Program*, State> states;
    return states[&program];
  }

  std::optional<std::size_t> run(const Program& program, std::size_t k, bool capturing);
  bool ahead_matches(const Program& program, std::size_t k);

  std::size_t n() const { return in_.tokens.size(); }
  const Token& tok(std::size_t k) const { return in_.tokens[k]; }
  bool all_free(std::size_t from, std::size_t to) const {
    for (std::size_t k = from; k < to; ++k)
      if (!free(k)) return false;
    return true;
  }
  // A polynomial without a name is a formula only with two terms ("2400 -
  // 60p"): "10p" is ten pence, "m^2" a unit, "0.25x12" a product.
  bool strictly_a_formula(std::size_t from, std::size_t to) const {
    // A code glued to its number ("L-450", "T-88") is no difference.
    for (std::size_t k = from + 1; k + 1 < to; ++k)
      if (is_mark(tok(k), "-") && !tok(k).spaced && !tok(k + 1).spaced && is_route_prefix(tok(k - 1)) &&
          tok(k + 1).kind == TokenKind::Number)
        return false;
    for (std::size_t k = from + 1; k < to; ++k)
      if (tok(k).text == "+" || tok(k).text == "-" ||
          (tok(k).kind == TokenKind::Number && (tok(k).text.starts_with("-") || tok(k).text.starts_with("+"))))
        return true;
    return false;
  }
  lx::Classes cls(std::size_t k) const { return in_.classes[k]; }
  bool free(std::size_t k) const { return k < n() && !in_.taken[k]; }

  // The places a leaf can end when it starts at k, the longest first.
  std::vector<std::size_t> leaf_ends(const Node& node, std::size_t k);
  std::optional<std::size_t> single_end(const Node& node, std::size_t k) const;
  bool token_matches(const Node& node, std::size_t k) const;
  std::vector<std::size_t> run_ends(const Node& node, std::size_t k);

  const PhraseInput& in_;
  std::vector<Capture> caps_;
  std::vector<std::size_t> starts_;
  // Every capture of the match being tried, undone as it backtracks.
  std::vector<std::pair<std::size_t, Capture>> log_;
};

// Threads are tried in the order a recursive matcher would try them (the
// preferred branch of a split first, a leaf's longest end first), so the
// first match found is the same; a look-ahead's captures are never kept.
bool Engine::ahead_matches(const Program& program, std::size_t k) {
  if (in_.generation == 0) return run(program, k, false).has_value();
  State& state = state_of(program);
  if (state.answered.size() <= k) {
    state.answered.resize(k + 1, 0);
    state.matches.resize(k + 1, 0);
  }
  if (state.answered[k] != in_.generation) {
    state.matches[k] = run(program, k, false).has_value();
    state.answered[k] = in_.generation;
  }
  return state.matches[k] != 0;
}

std::optional<std::size_t> Engine::run(const Program& program, std::size_t k, bool capturing) {
  State& state = state_of(program);
  const std::size_t width = n() + 1;
  if (!(in_.generation != 0 && state.failed_only && state.generation == in_.generation && state.width == width)) {
    if (const std::size_t cells = program.code.size() * width; state.seen.size() < cells) state.seen.resize(cells, 0);
    if (++state.stamp == 0) {
      std::fill(state.seen.begin(), state.seen.end(), 0);
      state.stamp = 1;
    }
    state.generation = in_.generation;
    state.width = width;
  }
  state.failed_only = true;
  const std::uint32_t stamp = state.stamp;
  std::vector<Frame>& stack = state.stack;
  stack.clear();
  stack.push_back({Frame::Try, 0, k, {}});
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    if (f.kind == Frame::RestoreEnd) {
      caps_[f.pc] = f.saved;
      log_.pop_back();
      continue;
    }
    if (f.kind == Frame::RestoreStart) {
      starts_[f.pc] = f.saved.first;
      continue;
    }
    std::uint32_t pc = f.pc;
    std::size_t pos = f.pos;
    for (bool alive = true; alive;) {
      std::uint32_t& mark = state.seen[pc * width + pos];
      if (mark == stamp) break;
      mark = stamp;
      ++steps_taken;
      const Inst& in = program.code[pc];
      switch (in.op) {
        case Inst::Match:
          state.failed_only = false;
          return pos;
        case Inst::Glued:
          alive = pos < n() && !tok(pos).spaced;
          ++pc;
          break;
        case Inst::Jump:
          pc = in.x;
          break;
        case Inst::Split:
          stack.push_back({Frame::Try, in.y, pos, {}});
          pc = in.x;
          break;
        case Inst::CaptureStart:
          if (capturing) {
            stack.push_back({Frame::RestoreStart, in.x, 0, {starts_[in.x], 0}});
            starts_[in.x] = pos;
          }
          ++pc;
          break;
        case Inst::CaptureEnd:
          if (capturing) {
            stack.push_back({Frame::RestoreEnd, in.x, 0, caps_[in.x]});
            caps_[in.x] = {starts_[in.x], pos};
            log_.emplace_back(in.x, caps_[in.x]);
          }
          ++pc;
          break;
        case Inst::NotAhead:
          alive = !ahead_matches(program.subs[in.x], pos);
          ++pc;
          break;
        case Inst::Leaf: {
          if (in.leaf->atom == Atom::Class || is_token_atom(in.leaf->atom)) {
            const auto end = single_end(*in.leaf, pos);
            alive = end.has_value();
            pos = end.value_or(pos);
            ++pc;
            break;
          }
          const std::vector<std::size_t> ends = leaf_ends(*in.leaf, pos);
          if (ends.empty()) {
            alive = false;
            break;
          }
          for (std::size_t j = ends.size(); j-- > 1;) stack.push_back({Frame::Try, pc + 1, ends[j], {}});
          pos = ends[0];
          ++pc;
          break;
        }
      }
    }
  }
  return std::nullopt;
}

std::vector<std::size_t> one_token(bool ok, std::size_t k) {
  if (ok) return {k + 1};
  return {};
}

}  // namespace

bool is_label_word(const Token& t, lx::Classes classes) {
  if (t.kind != TokenKind::Word) return false;
  constexpr lx::Classes kNot = lx::Stop | lx::Link | lx::ClauseJoin | lx::TimeUnit | lx::RateMark | lx::Size |
                               lx::Count | lx::Currency | lx::Month | lx::Percent | lx::QuestionVerb | lx::Bound |
                               lx::Multiplier | lx::Fraction;
  return (classes & kNot) == 0 && !number_word_value(t.lower);  // "forty-five" is a number
}

bool is_node_name(const Token& t, lx::Classes classes) {
  if (t.kind == TokenKind::Number) return t.value == std::trunc(t.value) && t.value >= 0 && t.text.size() <= 6;
  if (t.kind != TokenKind::Word) return false;
  std::size_t pos = 0;
  const char32_t first = next_code_point(t.text, pos);
  const bool capital = is_uppercase(first);
  // A single capital is a name ("A-B"), even where it is also a word.
  if (capital && pos == t.text.size()) return true;
  if ((classes & (lx::Stop | lx::ClauseJoin)) != 0) return false;
  const bool digits = std::any_of(t.text.begin(), t.text.end(), [](char c) { return c >= '0' && c <= '9'; });
  return capital || digits || code_point_count(t.text) == 1;
}

// --- Runs: lists, rows and edges written over many tokens ---------------------

namespace {

// A number of a run, with what may touch it: a currency sign before it, a
// percent sign or a short unit glued after it ("10p", "50c").
std::optional<RunNumber> run_number_at(const PhraseInput& in, std::size_t k) {
  const std::size_t n = in.tokens.size();
  RunNumber out;
  if (k < n && (in.classes[k] & lx::Currency) && in.tokens[k].kind == TokenKind::Symbol) ++k;
  if (k >= n || in.taken[k] || !is_number(in.tokens[k])) return std::nullopt;
  out.at = k;
  out.end = k + 1;
  if (out.end < n && (in.classes[out.end] & lx::Percent)) {
    out.percent = true;
    ++out.end;
  } else if (out.end < n && !in.tokens[out.end].spaced && in.tokens[out.end].kind == TokenKind::Word &&
             code_point_count(in.tokens[out.end].text) <= 2 && !(in.classes[out.end] & lx::TimeUnit)) {
    ++out.end;  // "10p", "50c"
  }
  return out;
}

bool joins_run(const PhraseInput& in, std::size_t k, std::size_t& next, bool& last) {
  const std::size_t n = in.tokens.size();
  last = false;
  if (k < n && is_mark(in.tokens[k], ",")) ++k;
  // "and" or "or" before the last ("10, 20 or 30").
  if (k < n && in.tokens[k].kind == TokenKind::Word && (in.classes[k] & lx::ClauseJoin) && is_stop_word(in.tokens[k].lower)) {
    ++k;
    last = true;
  }
  next = k;
  return next > 0;
}

}  // namespace

std::optional<NumberRun> number_run_at(const PhraseInput& in, std::size_t k) {
  auto first = run_number_at(in, k);
  if (!first) return std::nullopt;
  NumberRun run;
  run.items.push_back(*first);
  const std::size_t n = in.tokens.size();
  // Numbers set apart by blanks only: "12 9 15 6".
  for (std::size_t p = first->end; first->end == first->at + 1 && p < n && run.items.size() < 2000;) {
    const auto next = run_number_at(in, p);
    if (!next || !in.tokens[next->at].spaced || next->at != p || in.tokens[p].kind != TokenKind::Number) break;
    run.items.push_back(*next);
    run.blank = true;
    p = next->end;
  }
  if (run.blank && run.items.size() < 3) {
    run.items.resize(1);
    run.blank = false;
  }
  // Three or more set apart by slashes with blanks ("50 / 30 / 20"): a
  // list, where two would be a fraction.
  if (!run.blank && first->end == first->at + 1) {
    std::vector<RunNumber> slashed{*first};
    for (std::size_t p = first->end; p + 1 < n && is_mark(in.tokens[p], "/") && in.tokens[p].spaced &&
                                     in.tokens[p + 1].spaced && slashed.size() < 2000;) {
      const auto next = run_number_at(in, p + 1);
      if (!next || next->at != p + 1) break;
      slashed.push_back(*next);
      if (next->end != next->at + 1) break;
      p = next->end;
    }
    if (slashed.size() >= 3) {
      run.items = std::move(slashed);
      run.slashed = true;
    }
  }
  while (!run.blank && !run.slashed && run.items.size() < 2000) {
    std::size_t p = 0;
    bool last = false;
    const std::size_t after = run.items.back().end;
    joins_run(in, after, p, last);
    if (p == after) break;
    const auto next = run_number_at(in, p);
    if (!next) break;
    run.items.push_back(*next);
    if (last) break;
  }
  run.end = run.items.back().end;
  // "50, 30 and 20 %": one sign after the last of bare numbers is the
  // unit of them all.
  if (run.items.back().percent && std::all_of(run.items.begin(), run.items.end() - 1, [](const RunNumber& r) {
        return !r.percent && r.end == r.at + 1;
      }))
    for (RunNumber& r : run.items) r.percent = true;
  run.percent = std::all_of(run.items.begin(), run.items.end(), [](const RunNumber& r) { return r.percent; });
  if (run.items.size() < 2) return std::nullopt;
  // A run that ends on a fraction's numerator ("3 1 1/4") is no run of
  // whole items: its last is not the number written.
  if (run.end + 1 < n && is_mark(in.tokens[run.end], "/") && !in.tokens[run.end].spaced &&
      in.tokens[run.end + 1].kind == TokenKind::Number && !in.tokens[run.end + 1].spaced)
    return std::nullopt;
  return run;
}

namespace {

// Where the numbers of things named in a row end ("class 1, 2, 3", "route
// 1 to 4": the columns), from the first number at k: whole numbers from 1 up
// by one, joined by commas, "and" or "to"; k where there are none.
std::size_t numbered_things_end(const PhraseInput& in, std::size_t k) {
  const std::size_t n = in.tokens.size();
  double next = 1;
  std::size_t p = k, end = k;
  while (p < n && in.tokens[p].kind == TokenKind::Number) {
    const double x = in.tokens[p].value;
    const bool to = p > k && in.tokens[p - 1].lower == "to";
    if (!(x == next || (to && x > next && x == std::trunc(x)))) break;
    next = x + 1;
    end = ++p;
    if (p < n && (is_mark(in.tokens[p], ",") || has_class(in.tokens[p].lower, lx::And) || in.tokens[p].lower == "to"))
      ++p;
  }
  return next > 2 ? end : k;
}

// A row's name: a name, and words or a number after it before the row's
// numbers ("Jo", "Offer 1", "TV row"); or after the numbers, "from" a name.
std::optional<std::size_t> row_name_end(const PhraseInput& in, std::size_t k) {
  const std::size_t n = in.tokens.size();
  // A thing named by its number, and a verb or a few words before the
  // row's numbers ("truck 1 costs", "from city 2 is", "row 3:", "bakery 1
  // to shops 1 to 4 is"): no number between but what is held already.
  {
    std::size_t p = k;
    if (p < n && (in.tokens[p].lower == "from" || in.tokens[p].lower == "for")) ++p;
    // The name may have been read as where a path starts ("from bakery 1
    // to shop 1"): it is still the row's.
    if (p + 1 < n && in.tokens[p].kind == TokenKind::Word && !(in.classes[p] & (lx::Stop | lx::ClauseJoin)) &&
        !number_word_value(in.tokens[p].lower) && in.tokens[p + 1].kind == TokenKind::Number &&
        in.tokens[p + 1].value == std::trunc(in.tokens[p + 1].value)) {
      std::size_t e = p + 2;
      for (std::size_t words = 0; e < n && words < 7; ++e, ++words) {
        const Token& t = in.tokens[e];
        if (is_mark(t, ":")) {
          ++e;
          break;
        }
        if (in.taken[e] || (t.kind == TokenKind::Word &&
                            !(in.classes[e] & (lx::ClauseJoin | lx::SentenceEnd | lx::Precedes | lx::Follows)) &&
                            !number_word_value(t.lower)))
          continue;
        // The columns named on the way ("to shops 1 to 4 is").
        if (const std::size_t past = numbered_things_end(in, e);
            past > e && e > 0 && in.tokens[e - 1].kind == TokenKind::Word) {
          e = past - 1;
          continue;
        }
        if (t.kind == TokenKind::Number && e >= 2 && in.tokens[e - 1].lower == "to" &&
            in.tokens[e - 2].kind == TokenKind::Number && in.tokens[e - 2].value == 1)
          continue;  // "... 1 to 4", its 1 read as a place already
        break;
      }
      if (e > p + 2 && e < n && in.tokens[e].kind == TokenKind::Number && !in.taken[e]) return e;
    }
  }
  if (k >= n || in.taken[k] || !is_node_name(in.tokens[k], in.classes[k]) || in.tokens[k].kind != TokenKind::Word)
    return std::nullopt;
  std::size_t e = k + 1;
  if (e < n && in.tokens[e].kind == TokenKind::Number && (in.classes[k] & lx::IdNoun) && e + 1 < n &&
      is_mark(in.tokens[e + 1], ":"))
    ++e;  // "Offer 1:"
  else if (e < n && in.tokens[e].kind == TokenKind::Word && (in.classes[k] & lx::IdNoun) == 0 &&
           has_class(in.tokens[e].lower, lx::GridLine))
    ++e;  // "TV row"
  if (e < n && is_mark(in.tokens[e], ":")) ++e;
  return e;
}

// A row's numbers each with the column it is for, after a verb or two
// ("would pay 7 at the Mill, 5 at the Quay and 6 at the Fort"): the
// first row of rows the others write as numbers only.
std::optional<NumberRun> labelled_run_at(const PhraseInput& in, std::size_t k) {
  const std::size_t n = in.tokens.size();
  constexpr std::size_t kVerbWords = 2, kColumnWords = 2;
  std::size_t p = k;
  while (p < n && p < k + kVerbWords && in.tokens[p].kind == TokenKind::Word && !number_word_value(in.tokens[p].lower))
    ++p;
  NumberRun run;
  while (p < n && in.tokens[p].kind == TokenKind::Number && !in.taken[p] && run.items.size() < 2000) {
    const std::size_t at = p++;
    const std::string& w = p < n ? in.tokens[p].lower : std::string();
    if (w != "at" && w != "in" && w != "for" && w != "on") return std::nullopt;
    ++p;
    if (p < n && in.tokens[p].lower == "the") ++p;
    const std::size_t column = p;
    while (p < n && p < column + kColumnWords && in.tokens[p].kind == TokenKind::Word && !is_stop_word(in.tokens[p].lower))
      ++p;
    if (p == column) return std::nullopt;
    run.items.push_back({at, p, false});
    bool last = false;
    std::size_t next = p;
    joins_run(in, p, next, last);
    if (next == p || next >= n || in.tokens[next].kind != TokenKind::Number) break;
    p = next;
  }
  if (run.items.size() < 2) return std::nullopt;
  run.end = run.items.back().end;
  return run;
}

std::optional<RowRead> named_row_at(const PhraseInput& in, std::size_t k) {
  const std::size_t n = in.tokens.size();
  RowRead row;
  // "from Aldea 150, 400; from Borne ...": the row of the place it is from.
  std::size_t start = k;
  if (k + 2 < n && in.tokens[k].lower == "from" && !in.taken[k] && !row_name_end(in, k)) start = k + 1;
  if (const auto name_end = row_name_end(in, start)) {
    row.name = {start, *name_end};
    if (*name_end < n && in.tokens[*name_end].kind == TokenKind::Group) {
      row.values = {*name_end, *name_end + 1};
      row.group = true;
      return row;
    }
    auto run = number_run_at(in, *name_end);
    if (!run) run = labelled_run_at(in, *name_end);
    if (!run) return std::nullopt;
    row.values = {*name_end, run->end};
    row.run = *run;
    return row;
  }
  const auto run = number_run_at(in, k);
  if (!run) return std::nullopt;
  std::size_t e = run->end;
  if (e + 1 < n && has_class(in.tokens[e].lower, lx::Owner)) {
    std::size_t name = e + 1;
    while (name < n && (in.classes[name] & lx::PhraseLead)) ++name;
    std::size_t name_end = name;
    while (name_end < n && in.tokens[name_end].kind == TokenKind::Word && !(in.classes[name_end] & lx::Stop) &&
           name_end - name < 3)
      ++name_end;
    if (name_end == name) return std::nullopt;
    row.name = {name, name_end};
    row.values = {k, run->end};
    row.run = *run;
    return row;
  }
  return std::nullopt;
}

std::size_t row_length(const PhraseInput& in, const RowRead& r) {
  if (!r.group) return r.run.items.size();
  const auto list = parse_value_text(in.tokens[r.values.first].text);
  return list && nesting_depth(*list) == 1 ? list->as_array().size() : 0;
}

}  // namespace

// A row named by a thing's number ("truck 2 costs"): the thing's word and
// its number; none for other names.
std::optional<std::pair<std::string, double>> numbered_row(const PhraseInput& in, const RowRead& row) {
  std::size_t p = row.name.first;
  if (p < row.name.end && (in.tokens[p].lower == "from" || in.tokens[p].lower == "for")) ++p;
  if (p + 1 >= row.name.end || in.tokens[p].kind != TokenKind::Word || in.tokens[p + 1].kind != TokenKind::Number)
    return std::nullopt;
  return std::pair{normalize_word(in.tokens[p].lower), in.tokens[p + 1].value};
}

std::optional<RowsRead> named_rows_at(const PhraseInput& in, std::size_t k) {
  const std::size_t n = in.tokens.size();
  RowsRead rows;
  std::size_t p = k;
  std::vector<double> numbers;
  while (p < n && rows.rows.size() < 2000) {
    const auto row = named_row_at(in, p);
    if (!row) break;
    // Rows of things named by numbers name one kind of thing, each by
    // another number ("truck 1 ...; truck 2 ..."); a thing not an IdNoun
    // is such only among rows so named.
    const auto numbered = row->name.end > row->name.first ? numbered_row(in, *row) : std::nullopt;
    if (numbered) {
      if (!rows.rows.empty()) {
        const auto first = numbered_row(in, rows.rows.front());
        if (!first || first->first != numbered->first ||
            std::find(numbers.begin(), numbers.end(), numbered->second) != numbers.end())
          break;
      }
      numbers.push_back(numbered->second);
    } else if (!numbers.empty()) {
      break;
    }
    const std::size_t length = row_length(in, *row);
    if (length < 2 || (!rows.rows.empty() && length != row_length(in, rows.rows.front()))) break;
    rows.rows.push_back(*row);
    rows.end = std::max(row->values.end, row->name.end);
    p = rows.end;
    // The things a row's numbers are for, named by their numbers ("for
    // route 1 to 4", "in class 1, 2, 3"), before the ";" of the next row;
    // no other words, which may say more of the row ("after A").
    if (std::size_t q = p; q + 1 < n && in.tokens[q].kind == TokenKind::Word && (in.classes[q] & lx::Stop)) {
      ++q;
      if (q + 1 < n && in.tokens[q].kind == TokenKind::Word && !(in.classes[q] & lx::Stop) &&
          !(in.classes[q] & (lx::Precedes | lx::Follows)))
        ++q;
      const std::size_t past = numbered_things_end(in, q);
      if (past > q && past < n && is_mark(in.tokens[past], ";")) p = past;
    }
    if (p < n && (is_mark(in.tokens[p], ";") || is_mark(in.tokens[p], ","))) ++p;
    if (p < n && has_class(in.tokens[p].lower, lx::And)) ++p;
  }
  if (rows.rows.size() < 2) return std::nullopt;
  // Things named by numbers are all there, 1 to the last: a row missed is
  // no matrix.
  std::sort(numbers.begin(), numbers.end());
  for (std::size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] != static_cast<double>(i + 1)) return std::nullopt;
  return rows;
}

std::optional<RowsRead> semicolon_rows_at(const PhraseInput& in, std::size_t k) {
  const std::size_t n = in.tokens.size();
  RowsRead rows;
  std::size_t p = k;
  for (;;) {
    RowRead row;
    std::size_t q = p;
    while (q < n && !in.taken[q] && is_number(in.tokens[q]) && (q == p || in.tokens[q].spaced) &&
           row.run.items.size() < 2000) {
      // "1/3" glued: one entry, the fraction.
      if (q + 2 < n && is_mark(in.tokens[q + 1], "/") && !in.tokens[q + 1].spaced && is_number(in.tokens[q + 2]) &&
          !in.tokens[q + 2].spaced) {
        row.run.items.push_back({q, q + 3, false});
        q += 3;
      } else {
        row.run.items.push_back({q, q + 1, false});
        ++q;
      }
    }
    if (row.run.items.size() < 2 || (!rows.rows.empty() && row.run.items.size() != rows.rows.front().run.items.size()))
      return std::nullopt;
    row.values = {p, q};
    rows.rows.push_back(row);
    rows.end = q;
    if (rows.rows.size() == 2000 || !(q + 1 < n && is_mark(in.tokens[q], ";") && is_number(in.tokens[q + 1]))) break;
    p = q + 1;
  }
  if (rows.rows.size() < 2) return std::nullopt;
  return rows;
}

// A word of capitals joined to another name by an arrow or a hyphen names
// a node, even where its letters spell a word ("IN -> P1", "P2-OUT").
bool in_capitals(const Token& t) {
  if (t.kind != TokenKind::Word || code_point_count(t.text) < 2) return false;
  for (std::size_t pos = 0; pos < t.text.size();)
    if (!is_uppercase(next_code_point(t.text, pos))) return false;
  return true;
}

// The two names of a word written "A-B" (each a name: "S-A", "P1-R1",
// "Depot-Market"); nothing for other hyphenated words.
std::optional<std::pair<std::string, std::string>> hyphen_pair(const Token& t) {
  if (t.kind != TokenKind::Word) return std::nullopt;
  const std::size_t dash = t.text.find('-');
  if (dash == std::string::npos || t.text.find('-', dash + 1) != std::string::npos) return std::nullopt;
  const std::string a = t.text.substr(0, dash), b = t.text.substr(dash + 1);
  for (const std::string& piece : {a, b}) {
    const auto pieces = tokenize_text(piece);
    // A single letter joined to a name is a name ("s-a"), no article.
    const bool letter = pieces.size() == 1 && code_point_count(pieces[0].text) == 1 && pieces[0].kind == TokenKind::Word;
    if (pieces.size() != 1 ||
        (!letter && !is_node_name(pieces[0], token_classes(pieces[0])) && !in_capitals(pieces[0])))
      return std::nullopt;
  }
  return std::pair{a, b};
}

namespace {

bool is_arrow(const PhraseInput& in, std::size_t k, std::size_t& end) {
  const std::size_t n = in.tokens.size();
  if (k < n && is_mark(in.tokens[k], "\u2192")) {
    end = k + 1;
    return true;
  }
  if (k + 1 < n && is_mark(in.tokens[k], "-") && is_mark(in.tokens[k + 1], ">")) {
    end = k + 2;
    return true;
  }
  return false;
}

// A weight after an edge, with a unit after it ("5 km"); in words ("S -> A
// eight") only where the edge's item ends with it, lest "one way" weigh 1.
std::optional<std::size_t> edge_weight(const PhraseInput& in, std::size_t k, std::size_t& end) {
  const std::size_t n = in.tokens.size();
  std::size_t p = k;
  if (p < n && (in.classes[p] & lx::Currency) && in.tokens[p].kind == TokenKind::Symbol) ++p;
  if (p < n && !in.taken[p] && in.tokens[p].kind == TokenKind::Word) {
    const auto words = number_words_at(in.tokens, p);
    if (!words || !std::isfinite(words->value)) return std::nullopt;
    std::size_t after = words->end;
    if (const auto u = read_unit_after(in.tokens, after - 1); u && u->text != "%") after += u->count;
    else if (after < n && (in.classes[after] & lx::Amount)) ++after;  // "six units"
    if (after < n && !(in.classes[after] & (lx::ClauseMark | lx::ClauseJoin))) return std::nullopt;
    end = after;
    return p;
  }
  if (p >= n || in.taken[p] || !is_number(in.tokens[p])) return std::nullopt;
  end = p + 1;
  if (const auto u = read_unit_after(in.tokens, p); u && u->text != "%") end = p + 1 + u->count;
  return p;
}

// Edges joined by "," ";" "and": each item read by `item`.
template <typename Item>
std::optional<EdgeRun> edge_run(const PhraseInput& in, std::size_t k, std::size_t least, Item item) {
  const std::size_t n = in.tokens.size();
  EdgeRun run;
  std::size_t p = k;
  while (p < n && run.items.size() < 2000) {
    EdgeItem e;
    std::size_t end = 0;
    if (!item(p, e, end)) break;
    run.items.push_back(std::move(e));
    run.end = end;
    p = end;
    // Words that describe an edge before the next ("14 km on line 7,"):
    // the edge's, the number of a thing named by it no value.
    for (std::size_t q = p, words = 0; q < n && words < 5; ++q, ++words) {
      if (is_mark(in.tokens[q], ",") || is_mark(in.tokens[q], ";")) {
        p = q;
        run.end = q;
        break;
      }
      const Token& t = in.tokens[q];
      if (t.kind != TokenKind::Word || hyphen_pair(t) || (in.classes[q] & (lx::ClauseJoin | lx::SentenceEnd))) break;
      // A number in words among them may be the edge's weight: the run ends
      // there rather than pass over it ("one way" describes the edge).
      if (const auto w = number_words_at(in.tokens, q); w && std::isfinite(w->value) && (w->value != 1 || w->composed))
        break;
      if ((in.classes[q] & lx::IdNoun) && q + 1 < n && in.tokens[q + 1].kind == TokenKind::Number) ++q;
    }
    if (p < n && (is_mark(in.tokens[p], ",") || is_mark(in.tokens[p], ";"))) ++p;
    if (p < n && has_class(in.tokens[p].lower, lx::And)) ++p;
  }
  if (run.items.size() < least) return std::nullopt;
  return run;
}

}  // namespace

std::optional<EdgeRun> hyphen_edges_at(const PhraseInput& in, std::size_t k) {
  return edge_run(in, k, 2, [&](std::size_t p, EdgeItem& e, std::size_t& end) {
    if (p >= in.tokens.size() || in.taken[p]) return false;
    const auto pair = hyphen_pair(in.tokens[p]);
    if (!pair) return false;
    e.from = pair->first;
    e.to = pair->second;
    end = p + 1;
    if (const auto w = edge_weight(in, p + 1, end)) e.weight = *w;
    return true;
  });
}

bool is_arrow_end(const PhraseInput& in, std::size_t k) {
  return is_node_name(in.tokens[k], in.classes[k]) || in_capitals(in.tokens[k]);
}

std::optional<EdgeRun> arrow_edges_at(const PhraseInput& in, std::size_t k) {
  // "Mia -> R1, R2": the names listed after an arrow's end on its line are
  // ends of edges from the same start.
  std::string from;
  std::size_t line = 0;
  return edge_run(in, k, 1, [&](std::size_t p, EdgeItem& e, std::size_t& end) {
    const std::size_t n = in.tokens.size();
    std::size_t arrow_end = 0;
    if (p < n && !from.empty() && !in.taken[p] && in.tokens[p].line == line && p > 0 &&
        (is_mark(in.tokens[p - 1], ",") || has_class(in.tokens[p - 1].lower, lx::And)) && is_arrow_end(in, p) &&
        !(p + 1 < n && is_arrow(in, p + 1, arrow_end))) {
      e.from = from;
      e.to = in.tokens[p].text;
      end = p + 1;
      if (const auto w = edge_weight(in, end, end)) e.weight = *w;
      return true;
    }
    if (p + 2 >= n || in.taken[p] || !is_arrow_end(in, p) || !is_arrow(in, p + 1, arrow_end) || arrow_end >= n ||
        !is_arrow_end(in, arrow_end))
      return false;
    from = in.tokens[p].text;
    line = in.tokens[p].line;
    e.from = in.tokens[p].text;
    e.to = in.tokens[arrow_end].text;
    end = arrow_end + 1;
    if (const auto w = edge_weight(in, end, end)) e.weight = *w;
    return true;
  });
}

std::optional<EdgeRun> triple_edges_at(const PhraseInput& in, std::size_t k) {
  return edge_run(in, k, 1, [&](std::size_t p, EdgeItem& e, std::size_t& end) {
    const std::size_t n = in.tokens.size();
    if (p + 5 >= n || !is_mark(in.tokens[p], "(") || !is_node_name(in.tokens[p + 1], in.classes[p + 1]) ||
        !is_mark(in.tokens[p + 2], ",") || !is_node_name(in.tokens[p + 3], in.classes[p + 3]))
      return false;
    std::size_t q = p + 4;
    if (is_mark(in.tokens[q], ",")) {
      std::size_t w_end = 0;
      const auto w = edge_weight(in, q + 1, w_end);
      if (!w) return false;
      e.weight = *w;
      q = w_end;
    }
    if (q >= n || !is_mark(in.tokens[q], ")")) return false;
    e.from = in.tokens[p + 1].text;
    e.to = in.tokens[p + 3].text;
    end = q + 1;
    return true;
  });
}

std::vector<std::size_t> names_ends(const PhraseInput& in, std::size_t k) {
  const std::size_t n = in.tokens.size();
  if (k >= n || !is_node_name(in.tokens[k], in.classes[k])) return {};
  std::vector<std::size_t> ends{k + 1};
  for (std::size_t p = k + 1; p + 1 < n;) {
    std::size_t q = p;
    if (is_mark(in.tokens[q], ",")) {
      ++q;
    } else if (has_class(in.tokens[q].lower, lx::And)) {
      ++q;  // ", and" opens a clause of its own
    }
    if (q == p || q >= n || !is_node_name(in.tokens[q], in.classes[q])) break;
    // A list names each thing once: a name again opens another list ("P
    // precedes R and Q, R and Q precede S").
    bool again = false;
    for (std::size_t j = k; j < q && !again; ++j) again = in.tokens[j].text == in.tokens[q].text;
    if (again) break;
    p = q + 1;
    ends.insert(ends.begin(), p);
  }
  return ends;
}

namespace {

// A leaf of one token or one lexicon phrase: where it ends, or none; most
// leaves are such, and need no list of ends.
std::optional<std::size_t> Engine::single_end(const Node& node, std::size_t k) const {
  if (node.atom == Atom::Class) {
    if (!free(k)) return std::nullopt;
    if (node.classes == lx::Currency || node.classes == lx::Percent || node.classes == lx::ClauseMark)
      return (cls(k) & node.classes) != 0 ? std::optional(k + 1) : std::nullopt;
    std::size_t len = 0;
    if (const LexEntry* e = lexicon_phrase_at(in_.tokens, k, len); e && (e->classes & node.classes)) return k + len;
    return tok(k).kind == TokenKind::Word && (cls(k) & node.classes) != 0 ? std::optional(k + 1) : std::nullopt;
  }
  return k < n() && (free(k) || node.atom == Atom::Any || node.atom == Atom::Held) && token_matches(node, k)
             ? std::optional(k + 1)
             : std::nullopt;
}

std::vector<std::size_t> Engine::leaf_ends(const Node& node, std::size_t k) {
  if (node.atom == Atom::Class) {
    if (!free(k)) return {};
    if (node.classes == lx::Currency || node.classes == lx::Percent || node.classes == lx::ClauseMark)
      return one_token((cls(k) & node.classes) != 0, k);
    std::size_t len = 0;
    if (const LexEntry* e = lexicon_phrase_at(in_.tokens, k, len); e && (e->classes & node.classes)) return {k + len};
    return one_token(tok(k).kind == TokenKind::Word && (cls(k) & node.classes) != 0, k);
  }
  // Any token passes over tokens taken too: what lies between values.
  if (is_token_atom(node.atom))
    return one_token(k < n() && (free(k) || node.atom == Atom::Any || node.atom == Atom::Held) && token_matches(node, k), k);
  return run_ends(node, k);
}

// An atom of one token: whether token k is one.
bool Engine::token_matches(const Node& node, std::size_t k) const {
  const Token& t = tok(k);
  const auto x_number = [&](const char* digits) {
    return t.kind == TokenKind::Word && t.lower.size() > 1 && t.lower[0] == 'x' &&
           t.lower.find_first_not_of(digits, 1) == std::string::npos;
  };
  switch (node.atom) {
    case Atom::Num:
      return is_number(t);
    case Atom::Whole:
      return is_number(t) && t.value == std::trunc(t.value);
    case Atom::XWhole:
      return x_number("0123456789");
    case Atom::XNum:
      return x_number("0123456789.");
    case Atom::AnyNum:
      return t.kind == TokenKind::Number;
    case Atom::Word:
      return t.kind == TokenKind::Word;
    case Atom::Group:
      return t.kind == TokenKind::Group;
    case Atom::Literal:
      return t.lower == node.literal;
    case Atom::Year:
      return is_year(t);
    case Atom::Route:
      return is_route_prefix(t);
    case Atom::IdNouns: {  // "customers" as "customer"
      const LexEntry* e = t.kind == TokenKind::Word ? lexicon_word(normalize_word(t.lower)) : nullptr;
      return e != nullptr && (e->classes & lx::IdNoun) != 0;
    }
    case Atom::Var:
      return is_variable(t);
    case Atom::Any:
      return true;
    case Atom::Held:
      return t.kind == TokenKind::Number && !free(k);
    case Atom::Letter:  // an activity's name: "A", "B2"
      return t.kind == TokenKind::Word && (t.text.size() == 1 || (t.text.size() == 2 && is_digit_char(t.text[1]))) &&
             t.text[0] >= 'A' && t.text[0] <= 'Z';
    case Atom::Proper:  // a capitalised word: a person, a day, a strategy
      return t.kind == TokenKind::Word && !t.text.empty() && t.text[0] >= 'A' && t.text[0] <= 'Z';
    case Atom::Thing:  // a thing compared: no word of the comparison itself
      return t.kind == TokenKind::Word &&
             !(cls(k) & (lx::Stop | lx::Times | lx::Than | lx::Versus | lx::Count | lx::ClauseJoin));
    case Atom::Name:
      // A lone small letter before a comma is a name too ("to a, 4"), no article.
      // So is a word of capitals in brackets ("the well (IN)").
      return is_node_name(t, cls(k)) ||
             (in_capitals(t) && k > 0 && k + 1 < n() && is_mark(tok(k - 1), "(") && is_mark(tok(k + 1), ")")) ||
             (t.kind == TokenKind::Word && code_point_count(t.text) == 1 && k + 1 < n() &&
              (is_mark(tok(k + 1), ",") || is_mark(tok(k + 1), ";") ||
               (tok(k + 1).lower == "to" && k > 0 && tok(k - 1).lower == "from")));
    default:
      return false;
  }
}

// An atom of several tokens: where its writings starting at k end.
std::vector<std::size_t> Engine::run_ends(const Node& node, std::size_t k) {
  const auto end_of = [](const auto& run) {
    return run ? std::vector<std::size_t>{run->end} : std::vector<std::size_t>{};
  };
  switch (node.atom) {
    case Atom::Label: {
      std::vector<std::size_t> ends;
      // A label ends before the name of a table's first row ("A B C\nA 0 3
      // 4"): the row keeps its name.
      // A word that is a verb or a noun is the noun after a number ("two state").
      const auto noun_after_number = [&](std::size_t e) {
        return e == k && e > 0 && (cls(e) & lx::IdNoun) && ((cls(e - 1) & lx::Count) || tok(e - 1).kind == TokenKind::Number) &&
               is_label_word(tok(e), cls(e) & ~lx::QuestionVerb);
      };
      for (std::size_t e = k; e < n() && e - k < 4 && free(e) && (is_label_word(tok(e), cls(e)) || noun_after_number(e));
           ++e) {
        if (e > k && named_rows_at(in_, e)) break;
        ends.insert(ends.begin(), e + 1);
      }
      return ends;
    }
    case Atom::Unit: {
      if (k == 0 || !free(k)) return {};
      const auto u = read_unit_after(in_.tokens, k - 1);
      if (!u || u->text == "%" || (cls(k) & lx::Percent)) return {};
      return {k + u->count};
    }
    case Atom::Tail: {
      if (!free(k)) return {};
      if (tok(k).kind == TokenKind::Word && (cls(k) & lx::TimeAdjective)) return {k + 1};
      if ((cls(k) & lx::RateMark) && k + 1 < n() && tok(k + 1).kind == TokenKind::Word) return {k + 2};
      return {};
    }
    case Atom::Names:
      return names_ends(in_, k);
    case Atom::Count: {
      if (!free(k)) return {};
      const auto words = number_words_at(in_.tokens, k);
      if (!words || !all_free(k, words->end)) return {};
      return {words->end};
    }
    case Atom::Poly:
    case Atom::StrictPoly: {
      if (!free(k)) return {};
      const auto read = read_polynomial(in_.tokens, k);
      if (!read || !all_free(k, read->end)) return {};
      if (node.atom == Atom::StrictPoly && !strictly_a_formula(k, read->end)) return {};
      return {read->end};
    }
    case Atom::Vars: {
      std::size_t e = k;
      while (e < n() && free(e) && is_variable(tok(e))) {
        ++e;
        if (e < n() && tok(e).text == ",") ++e;
      }
      return e > k && tok(e - 1).text != "," ? std::vector<std::size_t>{e} : std::vector<std::size_t>{};
    }
    case Atom::NumList:
      return end_of(number_run_at(in_, k));
    case Atom::SemiRows:
      return end_of(semicolon_rows_at(in_, k));
    case Atom::NamedRows:
      return end_of(named_rows_at(in_, k));
    case Atom::EdgeWords:
      return end_of(hyphen_edges_at(in_, k));
    case Atom::Arrows:
      return end_of(arrow_edges_at(in_, k));
    case Atom::Triples:
      return end_of(triple_edges_at(in_, k));
    default:
      return {};
  }
}

std::optional<PhraseMatch> run_pattern(const Compiled& c, const PhraseInput& in, std::size_t k) {
  Engine engine(in, c);
  const auto end = engine.run(c.program, k);
  if (!end) return std::nullopt;
  PhraseMatch m;
  m.first = k;
  m.end = *end;
  for (std::size_t i = 0; i < c.capture_names.size(); ++i)
    m.captures.emplace_back(c.capture_names[i], engine.captures()[i]);
  for (const auto& [i, at] : engine.log()) m.each.emplace_back(c.capture_names[i], at);
  return m;
}

}  // namespace

std::span<const PhraseRow> phrase_rows() { return kRows; }

std::uint64_t pattern_steps() { return steps_taken; }

std::uint64_t new_input_generation() {
  thread_local std::uint64_t last = 0;
  return ++last;
}

Capture PhraseMatch::capture(std::string_view name) const {
  for (const auto& [n, c] : captures)
    if (n == name) return c;
  return {};
}

std::vector<Capture> PhraseMatch::all(std::string_view name) const {
  std::vector<Capture> out;
  for (const auto& [n, c] : each)
    if (n == name) out.push_back(c);
  return out;
}

// On the heap, so that the program's pointers into its tree survive a move.
struct Pattern::Compiled : tarnek::Compiled {};

Pattern::Pattern(std::string_view text) {
  auto made = std::make_unique<Compiled>();
  compile_into(*made, text);
  compiled_ = std::move(made);
}
Pattern::Pattern(Pattern&&) noexcept = default;
Pattern& Pattern::operator=(Pattern&&) noexcept = default;
Pattern::~Pattern() = default;

const std::vector<std::string>& Pattern::captures() const { return compiled_->capture_names; }

std::optional<PhraseMatch> match_pattern(const Pattern& pattern, const PhraseInput& in, std::size_t k) {
  return run_pattern(*pattern.compiled_, in, k);
}

std::optional<PhraseMatch> match_row(const PhraseRow& row, const PhraseInput& in, std::size_t k) {
  return run_pattern(compiled_rows()[static_cast<std::size_t>(&row - std::data(kRows))], in, k);
}

}  // namespace tarnek
