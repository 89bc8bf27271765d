#pragma once
// The basket window's client: the top bar (account, delta, multiplier, modifier, time in force,
// current basket), the basket buttons and list, the stock list with a check box per row, the
// basket-order list and the 21 order buttons. The stock list keeps the rows; the symbol map
// says which rows each symbol's quotes reach.
#include <QColor>
#include <QHash>
#include <array>
#include <QString>
#include <memory>
#include <vector>

#include "addons/basket/BasketOrders.h"
#include "addons/basket/BasketQuotes.h"
#include "addons/basket/BasketSend.h"
#include "addons/basket/IndexBaskets.h"
#include "addons/basket/PasteText.h"
#include "addons/common/basketdb/BasketSettings.h"
#include "platformgui/View.h"

class CBasketDb;
class CBasketIniStore;
class CBasketLink;
class CButton;
class CComboBox;
class CEdit;
class CListBox;
class CListCtrl;
class CSpinButtonCtrl;
class CStatic;
class CStatusBar;
class CDropTarget;

class CBasketWindow : public CView {
public:
    // Stock-list cells by column.
    using enum BasketQuotes::Cell;
    static constexpr int OrderButtons = 21;

    CBasketWindow(CBasketIniStore& ini, CBasketLink* link);
    ~CBasketWindow() override;

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void SetStatusBar(CStatusBar* bar) { m_status = bar; }
    // The basket database (owned by the frame); without one the window keeps unsaved baskets only.
    void SetDatabase(CBasketDb* db) { m_db = db; }

    // Accounts, the basket list and the basket buttons from the database.
    void ReadAccounts();
    void LoadBasketList();
    void LoadButtonValues();
    void FillIndexSharesMap();
    // A click on the basket list: the selected basket loaded.
    void OnBasketListClick();
    // Loads a saved basket's stocks into the list.
    void ReadStocksFromFile(qint32 basketNum);
    // The saved basket reloaded by its name, or the unsaved one's quotes registered again.
    void RefreshStockList();
    // The basket list's pop-up command: the selected basket and its stocks deleted, no question asked.
    void RemoveSelectedBasket();
    // "Add New Stock...": the Add Stock dialog; AddStock stores one stock from it.
    void OpenAddStock();
    void AddStock(const QString& symbol, const QString& quantity, const QString& destination);
    // "Edit Selected..." and a double click: the Edit Stock dialog for the selected row; ApplyEdit
    // stores its values (a saved basket's row in the database, then the list reloaded).
    void EditSelectedStock();
    void ApplyEdit(int row, const QString& symbol, const QString& quantity, const QString& destination,
                   const QString& modifier, const QString& tif);
    CListBox* BasketList() const { return m_basketList.get(); }
    CButton* LoadButton(int k) const { return m_load[size_t(k)].get(); }

    // The start's settings reading; runs the layout steps of an older basket.ini once.
    void LoadSettings(bool starting);
    // The layout writers of the close (widths, positions, button and column flags, lists); before
    // General Settings only the widths, positions and button flags.
    void SaveLayout(bool closing = true);
    // Lays out the controls for a client of that size, in pixels.
    void Arrange(int width, int height);

    // Paste and drop: the text parses into pending rows; Paste replaces the list with them.
    bool ProcessInputText(const QString& text);
    void PasteInputText();
    bool PasteClipboard();
    void NewBasket();
    // File > Save (the unsaved basket only) and Save As...: the list as a new basket.
    void SaveBasket(bool saveAs);
    // The rows as Save As stores them: symbol, the total quantity, destination.
    std::vector<std::pair<QString, std::pair<double, QString>>> RowsToSave() const;
    // After the dialog stored a basket: it becomes the current one.
    void SavedAs(qint32 basketNum, const QString& name);
    void ClearList();
    void SelectAll(bool check);
    void RemoveSelected();
    void RemoveAll();

    // Quantities.
    void CalcBasket();
    void SetMod();
    void SetTif();
    void UpdateBasketValue();

