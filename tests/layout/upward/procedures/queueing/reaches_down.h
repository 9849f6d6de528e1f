#pragma once
// A family reaching past the capability layer into the runtime, and one
// through it.
#include "capability/result.h"
#include "runtime/ops.h"
