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

void ApplyDarkColours(CWnd* dialog)
{
    if (!dialog || !dialog->GetWidget()) return;
    QPalette p = dialog->GetWidget()->palette();
    const QColor window(45, 45, 45), text(230, 230, 230), base(30, 30, 30), button(64, 64, 64);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, window);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Button, button);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::Highlight, QColor(0, 114, 198));
        p.setColor(g, QPalette::HighlightedText, QColor(255, 255, 255));
    }
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Button, button);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    dialog->GetWidget()->setPalette(p);
    dialog->GetWidget()->setAutoFillBackground(true);
}

} // namespace DialogLook
