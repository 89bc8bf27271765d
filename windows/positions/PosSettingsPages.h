#pragma once
// "Position Summary Settings": the General page (the shown columns, colour scheme, colours, grid
// lines and font), the
// Miscellaneous page (totals, re-sorting, row filters and colouring, the double-click action)
// and the "Totals Row Columns" dialog that the Miscellaneous page opens. The pages work on a copy
// of the window's settings; the window applies them after OK.
#include <QFont>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "controls/PageUtil.h"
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
    int m_scheme = 100; // the stored scheme index
    // The nine colours in the order of their buttons: background 1 and 2, grid lines, text,
    // positive, negative, long and short text, totals row.
    std::array<COLORREF, 9> m_colours{};
    QFont m_font;       // a copy of the list's row font
    QFont m_globalFont; // the program's font, for Defaults
    bool m_fontChosen = false;
    // The font dialog; a test answers in its place (false: cancelled).
    std::function<bool(QFont&)> m_chooseFont;

    void CheckAll(bool check);
    // Dark colours, grid lines off, the program's font, and only Sym, Acct, Qty Bot, Qty Sld, Pos,
    // $Unreal, $Real and Exes shown.
    void OnDefaults();
    // The colours of the scheme at the combo's place into the buttons (Custom leaves them).
    void OnSchemeChosen();
    void OnFont();
    CCheckListBox& Columns() { return m_list; }

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    void ShowScheme(int scheme);
    CCheckListBox m_list;
    PageUtil::CPlacedControls m_placed;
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
// listFont is the list's row font now, programFont the program's own. applied: what Apply does after the
// settings took the pages (Apply is lit only with it).
bool RunPositionSettings(CWnd* parent, CPosSettings& settings, const QStringList& columnNames, const QFont& listFont,
                         const QFont& programFont, const std::function<void(CPsGeneralPg&, CPsMiscPg&)>& beforeRun = {},
                         const std::function<void()>& applied = {});
