#pragma once
// CPriceTypesPg (dialog 1724, "Price Types"): the price choices, stop types and times in
// force the order windows offer, as three check list boxes, 1024 "Prices:", 1034 "Price
// types:" and 1035 "TIFs:". The settings sheet copies the store's three lists in (LoadFrom)
// and, after OK, the page's lists back, saved (SaveTo). The boxes offer what the station may
// use; the page checks the texts its lists hold and, when left, rebuilds the lists from the
// checks.
#include <QList>
#include <QString>
#include <QStringList>

#include "platformgui/CheckListBox.h"
#include "platformgui/PropertyPage.h"
#include "platform/ResourceIds.h"

class CSettingsStore;
class CStationCfg;

class CPriceTypesPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = IDD_PRICE_TYPES_PG;
    static constexpr int PricesBoxId = IDC_PRICE_TYPES_PG_PRICES_BOX;
    static constexpr int TypesBoxId = IDC_PRICE_TYPES_PG_TYPES_BOX;
    static constexpr int TifsBoxId = IDC_PRICE_TYPES_PG_TIFS_BOX;

    CPriceTypesPg();

    // One check list box: its texts in order and which are checked.
    struct CBox {
        QStringList items;
        QList<bool> checked;
    };

    // The checked texts (the store's price choices, stop types and times in force).
    QStringList m_prices;
    QStringList m_types;
    QStringList m_tifs;

    CBox m_boxPrices;
    CBox m_boxTypes;
    CBox m_boxTifs;

    void LoadFrom(const CSettingsStore& store);
    // Replaces the store's three lists with the page's and saves them.
    void SaveTo(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;

    // Fills the boxes with what the station may use and checks what the lists hold.
    // serverStops: bit 0 of the login reply's flags.
    void FillBoxes(const CStationCfg& station, bool serverStops);
    // Rebuilds the lists from the checked items in box order. A text of a list that its
    // box did not offer (the station may not use it) stays in the list where it was:
    // the page cannot show it, so leaving the page must not remove it.
    void RebuildLists();

private:
    static void Fill(CBox& box, const QStringList& items, const QStringList& list);
    static QStringList Rebuild(const CBox& box, const QStringList& before);
    static void Show(CCheckListBox& control, const CBox& box);
    static void Read(const CCheckListBox& control, CBox& box);

    CCheckListBox m_listPrices;
    CCheckListBox m_listTypes;
    CCheckListBox m_listTifs;
};
