/*
 * Translates order codes to texts and back, and composes the price text of an order. Sides,
 * execution sides, peg types and times in force each have one table of code, English text and
 * resource id, which CodeToText and TextToCode search in opposite directions. A text reads back
 * only if both directions use the same TextSource. The price and execution instruction texts are
 * assembled from fixed English words instead, and GetTifText lets flag bits override the table.
 */
#include "protocol/texts/OrderTexts.h"

#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "protocol/framework/ProtocolEnums.h"

namespace {

// A resId of 0 means the row has English text only; such a row must not be looked up with a
// resource source.
struct CodeText {
    char16_t code;
    const char16_t* text;
    quint32 resId;
};

// Texts within a table have to differ, because TextToCode returns the first row that matches.
constexpr CodeText kSides[] = {
    {u'B', u"BUY", IDS_SIDE_BUY},           {u'S', u"SELL", IDS_SIDE_SELL},
    {u'T', u"SSHRT", IDS_SIDE_SHORT},       {u'M', u"BUY-", IDS_SIDE_BUY_MINUS},
    {u'P', u"SELL+", IDS_SIDE_SELL_PLUS},   {u'E', u"SSHRT EX", IDS_SIDE_SHORT_EXEMPT},
    {u'C', u"BUY CVR", IDS_SIDE_BUY_COVER},
};

constexpr CodeText kExecSides[] = {
    {u'B', u"BOT", IDS_EXEC_SIDE_BOT},
    {u'S', u"SLD", IDS_EXEC_SIDE_SLD},
    {u'T', u"SLD SHRT", IDS_EXEC_SIDE_SLD_SHORT},
    {u'M', u"BOT-", IDS_EXEC_SIDE_BOT_MINUS},
    {u'P', u"SLD+", IDS_EXEC_SIDE_SLD_PLUS},
    {u'E', u"SLD SHRT EX", IDS_EXEC_SIDE_SLD_SHORT_EXEMPT},
    {u'C', u"BOT CVR", IDS_EXEC_SIDE_BOT_COVER},
};

// The letters are local to this table: 'P' is Market here but SELL+ in kSides.
constexpr CodeText kPegTypes[] = {
    {u'R', u"Primary", IDS_PEG_PRIMARY},
    {u'P', u"Market", IDS_PEG_MARKET},
    {u'M', u"Mid Market", IDS_PEG_MID_MARKET},
    {u'T', u"Best", IDS_PEG_BEST},
};

// Table order of the texts is the order ParseTifText compares them in.
constexpr CodeText kTifs[] = {
    {u'D', u"DAY", IDS_WORD_DAY},
    {u'A', u"AEX", 0},
    {u'G', u"GTC", 0},
    {u'X', u"GTX", 0},
    {u'F', u"FOK", 0},
    {u'I', u"IOC", 0},
    {u'O', u"OPG", 0},
    {u'1', u"OS", 0},
    {u'E', u"EXT", 0},
    {u'N', u"NOW", 0},
    {u'C', u"CHXP", 0},
    {u'T', u"GTD", 0},
};

// ResourceWhenLoaded falls back to English without a resource library; Resource asks for the
// resource text even then.
enum class TextSource { English, ResourceWhenLoaded, Resource };

QString TextOf(const CodeText& e, TextSource src)
{
    if (src == TextSource::Resource || (src == TextSource::ResourceWhenLoaded && IsResourceLibraryLoaded()))
        return LoadResString(e.resId);
    return QString::fromUtf16(e.text);
}

template <size_t N> QString CodeToText(const CodeText (&table)[N], char16_t code, TextSource src)
{
    for (const CodeText& e : table) {
        if (e.code == code) return TextOf(e, src);
    }
    // An unknown code becomes a visible mark rather than an empty text. No row has this text in
    // English, so it does not read back as a code.
    return QStringLiteral("???");
}

template <size_t N> char16_t TextToCode(const CodeText (&table)[N], const QString& text, TextSource src, char16_t none)
{
    // Without this test a row whose resource text comes back empty would match an empty input and
    // give its code.
    if (text.isEmpty()) return none;
    for (const CodeText& e : table) {
        if (TextOf(e, src) == text) return e.code;
    }
    return none;
}

} // namespace

QString FormatPrice(double value, int, int precision)
{
    // Zero leaves early because the 1e-15 added below would otherwise be printed as "1e-15".
    if (value == 0) return QStringLiteral("0");
    return Wire::FormatDoubleText(value + 1e-15, precision, 'g');
}

