#pragma once
// The classic algo window's settings sheet: the General page (the order defaults block and the
// stage's switches) and the Display page (which columns each pane shows). The frame fills the
// values before the sheet runs and takes them back after OK.
#include "controls/PageUtil.h"
#include "controls/GridPanes.h"
#include "platformgui/PropertyPage.h"
#include "windows/algo/ClassicDefaults.h"

class CCheckListBox;

class CAoeGeneralPg : public CPropertyPage {
public:
    CAoeGeneralPg();
    CAoeOrderDefaults m_defaults;
    bool m_saveStage = false;
    bool m_mleuGtc = false;
    bool m_verifyQty = true;

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnIdleUpdateCmdUI(WPARAM wParam) override;

private:
    PageUtil::CPlacedControls m_placed;
};

class CAoeDisplayPg : public CPropertyPage {
public:
    CAoeDisplayPg();
    // The columns of each pane in grid order (id and width) in; the chosen ones out: an unchecked
    // column width 0, a column checked again its width or 60.
    GridPane::Columns m_stage, m_orders;
    // The headings by column id of each pane.
    std::function<QString(int id)> m_stageHeading, m_orderHeading;

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnIdleUpdateCmdUI(WPARAM wParam) override;

private:
    CCheckListBox* List(bool orders) const;
    void CheckAll(bool orders, bool check);
    PageUtil::CPlacedControls m_placed;
};
