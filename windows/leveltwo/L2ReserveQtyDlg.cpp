/*
 * Ends the order attributes dialog with the chosen side code as its result. One table pairs
 * buttons with side codes and drives the button commands, the highlighted default button and the
 * Return key, so these three agree.
 */
#include "windows/leveltwo/L2ReserveQtyDlg.h"

#include "platform/ResourceIds.h"
#include "platformgui/Button.h"

namespace {

struct ReserveSideButton {
    int id;
    int side;
};
constexpr ReserveSideButton kReserveSides[] = {{CL2ReserveQtyDlg::IdBuyCover, CL2ReserveQtyDlg::SideBuyCover},
                                               {CL2ReserveQtyDlg::IdShort, CL2ReserveQtyDlg::SideShort},
                                               {CL2ReserveQtyDlg::IdSell, CL2ReserveQtyDlg::SideSell},
                                               {CL2ReserveQtyDlg::IdBuy, CL2ReserveQtyDlg::SideBuy}};

} // namespace

CL2ReserveQtyDlg::CL2ReserveQtyDlg(CWnd* pParent) : COrderAttribDlg(TemplateId, pParent)
{
    for (const ReserveSideButton& b : kReserveSides) {
        const int side = b.side;
        MapCommand(b.id, [this, side] { OnSide(side); });
    }
}

bool CL2ReserveQtyDlg::OnInitDialog()
{
    COrderAttribDlg::OnInitDialog();
    // A default side with no table entry leaves the default style on IDCANCEL.
    int defaultId = IDCANCEL;
    for (const ReserveSideButton& b : kReserveSides)
        if (b.side == m_nDefaultSide) defaultId = b.id;
    for (int id : {int(IdBuyCover), int(IdShort), int(IdSell), int(IdBuy), int(IDCANCEL)})
        if (auto* button = GetDlgItemAs<CButton>(id)) button->SetButtonStyle(id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    return true;
}

void CL2ReserveQtyDlg::OnSide(int side)
{
    // Refused values leave the dialog open. KeepPosition runs before EndDialog, while the dialog
    // is still up.
    if (!TakeValues()) return;
    KeepPosition();
    EndDialog(side);
}

void CL2ReserveQtyDlg::OnOK()
{
    for (const ReserveSideButton& b : kReserveSides)
        if (b.side == m_nDefaultSide) return OnSide(b.side);
    // With no matching side Return cancels, in step with the default button.
    OnCancel();
}
