#pragma once
// CScannerTriggeredDlg (dialog 222): the modeless popup of a scanner rule with the Message action
// that fired on a market alert, shown without taking the focus: the message's symbol and the rule's
// comment as its title, the new high's or low's price and the change in bold. One per rule: a
// further firing of the rule renews the open popup in place. OK, Esc and the close box close it.
#include <QString>

#include "controls/TradeDialogsIds.h"
#include "platformgui/Dialog.h"

class CAlert;
class CAlert2Msg;

class CScannerTriggeredDlg : public CDialog {
public:
    static constexpr UINT TemplateId = TradeDialogsIds::IddScannerTriggered;

    // A firing: the rule's open popup renewed, or a new one.
    static void ShowFiring(CAlert& rule, const CAlert2Msg& msg);
    // The rule's open popup, null when none (the rule is told apart by its object, never read).
    static CScannerTriggeredDlg* OpenPopup(const CAlert* rule);

    CScannerTriggeredDlg(const CAlert& rule, const CAlert2Msg& msg);
    ~CScannerTriggeredDlg() override;

    bool OnInitDialog() override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void Fill(const CAlert& rule, const CAlert2Msg& msg);
    QString Caption() const { return m_caption; }
    QString PriceText() const { return m_price; }
    QString ChangeText() const { return m_change; }

private:
    const CAlert* m_rule;
    QString m_caption, m_price, m_change;
};
