/*
 * Fills the order fields' combos with their words and turns typed letters into selections. Most of
 * the OnChar handlers pass a table of letters to SelectByLetter; the time in force combo first
 * tries the displayed day word, and the destination combo gathers letters into a search prefix
 * instead. The letter tables are fixed, whatever entries the list was filled with.
 */
#include "controls/ListCombos.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <iterator>

#include "core/global/DisplayTexts.h"

using namespace ComboWords;

namespace {

// Milliseconds since the first call, when the static timer starts; cut to 32 bits, so it wraps
// after about 49 days.
quint32 ListCombosTickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return quint32(clock.elapsed());
}

} // namespace

// --- sides --------------------------------------------------------------------------------------

void CBuySellCombo::FillSides(bool more)
{
    FillWords({Buy, Sell, Short});
    // The false makes these words add to the three above instead of replacing them.
    if (more) FillWords({BuyMinus, SellPlus, ShortExempt, BuyCover}, false);
}

void CBuySellCombo::OnWidgetCreated(const QString& text)
{
    CBaseCombo::OnWidgetCreated(text);
    // The chosen entry of the open list: white on the accent blue.
    if (QComboBox* box = GetComboBox(); box && box->view()) {
        // The view's palette is copied, changed in two roles and set back, so its other colours
        // stay as they were.
        QPalette pal = box->view()->palette();
        pal.setColor(QPalette::Highlight, QColor(0, 114, 198));
        pal.setColor(QPalette::HighlightedText, Qt::white);
        box->view()->setPalette(pal);
    }
}

void CBuySellCombo::OnChar(UINT nChar, UINT, UINT)
{
    // Sides that share a first letter need keys of their own: S is Sell, so Short takes T and
    // SellPlus takes P.
    static const LetterKey keys[] = {{'B', Buy},      {'S', Sell},        {'T', Short},   {'M', BuyMinus},
                                     {'P', SellPlus}, {'E', ShortExempt}, {'C', BuyCover}};
    SelectByLetter(nChar, keys, int(std::size(keys)));
}

void CBotSoldCombo::FillSides(bool more)
{
    FillWords({Bot, Sld, SldShort});
    if (more) FillWords({BotMinus, SldPlus, SldShortExempt, BotCover}, false);
}

void CBotSoldCombo::OnChar(UINT nChar, UINT, UINT)
{
    static const LetterKey keys[] = {{'B', Bot},      {'S', Sld},     {'T', SldShort},
                                     {'M', BotMinus}, {'P', SldPlus}, {'E', SldShortExempt},
                                     {'C', BotCover}};
    SelectByLetter(nChar, keys, int(std::size(keys)));
}

// --- order types and times in force ------------------------------------------------------------------

void CTypeCombo::FillStopTypes(bool withSStops, bool sStopsOnly, bool withTStop, bool tStopOnly)
{
    // sStopsOnly wins over tStopOnly, and either one ignores the with flags and leaves out Clo and
    // TypeNone. Otherwise withSStops alone gives Stp, StpLmt, SStp, SStpLmt, Clo, TypeNone.
    if (sStopsOnly) {
        FillWords({SStp, SStpLmt});
    } else if (tStopOnly) {
        FillWords({TStp});
    } else {
        FillWords({Stp, StpLmt});
        if (withSStops) FillWords({SStp, SStpLmt}, false);
        if (withTStop) FillWords({TStp}, false);
        FillWords({Clo, TypeNone}, false);
    }
}

void CTypeCombo::OnChar(UINT nChar, UINT, UINT)
{
    // The space bar picks the empty choice, WordNone.
    static const LetterKey keys[] = {{' ', WordNone}, {'C', Clo},  {'L', StpLmt}, {'R', SStpLmt},
                                     {'S', Stp},      {'T', TStp}, {'V', SStp}};
    SelectByLetter(nChar, keys, int(std::size(keys)));
}

const QStringList& CTifCombo::TifCodes()
{
    static const QStringList codes{QStringLiteral("DAY"), QStringLiteral("OPG"), QStringLiteral("IOC"),
                                   QStringLiteral("GTC"), QStringLiteral("GTX"), QStringLiteral("EXT"),
                                   QStringLiteral("NOW"), QStringLiteral("FOK")};
    return codes;
}

void CTifCombo::FillTifs(bool shownDay)
{
    ResetContent();
    for (const QString& tif : TifCodes())
        AddString(shownDay ? ShownTif(tif) : tif);
    // No entry is chosen after a refill; a caller that wants one must select it afterwards.
    SetCurSel(-1);
}

// On a closed list, D looks for the displayed day word first; if that is not found, or the list is
// open, the table looks for the code "DAY". The mask keeps one UTF-16 unit of the key.
void CTifCombo::OnChar(UINT nChar, UINT, UINT)
{
    // A list that shows the day word in the language finds it by its code's letter too.
    if (!GetDroppedState() && QChar(char16_t(nChar & 0xFFFF)).toUpper() == u'D' &&
        SelectByPrefix(ShownTif(QStringLiteral("DAY")))) {
        // The return keeps the same key from going through the table as well.
        PostSelectionReport();
        return;
    }
    static const LetterKey keys[] = {{'D', {0, "DAY"}}, {'E', {0, "EXT"}}, {'F', {0, "FOK"}},
                                     {'G', {0, "GTC"}}, {'I', {0, "IOC"}}, {'N', {0, "NOW"}},
                                     {'O', {0, "OPG"}}, {'S', {0, "STP"}}, {'X', {0, "GTX"}}};
    SelectByLetter(nChar, keys, int(std::size(keys)));
}

// --- currencies and destinations ----------------------------------------------------------------------

void CCurrencyCombo::FillCurrencies()
{
    FillWords({{0, ""},
               {0, "USD"},
               {0, "CAD"},
               {0, "GBP"},
               {0, "GBX"},
               {0, "EUR"},
               {0, "CHF"},
               {0, "SEK"},
               {0, "DKK"},
               {0, "BRL"},
               {0, "JPY"},
               {0, "HKD"},
               {0, "CNY"}});
}

// Letters typed at most a second apart build one prefix: N then Y searches "N", then "NY"; after a
// longer pause Y searches "Y" alone.
void CDestCombo::OnChar(UINT nChar, UINT, UINT)
{
    const quint32 now = ListCombosTickCount();
    const QString c(QChar(char16_t(nChar & 0xFFFF)));
    // The unsigned difference stays right across the counter's wrap: a last key at 4294967290 and
    // now at 5 give 11.
    if (quint32(now - m_nLastKeyTime) <= 1000)
        m_strSearch += c;
    else
        m_strSearch = c;
    // Each key restarts the second, so a long prefix may take longer than that in total.
    m_nLastKeyTime = now;
    m_strSearch = m_strSearch.toUpper();
    SelectByPrefix(m_strSearch);
}
