/*
 * Turns a procedure and an index into one JSON request text, the same text each time it is asked.
 * A seed made from the key and the index starts one Rng; the index's slot in a cycle of twenty
 * chooses the flavour of the numbers, whether sizes go to their limits, and whether the result is
 * damaged at the end. A shape function, found by key or replaced by one that reads the
 * declarations, fills a Req with inputs drawn through Gen, and the layout helpers choose how each
 * value is spelled. Every part draws from that same Rng, so an added, dropped or moved draw
 * changes all that follows it in the request.
 */
#include "golden/generate.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <utility>

#include "json/json.h"

namespace tarnek::golden {

// This is the SplitMix64 step. Only the odd constant is added to state_; the shifts and
// multiplications scramble the copy in z, so the state stays a plain running sum. The arithmetic
// relies on unsigned 64-bit wraparound.
std::uint64_t Rng::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// This is 64-bit FNV-1a: xor in a byte, then multiply, in that order. The loop reads unsigned char
// because a signed char would sign-extend bytes from 0x80 up and give another hash. An empty text
// returns the starting constant.
std::uint64_t text_seed(std::string_view text) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001B3ull;
  }
  return h;
}

namespace {

// Numbers at the ends of the double range and in between, written as a
// request would write them (all of them valid JSON numbers).
constexpr std::string_view kSpecialNumbers[] = {"0",
                                                "-0",
                                                "-0.0",
                                                "5e-324",
                                                "-5e-324",
                                                "4.9e-324",
                                                "1e-308",
                                                "2.2250738585072014e-308",
                                                "1e-300",
                                                "1e-154",
                                                "1e-10",
                                                "0.1",
                                                "1e16",
                                                "9007199254740993",
                                                "-9007199254740993",
                                                "123456789.123456789",
                                                "1e154",
                                                "1e300",
                                                "1e308",
                                                "-1e308",
                                                "1.7976931348623157e308",
                                                "-1.7976931348623157e308",
                                                "-1",
                                                "1E5",
                                                "1e+2",
                                                "1e400",
                                                "-1e400",
                                                "1e-400"};

// Texts where a number goes: none of them a plain finite number, a few of
// them readable by a lenient reader.
constexpr std::string_view kHostileTexts[] = {"inf",
                                              "-inf",
                                              "nan",
                                              "NaN",
                                              "Infinity",
                                              "1e400",
                                              "-1e400",
                                              "abc",
                                              "",
                                              " ",
                                              "1/3",
                                              "3 m",
                                              "0x10",
                                              "1,000",
                                              "1,5",
                                              "\u22122",
                                              "+3",
                                              ".5",
                                              "5.",
                                              "1_000",
                                              " 7 ",
                                              "\u0663",
                                              "1e",
                                              "--1",
                                              "1.2.3",
                                              "true",
                                              "None",
                                              "\u221e",
                                              "12345678901234567890123",
                                              "-0"};

// Whole values of the wrong shape for each declared type (JSON texts).
constexpr std::string_view kWrongForNumber[] = {
    "[1, 2]",    R"({"a": 1})", "null",       "true",     "false",    "[]",         R"("")",
    R"("abc")",  R"("1/3")",    R"("3 m")",   R"("inf")", R"("nan")", "1e400",      R"("-inf")",
    R"("0x1A")", R"("1,5")",    R"("1,000")", "[[1]]",    R"("3")",   R"(" 2.5 ")", R"("\u0661\u0662")",
    "-0",        "5e-324",      "1e308",      R"(["7"])"};
// Both spellings of a vector are covered, the JSON array and the string. The long string holds 53
// numbers, one more than the 52 that wagner_whitin_shape gives as its limit, so it is well formed
// but long.
constexpr std::string_view kWrongForVector[] = {
    "5",
    R"("")",
    "[]",
    "[[1, 2], [3]]",
    R"({"1": 2, "3": 4})",
    "null",
    "true",
    R"("[1, 2")",
    R"("1;;2")",
    R"("a, b")",
    "[1, [2]]",
    "[null]",
    "[true, 1]",
    R"("  ")",
    R"("1e400, 2")",
    R"(["1", "x"])",
    R"("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53")",
    "[5e-324, 1e308]",
    "[-0, 0]",
    R"("1, 2, inf")",
    R"("nan")",
    "[[[1]]]"};
// Each entry must itself be complete JSON, because parse_literal aborts on anything else. The
// damage therefore sits inside: the entry with the unclosed bracket is a finished JSON string
// whose content lacks the bracket.
constexpr std::string_view kWrongForMatrix[] = {"5",
                                                R"("")",
                                                "[]",
                                                "[[]]",
                                                "[1, 2, 3]",
                                                R"("1 2; 3")",
                                                R"("[[1, 2], [3]]")",
                                                "[[1, 2], [3]]",
                                                R"([["a", "b"]])",
                                                R"({"x": [1]})",
                                                R"(["12", "34"])",
                                                "[[[1]]]",
                                                R"("1 2; ; 3 4")",
                                                "null",
                                                "true",
                                                R"("1 2; 3 nan")",
                                                "[[1e400]]",
                                                "[[5e-324]]",
                                                "[[1, 2], []]",
                                                R"("[[1,2],[3,4]")",
                                                R"("; ;")"};
constexpr std::string_view kWrongForEdges[] = {"5",
                                               R"("")",
                                               "[]",
                                               R"("A")",
                                               R"("A-B, B")",
                                               R"([["A"]])",
                                               R"([["A", "B", "C", "D"]])",
                                               R"([["A", "B", 1], ["B", "C"]])",
                                               R"("A-A 3")",
                                               R"("A-B 1, A-B 2")",
                                               R"("A-B-C 4")",
                                               R"("New York-Boston 3")",
                                               R"("Z\u00fcrich\u2013Gen\u00e8ve 4")",
                                               R"("A B C D")",
                                               R"("1-2 3")",
                                               R"("-B 3")",
                                               R"("A-B x")",
                                               R"("A-B \u22123")",
                                               R"("A-B 1e400")",
                                               "null",
                                               R"([["", "B", 1]])",
                                               R"([[1, 2, 3]])",
                                               R"([["A", "B", null]])",
                                               R"({"A-B": 1})",
                                               "[[true, false]]",
                                               R"("A-B 1,, B-C 2")",
                                               R"("A-B 1; B-C 2; C-A 3")",
                                               R"("A-B 5e-324, B-C 1e308")"};
// Some entries are real choices in other letter case or between blanks, some are near misses in
// spelling, and some belong to another capability: mean_wait is a criterion of staffing_shape and
// means nothing to a sense.
constexpr std::string_view kWrongForChoice[] = {
    R"("MAXIMIZE")",  R"(" minimize ")",       R"("max")",      R"("")",        "1",
    "null",           R"(["maximize"])",       R"("maximise")", R"("Minimum")", R"("optimum ")",
    R"("mean_wait")", R"("Wait_Probability")", "true"};
constexpr std::string_view kWrongForBoolean[] = {R"("yes")", R"("no")",   R"("1")",       R"("0")", "1",
                                                 "0",        R"("TRUE")", R"("maybe")",   "null",   R"("")",
                                                 "2",        "[true]",    R"(" False ")", "0.0",    R"("on")"};
// Includes both ends of the signed 64-bit range and, as a string, the first value past the upper
// end. 501, 1001 and 5001 are the values that mmc_shape, machine_repair_shape and erlang_b_shape
// use as one past their large sizes.
constexpr std::string_view kWrongForInteger[] = {R"("3.0")",
                                                 "3.5",
                                                 R"("1,000")",
                                                 R"("1e3")",
                                                 "-1",
                                                 "0",
                                                 R"("9223372036854775808")",
                                                 "9223372036854775807",
                                                 R"("2_0")",
                                                 R"("\u0663")",
                                                 R"("+4")",
                                                 R"(" 7 ")",
                                                 "1e400",
                                                 "7.0",
                                                 R"("\u22122")",
                                                 "true",
                                                 "[3]",
                                                 R"("abc")",
                                                 "1e15",
                                                 "-9223372036854775808",
                                                 "100000",
                                                 "5001",
                                                 "501",
                                                 "1001"};
// The last entry has the form lp_shape gives to its relations text, with a fixed count of four
// that need not match the number of rows.
constexpr std::string_view kWrongForText[] = {"5",        R"("")", "[1]",         R"(" ")",  "null",
                                              R"("A-B")", "true",  R"("\u00c5")", R"("S ")", R"("<=, >=, =, <=")"};

// Names that bend adds to the inputs. Among them are an empty name, one with a trailing blank, the
// request's own top-level names, and one that differs only by a capital from the target input of
// several shapes.
constexpr std::string_view kExtraNames[] = {"x", "zz", "", "C2", "edges ", "\u03a3", "inputs", "key", "Target"};

// Decides how Gen turns an integer into text. Ties narrows pick to the ends and the middle of a
// range so that equal values are common, Decimal adds fractions in val, and Extreme mixes in
// numbers from the ends of the double range. Plain leaves both steps alone.
enum class Flavour { Plain, Ties, Decimal, Extreme };

// Compares the char directly, so it depends on no locale and accepts a negative char, as the bytes
// of UTF-8 text are where char is signed.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// RFC 8259 number syntax.
bool json_number(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  if (i >= t.size() || !is_digit(t[i])) return false;
  // After a leading zero no more digits are taken, so "007" stops at position 1 and fails the
  // length test at the end.
  if (t[i] == '0') {
    ++i;
  } else {
    while (i < t.size() && is_digit(t[i])) ++i;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    // A point needs a digit on both sides: "5." fails here, ".5" already at the first digit test.
    if (i >= t.size() || !is_digit(t[i])) return false;
    while (i < t.size() && is_digit(t[i])) ++i;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i >= t.size() || !is_digit(t[i])) return false;
    while (i < t.size() && is_digit(t[i])) ++i;
  }
  // The whole text must be used up: "3 m" stops after the 3 and is refused. Only the spelling is
  // judged, not the size, so "1e400" passes although no double can hold it.
  return i == t.size();
}

// Its callers pass constants, so a failure means a mistake in a table, and stopping at once is
// better than a request that silently lacks its value. Entries such as 1e400 need a parse_json
// that accepts numbers beyond the double range.
JsonValue parse_literal(std::string_view text) {
  auto v = parse_json(text);
  if (!v) std::abort();  // the tables above are JSON
  return std::move(*v);
}

// `scaled` / 10^places as decimal text ("-0.25", "3.5", "7.0").
std::string decimal(long scaled, int places) {
  // The sign is kept apart because the whole part can lose it: -25 with two places has whole part
  // 0, and only this flag makes the result "-0.25". `places` must be at least 1; with 0 the
  // padding count below would wrap around.
  const bool negative = scaled < 0;
  unsigned long a = negative ? static_cast<unsigned long>(-scaled) : static_cast<unsigned long>(scaled);
  unsigned long unit = 1;
  for (int i = 0; i < places; ++i) unit *= 10;
  std::string frac = std::to_string(a % unit);
  // Restores the zeros that to_string drops: 5 with two places gives "5", then "05", and so
  // "0.05". The trimming after it stops at one digit, so 700 becomes "7.0" and the result has a
  // fraction part even for whole values.
  frac.insert(0, static_cast<std::size_t>(places) - frac.size(), '0');
  while (frac.size() > 1 && frac.back() == '0') frac.pop_back();
  return (negative ? "-" : "") + std::to_string(a / unit) + "." + frac;
}

std::string join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += sep;
    out += items[i];
  }
  return out;
}

