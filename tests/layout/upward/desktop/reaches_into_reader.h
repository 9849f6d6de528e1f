#pragma once
// The window reaching into the question reader's own headers, and one
// through its outside face.
#include "ask/reader.h"
#include "ask/question_scan.h"
