#include "ask/scan.h"

#include "ask/shapes.h"
