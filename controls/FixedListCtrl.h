#pragma once
// A report list whose columns the user cannot resize (fixed columns on), and which asks its
// window to fit its columns again (WM_COLUMNFIT) when a scroll bar comes or goes.
#include "platformgui/ListCtrl.h"

class CFixedListCtrl : public CListCtrl {
public:
    CFixedListCtrl() = default;

    void SetFixedColumns(bool on) { m_fixedColumns = on; }
    bool GetFixedColumns() const { return m_fixedColumns; }

protected:
    void OnWidgetCreated(const QString& text) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    bool m_fixedColumns = true;
};
