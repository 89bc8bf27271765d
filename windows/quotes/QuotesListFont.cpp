/*
 * Converts between Qt fonts in points and LOGFONT heights at 96 dots per inch: 12 points become a
 * height of -16, and 16 * 72 / 96 gives 12 again.
 */
#include "windows/quotes/QuotesListFont.h"

#include <algorithm>
#include <cstdlib>

namespace QuotesListFont {

QFont FromLogFont(const LOGFONTW& font)
{
    QFont f(QString::fromUtf16(font.lfFaceName));
    if (font.lfHeight != 0) f.setPointSize(std::max(1, MulDiv(std::abs(int(font.lfHeight)), 72, LOGPIXELSY_DEFAULT)));
    f.setBold(font.lfWeight >= FW_BOLD);
    f.setItalic(font.lfItalic != 0);
    return f;
}

LOGFONTW ToLogFont(const QFont& f)
{
    LOGFONTW font{};
    // One place stays free for the terminating zero that the cleared structure already holds.
    const QString face = f.family().left(LF_FACESIZE - 1);
    std::copy(face.utf16(), face.utf16() + face.size(), font.lfFaceName);
    const int pixels = f.pointSize() > 0 ? MulDiv(f.pointSize(), LOGPIXELSY_DEFAULT, 72) : std::max(1, f.pixelSize());
    font.lfHeight = -pixels;
    font.lfWeight = f.bold() ? FW_BOLD : FW_NORMAL;
    font.lfItalic = f.italic() ? 1 : 0;
    return font;
}

} // namespace QuotesListFont
