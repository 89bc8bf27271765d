#pragma once
// CFilterColumnDlg (dialog 145, "Add/Edit Filter - " and the column's name): the filter of one
// column of the position windows: a number condition, a text pattern or a set of values checked
// in a list. The opener sets the mode (1 number, 2 text, 3 list column), the column's name, a
// copy of the column's condition (or a reset one of the mode's kind) and the list source
// (0 none, 1 accounts, 2 account groups, 5 back-office groups, 6 instruments); on IDOK
// m_filter is the edited condition. The position summary's column filter and row filters and
// the options risk window's run it.
#include "controls/TmFilterColumnDlg.h"

class CFilterColumnDlg : public CTmFilterColumnDlg {
public:
    static constexpr UINT TemplateId = FilterDlgsIds::IDD_FILTER_COLUMN;
    enum Modes { ModeNumber = 1, ModeText = 2, ModeList = 3 };
    enum ListSources { SourceNone = 0, SourceAccounts = 1, SourceGroups = 2, SourceBoGroups = 5, SourceInstruments = 6 };

    explicit CFilterColumnDlg(CWnd* pParent = nullptr);

    int m_nMode = ModeText;
    int m_nListSource = SourceNone;

protected:
    void InitChoice() override;
    int ColumnKind() const override;
    int ValueList() const override;
    QString TakeText() const override;
};
