#include "engine/formula.h"

namespace tarnek {

Answer answer_formula(const Model&, const Relation&, std::string_view, const RequestInputs&,
                      const std::optional<std::string>&) {
  return internal_error_answer();
}

}  // namespace tarnek
