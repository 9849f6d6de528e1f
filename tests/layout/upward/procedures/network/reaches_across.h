#pragma once
// A family reaching past another family's own header, and one through it.
#include "procedures/lp/internal.h"
#include "procedures/lp/lp.h"
