/*
 * Builds the bar from its dialog resource and reads its controls on demand. No value is kept in
 * the class: the getters look the control up at each call, so they answer with what is shown then,
 * and with an empty text or false when it is absent.
 */
#include "windows/leveltwo/L2CanadianBar.h"

#include <QWidget>

#include "controls/PageUtil.h"
#include "platformgui/Button.h"
#include "windows/leveltwo/L2BarsIds.h"
#include "windows/leveltwo/LevelTwoFrame.h"

using namespace L2BarsIds;

bool CL2CanadianBar::Create(CLevelTwoFrame* frame)
{
    m_frame = frame;
    if (!CDialogBar::Create(frame, IddL2CanadianBar, CBRS_TOP | 0x0204, IdwL2CanadianBar)) return false;
    // Set after the base Create, which brings the controls; a missing field only goes without its
    // tip.
    if (CWnd* user = GetDlgItem(IdcL2CanUser); user && user->GetWidget())
        user->GetWidget()->setToolTip(PageUtil::Text(IdsL2UserTip, "User"));
    return true;
}

QString CL2CanadianBar::User() const
{
    CWnd* user = GetDlgItem(IdcL2CanUser);
    return user ? user->GetWindowText().trimmed() : QString();
}

bool CL2CanadianBar::Insider() const
{
    auto* box = GetDlgItemAs<CButton>(IdcL2CanInsider);
    return box && box->GetCheck() == BST_CHECKED;
}

bool CL2CanadianBar::SignificantShareholder() const
{
    auto* box = GetDlgItemAs<CButton>(IdcL2CanSignificant);
    return box && box->GetCheck() == BST_CHECKED;
}

void CL2CanadianBar::Clear()
{
    if (CWnd* user = GetDlgItem(IdcL2CanUser)) user->SetWindowText(QString());
    for (UINT id : {IdcL2CanInsider, IdcL2CanSignificant})
        if (auto* box = GetDlgItemAs<CButton>(id)) box->SetCheck(BST_UNCHECKED);
}
