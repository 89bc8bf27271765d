#pragma once
// The user's appearance scheme, in place of the desktop platform's setting: the
// environment variable ORVIX_APPEARANCE_SCHEME. Null when it is not set.
#include <QString>

QString ReadAppearanceScheme();
