#pragma once
// Small builders and views for the LP tests: exact numbers from text,
// matrices written as "1 2; 3 4", the inputs of a capability held in one
// value, and a compact repr of exact results in which a Fraction shows as
// F(3/2) (so an int 0 and a Fraction 0 stay apart).
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "json/json.h"
#include "model/model_static.h"
#include "procedures/capability_answers.h"
#include "procedures/lp/capabilities.h"
#include "procedures/lp/lp.h"
#include "runtime/bignum.h"
#include "runtime/fraction.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace tarnek::lp_test {

// "1 -1/2 3" -> exact 1, -1/2, 3
inline RationalRow exact_row(const std::string& text) {
  std::istringstream in(text);
  RationalRow row;
  for (std::string word; in >> word;) row.push_back(*parse_fraction_text(word));
  return row;
}

// "1 2.5 -3" -> {1.0, 2.5, -3.0}
inline std::vector<double> floats(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> out;
  for (std::string word; in >> word;) out.push_back(std::stod(word));
  return out;
}

// The rows of "1 2; 3 4", each read by `read_row`; "" -> no rows.
template <class ReadRow>
auto rows_of(const std::string& text, ReadRow read_row) {
  std::vector<decltype(read_row(text))> rows;
  std::string rest = text;
  while (!rest.empty()) {
    const std::size_t semi = rest.find(';');
    const std::string row = rest.substr(0, semi);
    if (row.find_first_not_of(' ') != std::string::npos) rows.push_back(read_row(row));
    rest = semi == std::string::npos ? "" : rest.substr(semi + 1);
  }
  return rows;
}
inline RationalMatrix exact_matrix(const std::string& text) { return rows_of(text, exact_row); }

// The sense a choice's text names.
inline LpSense sense_of(std::string_view text) {
  for (std::size_t k = 0; k < kLpSenses.size(); ++k)
    if (kLpSenses[k] == text) return static_cast<LpSense>(k);
  ADD_FAILURE() << "no sense " << text;
  return LpSense::Maximize;
}
inline InputMatrix matrix(const std::string& text) { return rows_of(text, floats); }

// The inputs of an LP capability, held: in() views them as the procedure
// and the check receive them.
struct Program {
  std::string sense;
  std::vector<double> c;
  InputMatrix A;
  std::vector<double> b;
  std::optional<std::string> relations;  // absent: every row "<="

  Program(std::string sense_, const std::string& c_, const std::string& A_, const std::string& b_,
          const char* relations_ = nullptr)
      : sense(std::move(sense_)), c(floats(c_)), A(matrix(A_)), b(floats(b_)) {
    if (relations_ != nullptr) relations = relations_;
  }
  LpIn in() const {
    LpIn in{sense_of(sense), c, A, b, std::nullopt};
    if (relations) in.relations = *relations;
    return in;
  }
};

// The worked example: maximise 3x + 5y with x <= 4, 2y <= 12 and
// 3x + 2y <= 18.
inline Program worked_program() { return {"maximize", "3 5", "1 0; 0 2; 3 2", "4 12 18"}; }

// F(3), F(-1/2)
inline std::string shown(const mpq_class& q) { return "F(" + q.get_str() + ")"; }

// [F(1), F(2)], or [0, 0] for the int 0 in every entry.
inline std::string shown(const RationalRow& row, bool int_zeros = false) {
  std::string out = "[";
  for (std::size_t k = 0; k < row.size(); ++k) out += (k ? ", " : "") + (int_zeros ? "0" : shown(row[k]));
  return out + "]";
}

inline std::string shown(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t k = 0; k < texts.size(); ++k) out += (k ? ", " : "") + str_repr(texts[k]);
  return out + "]";
}

inline std::string shown(const std::vector<double>& xs) {
  std::string out = "[";
  for (std::size_t k = 0; k < xs.size(); ++k) out += (k ? ", " : "") + float_repr(xs[k]);
  return out + "]";
}

// The simplex method's five values: ('optimal', x, y, basis, dropped).
inline std::string shown(const SimplexOutcome& s) {
  const std::string dropped = std::to_string(s.dropped_rows);
  if (s.status == SimplexStatus::Infeasible) return "('infeasible', None, None, None, " + dropped + ")";
  if (s.status == SimplexStatus::Unbounded) return "('unbounded', None, None, None, " + dropped + ")";
  std::string basis = "[";
  for (std::size_t k = 0; k < s.basis.size(); ++k) basis += (k ? ", " : "") + std::to_string(s.basis[k]);
  return "('optimal', " + shown(s.x) + ", " + shown(s.y, s.y_all_int_zero) + ", " + basis + "], " + dropped + ")";
}

// The driver's result: {'value': ..., 'x': ..., 'p': ...} and the
// uniqueness flags when certified.
inline std::string shown(const ExactLpResult& r) {
  std::string out = "{'value': " + shown(r.value) + ", 'x': " + shown(r.x) + ", 'p': " + shown(r.p, r.p_all_int_zero);
  if (r.x_unique) out += std::string(", 'x_unique': ") + (*r.x_unique ? "True" : "False");
  if (r.p_unique) out += std::string(", 'p_unique': ") + (*r.p_unique ? "True" : "False");
  return out + "}";
}

inline std::string shown(const std::vector<RationalPoint>& points) {
  std::string out = "[";
  for (std::size_t k = 0; k < points.size(); ++k)
    out += (k ? ", " : "") + std::string("(") + shown(points[k].first) + ", " + shown(points[k].second) + ")";
  return out + "]";
}

// (corners, rays)
inline std::string shown(const Corners& c) { return "(" + shown(c.corners) + ", " + shown(c.rays) + ")"; }

inline std::string shown(const IntegerProgramOut& out) {
  return "{'optimal_value': " + float_repr(out.optimal_value) + ", 'x_one_optimal': " + shown(out.x_one_optimal) +
         ", 'nodes': " + std::to_string(out.nodes) + "}";
}

template <class T>
std::string shown(const Result<T>& r) {
  if (!r) return "error: " + r.error().message;
  return shown(*r);
}

// A request the capability refuses; the answer's message is the
// capability's name, ": ", this message and a full stop.
struct Refusal {
  const char* inputs;
  const char* message;
};

inline void expect_refusals(std::string_view key, std::string_view name, const std::vector<Refusal>& cases) {
  for (const Refusal& t : cases) {
    const Answer a = capability_test::ask(capability_test::request_text(key, t.inputs));
    EXPECT_EQ(a.outcome, Outcome::InvalidInput) << t.inputs;
    EXPECT_EQ(a.message, std::string(name) + ": " + t.message + ".") << t.inputs;
  }
}

}  // namespace tarnek::lp_test
