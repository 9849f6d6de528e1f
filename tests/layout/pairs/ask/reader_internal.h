#pragma once
#include "ask/reader.h"
