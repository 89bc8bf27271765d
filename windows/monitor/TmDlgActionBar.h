#pragma once
// CTmActionDlg: the quick action bar, a small borderless modeless bar that the monitor shows beside
// the mouse when the trader right-clicks an order row. Its buttons move the order's price by a
// fixed amount, replace it at the bid, the ask or market, or cancel it. The bar holds the order by
// its record id; the monitor does the actions (the view's price action and the row's cancel).
#include <QPoint>
#include <QRect>
#include <functional>

#include "platformgui/Dialog.h"
#include "windows/monitor/MonitorDlgsIds.h"

class COrderUpdateItem;

class CTmActionDlg : public CDialog {
public:
    static constexpr UINT TemplateId = MonitorDlgsIds::IddTmActionBar;
    enum Flags { Base = 0x1, Price = 0x2 };
    // The price modes of the view's price action.
    enum Mode { MoveBy = 0, AtBid = 2, AtAsk = 3, AtMarket = 4 };

    // What the bar asks of the monitor.
    struct Host {
        // Applies the price action to the order (for Bid, Ask and MKT of a plain order after its quote).
        std::function<void(int recordId, int mode, double offset)> priceAction;
        std::function<void(int recordId)> cancel;
    };

    explicit CTmActionDlg(CWnd* frame);
    bool Create();

    // What the station and the view say besides the order.
    struct State {
        int selectedRows = 1;
        bool priceActionPending = false; // an earlier Bid/Ask/MKT still waits for its quote
        quint32 features4 = 0;
        qint64 serverTime = 0;          // seconds, the same clock as the order's update time
    };
    // The buttons' enabling for the order; no flag: the bar is not to be shown.
    int UpdateButtons(const COrderUpdateItem* order, const State& state);
    // Above the point, its bottom 6 pixels above it, inside the screen.
    static QPoint PlaceAbove(QPoint click, QSize bar, const QRect& screen);
    // The top of the row menu opened under the bar: at the click when it fits below, else above
    // the bar and its 6-pixel margin, so that the menu never covers the bar.
    static int MenuTop(QPoint click, int menuHeight, const QRect& bar, const QRect& screen);

    Host m_host;
    bool m_bHideOnDeactivate = true;
    int RecordId() const { return m_nRecordId; }

    bool OnInitDialog() override;
    void OnOK() override {} // Enter presses the focused button; the bar never closes with OK
    void OnCancel() override { ShowWindow(SW_HIDE); }

protected:
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void Press(int id);
    CWnd* m_pFrame;
    int m_nRecordId = 0;
    bool m_bComplex = false;
};
