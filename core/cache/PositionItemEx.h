#pragma once
#include "core/trading/PositionItemEx.h"
