#pragma once
// CNysePlus30SecDlg (dialog 162, "NYSE+ 30-Second Rule Violation"): an order the server returned
// under the 30-second rule. It counts down, once a second, the seconds until the order may go
// unchanged: "Send As &NYSE" ends it with SendAsNyse (101), "&Send as Is" (enabled from 0 on)
// with SendAsIs (100), "Do No&t Send", Esc and the close box with IDCANCEL.
#include <QString>
#include <functional>

#include "controls/JuxStatic.h"
#include "controls/OrderWarningDlg.h"
#include "protocol/texts/DateTexts.h"

class CNysePlus30SecDlg : public COrderWarningDlg {
public:
    static constexpr UINT TemplateId = OrderDialogsIds::IddNysePlus30Sec;
    static constexpr int SendAsIs = 100;
    static constexpr int SendAsNyse = 101;
    static constexpr UINT_PTR CountdownTimer = 4;

    // orderTime: the order's OrderTime ("yyyyMMddHHmmss"); the order is not owned and must
    // outlive the dialog.
    CNysePlus30SecDlg(const COrderMsg& order, const QString& orderTime, CWnd* pParent = nullptr);

    // The server's time; unset: the global services' server time.
    std::function<TimeValue()> m_clock;

    // "BUY 100 MSFT MKT NYSE".
    static QString OrderText(const COrderMsg& order);
    // The whole seconds left of the 30 after the order time (0 at the least).
    static qint64 Remaining(TimeValue orderTime, TimeValue now);

    bool OnInitDialog() override;
    // One tick of the countdown: the seconds left shown, "&Send as Is" enabled from 0 on.
    void Tick();

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:

    const COrderMsg& m_order;
    TimeValue m_orderTime;
    CJuxStatic m_countdown;
};