using Rows = std::vector<std::vector<std::string>>;

// An edge without a weight is written as a bare pair by edges_value; precedences and the
// unweighted graphs use it so.
struct Edge {
  std::string from, to, weight;  // weight empty: none
};

// The numbers and sizes of one instance.
class Gen {
 public:
  Gen(Rng& rng, Flavour flavour, bool stress) : r(rng), flavour(flavour), stress(stress) {}

  // A reference, so that the shapes and generated_request advance the same stream. The Rng must
  // outlive the Gen; a copy here would make later draws repeat those of the shape.
  Rng& r;
  Flavour flavour;
  // Read by size() and also directly by shapes whose limits are on a value, such as a number of
  // servers, rather than on the length of a list.
  bool stress;

  std::string special() { return std::string(kSpecialNumbers[r.below(std::size(kSpecialNumbers))]); }

  // d.ddd e x anywhere from the subnormals to the largest doubles.
  std::string wide() {
    // The padding keeps three digits after the point, so 7 becomes "007" and the text reads like
    // 4.007e-310. The ends of the exponent range reach past what a double holds: 9.500e308
    // overflows and 1.000e-324 rounds to zero, which is why the number stays text.
    std::string digits = std::to_string(r.range(0, 999));
    digits.insert(0, 3 - digits.size(), '0');
    return std::string(r.chance(25) ? "-" : "") + std::to_string(r.range(1, 9)) + "." + digits + "e" +
           std::to_string(r.range(-324, 308));
  }

  // An integer of [lo, hi]; in the ties flavour mostly an end or the middle.
  long pick(long lo, long hi) {
    // In this flavour only the ends and the middle come out, the middle half of the time: 0 to 20
    // gives 0, 10, 10 or 20. When hi is lo + 1 the middle equals lo, so lo comes three times in
    // four. A range of one value goes to range() below.
    if (flavour == Flavour::Ties && hi > lo) {
      const long mid = lo + (hi - lo) / 2;
      const std::array<long, 4> picks{lo, mid, mid, hi};
      return picks[r.below(picks.size())];
    }
    return r.range(lo, hi);
  }

  // The text of x in this flavour: as is, with a fraction, or (now and then)
  // a number from the ends of the range.
  std::string val(long x) {
    switch (flavour) {
      case Flavour::Decimal:
        // The fraction moves the number away from zero: with a draw of 25, 3 becomes "3.25" and -3
        // becomes "-3.25". As less than 1 is added, two integers with x < y keep their strict
        // order after val, and many shapes depend on this. Equal integers do not stay equal.
        if (r.chance(70)) return decimal(x * 100 + (x < 0 ? -1 : 1) * r.range(0, 99), 2);
        break;
      case Flavour::Extreme:
        // Seven entries in ten stay ordinary integers, so an extreme request mixes both kinds. Of
        // the rest about two thirds come from the fixed table and one third from wide().
        if (r.chance(30)) return r.chance(65) ? special() : wide();
        break;
      case Flavour::Plain:
      case Flavour::Ties:
        break;
    }
    return std::to_string(x);
  }

  // The range binds the integer drawn, not the text: in the decimal flavour num(0, 9) can give
  // "9.99", because val adds its fraction after the pick.
  std::string num(long lo, long hi) { return val(pick(lo, hi)); }
  // A whole number even in the decimal flavour.
  std::string whole(long lo, long hi) {
    // The chance is drawn only in the extreme flavour, since && stops early. In the other flavours
    // the result is a plain integer; an extreme one may still be a fraction from the table.
    return flavour == Flavour::Extreme && r.chance(30) ? special() : std::to_string(pick(lo, hi));
  }

  std::vector<std::string> nums(std::size_t n, long lo, long hi) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(num(lo, hi));
    return out;
  }
  Rows grid(std::size_t m, std::size_t n, long lo, long hi) {
    Rows out;
    for (std::size_t i = 0; i < m; ++i) out.push_back(nums(n, lo, hi));
    return out;
  }

  // A count: moderate, or under stress at the limit, one past it, or below
  // the least.
  std::size_t size(std::size_t lo, std::size_t typical, std::size_t limit) {
    // Of 100 stressed draws, 45 give the limit, 30 one more, 7 one less than the least, and the
    // rest lie between the typical size and the limit. size(1, 6, 12) can thus return 12, 13, 0 or
    // 6 to 12, so a shape must cope with an empty instance and with limit + 1 entries.
    if (stress) {
      const auto k = r.below(100);
      if (k < 45) return limit;
      if (k < 75) return limit + 1;
      // Sizes are unsigned, so a least size of 0 stays 0 here instead of wrapping to a huge count.
      if (k < 82) return lo > 0 ? lo - 1 : 0;
      return static_cast<std::size_t>(r.range(static_cast<long>(typical), static_cast<long>(limit)));
    }
    return static_cast<std::size_t>(r.range(static_cast<long>(lo), static_cast<long>(typical)));
  }

  // In the extreme flavour, one entry of an exactly built list becomes a
  // number from the ends of the range.
  void spoil(std::vector<std::string>& v) {
    // For lists whose sum or order was built with care, where passing each entry through val would
    // destroy it. At most one entry changes. The emptiness test comes before the index is drawn
    // because below(0) has no valid index to give.
    if (flavour == Flavour::Extreme && !v.empty() && r.chance(60)) v[r.below(v.size())] = special();
  }
};

// Within a style the name depends on the index alone, so naming the same index twice means the
// same node. The default style runs through the alphabet and then counts: index 25 is "Z", index
// 26 is "N27".
std::string node_name(std::size_t i, int style) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  switch (style) {
    case 1:
      return "v" + std::to_string(i + 1);
    case 2:
      return "City_" + std::to_string(i + 1);
    default:
      return i < kLetters.size() ? std::string(1, kLetters[i]) : "N" + std::to_string(i + 1);
  }
}

// --- Value layouts -----------------------------------------------------------

JsonValue number_entry(const std::string& t) {
  // Only text that follows the JSON number grammar goes out as a number, since anything else would
  // make the request invalid JSON. It is passed as text, not through a double, so that spellings
  // such as -0.0 or 1e400 are not changed on the way.
  return json_number(t) ? JsonValue::number_text(t) : JsonValue::string(t);
}

// About a quarter of the valid numbers are sent as strings, and a tenth of the strings get a blank
// on either side. Text that is no JSON number goes out as a string without the first draw.
JsonValue scalar_value(Gen& g, const std::string& t) {
  if (json_number(t) && !g.r.chance(25)) return JsonValue::number_text(t);
  return JsonValue::string(g.r.chance(10) ? " " + t + " " : t);
}

JsonValue vector_value(Gen& g, const std::vector<std::string>& v) {
  // For the entries 1 and 2 the layouts are, in order: [1, 2] in 40 of 100 cases, "1, 2" in 45, "1
  // 2" in 8, "[1, 2]" as a string in 4, and ["1", "2"] in 3.
  const auto k = g.r.below(100);
  if (k < 40) {
    JsonArray a;
    for (const std::string& t : v) a.push_back(number_entry(t));
    return JsonValue::array(std::move(a));
  }
  if (k < 85) return JsonValue::string(join(v, ", "));
  if (k < 93) return JsonValue::string(join(v, " "));
  if (k < 97) return JsonValue::string("[" + join(v, ", ") + "]");
  JsonArray a;
  for (const std::string& t : v) a.push_back(JsonValue::string(t));
  return JsonValue::array(std::move(a));
}

JsonValue matrix_value(Gen& g, const Rows& m) {
  // In 35 of 100 cases a nested array, in 55 the string "1 2; 3 4", in 10 the string "[[1, 2], [3,
  // 4]]". An empty matrix becomes [], "" or "[]" by the same paths.
  const auto k = g.r.below(100);
  if (k < 35) {
    JsonArray rows;
    for (const auto& row : m) {
      JsonArray a;
      for (const std::string& t : row) a.push_back(number_entry(t));
      rows.push_back(JsonValue::array(std::move(a)));
    }
    return JsonValue::array(std::move(rows));
  }
  std::vector<std::string> rows;
  if (k < 90) {
    for (const auto& row : m) rows.push_back(join(row, " "));
    return JsonValue::string(join(rows, "; "));
  }
  for (const auto& row : m) rows.push_back("[" + join(row, ", ") + "]");
  return JsonValue::string("[" + join(rows, ", ") + "]");
}

JsonValue edges_value(Gen& g, const std::vector<Edge>& edges) {
  // Three quarters are strings such as "A-B 3, B-C 2", with one joint and one separator for the
  // whole list. node_name yields neither blanks nor dashes, so these joints cannot be confused
  // with part of a name; a negative weight follows a blank, as in "A-B -2". The rest are arrays of
  // two or three items, the third being the weight.
  if (g.r.chance(75)) {
    const auto k = g.r.below(100);
    const std::string dash = k < 85 ? "-" : k < 92 ? " " : "\u2013";
    const std::string sep = g.r.chance(92) ? ", " : "; ";
    std::vector<std::string> items;
    for (const Edge& e : edges) items.push_back(e.from + dash + e.to + (e.weight.empty() ? "" : " " + e.weight));
    return JsonValue::string(join(items, sep));
  }
  JsonArray items;
  for (const Edge& e : edges) {
    JsonArray item{JsonValue::string(e.from), JsonValue::string(e.to)};
    if (!e.weight.empty()) item.push_back(number_entry(e.weight));
    items.push_back(JsonValue::array(std::move(item)));
  }
  return JsonValue::array(std::move(items));
}

JsonValue bool_value(Gen& g, bool b) {
  const auto k = g.r.below(100);
  if (k < 60) return JsonValue::boolean(b);
  if (k < 90) return JsonValue::string(b ? "true" : "false");
  return JsonValue::string(b ? "yes" : "no");
}

JsonValue choice_value(Gen& g, const std::string& c) {
  if (g.r.chance(85)) return JsonValue::string(c);
  // The remaining 15 of 100 keep the same word but write it in capitals or between blanks. Only
  // ASCII letters change, so mean_wait becomes MEAN_WAIT.
  std::string t = c;
  if (g.r.chance(50)) {
    for (char& ch : t)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  } else {
    t = " " + t + " ";
  }
  return JsonValue::string(t);
}

JsonValue integer_value(Gen& g, const std::string& t) {
  return json_number(t) && g.r.chance(65) ? JsonValue::number_text(t) : JsonValue::string(t);
}

// A request's inputs while they are built.
struct Req {
  // Used as an ordered list of name and value pairs, not as a map. put does not look for an
  // earlier entry of the same name, and bend relies on that order and on being able to add a name
  // twice.
  JsonObject inputs;

  void put(std::string name, JsonValue v) { inputs.emplace_back(std::move(name), std::move(v)); }
  void scalar(Gen& g, std::string name, const std::string& t) { put(std::move(name), scalar_value(g, t)); }
  void vec(Gen& g, std::string name, const std::vector<std::string>& v) { put(std::move(name), vector_value(g, v)); }
  void mat(Gen& g, std::string name, const Rows& m) { put(std::move(name), matrix_value(g, m)); }
  void edges(Gen& g, std::string name, const std::vector<Edge>& e) { put(std::move(name), edges_value(g, e)); }
  void boolean(Gen& g, std::string name, bool b) { put(std::move(name), bool_value(g, b)); }
  void choice(Gen& g, std::string name, const std::string& c) { put(std::move(name), choice_value(g, c)); }
  void integer(Gen& g, std::string name, const std::string& t) { put(std::move(name), integer_value(g, t)); }
  void text(std::string name, const std::string& t) { put(std::move(name), JsonValue::string(t)); }
};

