#pragma once
// CDomeFrame: the futures ladder window (kind 135, "Dome-%d"). It owns what is per window: the
// contract shown and its subscriptions (level 1, the market-by-price levels, the accounts' order,
// trade, position and log feeds), the routing of server messages into the view's model, the
// coalesced redraw on the 250 ms tick, placement, bars, linking, keys, saving and closing.
#include <QPoint>
#include <QString>

#include "app/frames/SectionSavingFrame.h"
#include "controls/WindowDrag.h"

class CDomeView;
class CMenu;

class CDomeFrame : public CSectionSavingFrame {
public:
    static constexpr int WindowType = 135;

    CDomeFrame();
    ~CDomeFrame() override;

    // ---- hooks of the window framework
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol) override;
    qint64 FocusSourceId() const { return m_focusSourceId; }
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void RegisterSubscriptions() override;
    void OnTick250ms() override;
    void OnBlink() override;
    void OnOrderListReset(char instrument) override;
    void OnOrderListLoaded(char instrument) override;
    void OnStartupComplete() override;
    void OnPositionTotalsUpdated() override;
    void OnRouteListLoaded() override;
    void OnAccountListComplete() override;
    // The accounts are about to be rebuilt: the ladder lets go of the cache's orders.
    void OnAccountListReset() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // The window's own keys (hot keys, window cycling, Return and Backspace in the symbol box);
    // true when the key was used.
    bool TranslateKey(MSG* pMsg);

    // ---- the contract
    // An empty text takes the symbol box's; force reloads the symbol shown.
    void LoadSymbol(const QString& symbolText, bool force, bool broadcast);
    void SubscribeSymbol(const QString& symbolText, bool subscribe);
    void SubscribeBook(const QString& symbol, bool subscribe);
    void RegisterAccountFeeds(bool registering);
    void LoadSymbolFromSection();
    void RefreshSubscriptions();
    void SaveWindowPos();
    // The position bar for the account; a changed position or a changed symbol or account also
    // resets the quantity unless [OES-Foe] PosChg or SymAcctChg say otherwise.
    void UpdatePosition(const QString& account, bool positionChanged, bool symbolChanged);
    void ToggleMenuBar();
    // The window menu of a right click on the form's background: in the book layout "Resize
    // Columns" first; "Actions" and "View" (the menu bar's popups), then "System".
    void BuildWindowMenu(CMenu& popup) const;
    // A right-button drag moves the window; its release where it began opens the window menu (a
    // drag begun on a book panel opens it wherever it ends). True while a drag is on.
    void BeginWindowDrag(QPoint global);
    bool DragWindowTo(QPoint global);
    bool EndWindowDrag(QPoint global, bool menuAnywhere);
    void OnBrokerCodesChanged() override;
    // A right press on the form's background drags the window; a release where it began opens
    // the window menu.
    bool TranslateRightButton(const MSG& msg);
    void ToggleStatusBar();

    CDomeView* View() const { return m_view; }
    const QString& Symbol() const { return m_strSymbol; }

    QString m_strSymbol;
    QString m_strMarket;
    QString m_strQuoteKey;
    QString m_strTreePath;
    // What the opener gave.
    QString m_strOpenSide, m_strOpenAccount;
    int m_nOpenQty = 0;
    // Change flags the 250 ms tick consumes.
    bool m_bReplyReceived = false;
    bool m_bBookChanged = false;
    bool m_bQuoteChanged = false;
    bool m_bOrderBarRefill = true;
    int m_nPosition = 0;
    bool m_bOnlyLadderWindow = true;
    // Repaints done by the tick (measured by the benchmark and the tests).
    int m_nRepaints = 0;

protected:
    int OnCreate() override;
    // Saved by CSectionSavingFrame's rule: the view writes the keys of "Dome-n" (and the defaults'
    // copy); the trader's close writes "Dome-0"; nothing while the view is not made.
    QString SectionKind() const override { return QStringLiteral("Dome"); }
    void SaveSettings(bool defaultsCopy) override;
    bool HasSettings() const override { return m_view != nullptr; }
    // The contract's subscription ends.
    void OnClosing() override;
    void OnActivate(UINT state, bool byMouse) override;
    // A hot key's command (its load-and-go one too) goes to the view's hot-key entry.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // The price or quantity box in which a letter started a symbol (Return goes back to it).
    CWnd* m_typedLetterBox = nullptr;
    // The client or window the last Focus Window symbol came from (0: none yet).
    qint64 m_focusSourceId = 0;

private:
    void PlaceWindow();
    CWindowDrag m_drag;
    CDomeView* m_view = nullptr; // owned by its window
};
