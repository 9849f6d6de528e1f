#pragma once
// A family's own header, reading the capability layer below it.
#include "capability/helpers.h"