QString FormatPriceTypeText(int priceType, double lmtPrice, double stopPrice, int, double discretion,
                            double pegOffset, const QString& execInst, quint32 orderFlags, double trailAmount,
                            double trailIncrement, double triggerPrice)
{
    // The lambda must stay without captures: only then does it convert to the PriceTextFormatter
    // pointer that selects the other overload.
    return FormatPriceTypeText([](double v) { return FormatPrice(v, 0, 10); }, priceType, lmtPrice, stopPrice,
                               discretion, pegOffset, execInst, orderFlags, trailAmount, trailIncrement, triggerPrice);
}

// Every price goes through p, so the caller's formatter governs the number form while the words
// stay the same. A stop of 9.5 with a limit of 10 gives "9.5 STP 10", or "9.5 S-STP 10" with the
// SStop bit. An unknown price type adds no text of its own, but a discretion is still appended.
QString FormatPriceTypeText(PriceTextFormatter p, int priceType, double lmtPrice, double stopPrice,
                            double discretion, double pegOffset, const QString& execInst, quint32 orderFlags,
                            double trailAmount, double trailIncrement, double triggerPrice)
{
    const bool sStop = (orderFlags & OrderTextFlags::SStop) != 0;
    QString text;
    switch (priceType) {
    case PriceTypes::Mkt:
        // A trailing stop is carried as type Mkt plus a flag. A nonzero trigger price replaces the
        // trail terms: "T-STP 9.5" instead of "T-STP 0.5 Inc 0.1".
        if (orderFlags & OrderTextFlags::TrailingStop) {
            if (triggerPrice != 0)
                text = QStringLiteral("T-STP ") + p(triggerPrice);
            else
                text = QStringLiteral("T-STP ") + p(trailAmount) + QStringLiteral(" Inc ") + p(trailIncrement);
        } else {
            text = QStringLiteral("MKT");
        }
        break;
    case PriceTypes::MktClo: text = QStringLiteral("MKT CLO"); break;
    case PriceTypes::MktOb: text = QStringLiteral("MKT OB"); break;
    case PriceTypes::MktWow: text = QStringLiteral("MKT WOW"); break;
    case PriceTypes::Lmt: text = p(lmtPrice); break;
    case PriceTypes::LmtClo: text = p(lmtPrice) + QStringLiteral(" CLO"); break;
    case PriceTypes::LmtStp: text = p(stopPrice) + (sStop ? QStringLiteral(" S-STP") : QStringLiteral(" STP")); break;
    case PriceTypes::LmtStpLmt:
        text = p(stopPrice) + (sStop ? QStringLiteral(" S-STP ") : QStringLiteral(" STP ")) + p(lmtPrice);
        break;
    case PriceTypes::LmtOb: text = p(lmtPrice) + QStringLiteral(" OB"); break;
    case PriceTypes::Wow: text = QStringLiteral("WOW"); break;
    case PriceTypes::LmtWow: text = p(lmtPrice) + QStringLiteral(" WOW"); break;
    case PriceTypes::Bas: text = QStringLiteral("BAS"); break;
    case PriceTypes::Clo: text = QStringLiteral("CLO"); break;
    case PriceTypes::Pegged: {
        text = QStringLiteral("PEG");
        static constexpr struct {
            char16_t letter;
            const char16_t* word;
        } kPegWords[] = {{u'R', u" PRIM"}, {u'P', u" MKT"},  {u'L', u" LAST"}, {u'M', u" MID"},
                         {u'O', u" OPG"},  {u'T', u" BEST"}, {u'W', u" VWAP"}};
        // The table's order decides, not the order in execInst, and only one word is taken: "MR"
        // gives PRIM.
        for (const auto& w : kPegWords) {
            if (execInst.contains(QChar(w.letter))) {
                text += QString::fromUtf16(w.word);
                break;
            }
        }
        if (pegOffset != 0) {
            // Only the plus is added by hand, as a negative number brings its own minus: reference
            // 'R' with offset 0.05 and limit 10 gives "PEG PRIM+0.05 LMT 10".
            if (pegOffset > 0) text += u'+';
            text += p(pegOffset);
        }
        if (lmtPrice != 0) text += QStringLiteral(" LMT ") + p(lmtPrice);
        break;
    }
    case PriceTypes::Mtl: text = QStringLiteral("MTL"); break;
    case PriceTypes::Funari: text = p(lmtPrice) + QStringLiteral(" FUNARI"); break;
    default: break;
    }
    if (discretion != 0) text += QStringLiteral(" D:") + p(discretion);
    return text;
}

