/*
 * Shows the cached tick-size schedule in a three-column list. FillList takes a sorted copy from
 * ScheduleRows and turns each row into text with CellText; CompareRows alone decides the order.
 * Nothing is written back to the cache.
 */
#include "windows/quotes/TickSizeDlg.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/global/NumberFormat.h"
#include "core/global/SharedObjects.h"
#include "platform/Appearance.h"
#include "platformgui/ListCtrl.h"
#include "windows/quotes/TopTenIds.h"

using namespace TopTenIds;

CTickSizeDlg::CTickSizeDlg(CWnd* parent) : CDialog(IddTickSize, parent) {}

QRgb CTickSizeDlg::JapanRowBack()
{
    return IsUnskinnedBuild() ? qRgb(224, 224, 224) : qRgb(12, 12, 12);
}

// Defined here because the header only forward-declares CTickSizeRow, and destroying the vector
// needs the full type.
CTickSizeDlg::~CTickSizeDlg() = default;

CListCtrl* CTickSizeDlg::List() const
{
    return GetDlgItemAs<CListCtrl>(IdcTickSizeList);
}

int CTickSizeDlg::CompareRows(const CTickSizeRow& a, const CTickSizeRow& b)
{
    const int byMarket = QString::compare(a.m_market, b.m_market, Qt::CaseSensitive);
    if (byMarket != 0) return byMarket < 0 ? -1 : 1;
    // A negative limit marks the unlimited band, so it has to be tested before the plain
    // comparison, which would put it first.
    if (a.m_upperBound < 0) return 1;
    if (b.m_upperBound < 0) return -1;
    return a.m_upperBound < b.m_upperBound ? -1 : 1;
}

std::vector<CTickSizeRow> CTickSizeDlg::ScheduleRows()
{
    std::vector<CTickSizeRow> rows;
    for (const auto& [market, list] : GlobalCache().m_tickSizes)
        rows.insert(rows.end(), list.begin(), list.end());
    // The sort asks only for "less than 0". Two equal limits give 1 both ways, so neither counts
    // as less and the stable sort keeps their cached order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CTickSizeRow& a, const CTickSizeRow& b) { return CompareRows(a, b) < 0; });
    return rows;
}

QString CTickSizeDlg::CellText(const CTickSizeRow& row, int column)
{
    switch (column) {
    case 0: return row.m_market;
    case 1:
        return row.m_upperBound < 0 ? PageUtil::Text(IdsTickUnlimited, "Unlimited")
                                    : NumberFormat().FormatNumber(row.m_upperBound, 0, 6, true);
    case 2: return NumberFormat().FormatNumber(row.m_tick, 0, 6, true);
    default: return {};
    }
}

bool CTickSizeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CListCtrl* list = List();
    if (!list) return true;
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    const QRect client = list->GetWidget()->contentsRect();
    // The width is shared out in sixths as 1, 3 and 2, with the remainder going to the first
    // column: 320 pixels give w 53 and r 2, so 55, 159 and 106.
    const int w = (client.width() - list->GetScrollBarWidth()) / 6;
    const int r = (client.width() - list->GetScrollBarWidth()) % 6;
    list->InsertColumn(0, PageUtil::Text(IdsTickExch, "Exch"), LVCFMT_CENTER, w + r);
    list->InsertColumn(1, PageUtil::Text(IdsTickLimit, "Price Limit (inc)"), LVCFMT_RIGHT, 3 * w);
    list->InsertColumn(2, PageUtil::Text(IdsTickSize, "Tick Size"), LVCFMT_RIGHT, 2 * w);
    FillList();
    return true;
}

void CTickSizeDlg::FillList()
{
    CListCtrl* list = List();
    if (!list) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    list->DeleteAllItems();
    // Cell texts and the market test below both read m_rows, so list row i is m_rows[i].
    m_rows = ScheduleRows();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int item = list->InsertItem(int(i), CellText(m_rows[i], 0));
        list->SetItemText(item, 1, CellText(m_rows[i], 1));
        list->SetItemText(item, 2, CellText(m_rows[i], 2));
        if (m_rows[i].m_market == QLatin1String("JP")) list->SetItemBkColor(item, QColor(JapanRowBack()));
    }
    QApplication::restoreOverrideCursor();
}
