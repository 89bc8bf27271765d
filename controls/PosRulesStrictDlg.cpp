/*
 * Fills the warning dialog from texts kept in its members: they are set before the dialog runs,
 * and OnInitDialog copies them to the controls once.
 */
#include "controls/PosRulesStrictDlg.h"

#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

using namespace OrderDialogsIds;

void CPosRulesStrictDlg::SetRule(bool shortSale, const QString& orderText)
{
    const QString word = LoadResString(shortSale ? IDS_WORD_SHORT : IDS_WORD_LONG);
    m_header = ResFormat(LoadResString(IdsPosRulesHeader), word);
    m_caption = word + LoadResString(IdsPosRulesCaption);
    m_orderText = orderText;
}

bool CPosRulesStrictDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // An empty caption or header leaves what the template has.
    if (!m_caption.isEmpty()) SetWindowText(m_caption);
    if (!m_header.isEmpty()) SetDlgItemText(IdcWarnHeader, m_header);
    InitWarning(m_orderText, Icon::Warning);
    return true;
}
