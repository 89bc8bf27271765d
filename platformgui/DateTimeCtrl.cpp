/*
 * Wraps a QDateTimeEdit as a platform window; the setters and getters reach the edit through
 * GetDateTimeEdit and fail, or return an invalid time, when there is none. Turning the drop-down
 * calendar on also puts an event filter on the calendar's pop-up window, which turns its show and
 * hide events into WM_NOTIFY messages for the parent. ShowDropDownCalendar works on that same
 * pop-up, so it needs SetDropDownCalendar(true) first.
 */
#include "platformgui/DateTimeCtrl.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLocale>

#include "platform/WallClock.h"
#include "platformgui/WndHost.h"

QWidget* CDateTimeCtrl::CreateWidget(QWidget* parent)
{
    auto* edit = new CWndHost<QDateTimeEdit>(this, WallClock::Today(), parent);
    // The month names follow the resource language's format, not the user's locale.
    edit->setLocale(QLocale::c());
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(false);
    return edit;
}

namespace {
// Tells the picker's parent when the calendar pop-up shows and hides.
class CDateTimePopupWatch : public QObject {
public:
    // Keeps the picker's handle, not its pointer, so that Notify looks the window up afresh each
    // time and sends nothing once the handle leads nowhere.
    CDateTimePopupWatch(CDateTimeCtrl* picker, QObject* parent) : QObject(parent), m_self(picker->GetSafeHwnd()) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) Notify(e->type() == QEvent::Show ? DTN_DROPDOWN : DTN_CLOSEUP);
        // The base filter returns false, so the pop-up still receives the event.
        return QObject::eventFilter(watched, e);
    }

private:
    void Notify(UINT code) const
    {
        CWnd* picker = CWnd::FromHandle(m_self);
        CWnd* parent = picker && !picker->IsTopLevel() ? picker->GetParent() : nullptr;
        if (!parent) return;
        NMHDR hdr{m_self, quintptr(picker->GetDlgCtrlID()), code};
        parent->SendMessage(WM_NOTIFY, WPARAM(picker->GetDlgCtrlID()), LPARAM(&hdr));
    }

    HWND m_self;
};
} // namespace

bool CDateTimeCtrl::SetDropDownCalendar(bool on)
{
    QDateTimeEdit* edit = GetDateTimeEdit();
    if (!edit) return false;
    edit->setCalendarPopup(on);
    if (!on) return true;
    // The calendar's pop-up window is the calendar's parent once the edit has made it.
    QCalendarWidget* calendar = edit->calendarWidget();
    QWidget* popup = calendar ? calendar->window() : nullptr;
    static const char* const watched = "orvixDateTimeWatched";
    // A calendar still inside the edit's own window has no pop-up to watch. The property marks a
    // pop-up that already has its filter; without it, a second call with true would add another
    // and the parent would be told twice of each opening.
    if (popup && popup != edit->window() && !popup->property(watched).toBool()) {
        popup->installEventFilter(new CDateTimePopupWatch(this, popup));
        popup->setProperty(watched, true);
    }
    return true;
}

bool CDateTimeCtrl::ShowDropDownCalendar(bool show)
{
    QDateTimeEdit* edit = GetDateTimeEdit();
    if (!edit || !edit->calendarPopup()) return false;
    QCalendarWidget* calendar = edit->calendarWidget();
    QWidget* popup = calendar ? calendar->window() : nullptr;
    if (!popup || popup == edit->window()) return false;
    if (show) {
        popup->move(edit->mapToGlobal(QPoint(0, edit->height())));
        popup->show();
    } else {
        popup->hide();
    }
    return true;
}

QDateTimeEdit* CDateTimeCtrl::GetDateTimeEdit() const
{
    // Null until the widget has been made, which is what the callers' checks rely on.
    return qobject_cast<QDateTimeEdit*>(m_pWidget);
}

bool CDateTimeCtrl::SetFormat(const QString& format)
{
    QDateTimeEdit* edit = GetDateTimeEdit();
    if (!edit) return false;
    edit->setDisplayFormat(format);
    return true;
}

bool CDateTimeCtrl::SetTime(const QDateTime& time)
{
    QDateTimeEdit* edit = GetDateTimeEdit();
    // An invalid time is refused and the edit keeps the one it had.
    if (!edit || !time.isValid()) return false;
    edit->setDateTime(time);
    return true;
}

QDateTime CDateTimeCtrl::GetTime() const
{
    QDateTimeEdit* edit = GetDateTimeEdit();
    return edit ? edit->dateTime() : QDateTime();
}

bool CDateTimeCtrl::SetRange(const QDateTime& earliest, const QDateTime& latest)
{
    QDateTimeEdit* edit = GetDateTimeEdit();
    if (!edit) return false;
    if (earliest.isValid())
        edit->setMinimumDateTime(earliest);
    else
        edit->clearMinimumDateTime();
    if (latest.isValid())
        edit->setMaximumDateTime(latest);
    else
        edit->clearMaximumDateTime();
    return true;
}
