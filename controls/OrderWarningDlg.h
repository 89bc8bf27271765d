#pragma once
// COrderWarningDlg: the base of the dialogs that show one order before or instead of sending it
// (confirmation, order-check warnings, exchange-rules rejects): the order line in a bold copy of
// its font, the system icon, and centring over the warning owner window.
#include <QString>

#include "controls/OrderDialogsIds.h"
#include "platformgui/Dialog.h"

class COrderMsg;

class COrderWarningDlg : public CDialog {
public:
    enum class Icon { Warning, Information };

    // The window the dialog centres over (the order window, or the first window of a local
    // program's thread); null: the dialog's parent, else the screen.
    CWnd* m_pWarnOwner = nullptr;
    // Shown instead of the line the dialog writes from the order, when not empty.
    QString m_orderLine;

    // Side text, quantity and symbol: "BUY 100 MSFT".
    static QString OrderHead(const COrderMsg& order);
    // The order's price text as the order windows write it ("MKT", "25.5", ...).
    static QString PriceText(const COrderMsg& order);

protected:
    COrderWarningDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}
    // Centres (when asked), makes the order line bold, sets the icon and shows the line.
    void InitWarning(const QString& orderLine, Icon icon, bool centre = true);
    // Bold copy of a control's own font.
    void MakeBold(int id);
};
