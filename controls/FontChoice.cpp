/*
 * Lets the user pick a font and puts a font into words. Both Choose forms write the caller's font
 * only when a choice was confirmed, and a hook given to Run replaces the dialog entirely.
 */
#include "controls/FontChoice.h"

#include <QFontDialog>
#include <QFontInfo>
#include <algorithm>

#include "platform/LogFont.h"
#include "platform/ResFormat.h"
#include "platformgui/Wnd.h"

namespace {
bool RunDialog(QWidget* parent, const QFont& initial, QFont& chosen)
{
    bool ok = false;
    // A cancelled dialog returns the initial font, so only ok tells the two outcomes apart.
    chosen = QFontDialog::getFont(&ok, initial, parent, QString(), QFontDialog::DontUseNativeDialog);
    return ok;
}
} // namespace

bool FontChoice::Run(CWnd* parent, const QFont& initial, QFont& chosen, const Hook& hook)
{
    if (hook) return hook(initial, chosen);
    return RunDialog(parent ? parent->GetWidget() : nullptr, initial, chosen);
}

bool FontChoice::Choose(CWnd* parent, QFont& font, const Hook& hook)
{
    QFont chosen;
    if (!Run(parent, font, chosen, hook)) return false;
    font = chosen;
    return true;
}

bool FontChoice::Choose(QWidget* parent, QFont& font)
{
    QFont chosen;
    if (!RunDialog(parent, font, chosen)) return false;
    font = chosen;
    return true;
}

QString FontChoice::Description(const QFont& font, const QString& format, const QString& bold, const QString& italic)
{
    // A font sized in pixels reports -1 points, so its size is then taken from the font actually
    // resolved.
    const int points = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    QString text = ResFormat(format, font.family(), points);
    // Heavier weights than Bold count as bold here, while PixelFontDescription adds the word for
    // exactly Bold.
    if (font.weight() >= QFont::Bold) text += bold;
    if (font.italic()) text += italic;
    return text;
}

QString FontChoice::PixelFontDescription(const QFont& font, const QString& format, const QString& bold,
                                         const QString& italic)
{
    // Points are pixels times 72 over the dots per inch: at 96, 16 pixels give 12 points. The
    // lower bound of 1 covers an unset pixel size of -1.
    const int points =
        font.pointSize() > 0 ? font.pointSize() : MulDiv(std::max(1, font.pixelSize()), 72, LOGPIXELSY_DEFAULT);
    QString text = ResFormat(format, font.family(), points);
    if (font.weight() == QFont::Bold) text += bold;
    if (font.italic()) text += italic;
    return text;
}
