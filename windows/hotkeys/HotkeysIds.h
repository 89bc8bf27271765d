#pragma once
// The hot-key and order-entry settings family's ids: dialog templates, controls, commands
// and texts of its pages and editors, each under its name.
#include "platform/WindowMessages.h"

namespace HotkeysIds {
} // namespace HotkeysIds
