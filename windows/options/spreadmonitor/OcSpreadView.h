#pragma once
// COcSpreadView: the spread monitor, the lower pane of the options chain window. Every spread is
// a spread row of the grid (its order fields) and, under it, a leg row over which lies the
// spread's own leg grid (one row per leg; a loaded list's leg grids get their windows when their
// rows first come into sight). The options chain creates spreads here with NewSpreadFromChain
// and hands it the quote updates, the "SpreadList" setting and its 250 ms tick; the view sends
// the selected ready spreads as multi-leg orders.
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "controls/GridCtrl.h"
#include "controls/GridPanes.h"
#include "platformgui/MessageBox.h"
#include "core/trading/SwRow.h"
#include "windows/options/spreadmonitor/SpreadList.h"
#include "windows/options/spreadmonitor/SpreadOrder.h"
#include "windows/options/spreadmonitor/SpreadRules.h"

class CBaseFrame;
class CGridCellNode;
class CProgressWnd;
class CQuoteItem;
class CQuoteRplyMsg;
class CQuoteRqstMsg;
class IOcSpreadChain;

class COcSpreadView : public GridPane::CPaneForm {
public:
    // Spread grid columns (the kinds of the saved column list, 0 the node column).
    enum SpreadCol {
        ColNode,
        ColName,
        ColUnder,
        ColSide,
        ColQty,
        ColPrice,
        ColPriceType,
        ColStpLmtPrice,
        ColImpBidAsk,
        ColMid,
        ColDest,
        ColAcct,
        ColTif,
        SpreadColCount
    };
    enum LegCol {
        LegSide,
        LegOpenClose,
        LegRatio,
        LegExpiration,
        LegStrike,
        LegCallPut,
        LegBid,
        LegAsk,
        LegSpare,
        LegColCount
    };
    static constexpr COLORREF ReadyColour = RGB(60, 60, 60);
    static constexpr COLORREF NotReadyColour = RGB(255, 128, 0);
    // The id of the monitor's quote requests: the chain leaves their replies to it.
    static constexpr qint32 LegRequestId = -4;

    explicit COcSpreadView(CBaseFrame* chainFrame = nullptr);
    ~COcSpreadView() override;

    bool CreatePane(CWnd* parent, int nID);

    // ---- what the options chain calls
    // A new spread of the type on the option under the chain's cursor (its legs from the chain's
    // neighbours); optionLegs and stockLeg are the custom dialog's. The spread row, or -1.
    int NewSpreadFromChain(int type, const QString& name, const CSwRow& chosen, const IOcSpreadChain& chain,
                           int optionLegs = 2, bool stockLeg = false);
    QString SaveSpreadSettings() const;
    void LoadSpreadSettings(const QString& text);
    // A leg's quote changed (the cache's record already holds it): its spreads are redrawn on the
    // next refresh, unless the station lacks the update's quote service.
    void OnLegQuoteUpdate(const QString& keySymbol, qint32 quoteService = 127);
    // A quote reply that the chain window received: the monitor's own (RqstId -4) bind legs or
    // bring an underlying's option list.
    void OnLegQuoteReply(CQuoteRplyMsg& reply);
    // A position or account of the account changed: the O/C cells of its spreads' option legs.
    void RefreshAccountSpreads(const QString& account);
    // A leg of a spread is the symbol (key or option symbol).
    bool UsesSymbol(const QString& symbol) const;
    // The chain's 250 ms tick: the marked spreads' leg prices and implied prices.
    void RefreshDirtySpreads();
    // Shows only the spreads of the chain's underlying while the filter is on (empty: all).
    void ApplyRowFilter(const QString& chainSymbol);

    // ---- the form's commands
    // Load... and Save...: the file dialog, proposing the last list file, then the file.
    void OnLoadSpreads();
    void OnSaveSpreads();
    bool LoadSpreadFile(const QString& path);
    bool SaveSpreadFile(const QString& path);
    QString ListFile() const { return m_strListFile; }
    void OnSendSpreads();
    void SendSpread(int row);
    void FlipSpread(int row);

