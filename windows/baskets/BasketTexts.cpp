/*
 * Translates between the codes a basket row stores and the words shown in the loaded language, and
 * gives the colours and price test that depend on those codes. Shown and Code search the same word
 * table in opposite directions and pass unknown text through, so symbols and typed prices survive
 * both.
 */
#include "windows/baskets/BasketTexts.h"

#include <QLocale>
#include <QWidget>

#include "controls/BaseCombo.h"
#include "core/trading/BasketFile.h"
#include "platform/Resources.h"
#include "windows/baskets/BasketIds.h"

namespace {

using namespace ComboWords;
using namespace BasketIds;

// Searched from the top, so the first matching entry wins. A word missing here is stored and shown
// untranslated, and a text saved in another language is then not recognised.
const std::initializer_list<ComboWord> kBasketWords = {Buy,
                                                       Sell,
                                                       Short,
                                                       BuyMinus,
                                                       SellPlus,
                                                       ShortExempt,
                                                       BuyCover,
                                                       Stp,
                                                       StpLmt,
                                                       SStp,
                                                       SStpLmt,
                                                       TStp,
                                                       Clo,
                                                       Mtl,
                                                       Last,
                                                       Bid,
                                                       Ask,
                                                       Mkt,
                                                       MktClo,
                                                       Peg,
                                                       YClo,
                                                       OpB,
                                                       OpA,
                                                       YCloPct,
                                                       LastPct,
                                                       BidPct,
                                                       AskPct,
                                                       {IdsBasketDefault, "<Default>"},
                                                       {IdsBasketNone, "<None>"},
                                                       {IdsBasketOrderQty, "Order Qty"},
                                                       {IdsBasketEqlDlr, "Eql Dlr Weighted"},
                                                       {IdsBasketMktCap, "Mkt Cap Weighted"},
                                                       {IdsBasketPriceWeighted, "Price Weighted"}};

} // namespace

namespace BasketText {

QString Shown(const QString& code)
{
    for (const ComboWord& w : kBasketWords)
        if (code == QLatin1String(w.english)) return ComboWordText(w);
    return code;
}

QString Code(const QString& text)
{
    // A text stored by a session of another language (a file, the settings) reads as well.
    for (const ComboWord& w : kBasketWords) {
        if (text == QLatin1String(w.english)) return QString::fromLatin1(w.english);
        // An id of 0 has no resource text to compare; such a word is known by its English form
        // alone.
        if (w.id == 0) continue;
        for (const QString& shown : LoadResStringEveryLanguage(w.id))
            if (text == shown) return QString::fromLatin1(w.english);
    }
    return text;
}

// Colours hold red in the lowest byte: 0xC000C0 is (192, 0, 192). The test is for a contained
// word, so a longer code with BUY in it gets the buy colour. When false is returned, text is
// already white but back is untouched.
bool SideFieldColours(const QString& sideCode, unsigned& text, unsigned& back)
{
    text = 0xFFFFFF;
    if (sideCode.contains(QLatin1String("BUY")))
        back = 0xFF0000; // blue (0, 0, 255)
    else if (sideCode.contains(QLatin1String("SELL")))
        back = 0x0000FF;
    else if (sideCode.contains(QLatin1String("SSHRT")))
        back = 0xC000C0;
    else
        return false;
    return true;
}

// Splits each colour into its three bytes for the style sheet: 0x0000FF becomes rgb(255, 0, 0). No
// side gives an empty sheet, which hands the field back to the theme.
void ApplySideColours(QWidget* field, const QString& sideCode)
{
    if (!field) return;
    unsigned text = 0, back = 0;
    QString sheet;
    if (SideFieldColours(sideCode, text, back))
        sheet = QStringLiteral("QComboBox { color: rgb(%1, %2, %3); background: rgb(%4, %5, %6); }")
                    .arg(text & 0xFF)
                    .arg((text >> 8) & 0xFF)
                    .arg((text >> 16) & 0xFF)
                    .arg(back & 0xFF)
                    .arg((back >> 8) & 0xFF)
                    .arg((back >> 16) & 0xFF);
    // Setting a style sheet makes Qt restyle the widget, so an unchanged one is not set again.
    if (field->styleSheet() != sheet) field->setStyleSheet(sheet);
}

// Lighter shades than the field's, in the same byte order: 0xFEB858 is (88, 184, 254). Since 0
// means no side, black cannot serve as a side colour.
unsigned SideCellColour(const QString& sideCode)
{
    if (sideCode.contains(QLatin1String("BUY"))) return 0xFEB858;
    if (sideCode.contains(QLatin1String("SELL"))) return 0x4848FF;
    if (sideCode.contains(QLatin1String("SSHRT"))) return 0xFF50FF;
    return 0;
}

// One matching character is enough: "12.5" and "(LAST" pass, "MKT" and an empty text do not. The
// dot counts beside the locale's own decimal point, so prices stored with a dot pass in a comma
// locale as well.
bool IsPriceLike(const QString& text)
{
    const QChar point = QLocale().decimalPoint().at(0);
    for (const QChar c : text)
        if (c == u'(' || c == u')' || c.isDigit() || c == point || c == u'.') return true;
    return false;
}

} // namespace BasketText
