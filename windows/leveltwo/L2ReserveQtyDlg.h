#pragma once
// CL2ReserveQtyDlg (dialog 249, "Order Attributes"): the order attributes dialog of a reserve order sent
// from the Level II window. It has the attributes of COrderAttribDlg and ends with the side the trader
// chose (a side button, checked first) or IDCANCEL ("Do Not Send"); it sends nothing itself.
#include "controls/OrderAttribDlg.h"
#include "windows/leveltwo/LevelTwoSettingsIds.h"

class CL2ReserveQtyDlg : public COrderAttribDlg {
public:
    static constexpr UINT TemplateId = LevelTwoSettingsIds::IddL2ReserveQty;
    // The results: the side codes.
    enum Side { SideShort = 100, SideSell = 101, SideBuy = 102, SideBuyCover = 104 };
    enum Controls {
        IdBuy = LevelTwoSettingsIds::IdcL2RsvBuy,
        IdSell = LevelTwoSettingsIds::IdcL2RsvSell,
        IdShort = LevelTwoSettingsIds::IdcL2RsvShrt,
        IdBuyCover = LevelTwoSettingsIds::IdcL2RsvBc,
    };

    explicit CL2ReserveQtyDlg(CWnd* pParent = nullptr);

    int m_nDefaultSide = SideBuy; // its button is the default; another code makes "Do Not Send" the default

    bool OnInitDialog() override;
    void OnSide(int side);
    // Return sends with the default side.
    void OnOK() override;
};
