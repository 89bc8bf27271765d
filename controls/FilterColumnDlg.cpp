/*
 * Answers the base dialog's questions from the mode and the list source: which choices are open,
 * which kind the column has, which values to list and how the text is read.
 */
#include "controls/FilterColumnDlg.h"

CFilterColumnDlg::CFilterColumnDlg(CWnd* pParent) : CTmFilterColumnDlg(TemplateId, pParent)
{
    // The text is taken as typed.
    m_text.SetSwapCase(false);
}

void CFilterColumnDlg::InitChoice()
{
    const int checked = m_filter.Kind == CFilterItem::KindNumber     ? IdByValue
                        : m_filter.Kind == CFilterItem::KindValueSet ? IdByList
                                                                     : IdByText;
    // Number mode sets only the first flag, text mode only the second, and list mode the second
    // and third.
    SetChoice(checked, m_nMode == ModeNumber, m_nMode != ModeNumber, m_nMode == ModeList);
    if (m_nMode == ModeList) FillValueList();
}

int CFilterColumnDlg::ColumnKind() const
{
    return m_nMode == ModeNumber ? CFilterItem::KindNumber
           : m_nMode == ModeList ? CFilterItem::KindValueSet
                                 : CFilterItem::KindText;
}

int CFilterColumnDlg::ValueList() const
{
    switch (m_nListSource) {
    case SourceAccounts: return ListAccounts;
    case SourceGroups: return ListGroups;
    case SourceBoGroups: return ListBoGroups;
    case SourceInstruments: return ListInstruments;
    default: return 0;
    }
}

QString CFilterColumnDlg::TakeText() const
{
    // Not trimmed, so blanks typed at either end stay part of the pattern.
    return GetDlgItemText(IdText);
}
