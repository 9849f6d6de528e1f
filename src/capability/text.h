#pragma once
// Texts of the procedures: names typed in edge lists and relations, the
// messages that quote them, and the runtime's text of a value where a
// procedure keys its memo by it:
//
//   runtime/text.h        strip_white_space, str_repr, float_repr, int_repr,
//                         value_str
//   runtime/codepoints.h  code points and their case (activity names)
//   runtime/regex.h       the pattern engine's white space (re_is_space,
//                         re_ascii_spaces), where relations are split as it
//                         splits them
//   json/utf8.h           is_utf8, next_code_point
//   text/chars.h          cut_for_message: a typed value as a message quotes
//                         it
#include "capability/result.h"
#include "json/utf8.h"
#include "runtime/codepoints.h"
#include "runtime/regex.h"
#include "runtime/text.h"
#include "text/chars.h"
