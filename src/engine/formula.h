#pragma once
// Engine-internal. The formula road: a capability given as a relation of the
// pack, solved for the quantity asked for.
#include <optional>
#include <string>
#include <string_view>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/request.h"

namespace tarnek {

// Answers a request whose key names `relation`: the given quantities are
// read into SI units, defaults filled in, the target chosen and solved for.
Answer answer_formula(const Model& model, const Relation& relation, std::string_view key, const RequestInputs& inputs,
                      const std::optional<std::string>& target);

// The unit text of a kind as the pack declares it ("1" for a dimensionless
// kind); empty for an unknown kind.
std::string kind_unit_text(const Model& model, std::string_view kind);

}  // namespace tarnek
