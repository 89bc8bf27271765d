#pragma once
// CPriceTypesPg: the "Price Types" page (dialog 1724) of the order-entry settings sheet:
// three check list boxes, 1024 "Prices:", 1034 "Price types:" and 1035 "TIFs:", and the
// three lists of checked texts that the sheet copies from and to the settings store.
// Here is what the page does with its boxes; the dialog binds them to its controls.
#include <QList>
#include <QString>
#include <QStringList>

class CStationCfg;

class CPriceTypesPg {
public:
    static constexpr int DialogId = 1724;
    static constexpr int PricesBoxId = 1024;
    static constexpr int TypesBoxId = 1034;
    static constexpr int TifsBoxId = 1035;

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

    // Fills the boxes with what the station may use and checks what the lists hold.
    // serverStops: bit 0 of the login reply's flags.
    void OnInitDialog(const CStationCfg& station, bool serverStops);
    // Rebuilds the lists from the checked items in box order. A text of a list that its
    // box did not offer (the station may not use it) stays in the list where it was:
    // the page cannot show it, so leaving the page must not remove it.
    void OnKillActive();

private:
    static void Fill(CBox& box, const QStringList& items, const QStringList& list);
    static QStringList Rebuild(const CBox& box, const QStringList& before);
};
