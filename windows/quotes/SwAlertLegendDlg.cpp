/*
 * Fills a legend list with one text row per entry of a fixed table and paints the icon column by
 * hand. Rows supplies the descriptions with an empty key text, and the custom-draw handler uses
 * the list's row number as an index into the same table, so icon and text belong together only
 * while the list stays in table order.
 */
#include "windows/quotes/SwAlertLegendDlg.h"

#include <QPainter>

#include "controls/SwRowPaint.h"
#include "core/trading/SwRow.h"
#include "platform/Resources.h"
#include "platformgui/ListCtrl.h"
#include "windows/quotes/StockWatchDlgIds.h"

using namespace StockWatchDlgIds;

namespace {
constexpr int kLegendResumed = 1, kLegendHalted = 2, kLegendDelayed = 3;
}

// The row number is the index here, but the text offset is not: the three viewed entries share
// offset 3, so entry 7 shows the same words as entry 3 and offsets 7 and 11 are skipped.
const CAlertLegendDlg::Entry CAlertLegendDlg::Entries[EntryCount] = {
    {u'A', 0, IdsSwLegendFirst + 0},
    {u'N', 0, IdsSwLegendFirst + 1},
    {u'P', 0, IdsSwLegendFirst + 2},
    {u'P', CSwRow::ViewedCode, IdsSwLegendFirst + 3},
    {u'H', kLegendResumed, IdsSwLegendFirst + 4},
    {u'H', kLegendHalted, IdsSwLegendFirst + 5},
    {u'H', kLegendDelayed, IdsSwLegendFirst + 6},
    {u'H', CSwRow::ViewedCode, IdsSwLegendFirst + 3},
    {u'I', CSwRow::ImbalanceNoImbalance, IdsSwLegendFirst + 8},
    {u'I', CSwRow::ImbalanceBuy, IdsSwLegendFirst + 9},
    {u'I', CSwRow::ImbalanceSell, IdsSwLegendFirst + 10},
    {u'I', CSwRow::ViewedCode, IdsSwLegendFirst + 3},
    {u'M', CSwRow::ImbalanceNoImbalance, IdsSwLegendFirst + 12},
    {u'M', CSwRow::ImbalanceBuy, IdsSwLegendFirst + 13},
    {u'M', CSwRow::ImbalanceSell, IdsSwLegendFirst + 14},
    {u'O', CSwRow::ImbalanceNoImbalance, IdsSwLegendFirst + 15},
    {u'O', CSwRow::ImbalanceBuy, IdsSwLegendFirst + 16},
    {u'O', CSwRow::ImbalanceSell, IdsSwLegendFirst + 17},
};

CAlertLegendDlg::CAlertLegendDlg(CWnd* owner)
    : CLegendDlg(IddSwAlertLegend, IdcSwLegendList, owner, {IdsSwLegendColIcon, IdsSwLegendColText, 5})
{
    MapNotifyMsg(IdcSwLegendList, NM_CUSTOMDRAW, [this](NMHDR* hdr, LRESULT* result) { *result = OnCustomDraw(hdr); });
}

CAlertLegendDlg* CAlertLegendDlg::Open(CWnd* owner, CAlertLegendDlg*& slot)
{
    return OpenIn(slot, owner, [&] { return new CAlertLegendDlg(owner); });
}

QList<QPair<QString, QString>> CAlertLegendDlg::Rows() const
{
    QList<QPair<QString, QString>> rows;
    for (const Entry& entry : Entries)
        rows.append({QString(), LoadResString(entry.text)});
    return rows;
}

LRESULT CAlertLegendDlg::OnCustomDraw(void* draw)
{
    auto& cd = *static_cast<NMLVCUSTOMDRAW*>(draw);
    // The control asks in stages. Without these two notify answers, first for the list and then
    // for each item, the per-cell call that paints the icon would not come.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
    const int row = int(cd.nmcd.dwItemSpec);
    if (cd.nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM) || cd.iSubItem != 0 || row < 0 ||
        row >= EntryCount || !cd.nmcd.hdc)
        return CDRF_DODEFAULT;
    QPainter& p = *cd.nmcd.hdc;
    const QRect cell = cd.nmcd.rc;
    p.save();
    // The handler ends with CDRF_SKIPDEFAULT, so the background and the right and bottom grid
    // lines of this cell have to be painted here too.
    p.fillRect(cell, cd.clrTextBk);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawLine(cell.topRight(), cell.bottomRight());
    p.drawLine(cell.bottomLeft(), cell.bottomRight());
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    // Six pixels on either side of the centre pixel give the 13 by 13 icon square.
    const QRect icon(cell.center().x() - 6, cell.center().y() - 6, 13, 13);
    SwRowPaint::DrawAlertIcon(p, icon, Entries[row].icon, Entries[row].code);
    p.restore();
    return CDRF_SKIPDEFAULT;
}
