#include "ask/reader.h"

#include "ask/reader_internal.h"
