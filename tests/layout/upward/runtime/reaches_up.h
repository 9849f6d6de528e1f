#pragma once
// The runtime reaching up into the engine.
#include "engine/input_value.h"
