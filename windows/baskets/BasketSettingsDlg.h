#pragma once
// "Basket Settings": the shown columns of the three panes and whether the window opens its startup
// basket list; "Setup" edits that list of basket files. Both edit only what their opener hands
// them; the frame applies and saves the result.
#include <QFont>
#include <QStringList>

#include "controls/GridPanes.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/ListBox.h"

class CBasketFrame;

class CBasketSettingsDlg : public CDialog {
public:
    explicit CBasketSettingsDlg(CBasketFrame& frame);

    // The grids' font, as handed in and as chosen.
    QFont m_font;
    // Tests answer the font choice here (the initial font, the chosen one); null: the font dialog.
    static bool (*s_fontDialog)(const QFont& initial, QFont& chosen);
    bool m_useStartup = false;
    QStringList m_startup;
    // After OK: every column of each pane by id, with its width (0: hidden).
    GridPane::Columns m_topColumns, m_midColumns, m_botColumns;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CBasketFrame& m_frame;
    CCheckListBox m_top, m_mid, m_bot;
};

class CBasketListDlg : public CDialog {
public:
    CBasketListDlg(CWnd* parent, QStringList& list);

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    QStringList& m_edited;
    CListBox m_list;
};
