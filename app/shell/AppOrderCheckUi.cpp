#include "app/shell/AppOrderCheckUi.h"

#include "app/shell/MainFrame.h"
#include "platformgui/MessageBox.h"

bool CAppOrderCheckUi::AskYesNo(CRegBase*, const QString& caption, const QString& text, bool warning)
{
    const UINT style = MB_YESNO | (warning ? MB_ICONEXCLAMATION | MB_DEFBUTTON2 : MB_ICONQUESTION);
    return ::ShowMessageBox(GetMainFrame(), text, caption, style) == IDYES;
}
