#pragma once
// InputValue: one request input read by its declared type, as the procedure
// hook receives it. Header-only (standard library only).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace tarnek {

struct InputEdge {
  std::string from;
  std::string to;
  std::optional<double> weight;
  friend bool operator==(const InputEdge&, const InputEdge&) = default;
};

using InputVector = std::vector<double>;
using InputMatrix = std::vector<std::vector<double>>;  // rows of one length
using InputEdges = std::vector<InputEdge>;             // all weighted or none

// The alternatives are in tag order: the variant index is the tag.
enum class InputTag : std::size_t { Number, Integer, Text, Boolean, Vector, Matrix, Edges };

using InputValue = std::variant<double,        // Number: the value in SI units
                                std::int64_t,  // Integer
                                std::string,   // Text (also a choice, spelled as declared)
                                bool,          // Boolean
                                InputVector, InputMatrix, InputEdges>;

inline InputTag input_tag(const InputValue& v) { return static_cast<InputTag>(v.index()); }

inline InputValue number_input(double x) { return InputValue(std::in_place_index<0>, x); }
inline InputValue integer_input(std::int64_t i) { return InputValue(std::in_place_index<1>, i); }
inline InputValue text_input(std::string s) { return InputValue(std::in_place_index<2>, std::move(s)); }
inline InputValue boolean_input(bool b) { return InputValue(std::in_place_index<3>, b); }
inline InputValue vector_input(InputVector v) { return InputValue(std::in_place_index<4>, std::move(v)); }
inline InputValue matrix_input(InputMatrix m) { return InputValue(std::in_place_index<5>, std::move(m)); }
inline InputValue edges_input(InputEdges e) { return InputValue(std::in_place_index<6>, std::move(e)); }

// The map handed to the procedure hook: one entry per input the request gave.
using InputMap = std::unordered_map<std::string, InputValue>;

}  // namespace tarnek
