/*
 * Builds a small in-memory model and the helpers that send requests to it. The JSON pack declares
 * the inputs and outputs of each capability, and `fixture_model` joins it with `run`, which picks
 * a branch by key and reads its inputs by the symbols the pack declares, so the two must be
 * changed together. `fixture_request` first answers a request through the engine, then fills the
 * budget and the context from the same key and inputs. The echo outputs and the assignment log are
 * thread-local state that outlasts a single run, so a test has to set or clear them before it
 * relies on them.
 */
#pragma once
// A fixture model for the figures: small capabilities whose answers are
// known in closed form, each shaped like one kind of figure (a line with a
// status text, choices, Boolean formulas and assignments, genotypes, words,
// complex roots, graphs, points), plus an echo capability that answers with
// whatever outputs a test sets. Every run spends a fixed count of work units.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/model.h"
#include "figures/figures.h"
#include "json/json.h"
#include "runtime/ops.h"

namespace tarnek::figures_test {

// The keys here are the strings `run` compares, and the symbols are the names it looks up, so
// renaming one means editing both places. Inputs marked as not required are the ones a run may
// find missing. Where `run` reads such an input, it does so with a fallback or a presence check.
inline constexpr const char* kFixturePack = R"J({
  "model": "figures-fixture", "distribution": "figures-test", "version": "0.1",
  "kinds": {
    "number": {"dim": ["0","0","0","0","0","0","0","0"], "unit": "1"},
    "length": {"dim": ["0","1","0","0","0","0","0","0"], "unit": "m"}
  },
  "relations": [],
  "procedures": [
    {"key": "line", "name": "Line", "method": "y = a x + b", "primary": "y", "native": true,
     "inputs": [
       {"symbol": "a", "kind": "number", "meaning": "slope", "type": "number"},
       {"symbol": "x", "kind": "number", "meaning": "position along the line", "type": "number"},
       {"symbol": "b", "kind": "number", "meaning": "offset", "type": "number", "required": false},
       {"symbol": "lo", "kind": "number", "meaning": "least x answered", "type": "number", "required": false},
       {"symbol": "hi", "kind": "number", "meaning": "greatest x answered", "type": "number", "required": false},
       {"symbol": "slow_lo", "kind": "number", "meaning": "slow above", "type": "number", "required": false},
       {"symbol": "slow_hi", "kind": "number", "meaning": "slow below", "type": "number", "required": false}],
     "outputs": [
       {"symbol": "y", "kind": "length", "meaning": "height of the line"},
       {"symbol": "status", "kind": "number", "meaning": "direction of the height"}]},
    {"key": "picks", "name": "Choices", "method": "v times the mode's factor", "primary": "total", "native": true,
     "inputs": [
       {"symbol": "mode", "kind": "number", "meaning": "Mode of work", "type": "choice",
        "choices": ["low", "mid", "high"]},
       {"symbol": "flag", "kind": "number", "meaning": "add one", "type": "boolean", "required": false},
       {"symbol": "v", "kind": "number", "meaning": "base value", "type": "number"}],
     "outputs": [{"symbol": "total", "kind": "number", "meaning": "total effort"}]},
    {"key": "assign", "name": "Parity", "method": "odd count of true values", "primary": "odd", "native": true,
     "inputs": [{"symbol": "v", "kind": "number", "meaning": "truth values", "type": "text"}],
     "outputs": [
       {"symbol": "odd", "kind": "number", "meaning": "whether an odd number of values is true (parity)"},
       {"symbol": "model", "kind": "number", "meaning": "the values read"}]},
    {"key": "logic", "name": "Satisfiability", "method": "truth table", "primary": "sat", "native": true,
     "inputs": [
       {"symbol": "f", "kind": "number", "meaning": "formula", "type": "text"},
       {"symbol": "g", "kind": "number", "meaning": "second formula", "type": "text", "required": false}],
     "outputs": [
       {"symbol": "sat", "kind": "number", "meaning": "Satisfiable"},
       {"symbol": "witness", "kind": "number", "meaning": "a satisfying assignment"}]},
    {"key": "logic_words", "name": "Satisfiability in words", "method": "truth table", "primary": "sat",
     "native": true,
     "inputs": [{"symbol": "f", "kind": "number", "meaning": "formula", "type": "text"}],
     "outputs": [{"symbol": "sat", "kind": "number", "meaning": "Satisfiable"}]},
    {"key": "genes", "name": "Genotype score", "method": "capitals counted", "primary": "score", "native": true,
     "inputs": [
       {"symbol": "p1", "kind": "number", "meaning": "first parent", "type": "text"},
       {"symbol": "p2", "kind": "number", "meaning": "second parent", "type": "text"}],
     "outputs": [{"symbol": "score", "kind": "number", "meaning": "dominance score"}]},
    {"key": "cipher", "name": "Shift cipher", "method": "each letter moved 3 places", "primary": "vowels",
     "native": true,
     "inputs": [{"symbol": "word", "kind": "number", "meaning": "plain text", "type": "text"}],
     "outputs": [
       {"symbol": "shifted", "kind": "number", "meaning": "cipher text"},
       {"symbol": "vowels", "kind": "number", "meaning": "weight of the text"}]},
    {"key": "cipher2", "name": "Two words", "method": "weights multiplied", "primary": "weight", "native": true,
     "inputs": [
       {"symbol": "w1", "kind": "number", "meaning": "first word", "type": "text"},
       {"symbol": "w2", "kind": "number", "meaning": "second word", "type": "text"}],
     "outputs": [{"symbol": "weight", "kind": "number", "meaning": "joint weight"}]},
    {"key": "quadratic", "name": "Quadratic roots", "method": "formula", "primary": "x1", "native": true,
     "inputs": [
       {"symbol": "a", "kind": "number", "meaning": "x squared coefficient", "type": "number"},
       {"symbol": "b", "kind": "number", "meaning": "x coefficient", "type": "number"},
       {"symbol": "c", "kind": "number", "meaning": "constant", "type": "number"}],
     "outputs": [
       {"symbol": "x1", "kind": "number", "meaning": "first root"},
       {"symbol": "x2", "kind": "number", "meaning": "second root"},
       {"symbol": "r", "kind": "number", "meaning": "spectral radius"}]},
    {"key": "graph", "name": "Route", "method": "direct", "primary": "dist", "native": true,
     "inputs": [
       {"symbol": "edges", "kind": "number", "meaning": "weighted edges", "type": "edges"},
       {"symbol": "source", "kind": "number", "meaning": "start node", "type": "text"},
       {"symbol": "target", "kind": "number", "meaning": "end node", "type": "text"},
       {"symbol": "coords", "kind": "number", "meaning": "node positions", "type": "matrix", "required": false}],
     "outputs": [
       {"symbol": "dist", "kind": "number", "meaning": "total weight"},
       {"symbol": "path", "kind": "number", "meaning": "route"},
       {"symbol": "level", "kind": "number", "meaning": "level"}]},
    {"key": "points", "name": "Two groups", "method": "left or right of the mean", "primary": "cluster",
     "native": true,
     "inputs": [
       {"symbol": "X", "kind": "number", "meaning": "points", "type": "matrix"},
       {"symbol": "w", "kind": "number", "meaning": "normal", "type": "vector", "required": false},
       {"symbol": "b", "kind": "number", "meaning": "offset", "type": "text", "required": false},
       {"symbol": "p", "kind": "number", "meaning": "a point", "type": "vector", "required": false}],
     "outputs": [{"symbol": "cluster", "kind": "number", "meaning": "group of each point"}]},
    {"key": "arrows", "name": "Vector sum", "method": "u + v", "primary": "d", "native": true,
     "inputs": [
       {"symbol": "u", "kind": "length", "meaning": "first vector", "type": "vector"},
       {"symbol": "v", "kind": "length", "meaning": "second vector", "type": "vector"}],
     "outputs": [{"symbol": "d", "kind": "length", "meaning": "sum"}]},
    {"key": "jump", "name": "Shapes", "method": "by shape", "primary": "y", "native": true,
     "inputs": [
       {"symbol": "x", "kind": "number", "meaning": "position", "type": "number"},
       {"symbol": "shape", "kind": "number", "meaning": "step, ramp or kink at 3.3", "type": "text"},
       {"symbol": "n", "kind": "number", "meaning": "count", "type": "integer", "required": false}],
     "outputs": [{"symbol": "y", "kind": "number", "meaning": "value"}]},
    {"key": "ranking", "name": "Ranking", "method": "the first of three alternatives best above 5",
     "primary": "best", "native": true,
     "inputs": [{"symbol": "v", "kind": "number", "meaning": "score of the first alternative", "type": "number"}],
     "outputs": [
       {"symbol": "best", "kind": "number", "meaning": "best alternative, 1-based", "role": "identifiers"},
       {"symbol": "count", "kind": "number", "meaning": "number of alternatives"},
       {"symbol": "order", "kind": "number", "meaning": "alternatives from the best", "role": "identifiers"},
       {"symbol": "scores", "kind": "number", "meaning": "score of each alternative"}]},
    {"key": "ranking_plain", "name": "Ranking without roles", "method": "as ranking", "primary": "best",
     "native": true,
     "inputs": [{"symbol": "v", "kind": "number", "meaning": "score of the first alternative", "type": "number"}],
     "outputs": [
       {"symbol": "best", "kind": "number", "meaning": "best alternative, 1-based"},
       {"symbol": "count", "kind": "number", "meaning": "number of alternatives"},
       {"symbol": "order", "kind": "number", "meaning": "alternatives from the best"},
       {"symbol": "scores", "kind": "number", "meaning": "score of each alternative"}]},
    {"key": "echo", "name": "Echo", "method": "as set by the test", "primary": "first", "native": true,
     "inputs": [{"symbol": "note", "kind": "number", "meaning": "anything", "type": "text", "required": false}],
     "outputs": [
       {"symbol": "first", "kind": "number", "meaning": "first value"},
       {"symbol": "grid", "kind": "number", "meaning": "optimal shipments"},
       {"symbol": "lengths", "kind": "length", "meaning": "section lengths"}]}
  ]
})J";

