/*
 * Opens the in-place editors of the number and text cells. Each Edit only picks a style and a mode
 * and passes the starting key on, so typing opens an editor as well as a click. The shared base
 * keeps the editor's window handle from OpenEditor until OnEndEdit and finds the editor through
 * it.
 */
#include "controls/GridCellNumeric.h"

#include "controls/GridCtrl.h"
#include "platform/ResTemplates.h"

CGridCellEditBase::~CGridCellEditBase()
{
    // An editor still open is destroyed together with its cell.
    if (CInPlaceEdit* edit = GetEditor()) edit->DestroyWindow();
}

CInPlaceEdit* CGridCellEditBase::OpenEditor(CGridCtrl& grid, int row, int col, const QRect& rect, UINT nID,
                                            quint32 style, UINT nChar, int mode, int decimals, bool allowNegative)
{
    CInPlaceEdit* edit = CInPlaceEdit::OpenOver(grid, row, col, rect, nID, style, nChar, mode, decimals, allowNegative);
    m_hEdit = edit ? edit->GetSafeHwnd() : 0;
    return edit;
}

CInPlaceEdit* CGridCellEditBase::GetEditor() const
{
    // Gives null once the handle no longer leads to a CInPlaceEdit, so callers must check the
    // result.
    return m_hEdit ? dynamic_cast<CInPlaceEdit*>(CWnd::FromHandle(m_hEdit)) : nullptr;
}

void CGridCellEditBase::EndEdit()
{
    if (CInPlaceEdit* edit = GetEditor()) edit->FinishEdit();
}

CWnd* CGridCellEditBase::GetEditWnd() const
{
    return GetEditor();
}

void CGridCellEditBase::OnEndEdit()
{
    m_hEdit = 0;
}

bool CGridCellNumeric::Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint, UINT nID, UINT nChar)
{
    // ES_NUMBER is left out here because it would refuse a typed minus sign, which
    // m_bAllowNegative may permit.
    OpenEditor(grid, row, col, rect, nID, ES_RIGHT, nChar, CInPlaceEdit::ModeWhole, 99, m_bAllowNegative);
    return true;
}

bool CGridCellQty::Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint, UINT nID, UINT nChar)
{
    // ES_NUMBER limits typing to digits.
    OpenEditor(grid, row, col, rect, nID, ES_RIGHT | ES_NUMBER, nChar, CInPlaceEdit::ModeQty);
    return true;
}

bool CGridCellDouble::Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint, UINT nID, UINT nChar)
{
    OpenEditor(grid, row, col, rect, nID, ES_RIGHT, nChar, CInPlaceEdit::ModeDecimal, m_nDecimals, m_bAllowNegative);
    return true;
}

bool CGridCellUpper::Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint, UINT nID, UINT nChar)
{
    OpenEditor(grid, row, col, rect, nID, ES_UPPERCASE, nChar, CInPlaceEdit::ModeText);
    return true;
}