// --- Instance shapes ------------------------------------------------------------

using Shape = void (*)(Gen&, Req&);

// Symmetric; diagonally dominant (so positive definite) most of the time.
Rows symmetric_matrix(Gen& g, std::size_t n) {
  std::vector<std::vector<long>> q(n, std::vector<long>(n, 0));
  // Drawn once for the whole matrix, so either all rows are dominant or none is forced to be. The
  // undominated fifth has diagonals from -4 to 6 and can be indefinite or singular.
  const bool dominant = g.r.chance(80);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) q[i][j] = q[j][i] = g.r.chance(30) ? 0 : g.pick(-3, 3);
  for (std::size_t i = 0; i < n; ++i) {
    long off = 0;
    for (std::size_t j = 0; j < n; ++j)
      if (j != i) off += std::labs(q[i][j]);
    // Adding n leaves room for the fractions that val puts on later, less than 1 for each of the n
    // - 1 other entries. With n = 3 and a row holding -3 and 2, off is 5 and the diagonal at least
    // 9, while the other two can grow to at most 3.99 + 2.99 = 6.98. Extreme numbers can still
    // break the dominance.
    q[i][i] = dominant ? off + static_cast<long>(n) + g.pick(1, 6) : g.pick(-4, 6);
  }
  // Each pair goes through val once, above the diagonal, and the text is copied below it. A second
  // call could draw another fraction and spoil the symmetry. Rows must be filled from the top,
  // since row i copies from rows before it.
  Rows out(n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) out[i].push_back(i <= j ? g.val(q[i][j]) : out[j][i]);
  return out;
}

// Directed acyclic precedences over the first n activity names.
std::vector<Edge> precedences(Gen& g, std::size_t n, bool numbers) {
  std::vector<Edge> out;
  // One density for the whole graph, so some projects are nearly free of precedences and others
  // tightly bound. Edges run only from a lower to a higher index, which is what rules out cycles.
  const int density = static_cast<int>(g.r.range(10, 45));
  for (std::size_t j = 1; j < n; ++j)
    for (std::size_t i = 0; i < j; ++i)
      if (g.r.chance(density))
        out.push_back(
            {numbers ? std::to_string(i + 1) : node_name(i, 0), numbers ? std::to_string(j + 1) : node_name(j, 0), ""});
  // The first edge is repeated backwards, for example A-B and B-A, which is the shortest cycle
  // between two activities. Without edges, as with one activity, there is nothing to turn round.
  if (!out.empty() && g.r.chance(8)) out.push_back({out.front().to, out.front().from, ""});  // a cycle
  return out;
}

// Edges over v nodes: a connecting path or cycle, then random ones.
std::vector<Edge> random_graph(Gen& g, std::size_t v, bool connect, bool cycle, int density, std::size_t most,
                               bool weighted, long lo, long hi, int names) {
  std::vector<Edge> out;
  // An unweighted graph draws nothing here, so its stream moves on only through the density tests.
  const auto w = [&] { return weighted ? g.num(lo, hi) : std::string(); };
  if (connect)
    for (std::size_t i = 0; i + 1 < v; ++i) out.push_back({node_name(i, names), node_name(i + 1, names), w()});
  // With two nodes the closing edge would just be the path edge turned round, so three are needed.
  // `most` does not bound the path or this edge, only the random edges after them. Those try each
  // ordered pair, so they can repeat an edge of the path.
  if (cycle && v > 2) out.push_back({node_name(v - 1, names), node_name(0, names), w()});
  for (std::size_t i = 0; i < v && out.size() < most; ++i)
    for (std::size_t j = 0; j < v && out.size() < most; ++j)
      if (i != j && g.r.chance(density)) out.push_back({node_name(i, names), node_name(j, names), w()});
  // Keeps the list from being empty when there are two nodes or more; with a single node it stays
  // empty.
  if (out.empty() && v >= 2) out.push_back({node_name(0, names), node_name(1, names), w()});
  // Shuffle so that the connecting edges are not always first.
  for (std::size_t i = out.size(); i > 1; --i) std::swap(out[i - 1], out[g.r.below(i)]);
  return out;
}

// Called once per graph and the result passed on, since mixing styles would give one index two
// names. Eight in ten graphs use letters, the others are split between the two numbered styles.
int name_style(Gen& g) { return g.r.chance(80) ? 0 : static_cast<int>(g.r.range(1, 2)); }

void lp_shape(Gen& g, Req& q, std::size_t n_typical, std::size_t m_typical, bool two_variables) {
  // Outside stress the two-variable form has exactly two variables, or three in 5 of 100 cases.
  // Under stress it takes sizes like any other program, so it can also have 12, 13 or no
  // variables.
  const std::size_t n = two_variables && !g.stress ? (g.r.chance(95) ? 2 : 3) : g.size(1, n_typical, 12);
  const std::size_t m = g.size(1, m_typical, 12);
  const bool maximize = g.r.chance(55);
  // A posed program has signs that fit its sense: when maximizing, b is at least 0 and the rows
  // mostly <=, so the all-zero point meets those rows; when minimizing, costs and coefficients are
  // at least 0 and the rows mostly >=. In the other three of ten the signs and relations are free,
  // so infeasible and unbounded programs can come up.
  const bool posed = g.r.chance(70);
  std::vector<std::string> c, b;
  Rows a(m);
  for (std::size_t j = 0; j < n; ++j) c.push_back(posed ? (maximize ? g.num(-2, 9) : g.num(0, 9)) : g.num(-6, 9));
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t j = 0; j < n; ++j)
      a[i].push_back(posed ? (g.r.chance(25) ? "0" : g.num(maximize ? 1 : 0, 8)) : g.num(-4, 8));
    b.push_back(posed ? g.num(0, 30) : g.num(-10, 30));
  }
  q.choice(g, "sense", maximize ? "maximize" : "minimize");
  q.vec(g, "c", c);
  q.mat(g, "A", a);
  q.vec(g, "b", b);
  // More than half of the programs leave the relations out. When present there is one per row, and
  // one time in five they are parted by blanks instead of commas.
  if (g.r.chance(45)) {
    std::vector<std::string> rel;
    static constexpr std::string_view kRel[] = {"<=", ">=", "="};
    for (std::size_t i = 0; i < m; ++i) {
      if (posed)
        rel.emplace_back(g.r.chance(5) ? "=" : maximize ? "<=" : ">=");
      else
        rel.emplace_back(kRel[g.r.below(3)]);
    }
    q.text("relations", join(rel, g.r.chance(80) ? ", " : " "));
  }
}

void assignment_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 6, 12);
  // In 8 of 100 cases there is one column more than rows, which makes the matrix not square.
  const std::size_t cols = g.r.chance(8) ? n + 1 : n;
  q.mat(g, "C", g.grid(n, cols, 0, 20));
}

void min_cost_flow_shape(Gen& g, Req& q) {
  // The first and last node are indexed below, so there must be at least one. With exactly one,
  // the two supply steps hit the same entry and cancel to 0.
  const std::size_t n = std::max<std::size_t>(g.size(2, 6, 12), 1);
  std::vector<std::vector<long>> cap(n, std::vector<long>(n, 0)), cost(n, std::vector<long>(n, 0));
  const int density = static_cast<int>(g.r.range(15, 45));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j && g.r.chance(density)) {
        cap[i][j] = g.pick(1, 15);
        cost[i][j] = g.pick(0, 9);
      }
  const long total = g.r.range(1, 10);
  // In three of four networks each step of the chain from the first to the last node can carry the
  // whole total, so the supply can be shipped whatever the random arcs are. Decimal capacities
  // keep this, since val only makes them larger.
  if (g.r.chance(75))
    for (std::size_t i = 0; i + 1 < n; ++i) {
      cap[i][i + 1] = std::max(cap[i][i + 1], total + g.r.range(0, 5));
      if (cost[i][i + 1] == 0) cost[i][i + 1] = g.pick(0, 9);
    }
  std::vector<long> supply(n, 0);
  supply[0] += total;
  supply[n - 1] -= total;
  // Moves part of the supply to the second node without changing the sum: a total of 6 with 2
  // moved gives 4, 2, 0, ..., -6. The chain above still has room for it.
  if (n > 3 && g.r.chance(30)) {
    const long moved = g.r.range(0, total);
    supply[0] -= moved;
    supply[1] += moved;
  }
  if (g.r.chance(8)) supply[g.r.below(n)] += 1;  // not balanced
  Rows capacity(n), costs(n);
  std::vector<std::string> s;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      // A zero capacity stays an exact "0". Passed through val it could become 0.37 in the decimal
      // flavour, and an arc would appear where none was drawn.
      capacity[i].push_back(cap[i][j] == 0 ? "0" : g.val(cap[i][j]));
      costs[i].push_back(g.val(cost[i][j]));
    }
    // The supplies bypass val so that their sum stays exactly 0, unless the step above unbalanced
    // it on purpose. spoil may then replace one of them.
    s.push_back(std::to_string(supply[i]));
  }
  g.spoil(s);
  q.mat(g, "capacity", capacity);
  q.mat(g, "cost", costs);
  q.vec(g, "supply", s);
}

void transportation_shape(Gen& g, Req& q) {
  const std::size_t m = g.size(1, 4, 10), n = g.size(1, 5, 10);
  std::vector<long> demand;
  long total = 0;
  for (std::size_t j = 0; j < n; ++j) total += demand.emplace_back(g.pick(1, 30));
  // About a third of the problems start exactly balanced and the others have a surplus of 1 to 20.
  // The next line then makes 12 of 100 fall short of the demand, though not below zero.
  long available = total + (g.r.chance(35) ? 0 : g.r.range(1, 20));
  if (g.r.chance(12)) available = std::max(0L, total - g.r.range(1, 10));
  std::vector<long> supply(m, 0);
  // Hands out random shares and leaves the rest to the last source, so the sum is exactly
  // `available`: 30 may go as 12, then 7 of the remaining 18, then 11. Supplies and demands are
  // written as integers to keep that sum.
  for (std::size_t i = 0; i + 1 < m; ++i) {
    const long share = g.r.range(0, available);
    supply[i] = share;
    available -= share;
  }
  if (m > 0) supply[m - 1] = available;
  std::vector<std::string> s, d;
  for (long x : supply) s.push_back(std::to_string(x));
  for (long x : demand) d.push_back(std::to_string(x));
  g.spoil(s);
  g.spoil(d);
  q.vec(g, "supply", s);
  q.vec(g, "demand", d);
  // In 6 of 100 cases the cost rows have one entry more than there are demands. Other shapes do
  // the same with one list of a pair to make the lengths disagree.
  q.mat(g, "cost", g.grid(m, g.r.chance(6) ? n + 1 : n, 0, 12));
}

// --- calculus

void break_even_shape(Gen& g, Req& q) {
  const long p = g.pick(2, 100);
  q.scalar(g, "F_", g.num(0, 10000));
  q.scalar(g, "p", g.val(p));
  // Mostly v is at most p - 1 before val and so stays below p even with fractions, as 4.99 is
  // below 5. The other draws run up to 150 and can reach or pass p.
  q.scalar(g, "v", g.r.chance(85) ? g.num(0, p - 1) : g.num(0, 150));
}

