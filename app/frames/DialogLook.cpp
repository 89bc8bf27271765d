/*
 * Restyles dialog controls: a widget's current font or palette is copied, changed and set back, so
 * its other attributes stay, and message icons come from the application's style.
 */
#include "app/frames/DialogLook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "platform/Appearance.h"
#include "platformgui/QtColour.h"
#include "platformgui/Static.h"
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
    // SetBold returns quietly for a missing control or widget, so the test is repeated before the
    // palette is read.
    if (!control || !control->GetWidget()) return;
    QPalette palette = control->GetWidget()->palette();
    palette.setColor(QPalette::WindowText, QColorFromRef(colour));
    // Both roles are set because some widgets draw with Text instead of WindowText.
    palette.setColor(QPalette::Text, QColorFromRef(colour));
    control->GetWidget()->setPalette(palette);
}

void SetMessageIcon(CWnd& dialog, int iconId, QStyle::StandardPixmap picture)
{
    if (IsUnskinnedBuild()) return;
    if (auto* icon = dialog.GetDlgItemAs<CStatic>(iconId))
        icon->SetIcon(QApplication::style()->standardIcon(picture).pixmap(32, 32));
}

} // namespace DialogLook
