#include "controls/FontChoice.h"

#include <QFontDialog>

#include "platformgui/Wnd.h"

bool FontChoice::Run(CWnd* parent, const QFont& initial, QFont& chosen, Hook hook)
{
    if (hook) return hook(initial, chosen);
    bool ok = false;
    chosen = QFontDialog::getFont(&ok, initial, parent ? parent->GetWidget() : nullptr, QString(),
                                  QFontDialog::DontUseNativeDialog);
    return ok;
}
