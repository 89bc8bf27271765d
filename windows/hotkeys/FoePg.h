#pragma once
// CFoePg ("Futures OE"): the futures ladder's behaviour and default quantity. Dialog 172
// while the station's futures order-entry flag is set, else 1718 (same controls, laid out
// differently). The settings sheet fills it from the settings store (LoadFrom) before it
// is shown and, after OK, has it write its keys and update the store (SaveTo).
#include "platformgui/PropertyPage.h"

class CSettingsStore;

class CFoePg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 1718;
    static constexpr UINT TemplateIdFuturesOe = 172;

    explicit CFoePg(bool futuresOeFlag);

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
};
