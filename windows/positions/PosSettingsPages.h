#pragma once
// "Position Summary Settings": the General page (the shown columns and grid lines), the
// Miscellaneous page (totals, re-sorting, row filters and colouring, the double-click action)
// and the "Totals Row Columns" dialog that the Miscellaneous page opens. The pages work on a copy
// of the window's settings; the window applies them after OK.
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/PropertyPage.h"
#include "windows/positions/PosSettings.h"

class CPsTotalColsDlg : public CDialog {
public:
    using Places = std::array<int, CPosSettings::LayoutCount>;
    explicit CPsTotalColsDlg(CWnd* parent = nullptr);
    // The lines in their order: the column ids the total row can show.
    static const std::vector<int>& LineColumns();
    // Whether the id is among the places before the first empty one.
    static bool Holds(const Places& places, int id);

    Places m_places{};
    void CheckAll(bool check);
    CCheckListBox& List() { return m_list; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CCheckListBox m_list;
};

class CPsGeneralPg : public CPropertyPage {
public:
    CPsGeneralPg();

    QStringList m_columnNames; // the header texts of the column ids 0 to 89
    std::array<bool, CPosSettings::ColumnCount> m_columns{};
    bool m_gridLines = true;

    void CheckAll(bool check);
    // Grid lines off and only Sym, Acct, Qty Bot, Qty Sld, Pos, $Unreal, $Real and Exes shown.
    void OnDefaults();
    CCheckListBox& Columns() { return m_list; }

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    CCheckListBox m_list;
};

class CPsMiscPg : public CPropertyPage {
public:
    CPsMiscPg();

    bool m_totalStatus = true;
    int m_totalRowPos = -1;
    int m_sortInterval = -1;
    bool m_posOnly = false, m_incHidden = false, m_restoreFilter = false, m_expAbs = false;
    bool m_colorRow = false;
    int m_colorRowBy = 0;
    int m_doubleClkAct = 1;
    bool m_colDblClk = false;
    bool m_orderConfirm = true;
    bool m_listOeAllowed = false;
    CPsTotalColsDlg::Places m_totalCols{};
    // The "Cols..." dialog; a test may drive it.
    std::function<int(CPsTotalColsDlg&)> m_runTotalCols;

    void OnDefaults();
    void OnTotalCols();

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    void MapEnableRules();
    int Sel(int id) const;
    void Select(int id, int index);
};

// Fills both pages from the settings, runs the sheet and, after OK, copies the pages back into
// the settings; false when the sheet was cancelled. beforeRun sees both pages first.
bool RunPositionSettings(CWnd* parent, CPosSettings& settings, const QStringList& columnNames,
                         const std::function<void(CPsGeneralPg&, CPsMiscPg&)>& beforeRun = {});
