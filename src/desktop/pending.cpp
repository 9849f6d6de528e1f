/*
 * Gives the same result object whatever the question: an unrecognized format, no inputs and a
 * fixed message, with capability and target left at their defaults.
 */
#include "desktop/pending.h"

namespace tarnek {

JsonValue answer_question(std::string_view) {
  return JsonValue::object({{"outcome", JsonValue::string("UNRECOGNIZED_FORMAT")},
                            {"capability", JsonValue()},
                            {"inputs", JsonValue::object()},
                            {"target", JsonValue()},
                            {"message", JsonValue::string("No capability reads this question.")}});
}

}  // namespace tarnek