QString GetTifText(char16_t tif, quint32 orderFlags, quint32 recordFlags)
{
    // The flags are read before the code because NOW is sent as 'I' and CHXP as 'D', which the
    // table would show as IOC and DAY. The NOW bit differs between the two words, and 0x4 in the
    // order word means SStop, so the words cannot be merged for this test as they are for Chxp.
    if ((orderFlags & OrderTextFlags::Now) || (recordFlags & OrderTextFlags::RecordNow)) return QStringLiteral("NOW");
    if ((orderFlags | recordFlags) & OrderTextFlags::Chxp) return QStringLiteral("CHXP");
    return CodeToText(kTifs, tif, TextSource::English);
}

char16_t ParseTifText(const QString& text)
{
    const char16_t code = TextToCode(kTifs, text, TextSource::English, u'?');
    // The English codes have been tried by now. The loop below matters only for rows with a
    // resource id, which is the DAY row.
    if (code != u'?' || text.isEmpty()) return code;
    // A time in force as a list shows it in the language (the day order's word).
    for (const CodeText& e : kTifs)
        if (e.resId && text == LoadResString(e.resId)) return e.code;
    return u'?';
}

QString FormatExecInstText(const QString& execInst)
{
    static constexpr struct {
        char16_t letter;
        const char16_t* word;
    } kWords[] = {{u'G', u"AON"}, {u'E', u"DNI"}, {u'F', u"DNR"}, {u'1', u"NOT HELD"}};
    QString text;
    // Words come out in table order whatever the order of the letters: "1G" gives "AON NOT HELD".
    // Other letters are skipped, so the result can be empty.
    for (const auto& w : kWords) {
        if (!execInst.contains(QChar(w.letter))) continue;
        if (!text.isEmpty()) text += u' ';
        text += QString::fromUtf16(w.word);
    }
    return text;
}

QString GetSideName(char16_t side)
{
    // Stays English even with a resource library loaded, so ParseSideName can read it back in any
    // language.
    return CodeToText(kSides, side, TextSource::English);
}

char16_t ParseSideName(const QString& text)
{
    return TextToCode(kSides, text, TextSource::English, u'?');
}

QString GetSideText(char16_t side)
{
    return CodeToText(kSides, side, TextSource::ResourceWhenLoaded);
}

char16_t ParseSideText(const QString& text)
{
    // The text must come from the same library state: one made before a language library was
    // loaded may no longer match, and then gives '?'.
    return TextToCode(kSides, text, TextSource::ResourceWhenLoaded, u'?');
}

QString GetExecSideText(char16_t side)
{
    return CodeToText(kExecSides, side, TextSource::ResourceWhenLoaded);
}

char16_t ParseExecSideText(const QString& text)
{
    return TextToCode(kExecSides, text, TextSource::ResourceWhenLoaded, u'?');
}

QString GetPegTypeText(char16_t peg)
{
    // With no English fallback here, the kPegTypes texts are not used by this pair of functions.
    return CodeToText(kPegTypes, peg, TextSource::Resource);
}

char16_t ParsePegTypeText(const QString& text)
{
    return TextToCode(kPegTypes, text, TextSource::Resource, 0);
}

// This and the next two tests split the seven codes of kSides without overlap. An unknown code is
// false in all three, so "not a buy" does not mean a sell.
bool IsBuySide(char16_t side)
{
    return side == u'B' || side == u'C' || side == u'M';
}
bool IsSellSide(char16_t side)
{
    return side == u'S' || side == u'P';
}
bool IsShortSide(char16_t side)
{
    return side == u'T' || side == u'E';
}

// Clo, Bas, Wow and Pegged do not count, though their texts may show no price either. A trailing
// stop carried as Mkt does count.
bool IsMarketPriceType(int priceType)
{
    switch (priceType) {
    case PriceTypes::Mkt:
    case PriceTypes::MktClo:
    case PriceTypes::MktOb:
    case PriceTypes::MktWow:
    case PriceTypes::Mtl: return true;
    default: return false;
    }
}

int GetTifDurationSeconds(char16_t tif)
{
    if (tif == u'3') return 180;
    if (tif == u'5') return 300;
    return 0;
}
