#include "app/frames/DialogLook.h"

#include <QPalette>
#include <QWidget>

#include "platformgui/QtColour.h"
#include "platformgui/Wnd.h"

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
    palette.setColor(QPalette::WindowText, QColorFromRef(colour));
    palette.setColor(QPalette::Text, QColorFromRef(colour));
    control->GetWidget()->setPalette(palette);
}

} // namespace DialogLook
