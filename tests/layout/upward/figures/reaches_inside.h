#pragma once
// A library above the engine reaching into the engine's own headers, and
// one through its public face.
#include "engine/answer.h"
#include "engine/expr.h"