    // ---- rows
    int SpreadCount() const { return int(m_spreads.size()); }
    static int SpreadRowOf(int index) { return 2 * index + 1; }
    CGridCtrl& Grid() { return m_grid; }
    // The spread's leg grid, with its window (made now when the spread was not in sight yet).
    CGridCtrl* LegGrid(int index);
    std::vector<COcLegFacts> LegFacts(int index) const;
    bool IsReady(int index) const;
    void SelectAllSpreads();
    // A click on the legs of a spread: Ctrl inverts its selection, Shift selects the shown spreads
    // from the anchor to it, a plain click selects it alone.
    void OnLegsClicked(int index);
    // Symbols dragged from a chain dropped on a spread's legs: its first selected option leg
    // takes the option when it is of the spread's underlying.
    void DropOnLegs(int index, const QString& dragText);
    // The widths of the saved columns ("SpreadWidths", "LegWidths": widths separated by blanks);
    // the leg widths are empty without a spread.
    QString SpreadColumnWidths() const;
    QString LegColumnWidths() const;
    void SetColumnWidths(const QString& spreadWidths, const QString& legWidths);
    // The build's colours on the spread grid and every leg grid, lines in both or none.
    void ApplyColours(bool gridLines);
    // After a leg column was sized by mouse in that leg grid.
    void OnLegColumnSized(CGridCtrl& source);

    // ---- legs resolved against their underlying's option list
    // The Expiration and Strike choices of one leg (legRow -1: every leg); without the list yet,
    // the list is asked for once.
    void FillLegChoices(int index, int legRow = -1);
    // The trader changed the leg's Expiration, Strike or C/P: the matching option is looked up
    // and subscribed, the leg unbound until its reply.
    void OnLegChoiceEdited(int index, int legRow);
    // An option dropped on a leg: the leg takes it when the underlying's list holds it.
    void SetLegOption(int index, int legRow, const QString& symbol, const QString& underlying);
    void RefreshUnderlyingSpreads(const QString& underlying);
    // The Dest choices of every spread row: the enabled option routes.
    void RefreshDestinationLists();
    void UpdateSpreadOpenClose(int index);
    bool HasOptionList(const QString& underlying) const { return m_optionLists.count(underlying) > 0; }
    bool IsLegBound(int index, int legRow) const;

    // ---- the spread grid's context menu
    // Records what a right click (or the menu key) was on: a spread grid cell, or a leg grid's.
    void SetMenuTarget(int row, CGridCtrl* legGrid = nullptr, int legRow = -1, int legCol = -1);
    void ShowSpreadMenu(QPoint global);
    bool IsMenuCommandEnabled(UINT id) const;
    void OnMenuCommand(UINT id);
    bool HasMenuLeg() const { return m_pMenuLegGrid && m_nMenuLegRow > 0 && m_nMenuLegCol >= 0; }
    bool HasFocusedRow() const { return m_grid.GetFocusCell().row > 0; }
    bool IsExpanded(int index) const { return m_spreads[size_t(index)]->expanded; }
    void ToggleLegs(int index);
    // The end of an edit of a spread row's cell: the Price, Price Type and Acct rules.
    void OnSpreadCellEdited(int row, int col);
    void OnPriceChanged(int row);
    void OnPriceTypeChanged(int row);
    // The menu key or Shift+F10 in the spread grid.
    bool PreTranslateMessage(MSG* pMsg) override;

    // Questions and messages (tests put their own): returns the button pressed.
    std::function<int(const QString& text, const QString& caption, UINT style)> m_messageBox;
    // Where the spread order goes after its legs passed the checks (tests put their own sink).
    std::function<bool(COrderMsg& order)> m_sendParent;
    // Where the legs' quote requests and the option list requests go (tests put their own sink).
    std::function<void(CQuoteRqstMsg& request)> m_sendQuoteRequest;
    // The chain's KeepOC setting: a given O/C stays when the account's positions change.
    std::function<bool()> m_keepOpenClose;
    // The order confirmation of a spread with its legs' estimated amount (tests put their own).
    std::function<bool(COrderMsg& order, double amount)> m_confirmOrder;
    // The chain's current underlying record (none outside a chain): a spread order's currency.
    std::function<const CQuoteItem*()> m_chainUnderlying;
    // Told of the list load's progress window after each spread and once more at its end (tests watch it).
    std::function<void(CProgressWnd& progress)> m_loadProgress;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void PlaceSendButton(int cx);
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    struct Leg {
        CSwRow holder; // m_pQuote: the bound record; m_strSymbol: key symbol; m_strBaseSymbol: option symbol
        bool stock = false;
        bool openCloseGiven = false; // a stored O/C that KeepOC keeps
    };
    struct Spread {
        std::vector<Leg> legs;
        std::unique_ptr<CGridCtrl> legGrid;
        bool expanded = true;
        bool shown = true;
        bool dirty = false;
        std::optional<SpreadRules::Implied> implied;
    };
    // One option of an underlying's list as the server sent it, with the texts the legs show.
    struct ListedOption {
        QString symbol;     // without its class: "XYZ 250117C100"
        QString ymd;        // "YYYYMMDD"
        QString expiration; // as the Expiration cell shows it
        QString strike;     // as the Strike cell shows it
        QString type;       // as the C/P cell shows it
    };
    // An underlying's list and the choices it offers: expirations in date order, and per
    // expiration its strikes in numeric order (calls and puts share them).
    struct OptionList {
        std::vector<ListedOption> options;
        QStringList expirations;
        QHash<QString, QStringList> strikes;
    };
    static QString LegStrikeText(double strike, const QString& symbol, const QString& deliverable);
    static QString LegExpirationText(const QString& ymd);
    static COLORREF SideColour(const QString& code);
    static QString OpenCloseShown(const QString& code);

