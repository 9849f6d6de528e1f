#pragma once
// Helpers of the assignment, transportation and flow tests: requests through
// the engine with their outputs as JSON texts, matrices written as
// "1 2; 3 4", a program shown as its dense rows, and the residual of a check.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "procedures/assignment/capabilities.h"
#include "procedures/capability_answers.h"
#include "runtime/text.h"

namespace tarnek::assignment_test {

using namespace capability_test;

// "1 2.5 -3" -> {1.0, 2.5, -3.0}
inline InputVector row_of(const std::string& text) {
  std::istringstream in(text);
  InputVector out;
  for (std::string word; in >> word;) out.push_back(std::stod(word));
  return out;
}

// "1 2; 3 4" -> {{1, 2}, {3, 4}}
inline std::vector<InputVector> matrix_of(const std::string& text) {
  std::vector<InputVector> rows;
  std::string rest = text;
  while (!rest.empty()) {
    const std::size_t semi = rest.find(';');
    rows.push_back(row_of(rest.substr(0, semi)));
    rest = semi == std::string::npos ? "" : rest.substr(semi + 1);
  }
  return rows;
}

// A refusal or error of a typed procedure as "error: message"; "answered"
// when it gave a result.
template <class Out>
std::string refusal_text(const Result<Out>& r) {
  return r ? "answered" : "error: " + r.error().message;
}

// The program as ('minimize', c, A, b, rel) with A written out row by row.
inline std::string program_text(const UnitProgram& lp) {
  std::vector<std::vector<int>> A(lp.rows(), std::vector<int>(lp.columns(), 0));
  for (std::size_t j = 0; j < lp.columns(); ++j)
    for (std::uint32_t k = lp.start[j]; k < lp.start[j + 1]; ++k) A[lp.entries[k].row][j] = lp.entries[k].sign;
  const auto floats = [](const std::vector<double>& xs) {
    std::string out = "[";
    for (std::size_t k = 0; k < xs.size(); ++k) out += (k ? ", " : "") + float_repr(xs[k]);
    return out + "]";
  };
  std::string rows = "[";
  for (std::size_t i = 0; i < A.size(); ++i) {
    rows += i ? ", [" : "[";
    for (std::size_t j = 0; j < A[i].size(); ++j) rows += (j ? ", " : "") + std::to_string(A[i][j]);
    rows += "]";
  }
  std::string rel = "[";
  for (std::size_t i = 0; i < lp.rel.size(); ++i)
    rel += std::string(i ? ", " : "") + (lp.rel[i] == LpRelation::Le ? "'<='" : lp.rel[i] == LpRelation::Ge ? "'>='" : "'='");
  return "('minimize', " + floats(lp.c) + ", " + rows + "], " + floats(lp.b) + ", " + rel + "])";
}

}  // namespace tarnek::assignment_test
