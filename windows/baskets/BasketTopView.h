#pragma once
// CBasketTopView: the basket window's top pane: the order defaults of a send (side, account,
// destination, quantity, price, price type, stop price, time in force, multiplier and delta) above
// the grid of the window's baskets with their figures (issues, quantities and values at the last,
// bid and ask). It counts the basket symbols' quote subscriptions, makes a basket of dropped text,
// and sends the selected basket: one basket message, then one order per row through the order
// road.
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "app/frames/JuxColumn.h"
#include "controls/GridCtrl.h"
#include "controls/GridPanes.h"
#include "controls/ListCombos.h"
#include "controls/EditCombos.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/UpDown.h"

class CBasketFrame;
class CTemplate;
class COrderMsg;

class CBasketTopView : public GridPane::CPaneForm {
public:
    enum Col {
        ColName,
        ColIssues,
        ColQty,
        ColTtlQty,
        ColMult,
        ColDelta,
        ColValLast,
        ColValBid,
        ColValAsk,
        ColIndexType,
        ColIndexSym,
        ColDivisor,
        ColumnCount
    };

    explicit CBasketTopView(CBasketFrame& frame);

    void OnInitialUpdate() override;
    CGridCtrl& Grid() { return m_grid; }

    // ---- rows and figures
    void Refresh();
    void RecalcBasket(CTemplate* basket);
    void RecalcAll();
    void OnPeriodicRefresh();
    void AddSymbolRefs(const CTemplate* basket);
    void ReleaseSymbolRefs(const CTemplate* basket);
    void DropUnusedSymbols();
    int SymbolRefs(const QString& symbol) const;
    CTemplate* GetSelectedBasket() const;
    bool HasSelection() const { return GetSelectedBasket() != nullptr; }
    // Selects the row of the basket (the grid's focus).
    void SelectBasket(const CTemplate* basket);
    void ShowBasketFactors(const CTemplate* basket);

    // ---- fields
    void FillAccounts();
    void FillDestinations();
    void ApplyDefaults();
    void ApplyPriceSteps();
    QString SideText() const;
    QString PaneText(int id) const;
    void SetPaneText(int id, const QString& text);

    // ---- columns
    GridPane::Columns GetColumns() const;
    void SetupColumns(const GridPane::Columns& columns);
    void SaveColumns(const QString& section, const QString& file) const;
    int GridColumnOf(int id) const { return id >= 0 && id < ColumnCount ? m_indexOfType[size_t(id)] : -1; }
    int ColumnIdOf(int col) const;
    static QString Heading(int id);

    // ---- send
    void SendBasket(CTemplate* basket);
    // 0 when the order can be sent, else the text id of the first reason it cannot.
    UINT WhyNotSendable(COrderMsg& order, const QString& priceText) const;
    bool IsOrderSendable(COrderMsg& order, const QString& priceText) const
    {
        return WhyNotSendable(order, priceText) == 0;
    }
    // The pane's fields a send reads once at its start.
    struct CSendPane {
        QString side, acct, dest, price, tif, priceType, stopPrice;
    };
    CSendPane ReadSendPane() const;
    // One order a row that passes the item checks, in row order; each row that does not is counted
    // and given a line of the failure text ("%s\t%d\t%s\t%s\n": symbol, quantity, destination, reason).
    std::vector<std::unique_ptr<COrderMsg>> BuildOrders(const CTemplate& basket, const CSendPane& pane,
                                                        const QString& basketId, int& failures,
                                                        QString& failureText) const;
    bool IsSending() const { return m_sending; }
    // The failure text of the last send (a line a row), for the report.
    QString m_lastFailures;

    // ---- dropped text
    bool DropText(const QString& text);

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnIdleUpdateCmdUI(WPARAM wParam) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool PreTranslateMessage(MSG* pMsg) override;

private:
    bool OnGridEvent(QObject* target, QEvent* e);
    void ShowPopup(QPoint global, bool heading);
    void SortBy(int col);
    void UpdateSideColours();
    void UpdateEnabling();
    void OnSelectionMaybeChanged();
    void StepSpin(UINT spin, int delta);
    void OnPriceChosen();

    CBasketFrame& m_frame;
    CGridCtrl m_grid;
    CBuySellCombo m_side;
    CAcctCombo m_acct;
    CDestCombo m_dest;
    CQtyEdit m_qty;
    CPriceSpinCombo m_price;
    CTypeCombo m_priceType;
    CPriceSpinCombo m_stopPrice;
    CTifCombo m_tif;
    CDoubleEdit m_mult;
    CDoubleEdit m_delta;
    GridPane::CGridEvents m_events;
    GridPane::CHeadingDrag m_headingDrag;
    GridPane::CHeadingClick m_headingClick;
    std::vector<int> m_indexOfType;
    std::map<QString, int> m_symbolRefs;
    const CTemplate* m_lastSelected = nullptr;
    int m_sortCol = -1;
    bool m_sortAscending = true;
    bool m_sending = false;
    bool m_updating = false;
    bool m_gridReady = false;
};