void can_shape(Gen& g, Req& q) { q.scalar(g, "V", g.r.chance(10) ? "6.283185307179586" : g.num(1, 1000)); }

void critical_point_shape(Gen& g, Req& q) {
  for (const char* name : {"a", "b", "c"}) q.scalar(g, name, g.num(-10, 10));
  // Each optional name has its own chance, so any subset of the three may be present.
  for (const char* name : {"d", "e", "f0"})
    if (g.r.chance(60)) q.scalar(g, name, g.num(-10, 10));
}

void eq_qp_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 4, 10);
  // Outside stress there are no more constraints than variables. Under stress the two counts are
  // drawn apart, so constraints may outnumber variables. The maximum keeps the range from being 1
  // to 0 for an empty instance.
  const std::size_t k = g.stress
                            ? g.size(1, 3, 10)
                            : static_cast<std::size_t>(g.r.range(1, static_cast<long>(std::max<std::size_t>(n, 1))));
  q.mat(g, "Q", symmetric_matrix(g, n));
  q.vec(g, "c", g.nums(n, -5, 5));
  q.mat(g, "A", g.grid(k, n, -3, 3));
  q.vec(g, "b", g.nums(k, -5, 5));
}

void fence_shape(Gen& g, Req& q) {
  q.scalar(g, "L", g.num(1, 1000));
  if (g.r.chance(55)) q.boolean(g, "wall", g.r.chance(50));
}

void open_box_shape(Gen& g, Req& q) {
  q.scalar(g, "L", g.num(1, 100));
  q.scalar(g, "W", g.num(1, 100));
}

void polynomial_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(2, 6, 6);
  std::vector<std::string> coefficients = g.nums(n, -5, 5);
  const long lo = g.pick(-5, 2);
  // Nine intervals in ten run upwards by 1 to 6; the others have hi equal to lo or up to 2 below
  // it, which gives an empty or reversed interval.
  const long hi = g.r.chance(90) ? lo + g.pick(1, 6) : lo - g.r.range(0, 2);
  q.vec(g, "coefficients", coefficients);
  q.scalar(g, "lo", g.val(lo));
  q.scalar(g, "hi", g.val(hi));
}

void profit_shape(Gen& g, Req& q) {
  const long a = g.pick(10, 200);
  q.scalar(g, "a", g.val(a));
  q.scalar(g, "b", g.num(1, 10));
  q.scalar(g, "cv", g.r.chance(85) ? g.num(0, a - 1) : g.num(0, 400));
  if (g.r.chance(50)) q.scalar(g, "F_", g.num(0, 500));
}

void quadratic_shape(Gen& g, Req& q) {
  long a = g.pick(-5, 5);
  // A leading coefficient of 0 leaves no quadratic. Four of five such draws are turned into 1, so
  // the degenerate case stays but is rare.
  if (a == 0 && g.r.chance(80)) a = 1;
  q.scalar(g, "a", g.val(a));
  q.scalar(g, "b", g.num(-10, 10));
  q.scalar(g, "c", g.num(-10, 10));
  static constexpr std::string_view kGoals[] = {"minimum", "maximum", "optimum"};
  if (g.r.chance(55)) q.choice(g, "goal", std::string(kGoals[g.r.below(3)]));
}

void revenue_shape(Gen& g, Req& q) {
  q.scalar(g, "alpha", g.num(1, 2000));
  q.scalar(g, "beta", g.num(1, 50));
}

void steepest_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 4, 10);
  q.mat(g, "Q", symmetric_matrix(g, n));
  q.vec(g, "c", g.nums(n, -5, 5));
  q.vec(g, "x0", g.nums(g.r.chance(6) ? n + 1 : n, -5, 5));
}

void unconstrained_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 5, 10);
  q.mat(g, "Q", symmetric_matrix(g, n));
  q.vec(g, "c", g.nums(g.r.chance(6) ? n + 1 : n, -5, 5));
}

// --- combinatorial

void bin_packing_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 9, 14);
  const long cap = g.pick(5, 20);
  std::vector<std::string> sizes;
  // An ordinary item is at most cap - 1 before val and so fits into an empty bin, with fractions
  // as well. One in twenty is drawn above the capacity and fits into none.
  for (std::size_t i = 0; i < n; ++i) sizes.push_back(g.r.chance(95) ? g.num(1, cap - 1) : g.num(cap + 1, 2 * cap));
  q.vec(g, "sizes", sizes);
  q.scalar(g, "capacity", g.val(cap));
}

void facility_shape(Gen& g, Req& q) {
  const std::size_t m = g.size(1, 6, 15);
  const std::size_t k = static_cast<std::size_t>(g.r.range(1, 7));
  q.vec(g, "fixed", g.nums(m, 0, 30));
  q.mat(g, "cost", g.grid(g.r.chance(6) ? m + 1 : m, k, 0, 20));
}

void coloring_shape(Gen& g, Req& q) {
  const std::size_t v = std::max<std::size_t>(g.size(2, 9, 14), 1);
  const int style = name_style(g);
  std::vector<Edge> edges;
  const int density = static_cast<int>(g.r.range(15, 70));
  for (std::size_t i = 0; i < v; ++i)
    for (std::size_t j = i + 1; j < v; ++j)
      if (g.r.chance(density)) edges.push_back({node_name(i, style), node_name(j, style), ""});
  // Ensures one edge at least. If stress left a single node, that edge joins it to itself, as in
  // A-A.
  if (edges.empty()) edges.push_back({node_name(0, style), node_name(v > 1 ? 1 : 0, style), ""});
  q.edges(g, "edges", edges);
}

void knapsack_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 14, 40);
  q.vec(g, "values", g.nums(n, 0, 100));
  q.vec(g, "weights", g.nums(g.r.chance(6) ? n + 1 : n, 0, 50));
  // Weights average about 25, so n items weigh about 25n together while the capacity goes up to
  // 12n + 10. For 14 items that is at most 178 against some 350, so usually only part of them
  // fits.
  q.scalar(g, "capacity", g.num(0, static_cast<long>(12 * n + 10)));
}

void knapsack_unbounded_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 6, 40);
  std::vector<std::string> weights;
  // Mostly whole weights of at least 1. The rare other draw may be 0 or carry a fraction.
  for (std::size_t i = 0; i < n; ++i) weights.push_back(g.r.chance(95) ? g.whole(1, 20) : g.num(0, 20));
  q.vec(g, "values", g.nums(n, 0, 100));
  q.vec(g, "weights", weights);
  const auto k = g.r.below(100);
  // k is drawn whether or not it is used. Under stress, 25 of 100 requests get 100000 and 15 get
  // 100001, one step further; all the others take an ordinary capacity.
  q.scalar(g, "capacity", g.stress && k < 40 ? (k < 25 ? "100000" : "100001") : g.whole(0, 300));
}

void vertex_cover_shape(Gen& g, Req& q) {
  const std::size_t v = std::max<std::size_t>(g.size(2, 12, 30), 1);
  const int style = name_style(g);
  std::vector<Edge> edges;
  const int density = static_cast<int>(g.r.range(8, 40));
  for (std::size_t i = 0; i < v; ++i)
    for (std::size_t j = i + 1; j < v && edges.size() < 200; ++j)
      if (g.r.chance(density)) edges.push_back({node_name(i, style), node_name(j, style), ""});
  if (edges.empty()) edges.push_back({node_name(0, style), node_name(v > 1 ? 1 : 0, style), ""});
  q.edges(g, "edges", edges);
}

void set_cover_shape(Gen& g, Req& q) {
  const std::size_t s = g.size(1, 8, 18);
  const std::size_t e = static_cast<std::size_t>(g.r.range(1, 8));
  std::vector<std::vector<int>> in(s, std::vector<int>(e, 0));
  for (auto& row : in)
    for (int& x : row) x = g.r.chance(35) ? 1 : 0;
  // In 85 of 100 cases an element that no set holds is given to a random one, so a full cover
  // exists. The rest are left as drawn and may have none. The test on s keeps below() from being
  // called with 0.
  if (s > 0 && g.r.chance(85))
    for (std::size_t j = 0; j < e; ++j) {
      bool covered = false;
      for (const auto& row : in) covered = covered || row[j] == 1;
      if (!covered) in[g.r.below(s)][j] = 1;
    }
  Rows sets;
  for (const auto& row : in) {
    std::vector<std::string> r;
    for (int x : row) r.push_back(std::to_string(x));
    sets.push_back(std::move(r));
  }
  q.mat(g, "sets", sets);
  q.vec(g, "costs", g.nums(g.r.chance(6) ? s + 1 : s, 1, 10));
}

// --- decisions

void ahp_shape(Gen& g, Req& q, std::size_t least) {
  std::size_t n = g.size(least, 6, 10);
  // The number of pairs i < j: n = 4 gives 6. The inner test keeps n - 1 from wrapping when n is
  // 0.
  std::size_t count = n * (n - (n > 0 ? 1 : 0)) / 2;
  if (g.r.chance(5)) count += 1;  // not a triangle count
  std::vector<std::string> judgments;
  if (g.r.chance(45)) {
    // Consistent: a_ij = w_i / w_j.
    std::vector<long> w;
    // Judgments made as ratios of weights agree with each other exactly up to rounding. Weights 6,
    // 3 and 1 give 2, 6 and 3 in the order (1,2), (1,3), (2,3), and 2 times 3 is 6. The pairs go
    // row by row through the upper triangle.
    for (std::size_t i = 0; i < n; ++i) w.push_back(g.pick(1, 9));
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        judgments.push_back(format_json_float(static_cast<double>(w[i]) / static_cast<double>(w[j])));
  }
  static constexpr std::string_view kSaaty[] = {"1",
                                                "2",
                                                "3",
                                                "4",
                                                "5",
                                                "6",
                                                "7",
                                                "8",
                                                "9",
                                                "0.5",
                                                "0.3333333333333333",
                                                "0.25",
                                                "0.2",
                                                "0.16666666666666666",
                                                "0.14285714285714285",
                                                "0.125",
                                                "0.1111111111111111"};
  // Fills the whole list when the consistent branch was not taken. After that branch it adds a
  // value only if the count was raised by one above.
  while (judgments.size() < count)
    judgments.push_back(g.flavour == Flavour::Extreme && g.r.chance(25)
                            ? g.special()
                            : std::string(kSaaty[g.r.below(std::size(kSaaty))]));
  judgments.resize(count);
  q.vec(g, "judgments", judgments);
}
void ahp_two_shape(Gen& g, Req& q) { ahp_shape(g, q, 2); }
void ahp_three_shape(Gen& g, Req& q) { ahp_shape(g, q, 3); }

void decision_matrix_shape(Gen& g, Req& q) {
  // The number of rows ignores stress; only the number of columns goes to its limit. One request
  // in twenty has a single row, with nothing to compare it to.
  const std::size_t m = static_cast<std::size_t>(g.r.chance(95) ? g.r.range(2, 6) : 1);
  const std::size_t n = g.size(1, 4, 15);
  std::vector<std::string> types;
  for (std::size_t j = 0; j < n; ++j) types.emplace_back(g.r.chance(60) ? "1" : "-1");
  // Puts a 0 where the entries are otherwise 1 or -1, so that column has neither of the two types.
  if (!types.empty() && g.r.chance(5)) types[g.r.below(types.size())] = "0";
  // In three of ten cases all weights are equal, at 1 or 0.25. They are not scaled to a sum of 1;
  // the quarters reach it only with four columns.
  std::vector<std::string> w =
      g.r.chance(30) ? std::vector<std::string>(n, g.r.chance(50) ? "1" : "0.25") : g.nums(n, 1, 10);
  q.mat(g, "X", g.grid(m, n, 1, 100));
  q.vec(g, "w", w);
  q.vec(g, "types", g.r.chance(6) ? std::vector<std::string>(n + 1, "1") : types);
}

