#include "controls/FontChoice.h"

#include <QFontDialog>
#include <QFontInfo>

#include "platform/ResFormat.h"
#include "platformgui/Wnd.h"

QString FontDescription(const QFont& font, const QString& format, const QString& bold, const QString& italic)
{
    const int points = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    QString text = ResFormat(format, font.family(), points);
    if (font.weight() >= QFont::Bold) text += bold;
    if (font.italic()) text += italic;
    return text;
}

bool RunFontDialog(CWnd* owner, const QFont& from, QFont& chosen,
                   const std::function<bool(const QFont& from, QFont& chosen)>& answer)
{
    if (answer) return answer(from, chosen);
    bool ok = false;
    chosen = QFontDialog::getFont(&ok, from, owner ? owner->GetWidget() : nullptr, QString(),
                                  QFontDialog::DontUseNativeDialog);
    return ok;
}
