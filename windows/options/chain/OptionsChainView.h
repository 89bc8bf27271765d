#pragma once
// COptionsChainView: the upper pane of the options chain window. It shows the underlying's quote in
// a one-row grid and below it the chain grid: every option of the underlying that has not expired,
// one strike row per root, expiry and strike with the call on the left, a Description column in
// the middle and the put on the right, under one month header per expiry. Only the expanded months'
// options around the money are subscribed; quote updates mark rows dirty and the frame's 250 ms
// tick repaints them. It also holds the symbol and account boxes, the symbol tabs and the
// commands of the chain's rows.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "controls/EditCombos.h"
#include "controls/GridCtrl.h"
#include "controls/WindowDrag.h"
#include "platformgui/View.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/options/chain/OcSettings.h"

class COcCpDescCell;
class COptionsChainFrame;
class CPositionMsg;
class CQuoteInfo;
class CSwRow;
class QTabBar;

class COptionsChainView : public CFormView {
public:
    explicit COptionsChainView(COptionsChainFrame& frame);
    ~COptionsChainView() override;

    // Made as the splitter's pane (a child of parent with the id nID).
    bool CreatePane(CWnd* parent, int nID);
    void OnInitialUpdate() override;

    // ---- server traffic (from the frame)
    void OnQuoteReply(CQuoteRplyMsg& reply);
    void OnQuoteUpdate(const CQuoteMsg& update);
    void OnPositionMsg(const CPositionMsg& msg);
    void ApplyZeroBidFilter();
    void RedrawDirtyRows();
    void TickHighlights();
    void RefreshPositions();
    void ApplyAccount();
    void ForgetPositions();

    // ---- the chain
    void ClearChain();
    void ClearOptionRows();
    void SetCallQuote(int row, CQuoteInfo* quote);
    void SetPutQuote(int row, CQuoteInfo* quote);
    void ExpandMonth(int header, bool allStrikes, bool collect);
    void CollapseMonth(int header);
    void ExpandCollapseAll(bool expand, int limit, bool collect);
    void ToggleMonth(int row);
    // The month header at or above the row (0: none).
    int MonthHeaderOf(int row) const;
    bool IsMonthHeader(int row) const;
    bool IsStrikeRow(int row) const;
    bool IsOptionShown(const CSwRow& row) const;
    static bool IsMiniOption(const CSwRow& row);
    static bool IsJumboOption(const CSwRow& row);
    // The Description cell of a chain row (null for the header row).
    COcCpDescCell* DescCell(int row) const;
    // The option's key symbols that the spread monitor does not use, for an unsubscription.
    void AddUnsubscribe(CQuoteRqstMsg& request, const CSwRow* option) const;

    // ---- grids and settings
    void LoadSettings(bool full);
    void SaveSettings(const QString& section) const;
    // The chain grid's font (key SkinFont; the form's while none is kept): its rows and header
    // follow its height.
    QFont ChainFont() const;
    void SetChainFont(const QFont& font);
    void BuildChainColumns(bool clearRows);
    void BuildL1Columns();
    void OnColumnMoved(int gridId, int from, int to);
    void RepaintGrids();
    COLORREF GetRowBackColor(int row) const;
    void LayoutControls();
    // "Settings...": the Options Chain Settings sheet; after OK the chain is loaded again.
    void OnSettings();
    const COcSettings& Settings() const { return m_settings; }
    COcSettings& Settings() { return m_settings; }

    // ---- commands
    // The call or put under the chain grid's focus (none off a strike row or on the Description).
    CSwRow* GetFocusedOption() const;
    bool HasFocusedOption() const { return GetFocusedOption() != nullptr; }
    // The price side of the focused column: bid side 1, ask side 0; the price and exchange letter.
    struct CPriceSide {
        int bidSide = 0;
        double price = 0;
        char16_t exch = 0;
    };
    CPriceSide FocusedPriceSide() const;
    void OnOptionsOrderEntry();
    void OnSetLinkSymbol();
    void OnSwitchToFocusWindow();
    // A hot key of the table: only window actions; Focus To OE with the focused option.
    void OnHotKey(UINT id);
    void OnUpdateGreeks();
    void OnDoubleClick();
    void ShowStrikesOfMonth(bool all);
    // A spread command of the row menu (BUY or SELL of a type): its type id, legs and equity leg.
    struct CSpreadCommand {
        int typeId;
        int legs;
        bool equityLeg;
    };
    static CSpreadCommand SpreadCommandOf(UINT id);
    bool IsSpreadCommandEnabled(UINT id) const;
    void NewSpreadFromChain(UINT id);
    void ShowRowMenu(QPoint global);
    void ShowHeaderMenu(QPoint global, int col);
    // The right button on the chain grid's header row (or the form outside the grids) moves the
    // window with the pointer; a click on the header row opens its popup. True when the message is
    // the drag's.
    bool TranslateRightButton(const MSG& msg);

