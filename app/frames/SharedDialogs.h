#pragma once
// The dialogs that several window families share live in the control library, above app/. The
// program fills these hooks at start-up (InstallSharedDialogs); until then each asks nothing and
// shows nothing.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "platform/WindowMessages.h"

class CAlert;
class CAlert2Msg;
class CBaseFrame;
class COrderMsg;
class COrderUpdateMsg;
class CQuoteInfo;
class CSpreadInfo;
class CWnd;

struct CSharedDialogs {
    // "Add To Group...": the group the window joins, chosen among the groups in use (a text of
    // "%d " items); false when the trader cancelled.
    std::function<bool(CBaseFrame& frame, const QString& groupsText, int& group)> askLinkGroup;
    // The modeless symbol lookup over the console view; its results (symbol, company name).
    std::function<CWnd*(CWnd* parent)> createSymbolLookup;
    std::function<void(CWnd* dialog, const QList<QPair<QString, QString>>& results)> showSymLookupResults;
    // A fired price alert's popup: a new one (existing 0), or the existing one raised and refreshed.
    std::function<HWND(CAlert& alert, CQuoteInfo* quote, CSpreadInfo* spread, HWND existing)> showAlertPopup;
    // A scanner rule with the Message action fired on a market alert.
    std::function<void(CAlert& rule, const CAlert2Msg& msg)> showScannerPopup;
    // The broker's answer to one of the trader's locates (an offer, a rejection, pending), over
    // owner (null: the main window); one dialog per locate, renewed in place.
    std::function<void(const COrderUpdateMsg& update, CWnd* owner)> showLocateOffer;
    // An order the server returned under the exchange rules (locateForm: hard to borrow), over
    // owner (null: centred), its order line shown: the locate broker (defaultBroker when empty),
    // quantity and time (seconds since the epoch, 0: the server's time) shown and edited; true
    // when the trader sends it again.
    std::function<bool(CWnd* owner, const COrderMsg& order, bool locateForm, const QString& defaultBroker,
                       QString& broker, qint32& qty, qint64& time)>
        confirmNysePlus;
    // An order returned under the 30-second rule, its line shown; the countdown runs from
    // orderTime ("yyyyMMddHHmmss", the earlier order's time): 100 send it as it is, 101 send it
    // as a NYSE order, anything else not at all.
    std::function<int(CWnd* owner, const COrderMsg& order, const QString& orderTime)> askNysePlus30Sec;

    // ---- the sale position rules' dialogs
    // Open long sales of the symbol meet a long sale, over owner: true when the trader sends it.
    std::function<bool(CWnd* owner, const COrderMsg& order)> confirmOpenSells;
    // The position rules of short sales (shortSale) or long sales broken by the order that orderLine
    // describes: strict tells of the refusal (OK, 1); otherwise 1 Send Order, 2 Cancel Order.
    std::function<int(CWnd* owner, bool shortSale, bool strict, const QString& orderLine)> showPositionRules;

    // ---- order checks: an order over the account's or the symbol's buying power, floating buying
    // power or margin (the figures: exposure and limit), shown modally over owner (null: centred).
    std::function<void(CWnd* owner, const COrderMsg& order, double exposure, double limit, bool symbolLevel,
                       bool margin, bool floating, bool includingOrder)>
        showExposureLimit;
};

CSharedDialogs& SharedDialogs();
