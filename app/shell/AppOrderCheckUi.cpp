#include "app/shell/AppOrderCheckUi.h"

#include "app/frames/SharedDialogs.h"
#include "app/shell/MainFrame.h"
#include "platformgui/MessageBox.h"

bool CAppOrderCheckUi::AskYesNo(CRegBase*, const QString& caption, const QString& text, bool warning)
{
    const UINT style = MB_YESNO | (warning ? MB_ICONEXCLAMATION | MB_DEFBUTTON2 : MB_ICONQUESTION);
    return ::ShowMessageBox(GetMainFrame(), text, caption, style) == IDYES;
}

// ---- account checks

void CAppOrderCheckUi::ShowExposureViolation(CDataSocket* client, CRegBase* window, const COrderMsg& msg,
                                             const QString& line, const ExposureViolation& v)
{
    const auto& show = SharedDialogs().showExposureLimit;
    if (!show) {
        COrderCheckHostUi::ShowExposureViolation(client, window, msg, line, v);
        return;
    }
    CWnd* owner = dynamic_cast<CWnd*>(window);
    if (!owner) owner = GetMainFrame();
    show(owner, msg, v.required, v.available, v.symbolLevel, v.margin, v.floating, v.orderIncluded);
}