    // Neighbours of an option for the spread monitor (call: the call of the row found, else the put).
    CSwRow* NextStrikeSameExpiry(const CSwRow* option, bool call) const;
    CSwRow* PrevStrikeSameExpiry(const CSwRow* option, bool call) const;
    CSwRow* NextHigherStrikeLaterExpiry(const CSwRow* option, bool call) const;
    CSwRow* SameStrikeLaterExpiry(const CSwRow* option, bool call) const;
    CSwRow* OtherSide(const CSwRow* option) const;

    // ---- symbol tabs, boxes, drag and drop
    void AddSymbolTab(const QString& symbol);
    void LoadSymbolTabs(const QString& section);
    void SaveSymbolTabs(const QString& section) const;
    void ResortSymbolTabs();
    void RemoveTab(int index);
    void RemoveAllTabs();
    QStringList TabTexts() const;
    void FillAccountCombo();
    void OnAccountChosen();
    // A symbol drag text dropped on the chain: loads the option's underlying, or the symbol.
    bool OnDrop(const QString& text);
    QString BuildDragText(int row, int col) const;
    void OnSymbolEntered();

    // ---- reads
    COptionsChainFrame& Frame() const { return m_frame; }
    CSwRow* UnderlyingRow() const { return m_pUnderlyingRow.get(); }
    const QHash<QString, CSwRow*>& OptionRows() const { return m_mapOptionRows; }
    const QString& Account() const { return m_strAccount; }
    CGridCtrl& ChainGrid() { return m_chainGrid; }
    CGridCtrl& UnderlyingGrid() { return m_l1Grid; }
    const CGridCtrl& ChainGrid() const { return m_chainGrid; }
    CSymbolCombo& SymbolBox() { return m_symbolBox; }
    // The symbol box shows the symbol, all of it selected while its field has the focus.
    void ShowSymbol(const QString& symbol);
    CComboBox& AccountBox() { return m_accountBox; }
    QTabBar* Tabs() const { return m_tabs; }
    int DescCol() const { return m_nDescCol; }
    int CallCol(int kind) const { return m_nCallCol[kind]; }
    const std::set<int>& DirtyRows() const { return m_dirtyRows; }
    const CQuoteRqstMsg& FirstSubscription() const { return m_msgOptionSubscribe; }
    int m_nMenuTab = -1;

    // The symbol box's Enter and Backspace.
    bool PreTranslateMessage(MSG* pMsg) override;
    // The symbol box stands out (the theme's highlight) while its text is not the loaded underlying.
    void UpdateSymbolBoxColors();
    COLORREF SymbolBoxBack() const { return m_symBack; }
    COLORREF SymbolBoxText() const { return m_symText; }
    // The show/hide button of the spread monitor shows whether the monitor is in sight.
    void UpdateSpreadPaneIcon();
    quint32 SpreadPaneIconId() const { return m_spreadIconId; }

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnIdleUpdateCmdUI(WPARAM wParam) override;
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void MapCommands();
    void OnUnderlyingReply(const CQuoteItem& item);
    void OnOptionSnapshots(CQuoteRplyMsg& reply);
    void OnOptionList(CQuoteRplyMsg& reply);
    int InsertChainRow(CSwRow* call, CSwRow* put, int at, const QString& text, bool hidden);
    void FinishChainBuild();
    void InsertMonthHeaders();
    void UpdateMonthHeaders();
    void FitTextColumns();
    void RebuildRowIndex();
    void ReshadeRows();
    void LinkPosition(CSwRow& row, bool relink);
    void MarkDirty(const CSwRow* row);
    void ApplySideColumns(bool put);
    void SetColumnFormats(int row);
    int VisibleRowHeight() const;
    void ShowTabMenu(QPoint global);

    COptionsChainFrame& m_frame;
    CSymbolCombo m_symbolBox;
    COLORREF m_symBack = 0;
    COLORREF m_symText = 0;
    int m_spreadIconShown = -1;
    quint32 m_spreadIconId = 0;
    CComboBox m_accountBox;
    CGridCtrl m_l1Grid;
    CGridCtrl m_chainGrid;
    CWindowDrag m_drag;
    bool m_dragOnHeader = false;
    int m_dragHeaderCol = -1;
    QTabBar* m_tabs = nullptr;
    bool m_gridsReady = false;
    bool m_hasChainFont = false;
    QFont m_chainFont;
    bool m_bLoadingTabs = false;

    COcSettings m_settings;
    std::unique_ptr<CSwRow> m_pUnderlyingRow;
    std::vector<std::unique_ptr<CSwRow>> m_rows; // the option rows of the chain (owned)
    QHash<QString, CSwRow*> m_mapOptionRows;     // by key symbol
    std::set<int> m_dirtyRows;
    std::vector<bool> m_oddRow; // by grid row: its place among the visible rows is odd
    CQuoteRqstMsg m_msgOptionSubscribe;
    QString m_strAccount;
    int m_nDescCol = -1;
    std::array<int, OcColumns::SideKinds> m_nCallCol{};
    std::array<int, OcColumns::SideKinds> m_nPutCol{};
    std::array<int, OcColumns::L1Kinds> m_nL1Col{};
};
