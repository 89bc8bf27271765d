// The stock watch's commands that open dialogs and windows of their own: a spread row from the spread
// list, the alert legend, and the basket window for the selected rows.
#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/SpreadDialogs.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/Resources.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"
#include "windows/quotes/StockWatchDlgIds.h"
#include "windows/quotes/StockWatchFrame.h"
#include "windows/quotes/StockWatchIds.h"
#include "windows/quotes/StockWatchList.h"
#include "windows/quotes/SwAlertLegendDlg.h"

void CStockWatchFrame::InsertSpreadFromList()
{
    CSpreadListDlg dlg(this);
    if (DoModalDialog(dlg) != IDOK) return;
    AddSpreadRow(dlg.SelectedName());
}

// Returns the index of the new row, or -1 when the name is blank or the symbol limit leaves no
// room; m_rows is untouched in both cases.
int CStockWatchFrame::AddSpreadRow(const QString& name)
{
    if (name.trimmed().isEmpty()) return -1;
    if (!m_rows.CanAddSymbol(name, SymbolLimit())) {
        ShowLimitMessage(LoadResString(StockWatchDlgIds::IdsSwSpreadLimit));
        return -1;
    }
    const std::vector<int> selected = SelectedRows();
    // A place is asked for only when exactly one row is selected; with none or several selected,
    // -1 is passed instead of a guess among them.
    const int at = m_rows.InsertSpread(selected.size() == 1 ? selected.front() : -1, name);
    // This comes before EnsureVisible because it gives the list its new item count; the list
    // cannot scroll to a row it does not know of yet.
    RowsChanged();
    if (m_pList) m_pList->EnsureVisible(at);
    return at;
}

void CStockWatchFrame::OpenAlertLegend()
{
    CAlertLegendDlg::Open(this, m_pAlertLegend);
}

QStringList CStockWatchFrame::BasketSymbols() const
{
    QStringList symbols;
    // Titles and rows without text are passed over, so two selected rows can yield one symbol or
    // none.
    for (int i : SelectedRows()) {
        const CSwRow* row = m_rows.Row(i);
        if (row && !row->m_strDisplay.isEmpty() && !row->IsTitle()) symbols << row->m_strDisplay;
    }
    return symbols;
}

bool CStockWatchFrame::CanOpenBasket() const
{
    // Counts selected rows, not symbols, which is why OpenBasket still tests for an empty symbol
    // list.
    return SelectedRows().size() >= 2 && !OrderEntryWindowOps().IsAlternateOrigin();
}

void CStockWatchFrame::OpenBasket(const QString& side)
{
    if (!CanOpenBasket()) return;
    const QStringList symbols = BasketSymbols();
    if (!symbols.isEmpty()) OrderEntryWindowOps().OpenBasketForSymbols(side, symbols);
}
