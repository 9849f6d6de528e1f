// The lexicon's table: one row per word (or per phrase of several words),
// with every class the word has. Tables the readers document by count (the
// 110 stop words, the 14 question verbs, ...) are the words of one class.
#include "ask/lexicon.h"

#include <algorithm>
#include <unordered_map>

#include "ask/token.h"
#include "runtime/codepoints.h"

namespace tarnek {

namespace {

using namespace lx;

// Short names for the combinations the table uses most.
constexpr Classes kS = Stop;
// These aliases name class bits, and a row of the table joins them with | where a word plays
// several parts at once. "per", for one, is a stop word, breaks a phrase and leads to a unit. Code
// that asks about a word must therefore test a bit with &, as has_class does; comparing the whole
// value with == would fail for a word that has further classes.
constexpr Classes kLead = PhraseLead;
constexpr Classes kBreak = PhraseBreak;
constexpr Classes kQual = QualifierOpen;
constexpr Classes kSkip = QualifierSkip;
constexpr Classes kVerb = QuestionVerb;
constexpr Classes kOpen = StatementOpener;
constexpr Classes kData = DataNoun;
// Negated contractions stand in the table without their apostrophe ("cant", "dont", "isnt"),
// because lexicon_word takes the apostrophe out when the written form is not found. A row added as
// "cant" thus answers for "can't" too; a row added only as "can't" would not answer for "cant".
constexpr Classes kNeg = Negation;
constexpr Classes kArith = Arithmetic;
constexpr Classes kFrame = Framing;
// A row of this class also gives the unit in its fourth column, in the singular, whatever its own
// form: "hours" and "hour" both give "hour", "annum" gives "year". Those singular names are the
// ones time_length compares with, so a new row with another spelling there would find no length.
constexpr Classes kTime = TimeUnit;
// An abbreviation holds both bits, so a test for TimeUnit accepts "hrs" as well as "hours", while
// a test for TimeAbbrev tells the two apart. With TimeAbbrev alone, "h" and "sec" would drop out
// of each search for units of time.
constexpr Classes kShort = TimeUnit | TimeAbbrev;
// An adjective of time does not hold TimeUnit, so "weekly" is no answer to a test for units
// although its row gives the unit "week". Code that wants the unit behind either form has to ask
// for both classes.
constexpr Classes kAdj = TimeAdjective;

// The senses of the words whose class is decided by where they stand.
// "min" after a number or a unit's lead is a minute, before a word or a
// number the minimum.
constexpr LexSense kMinSenses[] = {
    {Near::AfterNumber, kShort},
    {Near::AfterClass, kShort, UnitLead},
    {Near::BeforeNumber, Least | MinMax | Clipped | Extreme},
    {Near::BeforeWord, Least | MinMax | Clipped | Extreme},
};
// "once" before a thing named puts one activity after another ("B starts
// once A is done", "once the task ends"); ending its clause it takes a
// thing at most once (0/1), which "more than once" does not.
constexpr LexSense kOnceSenses[] = {
    {Near::AfterClass, 0, Than},
    {Near::ClauseEnd, TermWord},
    {Near::BeforeClass, Follows, Article | IdNoun | LeadIn},
};
// "second" after a number or a unit's lead is a unit of time, before a
// word a place in an order ("the second kiln").
constexpr LexSense kSecondSenses[] = {
    {Near::AfterNumber, kTime},
    {Near::AfterClass, kTime, UnitLead},
    {Near::BeforeWord, Ordinal},
};
// "quarter" before "of" is a part of a whole, after a unit's lead a span.
constexpr LexSense kQuarterSenses[] = {
    {Near::BeforeClass, Fraction, PartOf},
    {Near::AfterClass, kTime, UnitLead},
};

// clang-format off
constexpr LexEntry kTable[] = {
    // Articles, pronouns, prepositions and the other stop words, with the
    // roles they play in noun phrases and statements.
    {"a", kS | kLead | kSkip | kOpen | RateMark | Link | Article},
    {"an", kS | kLead | kSkip | kOpen | RateMark | Link | Article},
    {"the", kS | kLead | kSkip | LeadIn | Link},
    {"of", kS | kBreak | kQual | kSkip | Link | PartOf},
    {"in", kS | kBreak | kQual | kOpen | Length | UnitLead | DateLead},
    {"on", kS | kBreak | kOpen | OnUp},
    {"at", kS | kBreak | kOpen | Link},
    {"to", kS | kBreak | Link | MailHeader},
    {"for", kS | kBreak | kQual | kSkip | kOpen | Owner},
    {"and", kS | kBreak | ClauseJoin | And},
    {"or", kS | kBreak | ClauseJoin},
    {"is", kS | kLead | kBreak | kOpen | Link},
    {"are", kS | kLead | kBreak | kOpen | Link},
    {"was", kS | kLead | kBreak | Link},
    {"were", kS | kLead | kBreak | Link},
    {"be", kS | kLead | kBreak | Link},
    {"been", kS | Link},
    {"by", kS | kBreak | ByUnit},
    {"with", kS | kBreak | kOpen},
    {"from", kS | kBreak | FromOn | Owner | MailHeader},
    {"as", kS | kBreak | Than},
    {"that", kS | kLead | kBreak | kOpen},
    {"this", kS | kLead | kSkip | kOpen},
    {"these", kS | kLead | kSkip | kOpen | kData},
    {"those", kS | kOpen | kData},
    {"it", kS | kOpen},
    {"its", kS | kLead | kSkip | Link},
    {"what", kS | kVerb},
    {"which", kS | kBreak | kVerb},
    {"who", kS},
    {"whom", kS},
    {"find", kS | kVerb | LeadIn},
    {"compute", kS | kVerb | LeadIn},
    {"calculate", kS | kVerb | LeadIn},
    {"determine", kS | kVerb | LeadIn},
    {"given", kS | kBreak | kOpen | kData},
    {"give", kS | kVerb | LeadIn},
    {"using", kS | kBreak | kOpen | Task},
    {"use", kS | kOpen | Task, 0, {}, "demand"},
    {"how", kS | kVerb | How},
    {"does", kS | kBreak | kOpen},
    {"do", kS | kBreak | kOpen | Task | Modal},
    {"if", kS | kBreak | kOpen},
    {"when", kS | kBreak | kOpen},
    {"where", kS | kBreak},
    {"there", kS | kOpen},
    {"then", kS | Then},
    {"followed by", Then},
    {"than", kS | kBreak | Than},
    {"into", kS | kBreak},
    {"per", kS | kBreak | RateMark | UnitLead | Per},
    {"has", kS | kBreak | Link},
    {"have", kS | kBreak | Link},
    {"had", kS | kBreak | Link},
    {"will", kS | kLead | kBreak | kOpen},
    {"would", kS | kLead | kBreak | kOpen},
    {"can", kS | kBreak | kOpen | Modal | Permits},
    {"could", kS | kBreak | kOpen},
    {"should", kS | kBreak | kOpen | Modal},
    {"must", kS | kBreak | Modal},
    {"may", Modal | Permits | Month},
    {"we", kS | kOpen},
    {"you", kS | kOpen},
    {"your", kS},
    {"our", kS},
    {"i", kS | kOpen},
    {"me", kS | LeadIn},
    {"my", kS},
    {"they", kS | kOpen},
    {"their", kS | kLead | kSkip},
    {"he", kS},
    {"she", kS},
    {"his", kS},
    {"her", kS},
    {"them", kS},
    {"so", kS},
    {"such", kS},
    {"each", kS | kSkip | RateMark | Every},
    {"apiece", RateMark | Every},
    {"any", kS},
    {"all", kS | Every | All},
    {"some", kS},
    {"about", kS | kBreak | kQual | Link},
    {"after", kS | kBreak | kOpen | Follows},
    {"before", kS | kBreak | Precedes},
    {"over", kS | kBreak | Versus},
    {"under", kS | kBreak | UpTo},
    {"between", kS | kBreak},
    {"through", kS | kBreak},
    {"during", kS},
    {"out", kS},
    {"up", kS},
    {"down", kS},
    {"off", kS},
    {"not", kS | kNeg},
    {"no", kS | kNeg},
    {"only", kS},
    {"also", kS},
    {"very", kS},
    {"just", kS},
    {"please", kS | LeadIn},
    {"evaluate", kS | kVerb | LeadIn},
    {"obtain", kS | kVerb | LeadIn},
    {"get", kS | LeadIn},
    {"whats", kS | kVerb | LeadIn},
    {"what's", kS | kVerb | LeadIn},
    {"let", kS | kOpen},
    {"suppose", kS | kOpen},
    {"assume", kS | kOpen},
    {"consider", kS | kOpen},
    {"value", kS | kLead | kData},
    {"result", kS | kData},
    {"answer", kS},

    // Words of noun phrases and statements that are no stop words.
    {"new", kLead},
    {"much", kLead | kFrame},
    {"many", kLead | kFrame | Many},
    {"exact", kLead},
    {"total", kLead | kArith | Totals},
    {"values", kLead},
    {"needed", kLead | kFrame},
    {"required", kLead},
    {"expected", kLead | kFrame | Mean, 0, {}, "mean average"},
    {"resulting", kLead},
    {"numerical", kLead},
    {"approximate", kLead},
    {"corresponding", kLead},
    {"whose", kBreak},
    {"assuming", kBreak},
    {"while", kBreak | ClauseJoin},
    {"around", kBreak | kQual | Link},
    {"across", kBreak | AllTogether},
    {"among", kBreak},
    {"within", kBreak, 0, {}, "deadline"},
    {"versus", kBreak | Versus},
    {"vs", kBreak | Versus},
    {"against", Versus},
    {"onto", kBreak},
    {"but", ClauseJoin},
    {"whereas", ClauseJoin},
    {"state", kVerb | IdNoun},
    {"express", kVerb},
    {"predict", kVerb},
    {"estimate", kVerb},
    {"verify", kOpen},
    {"check", kOpen, 0, {}, "review"},
    {"show", kOpen},
    {"prove", kOpen},
    {"decide", kOpen},
    {"test", kOpen},
    {"confirm", kOpen},
    {"here", kOpen},
    {"imagine", kOpen},
    {"assess", kOpen},
    {"tell", kOpen},
    {"say", kOpen},
    {"tell me", LeadIn},
    {"can you", LeadIn},
    {"could you", LeadIn},
    {"what is", LeadIn},
    {"what are", LeadIn},
    {"work out", LeadIn},

    // The frame of a message: its greeting, sign-off and subject, the words
    // of a correction, and the rows and columns of a table that add others.
    {"hello", Greeting}, {"hey", Greeting}, {"dear", Greeting}, {"greetings", Greeting}, {"hiya", Greeting},
    {"howdy", Greeting}, {"servus", Greeting}, {"hallo", Greeting}, {"bonjour", Greeting}, {"hola", Greeting},
    {"ciao", Greeting | SignOff}, {"salut", Greeting}, {"moin", Greeting}, {"namaste", Greeting},
    {"good morning", Greeting}, {"good afternoon", Greeting}, {"good evening", Greeting}, {"morning", Greeting},
    {"afternoon", Greeting}, {"evening", Greeting},
    {"regards", SignOff}, {"cheers", SignOff}, {"thanks", SignOff}, {"thank you", SignOff}, {"thx", SignOff},
    {"sincerely", SignOff}, {"yours", SignOff}, {"br", SignOff}, {"rgds", SignOff}, {"sent from", SignOff},
    {"sent by", SignOff}, {"posted by", SignOff}, {"submitted by", SignOff},
    {"talk soon", SignOff}, {"take care", SignOff}, {"cordially", SignOff}, {"many thanks", SignOff},
    {"gruss", SignOff}, {"gru\u00df", SignOff}, {"gr\u00fcsse", SignOff}, {"gr\u00fc\u00dfe", SignOff},
    {"groeten", SignOff}, {"saludos", SignOff}, {"cordialement", SignOff}, {"merci", SignOff},
    {"danke", SignOff}, {"grazie", SignOff}, {"obrigado", SignOff}, {"obrigada", SignOff}, {"tack", SignOff},
    {"kind regards", SignOff}, {"best regards", SignOff}, {"warm regards", SignOff}, {"best wishes", SignOff},
    {"gr\u00fc\u00dfen", SignOff}, {"gruesse", SignOff}, {"gruessen", SignOff}, {"lg", SignOff}, {"vg", SignOff},
    {"mfg", SignOff}, {"tsch\u00fcss", SignOff}, {"groet", SignOff}, {"groetjes", SignOff}, {"saludo", SignOff},
    {"saluti", SignOff}, {"pozdrawiam", SignOff}, {"pozdrav", SignOff}, {"pozdravem", SignOff},
    {"atenciosamente", SignOff}, {"abra\u00e7os", SignOff}, {"h\u00e4lsningar", SignOff}, {"bises", SignOff},
    {"have a nice day", SignOff}, {"have a good day", SignOff}, {"have a great day", SignOff},
    {"have a good weekend", SignOff}, {"have a nice weekend", SignOff},
    {"no cost", Free}, {"no charge", Free}, {"no extra cost", Free}, {"no extra charge", Free},
    {"no additional cost", Free},
    {"msg", MessageMark}, {"message", MessageMark}, {"reply", MessageMark}, {"sms", MessageMark},
    {"post", MessageMark}, {"comment", MessageMark},
    {"sent", MailHeader}, {"cc", MailHeader}, {"re", SubjectMark}, {"fwd", SubjectMark}, {"fw", SubjectMark}, {"subject", SubjectMark},
    {"sorry", Correction}, {"correction", Correction}, {"typo", Correction}, {"oops", Correction},
    {"update", Correction}, {"erratum", Correction},
    {"totals", Totals}, {"sum", Totals, 0, {}, "total"}, {"grand total", Totals},
    // A risk of running out, the other side of a service level.
    {"risk", Chance}, {"odds", Chance},
    {"stockout", Shortfall}, {"stockouts", Shortfall}, {"stock-out", Shortfall}, {"stock-outs", Shortfall},
    {"shortage", Shortfall}, {"shortages", Shortfall}, {"running out", Shortfall}, {"run out", Shortfall},
    {"stocking out", Shortfall}, {"out of stock", Shortfall}, {"running short", Shortfall},
    {"running dry", Shortfall}, {"run dry", Shortfall},
    // What is said of all things together, not of each ("1.2 an hour across the shop").
    {"altogether", AllTogether}, {"in total", AllTogether},
    {"in all", AllTogether}, {"between them", AllTogether},
    // People who belong to a place, whom no capability counts.
    {"member", Member}, {"members", Member}, {"student", Member}, {"students", Member}, {"pupil", Member},
    {"pupils", Member}, {"employee", Member}, {"employees", Member}, {"resident", Member}, {"residents", Member},
    {"inhabitant", Member}, {"inhabitants", Member}, {"volunteer", Member}, {"volunteers", Member},
    {"person", Member}, {"persons", Member}, {"people", Member}, {"family", Member}, {"families", Member},
    {"household", Member}, {"households", Member}, {"villager", Member}, {"villagers", Member},
    {"staff", Member},
    // A thing worth nothing: an optional value at its default of 0.
    {"worthless", NoWorth}, {"nothing", NoWorth}, {"valueless", NoWorth}, {"thrown away", NoWorth},
    {"discarded", NoWorth}, {"scrapped", NoWorth}, {"no value", NoWorth}, {"binned", NoWorth},
    {"waste", NoWorth}, {"wasted", NoWorth}, {"useless", NoWorth}, {"rubbish", NoWorth}, {"trash", NoWorth},
    {"dumped", NoWorth}, {"written off", NoWorth}, {"given away", NoWorth}, {"pulped", NoWorth},
    {"shredded", NoWorth}, {"no money back", NoWorth}, {"no refund", NoWorth},
    {"lost", NoWorth}, {"spoiled", NoWorth}, {"spoilt", NoWorth}, {"go bad", NoWorth}, {"goes bad", NoWorth},
    {"compost", NoWorth}, {"composted", NoWorth}, {"melts", NoWorth}, {"expires", NoWorth}, {"expired", NoWorth},

    // Generic nouns for given data.
    {"set", kData},
    {"data", kData},
    {"list", kData | kFrame},
    {"item", kData | IdNoun},
    {"unit", Amount}, {"units", Amount},
    {"score", kData},
    {"point", kData | DecimalPoint},
    {"pt", 0, 0, {}, "point"},  // "turning pt"
    {"above", kData},
    {"below", kData | Bound | UpTo},
    {"entry", kData},
    {"group", kData},
    {"sample", kData},
    {"number", kData | NoMoney},
    {"series", kData},
    {"figure", kData},
    {"record", kData},
    {"dataset", kData},
    {"reading", kData},
    {"following", kData},
    {"collection", kData},
    {"observation", kData},
    {"measurement", kData},

    // Words that change the meaning in ways the reader does not read.
    {"without", kNeg},
    {"excluding", kNeg},
    {"except", kNeg},
    {"ignoring", kNeg},
    {"ignore", kNeg},
    {"neither", kNeg},
    {"nor", kNeg},
    {"instead", kNeg},
    {"rather", kNeg},
    {"never", kNeg},
    {"cannot", kNeg},
    {"cant", kNeg},
    {"dont", kNeg},
    {"doesnt", kNeg},
    {"isnt", kNeg},
    {"arent", kNeg},
    {"wont", kNeg},
    {"shouldnt", kNeg},
    {"neglect", kNeg},
    {"neglecting", kNeg},
    {"omit", kNeg},
    {"omitting", kNeg},
    {"clockwise", Orientation},
    {"counterclockwise", Orientation},
    {"anticlockwise", Orientation},

    // Words of arithmetic.
    {"divided", kArith},
    {"divide", kArith},
    {"ratio", kArith},
    {"times", kArith | Times | DurationNoun},
    {"plus", kArith | Adds},
    {"minus", kArith},
    {"multiplied", kArith},
    {"multiply", kArith},
    {"product", kArith | IdNoun},
    {"squared", kArith},
    {"square", kArith},
    {"root", kArith},
    {"twice", kArith | Times, 2},
    {"thrice", Times, 3},
    {"equally", Times, 1},
    {"double", kArith},
    {"triple", kArith},
    {"half", kArith | Fraction, 2},
    {"halves", Fraction, 2},
    {"third", Fraction | Ordinal, 3},
    {"thirds", Fraction, 3},
    {"adding", kArith},
    {"add", kArith},
    {"subtract", kArith},
    {"subtracting", kArith},
    {"difference", kArith},
    {"quotient", kArith},
    {"reciprocal", kArith},
    {"inverse", kArith},
    {"percent", kArith | Percent | Share},
    {"per cent", Percent},
    {"pct", Percent},
    {"percentage", kArith | Share | ShareName, 0, {}, "probability fraction"},
    {"fraction", kArith | Share, 0, {}, "probability"},
    {"proportion", kArith | Share, 0, {}, "probability fraction"},
    {"combined", kArith | AllTogether},
    {"fraction of", FractionOf},
    {"percentage of", FractionOf},
    {"percent of", FractionOf},
    {"proportion of", FractionOf},
    {"share of", FractionOf},

    // Words that frame any problem: its method, its model, its size, the
    // list of its results; they name no capability.
    {"best", kFrame | SignOff},
    {"optimal", kFrame},
    {"optimum", kFrame},
    {"average", kFrame | Mean, 0, {}, "mean"},
    {"random", kFrame}, {"randomly", kFrame},
    {"possible", kFrame},
    {"both", kFrame | AllCases},
    {"next", kFrame},
    {"top", Top},
    {"algorithm", kFrame},
    {"method", kFrame},
    {"model", kFrame | IdNoun},
    {"problem", kFrame | IdNoun},
    {"size", kFrame | NoMoney},
    {"iteration", kFrame},
    {"matrix", kFrame},
    {"rule", kFrame},
    {"approach", kFrame},
    {"technique", kFrame},
    {"procedure", kFrame},
    {"solution", kFrame},
    {"whether", kFrame},
    // Whether or which there are ("which equilibria exist"): no quantity.
    {"exist", kFrame}, {"exists", kFrame},
    // Words that open a clause after an amount ("250 whatever its size"):
    // known, so no thing the amount counts.
    {"whatever", 0}, {"whichever", 0}, {"regardless", 0},
    {"function", kFrame},
    {"way", kFrame},
    {"plan", kFrame | Asked | Task},
    {"apply", Task},
    {"perform", Task},
    {"solve", kFrame | Task},
    {"derive", Task},
    {"mix", Asked},
    {"choice", Asked},
    {"schedule", Asked, 0, {}, "sequence order"},
    {"route", Asked | IdNoun, 0, {}, "path"},
    // A trip that comes back to where it set out is a tour.
    {"round trip", 0, 0, {}, "tour"},
    {"round trips", 0, 0, {}, "tour"},
    {"order", Asked, 0, {}, "sequence tour"},
    {"subset", Asked, 0, {}, "set"},
    {"pairing", Asked, 0, {}, "matching"},
    {"pairs", Asked, 0, {}, "matching"},
    {"fewest", Least, 0, {}, "number"},
    {"few", 0, 0, {}, "number"},
    {"smallest", Least},
    {"lowest", Least | LowEnd},
    {"cheapest", Least, 0, {}, "cost"},
    {"quickest", Least, 0, {}, "time"},
    {"earliest", 0, 0, {}, "time"},
    {"far", 0, 0, {}, "distance"},  // "how far": a distance
    {"shortest", Least},
    // A criterion said to be better low is a cost, better high a benefit.
    {"lower is better", 0, 0, {}, "cost"},
    {"smaller is better", 0, 0, {}, "cost"},
    {"less is better", 0, 0, {}, "cost"},
    {"the lower the better", 0, 0, {}, "cost"},
    {"the less the better", 0, 0, {}, "cost"},
    {"lower-better", 0, 0, {}, "cost"},
    {"higher is better", 0, 0, {}, "benefit"},
    {"larger is better", 0, 0, {}, "benefit"},
    {"bigger is better", 0, 0, {}, "benefit"},
    {"more is better", 0, 0, {}, "benefit"},
    {"the higher the better", 0, 0, {}, "benefit"},
    {"the more the better", 0, 0, {}, "benefit"},
    {"higher-better", 0, 0, {}, "benefit"},
    {"as small as possible", Least},
    {"as low as possible", Least},
    {"as short as possible", Least},
    {"as little as possible", Least},
    {"as small as it can be", Least},
    {"as low as it can be", Least},
    {"as short as it can be", Least},
    {"largest", Most},
    {"as large as possible", Most},
    {"as high as possible", Most},
    {"as big as possible", Most},
    {"as much as possible", Most},
    {"as large as it can be", Most},
    {"as high as it can be", Most},
    {"as big as it can be", Most},
    {"greatest", Most},
    {"highest", Most | HighEnd},
    {"biggest", Most},
    {"longest", Most},
    {"mean", Mean, 0, {}, "average"},
    {"averages", Mean, 0, {}, "mean average"},
    {"averaging", Mean, 0, {}, "mean average"},
    {"averaged", Mean, 0, {}, "mean average"},
    {"avg", Mean, 0, {}, "mean average"},
    {"on average", Mean},
    {"in average", Mean},  // as some write it

    // The least and the most, as directions and as the choices that name them.
    {"min", Least | MinMax | Clipped | Extreme | kShort, 0, "minute", {}, kMinSenses},
    {"minimum", Least | LowEnd | MinMax | Extreme},
    {"minimal", Least | MinMax},
    {"least", Least},
    {"minimize", Least | Sense | MinMax},
    {"minimise", Least | Sense | MinMax},
    {"minimized", Least | Sense | MinMax},
    {"minimised", Least | Sense | MinMax},
    {"minimizes", Least | Sense | MinMax},
    {"minimises", Least | Sense | MinMax},
    {"minimizing", Least | Sense | MinMax},
    {"minimising", Least | Sense | MinMax},
    {"minimization", Least | Sense | MinMax},
    {"minimisation", Least | Sense | MinMax},
    {"max", Most | MinMax | Clipped | Extreme},
    {"maximum", Most | HighEnd | MinMax | Extreme},
    {"maximal", Most | MinMax},
    {"most", Most},
    {"maximize", Most | Sense | MinMax},
    {"maximise", Most | Sense | MinMax},
    {"maximized", Most | Sense | MinMax},
    {"maximised", Most | Sense | MinMax},
    {"maximizes", Most | Sense | MinMax},
    {"maximises", Most | Sense | MinMax},
    {"maximizing", Most | Sense | MinMax},
    {"maximising", Most | Sense | MinMax},
    {"maximization", Most | Sense | MinMax},
    {"maximisation", Most | Sense | MinMax},
    {"at most", Bound, 0, {}, "target"},
    {"at least", Bound | FromOn, 0, {}, "target"},
    {"no more than", Bound, 0, {}, "target"},
    {"not more than", Bound, 0, {}, "target"},
    {"at or below", Bound, 0, {}, "target"},
    {"at or under", Bound, 0, {}, "target"},
    {"no longer than", Bound, 0, {}, "target"},
    {"no higher than", Bound, 0, {}, "target"},
    {"not exceeding", Bound, 0, {}, "target"},
    {"up to", Bound | UpTo},
    {"more than", Bound},
    {"less than", Bound | UpTo},
    {"or more", Bound | OnUp},
    {"fewer than", UpTo},
    {"and over", OnUp},
    {"and above", OnUp},
    {"or above", OnUp},
    {"and up", OnUp},
    {"and more", OnUp},
    {"and upwards", OnUp},
    {"onwards", OnUp},
    {"upwards", OnUp},
    {"or less", Bound},

    // Units of time, and the adjectives of once per unit.
    {"second", kTime | Ordinal, 2, "second", {}, kSecondSenses},
    {"seconds", kTime, 0, "second"},
    {"sec", kShort, 0, "second"},
    {"secs", kShort, 0, "second"},
    {"s", kShort, 0, "second"},
    {"minute", kTime, 0, "minute"},
    {"minutes", kTime, 0, "minute"},
    {"mins", kShort, 0, "minute"},
    {"hour", kTime, 0, "hour"},
    {"hours", kTime, 0, "hour"},
    {"h", kShort, 0, "hour"},
    {"hr", kShort, 0, "hour"},
    {"hrs", kShort, 0, "hour"},
    {"day", kTime, 0, "day"},
    {"days", kTime, 0, "day"},
    {"week", kTime | IdNoun, 0, "week"},
    {"weeks", kTime, 0, "week"},
    {"wk", kShort, 0, "week"},
    {"month", kTime, 0, "month"},
    {"months", kTime, 0, "month"},
    {"quarter", kTime | Fraction, 4, "quarter", {}, kQuarterSenses},
    {"quarters", kTime | Fraction, 4, "quarter", {}, kQuarterSenses},
    {"year", kTime, 0, "year"},
    {"years", kTime, 0, "year"},
    {"yr", kShort, 0, "year"},
    {"yrs", kShort, 0, "year"},
    {"annum", kTime, 0, "year"},
    {"hourly", kAdj, 0, "hour"},
    {"daily", kAdj, 0, "day"},
    {"weekly", kAdj, 0, "week"},
    {"monthly", kAdj, 0, "month"},
    {"quarterly", kAdj, 0, "quarter"},
    {"annual", kAdj, 0, "year"},
    {"annually", kAdj, 0, "year"},
    {"yearly", kAdj, 0, "year"},
    {"every", RateMark | Every, 0, {}, "review"},
    {"time", DurationNoun | Period | NoMoney}, {"period", Period}, {"periods", Period},
    {"duration", DurationNoun, 0, {}, "processing"},
    {"durations", DurationNoun, 0, {}, "processing"},
    {"date", DurationNoun | MailHeader},
    {"dates", DurationNoun},
    {"deadline", DurationNoun | NoMoney, 0, {}, "due"},
    {"pick-up", 0, 0, {}, "due"}, {"pickup", 0, 0, {}, "due"},
    {"deadlines", DurationNoun, 0, {}, "due"},
    {"rate", RateNoun | NoMoney},
    {"probability", Share | NoMoney | Chance}, {"level", Share | NoMoney}, {"weight", Share | NoMoney}, {"share", Share}, {"factor", Share | NoMoney},
    {"rates", RateNoun},

    // The ends of a range and the sides of a thing.
    {"lo", LowEnd}, {"low", LowEnd | Least}, {"lower", LowEnd}, {"left", LowEnd},
    {"interval", RangeWord}, {"range", RangeWord},
    {"capacity", Holds}, {"volume", NoMoney},
    {"hi", HighEnd | Greeting}, {"high", HighEnd}, {"upper", HighEnd}, {"right", HighEnd},
    {"length", LongSide | NoMoney, 0, {}, "duration"}, {"long", LongSide, 0, {}, "length"}, {"width", ShortSide | NoMoney}, {"wide", ShortSide, 0, {}, "width"}, {"breadth", ShortSide},

    // Units of length, written after a side ("24 in x 15 in", "30cm by 20cm").
    {"inch", Length}, {"inches", Length}, {"cm", Length}, {"mm", Length},
    {"ft", Length}, {"feet", Length}, {"foot", Length}, {"km", Length}, {"metre", Length},
    {"metres", Length}, {"meter", Length}, {"meters", Length}, {"yd", Length}, {"yards", Length},

    // Months, for dates that are no values ("since 3 March 2019"), the
    // words that lead to a year, and the halves of a day after a clock time.
    {"since", DateLead}, {"until", DateLead}, {"am", DayHalf}, {"pm", DayHalf},
    {"january", Month}, {"february", Month}, {"march", Month}, {"april", Month},
    {"june", Month}, {"july", Month}, {"august", Month}, {"september", Month},
    {"october", Month}, {"november", Month}, {"december", Month},
    {"jan", Month}, {"feb", Month}, {"apr", Month}, {"jun", Month}, {"jul", Month},
    {"aug", Month}, {"sep", Month}, {"sept", Month}, {"oct", Month}, {"nov", Month}, {"dec", Month},

    // Sizes and counts written in words.
    {"thousand", Size | Count, 3},
    {"million", Size | Count, 6},
    {"billion", Size | Count, 9},
    {"trillion", Size | Count, 12},
    {"bn", Size, 9},
    {"thousands", Size | Count},
    {"millions", Size | Count},
    {"billions", Size | Count},
    {"trillions", Size | Count},
    {"dozen", Count | Multiplier, 12},
    {"dozens", Count},
    {"hundred", Count | Multiplier, 100},
    {"hundreds", Count},
    {"zero", Count | Nought}, {"nought", Count | Nought},
    {"one", Count, 1},
    {"two", Count | kOpen, 2},
    {"three", Count | kOpen, 3},
    {"four", Count, 4},
    {"five", Count, 5},
    {"six", Count, 6},
    {"seven", Count, 7},
    {"eight", Count, 8},
    {"nine", Count, 9},
    {"ten", Count, 10},
    {"eleven", Count, 11},
    {"twelve", Count, 12},
    {"thirteen", Count, 13},
    {"fourteen", Count, 14},
    {"fifteen", Count, 15},
    {"sixteen", Count, 16},
    {"seventeen", Count, 17},
    {"eighteen", Count, 18},
    {"nineteen", Count, 19},
    {"twenty", Count, 20},
    {"thirty", Count, 30},
    {"forty", Count, 40},
    {"fifty", Count, 50},
    {"sixty", Count, 60},
    {"seventy", Count, 70},
    {"eighty", Count, 80},
    {"ninety", Count, 90},
    {"first", Ordinal, 1}, {"fourth", Ordinal, 4}, {"fifth", Ordinal, 5}, {"final", Ordinal, 0},

    // Money written in words; a hundredth of a currency has the power -2.
    {"dollar", Currency}, {"dollars", Currency}, {"euro", Currency}, {"euros", Currency},
    {"pound", Currency}, {"pounds", Currency}, {"cent", Currency, -2}, {"cents", Currency, -2},
    {"pence", Currency, -2}, {"penny", Currency, -2}, {"\u00a2", Currency, -2},
    // Money by its code or name in other countries ("CHF 85", "400 rupees").
    {"usd", Currency}, {"eur", Currency}, {"gbp", Currency}, {"chf", Currency}, {"inr", Currency},
    {"jpy", Currency}, {"cny", Currency}, {"aud", Currency}, {"cad", Currency}, {"sek", Currency},
    {"nok", Currency}, {"dkk", Currency}, {"zar", Currency}, {"brl", Currency}, {"mxn", Currency},
    {"sgd", Currency}, {"nzd", Currency}, {"hkd", Currency}, {"rupee", Currency}, {"rupees", Currency},
    {"yen", Currency}, {"yuan", Currency}, {"franc", Currency}, {"francs", Currency},
    {"pln", Currency}, {"z\u0142", Currency}, {"zloty", Currency}, {"czk", Currency}, {"k\u010d", Currency},
    {"huf", Currency}, {"forint", Currency}, {"kr", Currency}, {"krona", Currency}, {"kronor", Currency},
    {"krone", Currency}, {"kroner", Currency}, {"rand", Currency}, {"peso", Currency}, {"pesos", Currency},
    {"naira", Currency}, {"ngn", Currency}, {"kes", Currency}, {"aed", Currency}, {"dirham", Currency},

    // Greek letters written as letters or names.
    {"\u03c3", Greek, 0, {}, "sigma"}, {"\u03bc", Greek, 0, {}, "mu"}, {"\u00b5", Greek, 0, {}, "mu"},
    {"\u03bb", Greek, 0, {}, "lambda"}, {"\u03b1", Greek, 0, {}, "alpha"}, {"\u03b2", Greek, 0, {}, "beta"},
    {"\u03c1", Greek, 0, {}, "rho"}, {"\u03b8", Greek, 0, {}, "theta"}, {"\u03c9", Greek, 0, {}, "omega"},
    {"\u03b4", Greek, 0, {}, "delta"}, {"\u0394", Greek, 0, {}, "delta"}, {"\u03c0", Greek, 0, {}, "pi"},
    {"\u03b3", Greek, 0, {}, "gamma"},
    {"alpha", Greek, 0, {}, "alpha"}, {"beta", Greek, 0, {}, "beta"}, {"gamma", Greek, 0, {}, "gamma"},
    {"delta", Greek, 0, {}, "delta"}, {"theta", Greek, 0, {}, "theta"}, {"lambda", Greek, 0, {}, "lambda"},
    {"mu", Greek, 0, {}, "mu"}, {"rho", Greek, 0, {}, "rho"}, {"sigma", Greek, 0, {}, "sigma"},
    {"tau", Greek, 0, {}, "tau"}, {"omega", Greek, 0, {}, "omega"},

    // Shapes and kinds: a capability made for one shape does not answer
    // for another.
    {"circle", Shape, 0, {}, "circle"}, {"circular", Shape, 0, {}, "circle"},
    {"round", Shape, 0, {}, "circle"}, {"disc", Shape, 0, {}, "circle"},
    {"semicircle", Shape, 0, {}, "semicircle"}, {"semicircular", Shape, 0, {}, "semicircle"},
    {"rectangle", Shape, 0, {}, "rectangle"}, {"rectangular", Shape, 0, {}, "rectangle"},
    {"oblong", Shape, 0, {}, "rectangle"},
    {"triangle", Shape, 0, {}, "triangle"}, {"triangular", Shape, 0, {}, "triangle"},
    {"sphere", Shape, 0, {}, "sphere"}, {"spherical", Shape, 0, {}, "sphere"},
    {"cylinder", Shape, 0, {}, "cylinder"}, {"cylindrical", Shape, 0, {}, "cylinder"},
    {"cone", Shape, 0, {}, "cone"}, {"conical", Shape, 0, {}, "cone"},
    {"hexagon", Shape, 0, {}, "hexagon"}, {"hexagonal", Shape, 0, {}, "hexagon"},
    {"ellipse", Shape, 0, {}, "ellipse"}, {"elliptical", Shape, 0, {}, "ellipse"},
    {"square-based", Shape, 0, {}, "square-based"},
    // Kinds of one thing, named "thing kind": a capability made for one kind
    // of machines or edges does not answer for another.
    {"identical", Shape, 0, {}, "machines identical"},
    {"as fast as", Shape, 0, {}, "machines speeds"}, {"twice as fast", Shape, 0, {}, "machines speeds"},
    {"times as fast", Shape, 0, {}, "machines speeds"}, {"half as fast", Shape, 0, {}, "machines speeds"},
    {"faster than", Shape, 0, {}, "machines speeds"}, {"slower than", Shape, 0, {}, "machines speeds"},
    {"half speed", Shape, 0, {}, "machines speeds"}, {"half the speed", Shape, 0, {}, "machines speeds"},
    {"different speeds", Shape, 0, {}, "machines speeds"}, {"uniform machines", Shape, 0, {}, "machines speeds"},
    {"unrelated machines", Shape, 0, {}, "machines speeds"},
    {"open", Opposite, 0, {}, "closed"}, {"closed", Opposite | RangeWord, 0, {}, "open"},
    {"constrained", Opposite, 0, {}, "unconstrained"}, {"unconstrained", Opposite, 0, {}, "constrained"},
    {"capacitated", Opposite, 0, {}, "uncapacitated"}, {"uncapacitated", Opposite, 0, {}, "capacitated"},
    {"bounded", Opposite, 0, {}, "unbounded"}, {"unbounded", Opposite, 0, {}, "bounded"},

    // Graphs whose edges run one way or both ways.
    // Where they say so outright (not "arcs"), the kind of the edges.
    {"directed", Directed | Shape, 0, {}, "edges one-way"}, {"digraph", Directed | Shape, 0, {}, "edges one-way"},
    {"one-way", Directed | Shape, 0, {}, "edges one-way"}, {"oneway", Directed | Shape, 0, {}, "edges one-way"},
    {"arc", Directed, 0, {}, "edge"}, {"arcs", Directed, 0, {}, "edge"}, {"one way", Directed},
    {"one direction", Directed},
    {"undirected", Undirected | Shape, 0, {}, "edges two-way"}, {"two-way", Undirected | Shape, 0, {}, "edges two-way"},
    {"bidirectional", Undirected | Shape, 0, {}, "edges two-way"},
    {"both ways", Undirected | Shape, 0, {}, "edges two-way"},
    {"both directions", Undirected | Shape, 0, {}, "edges two-way"}, {"two way", Undirected},

    // Nouns that name one thing by a number after them ("machine 1",
    // "node 5", "site 2"): the number is a name, not a value.
    {"machine", IdNoun}, {"node", IdNoun | PathPlace}, {"vertex", IdNoun}, {"job", IdNoun}, {"site", IdNoun},
    {"offer", IdNoun}, {"option", IdNoun}, {"alternative", IdNoun}, {"player", IdNoun}, {"firm", IdNoun},
    {"store", IdNoun}, {"city", IdNoun | PathPlace}, {"hole", IdNoun}, {"plant", IdNoun},
    {"depot", IdNoun}, {"warehouse", IdNoun}, {"factory", IdNoun}, {"supplier", IdNoun},
    {"customer", IdNoun}, {"activity", IdNoun}, {"task", IdNoun, 0, {}, "job activity"},
    {"project", IdNoun}, {"station", IdNoun, 0, {}, "server"}, {"facility", IdNoun}, {"candidate", IdNoun},
    {"region", IdNoun}, {"stage", IdNoun}, {"team", IdNoun}, {"action", IdNoun},
    {"row", IdNoun | GridLine}, {"column", IdNoun | GridLine}, {"criterion", IdNoun}, {"strategy", IdNoun},
    {"worker", IdNoun}, {"source", IdNoun}, {"destination", IdNoun},
    {"café", IdNoun}, {"cafe", IdNoun},
    // Things named by a number: a route, a place, a thing made ("line 7",
    // "Highway 9", "gate 12"); the number is their name, no value.
    {"highway", IdNoun}, {"line", IdNoun}, {"gate", IdNoun}, {"building", IdNoun}, {"floor", IdNoun},
    {"platform", IdNoun}, {"lane", IdNoun, 0, {}, "server"}, {"flight", IdNoun}, {"bus", IdNoun}, {"ward", IdNoun},
    {"exit", IdNoun}, {"terminal", IdNoun}, {"version", IdNoun}, {"aisle", IdNoun}, {"rev", IdNoun},
    {"revision", IdNoun},
    {"village", IdNoun}, {"town", IdNoun}, {"district", IdNoun}, {"zone", IdNoun}, {"clinic", IdNoun},
    {"school", IdNoun}, {"hospital", IdNoun}, {"office", IdNoun}, {"branch", IdNoun}, {"farm", IdNoun},
    {"shop", IdNoun}, {"client", IdNoun}, {"tent", IdNoun}, {"pen", IdNoun}, {"barn", IdNoun}, {"plot", IdNoun},
    {"hall", IdNoun}, {"greenhouse", IdNoun},
    // ... and the numbers of a message's threads and people: a ticket, a
    // reference, a telephone extension, a desk.
    {"ticket", IdNoun}, {"ref", IdNoun}, {"reference", IdNoun}, {"sku", IdNoun}, {"invoice", IdNoun}, {"contract", IdNoun},
    {"po", IdNoun}, {"ext", IdNoun}, {"extension", IdNoun}, {"tel", IdNoun}, {"nos", IdNoun}, {"nr", IdNoun},
    {"file", IdNoun},
    // ... and of what a message points to: a slide, a tutorial, a permit.
    {"slide", IdNoun}, {"hw", IdNoun}, {"homework", IdNoun}, {"quiz", IdNoun}, {"tutorial", IdNoun}, {"lecture", IdNoun}, {"exercise", IdNoun}, {"chapter", IdNoun},
    {"section", IdNoun}, {"page", IdNoun}, {"article", IdNoun}, {"permit", IdNoun},
    {"textbook", IdNoun}, {"worksheet", IdNoun}, {"ex", IdNoun},
    {"question", IdNoun}, {"release", IdNoun}, {"stall", IdNoun}, {"sprint", IdNoun}, {"meeting", IdNoun},
    {"company", IdNoun},

    // A term of a name said in words: each item taken "once" is 0/1, a
    // "two-by-two" game 2 x 2.
    {"once", Follows | TermWord, 0, {}, "0/1", kOnceSenses},
    {"two-by-two", TermWord, 0, {}, "2 x 2"},
    // ... and in phrases: "one of each" is 0/1, "as many of each as we like"
    // unbounded.
    {"one of each", TermWord, 0, {}, "0/1"},
    {"one of every", TermWord, 0, {}, "0/1"},
    {"in full or not at all", TermWord, 0, {}, "0/1"},
    {"whole or not at all", TermWord, 0, {}, "0/1"},
    {"fully or not at all", TermWord, 0, {}, "0/1"},
    {"one time or not", TermWord, 0, {}, "0/1"},
    {"all or nothing", TermWord, 0, {}, "0/1"},
    {"as many of each", TermWord, 0, {}, "unbounded"},
    {"as many of every", TermWord, 0, {}, "unbounded"},
    {"any number of each", TermWord, 0, {}, "unbounded"},
    {"unlimited", TermWord, 0, {}, "unbounded"},
    {"no constraints", TermWord, 0, {}, "unconstrained"},
    {"no constraint", TermWord, 0, {}, "unconstrained"},
    {"without constraints", TermWord, 0, {}, "unconstrained"},
    {"graph method", TermWord, 0, {}, "graphical"},
    {"graphic method", TermWord, 0, {}, "graphical"},
    {"graphing method", TermWord, 0, {}, "graphical"},
    {"one after another", InARow},
    {"one after the other", InARow},
    {"in sequence", InARow},

    // Words that say a quantity does not vary.
    {"always", Constant}, {"exactly", Constant}, {"constant", Constant}, {"deterministic", Constant},

    // Label words: how people name the quantities of optimisation and
    // operations research, and the words of the pack's meanings they name.
    {"sd", 0, 0, {}, "standard deviation"},
    {"std", 0, 0, {}, "standard deviation"},
    {"stdev", 0, 0, {}, "standard deviation"},
    {"std dev", 0, 0, {}, "standard deviation"},
    {"st dev", 0, 0, {}, "standard deviation"},
    {"variability", 0, 0, {}, "standard deviation"},
    {"spread", 0, 0, {}, "standard deviation"},
    {"keep", 0, 0, {}, "holding"},
    {"keeping", 0, 0, {}, "holding"},
    {"kept", 0, 0, {}, "holding"},
    {"storage", 0, 0, {}, "holding"},
    {"storing", 0, 0, {}, "holding"},
    {"stock", 0, 0, {}, "holding order"},
    {"stocking", 0, 0, {}, "holding"},
    {"inventory", 0, 0, {}, "holding"},
    {"carrying", 0, 0, {}, "holding"},
    {"carried", 0, 0, {}, "holding"},
    {"carry", 0, 0, {}, "holding capacity"},
    // What goes into a container of some capacity: its items.
    {"pack", 0, 0, {}, "knapsack item"},
    {"packed", 0, 0, {}, "knapsack item"},
    {"held", 0, 0, {}, "holding"},
    {"hold", 0, 0, {}, "capacity volume"},
    {"holds", 0, 0, {}, "capacity volume"},
    {"ordering", 0, 0, {}, "order"},
    {"orders", 0, 0, {}, "order"},
    {"place", 0, 0, {}, "order"},
    {"places", Room | Seat, 0, {}, "order"},
    {"placing", 0, 0, {}, "order"},
    {"placed", 0, 0, {}, "order"},
    {"reorder", 0, 0, {}, "order"},
    {"backlog", 0, 0, {}, "backorder"},
    {"backlogged", 0, 0, {}, "backorder"},
    {"setting", 0, 0, {}, "setup"},
    {"set-up", 0, 0, {}, "setup"},
    {"changeover", 0, 0, {}, "setup"},
    {"sell", 0, 0, {}, "demand selling price"},
    {"sells", 0, 0, {}, "demand selling price"},
    {"retail", 0, 0, {}, "selling price"},
    {"retails", 0, 0, {}, "selling price"},
    {"sold", 0, 0, {}, "demand selling price"},
    {"sale", 0, 0, {}, "demand selling"},
    {"sales", 0, 0, {}, "demand selling"},
    {"uses", 0, 0, {}, "demand"},
    {"used", 0, 0, {}, "demand"},
    {"consumes", 0, 0, {}, "demand"},
    {"consumption", 0, 0, {}, "demand"},
    {"usage", 0, 0, {}, "demand"},
    // "use" after a word of a period is what is used ("weekly use 40").
    {"daily use", 0, 0, {}, "demand"}, {"weekly use", 0, 0, {}, "demand"}, {"monthly use", 0, 0, {}, "demand"},
    {"yearly use", 0, 0, {}, "demand"}, {"annual use", 0, 0, {}, "demand"},
    {"customers", 0, 0, {}, "demand"},
    {"not sold", 0, 0, {}, "unsold"}, {"left over", 0, 0, {}, "unsold"}, {"is left", 0, 0, {}, "unsold"},
    {"sell the rest", 0, 0, {}, "unsold"}, {"sells the rest", 0, 0, {}, "unsold"},
    {"sold the rest", 0, 0, {}, "unsold"}, {"rest is sold", 0, 0, {}, "unsold"}, {"rest are sold", 0, 0, {}, "unsold"},
    {"remainder is sold", 0, 0, {}, "unsold"}, {"remaining are sold", 0, 0, {}, "unsold"},
    {"go through", 0, 0, {}, "demand"}, {"goes through", 0, 0, {}, "demand"}, {"get through", 0, 0, {}, "demand"},
    {"gets through", 0, 0, {}, "demand"},
    {"clients", 0, 0, {}, "demand"},
    // Demand that falls as the price rises: "we lose 40 buyers for every
    // dollar".
    {"we lose", 0, 0, {}, "drop"},
    // What the market or the shops take is demand.
    {"market takes", 0, 0, {}, "demand"}, {"market only takes", 0, 0, {}, "demand"},
    {"shops take", 0, 0, {}, "demand"},   {"stores take", 0, 0, {}, "demand"},
    {"need", Follows, 0, {}, "demand processing"},
    {"needs", Follows, 0, {}, "demand processing"},
    {"require", Follows, 0, {}, "demand processing"},
    {"precedes", Precedes},
    {"go", OrderVerb}, {"goes", OrderVerb}, {"done", OrderVerb},
    {"finish", OrderVerb, 0, {}, "makespan"}, {"finishes", OrderVerb, 0, {}, "makespan"},
    {"finished", OrderVerb, 0, {}, "makespan"}, {"end", OrderVerb}, {"ends", OrderVerb},
    {"ended", OrderVerb}, {"complete", OrderVerb}, {"completed", OrderVerb}, {"happen", OrderVerb},
    {"happens", OrderVerb}, {"run", OrderVerb}, {"runs", OrderVerb}, {"occur", OrderVerb}, {"occurs", OrderVerb},
    {"start", OrderVerb}, {"starts", OrderVerb}, {"begin", OrderVerb}, {"begins", OrderVerb},
    {"precede", Precedes},
    {"follows", Follows},
    {"follow", Follows},
    {"requires", Follows, 0, {}, "demand processing"},
    {"requirement", 0, 0, {}, "demand"},
    {"requirements", 0, 0, {}, "demand"},
    {"market", 0, 0, {}, "demand"},
    {"charge", 0, 0, {}, "price cost"},
    {"charges", 0, 0, {}, "price cost"},
    {"rent", 0, 0, {}, "fixed cost"},
    {"overheads", 0, 0, {}, "fixed cost"},
    {"price", Priced | MoneyName}, {"cost", Priced | MoneyName}, {"fare", Priced},
    {"discounted", 0, 0, {}, "discount"}, {"rack rate", 0, 0, {}, "full fare"}, {"rack rates", 0, 0, {}, "full fare"},
    // The price paid by all the others: the full fare.
    {"normal price", 0, 0, {}, "full fare"}, {"regular price", 0, 0, {}, "full fare"},
    {"standard price", 0, 0, {}, "full fare"}, {"full price", 0, 0, {}, "full fare"},
    {"normal fare", 0, 0, {}, "full fare"}, {"regular fare", 0, 0, {}, "full fare"},
    {"standard fare", 0, 0, {}, "full fare"}, {"standard rate", 0, 0, {}, "full fare"},
    // A price sold cheaper to some: the discount ("saver fare", "early-booking price").
    {"saver", 0, 0, {}, "discount"}, {"reduced", 0, 0, {}, "discount"}, {"promo", 0, 0, {}, "discount"},
    {"promotional", 0, 0, {}, "discount"}, {"early", 0, 0, {}, "discount"},
    {"fee", Priced, 0, {}, "cost"}, {"budget", Priced},
    {"fees", 0, 0, {}, "cost"},
    {"expense", 0, 0, {}, "cost"},
    {"expenses", 0, 0, {}, "cost"},
    {"costs", 0, 0, {}, "cost"},
    {"pays", 0, 0, {}, "cost"},
    {"pay", 0, 0, {}, "cost"},
    {"paid", 0, 0, {}, "cost"},
    {"paying", 0, 0, {}, "cost"},
    {"buy", 0, 0, {}, "cost"},
    {"buys", 0, 0, {}, "cost"},
    {"bought", 0, 0, {}, "cost"},
    {"purchase", 0, 0, {}, "cost"},
    {"profits", 0, 0, {}, "profit"},
    {"earn", 0, 0, {}, "profit value"},
    {"earns", 0, 0, {}, "profit value"},
    {"earning", 0, 0, {}, "profit value"},
    {"earnings", 0, 0, {}, "profit value"},
    {"gain", 0, 0, {}, "profit value"},
    {"gains", 0, 0, {}, "profit value"},
    {"worth", 0, 0, {}, "value"},
    {"agent", 0, 0, {}, "server"},
    {"agents", 0, 0, {}, "server"},
    {"teller", 0, 0, {}, "server"},
    {"tellers", 0, 0, {}, "server"},
    {"clerk", 0, 0, {}, "server"},
    {"clerks", 0, 0, {}, "server"},
    {"channel", 0, 0, {}, "server"},
    {"channels", 0, 0, {}, "server"},
    {"technician", 0, 0, {}, "server repairer"},
    {"technicians", 0, 0, {}, "server repairer"},
    {"operator", 0, 0, {}, "server"},
    {"operators", 0, 0, {}, "server"},
    {"cashier", 0, 0, {}, "server"},
    {"cashiers", 0, 0, {}, "server"},
    {"counter", 0, 0, {}, "server"},
    {"counters", 0, 0, {}, "server"},
    {"desk", 0, 0, {}, "server"},
    {"desks", 0, 0, {}, "server"},
    {"bay", IdNoun, 0, {}, "server"},
    {"bays", 0, 0, {}, "server"},
    {"window", 0, 0, {}, "server"},
    {"windows", 0, 0, {}, "server"},
    {"pump", 0, 0, {}, "server"},
    {"pumps", 0, 0, {}, "server"},
    {"lanes", 0, 0, {}, "server"},
    {"booth", 0, 0, {}, "server"},
    {"booths", 0, 0, {}, "server"},
    {"crew", 0, 0, {}, "server"},
    {"crews", 0, 0, {}, "server"},
    {"attendant", 0, 0, {}, "server"},
    {"attendants", 0, 0, {}, "server"},
    {"checkout", 0, 0, {}, "server"},
    {"checkouts", 0, 0, {}, "server"},
    {"dock", IdNoun, 0, {}, "server"},
    {"docks", 0, 0, {}, "server"},
    {"berth", IdNoun, 0, {}, "server"},
    {"berths", 0, 0, {}, "server"},
    {"doctor", 0, 0, {}, "server"},
    {"doctors", 0, 0, {}, "server"},
    {"librarian", 0, 0, {}, "server"},
    {"librarians", 0, 0, {}, "server"},
    {"receptionist", 0, 0, {}, "server"},
    {"receptionists", 0, 0, {}, "server"},
    {"barber", 0, 0, {}, "server"},
    {"barbers", 0, 0, {}, "server"},
    {"stylist", 0, 0, {}, "server"},
    {"stylists", 0, 0, {}, "server"},
    {"hairdresser", 0, 0, {}, "server"},
    {"hairdressers", 0, 0, {}, "server"},
    {"nurse", 0, 0, {}, "server"},
    {"nurses", 0, 0, {}, "server"},
    {"pharmacist", 0, 0, {}, "server"},
    {"pharmacists", 0, 0, {}, "server"},
    {"tills", 0, 0, {}, "server"},
    {"vet", 0, 0, {}, "server"},
    {"vets", 0, 0, {}, "server"},
    {"dispatcher", 0, 0, {}, "server"},
    {"dispatchers", 0, 0, {}, "server"},
    {"mechanic", 0, 0, {}, "repairer"},
    {"mechanics", 0, 0, {}, "repairer"},
    {"fitter", 0, 0, {}, "repairer"},
    {"fitters", 0, 0, {}, "repairer"},
    {"repairman", 0, 0, {}, "repairer"},
    {"repairmen", 0, 0, {}, "repairer"},
    {"arrive", 0, 0, {}, "arrival"},
    {"arrives", 0, 0, {}, "arrival"},
    {"arriving", 0, 0, {}, "arrival"},
    {"arrived", 0, 0, {}, "arrival"},
    {"reach", 0, 0, {}, "arrival"},
    {"reaches", 0, 0, {}, "arrival"},
    {"expect", 0, 0, {}, "arrival"},
    {"expects", 0, 0, {}, "arrival"},
    {"turn up", 0, 0, {}, "arrival"},
    {"turns up", 0, 0, {}, "arrival"},
    {"turned up", 0, 0, {}, "arrival"},
    {"show up", 0, 0, {}, "arrival"},
    {"shows up", 0, 0, {}, "arrival"},
    {"showed up", 0, 0, {}, "arrival"},
    {"walk in", 0, 0, {}, "arrival"},
    {"walks in", 0, 0, {}, "arrival"},
    {"drop in", 0, 0, {}, "arrival"},
    {"drops in", 0, 0, {}, "arrival"},
    {"roll in", 0, 0, {}, "arrival"},
    {"rolls in", 0, 0, {}, "arrival"},
    {"pull in", 0, 0, {}, "arrival"},
    {"pulls in", 0, 0, {}, "arrival"},
    {"walk-in", 0, 0, {}, "arrival customer"},
    {"walk-ins", 0, 0, {}, "arrival customers"},
    {"come", OrderVerb, 0, {}, "arrival"},
    {"comes", OrderVerb, 0, {}, "arrival"},
    {"coming", 0, 0, {}, "arrival"},
    {"receive", 0, 0, {}, "arrival"},
    {"gets", 0, 0, {}, "arrival"},
    {"receives", 0, 0, {}, "arrival"},
    {"received", 0, 0, {}, "arrival"},
    {"enter", 0, 0, {}, "arrival"},
    {"enters", 0, 0, {}, "arrival"},
    {"serve", 0, 0, {}, "service"},
    {"serves", 0, 0, {}, "service"},
    {"served", 0, 0, {}, "service"},
    {"serving", 0, 0, {}, "service"},
    {"handle", 0, 0, {}, "service"},
    {"handles", 0, 0, {}, "service"},
    {"handled", 0, 0, {}, "service"},
    {"handling", 0, 0, {}, "service"},
    {"clears", 0, 0, {}, "service"},
    {"cleared", 0, 0, {}, "service"},
    {"resolve", 0, 0, {}, "service"},
    {"resolves", 0, 0, {}, "service"},
    {"resolved", 0, 0, {}, "service"},
    {"treat", 0, 0, {}, "service"},
    {"treats", 0, 0, {}, "service"},
    {"treated", 0, 0, {}, "service"},
    {"unload", 0, 0, {}, "service"},
    {"unloads", 0, 0, {}, "service"},
    {"unloaded", 0, 0, {}, "service"},
    {"unloading", 0, 0, {}, "service"},
    {"processes", 0, 0, {}, "service processing"},
    {"processed", 0, 0, {}, "service processing"},
    {"fail", 0, 0, {}, "failure"},
    {"fails", 0, 0, {}, "failure"},
    {"failed", 0, 0, {}, "failure"},
    {"breaks", 0, 0, {}, "failure"},
    {"breakdown", 0, 0, {}, "failure"},
    {"breakdowns", 0, 0, {}, "failure"},
    {"repairs", 0, 0, {}, "repair"},
    {"repaired", 0, 0, {}, "repair"},
    {"late", 0, 0, {}, "tardy"},
    {"wait in line", 0, 0, {}, "waiting wait"},
    {"waiting in line", 0, 0, {}, "waiting wait"},
    {"time in line", 0, 0, {}, "waiting wait"},
    {"wait in queue", 0, 0, {}, "waiting wait"},
    {"wait in the queue", 0, 0, {}, "waiting wait"},
    {"waiting in queue", 0, 0, {}, "waiting wait"},
    {"waiting in the queue", 0, 0, {}, "waiting wait"},
    {"time in queue", 0, 0, {}, "waiting wait"},
    {"time in the queue", 0, 0, {}, "waiting wait"},
    {"queue length", 0, 0, {}, "number queue"},
    {"in the line", 0, 0, {}, "queue"},
    {"in line", 0, 0, {}, "queue"},
    {"line length", 0, 0, {}, "number queue"},
    {"graphically", 0, 0, {}, "graphical"},
    {"worst delay", 0, 0, {}, "maximum lateness"},
    {"longest delay", 0, 0, {}, "maximum lateness"},
    {"biggest delay", 0, 0, {}, "maximum lateness"},
    {"largest delay", 0, 0, {}, "maximum lateness"},
    {"most late", 0, 0, {}, "maximum lateness"},
    {"most overdue", 0, 0, {}, "maximum lateness"},
    {"worst lateness", 0, 0, {}, "maximum lateness"},
    {"low point", 0, 0, {}, "minimum"},
    {"high point", 0, 0, {}, "maximum"},
    {"consistent", 0, 0, {}, "consistency"},
    {"inconsistent", 0, 0, {}, "consistency"},
    {"inconsistency", 0, 0, {}, "consistency"},
    {"dual", 0, 0, {}, "shadow"},
    {"split", 0, 0, {}, "assignment"},
    {"rank", Sense, 0, {}, "ranking"},
    {"inverse demand", 0, 0, {}, "demand"},
    {"bimatrix", kFrame},
    {"dimensions", 0, 0, {}, "length width"},
    {"dimension", 0, 0, {}, "length width"},
    {"out of action", 0, 0, {}, "down failure"},
    {"out of order", 0, 0, {}, "down failure"},
    {"out of service", 0, 0, {}, "down failure"},
    {"broken down", 0, 0, {}, "down failure"},
    {"fix", 0, 0, {}, "repair"},
    {"fixes", 0, 0, {}, "repair"},
    {"mend", 0, 0, {}, "repair"},
    {"mends", 0, 0, {}, "repair"},
    {"mended", 0, 0, {}, "repair"},
    {"room", IdNoun | Room | Hall, 0, {}, "capacity"},
    {"rooms", 0, 0, {}, "capacity"},
    {"space", Room, 0, {}, "capacity"},
    {"spaces", Room | Seat, 0, {}, "capacity"},
    {"due", NoMoney, 0, {}, "due"},
    {"take", TimeVerb, 0, {}, "processing service"},
    {"takes", TimeVerb, 0, {}, "processing service"},
    {"taking", 0, 0, {}, "processing"},
    {"took", 0, 0, {}, "processing"},
    {"last", Ordinal, 0, {}, "processing"},
    {"lasts", 0, 0, {}, "processing"},
    {"weighs", 0, 0, {}, "weight"},
    {"weigh", 0, 0, {}, "weight"},
    {"weighted", 0, 0, {}, "weight"},
    {"importance", 0, 0, {}, "weight"},
    {"important", 0, 0, {}, "weight"},
    {"priority", 0, 0, {}, "weight"},
    {"priorities", 0, 0, {}, "weight"},
    {"probabilities", 0, 0, {}, "probability"},
    {"chance", Chance, 0, {}, "probability"},
    {"chances", 0, 0, {}, "probability"},
    {"likelihood", Chance, 0, {}, "probability"},
    {"supplies", 0, 0, {}, "supply"},
    {"supplied", 0, 0, {}, "supply"},
    {"available", 0, 0, {}, "supply"},
    {"availability", 0, 0, {}, "supply"},
    {"produce", 0, 0, {}, "production supply"},
    {"produces", 0, 0, {}, "production supply"},
    {"produced", 0, 0, {}, "production supply"},
    {"producing", 0, 0, {}, "production supply"},
    {"make", 0, 0, {}, "production"},
    {"makes", 0, 0, {}, "production"},
    {"made", 0, 0, {}, "production"},
    {"making", 0, 0, {}, "production"},
    {"making cost", 0, 0, {}, "marginal cost"},
    {"print run", 0, 0, {}, "quantity"},
    {"cost for one", 0, 0, {}, "unit cost"},
    {"cost of one", 0, 0, {}, "unit cost"},
    {"production cost", 0, 0, {}, "marginal cost"},
    {"fill", 0, 0, {}, "production"},
    {"fills", 0, 0, {}, "production"},
    // What a line or plant can turn out: "can bottle", "can brew" (not "it
    // turns out").
    {"can bottle", 0, 0, {}, "production"}, {"can brew", 0, 0, {}, "production"},
    {"can bake", 0, 0, {}, "production"},   {"can press", 0, 0, {}, "production"},
    {"can pack", 0, 0, {}, "production"},   {"can print", 0, 0, {}, "production"},
    {"can weave", 0, 0, {}, "production"},  {"can mill", 0, 0, {}, "production"},
    {"can turn out", 0, 0, {}, "production"}, {"could turn out", 0, 0, {}, "production"},
    {"manufacture", 0, 0, {}, "production"},
    {"manufactures", 0, 0, {}, "production"},
    {"output", 0, 0, {}, "production"},
    {"scrap", 0, 0, {}, "salvage"},
    {"recycled", 0, 0, {}, "salvage"},
    {"recycling", 0, 0, {}, "salvage"},
    {"recycler", 0, 0, {}, "salvage"},
    {"resale", 0, 0, {}, "salvage"},
    {"unsold", 0, 0, {}, "salvage"},
    {"refund", 0, 0, {}, "salvage"},
    {"refunds", 0, 0, {}, "salvage"},
    {"credit", 0, 0, {}, "salvage"},
    {"credits", 0, 0, {}, "salvage"},
    {"returned", 0, 0, {}, "salvage"},
    {"buyback", 0, 0, {}, "salvage"},
    {"outlet", 0, 0, {}, "salvage"},
    {"outlets", 0, 0, {}, "salvage"},
    {"clearance", 0, 0, {}, "salvage"},
    {"delivery", 0, 0, {}, "lead"},
    {"deliveries", 0, 0, {}, "lead"},
    {"deliver", 0, 0, {}, "lead"},
    {"delivers", 0, 0, {}, "lead"},
    {"delivered", 0, 0, {}, "lead"},
    {"replenishment", 0, 0, {}, "lead"},
    {"checks", 0, 0, {}, "review"},
    {"checked", 0, 0, {}, "review"},
    {"checking", 0, 0, {}, "review"},
    {"reviewed", 0, 0, {}, "review"},
    {"reviews", 0, 0, {}, "review"},
    {"overhead", 0, 0, {}, "fixed"},
    {"erlang", 0, 0, {}, "traffic"},
    {"erlangs", 0, 0, {}, "traffic"},
    {"load", 0, 0, {}, "traffic"},
    {"offered", 0, 0, {}, "traffic"},
    {"computers", 0, 0, {}, "machine"},
    {"devices", 0, 0, {}, "machine"},
    {"loom", 0, 0, {}, "machine"},
    {"looms", 0, 0, {}, "machine"},
    {"lathe", 0, 0, {}, "machine"},
    {"lathes", 0, 0, {}, "machine"},
    {"kiln", 0, 0, {}, "machine"},
    {"kilns", 0, 0, {}, "machine"},
    {"robot", 0, 0, {}, "machine"},
    {"robots", 0, 0, {}, "machine"},
    {"press", 0, 0, {}, "machine"},
    {"presses", 0, 0, {}, "machine"},
    {"profit", Priced, 0, {}, "objective value"},
    {"revenue", Priced, 0, {}, "objective"},
    {"contribution", 0, 0, {}, "objective"},
    {"global", 0, 0, {}, "absolute"},
    {"overall", 0, 0, {}, "absolute"},
    {"stationary", 0, 0, {}, "critical"},
    {"extrema", 0, 0, {}, "extremum maximum minimum"},
    {"extremum", 0, 0, {}, "maximum minimum"},
    {"minimiser", 0, 0, {}, "minimum"},
    {"minimizer", 0, 0, {}, "minimum"},
    {"maximiser", 0, 0, {}, "maximum"},
    {"maximizer", 0, 0, {}, "maximum"},
    {"utilisation", 0, 0, {}, "utilization"},
    {"utilization", 0, 0, {}, "utilisation"},
    {"equally likely", 0, 0, {}, "uniform"},
    {"uniformly", 0, 0, {}, "uniform"},
    {"normally", 0, 0, {}, "normal"},
    {"container", 0, 0, {}, "bin"},
    {"containers", 0, 0, {}, "bin"},
    {"boxes", 0, 0, {}, "bin"},
    {"trucks", 0, 0, {}, "bin vehicle"},
    {"link", 0, 0, {}, "edge"},
    {"links", 0, 0, {}, "edge"},
    {"linked", 0, 0, {}, "edge spanning"},
    {"connect", 0, 0, {}, "spanning edge"},
    {"connects", 0, 0, {}, "spanning edge"},
    {"connected", 0, 0, {}, "spanning edge"},
    {"join", 0, 0, {}, "edge"},
    {"joins", 0, 0, {}, "edge"},
    {"joined", 0, 0, {}, "edge"},
    {"street", 0, 0, {}, "edge"},
    {"streets", 0, 0, {}, "edge"},
    {"road", IdNoun, 0, {}, "edge"},
    {"roads", 0, 0, {}, "edge"},
    {"corner", 0, 0, {}, "node vertex"},
    {"corners", 0, 0, {}, "node vertex"},
    {"guard", 0, 0, {}, "cover"},
    {"guards", 0, 0, {}, "cover"},
    {"watched", 0, 0, {}, "cover"},
    {"target", 0, 0, {}, "level"},
    {"colour", 0, 0, {}, "color"},
    {"colours", 0, 0, {}, "color"},
    {"color", 0, 0, {}, "colour"},
    {"colors", 0, 0, {}, "colour"},
    // The slots of a timetable that clashing things may not share are the
    // colours of a graph.
    {"slot", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"slots", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"timeslot", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"timeslots", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"session", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"sessions", 0, 0, {}, "colour color colouring coloring chromatic"},
    // ... as are the pairs that clash or interfere, which may not share one.
    {"clash", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"clashes", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"conflict", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"conflicts", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"interfere", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"interferes", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"interfering", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"interference", 0, 0, {}, "colour color colouring coloring chromatic"},
    // ... and so are the frequencies or channels neighbours must have
    // different.
    {"different frequency", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"different frequencies", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"different channel", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"different channels", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"same frequency", 0, 0, {}, "colour color colouring coloring chromatic"},
    {"same channel", 0, 0, {}, "colour color colouring coloring chromatic"},

    // Room to wait: the places to wait in, and the ones beyond those served.
    {"spots", Seat}, {"seats", Seat}, {"chairs", Seat},
    {"more", Extra}, {"extra", Extra},
    {"wait", WaitVerb}, {"waiting", Waiting}, {"area", Hall},

    // Words of the story rows that carry a meaning of their own.
    {"in the same", SameCases},
    {"together", Together}, {"same", Together},
};
// clang-format on

// One row per word: a word written twice in the table is a fault of the
// table, found by the lexicon's test.
struct Index {
  // Holds the rows whose text has no blank. The keys are views of the table's own text and the
  // values point at its rows; both live as long as the program, so nothing is copied or owned
  // here. A phrase such as "per cent" cannot be found in this map.
  std::unordered_map<std::string_view, const LexEntry*> words;
  // A phrase is filed under its first word alone, so one lookup leads to the few rows worth
  // comparing: "have" leads to "have a nice day" and "have a good weekend" alike. The first word
  // need not be a row of its own, as "thank" is not. The rows under one word keep the order of the
  // table, which decides between phrases of equal length.
  std::unordered_map<std::string_view, std::vector<const LexEntry*>> phrases;  // by first word
};

// Builds both maps from kTable on the first call and hands out the same object from then on. The
// language lets one thread build it while others wait, and nothing changes it afterwards, so the
// lookups that follow need no lock.
const Index& index() {
  // The building code must not call lexicon_word, has_class or normalize_word: they come back to
  // index() while its static object is still being made, which the language leaves undefined. Each
  // row is therefore filed exactly as it is written, with no normal form taken.
  static const Index built = [] {
    Index ix;
    for (const LexEntry& e : kTable) {
      // The blank alone decides where a row goes, and a hyphen does not count as one. "one-way" is
      // thus a single word and "one way" a phrase, two rows with different classes, and a text
      // written either way meets its own row.
      const std::size_t blank = e.text.find(' ');
      if (blank == std::string_view::npos) {
        // emplace leaves an existing key as it is, so if two rows had the same text the first in
        // the table would answer each lookup. The second would still turn up in lexicon_rows and
        // lexicon_entries, which walk the table and not this map.
        ix.words.emplace(e.text, &e);
      } else {
        // The key is the text before the first blank, "per" for "per cent". operator[] makes an
        // empty list the first time a first word is met, and later rows join its end.
        ix.phrases[e.text.substr(0, blank)].push_back(&e);
      }
    }
    return ix;
  }();
  return built;
}

}  // namespace

// Finds the row of a single word, or null where the table has none. The word must already be in
// lower case, since nothing here folds it. Nor are plurals folded: "supplier" has a row and
// "suppliers" has none, so a caller who wants them alike must pass the word through normalize_word
// first. The pointer leads into the table and stays valid.
const LexEntry* lexicon_word(std::string_view lower) {
  const auto& words = index().words;
  // The word is tried as written first, so a row that has an apostrophe of its own, such as
  // "what's", is met directly. The shorter form is made only after this fails, which also spares
  // most lookups the copy of a string.
  auto it = words.find(lower);
  // A contraction written with its apostrophe ("can't") is the word without
  // it ("cant").
  if (it == words.end() && lower.find('\'') != std::string_view::npos) {
    // A copy is needed because the view given may not be changed. It may be dropped on leaving the
    // block: the map only compares the key with it, and what is kept is a place in the map.
    // std::erase takes out each plain apostrophe in the word, not just the first; "can't" becomes
    // "cant".
    std::string bare(lower);
    std::erase(bare, '\'');
    // A miss here is the ordinary end for a possessive, as in "farmer's": "farmers" has no row, so
    // the result is null just as for an unknown word.
    it = words.find(bare);
  }
  return it == words.end() ? nullptr : it->second;
}

// Tells whether a word has at least one of the classes asked for, not whether it has them all. The
// place of the word plays no part: "min" is said to be a unit of time and a minimum too. Where the
// sentence has to decide between such senses, classes_at is the function to use. An unknown word
// has no class and gives false.
bool has_class(std::string_view lower, lx::Classes classes) {
  const LexEntry* e = lexicon_word(lower);
  return e != nullptr && (e->classes & classes) != 0;
}

// Gives the classes of one token with no regard to its neighbours: a word takes them from its row,
// a symbol from the cases below, and a token of another kind has none. A number therefore gives 0,
// and code that looks for numbers has to test the token's kind. This is the common ground that
// classes_at narrows by position.
lx::Classes token_classes(const Token& t) {
  if (t.kind == TokenKind::Word) {
    // A word with several senses gets the classes written in its row, which for "second" are those
    // of the unit and of the ordinal together. No sense is chosen at this point.
    const LexEntry* e = lexicon_word(t.lower);
    return e == nullptr ? 0 : e->classes;
  }
  if (t.kind != TokenKind::Symbol) return 0;
  // These two signs take more than one byte in UTF-8, so the switch on a single character further
  // down could not hold them. They are compared as whole strings.
  if (t.text == "\u20AC" || t.text == "\u00A3") return Currency;
  // next_code_point moves pos past the first code point, and the test after it asks whether that
  // was the end. A currency sign counts only when it is the whole token; a sign with something
  // behind it does not. The order of the conditions matters: the text must be known to have
  // something in it before it is decoded, and pos means nothing until it has been.
  if (std::size_t pos = 0; !t.text.empty() && is_currency_symbol(next_code_point(t.text, pos)) && pos == t.text.size())
    return Currency;
  // From here on a symbol is one byte or nothing. The test turns away longer signs, which have no
  // class, and also an empty text, for which reading the first character below would have nothing
  // to read.
  if (t.text.size() != 1) return 0;
  switch (t.text[0]) {
    case '$':
      return Currency;
    case '%':
      // The sign has the same class as the words "percent" and "pct", so percent_marks can treat
      // "5%" and "5 pct" with one test.
      return Percent;
    case '.':
    case '?':
    case '!':
    case ';':
      // These marks close a sentence and with it a clause, so they have all three bits. A
      // semicolon counts as a full stop here: what follows it is read as a new sentence by code
      // that looks for SentenceEnd.
      return SentenceEnd | ClauseMark | ClauseEnd;
    case ',':
      // A comma closes a clause but not the sentence, so SentenceEnd is left out. In "each item
      // once, please" this is enough for "once" to stand at the end of its clause and get the
      // sense of at most one of a thing.
      return ClauseMark | ClauseEnd;
    case ':':
    case '(':
    case ')':
    case '=':
      // These marks stop a clause for the test in holds, yet are no ClauseMark, which the comma
      // and the full stop are. Code that looks for ClauseMark passes over a colon, a bracket or an
      // equals sign.
      return ClauseEnd;
    case '/':
      // The slash does the work of "per": in "4/min" it leads to a unit, and classes_at then takes
      // "min" as a minute by the sense that follows a UnitLead. Without UnitLead here, "min" at
      // the end of a text would keep both of its meanings.
      return RateMark | UnitLead;
    default:
      return 0;
  }
}

namespace {

// Tests whether the neighbours of token k are what one sense of its word asks for. Only the token
// directly before and the one directly after are looked at. Their classes come from token_classes,
// which chooses no sense, so the test cannot run in a circle when two words of several senses
// stand side by side. The caller must give a k inside the tokens.
bool holds(const LexSense& sense, std::span<const Token> tokens, std::size_t k) {
  // At the start or the end of the tokens the neighbour is null, and the cases below take that as
  // a neighbour that does not fit. ClauseEnd is the exception, for which the end of the text is
  // itself a fit.
  const Token* before = k > 0 ? &tokens[k - 1] : nullptr;
  const Token* after = k + 1 < tokens.size() ? &tokens[k + 1] : nullptr;
  switch (sense.when) {
    case Near::AfterNumber:
      return before != nullptr && before->kind == TokenKind::Number;
    case Near::BeforeNumber:
      return after != nullptr && after->kind == TokenKind::Number;
    case Near::AfterClass:
      // One class in common with sense.near is enough. For "once" the class is Than, which "than"
      // has, so in "more than once" this case holds.
      return before != nullptr && (token_classes(*before) & sense.near) != 0;
    case Near::BeforeClass:
      // The classes in near are alternatives. "once the task ends" fits because "the" is a LeadIn,
      // "once a task ends" because "a" is an Article; either bit does.
      return after != nullptr && (token_classes(*after) & sense.near) != 0;
    case Near::BeforeWord:
      // The word after may be any word at all, even a stop word or one the table does not know.
      // This is the widest of the tests on the next token, so in the lists of senses it belongs
      // behind the narrower ones that should win over it.
      return after != nullptr && after->kind == TokenKind::Word;
    case Near::ClauseEnd:
      // The end of the text, a mark such as "." or ")" and a joining word such as "and" or "but"
      // each close the clause. "take each once and pack it" therefore puts "once" at a clause end,
      // just as "take each once." does.
      return after == nullptr || (token_classes(*after) & (ClauseEnd | ClauseJoin)) != 0;
  }
  // Reached only for a value of Near that no case names. Such a sense does not hold, and
  // classes_at goes on to the next one.
  return false;
}

}  // namespace

// Gives the classes a token has in its place in the sentence. A word with no senses, a symbol or
// an unknown word keeps what token_classes says; a word with senses takes the classes of the first
// one whose condition holds. The result replaces the classes of the row and is not added to them.
lx::Classes classes_at(std::span<const Token> tokens, std::size_t k) {
  // The token is read before any test, so k must lie inside the tokens; there is no guard as there
  // is in lexicon_phrase_at. A caller that looks ahead has to check the length itself.
  const lx::Classes all = token_classes(tokens[k]);
  if (tokens[k].kind != TokenKind::Word) return all;
  const LexEntry* e = lexicon_word(tokens[k].lower);
  if (e == nullptr) return all;
  // The order of the senses is their order of precedence. In "5 min walk" the number before and
  // the word after both fit a sense of "min"; the one for a number comes first in its list, so the
  // word is a minute. In "min cost" nothing stands before it, the first three fail, and the word
  // after makes it a minimum. Moving a row in such a list changes what is read.
  for (const LexSense& sense : e->senses)
    if (holds(sense, tokens, k)) return sense.classes;
  // With no sense that fits, the word keeps the classes of its whole row, so "min" alone stays
  // open to both readings. This differs from a sense that holds with the value 0: in "more than
  // once" the word ends with no class at all and this line is not reached.
  return all;
}

// Adds the classes of a phrase that starts at k to those of the word at k. For "at most" the
// result has what "at" has as a stop word and also Bound from the phrase; for "thank you" the word
// gives nothing and SignOff comes from the phrase alone. Use it to ask what begins here, since it
// does not tell how many tokens the phrase took.
lx::Classes classes_written_at(std::span<const Token> tokens, std::size_t k) {
  std::size_t length = 0;
  const LexEntry* e = lexicon_phrase_at(tokens, k, length);
  // The word's part is settled by its place, while the phrase gives the classes of its row as they
  // stand. As classes_at reads the token at k, an index past the end is not allowed here, although
  // the search for the phrase would bear it.
  return classes_at(tokens, k) | (e != nullptr ? e->classes : 0);
}

// Finds the longest phrase of the table that starts at token k and puts its number of tokens in
// length. Null goes with a length of 0. An index at or past the end is allowed and finds nothing,
// which lets callers ask about the next token without a check. A row of a single word is not found
// here, so a caller that wants both must ask lexicon_word as well, as kinds_written does.
const LexEntry* lexicon_phrase_at(std::span<const Token> tokens, std::size_t k, std::size_t& length) {
  // Set before the early returns, so that an old value in the caller's variable cannot be taken
  // for a match. It also serves as the mark to beat in the search below.
  length = 0;
  if (k >= tokens.size() || tokens[k].kind != TokenKind::Word) return nullptr;
  const auto& phrases = index().phrases;
  // The first word is looked up exactly as it stands. A different number is forgiven only in the
  // words after it, so "walks in" needs a row beside "walk in".
  const auto it = phrases.find(tokens[k].lower);
  if (it == phrases.end()) return nullptr;
  const LexEntry* best = nullptr;
  // Each candidate is compared word by word with the tokens. Here n counts the words that have
  // matched so far and pos is where the next one starts in the row's text; both begin anew for
  // each row.
  for (const LexEntry* e : it->second) {
    std::size_t n = 0, pos = 0;
    bool all = true;
    // After the last word pos is set one past the size of the text, and this condition then ends
    // the loop. The row's words are assumed to be set apart by one blank: a second blank would ask
    // for an empty word, which fits no ordinary token.
    while (pos <= e->text.size()) {
      // find gives npos when no blank is left, and min turns that into the end of the text, so the
      // last word is cut like the others. In "per cent" the words are [0, 3) and [4, 8), and pos
      // then becomes 9, beyond the size of 8.
      const std::size_t end = std::min(e->text.find(' ', pos), e->text.size());
      const std::size_t at = k + n;
      // A word after the first may differ in number ("both direction" for
      // "both directions"), as people write who do not mark the plural.
      const std::string_view want = std::string_view(e->text).substr(pos, end - pos);
      const auto same_in_number = [&](const std::string& have) {
        // The cheap tests come first, because normalize_word makes strings and looks in the
        // lexicon. Lengths may differ by up to 2, which is what "frequency" and "frequencies" need
        // (9 and 11 letters). The first letters must agree, and only then are the normal forms
        // compared. The difference is taken larger minus smaller because the sizes are unsigned
        // and would wrap round below zero.
        const std::size_t a = have.size(), b = want.size();
        // n > 0 keeps the first word out of this, as it was already matched by the map's key. Both
        // sides are brought to normal form, so it does not matter which of them has the plural:
        // "both direction" meets "both directions", and "two ways" meets "two way".
        return n > 0 && (a > b ? a - b : b - a) <= 2 && !have.empty() && have[0] == want[0] &&
               normalize_word(have) == normalize_word(want);
      };
      // The bound is tested first, so a phrase that the text breaks off halfway fails and no token
      // past the end is read. A number or a mark between the words also ends the match: "per,
      // cent" is no phrase.
      if (at >= tokens.size() || tokens[at].kind != TokenKind::Word ||
          (tokens[at].lower != want && !same_in_number(tokens[at].lower))) {
        all = false;
        break;
      }
      ++n;
      pos = end + 1;
    }
    // Only a longer match replaces the one found before, so among rows of equal length the first
    // in the table stays. "no constraint" fits the rows "no constraints" and "no constraint"
    // alike, each with 2 words, and the earlier row is returned. That does no harm while such rows
    // have the same classes and names; keep them the same when changing one.
    if (all && n > length) {
      best = e;
      length = n;
    }
  }
  return best;
}

// Counts the tokens right after p that say "percent", so that a caller with a number at p knows
// how many to pass over: 2 for "5 per cent", 1 for "5%" or "5 pct", 0 for "5 kilns". The token at
// p itself is not looked at, and a p at the last token gives 0.
std::size_t percent_marks(std::span<const Token> tokens, std::size_t p) {
  std::size_t len = 0;
  // The phrase is asked first, since "per" alone is no percent and "per cent" would otherwise be
  // missed. The class has to be tested as well as the match: in "5 percent of the stock" the
  // phrase found is "percent of", which has FractionOf and not Percent.
  if (const LexEntry* e = lexicon_phrase_at(tokens, p + 1, len); e && (e->classes & lx::Percent)) return len;
  // Reached also when a phrase was found that is no percent. In "5 percent of" the single word
  // "percent" then gives 1, and "of" is left for the code that reads what the share is taken of.
  return p + 1 < tokens.size() && (token_classes(tokens[p + 1]) & lx::Percent) ? 1 : 0;
}

// Gives the whole table in the order it is written, phrases and words mixed. It is a view and not
// a copy, and as the table is constant it may be kept for as long as the program runs.
std::span<const LexEntry> lexicon_rows() { return kTable; }

// Gives the rows that have at least one of the classes asked for, in the order of the table. A
// question about one class is answered from lists made beforehand, one about several by a walk
// through the table. The vector is the caller's own copy, while the rows it points at belong to
// the table. A caller that needs the same list often can keep it, as greek_name_abbreviated does.
std::vector<const LexEntry*> lexicon_entries(lx::Classes classes) {
  // The entries of each single class, found once: the readers ask for them
  // at every word.
  static const std::vector<std::vector<const LexEntry*>> by_class = [] {
    // One list for each bit, at the index of that bit. The size has to agree with the bounds of
    // the two loops over b: a class with a number of 128 or more would be missed by both and found
    // only through the walk at the end.
    std::vector<std::vector<const LexEntry*>> out(128);
    // The outer loop runs over the rows, so each list keeps the table's order, and a row with
    // several classes is put into each of their lists. "half" is in the one for Arithmetic and in
    // the one for Fraction.
    for (const LexEntry& e : kTable)
      for (unsigned b = 0; b < 128; ++b)
        if ((e.classes & lx::bit(b)) != 0) out[b].push_back(&e);
    return out;
  }();
  // Taking 1 from a number clears its lowest set bit and sets those below it, so the & gives 0
  // exactly when one bit was set: 8 & 7 is 0, while 12 & 11 is 8. Zero would pass the same test
  // and is ruled out first.
  if (classes != 0 && (classes & (classes - 1)) == 0)
    for (unsigned b = 0; b < 128; ++b)
      if (classes == lx::bit(b)) return by_class[b];
  // Several classes, or none, are answered here. As the loop takes each row once, a row that has
  // two of the classes asked for appears once in the result; joining the prepared lists would give
  // it twice and lose the order. For 0 no row fits and the result is empty.
  std::vector<const LexEntry*> out;
  for (const LexEntry& e : kTable)
    if ((e.classes & classes) != 0) out.push_back(&e);
  return out;
}

// The label words that the row of a word names, for callers that have the word and not its row. A
// word without a row and a row without names both give an empty list, so the result does not tell
// them apart. Phrases are not found this way: with a row from lexicon_phrase_at, call
// label_names_of.
std::vector<std::string> label_names(std::string_view lower) {
  const LexEntry* e = lexicon_word(lower);
  return e == nullptr ? std::vector<std::string>{} : label_names_of(*e);
}

// Cuts the names of a row at their blanks and gives each word in normal form. "sd" becomes
// "standard" and "deviation"; "walk-ins", with the names "arrival customers", becomes "arrival"
// and "customer". Whoever compares with these words should bring the other side to normal form
// too.
std::vector<std::string> label_names_of(const LexEntry& entry) {
  std::vector<std::string> out;
  const LexEntry* e = &entry;
  // A kind of a thing ("edges two-way") names no label.
  if ((e->classes & lx::Shape) && e->names.find(' ') != std::string_view::npos) return out;
  // With no names the loop does not run. Otherwise pos moves on by whole words until it is past
  // the end.
  for (std::size_t pos = 0; pos < e->names.size();) {
    const std::size_t end = std::min(e->names.find(' ', pos), e->names.size());
    // The test leaves out the empty piece that two blanks side by side would make. Normal form is
    // taken here so that the table may write a name in the plural without harm.
    if (end > pos) out.push_back(normalize_word(e->names.substr(pos, end - pos)));
    pos = end + 1;
  }
  return out;
}

// Lists the kinds and shapes a text speaks of, in the order written, each as the name from the
// table and the words that said it. At each token the longest phrase is tried, then the single
// word. A kind said twice is listed twice; nothing is merged. The name can be given to kind_thing
// to learn what it is a kind of.
std::vector<KindWritten> kinds_written(std::span<const Token> tokens) {
  std::vector<KindWritten> out;
  // There is no step in the loop's head because each branch moves k itself, by the length of what
  // it took or by one. A new branch has to do the same, or the loop would not end.
  for (std::size_t k = 0; k < tokens.size();) {
    std::size_t len = 0;
    // A phrase hides the single word it starts with. "round trip" has a row with no classes, so
    // neither test below accepts it, and "round" is not taken for a circle as it would be before
    // another noun.
    const LexEntry* e = lexicon_phrase_at(tokens, k, len);
    if (e == nullptr) {
      // One token long, whether or not a row is found. The value matters for the tests that
      // follow, because len tells a single word from a phrase when "round" and "one way" are
      // judged.
      e = lexicon_word(tokens[k].lower);
      len = 1;
    }
    // "round" is a shape before its noun ("a round pond"), not as a noun
    // itself ("the grants round is ...", "a round of talks").
    const bool noun_round = e != nullptr && len == 1 && tokens[k].lower == "round" &&
                            !(k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Word &&
                              !has_class(tokens[k + 1].lower, lx::Stop));
    // "one way" says how edges run, not "one way to do it".
    const bool edges_way = e != nullptr && len == 2 && (e->classes & (lx::Directed | lx::Undirected)) &&
                           !(k + len < tokens.size() && (tokens[k + len].lower == "to" || tokens[k + len].lower == "of" ||
                                                         tokens[k + len].lower == "or"));
    // Rows with Shape are taken as they stand, apart from "round" as a noun. "a round pond" gives
    // a circle, since "pond" is a word and no stop word. "round 3", "round of" and "round" at the
    // end of the text give nothing: what follows is a number, a stop word or nothing at all.
    if (e != nullptr && (e->classes & lx::Shape) && !noun_round) {
      out.push_back({std::string(e->names), joined_tokens(tokens.subspan(k, len))});
      // Passing over the whole phrase keeps its inner words from being read again. In "twice as
      // fast as" the phrase takes three tokens and the next look is at the second "as"; with a
      // step of one, "as fast as" would be found inside it and the same kind listed twice.
      k += len;
    } else if (edges_way) {
      // The rows that come here, such as "one way" and "two way", have no Shape and so no name of
      // a kind in the table; the name is supplied here. It must be spelled as in the rows for
      // "directed" and "undirected", or the same fact would have two names according to how it was
      // written. Of the two-word phrases with a direction, "both ways" has Shape and is taken by
      // the branch above.
      out.push_back({(e->classes & lx::Directed) ? "edges one-way" : "edges two-way", joined_tokens(tokens.subspan(k, len))});
      k += len;
    } else {
      // One token only, even where a phrase was found that is no kind, so that a kind which starts
      // inside that phrase can still be seen.
      ++k;
    }
  }
  return out;
}

// Gives what a kind is a kind of: "edges" for "edges two-way", "machines" for "machines
// identical", and "shape" for a name of one word such as "circle". Two kinds can then be compared
// only where they speak of the same thing. The result is mostly a view into the argument, so the
// string passed in has to outlive it.
std::string_view kind_thing(std::string_view kind) {
  const std::size_t blank = kind.find(' ');
  return blank == std::string_view::npos ? std::string_view("shape") : kind.substr(0, blank);
}

// Gives the length of a unit of time as seconds over a divisor, both whole numbers: an hour is
// 3600 over 1, a month 31557600 over 12. The third number is 0 up to the hour, 1 for a day, 2 for
// a week, and 3 for the month, quarter and year together. Only the singular names of the table's
// unit column are known here; "hours" or "hr" must be turned into "hour" through their row first.
TimeLength time_length(std::string_view unit) {
  // 365.25 times 86400 seconds. The month and the quarter are written as parts of this same
  // number, so twelve months or four quarters make exactly one year. A change here changes all
  // three.
  constexpr std::int64_t kYear = 31557600;  // the engine's year: 365.25 days
  if (unit == "second") return {1, 1, 0};
  if (unit == "minute") return {60, 1, 0};
  if (unit == "hour") return {3600, 1, 0};
  if (unit == "day") return {86400, 1, 1};
  if (unit == "week") return {7 * 86400, 1, 2};
  // A twelfth of the year, which is 2629800 seconds or 30.4375 days, and not the length of a
  // calendar month. As the day and the week are fixed and do not come from the year, a month is no
  // whole number of weeks.
  if (unit == "month") return {kYear, 12, 3};
  if (unit == "quarter") return {kYear, 4, 3};
  if (unit == "year") return {kYear, 1, 3};
  // A unit that is not known gives a TimeLength as its own defaults leave it, with no error
  // raised. Callers that may pass other words have to tell this case apart before they divide.
  return {};
}

namespace {

bool is_ascii_text(std::string_view text) {
  // char may be signed, and then a byte of a UTF-8 letter is negative and would pass as less than
  // 0x80. The cast makes it 128 or more, so "σ" is seen to be no ASCII. An empty text counts as
  // ASCII.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Brings a lower-case word to the form in which words are compared: a Greek letter to its name, a
// plural to its singular. It works by endings and a few exceptions, not by a dictionary, so the
// result need not be a proper word; what matters is that both sides of a comparison pass through
// it. The rules are tried from the narrow to the wide, and the first that fits decides.
std::string normalize_word(std::string_view word) {
  // A letter such as "λ" becomes "lambda", so text written with signs and text written with names
  // meet. A name already spelled in ASCII goes on through the rules below, none of which alters
  // the names in the table.
  if (const LexEntry* e = lexicon_word(word); e != nullptr && (e->classes & lx::Greek) && !is_ascii_text(word))
    return std::string(e->names);
  // This has to come before the rule for a final "s", which would turn "times" into "time" and a
  // multiplication into a duration. "twice", "thrice" and "equally" have the class too and come
  // back as they are.
  if (has_class(word, lx::Times)) return std::string(word);  // no plural of "time"
  if (word == "criteria") return "criterion";                 // a Greek plural
  // Letters are counted and not bytes, so an accented letter counts as one. Words under four
  // letters are left alone: "gas" and "bus" lose nothing, though a short plural keeps its "s" as
  // well.
  const std::size_t chars = code_point_count(word);
  if (chars < 4) return std::string(word);
  // "deliveries" becomes "delivery" and "batteries" becomes "battery". The five letters keep
  // "ties" and "pies" out; they go on to the last rule and become "tie" and "pie". This must stand
  // before that rule, which would otherwise leave "deliverie".
  if (chars >= 5 && word.ends_with("ies")) return std::string(word.substr(0, word.size() - 3)) + "y";
  // "matches", "boxes", "passes": the "es" after a hissing end.
  if (chars >= 5 && (word.ends_with("ches") || word.ends_with("shes") || word.ends_with("sses") ||
                     word.ends_with("xes") || word.ends_with("zzes")))
    return std::string(word.substr(0, word.size() - 2));
  // The ordinary plural: "costs" becomes "cost". Words in "ss", "us" and "is" are mostly singular
  // already, and "glass", "radius" and "basis" would be spoiled by losing a letter.
  if (word.ends_with("s") && !word.ends_with("ss") && !word.ends_with("us") && !word.ends_with("is"))
    return std::string(word.substr(0, word.size() - 1));
  return std::string(word);
}

// Finds the Greek name that a symbol is or shortens: "sigma" and "sig" give "sigma", "lam" gives
// "lambda". A symbol that fits none gives no value, and so does a Greek letter itself, which
// normalize_word turns into its name. The symbol is compared as it is given, and the names are in
// lower case.
std::optional<std::string> greek_name_abbreviated(std::string_view symbol) {
  // The list is made on the first call and kept, because lexicon_entries copies its result each
  // time. Its pointers lead into the constant table and stay valid.
  static const std::vector<const LexEntry*> greek = lexicon_entries(lx::Greek);
  for (const LexEntry* e : greek) {
    // The rows written as the letter itself are passed over, so only spelled names are compared
    // and returned.
    if (!is_ascii_text(e->text)) continue;
    // A full name may have any length, which lets "mu" through; a shortened one needs three
    // letters. With two, the plain word "be" would be read as beta. No two of the names in the
    // table start with the same three letters, so a shortened form fits one at most and the order
    // of the rows does not matter; a new name should keep to that.
    if (symbol == e->text || (code_point_count(symbol) >= 3 && e->text.starts_with(symbol)))
      return std::string(e->text);
  }
  return std::nullopt;
}

}  // namespace tarnek
