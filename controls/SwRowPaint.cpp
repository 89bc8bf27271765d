/*
 * Decides whether a row's quote is stale and draws its alert icons and tick history. AlertIcons
 * turns the row's state into a string of letters, and both DrawAlertIcons and AlertIconAt work
 * from that string and IconPitch. Drawing and hit testing therefore agree only as long as they
 * share both.
 */
#include "controls/SwRowPaint.h"

#include <QPainter>

#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/trading/SwRow.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/QtColour.h"

namespace SwRowPaint {

bool IsStale(const QString& symbol)
{
    return Global().IsQuoteStale(symbol);
}

bool IsStale(const CSwRow& row)
{
    // The quote pointer is tested first, as the later part reads through it. A row without a quote
    // does not count as stale.
    return row.m_pQuote && !row.IsTitle() && !row.IsSpread() && (row.m_pQuote->m_linkLost || IsStale(row.m_strSymbol));
}

COLORREF StaleText()
{
    return GetDarkThemeColor(17);
}

// The order of these tests is the order on screen, and absent icons leave no gap: a row with news
// and a trading state gives "NH", with H in slot 1.
QString AlertIcons(const CSwRow& row)
{
    QString icons;
    if (row.m_bFlags & CSwRow::NewsFlag) icons += u'N';
    if (row.m_bFlags & CSwRow::CustomAlert) icons += u'A';
    if (row.MocImbalance()) icons += u'M';
    if (row.IntradayImbalance()) icons += u'I';
    if (row.TradingState()) icons += u'H';
    if (row.OpenImbalance()) icons += u'O';
    if (row.OpeningIndicator()) icons += u'P';
    return icons;
}

QChar AlertIconAt(const CSwRow& row, int x)
{
    const QString icons = AlertIcons(row);
    // Here x counts from the cell's left edge. Values below 1 need their own case, because integer
    // division would round -1 / IconPitch to 0 and hit the first icon.
    const int slot = x < 1 ? -1 : (x - 1) / IconPitch;
    return slot >= 0 && slot < icons.size() ? icons[slot] : QChar();
}

void DrawAlertIcon(QPainter& p, const QRect& icon, QChar letter, int code)
{
    // COLORREF keeps red in the lowest byte, so 0x0000C0 is a dark red and 0xC67200 a blue. A
    // matching code below overrides the letter's colour.
    COLORREF back = 0xC67200;
    switch (letter.unicode()) {
    case u'A': back = 0x0080FF; break;
    case u'H': back = 0x0000C0; break;
    case u'P': back = 0x00A0A0; break;
    default: break;
    }
    // A seen indicator (all its bits set) is drawn grey.
    if (code == CSwRow::ImbalanceBuy) back = 0x008000;
    else if (code == CSwRow::ImbalanceSell) back = 0x0000C0;
    else if (code == CSwRow::ViewedCode) back = 0x606060;
    p.fillRect(icon, QColorFromRef(back));
    p.setPen(Qt::white);
    p.drawText(icon, Qt::AlignCenter, QString(letter));
}

void DrawAlertIcons(QPainter& p, const QRect& cell, const CSwRow& row, bool atTop)
{
    const QString icons = AlertIcons(row);
    if (icons.isEmpty() || cell.width() < 1) return;
    p.save();
    if (atTop) p.setClipRect(cell);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < icons.size(); ++i) {
        // The icon is 13 pixels high, so starting 6 above the centre line centres it.
        const QRect icon(cell.left() + 1 + i * IconPitch, atTop ? cell.top() + 1 : cell.center().y() - 6, 13, 13);
        // At the top, an icon may be cut off by the clip; otherwise it must fit whole, so the
        // first one needs a cell at least 15 pixels wide.
        if (atTop ? icon.left() > cell.right() : icon.right() >= cell.right()) break;
        int code = 0;
        switch (icons[i].unicode()) {
        case u'M': code = row.MocImbalance(); break;
        case u'I': code = row.IntradayImbalance(); break;
        case u'H': code = row.TradingState(); break;
        case u'O': code = row.OpenImbalance(); break;
        case u'P':
            // An opening indicator passes on just its seen state; otherwise the code stays 0 and
            // the letter's colour applies.
            if (row.OpeningIndicator() == CSwRow::ViewedOpening) code = CSwRow::ViewedCode;
            break;
        default: break;
        }
        DrawAlertIcon(p, icon, icons[i], code);
    }
    p.restore();
}

void DrawTrend(QPainter& p, const QRect& cell, const CSwRow& row, bool quotes)
{
    if (row.IsTitle() || row.IsSpread() || row.m_strSymbol.isEmpty()) return;
    const auto bars = [&](const std::array<COLORREF, CSwRow::TickHistory>& ticks, int top, int height) {
        for (int i = 0; i < CSwRow::TickHistory; ++i) {
            // A zero colour marks an empty slot, so black cannot be drawn as a tick.
            if (!ticks[size_t(i)]) continue;
            // Multiplying before dividing makes each slice end where the next begins, with no gaps
            // when the width does not divide evenly.
            const int left = cell.left() + cell.width() * i / CSwRow::TickHistory;
            const int right = cell.left() + cell.width() * (i + 1) / CSwRow::TickHistory;
            p.fillRect(QRect(left, top, right - left, height), QColorFromRef(ticks[size_t(i)]));
        }
    };
    if (!quotes) {
        bars(row.m_crLastTicks, cell.top(), cell.height());
    } else {
        // The ask half takes the odd pixel: a height of 15 gives 7 for bid and 8 for ask.
        const int half = cell.height() / 2;
        bars(row.m_crBidTicks, cell.top(), half);
        bars(row.m_crAskTicks, cell.top() + half, cell.height() - half);
    }
}

} // namespace SwRowPaint
