#pragma once
// CLoeView: the form of the List order entry window (form IddLoeView): the entry fields above,
// the grid of order rows below. A row is one prepared order (symbol, quantity, send mark and a
// price cell with the rest of its values); the entry fields change the selected rows, or all
// rows when none is selected. Send All hands the checked rows to the window manager one by one,
// paced at the order road's throttle by a timer, so the window stays responsive. The view keeps
// the acknowledged orders of the last send to cancel them, follows quotes while Active, and
// saves and restores itself in the window's section.
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <memory>
#include <vector>

#include "controls/EditCombos.h"
#include "controls/GridCtrl.h"
#include "controls/ListCombos.h"
#include "controls/PriceEdit.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "controls/ThemedButton.h"
#include "platformgui/UpDown.h"
#include "platformgui/View.h"
#include "protocol/orders/OrderMsgs.h"
#include "windows/orderentry/LoePriceCell.h"
#include "windows/orderentry/LoeRows.h"

class CAlert2Msg;
class CBaseMsg;
class CLoeFrame;
class COrderUpdateMsg;
class CQuoteMsg;
class CQuoteInfo;

class CLoeView : public CFormView {
public:
    // One acknowledged order of the last send.
    struct ORDERINFO {
        qint32 RecordId = 0;
        QString Acct, Sym;
    };
    // Logical columns.
    enum Column : int { ColSym = 0, ColQty = 1, ColPrice = 2, ColSend = 3 };

    CLoeView();
    ~CLoeView() override;

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // ---- opening and rows
    void LoadList(const QString& side, const QStringList& symbols, bool remember);
    void BuildRowsFromList();
    int AddSymbolRow(const QString& symbol);
    int AddRow(const CLoeRowValues& values);
    CLoeRowValues RowValues(int row) const;
    int RowCount() const { return m_grid.GetRowCount() - 1; }
    CLoePriceCell* PriceCell(int row) const;
    QString RowSymbol(int row) const;
    bool IsRowChecked(int row) const;
    void SetRowChecked(int row, bool on);
    // The grid row's cell text of a logical column.
    QString CellText(int row, int column) const;
    // The rows the entry fields change: the selected ones, else all.
    QList<int> AffectedRows() const;
    void SelectRows(const QList<int>& rows);

    // ---- defaults
    void SetRowDefaultPrice(CLoePriceCell& cell) const;
    QString GetDefaultAccount(const QString& symbol, const QString& destination) const;
    QString GetDefaultDestination(const QString& symbol) const;
    qint32 GetDefaultQuantity(const QString& symbol, const QString& account) const;
    void ResetEntryFields();
    void SetEntryDefaultPrice();
    void OnSideChanged();
    bool AreMarketsOpen() const;

    // ---- entry fields
    void ApplyQuantity();
    void ApplyStopPrice();
    void ApplyPriceType();
    void ApplyTif();
    void ApplyDestination();
    void ApplyAccount();
    void ApplyPriceText();
    void StepQuantity(int step);
    void StepPrice(double step);
    void CopyPriceToEntry(const CLoePriceCell& cell);
    void OnUndoAll();
    void OnClearSelections();

    // ---- sending
    void SendAllOrders();
    // Fills a new order as Send All builds it for the row; false when the row has no price cell.
    bool BuildRowOrder(int row, COrderMsg& order, const CQuoteInfo*& quote) const;
    // Empty when the row may go; otherwise why not.
    QString CheckRowOrder(COrderMsg& order, const CLoePriceCell& cell, const CQuoteInfo* quote) const;
    bool IsSending() const { return !m_pending.empty(); }
    int PendingCount() const { return int(m_pending.size()); }
    // Sends what the throttle allows now; the timer calls it until the queue is empty.
    void SendPending();
    int LastNotSent() const { return m_lastNotSent; }
    // Why each refused row of the last send was refused, by row.
    const QHash<int, QString>& RefusedRows() const { return m_refused; }

    // ---- the last round
    void ResetLastRound();
    void RecordLastRoundOrder(qint32 recordId, const QString& account, const QString& symbol);
    void OnOrderUpdate(const COrderUpdateMsg& update);
    void ForgetClosedOrder(const COrderUpdateMsg& update);
    void CancelLastRound();
    const std::vector<ORDERINFO>& LastRound() const { return m_lastRound; }