    // The order buttons: priced ones (0..17) or the plain BUY, SELL, SHORT (18..20).
    void EnableButtons(bool disableNormal);
    // A click of order button index: one order per checked row.
    void SendBasket(int index);
    void ArrangeOrderButtons();
    static int ButtonIndexForFlag(int position);
    static QString ButtonCaption(int index);
    // A colour as basket.ini keeps it (0x00BBGGRR; a system colour, top bit set, is the button face).
    static QColor StoredColor(qint32 stored);

    int CurrentBasketNum() const { return m_curBasketNum; }
    QString CurrentBasketName() const { return m_curBasketName; }
    CListCtrl* Stocks() const { return m_stocks.get(); }
    CListCtrl* BasketOrders() const { return m_baskets.get(); }
    CEdit* MultiplierBox() const { return m_percent.get(); }
    CEdit* DeltaBox() const { return m_delta.get(); }
    CEdit* ModBox() const { return m_mod.get(); }
    CComboBox* TifBox() const { return m_tif.get(); }
    CComboBox* AccountBox() const { return m_account.get(); }
    CButton* OrderButton(int index) const { return m_execute[size_t(index)].get(); }
    QString StatusText(int panel) const;
    // The rows each symbol's quotes reach (0-based).
    std::vector<int> RowsOf(const QString& symbol) const;
    IndexBaskets::CIndexData& IndexData() { return m_index; }
    BasketQuotes::CQuoteBook& Quotes() { return m_quotes; }

    // The quote object's events: values stored, cells flagged for the next tick.
    void OnQuoteSnap(const JuxQuoteSnap& snap) { m_quotes.OnSnap(snap); }
    void OnQuoteUpdate(const JuxQuoteUpdate& update) { m_quotes.OnUpdate(update); }
    // The 200-ms tick: the flagged quote cells, then the basket value.
    void QuoteTick();

    // The events object's order events: stored; the one-second tick shows them.
    void OnOrderUpdate(const JuxOrderUpdate& update);
    void OnOrderReject(const JuxOrderReject& reject);
    // The one-second tick: the queued rejections in one box (never a second box while one is
    // open), then the rebuild when orders changed.
    void SecondTick();
    // The basket-order list rebuilt from the orders, then valued.
    void UpdateBasketDisplay();
    // "% Filled", "Index" and "Side" of every listed basket.
    void RefreshBasketValues();
    BasketOrders::COrderBook& OrderBook() { return m_orderBook; }

