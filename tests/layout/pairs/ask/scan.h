#pragma once
#include "ask/mention.h"