    // ---- quotes
    void SendQuoteSubscription(bool registering);
    void OnQuoteReply(CBaseMsg& reply);
    void OnQuoteUpdate(const CQuoteMsg& update);
    void OnAlertUpdate(const CAlert2Msg& alert);
    void RefreshDirtyRows();
    void OnStartStopQuotes();
    void SetActive(bool on);
    bool IsActive() const { return m_active; }
    void RebuildSymbolMaps();
    void ClearSymbolMaps();
    void RecomputeAllPrices();
    void RefreshGrid();
    int DirtyCount() const { return int(m_dirty.size()); }
    // Full repaints of the grid's rows since the counter was read (the drawing cost the
    // 250 ms tick keeps bounded).
    int TakeRowRepaints();

    // ---- settings and saving
    void LoadSettings(bool readSection);
    void LoadFields();
    void LoadOrders();
    void SaveState(bool commonOnly);
    void SaveOrders(const QString& section);
    CLoeColumns GetColumns() const;
    void ApplyColumns(const CLoeColumns& columns);
    void OnColumnMoved(int from, int to);
    void OnSettings();
    void FillDestinations();
    void FillAccounts();
    void FillPriceChoices();
    void FillTypes();
    void SizeGrid();
    void FitFrameToRows();

    CLoeEntryFields ReadEntryFields() const;
    void PutEntryFields(const CLoeEntryFields& fields);

    CGridCtrl& Grid() { return m_grid; }
    CBuySellCombo& SideField() { return m_side; }
    CQtyEdit& QtyField() { return m_qty; }
    CPriceSpinCombo& PriceField() { return m_price; }
    CPriceEdit& StopField() { return m_stop; }
    CTypeCombo& TypeField() { return m_type; }
    CTifCombo& TifField() { return m_tif; }
    CDestCombo& DestField() { return m_dest; }
    CAcctCombo& AccountField() { return m_account; }
    CThemedImageButton& KeepButton() { return m_keep; }
    CThemedImageButton& ActiveButton() { return m_activeButton; }
    bool IsKeep() const;
    void SetKeep(bool on);

    bool m_notSentBox = false;
    QString m_rememberedSide;
    QStringList m_rememberedSymbols;
    CLoeFrame* m_frame = nullptr;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnIdleUpdateCmdUI(WPARAM wParam) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The side field in the theme's side colours.
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;

private:
    void MapHandlers();
    void SetUpGrid();
    void ApplyStripes();
    void ApplyToolTips();
    void RecomputeCell(CLoePriceCell& cell) const;
    void LinkQuote(CLoePriceCell& cell, const QString& symbol) const;
    // The rows of a symbol (rows by symbol, or by root) repainted at the next tick, while the quotes
    // run and the update's market is one the station shows.
    void MarkRowsDirty(const QHash<QString, QList<int>>& rows, const QString& symbol, qint32 quoteService);
    void AddToRequest(class CQuoteRqstMsg& request, const QString& symbol) const;
    void SendRequest(class CQuoteRqstMsg& request, bool registering);
    void FinishSend();
    int GridColumn(int logical) const { return m_colOf[logical]; }
    QString SectionOrDefault() const;

    CBuySellCombo m_side;
    CQtyEdit m_qty;
    CSpinButtonCtrl m_qtySpin;
    CPriceSpinCombo m_price;
    CPriceEdit m_stop;
    CSpinButtonCtrl m_stopSpin;
    CTypeCombo m_type;
    CTifCombo m_tif;
    CDestCombo m_dest;
    CAcctCombo m_account;
    CThemedImageButton m_send, m_undo, m_clear, m_activeButton, m_keep, m_cancelLast;
    CGridCtrl m_grid;

    CLoePriceContext m_context;
    CLoeColumns m_columns;
    int m_colOf[4] = {0, 1, 2, 3};
    bool m_active = false;
    bool m_applying = false;
    std::vector<ORDERINFO> m_lastRound;
    QSet<int> m_dirty;
    QHash<QString, QList<int>> m_rowsBySymbol, m_rowsByRoot;
    int m_rowRepaints = 0;

    // Orders of a Send All not yet handed to the window manager.
    struct CPendingOrder {
        int row = 0;
        std::unique_ptr<COrderMsg> order;
        QString symbol;
    };
    std::deque<CPendingOrder> m_pending;
    QTimer m_sendTimer;
    qint64 m_sendSecond = -1;
    int m_sentThisSecond = 0;
    bool m_inSend = false;
    int m_lastNotSent = 0;
    int m_sendTotal = 0;
    QHash<int, QString> m_refused;
    // The temporary ids of the last send's orders not yet acknowledged.
    QSet<QString> m_sentTempIds;
};
