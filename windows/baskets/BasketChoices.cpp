/*
 * Fills a basket row's combo boxes with the words that the settings and the station's rights leave
 * open. The functions append without emptying the box, so a caller clears it and puts in its own
 * first entries before calling. Where a settings list applies, it is tested against the English
 * word, while the box receives the shown one.
 */
#include "windows/baskets/BasketChoices.h"

#include "controls/BaseCombo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/StationRights.h"
#include "platformgui/ComboBox.h"
#include "windows/baskets/BasketTexts.h"

namespace BasketChoices {

bool Offered(const QStringList& allowed, const char* word)
{
    return allowed.isEmpty() || allowed.contains(QLatin1String(word));
}

void AddPriceWords(CComboBox& combo, const QStringList& offered)
{
    using namespace ComboWords;
    for (const ComboWord& w : {Last, Bid, Ask, Mkt, MktClo, Peg, YClo, OpB, OpA})
        if (Offered(offered, w.english)) combo.AddString(ComboWordText(w));
    // These are not looked up in the list: with a single word offered, the box gets that word and
    // then these four.
    for (const ComboWord& w : {YCloPct, LastPct, BidPct, AskPct})
        combo.AddString(ComboWordText(w));
}

void AddStopPriceWords(CComboBox& combo)
{
    using namespace ComboWords;
    for (const ComboWord& w : {Last, Bid, Ask, YClo, OpB, OpA})
        combo.AddString(ComboWordText(w));
    for (const ComboWord& w : {LastPct, BidPct, AskPct, YCloPct})
        combo.AddString(ComboWordText(w));
}

void AddStopTypes(CComboBox& combo, const QStringList& stopTypes)
{
    const bool serverStops = StationRights().CanSendServerStops();
    // A lite station returns before stopTypes is consulted; without server stops it adds nothing.
    if (StationRights().IsLiteMode()) {
        if (serverStops) combo.AddString(BasketText::Shown(QStringLiteral("S-STP")));
        return;
    }
    for (const char* t : {"STP", "STP LMT", "CLO"})
        if (Offered(stopTypes, t)) combo.AddString(BasketText::Shown(QString::fromLatin1(t)));
    if (serverStops)
        for (const char* t : {"S-STP", "S-STP LMT"})
            if (Offered(stopTypes, t)) combo.AddString(BasketText::Shown(QString::fromLatin1(t)));
}

void AddTifs(CComboBox& combo, const QStringList& tifs)
{
    const bool lite = StationRights().IsLiteMode();
    // On a lite station tifs is not consulted, so DAY appears even when the list lacks it.
    for (const char* t : {"DAY", "OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"})
        if (lite ? QLatin1String(t) == QLatin1String("DAY") : Offered(tifs, t))
            combo.AddString(ShownTif(QString::fromLatin1(t)));
}

} // namespace BasketChoices
