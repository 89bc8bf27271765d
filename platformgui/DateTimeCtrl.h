#pragma once
// Date and time pickers ("SysDateTimePick32"): a date shown in a format of the platform's
// picker ("MMM-yy": the month's abbreviation and two year digits), held within a range.
// A picker with its drop-down calendar tells the parent when the calendar opens and closes
// (WM_NOTIFY DTN_DROPDOWN and DTN_CLOSEUP).
#include <QDateTime>
#include <QString>

#include "platformgui/Wnd.h"

class QDateTimeEdit;

constexpr UINT DTN_DROPDOWN = UINT(-754);
constexpr UINT DTN_CLOSEUP = UINT(-753);

class CDateTimeCtrl : public CWnd {
public:
    CDateTimeCtrl() = default;

    // The picker's format: d, dd, M, MM, MMM, MMMM, y, yy, yyyy and literal text.
    bool SetFormat(const QString& format);
    bool SetTime(const QDateTime& time);
    QDateTime GetTime() const;
    // The earliest and latest times the picker offers; an invalid time leaves that end open.
    bool SetRange(const QDateTime& earliest, const QDateTime& latest);

    // Shows the drop-down calendar button (off: the fields step with the arrow keys only).
    bool SetDropDownCalendar(bool on);
    // Opens or closes the drop-down calendar, as a click on its button and a choice in it do.
    bool ShowDropDownCalendar(bool show);

    QDateTimeEdit* GetDateTimeEdit() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
};
