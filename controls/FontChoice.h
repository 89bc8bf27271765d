#pragma once
// The font choice of the settings dialogs: the font dialog (screen fonts, no effects), or the test's
// answer where a test has set one, and the font's description under the dialog's own texts
// ("%s %d pt", " Bold", " Italic").
#include <QFont>
#include <QString>
#include <functional>

class CWnd;
class QWidget;

namespace FontChoice {
// A test's answer to the font dialog (the initial font, the chosen one); false for a cancel.
using Hook = std::function<bool(const QFont& initial, QFont& chosen)>;
// True with the chosen font; false when the trader cancelled.
bool Run(CWnd* parent, const QFont& initial, QFont& chosen, const Hook& hook = {});
// The same over font: true with font the chosen one; false, font untouched, when the trader cancelled.
bool Choose(CWnd* parent, QFont& font, const Hook& hook = {});
// The font dialog over a widget, without a test's answer.
bool Choose(QWidget* parent, QFont& font);
// The face and point size through format, then bold and italic as the font has them.
QString Description(const QFont& font, const QString& format, const QString& bold, const QString& italic);
// The same for the settings pages' fonts, which the settings files may keep by pixel height: such a
// font is told in points at the settings' 96 pixels an inch, and " Bold" is for the bold weight itself.
QString PixelFontDescription(const QFont& font, const QString& format, const QString& bold, const QString& italic);
} // namespace FontChoice
