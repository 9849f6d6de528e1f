#pragma once
// Stand-in for the question reader, which is not in this build yet: it reads
// no question, as a reader that knows no capability would answer.
#include <string_view>

#include "json/json.h"

namespace tarnek {

// The ask result object of a question.
JsonValue answer_question(std::string_view question);

}  // namespace tarnek