// --- games

void mdp_shape(Gen& g, Req& q) {
  const std::size_t s = g.size(1, 3, 10), a = g.size(1, 2, 5);
  q.mat(g, "R", g.grid(s, a, -5, 10));
  Rows t;
  static constexpr long kDenominators[] = {1, 2, 4, 5, 8, 10};
  // The index of the row that will not sum to 1. The value s * a means none, since the loop ends
  // before it. The maximum is for an empty instance, where below() would otherwise get 0.
  const std::size_t off_row = g.r.chance(8) ? g.r.below(std::max<std::size_t>(s * a, 1)) : s * a;
  for (std::size_t row = 0; row < s * a; ++row) {
    const long den = kDenominators[g.r.below(std::size(kDenominators))];
    std::vector<long> parts(s, 0);
    // Throws `den` equal units at the s states, so the parts of a row sum to exactly den before
    // the division: den 4 may give 1, 2, 1 and then 0.25, 0.5, 0.25. Independent random fractions
    // would rarely sum to 1.
    for (long k = 0; k < den; ++k) parts[g.r.below(s)] += 1;
    if (row == off_row) parts[0] += 1;  // a row that does not sum to 1
    std::vector<std::string> r;
    for (long p : parts)
      r.push_back(p == 0 ? "0" : p == den ? "1" : format_json_float(static_cast<double>(p) / static_cast<double>(den)));
    g.spoil(r);
    t.push_back(std::move(r));
  }
  q.mat(g, "T", t);
  static constexpr std::string_view kGamma[] = {"0.9", "0.5", "0.95", "0.99", "0.1", "0.75", "0.999"};
  q.scalar(g, "gamma",
           g.flavour == Flavour::Extreme && g.r.chance(40) ? g.special()
                                                           : std::string(kGamma[g.r.below(std::size(kGamma))]));
}

// Mostly a game whose best replies go round (no pure equilibrium): the row
// player wants to match the column, the column player to differ.
void bimatrix_2x2_shape(Gen& g, Req& q) {
  const std::size_t n = g.stress ? g.size(2, 2, 2) : 2;
  // Any size other than 2 cannot use the four named payoffs below and takes a plain grid, as does
  // a quarter of the 2x2 games.
  if (n != 2 || g.r.chance(25)) {
    q.mat(g, "A", g.grid(n, n, -5, 5));
    q.mat(g, "B", g.grid(n, g.r.chance(5) ? n + 1 : n, -5, 5));
    return;
  }
  const long a21 = g.pick(-5, 3), a12 = g.pick(-5, 3), b11 = g.pick(-5, 3), b22 = g.pick(-5, 3);
  // Each sum adds at least 1, so a11 > a21, a22 > a12, b12 > b11 and b21 > b22 hold strictly, and
  // val keeps them so in the decimal flavour. From cell (1,1) the column moves to (1,2), the row
  // to (2,2), the column to (2,1) and the row back to (1,1), so no cell is a best reply for both.
  const long a11 = a21 + g.pick(1, 5), a22 = a12 + g.pick(1, 5), b12 = b11 + g.pick(1, 5), b21 = b22 + g.pick(1, 5);
  const bool flip = g.r.chance(50);  // the same cycle seen from the other row
  Rows a{{g.val(a11), g.val(a12)}, {g.val(a21), g.val(a22)}}, b{{g.val(b11), g.val(b12)}, {g.val(b21), g.val(b22)}};
  // Both matrices must swap their rows together. That only renames the row player's choices and
  // leaves the cycle whole.
  if (flip) {
    std::swap(a[0], a[1]);
    std::swap(b[0], b[1]);
  }
  q.mat(g, "A", a);
  q.mat(g, "B", b);
}

void pure_nash_shape(Gen& g, Req& q) {
  const std::size_t m = g.size(1, 4, 8), n = g.size(1, 4, 8);
  // Payoffs from 0 to 5 repeat often, so ties between best replies are common in all flavours.
  q.mat(g, "A", g.grid(m, n, 0, 5));
  q.mat(g, "B", g.grid(m, g.r.chance(5) ? n + 1 : n, 0, 5));
}

void zero_sum_2x2_shape(Gen& g, Req& q) {
  const std::size_t n = g.stress ? g.size(2, 2, 2) : 2;
  q.mat(g, "A", g.grid(n, n, -5, 5));
}

void zero_sum_shape(Gen& g, Req& q) {
  const std::size_t m = g.size(1, 5, 12), n = g.size(1, 5, 12);
  q.mat(g, "A", g.grid(m, n, -5, 5));
}

// --- inventory

void eoq_shape(Gen& g, Req& q) {
  q.scalar(g, "D", g.num(1, 10000));
  q.scalar(g, "S", g.num(1, 200));
  q.scalar(g, "H", g.num(1, 10));
}

void eoq_shortage_shape(Gen& g, Req& q) {
  eoq_shape(g, q);
  q.scalar(g, "B", g.num(1, 20));
}

void quantity_discount_shape(Gen& g, Req& q) {
  q.scalar(g, "D", g.num(100, 10000));
  q.scalar(g, "S", g.num(1, 200));
  static constexpr std::string_view kRates[] = {"0.1", "0.15", "0.2", "0.25", "0.3", "0.05", "1"};
  q.scalar(g, "i_rate",
           g.flavour == Flavour::Extreme && g.r.chance(30) ? g.special()
                                                           : std::string(kRates[g.r.below(std::size(kRates))]));
  const std::size_t k = g.size(1, 4, 10);
  std::vector<std::string> breaks, prices;
  // Prices are counted in cents so that subtraction stays exact; 1250 is written as "12.5". In 8
  // of 100 cases the first break is not 0.
  long at = g.r.chance(92) ? 0 : g.r.range(1, 50), cents = g.r.range(300, 2000);
  for (std::size_t i = 0; i < k; ++i) {
    breaks.push_back(std::to_string(at));
    prices.push_back(decimal(cents, 2));
    // A step is turned backwards in 4 of 100 cases, which puts the breaks out of ascending order.
    // In the ties flavour the next line leaves the price unchanged, so all tiers cost the same.
    at += g.pick(100, 2000) * (g.r.chance(4) ? -1 : 1);
    cents -= g.flavour == Flavour::Ties ? 0 : g.r.range(1, 100);
  }
  g.spoil(breaks);
  g.spoil(prices);
  q.vec(g, "breaks", breaks);
  q.vec(g, "prices",
        g.r.chance(6) ? std::vector<std::string>(prices.begin(), prices.end() - (prices.empty() ? 0 : 1)) : prices);
}

void epq_shape(Gen& g, Req& q) {
  const long d = g.pick(100, 5000);
  q.scalar(g, "D", g.val(d));
  // In 85 of 100 cases the rate P exceeds D by at least 1 before val and so stays above it with
  // fractions. The others draw P from 1 to d and can leave it below or equal.
  q.scalar(g, "P", g.r.chance(85) ? g.val(d + g.pick(1, 5000)) : g.num(1, d));
  q.scalar(g, "S", g.num(1, 200));
  q.scalar(g, "H", g.num(1, 10));
}

void littlewood_shape(Gen& g, Req& q) {
  const long p2 = g.pick(50, 300);
  q.scalar(g, "p1", g.r.chance(85) ? g.val(p2 + g.pick(1, 300)) : g.num(1, p2));
  q.scalar(g, "p2", g.val(p2));
  q.scalar(g, "mu", g.num(10, 200));
  q.scalar(g, "sigma", g.num(1, 50));
  if (g.r.chance(50)) q.scalar(g, "capacity", g.num(1, 300));
}

void newsvendor_discrete_shape(Gen& g, Req& q) {
  const long c = g.pick(1, 10);
  q.scalar(g, "p", g.val(c + g.pick(1, 10)));
  q.scalar(g, "c", g.val(c));
  const std::size_t k = std::max<std::size_t>(g.size(1, 5, 50), 1);
  std::vector<std::string> demands, probs;
  long at = g.pick(0, 20);
  for (std::size_t i = 0; i < k; ++i) {
    demands.push_back(g.val(at));
    // Demands climb by at least 1, except for a rare step of 0 that repeats a value.
    at += g.r.chance(1) ? 0 : g.pick(1, 20);
  }
  static constexpr long kDenominators[] = {10, 20, 100, 4};
  // Raised to k when needed, so that there are at least as many units as demand values. With 50
  // values and a drawn 10, the denominator becomes 50.
  const long den = std::max<long>(kDenominators[g.r.below(std::size(kDenominators))], static_cast<long>(k));
  std::vector<long> parts(k, 0);
  // When k divides the denominator, ties make all probabilities equal: 5 values and 20 units give
  // 4 units, or 0.2, each. Otherwise the units fall at random and some values may get none.
  if (g.flavour == Flavour::Ties && den % static_cast<long>(k) == 0) {
    std::fill(parts.begin(), parts.end(), den / static_cast<long>(k));
  } else {
    for (long i = 0; i < den; ++i) parts[g.r.below(k)] += 1;
  }
  if (g.r.chance(6)) parts[0] += 1;  // does not sum to 1
  for (long p : parts)
    probs.push_back(p == 0     ? "0"
                    : p == den ? "1"
                               : format_json_float(static_cast<double>(p) / static_cast<double>(den)));
  g.spoil(probs);
  q.vec(g, "demands", demands);
  q.vec(g, "probs", probs);
  if (g.r.chance(50)) q.scalar(g, "s", g.num(0, c > 0 ? c - 1 : 0));
}

void newsvendor_normal_shape(Gen& g, Req& q) {
  const long c = g.pick(2, 10);
  q.scalar(g, "p", g.val(c + g.pick(1, 10)));
  q.scalar(g, "c", g.val(c));
  q.scalar(g, "mu", g.num(10, 500));
  q.scalar(g, "sigma", g.num(1, 100));
  if (g.r.chance(50)) q.scalar(g, "s", g.r.chance(90) ? g.num(0, c - 1) : g.num(c, c + 5));
}

void newsvendor_uniform_shape(Gen& g, Req& q) {
  const long c = g.pick(2, 10);
  // The price is above c in nine of ten cases and from 0 to c in the others. The bounds lo and hi
  // are treated alike, so one request can break either rule, both or neither.
  q.scalar(g, "p", g.r.chance(90) ? g.val(c + g.pick(1, 10)) : g.num(0, c));
  q.scalar(g, "c", g.val(c));
  const long lo = g.pick(0, 200);
  q.scalar(g, "lo", g.val(lo));
  q.scalar(g, "hi", g.r.chance(90) ? g.val(lo + g.pick(1, 300)) : g.num(0, lo));
  if (g.r.chance(50)) q.scalar(g, "s", g.num(0, c - 1));
}

std::string service_level(Gen& g) {
  static constexpr std::string_view kLevels[] = {"0.5", "0.9", "0.95", "0.99", "0.999", "0.8", "0.975", "0.9999"};
  if (g.flavour == Flavour::Extreme && g.r.chance(35)) return g.special();
  // Steps outside the listed levels: 0.4 is below them all and 1 above, where a normal quantile is
  // no longer finite.
  if (g.r.chance(6)) return g.r.chance(50) ? "0.4" : "1";
  return std::string(kLevels[g.r.below(std::size(kLevels))]);
}

