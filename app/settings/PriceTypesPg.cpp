#include "app/settings/PriceTypesPg.h"

#include "app/settings/SettingsStore.h"
#include "core/global/DisplayTexts.h"
#include "core/global/Global.h"
#include "core/session/StationCfg.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace {
constexpr int ExtendedChoicesRegionBit = 0x8; // MTL, CLO and GTD
constexpr quint32 ServerStopsFeatureBit = 0x100;
constexpr quint32 TrailingStopFeatureBit = 0x10000;
constexpr qint32 ServerStopsLoginBit = 0x1;
} // namespace

CPriceTypesPg::CPriceTypesPg() : CPropertyPage(TemplateId)
{
    m_listPrices.SubclassDlgItem(PricesBoxId, this);
    m_listTypes.SubclassDlgItem(TypesBoxId, this);
    m_listTifs.SubclassDlgItem(TifsBoxId, this);
}

void CPriceTypesPg::LoadFrom(const CSettingsStore& store)
{
    m_prices = store.m_PriceChoices;
    m_types = store.m_StopTypes;
    m_tifs = store.m_Tifs;
}

void CPriceTypesPg::SaveTo(CSettingsStore& store)
{
    store.m_PriceChoices = m_prices;
    store.m_StopTypes = m_types;
    store.m_Tifs = m_tifs;
    store.SavePriceTypes();
}

bool CPriceTypesPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const CGlobal& g = Global();
    FillBoxes(g.m_stationCfg, (g.m_loginReplyFlags & ServerStopsLoginBit) != 0);
    Show(m_listPrices, m_boxPrices);
    Show(m_listTypes, m_boxTypes);
    Show(m_listTifs, m_boxTifs);
    return true;
}

bool CPriceTypesPg::OnKillActive()
{
    Read(m_listPrices, m_boxPrices);
    Read(m_listTypes, m_boxTypes);
    Read(m_listTifs, m_boxTifs);
    RebuildLists();
    return true;
}

void CPriceTypesPg::Show(CCheckListBox& control, const CBox& box)
{
    if (!control.IsCreated()) return;
    control.ResetContent();
    for (qsizetype i = 0; i < box.items.size(); ++i)
        // The lists keep their codes; the trader reads them in the language.
        control.SetCheck(control.AddString(ShownTif(ShownPriceWords(box.items[i]))), box.checked.value(i) ? 1 : 0);
}

void CPriceTypesPg::Read(const CCheckListBox& control, CBox& box)
{
    if (!control.IsCreated()) return;
    for (qsizetype i = 0; i < box.items.size() && i < control.GetCount(); ++i)
        box.checked[i] = control.GetCheck(int(i)) == 1;
}

void CPriceTypesPg::FillBoxes(const CStationCfg& station, bool serverStops)
{
    const bool extended = (station.m_regionFlags & ExtendedChoicesRegionBit) != 0;
    const quint32 features = station.m_features[0];

    QStringList prices = {LoadResString(IDS_WORD_LAST_PAREN), LoadResString(IDS_WORD_BID_PAREN),
                          LoadResString(IDS_WORD_ASK_PAREN),  QStringLiteral("MKT"),
                          QStringLiteral("MKT CLO"),          QStringLiteral("PEG"),
                          LoadResString(IDS_WORD_YCLO_PAREN), LoadResString(IDS_WORD_OPB_PAREN),
                          LoadResString(IDS_WORD_OPA_PAREN)};
    if (extended) prices << QStringLiteral("MTL") << QStringLiteral("CLO");

    QStringList types = {QStringLiteral("STP"), QStringLiteral("STP LMT"), QStringLiteral("CLO")};
    if ((features & ServerStopsFeatureBit) && serverStops) types << QStringLiteral("S-STP") << QStringLiteral("S-STP LMT");
    if (features & TrailingStopFeatureBit) types << QStringLiteral("T-STP");

    QStringList tifs = {QStringLiteral("DAY"), QStringLiteral("OPG"), QStringLiteral("IOC"),
                        QStringLiteral("GTC"), QStringLiteral("GTX"), QStringLiteral("EXT"),
                        QStringLiteral("NOW"), QStringLiteral("FOK")};
    if (extended) tifs << QStringLiteral("GTD");

    Fill(m_boxPrices, prices, m_prices);
    Fill(m_boxTypes, types, m_types);
    Fill(m_boxTifs, tifs, m_tifs);
}

void CPriceTypesPg::RebuildLists()
{
    m_prices = Rebuild(m_boxPrices, m_prices);
    m_types = Rebuild(m_boxTypes, m_types);
    m_tifs = Rebuild(m_boxTifs, m_tifs);
}

void CPriceTypesPg::Fill(CBox& box, const QStringList& items, const QStringList& list)
{
    box.items = items;
    box.checked.clear();
    for (const QString& item : items) box.checked.append(list.contains(item));
}

QStringList CPriceTypesPg::Rebuild(const CBox& box, const QStringList& before)
{
    QStringList checked;
    for (qsizetype i = 0; i < box.items.size(); ++i)
        if (i < box.checked.size() && box.checked[i]) checked.append(box.items[i]);
    // Each text the box did not offer goes back after the checked texts that came before
    // it in the list as it was.
    QStringList result = checked;
    qsizetype insertAt = 0;
    for (const QString& text : before) {
        if (box.items.contains(text)) {
            const qsizetype at = result.indexOf(text);
            if (at >= 0) insertAt = at + 1;
            continue;
        }
        result.insert(insertAt++, text);
    }
    return result;
}
