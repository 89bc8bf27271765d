#pragma once
// CJuxDateTimeCtrl: the program's date-time picker. Every change of its time reaches the parent
// as WM_NOTIFY DTN_DATETIMECHANGE, and the picker repaints at once.
#include <QDateTime>

#include "platformgui/DateTimeCtrl.h"

constexpr UINT DTN_DATETIMECHANGE = UINT(-759);
constexpr quint32 GDT_VALID = 0;

struct NMDATETIMECHANGE {
    NMHDR hdr;
    quint32 dwFlags = GDT_VALID;
    QDateTime st;
};

class CJuxDateTimeCtrl : public CDateTimeCtrl {
public:
    CJuxDateTimeCtrl() = default;

protected:
    void OnWidgetCreated(const QString& text) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
