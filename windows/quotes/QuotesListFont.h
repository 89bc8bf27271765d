#pragma once
// The font of a quote window's list as its section keeps it: "SkinFont", a LOGFONT at the default
// 96 dots per inch.
#include <QFont>

#include "platform/LogFont.h"

namespace QuotesListFont {

QFont FromLogFont(const LOGFONTW& font);
LOGFONTW ToLogFont(const QFont& font);

} // namespace QuotesListFont
