#pragma once
// What the fixed-form windows share (Order Maintenance, Carded Trade Entry, Trade Maintenance): the
// window of the form's size at the left and top its section saved, the station's title, the origin
// of their maintenance requests, the window keys and the keypad quantity of their Quantity field;
// and the order-entry settings that Mini and List order entry read too.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/global/OrderEntryWindowOps.h"
#include "platform/WindowMessages.h"

class CBaseFrame;
class CComboBox;
class CEdit;
class CWnd;
class CFormView;
class CQtyEdit;
class CSettingsStore;
class CStationListRplyMsg;
class CStatusBar;
struct MSG;

namespace OeFormWindow {

// The order-entry settings (defaults before the main window has its store).
const CSettingsStore& Settings();

// The window as large as its form, not resizable; with takePlace at the left and top of its
// section's "WindowPos" (the first two numbers) when it has them.
void PlaceFixed(CBaseFrame& frame, CFormView& form, bool takePlace);
// The form window's parts, in order: not resizable, a status bar of one stretched pane, the form
// (its frame already set) as the client, no menu, the form's first update, PlaceFixed. bar is the
// frame's own pointer, set before the form is made; false when a part could not be made.
bool CreateWithStatusBar(CBaseFrame& frame, CFormView& form, CStatusBar*& bar, bool takePlace);
// The same with a new form of the frame's type, given its frame; form is the frame's own pointer.
template <class Form, class Frame> bool CreateForm(Frame& frame, Form*& form, CStatusBar*& bar, bool takePlace)
{
    form = new Form;
    form->SetFrame(&frame);
    return CreateWithStatusBar(frame, *form, bar, takePlace);
}
// Asks the data server for an account's traders as the station's kind may see them (the answer, a
// station list reply, to requester); false, nothing sent, without a data-server connection.
bool RequestStationList(const QString& account, qint32 requester);
// The traders the answer names, in its order.
QStringList StationNames(const CStationListRplyMsg& reply);
// The account's traders as the cache keeps them from an earlier answer; null when it has none yet.
const QStringList* CachedStationList(const QString& account);
// A trader list's entries: an empty one, each trader named once in the order given, then also when
// not named already (the order's own trader, empty for none). The text shown is the caller's to keep.
void FillTraderList(CComboBox& box, const QStringList& stations, const QString& also = QString());
// A price word of the order-entry forms (MKT, MKT CLO, PEG, MTL, CLO; as shown or in English).
bool IsFormPriceWord(const QString& text);
// A form order's time in force: the destination's own for an equity order, else DAY.
char DestinationTifOrDay(const QString& destination);
// The logged-in trader id, after the session label and " - " when there is one.
QString StationTitle();
// Whether a Return key message sends the form: the keypad's Enter by "TransmitKey", Ctrl+Enter
// always, another Return by "EnterXmit", but not from the symbol box (inSymbol) with "EnterXmitSymbol".
bool ReturnSends(const MSG& msg, bool inSymbol);

// The keypad's digits under "NumPadQty" on a window's Quantity field qty (focus: where the key was
// typed). With "QuickOeQty" off a digit typed outside the field becomes its text, the field takes the
// focus and the caret goes to the end; with it on the field becomes the keypad quantity of the digit (0
// stands for 10; Shift the thousands under "ShiftThousands"), or with "ExactQty" and Ctrl the digit is
// appended. True when the key was taken; a disabled field takes none.
bool TakeKeypadDigit(WPARAM key, CEdit& qty, const CWnd* focus);

// Stamps a maintenance request (requester: the frame) with its origin and sends it; false, nothing
// sent, without a data-server connection.
template <class Request> bool SendWithOrigin(CBaseFrame& frame, qint32 requester, Request& rqst, bool managerOrigin)
{
    rqst.m_SourceThreadId = requester;
    COrderEntryWindowOps::COrigin origin;
    if (!OrderEntryWindowOps().StampOrigin(rqst, origin, managerOrigin)) return false;
    rqst.m_OriginPid = origin.pid;
    rqst.m_OriginHostName = origin.hostName;
    rqst.m_OriginIp = origin.ip;
    return OrderEntryWindowOps().SendToServer(rqst);
}

// The keypad quantity keys of the global services on a form's Quantity field.
class CQtyKeyFields : public COrderEntryWindowOps::IOrderEntryKeyFields {
public:
    CQtyKeyFields(CQtyEdit& qty, std::function<void(const QString&)> setPrice, std::function<void()> send)
        : m_qty(qty), m_setPrice(std::move(setPrice)), m_send(std::move(send))
    {
    }
    QString QuantityText() const override;
    void SetQuantityText(const QString& text) override;
    void SetPriceText(const QString& text) override { m_setPrice(text); }
    void StepPrice(int, bool, bool) override {} // a form without price steps (CanStepPrice)
    bool CanStepPrice() override { return false; }
    void SendOrder() override { m_send(); }

private:
    CQtyEdit& m_qty;
    std::function<void(const QString&)> m_setPrice;
    std::function<void()> m_send;
};

} // namespace OeFormWindow
