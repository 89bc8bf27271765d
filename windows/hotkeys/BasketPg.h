#pragma once
// CBasketPg (dialog 1719, "Basket"): the values new basket orders start with (side, account,
// destination, quantity, price, price type, stop limit price, time in force, multiplier,
// delta, share rounding) and whether all baskets are quoted.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo), also when the page was not
// added to the sheet (its values then go back unchanged). The page never refuses to be left.
#include <QString>

#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/HotkeysIds.h"

class CSettingsStore;
class CComboBox;

class CBasketPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddBasketPg;
    enum Controls {
        IdSide = HotkeysIds::IdcBasketPgSide,
        IdAcct = HotkeysIds::IdcBasketPgAcct,
        IdDest = HotkeysIds::IdcBasketPgDest,
        IdQty = HotkeysIds::IdcBasketPgQty,
        IdPrice = HotkeysIds::IdcBasketPgPrice, // the price spin combo (the stored text is its text)
        IdPriceType = HotkeysIds::IdcBasketPgPriceType,
        IdStopPrice = HotkeysIds::IdcBasketPgStopPrice, // the stop limit price spin combo
        IdStopLabel = HotkeysIds::IdcBasketPgStopLabel,
        IdTif = HotkeysIds::IdcBasketPgTif,
        IdMult = HotkeysIds::IdcBasketPgMult,
        IdDelta = HotkeysIds::IdcBasketPgDelta,
        IdRound = HotkeysIds::IdcBasketPgRound,
        IdQuoteBaskets = HotkeysIds::IdcBasketPgQuoteBaskets
    };

    CBasketPg();

    // The values the page shows and returns ([OES-Basket]).
    QString m_strSide;
    QString m_strAcct;
    QString m_strDest;
    QString m_strQty = QStringLiteral("1");
    QString m_strPrice;
    QString m_strPriceType;
    QString m_strStopPrice;
    QString m_strTif;
    QString m_strMult = QStringLiteral("1.00");
    QString m_strDelta = QStringLiteral("100");
    QString m_strRound = QStringLiteral("1");
    bool m_bQuoteBaskets = false;
    // Whether the server keeps stop orders (bit 0 of the login reply's flags): with the
    // station's right it adds "S-STP" to the price types. Taken from the session by LoadFrom.
    bool m_bServerStops = false;

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);

    bool OnInitDialog() override;
    bool OnKillActive() override;

    // The enabling of the price type and the stop limit price (the price and destination texts).
    void UpdateControls();

private:
    void OnPriceChosen();
    static bool HasPriceCharacter(const QString& text);

    OePage::CPlacedControls m_placed;
    CSettingsBinding m_binding;
};