    void SetUpSpreadGrid();
    bool MakeLegGridWindow(CGridCtrl& legs);
    void SetUpLegRow(int index, int legRow);
    void ApplyLegColours(CGridCtrl& legs) const;
    int FocusedIndex() const;
    // The clicked leg is an equity leg of a spread that is not a covered call.
    bool CanToggleEquityLeg() const;
    bool CanAddLeg(int index, bool stock) const;
    void AddLegOf(bool stock);
    void ToggleEquityLeg();
    void DeleteLeg();
    void DeleteSpread(int index);
    void SetAllExpanded(bool expanded);
    void ResetColumnWidths();
    int AddSpreadRow(int type);
    void AddLegsRow(int index, int legCount, bool lastIsStock);
    void FillLeg(int index, int legRow, bool buy, const CSwRow* option, int ratio, bool stock, bool shortSale,
                 const QString& symbol, const QString& openClose, bool locked);
    void FillSpreadFields(int index, const CLegInfo& fields, const QString& side);
    // The leg's Bid and Ask from its record, with terms its Expiration, Strike and C/P too.
    void ShowLegQuote(int index, int legRow, bool terms = true);
    void ShowLegBound(int index, int legRow, bool bound);
    static void PrepareLegRequest(CQuoteRqstMsg& request);
    void SubscribeLeg(const Leg& leg);
    void RequestOptionList(const QString& underlying);
    void OnLegGridEdited(CGridCtrl* legGrid, int legRow, int col);
    void UpdateLegOpenClose(int index, int legRow, bool keep);
    void RebuildLegSymbolMap();
    int IndexOfLegGrid(const CGridCtrl* legGrid) const;
    void UpdateSpreadMarket(int index);
    void UpdateSpreadReady(int index);
    void PlaceLegRow(int index);
    void DeleteAllSpreads();
    void LoadRecords(const SpreadList::ReadResult& read);
    std::vector<COcSpreadRecord> Records() const;
    int Message(UINT textId, UINT style = MB_OK | MB_ICONWARNING, const QString& arg = QString());
    QString SideShown(const QString& code) const;
    QString SideCode(const QString& shown) const;
    COcSpreadFields Fields(int index) const;
    bool CheckFields(int index);
    bool ConfirmSpreadPrice(const COrderMsg& order);

    CBaseFrame* m_pChainFrame;
    CGridCtrl m_grid;
    std::vector<std::unique_ptr<Spread>> m_spreads;
    // Key symbol -> its legs and their spreads (rebuilt whenever legs come or go).
    QHash<QString, std::vector<std::pair<Spread*, const Leg*>>> m_legsBySymbol;
    // Underlying -> its options; the underlyings whose list was asked for.
    std::map<QString, OptionList> m_optionLists;
    QSet<QString> m_pendingLists;
    QString m_strChainSymbol;
    QString m_strListFile;
    int m_nSelectAnchor = -1;
    bool m_bHoldRedraw = false;
    bool m_gridLines = true;
    // During a refresh: each quoted record's bid and ask texts, formatted once for all its legs.
    struct QuoteTexts {
        double bid = 0, ask = 0;
        QString bidText, askText;
    };
    std::unordered_map<const CQuoteInfo*, QuoteTexts>* m_quoteTexts = nullptr;
    // During a refresh: the side codes of the Side texts seen (a parse for each leg otherwise).
    mutable std::vector<std::pair<QString, QString>> m_sideCodes;
    std::vector<int> m_legWidths;
    bool m_bFilterByChainSymbol = false;
    int m_nRowHeight = 20;
    int m_nMenuSpreadType = 0;
    bool m_bMenuLegFlag = false;
    CGridCtrl* m_pMenuLegGrid = nullptr;
    int m_nMenuLegRow = -1;
    int m_nMenuLegCol = -1;
    bool m_bMenuStockLeg = false;
};
