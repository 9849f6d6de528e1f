#pragma once
// Helpers of the multi-criteria capabilities' tests: those every family's
// tests share.
#include "procedures/capability_answers.h"

namespace tarnek::decisions_test {

using namespace capability_test;

}  // namespace tarnek::decisions_test