    // The basket-order list's commands. A change cancels each open order first and sends its
    // replacement once orvix reports it done; an order whose cancel orvix refused stays open.
    void ModifySelectedBasket();
    void OnModifyBasketSend(double modifier, const QString& word);
    void CancelSelectedBasket();
    void CancelAllBaskets();
    // General Settings: the live flags and numbers it starts from, and the reload of basket.ini after
    // its OK (columns, buttons, rounding and quantities, decimals, lists).
    QString ItemsColsFlags() const { return m_itemsColsFlags; }
    QString InfoColsFlags() const { return m_infoColsFlags; }
    QString ButtonsFlags() const { return m_buttonsFlags; }
    int NumDecimals() const { return m_numDecimals; }
    int ShareRounding() const { return m_shareRounding; }
    // General Settings' rounding options take effect at once, for the next recompute.
    void SetShareRounding(int unit) { m_shareRounding = unit; }
    void ApplyGeneralSettings();
    // The two column flag strings rebuilt from the widths: a column dragged to width 0 counts hidden.
    void UpdateColumnDisplayStrings();
    // Basket Utilities: the orders known to the add-on forgotten (the list redrawn at once), or every
    // open one shown closed at the next refresh; the next basket and trade sequence numbers.
    void ClearTradingData();
    void MarkAllOrdersClosed();
    void SetBasketSeqNum(int n) { m_basketSeqNum = n; }
    void SetTradeSeqNum(int n) { m_tradeSeqNum = n; }
    int BasketSeqNum() const { return m_basketSeqNum; }
    int TradeSeqNum() const { return m_tradeSeqNum; }
    size_t PendingReplacements() const { return m_pending.size(); }
    const std::vector<BasketOrders::COrderRow>& OrderRows() const { return m_orderRows; }
    // The order symbols of the last rebuild.
    const QStringList& OrderSymbols() const { return m_orderSymbols; }

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    void OnContextMenu(CWnd* pWnd, QPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void CreateControls();
    void MapHandlers();
    void StockPopup(QPoint at);
    void AddPastedRow(const PasteText::Line& line);
    void RebuildSymbolRows();
    void OnSymbolEdited(int row, const QString& text);
    void SetStatus(int panel, const QString& text);
    void ApplyWidths(CListCtrl& list, const std::vector<double>& widths);
    std::vector<double> Widths(const CListCtrl& list) const;
    std::vector<int> Positions(const CListCtrl& list) const;
    void ApplyPositions(CListCtrl& list, const QString& stored, int count);
    void ShowBasketButtons(bool show);
    void OnLoadButton(int k);
    void StoreDefaultAccount(bool upper);
    void BasketPopup(QPoint at);
    const BasketOrders::COrderRow* SelectedOrderRow() const;
    // Sends the replacements whose old orders orvix has reported done.
    void SendReplacements();
    // Submits one order through the link; false, with the order's line and the reason added to
    // refused, when the call failed or the order was refused.
    bool Submit(const BasketSend::Order& order, std::vector<std::pair<QString, QString>>& refused);
    bool Confirm(bool ask, const QString& text, const QString& caption);
    // The "No Open Orders" warning with text when none is set; none.
    bool WarnNoOpenOrders(bool none, const QString& text);
    void ShowBasketOrders(bool show);
    void Step(int box, bool up);

    CBasketIniStore& m_ini;
    CBasketDb* m_db = nullptr;
    std::array<qint32, 4> m_buttonBasket{};
    std::array<QString, 4> m_buttonName;
    CBasketLink* m_link;
    CStatusBar* m_status = nullptr;
    std::unique_ptr<CComboBox> m_account, m_tif;
    std::unique_ptr<CEdit> m_delta, m_percent, m_mod;
    std::unique_ptr<CSpinButtonCtrl> m_deltaUpDown, m_percentUpDown, m_modUpDown;
    std::vector<std::unique_ptr<CStatic>> m_labels;
    std::unique_ptr<CStatic> m_labelName, m_basketListLabel;
    std::vector<std::unique_ptr<CButton>> m_load;
    std::unique_ptr<CListBox> m_basketList;
    std::unique_ptr<CButton> m_selectAll, m_deselectAll, m_clear;
    std::unique_ptr<CListCtrl> m_stocks, m_baskets;
    std::vector<std::unique_ptr<CButton>> m_execute;
    std::unique_ptr<CDropTarget> m_drop;

    int m_curBasketNum = -1;
    QString m_curBasketName = QStringLiteral("Basket");
    std::vector<PasteText::Line> m_pasteRows;
    BasketQuotes::CQuoteBook m_quotes;
    BasketOrders::COrderBook m_orderBook;
    std::vector<BasketOrders::COrderRow> m_orderRows;
    QStringList m_orderSymbols;
    QStringList m_rejectNotices;
    bool m_ordersChanged = false;
    bool m_showingRejects = false;
    bool m_showAllBaskets = false;
    bool m_confirmCancel = false;
    bool m_confirmChange = false;
    struct CReplacement {
        qint32 recordId = 0;
        BasketSend::Order order; // all but the price
        QString word;
        double modifier = 0;
    };
    std::vector<CReplacement> m_pending;
    std::vector<float> m_values;
    IndexBaskets::CIndexData m_index;

    QString m_itemsColsFlags, m_infoColsFlags, m_buttonsFlags;
    int m_shareRounding = 1;
    int m_numDecimals = 2;
    int m_tradeSeqNum = 1;
    int m_basketSeqNum = 1;
    CBasketSettings m_settings;
    bool m_confirmSend = false;
    bool m_useReserve = false;
    qint32 m_reserveQty = 100;
    int m_volThousands = 1;
    qint64 m_volThreshold = 1000000;
    bool m_showBasketInfo = true;
    bool m_loadingSettings = false;
    bool m_calcFailed = false;
    bool m_bulk = false;
    QString m_editSymbol;
    QSize m_client;
};
