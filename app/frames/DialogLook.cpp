#include "app/frames/DialogLook.h"

#include <QPalette>
#include <QWidget>

#include "platformgui/Wnd.h"

namespace {
QColor ToColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

namespace DialogLook {

void SetBold(CWnd* control)
{
    if (!control || !control->GetWidget()) return;
    QFont font = control->GetWidget()->font();
    font.setBold(true);
    control->GetWidget()->setFont(font);
}

void SetBoldColour(CWnd* control, COLORREF colour)
{
    SetBold(control);
    if (!control || !control->GetWidget()) return;
    QPalette palette = control->GetWidget()->palette();
    palette.setColor(QPalette::WindowText, ToColor(colour));
    palette.setColor(QPalette::Text, ToColor(colour));
    control->GetWidget()->setPalette(palette);
}

} // namespace DialogLook
