#pragma once
// CAlgoFrame: the Algo Order Entry window (kind 163): one form (CAlgoView) for one algorithmic
// order to a broker's strategy, its quote line and its status line. The frame owns what is per
// window: the symbol's quote subscription, the account messages, the title, the section's keys
// and the order being changed when the Trading Monitor opened it for a Change.
#include <QString>
#include <map>
#include <memory>

#include "app/frames/BaseFrame.h"
#include "controls/HotButtonSlots.h"
#include "controls/QuoteBarHilite.h"
#include "controls/WindowDrag.h"
#include "core/trading/SwRow.h"
#include "platform/ColorRef.h"

class CAlgoQuoteBar;
class CAlgoView;
class CDialogBar;
class COrderUpdateItem;
class CQuoteInfo;

class CAlgoFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 163;

    CAlgoFrame();
    ~CAlgoFrame() override;

    void InitFrame() override;
    void FitBeforeShowing() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void RegisterSubscriptions() override;
    void OnAccountListComplete() override;
    void OnRouteListLoaded() override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol) override;
    void OnQuoteItemCreated(CQuoteInfo& item) override;
    void OnActivate(UINT state, bool byMouse) override;
    void OnTick250ms() override;
    void OnTick1s() override;
    void OnBlink() override;
    void OnAlertTriggered(CAlert& alert) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // The window's own keys before the fields see them: Escape in Link Windows mode, the hot keys,
    // the window cycling. True when one was taken.
    bool TranslateFrameKeys(MSG* pMsg);
    void WriteSection() override;
    void ReadSection() override;
    void SaveState(int instance) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;

    CAlgoView* View() const { return m_view; }
    // The field a letter was typed in before it began a symbol (AlphaSym); Enter in the symbol goes back there.
    CWnd* LastLetterField() const { return m_lastLetterField; }
    const QString& Section() const { return m_strSection; }

    // Loads a symbol: the old one unsubscribed, the new one subscribed; unless forced nothing
    // happens for the symbol already loaded. With link the symbol goes on to the window's link group
    // (a symbol the trader gave; one the window was given goes nowhere).
    void LoadSymbol(const QString& text, bool force, bool link);
    const QString& Symbol() const { return m_symbol; }
    CQuoteInfo* Quote() const;
    // The account's position in the symbol into the status bar.
    void SetAccountSymbol();
    // Asks the data server whether the symbol is easy to borrow for the account; the status bar
    // shows "ETB" once the answer says so.
    void RequestEtbStatus();
    bool IsEasyToBorrow() const { return m_etb; }
    qint32 PositionQty() const { return m_positionQty; }
    QString StatusText() const { return m_statusText; }
    // The message's colour: buys, sells and shorts by their side, log alerts, the bar's text otherwise.
    COLORREF StatusColour() const { return m_statusColour; }
    QString PositionText() const;
    void UpdateTitle();
    void ApplySideColors();
    void UpdateSymbolFieldColors();
    // The watch list's highlight settings the quote bar is drawn with.
    const QuoteBarHilite& Hilite() const { return m_hilite; }
    // The symbol's quote row, the quote bar's one line; the bar repaints it at the next tick.
    CSwRow& QuoteRow() { return m_quoteRow; }
    CAlgoQuoteBar* QuoteBar() const { return m_quoteBar; }
    void MarkQuoteChanged() { m_repaintNeeded = true; }
    // A click on the quote bar's bid, ask or last: the price into the form, and the side.
    void PutQuotePrice(const QString& text);
    void PutQuoteSide(UINT sideText);
    // The row's exchange-status record (opening indication, short-sale restriction) looked up again.
    void RefreshStatusIndicators();
    // The status bar's "SSR" (the symbol's short-sale restriction) and mail indicator ("M" while
    // new mail waits).
    void ShowFlags();
    void ShowMail(bool mail);
    bool MailShown() const { return m_mailShown; }

    // A window action of a hot-key row (focus, clear, link, cancels of the window's symbol).
    void RunHotKeyAction(const class CHotKeyRow& row);
    // The cancel hot keys' actions (22 to 26, 54 to 56, 63, 66) on the window's symbol, after
    // "MultiCxlConfirm"'s question; never without a quote. True when the cancel went.
    bool CancelFamily(int action);

    // The hot-key button bar: up to 24 buttons, each running its hot key as its keys would.
    HotButtonSlots::Slots m_hkSlots{};
    int m_hkRows = 1;
    bool m_hkShown = false;
    void LayoutButtons();
    void RunButton(UINT id);
    CDialogBar* HotButtonBar() const { return m_hkBar.get(); }

    // The order being changed (null: a new order); its record id survives a cache reload.
    const COrderUpdateItem* ChangeOrder() const;
    bool IsChanging() const { return m_changeRecordId > 0; }

    // Desk-order mode: the orders sent become children of the selected desk order. What each
    // dropped desk row brought, by the desk order's record id.
    struct DeskInfo {
        bool flag = false;
        QString account, tif, price, destination;
    };
    std::map<qint32, DeskInfo> m_deskInfo;
    bool m_deskMode = false;
    qint32 m_deskRecordId = 0; // the selected desk order; 0: none
    const COrderUpdateItem* DeskOrder() const;
    // The desk bar (the desk-order list) shown or hidden: shown, the window works desk orders and
    // its symbol field is off; hidden, desk-order mode ends and the desk order is forgotten.
    void ShowDeskBar(bool show);
    // The selected desk order is done: the window lets go of its symbol (unsubscribed, the quote
    // row, the status and the position cleared), as loading an empty symbol does.
    void ReleaseSymbol();

    // The window's keys of a section of the desktop file.
    void WriteKeys(const QString& section) const;

protected:
    int OnCreate() override;
    void OnClose() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void RegisterAccountData(bool registering);
    // The window's height for its form and, when shown, its menu bar.
    void FitToForm();
    // The section's bars and menu, and the window's size for them and its form.
    void SizeToSection();
    bool m_sizedToSection = false;
    const CQuoteInfo* CancelTarget() const;
    // The keypad's quantities and the letters that jump to the symbol field.
    bool TranslateEntryKeys(const MSG& msg);
    // The right button anywhere on the window moves it; a release in the press point's square opens
    // the window's menu (never while an order is being changed).
    bool TranslateRightButton(const MSG& msg);
    void RequestQuote(const QString& symbol, bool subscribe);
    void ShowQuoteLine();
    void ApplyQuoteUpdate(const CBaseMsg& msg);
    void BindQuoteRow();
    void ShowStatus(const QString& text, COLORREF colour = 0);
    void ShowPosition();
    void ShowEtb();

    CAlgoView* m_view = nullptr; // owned by its window
    std::unique_ptr<CDialogBar> m_hkBar;
    QSize m_formSize;
    QString m_symbol;
    QString m_account;
    bool m_etb = false;
    QString m_statusText;
    COLORREF m_statusColour = 0xE6E6E6;
    qint32 m_positionQty = 0;
    qint32 m_changeRecordId = 0;
    bool m_repaintNeeded = false;
    bool m_quoteReplySeen = false;
    QuoteBarHilite m_hilite;
    CSwRow m_quoteRow;
    CAlgoQuoteBar* m_quoteBar = nullptr; // owned by its window
    bool m_mailShown = false;
    bool m_mailDrawn = false;
    CWnd* m_lastLetterField = nullptr; // where the letter that began the symbol was typed
    qint64 m_focusSourceId = 0;        // the window or client the last Focus Window symbol came from
    CWindowDrag m_drag;
};