void order_up_to_shape(Gen& g, Req& q) {
  q.scalar(g, "d", g.num(1, 100));
  q.scalar(g, "sigma", g.num(0, 20));
  q.scalar(g, "R", g.num(1, 14));
  q.scalar(g, "L", g.num(0, 10));
  q.scalar(g, "SL", service_level(g));
}

void reorder_point_shape(Gen& g, Req& q) {
  q.scalar(g, "d", g.num(1, 100));
  q.scalar(g, "L", g.r.chance(92) ? g.num(1, 10) : "0");
  q.scalar(g, "sigma", g.num(0, 20));
  q.scalar(g, "SL", service_level(g));
}

void wagner_whitin_shape(Gen& g, Req& q) {
  const std::size_t t = g.size(1, 10, 52);
  q.vec(g, "demand", g.nums(t, 0, 100));
  q.scalar(g, "K", g.num(0, 300));
  q.scalar(g, "h", g.num(0, 5));
}

// --- network

void all_pairs_shape(Gen& g, Req& q) {
  const std::size_t v = std::max<std::size_t>(g.size(2, 7, 40), 1);
  const bool directed = g.r.chance(50);
  // Negative weights are drawn for directed graphs only. In an undirected graph one negative edge,
  // walked back and forth, already makes a cycle of negative length.
  const bool negative = directed && g.r.chance(15);
  const auto edges = random_graph(g, v, g.r.chance(90), directed, static_cast<int>(g.r.range(5, 35)), 300, true,
                                  negative ? -2 : 1, 20, name_style(g));
  q.edges(g, "edges", edges);
  q.boolean(g, "directed", directed);
}

void bellman_ford_shape(Gen& g, Req& q) {
  // At least two nodes, so that the usual source and target, the first and the last node, differ.
  // In 85 of 100 graphs random_graph lays a path in index order, which makes the target reachable.
  const std::size_t v = std::max<std::size_t>(g.size(2, 7, 40), 2);
  const int style = name_style(g);
  const auto edges = random_graph(g, v, g.r.chance(85), false, static_cast<int>(g.r.range(5, 35)), 200, true,
                                  g.r.chance(70) ? -3 : 0, 10, style);
  q.edges(g, "edges", edges);
  q.text("source", node_name(0, style));
  const auto k = g.r.below(100);
  // Mostly the last node; in 7 of 100 cases the source itself, and in 8 a name that node_name
  // cannot produce.
  q.text("target", k < 85 ? node_name(v - 1, style) : k < 92 ? node_name(0, style) : "Nowhere");
}

void bipartite_shape(Gen& g, Req& q) {
  const std::size_t l = static_cast<std::size_t>(g.r.range(1, 7)), r = static_cast<std::size_t>(g.r.range(1, 7));
  std::vector<Edge> edges;
  const int density = static_cast<int>(g.r.range(20, 60));
  for (std::size_t i = 0; i < l; ++i)
    for (std::size_t j = 0; j < r; ++j)
      if (g.r.chance(density)) edges.push_back({"W" + std::to_string(i + 1), "J" + std::to_string(j + 1), ""});
  // Pads the list to 300 or 301 edges. The bound is drawn anew at each test, which matters only at
  // k = 300, where an even chance adds one more; taking the draw out of the loop would shift the
  // stream. The names count through W1 to W20 and then move to the next J: k = 49 is W10 and J3.
  if (g.stress)
    for (std::size_t k = edges.size(); k < (g.r.chance(50) ? 300u : 301u); ++k)
      edges.push_back({"W" + std::to_string(k % 20 + 1), "J" + std::to_string(k / 20 + 1), ""});
  if (edges.empty()) edges.push_back({"W1", "J1", ""});
  if (g.r.chance(6)) edges.push_back({"J1", "W1", ""});  // a name on both sides
  // One edge gets a weight while the others have none, so the list is not uniform.
  if (g.r.chance(6)) edges.back().weight = "3";
  q.edges(g, "edges", edges);
}

void max_flow_shape(Gen& g, Req& q) {
  const std::size_t inner = g.size(0, 5, 48);
  std::vector<std::string> names{"S"};
  for (std::size_t i = 0; i < inner; ++i) names.push_back(node_name(i, 0));
  names.emplace_back("T");
  std::vector<Edge> edges;
  // In four of five networks a path runs from S through the inner nodes in order to T. Its
  // capacities start at 0, so even then the flow may be nothing. Without inner nodes the path is
  // the single edge S-T.
  if (g.r.chance(80))
    for (std::size_t i = 0; i + 1 < names.size(); ++i) edges.push_back({names[i], names[i + 1], g.num(0, 20)});
  const int density = static_cast<int>(g.r.range(10, 40));
  for (std::size_t i = 0; i < names.size() && edges.size() < 300; ++i)
    for (std::size_t j = 0; j < names.size() && edges.size() < 300; ++j)
      if (i != j && g.r.chance(density)) edges.push_back({names[i], names[j], g.num(0, 20)});
  if (edges.empty()) edges.push_back({"S", "T", g.num(0, 20)});
  for (std::size_t i = edges.size(); i > 1; --i) std::swap(edges[i - 1], edges[g.r.below(i)]);
  q.edges(g, "edges", edges);
  // One draw settles both ends: 0 to 87 is S to T, 88 and 89 is S to S, 90 and 91 is S to X, and
  // from 92 up T to T. X names an inner node only when there are at least 24 of them.
  const auto k = g.r.below(100);
  q.text("source", k < 92 ? "S" : "T");
  q.text("target", k < 88 || k >= 92 ? "T" : k < 90 ? "S" : "X");
}

void max_weight_matching_shape(Gen& g, Req& q) {
  // The cap of 120 edges below is exactly the number of pairs among 16 nodes, so it can cut the
  // list only when stress gives 17.
  const std::size_t v = std::max<std::size_t>(g.size(2, 8, 16), 1);
  std::vector<Edge> edges;
  const int style = name_style(g);
  const int density = static_cast<int>(g.r.range(15, 60));
  for (std::size_t i = 0; i < v; ++i)
    for (std::size_t j = i + 1; j < v && edges.size() < 120; ++j)
      if (g.r.chance(density)) edges.push_back({node_name(i, style), node_name(j, style), g.num(-2, 10)});
  // Names a second node even if v is 1, so unlike the graphs for coloring this one does not fall
  // back on a self-loop.
  if (edges.empty()) edges.push_back({node_name(0, style), node_name(1, style), g.num(-2, 10)});
  if (g.r.chance(8)) edges.push_back({edges.front().from, edges.front().to, g.num(-2, 10)});  // parallel
  q.edges(g, "edges", edges);
}

void spanning_tree_shape(Gen& g, Req& q) {
  const std::size_t v = std::max<std::size_t>(g.size(2, 8, 80), 1);
  const int style = name_style(g);
  std::vector<Edge> edges;
  const bool connected = g.r.chance(90);
  // Joins each node to a random earlier one, which gives a random tree over all nodes and so a
  // connected graph. The edges added after it may repeat a pair with another weight.
  for (std::size_t i = 1; i < v && connected; ++i)
    edges.push_back({node_name(g.r.below(i), style), node_name(i, style), g.num(-3, 10)});
  const int density = static_cast<int>(g.r.range(5, 30));
  for (std::size_t i = 0; i < v && edges.size() < 300; ++i)
    for (std::size_t j = i + 1; j < v && edges.size() < 300; ++j)
      if (g.r.chance(density)) edges.push_back({node_name(i, style), node_name(j, style), g.num(-3, 10)});
  if (edges.empty()) edges.push_back({node_name(0, style), node_name(1, style), g.num(-3, 10)});
  for (std::size_t i = edges.size(); i > 1; --i) std::swap(edges[i - 1], edges[g.r.below(i)]);
  q.edges(g, "edges", edges);
}

void shortest_path_shape(Gen& g, Req& q) {
  const std::size_t v = std::max<std::size_t>(g.size(2, 8, 60), 2);
  const int style = name_style(g);
  const bool directed = g.r.chance(50);
  const auto edges = random_graph(g, v, g.r.chance(85), false, static_cast<int>(g.r.range(5, 35)), 200, true,
                                  g.r.chance(94) ? 0 : -2, 15, style);
  q.edges(g, "edges", edges);
  q.text("source", node_name(0, style));
  // One draw picks the target as in bellman_ford_shape, with other shares. The source is the first
  // node, so the middle case asks for a path from a node to itself.
  const auto k = g.r.below(100);
  q.text("target", k < 88 ? node_name(v - 1, style) : k < 94 ? node_name(0, style) : "Nowhere");
  q.boolean(g, "directed", directed);
}

void tsp_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(2, 6, 11);
  const bool symmetric = g.r.chance(50);
  // The diagonal keeps these zeros. In the symmetric case an entry below it copies the text above
  // it, already written as rows are filled from the top; a fresh draw would give a different
  // distance.
  Rows d(n, std::vector<std::string>(n, "0"));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j) d[i][j] = symmetric && j < i ? d[j][i] : g.num(1, 30);
  q.mat(g, "D", d);
}

// --- queueing

std::string rate(Gen& g, long lo, long hi) {
  // Decimal rates are drawn in tenths and so stay within the range: rate(g, 1, 10) draws from 10
  // to 100, and 37 is written as "3.7". num could go past the upper end.
  return g.flavour == Flavour::Decimal ? decimal(g.pick(lo * 10, hi * 10), 1) : g.num(lo, hi);
}

void erlang_b_shape(Gen& g, Req& q) {
  // Both inputs share this draw under stress: below 40 the request has A 4500 and c 5000, from 40
  // to 49 A 4500 and c 5001, from 50 to 69 an ordinary A with 5001, and above that c is 0.
  const auto k = g.r.below(100);
  q.scalar(g, "A", g.stress && k < 50 ? "4500" : rate(g, 1, 50));
  q.integer(g, "c", g.stress ? (k < 40 ? "5000" : k < 70 ? "5001" : "0") : std::to_string(g.pick(1, 60)));
}

void machine_repair_shape(Gen& g, Req& q) {
  const auto k = g.r.below(100);
  const long n = g.stress ? (k < 40 ? 1000 : k < 70 ? 1001 : 0) : g.pick(1, 20);
  q.integer(g, "N", std::to_string(n));
  q.scalar(g, "lam", decimal(g.pick(1, 200), 2));
  q.scalar(g, "mu", rate(g, 1, 10));
  // Usually between 1 and n, in one of ten cases n + 1. The maximum keeps the range valid when
  // stress sets n to 0.
  if (g.r.chance(60)) q.integer(g, "c", std::to_string(g.r.chance(90) ? g.pick(1, std::max(1L, n)) : n + 1));
}

void mg1_shape(Gen& g, Req& q) {
  // In the usual branch lam is at most 0.9 and ES at most 1.0, so their product, the load, stays
  // below 1. The other branch starts lam at 1 and can overload the server.
  q.scalar(g, "lam", g.r.chance(85) ? decimal(g.pick(1, 9), 1) : g.num(1, 5));
  q.scalar(g, "ES", decimal(g.pick(1, 10), 1));
  q.scalar(g, "sd", g.flavour == Flavour::Extreme && g.r.chance(40) ? g.special() : decimal(g.pick(0, 20), 1));
}

