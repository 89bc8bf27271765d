/*
 * Keeps the symbol box's colour, the status bar and an offered link symbol in step with the
 * window. CreateBars makes the bars. UpdateColour and OnActivate leave two decisions to the
 * derived window: whether the typed text is applied, and what to do with an offered symbol.
 */
#include "windows/news/SymbolBarFrame.h"

#include "controls/JuxStatusBar.h"
#include "controls/LinkWindowsJoin.h"
#include "controls/MailStatusBar.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "platformgui/QtColour.h"

CComboBox* CSymbolBarFrame::SymbolBox() const
{
    return m_symbolBar ? m_symbolBar->GetDlgItemAs<CComboBox>(m_symbolBoxId) : nullptr;
}

bool CSymbolBarFrame::CreateBars(const QString& file, UINT dialog, UINT barId)
{
    ReadControlBars(file, 80, false);
    ApplyTitleSwitch();
    m_statusBar = MailStatusBar::CreateBySwitch(*this);
    return m_statusBar && CreateTopDialogBar(m_symbolBar, dialog, barId);
}

void CSymbolBarFrame::UpdateColour()
{
    CComboBox* box = SymbolBox();
    // Before CreateBars has made the symbol bar there is no box to colour.
    if (!box || !box->GetWidget()) return;
    const bool applied = FieldIsApplied(box->GetWindowText());
    const int look = applied ? 0 : 1;
    // m_fieldLook starts at -1, so the first call colours the box; later calls act only when the
    // state flips.
    if (look == m_fieldLook) return;
    m_fieldLook = look;
    SetFieldColour(box->GetWidget(), QColorFromRef(GetDarkThemeColor(applied ? 5 : 13)));
}

void CSymbolBarFrame::OnBlink()
{
    UpdateDialogControls();
    UpdateMailIndicator(m_statusBar);
}

void CSymbolBarFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    QString offered;
    if (!FocusThenJoinOfferedLinkGroup(*this, state != 0, SymbolBox(), offered)) return;
    if (!offered.trimmed().isEmpty()) TakeOfferedSymbol(offered);
}
