#pragma once
// Date and time pickers ("SysDateTimePick32"): a date shown in a format of the platform's
// picker ("MMM-yy": the month's abbreviation and two year digits), held within a range.
#include <QDateTime>
#include <QString>

#include "platformgui/Wnd.h"

class QDateTimeEdit;

class CDateTimeCtrl : public CWnd {
public:
    CDateTimeCtrl() = default;

    // The picker's format: d, dd, M, MM, MMM, MMMM, y, yy, yyyy and literal text.
    bool SetFormat(const QString& format);
    bool SetTime(const QDateTime& time);
    QDateTime GetTime() const;
    // The earliest and latest times the picker offers; an invalid time leaves that end open.
    bool SetRange(const QDateTime& earliest, const QDateTime& latest);

    QDateTimeEdit* GetDateTimeEdit() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
};
