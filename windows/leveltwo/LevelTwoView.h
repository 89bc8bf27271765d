#pragma once
// CLevelTwoView: the Level II window's client: the bid grid (control 1688) on the left and the ask
// grid (control 1689) on the right, fed from the window's book, with the order defaults, the
// commands, the mouse and drop handling, the hot keys and the orders sent from the book. Every
// bid-side operation has an ask-side twin that differs in the list, the grid, the sort direction
// and the no-price value.
#include <QString>
#include <memory>

#include "core/trading/SwRow.h"
#include "platformgui/View.h"
#include "windows/leveltwo/L2Book.h"
#include "windows/leveltwo/L2ViewSettings.h"

class CBidAskRow;
class CHotKeyRow;
class CLevelTwoFrame;
class COrderMsg;
class CQuoteInfo;
class CWnd;

class CLevelTwoView : public CView {
public:
    static constexpr int BidGridId = 1688;
    static constexpr int AskGridId = 1689;

    CLevelTwoView();
    ~CLevelTwoView() override;

    CLevelTwoFrame* GetFrame() const { return m_frame; }

    // ---- symbol, book and refresh (LevelTwoView.cpp)
    // The window's book, settings record and quote line (declared for the orders; the core keeps them).
    CL2Book& Book() { return m_book; }
    CL2ViewSettings& Settings() { return m_settings; }
    CSwRow& QuoteRow() { return *m_pQuoteRow; }
    CQuoteInfo* QuoteItem() const { return m_pQuoteRow->m_pQuote; }
    // The frame's owner sets it; the orders and bars reach the frame through it.
    void SetFrame(CLevelTwoFrame* frame) { m_frame = frame; }

    // ---- settings (LevelTwoViewSettings.cpp)

    // ---- columns, quote line and entry controls (LevelTwoViewColumns.cpp)

    // ---- commands, mouse and drop (LevelTwoViewCommands.cpp)

    // ---- order defaults, orders from the book and hot keys (LevelTwoViewOrders.cpp, LevelTwoHotKeys.cpp)
    // The best usable line of a side (own orders skipped, by destination and decoration as the
    // settings say) and its price; the prices fall back to the quote unless LevelTwoBBO.
    CBidAskRow* GetBestBidRow();
    CBidAskRow* GetBestAskRow();
    double GetBestBidPrice();
    double GetBestAskPrice();
    qint32 GetDefaultQuantity(const QString& sideText, const QString& symbol);
    QString GetDefaultAccount(const QString& symbol, const QString& destination);
    void PickAccountByPosition(const QString& symbol);
    QString GetDefaultDestination(const QString& symbol);
    QString GetHotKeyDestination(const CHotKeyRow& row);
    static void MakerToDestination(QString& maker, const QString& destination);
    // The book walk for "[Best]": each request of the same row moves one line deeper.
    void SelectNextBestRow(bool buy, const QString& symbol, const CHotKeyRow* requester, QString& price,
                           QString& destination, QString& third);
    QString GetClickSide(bool bid);
    void CancelBestBuys();
    void CancelBestOrders();
    void CancelBestSells();
    void CancelBuys();
    void CancelAllOrders();
    void CancelSells();
    void CancelSellsShorts();
    void CancelShorts();
    void CancelOutsideOrders();
    void OpenOrderAttributes();
    void SendSelectedSide();
    // Orders from the ticket and from hot keys.
    void SendToSwipeDestinations(const QString& sideText);
    bool SendOrderFromBar(const QString& sideText);
    bool ValidateBarOrder(const QString& sideText);
    void OnHotKeyOrderCommand(UINT id);
    void SendHotKeyToSwipeDestinations();
    bool SendHotKeyOrder(const CHotKeyRow& row, const QString& destination);
    bool ValidateHotKeyOrder(const COrderMsg& order);
    // The warning box captioned "Level II Order Entry", then the focus to the field.
    bool ReportOrderProblem(const QString& text, CWnd* field);
    void RunAfterSendAction();
    // Hot keys: command 18 and the two hot-key ranges.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void RunHotKey(UINT id);
    void LoadHotKeyOrder();
    void RunSpecialHotKey();
    CWnd* GetHotKeyFocusControl(int target);
    void SetPriceTabStop(bool on);
    double EvaluatePriceBase(const QString& text, double offset, const CQuoteInfo* quote);
    // The "Default" price of a side: base text, offset and stop choice as the window's settings
    // (or, before the open, the global ones) give them; empty with PriceDef off.
    QString DefaultPriceText(bool buy, int* stopChoice = nullptr);
    bool HasQuoteIndicator() const;
    // The symbol of the window's orders (the frame's, trimmed, upper case) and its root.
    QString OrderSymbol() const;
    QString OrderRoot() const;

    // The hot-key row the book walk's pick was made for.
    const CHotKeyRow* m_pBestOwnerRow = nullptr;
    quint16 m_nCurrentHotKey = 0;
    const CHotKeyRow* m_pLastHotKey = nullptr;
    bool m_bHotKeyPending = false;
    bool m_bHotKeySendPending = false;
    // Set while more sends of a swipe list follow.
    bool m_bMoreSwipeSends = false;
    QString m_strAutoAccount;

protected:
    CLevelTwoFrame* m_frame = nullptr;
    CL2Book m_book;
    CL2ViewSettings m_settings;
    std::unique_ptr<CSwRow> m_pQuoteRow = std::make_unique<CSwRow>();
};
