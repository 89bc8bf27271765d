#pragma once
// The trading monitor's change of one working order: the Order Change dialog filled from the
// order, then the replace completed from the destination's defaults, the legs of an options spread
// replaced first, and the replace handed to the order road. The window holds one of these; while
// its dialog is open a second change is refused. The order is held by its record id: when it is
// gone from the cache, or no longer working, when the dialog ends, nothing is sent.
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

class COrderMsg;
class COrderUpdateItem;
class CPropDestItemEx;
class CQuoteItem;
class CRegBase;
class CSettingsStore;
class CTmOrderChangeDlg;
class CWnd;

class CTmChangeOrder {
public:
    enum class Result {
        Busy,      // a change is already open in this window
        NotWorking, // no such order, or it is not working
        Algo,      // an algorithmic order: the window opens its algo order entry instead
        Cancelled,
        Gone,      // the order left the cache or stopped working while the dialog was open
        LegRefused, // a leg's replace was refused: the later legs and the parent were not sent
        Sent,
    };
    // What the window lends the change.
    struct Host {
        CWnd* parent = nullptr;                   // the dialog's parent (the monitor frame)
        CRegBase* sender = nullptr;               // the sending window on the order road
        const CSettingsStore* settings = nullptr; // the order dialogs' keys and steps
        // Subscribes (or cancels) the window's level-1 quote of a symbol.
        std::function<void(const QString& symbol, bool on)> subscribeQuote;
        // Sends an order through the order road; the road's result text (empty: refused).
        std::function<QString(COrderMsg& order, bool confirm)> send;
    };

    // The dialog's saved position (left, top; -1 until it first closes) and the price type of
    // the order last changed, kept by the window.
    QPoint m_savedPos{-1, -1};
    int m_nOrigPriceType = 0;

    // legs: the record ids of the spread's leg orders in list order (empty for other orders).
    Result Run(const Host& host, int recordId, int focusPrice, const QList<int>& legs = {});
    bool IsOpen() const { return m_pDialog != nullptr; }
    // An order id message for the order of the open dialog ends it as Cancel.
    void CloseForOrder(int recordId);
    // Cancels the open dialog (the window closes or a new login is sent).
    void Abandon();

    // The destination's minimum quantity, discretion and peg values on the replace.
    static void ApplyDestinationDefaults(COrderMsg& replace, bool aon, int origPriceType, const CPropDestItemEx* dest,
                                         const CQuoteItem* quote);
    // Sends each leg's replace (its leaves the leg's ratio times the parent's); false at the first
    // refusal, the later legs not sent.
    static bool ChangeSpreadLegs(const QList<const COrderUpdateItem*>& legs, const COrderMsg& replace,
                                 const std::function<QString(COrderMsg&, bool)>& send);

private:
    CTmOrderChangeDlg* m_pDialog = nullptr;
};
