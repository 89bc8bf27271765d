#pragma once
// CNewsFeedSettingsDlg ("Seeking Alpha Settings"): the list's columns, colours and font, bold or
// italic unread articles, the refresh interval, multiple symbols and the days articles stay in
// the cache. The window hands its values in and takes them back after OK.
#include <QFont>
#include <array>

#include "controls/PageUtil.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"

class CNewsFeedSettingsDlg : public CDialog {
public:
    explicit CNewsFeedSettingsDlg(CWnd* parent = nullptr);

    COLORREF m_text = 0, m_back = 0;
    int m_unreadStyle = 0;
    int m_refreshIndex = 0;
    int m_cacheDays = 5;
    bool m_multiSym = false;
    QFont m_defaultFont, m_font;
    std::array<bool, 4> m_shown{true, true, true, true};
    void RestoreDefaults();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    CCheckListBox m_columns;
    PageUtil::CPlacedControls m_placed;
};