// Spent before the key is looked at, so a refused run costs as much as a solved one. It must stay
// well under the 2000 units that `fixture_request` sets, or ordinary runs would be stopped too.
inline constexpr int kRunWork = 100;  // work units of one ordinary run

// The outputs the echo capability answers with (a JSON object), per thread.
inline JsonValue& echo_outputs() {
  // Returned by reference so that a test can assign to it. The value must stay an object, because
  // the echo branch calls `as_object()` on it, and it keeps its last setting until the thread ends
  // or a test replaces it. A run on another thread sees that thread's own empty object.
  thread_local JsonValue outputs = JsonValue::object({});
  return outputs;
}

// The texts the assignment capability was run with, per thread.
inline std::vector<std::string>& assign_log() {
  // Runs append and nothing here clears it, so a test that counts runs should empty the log first
  // or compare sizes before and after.
  thread_local std::vector<std::string> log;
  return log;
}

namespace fixture_detail {

// Asks the limit once per unit and gives up at the first refusal. On false the caller has to stop
// and return `ProcInternalError`, as `run` and `line` do.
inline bool spend(std::uint64_t units) {
  for (std::uint64_t i = 0; i < units; ++i)
    if (!check_work_limit()) return false;
  return true;
}

// The fallback applies only when the input is absent. An input that is present but does not hold a
// double makes `std::get` throw, so flags and integers are read separately in `run`.
inline double number(const InputMap& in, const char* name, double fallback = 0) {
  const auto it = in.find(name);
  return it == in.end() ? fallback : std::get<double>(it->second);
}
// A missing input and an empty text look the same to the caller. Where the difference matters, as
// for the second formula, the caller checks `contains` first.
inline std::string text(const InputMap& in, const char* name) {
  const auto it = in.find(name);
  return it == in.end() ? std::string() : std::get<std::string>(it->second);
}

// Keeps the entries in the order given, so each branch decides the order of its outputs.
inline ProcOutputs outputs(std::vector<std::pair<std::string, JsonValue>> entries) {
  return ProcOutputs{std::move(entries), 0.0};
}

// A Boolean formula of constants and variables: ! ~ not, & and, | or, ^ xor,
// -> implies, <-> iff, brackets; variables looked up in `env`.
class Formula {
 public:
  // Keeps a view of the text and a reference to the map, not copies, so both must outlive the
  // object. `satisfiable` builds it and calls `value` in one expression while both are alive.
  Formula(std::string_view text, const std::map<std::string, bool>& env) : s_(text), env_(env) {}
  // Parses and evaluates in one pass without building a tree, starting at the loosest operator.
  // Text left over after a complete formula makes the whole invalid: "a b" reads a, stops at b and
  // gives nothing. The position is not reset, so an object serves for one call.
  std::optional<bool> value() {
    const auto v = iff();
    skip();
    if (!v || pos_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  // `substr` clips at the end of the text, so a token longer than the rest simply fails to match.
  // A failed match consumes blanks at most, which lets callers try one token after another.
  bool eat(std::string_view token) {
    skip();
    if (s_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  // Used for comparing with operators and constants; the lookup of variables keeps the original
  // case.
  static std::string lower(std::string w) {
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return w;
  }
  // The word at the position, advancing past it.
  std::optional<std::string> take_word() {
    // Digits count as word characters, so the constants 0 and 1 arrive here as words as well. "10"
    // is one word, not two constants, and is later rejected because no variable has that name.
    skip();
    std::size_t end = pos_;
    while (end < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[end])) || s_[end] == '_')) ++end;
    if (end == pos_) return std::nullopt;
    std::string w(s_.substr(pos_, end - pos_));
    pos_ = end;
    return w;
  }
  bool eat_word(std::string_view w) {
    // The whole word must match, so a name such as "order" is not taken for "or" followed by
    // "der". When it does not match, the position goes back, so the same word can still be read as
    // something else. `w` must be given in lower case.
    const std::size_t save = pos_;
    const auto got = take_word();
    if (got && lower(*got) == w) return true;
    pos_ = save;
    return false;
  }
  // Loosest level, grouped from the left: a <-> b <-> c is (a <-> b) <-> c. From here down, an
  // empty result means malformed text, which is different from a false value and is passed
  // straight up.
  std::optional<bool> iff() {
    auto a = implies();
    while (a && eat("<->")) {
      const auto b = implies();
      if (!b) return std::nullopt;
      a = *a == *b;
    }
    return a;
  }
  // The right side calls this same method, so implications group from the right. 0 -> 1 -> 0 is 0
  // -> (1 -> 0), which is true; grouping from the left would give false.
  std::optional<bool> implies() {
    auto a = disjunction();
    if (a && eat("->")) {
      const auto b = implies();
      if (!b) return std::nullopt;
      a = !*a || *b;
    }
    return a;
  }
  // The right operand is parsed before the values are combined, so a true left side never leaves
  // the text after the operator unread. The same holds in the other levels.
  std::optional<bool> disjunction() {
    auto a = exclusive();
    while (a && (eat("|") || eat_word("or"))) {
      const auto b = exclusive();
      if (!b) return std::nullopt;
      a = *a || *b;
    }
    return a;
  }
  // Sits between "or" and "and": 1 ^ 1 & 0 is 1 ^ (1 & 0), hence true, where (1 ^ 1) & 0 would be
  // false.
  std::optional<bool> exclusive() {
    auto a = conjunction();
    while (a && (eat("^") || eat_word("xor"))) {
      const auto b = conjunction();
      if (!b) return std::nullopt;
      a = *a != *b;
    }
    return a;
  }
  std::optional<bool> conjunction() {
    auto a = negation();
    while (a && (eat("&") || eat_word("and"))) {
      const auto b = negation();
      if (!b) return std::nullopt;
      a = *a && *b;
    }
    return a;
  }
  // Calls itself for the operand, so "!!a" works, and binds tighter than the binary operators: !a
  // & b negates a alone.
  std::optional<bool> negation() {
    if (eat("!") || eat("~") || eat_word("not")) {
      const auto a = negation();
      if (!a) return std::nullopt;
      return !*a;
    }
    // Brackets start again at the loosest level, so any operator may stand inside. A missing
    // closing bracket makes the formula invalid.
    if (eat("(")) {
      const auto a = iff();
      if (!a || !eat(")")) return std::nullopt;
      return a;
    }
    const auto w = take_word();
    if (!w) return std::nullopt;
    // Constants match in any case, variables exactly: "True" is a constant, while "A" and "a" are
    // two variables. A word absent from the map is an error rather than false.
    const std::string l = lower(*w);
    if (l == "1" || l == "true") return true;
    if (l == "0" || l == "false") return false;
    const auto it = env_.find(*w);
    if (it == env_.end()) return std::nullopt;
    return it->second;
  }

  std::string_view s_;
  const std::map<std::string, bool>& env_;
  // Moves forward as text is consumed; `eat_word` is the one place that sets it back.
  std::size_t pos_ = 0;
};

// The variables of a formula: words that are not operators or constants.
inline std::vector<std::string> formula_variables(std::string_view text) {
  // Collects names in order of first appearance, without duplicates. That order decides which bit
  // of a row each variable gets in `satisfiable`.
  std::vector<std::string> vars;
  for (std::size_t i = 0; i < text.size();) {
    // A name starts with a letter or an underscore, so the constants 0 and 1 are passed over here
    // and are not given a column in the truth table.
    if (!(std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_')) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    std::string w(text.substr(i, end - i)), lower = w;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Operator words are dropped in any case, matching how `Formula` reads them, but the name is
    // stored as written because its lookup is case-sensitive.
    if (lower != "and" && lower != "or" && lower != "not" && lower != "xor" && lower != "true" && lower != "false" &&
        std::find(vars.begin(), vars.end(), w) == vars.end())
      vars.push_back(w);
    i = end;
  }
  return vars;
}

// Whether some assignment of the variables makes every formula true; the
// first such assignment (all false first) goes to `witness`.
inline std::optional<bool> satisfiable(const std::vector<std::string>& formulas, JsonValue* witness) {
  // One list serves all formulas, so a name used in two of them stands for the same value in both.
  std::vector<std::string> vars;
  for (const std::string& f : formulas)
    for (const std::string& v : formula_variables(f))
      if (std::find(vars.begin(), vars.end(), v) == vars.end()) vars.push_back(v);
  // Tries 2 to the power n rows for n variables, so the time doubles with each one. Without
  // variables there is still one row, which evaluates formulas made of constants.
  for (std::size_t row = 0; row < (std::size_t{1} << vars.size()); ++row) {
    std::map<std::string, bool> env;
    // Bit k of the row is the value of variable k, so the first variable changes fastest. For a
    // and b the rows are: none true, a alone, b alone, both. "a & b" together with "a | b" is
    // first met in row 3, with both true.
    for (std::size_t k = 0; k < vars.size(); ++k) env[vars[k]] = ((row >> k) & 1) != 0;
    bool all = true;
    for (const std::string& f : formulas) {
      // Evaluated even when an earlier formula was false in this row, so a malformed second
      // formula is reported instead of being hidden by a false first one.
      const auto v = Formula(f, env).value();
      if (!v) return std::nullopt;
      all = all && *v;
    }
    if (all) {
      // Written only on success, in variable order. The caller passes an empty object, and it
      // stays empty when nothing satisfies the formulas.
      for (const std::string& v : vars) witness->as_object().push_back({v, JsonValue::boolean(env[v])});
      return true;
    }
  }
  return false;
}

// y = a x + b; refused for x outside [lo, hi], running until its work
// limit stops it for x strictly between slow_lo and slow_hi.
inline ProcAnswer line(const InputMap& in) {
  const double a = number(in, "a"), x = number(in, "x"), b = number(in, "b");
  // The infinite fallbacks switch off a bound that was not given. Both ends belong to the range,
  // so with lo = 0 the position x = 0 is answered.
  if (x < number(in, "lo", -INFINITY) || x > number(in, "hi", INFINITY)) return ProcRefusal{"x out of range"};
  // Here the fallbacks are reversed, so the slow zone is empty unless both ends are given. The
  // range check comes first, so a position outside it is refused at once even if it also lies in
  // the slow zone.
  if (x > number(in, "slow_lo", INFINITY) && x < number(in, "slow_hi", -INFINITY) && !spend(100000000))
    return ProcInternalError{};
  // The status follows the sign of y, not the slope, and zero counts as "up". With a = 2, x = 4, b
  // = -1 the height is 7 and the status "up".
  const double y = a * x + b;
  return outputs({{"y", JsonValue::number(y)}, {"status", JsonValue::string(y >= 0 ? "up" : "down")}});
}

// One function serves the whole pack and picks the branch by key. Bad input is answered with a
// refusal and its text, while running out of work gives `ProcInternalError`.
inline ProcAnswer run(std::string_view key, const InputMap& in) {
  if (!spend(kRunWork)) return ProcInternalError{};
  if (key == "line") return line(in);
  if (key == "picks") {
    const std::string mode = text(in, "mode");
    // Factors 1, 2 and 3 for low, mid and high; the last case takes whatever is neither low nor
    // mid. With mode mid, v = 2 and no flag the total is 4.
    const double factor = mode == "low" ? 1 : mode == "mid" ? 2 : 3;
    const auto flag = in.find("flag");
    const bool add = flag != in.end() && std::get<bool>(flag->second);
    return outputs({{"total", JsonValue::number(number(in, "v") * factor + (add ? 1 : 0))}});
  }
  if (key == "assign") {
    // name=value pairs separated by commas, semicolons or blanks.
    const std::string t = text(in, "v");
    // Logged as received, before parsing, so the log shows the exact texts and their order.
    assign_log().push_back(t);
    JsonObject model;
    int trues = 0;
    std::string name, value;
    bool in_value = false;
    // Ends the current pair and clears the state for the next. Values other than 1, t or true, in
    // any case, count as false, and so does an empty value. Without a name it does nothing, which
    // makes the extra call after the loop harmless.
    const auto flush = [&] {
      if (name.empty()) return;
      std::string lower = value;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const bool truth = lower == "1" || lower == "t" || lower == "true";
      trues += truth;
      model.push_back({name, JsonValue::boolean(truth)});
      name.clear(), value.clear(), in_value = false;
    };
    for (char c : t) {
      if (c == '=' || c == ':') {
        in_value = true;
      } else if (c == ',' || c == ';' || c == ' ') {
        // A separator ends a pair only once its value has begun. That lets "a = 1" be read as one
        // pair despite the blanks, and the blank after a comma adds nothing.
        if (in_value && !value.empty()) flush();
      } else {
        (in_value ? value : name) += c;
      }
    }
    // The last pair usually has no separator after it, so it would be lost without this call.
    // "a=1, b=0, c=1, d=1, e=0" has three true values, so `odd` is true.
    flush();
    return outputs({{"odd", JsonValue::boolean(trues % 2 == 1)}, {"model", JsonValue::object(std::move(model))}});
  }
  if (key == "logic" || key == "logic_words") {
    // Both keys share this branch. A second formula must hold under the same assignment as the
    // first.
    std::vector<std::string> formulas{text(in, "f")};
    if (in.contains("g")) formulas.push_back(text(in, "g"));
    // The second capability reads only the words true and false.
    if (key == "logic_words" && formulas.front().find_first_of("01") != std::string::npos)
      return ProcRefusal{"constants are written as words"};
    JsonValue witness = JsonValue::object({});
    const auto sat = satisfiable(formulas, &witness);
    // An empty result means the text could not be parsed and leads to a refusal. An unsatisfiable
    // formula is still a solved request, with `sat` false and an empty witness.
    if (!sat) return ProcRefusal{"not a formula"};
    return outputs({{"sat", JsonValue::boolean(*sat)}, {"witness", witness}});
  }
  if (key == "genes") {
    const auto capitals = [](const std::string& s) {
      return static_cast<double>(
          std::count_if(s.begin(), s.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }));
    };
    // The factor 10 makes the parents count differently, so swapping them changes the score.
    // "AaBb" and "AABB" give 2 + 10 * 4 = 42, and the other way round 4 + 10 * 2 = 24.
    return outputs({{"score", JsonValue::number(capitals(text(in, "p1")) + 10 * capitals(text(in, "p2")))}});
  }
  if (key == "cipher") {
    std::string shifted = text(in, "word");
    double weight = 0;
    // Changes the copy in place, so the weight must be taken from the letter before it is
    // overwritten. Other characters stay as they are and weigh nothing: "banana split" has 4
    // vowels and 7 consonants, so it weighs 15 and becomes "edqdqd vsolw".
    for (char& c : shifted) {
      if (std::isalpha(static_cast<unsigned char>(c))) {
        const char base = std::isupper(static_cast<unsigned char>(c)) ? 'A' : 'a';
        weight += std::string_view("aeiouAEIOU").find(c) != std::string_view::npos ? 2 : 1;
        // The remainder wraps the end of the alphabet: z is 25, 25 + 3 leaves 2, which is c. The
        // base keeps the case.
        c = static_cast<char>(base + (c - base + 3) % 26);
      }
    }
    return outputs({{"shifted", JsonValue::string(shifted)}, {"vowels", JsonValue::number(weight)}});
  }
  // Lengths include blanks. The added 1 makes the two words count differently: "hello world" and
  // "abc" give 11 * 4 = 44, swapped they give 3 * 12 = 36.
  if (key == "cipher2")
    return outputs({{"weight", JsonValue::number(static_cast<double>(text(in, "w1").size()) *
                                                 static_cast<double>(text(in, "w2").size() + 1))}});
  if (key == "quadratic") {
    const double a = number(in, "a"), b = number(in, "b"), c = number(in, "c");
    // Must come before the divisions by 2a below.
    if (a == 0) return ProcRefusal{"a must not be 0"};
    const double disc = b * b - 4 * a * c;
    // Real roots use the same form with an imaginary part of 0, so a reader of the outputs meets
    // one shape in both cases.
    const auto root = [](double re, double im) {
      return JsonValue::object({{"re", JsonValue::number(re)}, {"im", JsonValue::number(im)}});
    };
    const double re = -b / (2 * a);
    // The absolute value of a keeps d from being negative, so x1 is the smaller real root, or the
    // one with the positive imaginary part, for negative a as well. For 1, -2, 5 the discriminant
    // is -16, re is 1 and d is 2: the roots are 1 + 2i and 1 - 2i, and r is the square root of 5.
    const double d = std::sqrt(std::fabs(disc)) / (2 * std::fabs(a));
    if (disc >= 0)
      return outputs({{"x1", root(re - d, 0)},
                      {"x2", root(re + d, 0)},
                      {"r", JsonValue::number(std::max(std::fabs(re - d), std::fabs(re + d)))}});
    return outputs({{"x1", root(re, d)}, {"x2", root(re, -d)}, {"r", JsonValue::number(std::hypot(re, d))}});
  }
  if (key == "graph") {
    const auto& edges = std::get<InputEdges>(in.at("edges"));
    std::vector<std::string> nodes;
    double total = 0;
    // No route is searched. The distance is the sum of all edge weights, a missing weight counting
    // as 1, so "A-B 4, B-C 1, A-C 7" gives 12. The path is just the source followed by the target.
    for (const InputEdge& e : edges) {
      for (const std::string& n : {e.from, e.to})
        if (std::find(nodes.begin(), nodes.end(), n) == nodes.end()) nodes.push_back(n);
      total += e.weight.value_or(1);
    }
    JsonArray level;
    // One value per node in order of first appearance, placed halfway between integers: A, B, C
    // get 0.5, 1.5, 2.5.
    for (std::size_t i = 0; i < nodes.size(); ++i) level.push_back(JsonValue::number(static_cast<double>(i) + 0.5));
    return outputs(
        {{"dist", JsonValue::number(total)},
         {"path", JsonValue::array({JsonValue::string(text(in, "source")), JsonValue::string(text(in, "target"))})},
         {"level", JsonValue::array(std::move(level))}});
  }
  if (key == "points") {
    const auto& rows = std::get<InputMatrix>(in.at("X"));
    double mean = 0;
    // Uses the first column alone, so each row needs at least one entry. Dividing inside the loop
    // means an empty matrix causes no division.
    for (const auto& r : rows) mean += r[0] / static_cast<double>(rows.size());
    JsonArray cluster;
    // A point exactly on the mean goes to "b". First entries 0, 2, 2, 4 have the mean 2 and give
    // a, b, b, b.
    for (const auto& r : rows) cluster.push_back(JsonValue::string(r[0] < mean ? "a" : "b"));
    return outputs({{"cluster", JsonValue::array(std::move(cluster))}});
  }
  if (key == "arrows") {
    const auto& u = std::get<InputVector>(in.at("u"));
    const auto& v = std::get<InputVector>(in.at("v"));
    // The sum below reads entries 0 and 1 of both vectors, so other lengths are refused first.
    if (u.size() != 2 || v.size() != 2) return ProcRefusal{"two entries each"};
    return outputs({{"d", JsonValue::array({JsonValue::number(u[0] + v[0]), JsonValue::number(u[1] + v[1])})}});
  }
  if (key == "jump") {
    // A step from 0 to the line y = x at 3.3, a steep connected ramp there,
    // or a kink; an integer n adds a gentle slope of its own.
    const double x = number(in, "x");
    // A shape other than the three below leaves y at 0, plus the share of n.
    const std::string shape = text(in, "shape");
    // The input holds a 64-bit integer, so `number` could not read it.
    const double n = in.contains("n") ? static_cast<double>(std::get<std::int64_t>(in.at("n"))) : 0;
    double y = 0;
    if (shape == "step") y = x < 3.3 ? 0 : x;
    // Rises from 0 at 3.3 to 30 at 3.6 and stays flat on either side; x = 3.45 gives about 15.
    if (shape == "ramp") y = std::clamp(100 * (x - 3.3), 0.0, 30.0);
    // Both pieces give 3.3 at x = 3.3, so the value is continuous and only the slope changes, from
    // 1 to 4.
    if (shape == "kink") y = x < 3.3 ? x : 3.3 + 4 * (x - 3.3);
    return outputs({{"y", JsonValue::number(y + 0.1 * n)}});
  }
  if (key == "ranking" || key == "ranking_plain") {
    const double v = number(in, "v");
    const auto numbers = [](std::initializer_list<double> xs) {
      JsonArray out;
      for (double x : xs) out.push_back(JsonValue::number(x));
      return JsonValue::array(std::move(out));
    };
    // The comparison is strict, so a tie at v = 5 leaves the second alternative best. v = 6 gives
    // the order 1, 2, 3 and the scores 6, 5, 2. The plain key returns the same values; the two
    // differ in the roles declared in the pack.
    return outputs({{"best", JsonValue::number(v > 5 ? 1 : 2)},
                    {"count", JsonValue::number(3)},
                    {"order", v > 5 ? numbers({1, 2, 3}) : numbers({2, 1, 3})},
                    {"scores", numbers({v, 5, 2})}});
  }
  if (key == "echo") {
    // Copies the entries, so what the test set is still there for the next run.
    std::vector<std::pair<std::string, JsonValue>> entries(echo_outputs().as_object().begin(),
                                                           echo_outputs().as_object().end());
    return outputs(std::move(entries));
  }
  // Reached when a key has no branch above, for example after adding a procedure to the pack
  // alone.
  return ProcInternalError{};
}

}  // namespace fixture_detail

inline const Model& fixture_model() {
  // Built on the first call and shared afterwards, so its address stays valid for the budgets that
  // point to it. A pack that fails to load throws with the loader's message, and the next call
  // tries again.
  static const Model model = [] {
    auto pack = load_pack(kFixturePack);
    if (!pack) throw std::runtime_error(pack.error());
    return Model{std::move(*pack), &fixture_detail::run};
  }();
  return model;
}

// A figures request on the fixture with its first answer known: the budget
// (2000 work units a run, a clock that never moves) and the context.
struct FixtureRequest {
  // Holds a pointer to the shared model rather than a model of its own.
  figures::SweepBudget budget;
  figures::FigureContext context;
};

// Throws unless the request is solved, so a test with bad inputs stops here with the key and
// message. Outputs for the echo capability must be set before this call, because the first answer
// is computed inside it.
inline FixtureRequest fixture_request(const std::string& key, const RequestInputs& inputs,
                                      std::uint64_t max_runs = 400) {
  FixtureRequest r;
  const Answer answer = answer_request(fixture_model(), key, inputs, std::nullopt);
  if (answer.outcome != Outcome::Solved) throw std::runtime_error(key + ": " + answer.message);
  r.budget.model = &fixture_model();
  r.budget.key = key;
  // Returns the same time on each call, so no time passes and a sweep's result cannot depend on
  // the speed of the machine.
  r.budget.clock = [] { return figures::FigureTime{}; };
  r.budget.unit_cost = 2000;
  r.budget.max_runs = max_runs;
  // Takes the same key and inputs as the answer above; mixing in others would describe a request
  // that was not answered.
  r.context = figures::figure_context(fixture_model(), key, inputs, answer);
  return r;
}

// Numbers, edges and matrices are all passed as text here, in the order given. The bindings are
// non-const references so that the moves really take the strings out of the parameter.
inline RequestInputs texts(std::vector<std::pair<std::string, std::string>> named) {
  RequestInputs out;
  for (auto& [name, text] : named) {
    auto& input = out.emplace_back();
    input.first = std::move(name);
    input.second = std::move(text);
  }
  return out;
}

// One request per kind of figure the fixture reaches through the driver.
struct FixtureExample {
  // The key may occur more than once in the list, as it does for "assign" with two and with five
  // values.
  std::string key;
  RequestInputs inputs;
};
// Returns a new list on each call, so a test may change its copy freely.
inline std::vector<FixtureExample> fixture_examples() {
  return {
      {"line", texts({{"a", "2"}, {"x", "4"}, {"b", "-1"}})},
      {"picks", texts({{"mode", "mid"}, {"v", "2"}})},
      {"assign", texts({{"v", "a=1, b=0"}})},
      {"assign", texts({{"v", "a=1, b=0, c=1, d=1, e=0"}})},
      {"logic", texts({{"f", "a & b"}, {"g", "a | b"}})},
      {"genes", texts({{"p1", "AaBb"}, {"p2", "AABB"}})},
      {"cipher", texts({{"word", "banana split"}})},
      {"cipher2", texts({{"w1", "hello world"}, {"w2", "abc"}})},
      {"quadratic", texts({{"a", "1"}, {"b", "-2"}, {"c", "5"}})},
      {"graph", texts({{"edges", "A-B 4, B-C 1, A-C 7"}, {"source", "A"}, {"target", "C"}})},
      {"points", texts({{"X", "0 0; 1 1; 2 0; 3 1; 4 0"}, {"w", "1, -1"}, {"b", "0.5"}, {"p", "2, 3"}})},
      {"arrows", texts({{"u", "1, 0"}, {"v", "0, 1"}})},
  };
}

}  // namespace tarnek::figures_test
