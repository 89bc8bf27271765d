#include "platformgui/DateTimeCtrl.h"

#include <QDateTimeEdit>
#include <QLocale>

#include "platformgui/WndHost.h"

QWidget* CDateTimeCtrl::CreateWidget(QWidget* parent)
{
    auto* edit = new CWndHost<QDateTimeEdit>(this, QDate::currentDate(), parent);
    // The month names follow the resource language's format, not the user's locale.
    edit->setLocale(QLocale::c());
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(false);
    return edit;
}

QDateTimeEdit* CDateTimeCtrl::GetDateTimeEdit() const
{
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
