/*
 * Turns a row's flags and status codes into a string of icon letters and uses that string for
 * drawing and for hit-testing. Draw and IconAt both get it from Icons, so the nth letter is the
 * nth icon on screen and under the mouse. TakeClick then changes the row itself, and the next Draw
 * shows the result, since nothing is kept here between calls.
 */
#include "windows/quotes/TopTenAlertIcons.h"

#include <QPainter>
#include <QRect>

#include "core/trading/SwRow.h"
#include "platformgui/QtColour.h"

namespace TopTenAlertIcons {

QString Icons(const CSwRow& row)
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

namespace {

// An icon's background: its kind's colour, green or red by an imbalance side, grey once seen.
COLORREF TtIconBack(const CSwRow& row, QChar icon)
{
    int code = 0;
    // A COLORREF holds red in its lowest byte, so 0xC67200 is a blue and 0x0080FF an orange.
    COLORREF back = 0xC67200;
    switch (icon.unicode()) {
    case u'A': back = 0x0080FF; break;
    case u'M': code = row.MocImbalance(); break;
    case u'I': code = row.IntradayImbalance(); break;
    case u'H': code = row.TradingState(); back = 0x0000C0; break;
    case u'O': code = row.OpenImbalance(); break;
    case u'P':
        back = 0x00A0A0;
        if (row.OpeningIndicator() == CSwRow::ViewedOpening) code = CSwRow::ViewedCode;
        break;
    default: break;
    }
    if (code == CSwRow::ImbalanceBuy) return 0x008000;
    if (code == CSwRow::ImbalanceSell) return 0x0000C0;
    if (code == CSwRow::ViewedCode) return 0x606060;
    return back;
}

} // namespace

void Draw(QPainter& p, const QRect& cell, const CSwRow& row)
{
    const QString icons = Icons(row);
    if (icons.isEmpty() || cell.width() < 1) return;
    p.save();
    p.setClipRect(cell);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    for (int i = 0; i < icons.size(); ++i) {
        const QRect icon(cell.left() + 1 + i * Pitch, cell.top() + 1, Size, Size);
        // The clip cuts an icon that only partly fits. In a cell 30 pixels wide the third icon
        // starts at offset 29 and shows one pixel column; a fourth would start outside.
        if (icon.left() > cell.right()) break;
        p.fillRect(icon, QColorFromRef(TtIconBack(row, icons[i])));
        p.drawText(icon, Qt::AlignCenter, QString(icons[i]));
    }
    p.restore();
}

QChar IconAt(const CSwRow& row, int x)
{
    const QString icons = Icons(row);
    // Slot 0 covers x 1 to 14, including the gap pixel after the icon, and slot 1 starts at 15.
    // Without the test, x = 0 would also give slot 0, because -1 / 14 truncates to 0.
    const int slot = x < 1 ? -1 : (x - 1) / Pitch;
    return slot >= 0 && slot < icons.size() ? icons[slot] : QChar();
}

Click TakeClick(CSwRow& row, int x, bool mayOpenAlerts)
{
    if (!row.m_pQuote || row.m_strSymbol.isEmpty()) return Click::Nothing;
    const QChar icon = IconAt(row, x);
    if (icon == u'N') {
        row.m_bFlags &= quint8(~CSwRow::NewsFlag);
        return Click::News;
    }
    if (icon == u'A') {
        // The flag stays set here, so the icon remains until a click may open the alerts.
        if (!mayOpenAlerts) return Click::Nothing;
        row.m_bFlags &= quint8(~CSwRow::CustomAlert);
        return Click::Alerts;
    }
    if (!row.MocImbalance() && !row.IntradayImbalance() && !row.TradingState() && !row.OpenImbalance() &&
        !row.OpeningIndicator())
        return Click::Nothing;
    // Only groups already set are marked, otherwise a click would make icons appear for groups
    // with no alert.
    if (row.MocImbalance()) row.SetMocImbalance(CSwRow::ViewedCode);
    if (row.IntradayImbalance()) row.SetIntradayImbalance(CSwRow::ViewedCode);
    if (row.TradingState()) row.SetTradingState(CSwRow::ViewedCode);
    if (row.OpenImbalance()) row.SetOpenImbalance(CSwRow::ViewedCode);
    if (row.OpeningIndicator()) row.SetOpeningIndicator(CSwRow::ViewedOpening);
    return Click::ExchangeAlerts;
}

} // namespace TopTenAlertIcons
