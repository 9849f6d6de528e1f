#pragma once
// Helpers of the queueing capabilities' tests: those every family's tests
// share, whole answers of named doubles, and tampering with each measure.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "procedures/capability_answers.h"
#include "procedures/queueing/capabilities.h"

namespace tarnek::queueing_test {

using namespace capability_test;

// A named output and the value it must have.
struct Expected {
  const char* symbol;
  double value;
};

// The answer is SOLVED with exactly these outputs, in this order, each with
// exactly this double.
inline void expect_outputs(std::string_view key, std::string_view inputs, const std::vector<Expected>& expected) {
  const Answer a = ask(key, inputs);
  ASSERT_EQ(a.outcome, Outcome::Solved) << key << " " << inputs << ": " << a.message;
  std::vector<std::string> want;
  for (const Expected& e : expected) want.push_back(e.symbol);
  EXPECT_EQ(symbols(a), want) << key << " " << inputs;
  for (const Expected& e : expected) EXPECT_EQ(number(a, e.symbol), e.value) << key << " " << inputs << " " << e.symbol;
}

// The same, each output within a relative `tolerance` of its exact value.
inline void expect_outputs_near(std::string_view key, std::string_view inputs, const std::vector<Expected>& expected,
                                double tolerance) {
  const Answer a = ask(key, inputs);
  ASSERT_EQ(a.outcome, Outcome::Solved) << key << " " << inputs << ": " << a.message;
  std::vector<std::string> want;
  for (const Expected& e : expected) want.push_back(e.symbol);
  EXPECT_EQ(symbols(a), want) << key << " " << inputs;
  for (const Expected& e : expected)
    EXPECT_NEAR(number(a, e.symbol), e.value, tolerance * std::fabs(e.value))
        << key << " " << inputs << " " << e.symbol;
}

// Every float field of a result, by its output's name.
template <class Out>
std::span<const FloatField<Out>> float_fields();

template <>
inline std::span<const FloatField<Mm1Out>> float_fields() {
  static const FloatField<Mm1Out> fields[] = {{"rho", &Mm1Out::rho}, {"L", &Mm1Out::L},   {"Lq", &Mm1Out::Lq},
                                              {"W", &Mm1Out::W},     {"Wq", &Mm1Out::Wq}, {"P0", &Mm1Out::P0}};
  return fields;
}
template <>
inline std::span<const FloatField<Mg1Out>> float_fields() {
  static const FloatField<Mg1Out> fields[] = {
      {"rho", &Mg1Out::rho}, {"Lq", &Mg1Out::Lq}, {"L", &Mg1Out::L}, {"Wq", &Mg1Out::Wq}, {"W", &Mg1Out::W}};
  return fields;
}
template <>
inline std::span<const FloatField<ErlangBOut>> float_fields() {
  static const FloatField<ErlangBOut> fields[] = {{"blocking_probability", &ErlangBOut::blocking_probability},
                                                  {"carried_traffic", &ErlangBOut::carried_traffic},
                                                  {"lost_traffic", &ErlangBOut::lost_traffic}};
  return fields;
}
template <>
inline std::span<const FloatField<MmcOut>> float_fields() {
  static const FloatField<MmcOut> fields[] = {{"rho", &MmcOut::rho}, {"P_wait", &MmcOut::P_wait}, {"Lq", &MmcOut::Lq},
                                              {"Wq", &MmcOut::Wq},   {"W", &MmcOut::W},           {"L", &MmcOut::L},
                                              {"P0", &MmcOut::P0}};
  return fields;
}
template <>
inline std::span<const FloatField<StaffingOut>> float_fields() {
  static const FloatField<StaffingOut> fields[] = {{"servers", &StaffingOut::servers},
                                                   {"P_wait", &StaffingOut::P_wait},
                                                   {"Wq", &StaffingOut::Wq},
                                                   {"utilisation", &StaffingOut::utilisation}};
  return fields;
}
template <>
inline std::span<const FloatField<MmckOut>> float_fields() {
  static const FloatField<MmckOut> fields[] = {{"P_block", &MmckOut::P_block},
                                               {"lam_eff", &MmckOut::lam_eff},
                                               {"L", &MmckOut::L},
                                               {"Lq", &MmckOut::Lq},
                                               {"W", &MmckOut::W},
                                               {"Wq", &MmckOut::Wq},
                                               {"P0", &MmckOut::P0}};
  return fields;
}
template <>
inline std::span<const FloatField<RepairOut>> float_fields() {
  static const FloatField<RepairOut> fields[] = {
      {"L", &RepairOut::L},   {"Lq", &RepairOut::Lq}, {"lam_eff", &RepairOut::lam_eff}, {"W", &RepairOut::W},
      {"Wq", &RepairOut::Wq}, {"P0", &RepairOut::P0}, {"working", &RepairOut::working}};
  return fields;
}

// The field of Proc's result named `name`.
template <auto Proc>
auto field_named(std::string_view name) -> double OutOf<Proc>::* {
  const auto fields = float_fields<OutOf<Proc>>();
  const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == name; });
  if (it == fields.end()) {
    ADD_FAILURE() << "no field " << name;
    return fields.front().field;
  }
  return it->field;
}

// The residual of the answer to `inputs` with the field `name` scaled.
template <auto Proc, auto Check>
double residual_scaled(std::string_view key, std::string_view inputs, std::string_view name, double factor) {
  return residual_after<Proc, Check>(key, inputs, scaled(field_named<Proc>(name), factor));
}

// The residual of an untouched answer is within `clean`, and scaling any of
// `names` by 1 + 1e-6 takes it above 1e-9.
template <auto Proc, auto Check>
void expect_check_rejects_tampering(std::string_view key, std::string_view inputs,
                                    std::initializer_list<const char*> names, double clean = 1e-12) {
  EXPECT_LE((residual_after<Proc, Check>(key, inputs)), clean) << key << " " << inputs;
  for (const char* name : names)
    EXPECT_GT((residual_scaled<Proc, Check>(key, inputs, name, 1.000001)), 1e-9) << key << " " << inputs << " " << name;
}

}  // namespace tarnek::queueing_test