void mm1_shape(Gen& g, Req& q) {
  const long mu = g.pick(2, 20);
  // The usual arrival rate is at most mu - 1 before val, so the queue is stable with fractions
  // too. The others start at mu and let the queue grow without bound.
  q.scalar(g, "lam", g.r.chance(85) ? g.val(g.pick(1, mu - 1)) : g.num(mu, mu + 5));
  q.scalar(g, "mu", g.val(mu));
}

void mmc_shape(Gen& g, Req& q) {
  const auto k = g.r.below(100);
  const long c = g.stress ? (k < 40 ? 500 : k < 70 ? 501 : 0) : g.pick(1, 10);
  const long mu = g.pick(1, 10);
  // As in mm1_shape, but against the joint rate c * mu of all servers. The maximum covers c = 0
  // and c = mu = 1, where the range would end at 0 or below; lam is then 1 and not below c * mu.
  q.scalar(g, "lam", g.r.chance(85) ? g.val(g.pick(1, std::max(1L, c * mu - 1))) : g.num(c * mu, c * mu + 5));
  q.scalar(g, "mu", g.val(mu));
  q.integer(g, "c", std::to_string(c));
}

void staffing_shape(Gen& g, Req& q) {
  q.scalar(g, "lam", g.num(1, 100));
  q.scalar(g, "mu", g.num(1, 20));
  const bool mean_wait = g.r.chance(40);
  q.scalar(g, "target", g.flavour == Flavour::Extreme && g.r.chance(40) ? g.special() : decimal(g.pick(1, 90), 2));
  // mean_wait is written whenever it is meant, while wait_probability is often left out. A request
  // without a criterion therefore comes only from the second kind.
  if (mean_wait || g.r.chance(40)) q.choice(g, "criterion", mean_wait ? "mean_wait" : "wait_probability");
}

void mmck_shape(Gen& g, Req& q) {
  const long c = g.pick(1, 5);
  const auto k = g.r.below(100);
  // Stress acts on the capacity alone: 1000, 100000, 0, or one less than the number of servers.
  // Otherwise the capacity is at least c, so each server has a place.
  const long cap = g.stress ? (k < 30 ? 1000 : k < 60 ? 100000 : k < 80 ? 0 : c - 1) : c + g.pick(0, 20);
  q.scalar(g, "lam", rate(g, 1, 10));
  q.scalar(g, "mu", rate(g, 1, 10));
  q.integer(g, "c", std::to_string(c));
  q.integer(g, "K", std::to_string(cap));
}

// --- scheduling

void cpm_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 8, 26);
  q.vec(g, "durations", g.nums(n, 0, 10));
  // The edge names match the durations by position, either as letters or, in a tenth of these
  // lists, as numbers from 1. Fifteen of 100 requests have no precedences at all.
  if (g.r.chance(85)) q.edges(g, "precedences", precedences(g, n, g.r.chance(10)));
}

void due_date_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 7, 12);
  q.vec(g, "p", g.nums(n, 1, 10));
  q.vec(g, "d", g.nums(g.r.chance(6) ? n + 1 : n, 1, 40));
}

void johnson_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 7, 12);
  q.vec(g, "a", g.nums(n, 1, 10));
  q.vec(g, "b", g.nums(g.r.chance(6) ? n + 1 : n, 1, 10));
}

void parallel_machines_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 9, 12);
  q.vec(g, "p", g.nums(n, 1, 10));
  const auto k = g.r.below(100);
  // The number of machines goes to 6 or 7 in half of the stressed requests, apart from the number
  // of jobs, which size() stresses on its own.
  q.integer(g, "m", g.stress && k < 50 ? (k < 25 ? "6" : "7") : std::to_string(g.pick(1, 4)));
}

void pert_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 6, 26);
  Rows times;
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<std::string> row;
    if (g.flavour == Flavour::Decimal) {
      // The three times are drawn in hundredths as running sums, which keeps a <= m <= b. Passing
      // equal integers through val would not: 3 and 3 could become 3.90 and 3.10.
      const long a = g.r.range(100, 500), m = a + g.r.range(0, 400), b = m + g.r.range(0, 600);
      row = {decimal(a, 2), decimal(m, 2), decimal(b, 2)};
    } else {
      const long a = g.pick(1, 5), m = a + g.pick(0, 4), b = m + g.pick(0, 6);
      row = {g.val(a), g.val(m), g.val(b)};
    }
    // In 4 of 100 rows the first and third times change places, so they run downwards unless the
    // two are equal.
    if (g.r.chance(4)) std::swap(row[0], row[2]);
    times.push_back(std::move(row));
  }
  q.mat(g, "times", times);
  if (g.r.chance(85)) q.edges(g, "precedences", precedences(g, n, false));
  if (g.r.chance(55)) q.scalar(g, "deadline", g.num(1, 40));
}

void spt_shape(Gen& g, Req& q) { q.vec(g, "p", g.nums(g.size(1, 8, 12), 0, 10)); }

void wspt_shape(Gen& g, Req& q) {
  const std::size_t n = g.size(1, 8, 12);
  q.vec(g, "p", g.nums(n, 1, 10));
  q.vec(g, "w", g.nums(g.r.chance(6) ? n + 1 : n, 1, 5));
}

void integer_program_shape(Gen& g, Req& q) { lp_shape(g, q, 4, 4, false); }
void linear_program_shape(Gen& g, Req& q) { lp_shape(g, q, 5, 5, false); }
void graphical_shape(Gen& g, Req& q) { lp_shape(g, q, 2, 5, true); }

const std::map<std::string_view, Shape>& shapes() {
  // Built at the first call and kept for the whole run. The keys are views of string literals, so
  // they stay valid. Several keys may share a shape and still get different requests, because the
  // key is part of the seed.
  static const std::map<std::string_view, Shape> table{
      {"all_pairs_shortest_paths", all_pairs_shape},
      {"ahp_consistency_ratio", ahp_three_shape},
      {"ahp_geometric_mean", ahp_two_shape},
      {"ahp_priority_vector", ahp_two_shape},
      {"assignment_max_profit", assignment_shape},
      {"assignment_min_cost", assignment_shape},
      {"bellman_ford_shortest_path", bellman_ford_shape},
      {"bin_packing", bin_packing_shape},
      {"bipartite_matching", bipartite_shape},
      {"break_even_point", break_even_shape},
      {"can_min_surface", can_shape},
      {"critical_path_method", cpm_shape},
      {"critical_point_two_variables", critical_point_shape},
      {"edd_max_lateness", due_date_shape},
      {"eoq", eoq_shape},
      {"eoq_planned_shortages", eoq_shortage_shape},
      {"eoq_quantity_discount", quantity_discount_shape},
      {"epq_production_lot", epq_shape},
      {"equality_constrained_qp", eq_qp_shape},
      {"erlang_b", erlang_b_shape},
      {"facility_location", facility_shape},
      {"fence_max_area", fence_shape},
      {"graph_coloring", coloring_shape},
      {"integer_program", integer_program_shape},
      {"johnson_two_machine", johnson_shape},
      {"knapsack_01", knapsack_shape},
      {"knapsack_unbounded", knapsack_unbounded_shape},
      {"linear_program", linear_program_shape},
      {"littlewood_protection", littlewood_shape},
      {"lp_shadow_prices", linear_program_shape},
      {"lp_two_variable_graphical", graphical_shape},
      {"machine_repair_queue", machine_repair_shape},
      {"max_flow", max_flow_shape},
      {"max_weight_matching", max_weight_matching_shape},
      {"mdp_discounted", mdp_shape},
      {"mg1_pollaczek_khinchine", mg1_shape},
      {"min_cost_flow", min_cost_flow_shape},
      {"minimum_spanning_tree", spanning_tree_shape},
      {"minimum_vertex_cover", vertex_cover_shape},
      {"mixed_nash_2x2", bimatrix_2x2_shape},
      {"mm1_queue", mm1_shape},
      {"mmc_queue", mmc_shape},
      {"mmc_staffing", staffing_shape},
      {"mmck_finite_queue", mmck_shape},
      {"moore_hodgson_tardy_jobs", due_date_shape},
      {"newsvendor_discrete", newsvendor_discrete_shape},
      {"newsvendor_normal", newsvendor_normal_shape},
      {"newsvendor_uniform", newsvendor_uniform_shape},
      {"open_box_max_volume", open_box_shape},
      {"order_up_to_level", order_up_to_shape},
      {"parallel_machine_makespan", parallel_machines_shape},
      {"pert_project", pert_shape},
      {"polynomial_extrema_interval", polynomial_shape},
      {"profit_max_linear_demand", profit_shape},
      {"pure_nash_equilibria", pure_nash_shape},
      {"quadratic_optimum", quadratic_shape},
      {"reorder_point", reorder_point_shape},
      {"revenue_max_linear_demand", revenue_shape},
      {"set_cover", set_cover_shape},
      {"shortest_path", shortest_path_shape},
      {"spt_mean_flow_time", spt_shape},
      {"steepest_descent_step", steepest_shape},
      {"topsis", decision_matrix_shape},
      {"transportation_problem", transportation_shape},
      {"traveling_salesman", tsp_shape},
      {"unconstrained_quadratic_min", unconstrained_shape},
      {"wagner_whitin_lot_sizing", wagner_whitin_shape},
      {"weighted_product_model", decision_matrix_shape},
      {"weighted_sum_model", decision_matrix_shape},
      {"wspt_weighted_completion", wspt_shape},
      {"zero_sum_2x2", zero_sum_2x2_shape},
      {"zero_sum_game", zero_sum_shape},
  };
  return table;
}

// An instance from the declarations alone, for a capability without its
// own shape.
void declared_shape(Gen& g, Req& q, const Procedure& proc) {
  for (const ProcInput& in : proc.inputs) {
    // The chance is drawn only for optional inputs; a required one is kept without a draw.
    if (!in.required && g.r.chance(50)) continue;
    const std::size_t least = in.min_length.value_or(1);
    const std::size_t most = in.max_length.value_or(6);
    // Without declared lengths the sizes are least 1, typical 4, limit 6. The size is drawn for
    // each input kept, also for those that ignore it, so the stream moves on by the same step
    // whatever the type.
    const std::size_t n = g.size(least, std::min<std::size_t>(std::max<std::size_t>(least, 4), most), most);
    if (in.type == "vector") {
      q.vec(g, in.symbol, g.nums(n, 0, 20));
    } else if (in.type == "matrix") {
      q.mat(g, in.symbol, g.grid(3, 3, 0, 20));
    } else if (in.type == "edges") {
      q.edges(g, in.symbol, random_graph(g, 5, true, false, 20, most, true, 1, 9, 0));
    } else if (in.type == "choice") {
      q.choice(g, in.symbol, in.choices.empty() ? "x" : in.choices[g.r.below(in.choices.size())]);
    } else if (in.type == "boolean") {
      q.boolean(g, in.symbol, g.r.chance(50));
    } else if (in.type == "integer") {
      // Starts at the declared minimum, or 0, and goes at most 5 above it. The cast drops any
      // fraction of the minimum.
      const long lo = in.min ? static_cast<long>(in.min->value) : 0;
      q.integer(g, in.symbol, std::to_string(lo + g.pick(0, 5)));
    } else if (in.type == "text") {
      q.text(in.symbol, "A");
    } else {
      q.scalar(g, in.symbol, g.num(0, 20));
    }
  }
}

// --- Bending a request ----------------------------------------------------------

