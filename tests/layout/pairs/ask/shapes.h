#pragma once
#include "ask/scan.h"
