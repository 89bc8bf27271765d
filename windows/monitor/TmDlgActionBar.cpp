/*
 * Runs the quick action bar: it decides which buttons an order allows, computes where the bar and
 * the row menu go, and passes button presses to the monitor. UpdateButtons must run for an order
 * before the bar is used, because it stores the record id that Press later hands to the host
 * callbacks. The bar is hidden rather than closed, so one window serves one order after another.
 */
#include "windows/monitor/TmDlgActionBar.h"

#include <QEvent>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/OrderTexts.h"

using namespace MonitorDlgsIds;

namespace {
// Hides the bar when it loses activation while the bar asks for it.
class ActionDeactivateFilter : public QObject {
public:
    // The bar's widget is the parent, so Qt deletes the filter together with it.
    explicit ActionDeactivateFilter(CTmActionDlg* bar) : QObject(bar->GetWidget()), m_bar(bar) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowDeactivate && m_bar->m_bHideOnDeactivate) m_bar->ShowWindow(SW_HIDE);
        // The event is only watched, never consumed, so the widget still handles it.
        return false;
    }

private:
    CTmActionDlg* m_bar;
};

// This bit and the next have the same value but belong to different words: released is tested in
// m_OrderFlags, complex in m_OrderFlags2.
constexpr qint32 ActionReleasedBit = 0x8;
constexpr qint32 ActionComplexBit = 0x8;
constexpr qint32 ActionLegBit = 0x10;
constexpr qint32 ActionPendingCancel = 1;
constexpr quint32 ActionPriceFeature = 0x40000000;
constexpr int ActionCancelRetrySeconds = 10;

struct ActionPriceButton {
    int id;
    double offset;
};
constexpr ActionPriceButton ActionPriceButtons[] = {
    {IdcAbPlus1, 0.01}, {IdcAbPlus2, 0.02}, {IdcAbPlus5, 0.05}, {IdcAbMinus1, -0.01}, {IdcAbMinus2, -0.02}, {IdcAbMinus5, -0.05},
};
} // namespace

CTmActionDlg::CTmActionDlg(CWnd* frame) : CDialog(TemplateId, frame), m_pFrame(frame)
{
    for (const auto& b : ActionPriceButtons)
        MapCommand(b.id, [this, id = b.id] { Press(id); });
    for (int id : {IdcAbBid, IdcAbAsk, IdcAbMkt, IdcAbCancel})
        MapCommand(id, [this, id] { Press(id); });
}

bool CTmActionDlg::Create()
{
    return CDialog::Create(TemplateId, m_pFrame);
}

bool CTmActionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The filter needs the widget, so it is installed here and not in the constructor.
    GetWidget()->installEventFilter(new ActionDeactivateFilter(this));
    for (const auto& b : ActionPriceButtons)
        if (CWnd* w = GetDlgItem(b.id)) {
            QPalette p = w->GetWidget()->palette();
            p.setColor(QPalette::ButtonText, b.offset > 0 ? QColor(0, 128, 0) : QColor(128, 0, 0));
            w->GetWidget()->setPalette(p);
        }
    return true;
}

int CTmActionDlg::UpdateButtons(const COrderUpdateItem* order, const State& state)
{
    m_nRecordId = order ? order->m_RecordId : 0;
    m_bComplex = order && order->m_Instrument == 'O' && (order->m_OrderFlags2 & ActionComplexBit);
    int flags = 0;
    if (order && state.selectedRows == 1 && order->m_LvsQty > 0 && !(order->m_OrderFlags2 & ActionLegBit)) {
        const TimeValue updated = ParseDateTimeYmdHms(order->m_UpdateTime);
        // An order with a pending cancel gets its buttons back after 10 seconds: updated at second
        // 100, it is still blocked at 109 and free at 110. If the update time cannot be read,
        // there is no retry.
        const bool retry = updated && state.serverTime - updated >= ActionCancelRetrySeconds;
        if (order->m_Status != ActionPendingCancel || retry) flags |= Base;
    }
    // Price actions require Base, so an order that cannot be cancelled cannot be repriced either.
    if ((flags & Base) && !(order->m_OrderFlags & ActionReleasedBit) && !IsMarketPriceType(order->m_PriceType) &&
        (state.features4 & ActionPriceFeature) && !state.priceActionPending)
        flags |= Price;
    // The flags can be asked for before the window exists; then only the controls are left alone.
    if (GetSafeHwnd()) {
        for (const auto& b : ActionPriceButtons)
            GetDlgItem(b.id)->EnableWindow(flags & Price);
        GetDlgItem(IdcAbMkt)->EnableWindow(flags & Price);
        // A complex option order keeps the offset and market buttons but gets no bid or ask.
        for (int id : {IdcAbBid, IdcAbAsk})
            GetDlgItem(id)->EnableWindow((flags & Price) && !m_bComplex);
        GetDlgItem(IdcAbCancel)->EnableWindow(flags & Base);
    }
    return flags;
}

QPoint CTmActionDlg::PlaceAbove(QPoint click, QSize bar, const QRect& screen)
{
    // QRect::right() is the last pixel inside, hence the + 1. On a screen 1920 wide a bar of 200
    // starts at 1720 at most.
    const int left = qMin(click.x(), screen.right() + 1 - bar.width());
    const int top = qMax(0, click.y() - 6 - bar.height());
    return {left, top};
}

int CTmActionDlg::MenuTop(QPoint click, int menuHeight, const QRect& bar, const QRect& screen)
{
    // For a bar from y 64 to 93 the excluded band is 58 to 99. A click at 100 with room below
    // opens the menu at 100. For a click at 1000 on a screen 1080 high, with the bar at 964 to
    // 993, a menu of 300 fits nowhere below and opens at 958 - 300 = 658.
    const QRect excluded = bar.adjusted(-6, -6, 6, 6);
    if (click.y() + menuHeight <= screen.bottom() + 1 && (click.y() >= excluded.bottom() + 1 || click.y() + menuHeight <= excluded.top()))
        return click.y();
    if (excluded.bottom() + 1 + menuHeight <= screen.bottom() + 1) return excluded.bottom() + 1;
    return qMax(screen.top(), excluded.top() - menuHeight);
}

void CTmActionDlg::Press(int id)
{
    ShowWindow(SW_HIDE);
    // Copied before the callbacks run, as they may lead to UpdateButtons storing another id.
    const int record = m_nRecordId;
    if (id == IdcAbCancel) {
        if (m_host.cancel) m_host.cancel(record);
        return;
    }
    if (!m_host.priceAction) return;
    for (const auto& b : ActionPriceButtons)
        if (b.id == id) return m_host.priceAction(record, MoveBy, b.offset);
    // Reached only by ids without an offset; what is neither bid nor ask is market.
    m_host.priceAction(record, id == IdcAbBid ? AtBid : id == IdcAbAsk ? AtAsk : AtMarket, 0);
}

bool CTmActionDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Swallowed and reported as handled, so a close request does not destroy the bar.
    if (message == WM_CLOSE) {
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}