const ProcInput* declared(const Procedure& proc, std::string_view name) {
  // Returns a pointer into proc.inputs, or null for a name that bend added or changed. The callers
  // must accept null.
  for (const ProcInput& in : proc.inputs)
    if (in.symbol == name) return &in;
  return nullptr;
}

template <std::size_t N>
JsonValue pick_literal(Rng& r, const std::string_view (&table)[N]) {
  return parse_literal(table[r.below(N)]);
}

JsonValue wrong_value(Rng& r, const ProcInput* in) {
  // An undeclared input is treated as a number, and so is any type not named below, scalars among
  // them.
  const std::string type = in == nullptr ? "number" : in->type;
  if (type == "vector") return pick_literal(r, kWrongForVector);
  if (type == "matrix") return pick_literal(r, kWrongForMatrix);
  if (type == "edges") return pick_literal(r, kWrongForEdges);
  if (type == "choice") return pick_literal(r, kWrongForChoice);
  if (type == "boolean") return pick_literal(r, kWrongForBoolean);
  if (type == "integer") return pick_literal(r, kWrongForInteger);
  if (type == "text") return pick_literal(r, kWrongForText);
  return pick_literal(r, kWrongForNumber);
}

std::string hostile_text(Rng& r) {
  if (r.chance(40)) return std::string(kSpecialNumbers[r.below(std::size(kSpecialNumbers))]);
  return std::string(kHostileTexts[r.below(std::size(kHostileTexts))]);
}

// Replaces one number-like run of a text with `with`.
bool replace_token(Rng& r, std::string& text, const std::string& with) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t i = 0; i < text.size();) {
    // A minus counts only when a digit follows, so the dash in "A-B" is left alone. In "1-2 3" the
    // runs are 1, -2 and 3. An exponent with a sign is split: "1e-5" gives the runs "1e" and "-5".
    // Digits inside names such as v1 count as well.
    if (is_digit(text[i]) || (text[i] == '-' && i + 1 < text.size() && is_digit(text[i + 1]))) {
      std::size_t j = i + 1;
      while (j < text.size() && (is_digit(text[j]) || text[j] == '.' || text[j] == 'e' || text[j] == 'E')) ++j;
      runs.emplace_back(i, j - i);
      i = j;
    } else {
      ++i;
    }
  }
  // False leaves the text untouched; bad_entry then replaces the whole value instead.
  if (runs.empty()) return false;
  const auto [at, len] = runs[r.below(runs.size())];
  text.replace(at, len, with);
  return true;
}

// One entry (of a list, a matrix, an edge list or a scalar) becomes a
// hostile number or text.
void bad_entry(Rng& r, JsonValue& v) {
  const std::string t = hostile_text(r);
  if (v.is_array() && !v.as_array().empty()) {
    // Goes down through random children until it meets something that is no array, or an empty
    // one, and replaces just that. In a matrix this is one cell; in an edge list it may be a node
    // name as well as a weight.
    JsonValue* at = &v;
    while (at->is_array() && !at->as_array().empty()) at = &at->as_array()[r.below(at->as_array().size())];
    *at = json_number(t) && r.chance(60) ? JsonValue::number_text(t) : JsonValue::string(t);
    return;
  }
  if (v.is_string()) {
    std::string text = v.as_string();
    if (replace_token(r, text, t)) {
      v = JsonValue::string(std::move(text));
      return;
    }
  }
  // Reached by numbers, booleans, empty arrays and strings without a digit, which are replaced
  // whole. Text that is no JSON number must go out as a string here too.
  v = json_number(t) && r.chance(60) ? JsonValue::number_text(t) : JsonValue::string(t);
}

// A list one longer or shorter, a matrix ragged or empty, an edge list with a
// self-loop or a repeated edge.
void bad_shape(Rng& r, JsonValue& v, const ProcInput* in) {
  const std::string type = in == nullptr ? "" : in->type;
  // Taken before the general string case, because here whole edges are appended and the rest of
  // the list stays as it was. Edge lists given as arrays go on to the array case.
  if (type == "edges" && v.is_string()) {
    static constexpr std::string_view kAdd[] = {", A-A 3", ", A-B 1, A-B 2", ", A-B-C 4",
                                                ", X-Y",   ", Q\u2013R 2",   ", a-b 1, A-B 1",
                                                ", 1-2 3", "; S-S",          ", A-B -1"};
    v = JsonValue::string(v.as_string() + std::string(kAdd[r.below(std::size(kAdd))]));
    return;
  }
  if (v.is_array()) {
    JsonArray& a = v.as_array();
    const auto k = r.below(6);
    // Empties the list, and half of the time puts one empty list inside it, so that both [] and
    // [[]] occur. An empty array must end here, as the cases below use its last or a random item.
    if (a.empty() || k == 0) {
      a.clear();
      if (r.chance(50)) a.push_back(JsonValue::array());
      return;
    }
    if (k == 1) {
      a.pop_back();
      return;
    }
    if (k == 2) {
      a.push_back(a.back());
      return;
    }
    JsonValue& item = a[r.below(a.size())];
    // For a matrix or an edge list, one row loses or gains an entry and the shape becomes ragged.
    // A flat list has no rows to bend and gets one more digit below instead.
    if (item.is_array() && !item.as_array().empty()) {
      if (k == 3)
        item.as_array().pop_back();
      else
        item.as_array().push_back(JsonValue::number_text("1"));
      return;
    }
    a.push_back(JsonValue::number_text(std::to_string(r.range(0, 9))));
    return;
  }
  if (v.is_string()) {
    std::string text = v.as_string();
    const auto k = r.below(5);
    if (k == 0) {
      text.clear();
    } else if (k == 1) {
      // Cuts the last entry or row off: "1 2; 3 4" becomes "1 2". Without a separator nothing is
      // left.
      const std::size_t cut = text.find_last_of(",;");
      text = cut == std::string::npos ? "" : text.substr(0, cut);
    } else if (k == 2) {
      text += text.find(';') != std::string::npos ? "; 1" : ", 1";
    } else if (k == 3) {
      // A semicolon marks a matrix, whose last row grows by one entry; any other text gets a
      // doubled comma with nothing between.
      text += text.find(';') != std::string::npos ? " 9" : " ,, 2";
    } else {
      text = "[" + text;
    }
    v = JsonValue::string(std::move(text));
    return;
  }
  v = wrong_value(r, in);
}

void bend(Rng& r, JsonObject& inputs, const Procedure& proc) {
  const int rounds = r.chance(30) ? 2 : 1;
  for (int round = 0; round < rounds; ++round) {
    const auto k = r.below(100);
    // The first test also protects the index drawn below: an earlier round may have erased the
    // only input. Of 100 rounds on a filled list, 8 add a name, 22 replace a value by a wrong one,
    // 25 spoil an entry, 17 the shape, 12 erase, 10 repeat a name and 6 alter one.
    if (inputs.empty() || k < 8) {
      inputs.emplace_back(std::string(kExtraNames[r.below(std::size(kExtraNames))]),
                          r.chance(50) ? JsonValue::number_text("1") : JsonValue::string("A"));
      continue;
    }
    const std::size_t at = r.below(inputs.size());
    const ProcInput* in = declared(proc, inputs[at].first);
    if (k < 30) {
      inputs[at].second = wrong_value(r, in);
    } else if (k < 55) {
      bad_entry(r, inputs[at].second);
    } else if (k < 72) {
      bad_shape(r, inputs[at].second, in);
    } else if (k < 84) {
      inputs.erase(inputs.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (k < 94) {
      // The same name twice: the later value stands.
      JsonValue again = inputs[at].second;
      // The copy is damaged and the first entry stays as it was, so the two values of the name
      // normally differ.
      bad_entry(r, again);
      inputs.emplace_back(inputs[at].first, std::move(again));
    } else {
      // A declared name in other letter case or with a blank.
      std::string name = inputs[at].first;
      if (r.chance(50)) {
        for (char& ch : name)
          ch = ch >= 'a' && ch <= 'z'   ? static_cast<char>(ch - 'a' + 'A')
               : ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a')
                                        : ch;
      } else {
        name += " ";
      }
      inputs[at].first = name;
    }
  }
}

// The slot of a request in a cycle of twenty: V valid, X numbers from the
// ends of the range, S sizes at and past the limits, H bent.
constexpr std::string_view kCycle = "VVHVXVSVVHVXVVHVSXVH";

}  // namespace

// False means that generated_request falls back on declared_shape for this key.
bool has_instance_shape(std::string_view key) { return shapes().contains(key); }

std::string generated_request(const Procedure& proc, std::size_t index) {
  // The index is raised by one so that index 0 changes the seed too; a factor of 0 would leave the
  // bare hash of the key.
  Rng r(text_seed(proc.key) ^ (0x9E3779B97F4A7C15ull * (index + 1)));
  // The first value is thrown away. Dropping this line would shift all later draws and so change
  // the generated texts.
  r.next();
  // The slot depends on the index alone, so a given index has the same slot for all capabilities.
  // Of twenty requests 11 are V, 4 H, 3 X and 2 S; index 2 is the first bent one, 4 the first
  // extreme and 6 the first stressed.
  const char slot = kCycle[index % kCycle.size()];
  Flavour flavour = Flavour::Plain;
  if (slot == 'X') {
    // X and S take no draw for the flavour. S keeps Plain, so that a stressed request is unusual
    // in its sizes and not in its numbers; V and H share the other three flavours.
    flavour = Flavour::Extreme;
  } else if (slot != 'S') {
    const auto k = r.below(100);
    flavour = k < 45 ? Flavour::Plain : k < 75 ? Flavour::Ties : Flavour::Decimal;
  }
  Gen g(r, flavour, slot == 'S');
  Req q;
  if (const auto found = shapes().find(proc.key); found != shapes().end())
    found->second(g, q);
  else
    declared_shape(g, q, proc);
  // Now and then the inputs in another order than the declared one.
  if (q.inputs.size() > 1 && r.chance(8)) std::swap(q.inputs.front(), q.inputs.back());
  // Has to come after the shape has filled the inputs and before they are moved into the request
  // below.
  if (slot == 'H') bend(r, q.inputs, proc);

  JsonObject request{{"key", JsonValue::string(proc.key)}};
  const auto k = r.below(100);
  // For a bent request, draws 0 to 3 drop all the inputs built so far for a value that is no
  // object, and 4 and 5 send them as a list of pairs. In the other slots 0 to 5 all lead to the
  // pairs.
  if (slot == 'H' && k < 4) {
    // Inputs that are no object: a text, nothing, or a list of pairs.
    static constexpr std::string_view kOdd[] = {R"("abc")", "null", "[]", R"([["x"]])", "5"};
    request.emplace_back("inputs", parse_literal(kOdd[r.below(std::size(kOdd))]));
  } else if (k < 6) {
    JsonArray pairs;
    // Moves each value out while the name is copied, so q.inputs must not be read after this loop.
    for (auto& [name, value] : q.inputs) pairs.push_back(JsonValue::array({JsonValue::string(name), std::move(value)}));
    request.emplace_back("inputs", JsonValue::array(std::move(pairs)));
  } else {
    request.emplace_back("inputs", JsonValue::object(std::move(q.inputs)));
  }
  // This is a member of the request itself, beside "inputs", and separate from the input named
  // target that some shapes write. One request in ten leaves it out.
  if (!r.chance(10)) request.emplace_back("target", JsonValue());
  return write_json(JsonValue::object(std::move(request)));
}

}  // namespace tarnek::golden
