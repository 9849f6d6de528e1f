#pragma once
// The formula road: a capability given as a relation of the pack, solved for
// the quantity asked for.
#include <optional>
#include <string>
#include <string_view>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/request.h"

namespace tarnek {

Answer answer_formula(const Model& model, const Relation& relation, std::string_view key,
                      const RequestInputs& inputs, const std::optional<std::string>& target);

}  // namespace tarnek
