#include "app/shell/AppOrderCheckUi.h"

#include "app/frames/SharedDialogs.h"
#include "app/shell/MainFrame.h"
#include "platformgui/MessageBox.h"

// The order's window owns the questions about it: while one is up that window takes no second
// click, and when it closes the window (not the main one) comes back to the front.
CWnd* OrderCheckDialogOwner(CRegBase* window)
{
    if (auto* wnd = dynamic_cast<CWnd*>(window)) return wnd;
    return GetMainFrame();
}

bool CAppOrderCheckUi::AskYesNo(CRegBase* window, const QString& caption, const QString& text, bool warning)
{
    const UINT style = MB_YESNO | (warning ? MB_ICONEXCLAMATION | MB_DEFBUTTON2 : MB_ICONQUESTION);
    return ::ShowMessageBox(OrderCheckDialogOwner(window), text, caption, style) == IDYES;
}

// ---- the sale position rules' dialogs

bool CAppOrderCheckUi::ConfirmOpenSells(CDataSocket* client, CRegBase* window, const COrderMsg& order,
                                        const QString& header, const QString& line)
{
    const auto& confirm = SharedDialogs().confirmOpenSells;
    if (!confirm) return COrderCheckHostUi::ConfirmOpenSells(client, window, order, header, line);
    return confirm(OrderCheckDialogOwner(window), order);
}

int CAppOrderCheckUi::ShowPositionRules(CDataSocket* client, CRegBase* window, bool shortSale, bool strict,
                                        const QString& text, const QString& line, const QString& caption)
{
    const auto& show = SharedDialogs().showPositionRules;
    if (!show) return COrderCheckHostUi::ShowPositionRules(client, window, shortSale, strict, text, line, caption);
    return show(OrderCheckDialogOwner(window), shortSale, strict, line);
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
    show(OrderCheckDialogOwner(window), msg, v.required, v.available, v.symbolLevel, v.margin, v.floating, v.orderIncluded);
}
