// Codes as the trader reads them, from the language's resource texts, and the two
// maps through which stored setting words are shown in the user's language.
#include "core/global/DisplayTexts.h"

#include <algorithm>
#include <vector>

#include "core/global/Global.h"
#include "core/global/WindowKinds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/framework/BaseMsg.h"
#include "protocol/texts/OrderTexts.h"

namespace {

// The cast to uchar keeps a letter above 127 in the Latin-1 range: on a platform where char is
// signed, 0xE9 would otherwise be widened as a negative number and give a different character. A
// zero letter gives a string of length one, not an empty one.
QString Letter(char c)
{
    return QString(QChar(uchar(c)));
}

// Stored word (the English text) and its resource text.
struct CSettingWord {
    const char* stored;
    unsigned id;
};

// The stored words are the keys in saved settings, so changing one here cuts off the settings that
// already hold it; a changed wording belongs in the resource text. Each word should also have a
// shown text of its own, because the way back is looked up by that text.
constexpr CSettingWord kSettingWords[] = {
    {"(Bid)", IDS_WORD_BID_PAREN},
    {"(Ask)", IDS_WORD_ASK_PAREN},
    {"(Last)", IDS_WORD_LAST_PAREN},
    {"MKT", IDS_PRICE_MKT},
    {"MKT CLO", IDS_PRICE_MKT_CLO},
    {"CLO", IDS_PRICE_CLO},
    {"PEG", IDS_PRICE_PEG},
    {"(YClo)", IDS_WORD_YCLO_PAREN},
    {"(OpB)", IDS_WORD_OPB_PAREN},
    {"(OpA)", IDS_WORD_OPA_PAREN},
    {"(YClo%)", IDS_WORD_YCLO_PCT_PAREN},
    {"(Last%)", IDS_WORD_LAST_PCT_PAREN},
    {"(Bid%)", IDS_WORD_BID_PCT_PAREN},
    {"(Ask%)", IDS_WORD_ASK_PCT_PAREN},
    {"Joins", IDS_WORD_JOINS},
    {"Takes", IDS_WORD_TAKES},
    {"Long", IDS_WORD_LONG},
    {"Short", IDS_WORD_SHORT},
    {"Uncovered", IDS_WORD_UNCOVERED},
    {"Covered", IDS_WORD_COVERED},
    {"<None>", IDS_WORD_NONE_BRACKETS},
    {"NONE", IDS_WORD_NONE},
    {"<Default>", IDS_WORD_DEFAULT_BRACKETS},
    {"Qty if closing pos", IDS_WORD_QTY_CLOSING},
    {"Qty if increasing pos", IDS_WORD_QTY_INCREASING},
    {"STP", IDS_WORD_STP},
    {"S-STP", IDS_WORD_S_STP},
    {"Passive (1)", IDS_WORD_PASSIVE_1},
    {"Passive (2)", IDS_WORD_PASSIVE_2},
    {"Passive (3)", IDS_WORD_PASSIVE_3},
    {"Neutral (4)", IDS_WORD_NEUTRAL_4},
    {"Neutral (5)", IDS_WORD_NEUTRAL_5},
    {"Neutral (6)", IDS_WORD_NEUTRAL_6},
    {"Aggressive (7)", IDS_WORD_AGGRESSIVE_7},
    {"Aggressive (8)", IDS_WORD_AGGRESSIVE_8},
    {"Aggressive (9)", IDS_WORD_AGGRESSIVE_9},
    {"Aggressive (10)", IDS_WORD_AGGRESSIVE_10},
    {"Open", IDS_WORD_OPEN},
    {"Close", IDS_WORD_CLOSE},
    {"Market", IDS_PEG_MARKET},
};

// A numeric code and its resource text. The codes in the table below have gaps (25 to 28, 31 and
// 32), and a message that carries only such a code gets the general text for an unknown reason.
struct CCodeText {
    int code;
    unsigned id;
};

// In the order in which they are tested.
constexpr CCodeText kRejectReasons[] = {
    {1, IDS_LOGIN_REASON_UNKNOWN_PID}, {2, IDS_LOGIN_REASON_BAD_PASSWORD}, {3, IDS_LOGIN_REASON_ACCESS_DENIED},
    {4, IDS_REASON_ORDER_NOT_FOUND},   {5, IDS_REASON_CANNOT_ROUTE},       {6, IDS_REASON_CANCELING},
    {7, IDS_REASON_REPLACING},         {8, IDS_REASON_ORDER_CLOSED},       {9, IDS_REASON_CANNOT_CREATE},
    {10, IDS_REASON_DUP_CLORDID},      {11, IDS_REASON_NO_SEQNUM},         {12, IDS_REASON_INVALID_ACCOUNT},
    {13, IDS_REASON_INVALID_DEST},     {14, IDS_REASON_ERROR},             {15, IDS_REASON_DUP_SEQNUM},
    {16, IDS_REASON_NO_CHANGE},        {17, IDS_REASON_INVALID_SEQNUM},    {18, IDS_REASON_INVALID_QTY},
    {19, IDS_REASON_TOO_LATE},         {20, IDS_REASON_SHARE_LIMIT},       {21, IDS_REASON_DOLLAR_LIMIT},
    {22, IDS_REASON_BUYING_POWER},     {23, IDS_REASON_FIVE_SECOND},       {24, IDS_REASON_NOT_SUPPORTED},
    {29, IDS_REASON_TOO_LATE_MOC},     {30, IDS_REASON_HTB},               {33, IDS_REASON_INVALID_SYMBOL},
    {34, IDS_REASON_NYSE_RULES},       {35, IDS_REASON_BULLET},
};

} // namespace

// ---------------------------------------------------------------- the global object's names

QString CDisplayNames::GetWindowTypeName(int type)
{
    // The resource name comes first, then the kind's built-in English name, and last the text for
    // unknown, which also serves a type that has no entry at all.
    const CWindowKind* kind = FindWindowKind(type);
    if (kind && kind->nameId) return LoadResString(kind->nameId);
    if (kind && kind->englishName) return QString::fromLatin1(kind->englishName);
    return LoadResString(IDS_UNKNOWN);
}

// An instrument letter without a name shows as question marks, unlike an exchange letter, which is
// shown as itself.
QString CDisplayNames::InstrumentName(char instrument)
{
    switch (instrument) {
    case 'A': return LoadResString(IDS_INSTR_ALGO);
    case 'B': return LoadResString(IDS_INSTR_LOCATE);
    case 'E': return LoadResString(IDS_INSTR_EQUITY);
    case 'F': return LoadResString(IDS_INSTR_FUTURES);
    case 'O': return LoadResString(IDS_INSTR_OPTIONS);
    case 'S': return LoadResString(IDS_INSTR_SPREAD);
    case 'X': return LoadResString(IDS_INSTR_FOREX);
    default: return LoadResString(IDS_QUESTION_MARKS);
    }
}

// The names can't be turned back into letters, since several letters share one: 'Q', 'U', 'u' and
// an equity's 'T' all give NASD. The instrument decides the rest: 'C' is NSX for instrument 'E'
// but CBOE for 'O'. These names are fixed and don't pass through the language's resources.
QString CDisplayNames::ExchangeName(char exchange, char instrument)
{
    const bool equity = instrument == 'E';
    const char* name = nullptr;
    switch (exchange) {
    case 'A': name = "AMEX"; break;
    case 'B': name = "NQBX"; break;
    case 'C': name = equity ? "NSX" : "CBOE"; break;
    case 'D': name = "ADFN"; break;
    case 'E': name = "EDGO"; break;
    case 'H': name = "GEM"; break;
    case 'I': name = "ISE"; break;
    case 'J': name = equity ? "EDGA" : "MCRY"; break;
    case 'K': name = "EDGX"; break;
    case 'M': name = equity ? "CHX" : "MIAX"; break;
    case 'N': name = equity ? "NYSE" : "PSEX"; break;
    case 'P': name = "ARCA"; break;
    case 'Q': name = "NASD"; break;
    case 'S': name = "MPRL"; break;
    case 'T': name = equity ? "NASD" : "NQBX"; break;
    case 'U':
    case 'u': name = "NASD"; break;
    case 'W': name = equity ? "CBOE" : "C2"; break;
    case 'X': name = equity ? "NQPX" : "PHLX"; break;
    case 'Y': name = "BYX"; break;
    case 'Z': name = "BATS"; break;
    default: return Letter(exchange);
    }
    return QString::fromLatin1(name);
}

// The names are fixed English words because ParseRouteKind compares with exactly these;
// translating them here alone would break the way back.
QString CDisplayNames::RouteKindName(char kind)
{
    switch (kind) {
    case 'B': return QStringLiteral("Block");
    case 'P': return QStringLiteral("Standard");
    case 'T': return QStringLiteral("Targeted");
    default: return Letter(kind);
    }
}

// The full names must be tested before the first-letter rule: "Standard" is 'P', while its first
// letter would give 'S'. The comparison is case-sensitive, so "standard" falls through and gives
// 's'.
char CDisplayNames::ParseRouteKind(const QString& text)
{
    if (text == u"Standard") return 'P';
    if (text == u"Block") return 'B';
    if (text == u"Targeted") return 'T';
    // An unknown kind shown by RouteKindName as its bare letter comes back as that letter. Empty
    // text gives 0, and a character that doesn't fit in one byte gives '?'.
    return text.isEmpty() ? 0 : char(text[0].unicode() < 256 ? text[0].unicode() : '?');
}

QString CDisplayNames::GetMonthAbbrev(int month)
{
    static constexpr unsigned ids[] = {IDS_MON_JAN, IDS_MON_FEB, IDS_MON_MAR, IDS_MON_APR, IDS_MON_MAY, IDS_MON_JUN,
                                       IDS_MON_JUL, IDS_MON_AUG, IDS_MON_SEP, IDS_MON_OCT, IDS_MON_NOV, IDS_MON_DEC};
    // The range test must come before the table is read: month 1 reads entry 0, month 12 entry 11,
    // and month 0 or 13 gives question marks instead of reading outside the table.
    return month >= 1 && month <= 12 ? LoadResString(ids[month - 1]) : LoadResString(IDS_QUESTION_MARKS);
}

QString CDisplayNames::GetRejectReasonText(const CBaseMsg& msg)
{
    // A message may carry several reasons, but only one is shown, and the table's order decides
    // which: with 5 and 12 both set, the text of 5 is returned.
    for (const CCodeText& r : kRejectReasons)
        if (msg.HasRejectReason(r.code)) return LoadResString(r.id);
    return LoadResString(IDS_LOGIN_REASON_UNKNOWN);
}

void CGlobal::BuildSettingTranslations()
{
    // Both maps are emptied first, so that a rebuild after a change of language leaves no words of
    // the earlier language behind.
    m_storedToDisplay.clear();
    m_displayToStored.clear();
    for (const CSettingWord& w : kSettingWords) {
        const QString stored = QString::fromUtf8(w.stored);
        const QString display = LoadResString(w.id);
        if (display.isEmpty()) continue; // without a library the words stay as stored
        m_storedToDisplay.insert(stored, display);
        // If two stored words had the same shown text, the later one in the table would replace
        // the earlier here, and the shown text would lead back to the later word only.
        m_displayToStored.insert(display, stored);
    }
}

// ---------------------------------------------------------------- free names

QString RegionalExchangeName(char letter)
{
    switch (letter) {
    case 'A': return LoadResString(IDS_EXCH_ASX);
    case 'M': return LoadResString(IDS_EXCH_MEX);
    case 'T': return LoadResString(IDS_EXCH_TSX);
    case 'V': return LoadResString(IDS_EXCH_VSX);
    default: return Letter(letter);
    }
}

// Compares with the texts of the current language only, case included. Two texts, SS and T, lead
// to the same side 'T'. SideShortText takes its texts for 'M', 'P' and 'E' from other resource
// ids, which are not looked up here.
char ParseShortSideText(const QString& text)
{
    static constexpr std::pair<unsigned, char> sides[] = {
        {IDS_SHORT_SIDE_B, 'B'},  {IDS_SHORT_SIDE_S, 'S'}, {IDS_SHORT_SIDE_SS, 'T'}, {IDS_SHORT_SIDE_T, 'T'},
        {IDS_SHORT_SIDE_M, 'M'},  {IDS_SHORT_SIDE_P, 'P'}, {IDS_SHORT_SIDE_E, 'E'},  {IDS_SHORT_SIDE_C, 'C'},
    };
    if (text.isEmpty()) return 0;
    for (const auto& [id, side] : sides)
        if (text == LoadResString(id)) return side;
    return 0;
}

char SideCodeToChar(int code)
{
    switch (code) {
    case 1: return 'B';
    case 2: return 'S';
    case 3: return 'T';
    case 4: return 'M';
    case 5: return 'P';
    case 6: return 'E';
    case 57: return 'C';
    default: return 0;
    }
}

QString SideShortText(char side)
{
    switch (side) {
    case 'B': return LoadResString(IDS_SHORT_SIDE_B);
    case 'S': return LoadResString(IDS_SHORT_SIDE_S);
    case 'T': return LoadResString(IDS_SHORT_SIDE_SS);
    case 'M': return LoadResString(IDS_SHORT_SIDE_BM);
    case 'P': return LoadResString(IDS_SHORT_SIDE_SP);
    case 'E': return LoadResString(IDS_SHORT_SIDE_SSX);
    default: return LoadResString(IDS_SHORT_SIDE_UNKNOWN);
    }
}

QString OpenCloseText(char openClose)
{
    if (openClose == 'C') return LoadResString(IDS_CLOSE_UPPER);
    if (openClose == 'O') return LoadResString(IDS_OPEN_UPPER);
    return {};
}

// 'U' is a known type whose text reads as unknown, whereas a letter that isn't listed gives an
// empty string, so a caller can tell the two apart.
QString AccountTypeName(char type)
{
    switch (type) {
    case 'A': return LoadResString(IDS_ACCT_TYPE_INSTITUTIONAL);
    case 'C': return LoadResString(IDS_ACCT_TYPE_COMBINED);
    case 'E': return LoadResString(IDS_ACCT_TYPE_EMPLOYEE);
    case 'I': return LoadResString(IDS_ACCT_TYPE_INDIVIDUAL);
    case 'O': return LoadResString(IDS_ACCT_TYPE_MARKET_MAKING);
    case 'P': return LoadResString(IDS_ACCT_TYPE_PROPRIETARY);
    case 'U': return LoadResString(IDS_UNKNOWN);
    case 'X': return LoadResString(IDS_ACCT_TYPE_ERROR);
    default: return {};
    }
}

QString LiteModeText(char mode, quint32 flags, int selector)
{
    // The mode bit is tested before the letter, so a mode letter alone shows nothing while its bit
    // is clear.
    if (!CGlobal::TestModeBit(flags, selector)) return {};
    if (mode == 'L') return QStringLiteral("Lite");
    if (mode == 'T') return QStringLiteral("Trainee");
    return {};
}

// The inverse of IndexToLiteMode: 'L' is 0 and 'T' is 1. Any other letter gives -1, which
// IndexToLiteMode turns into 0, so no mode survives the round trip as no mode.
int LiteModeToIndex(char mode)
{
    return mode == 'L' ? 0 : mode == 'T' ? 1 : -1;
}

char IndexToLiteMode(int index)
{
    return index == 0 ? 'L' : index == 1 ? 'T' : 0;
}

namespace {

// The price words and order types of the order windows' lists, each with its code (what an order's
// price text, a setting and a client program hold), longest first: "MKT CLO" before "MKT".
constexpr struct {
    const char* code;
    unsigned id;
} kPriceWords[] = {{"MKT CLO", IDS_PRICE_MKT_CLO}, {"MKT", IDS_PRICE_MKT},          {"S-STP LMT", IDS_PRICE_S_STP_LMT},
                   {"STP LMT", IDS_PRICE_STP_LMT}, {"S-STP", IDS_WORD_S_STP},       {"T-STP", IDS_PRICE_T_STP},
                   {"STP", IDS_WORD_STP},          {"CLO", IDS_PRICE_CLO},          {"PEG", IDS_PRICE_PEG},
                   {"MTL", IDS_PRICE_MTL},         {"No Delta", IDS_PRICE_NO_DELTA},
                   // The quote references a price is taken from (a hot key's, a default price's).
                   {"(Last)", IDS_WORD_LAST_PAREN},      {"(Bid)", IDS_WORD_BID_PAREN},
                   {"(Ask)", IDS_WORD_ASK_PAREN},        {"(YClo)", IDS_WORD_YCLO_PAREN},
                   {"(OpB)", IDS_WORD_OPB_PAREN},        {"(OpA)", IDS_WORD_OPA_PAREN},
                   {"(High)", IDS_WORD_HIGH_PAREN},      {"(Opn)", IDS_WORD_OPEN_PAREN},
                   {"(Low)", IDS_WORD_LOW_PAREN},        {"(YClo%)", IDS_WORD_YCLO_PCT_PAREN},
                   {"(Last%)", IDS_WORD_LAST_PCT_PAREN}, {"(Bid%)", IDS_WORD_BID_PCT_PAREN},
                   {"(Ask%)", IDS_WORD_ASK_PCT_PAREN},
                   // A hot key's price taken from the window's own price field.
                   {"(Current)", IDS_WORD_CURRENT_PAREN}};

// The price text with each whole price word turned from its code to its shown text, or back (a
// word shown in any language: a text stored in another language's session reads as well).
QString TurnPriceWords(const QString& priceText, bool toShown)
{
    // Most price texts are numbers alone: nothing to turn.
    if (std::none_of(priceText.begin(), priceText.end(), [](QChar c) { return c.isLetter(); })) return priceText;
    // One replacement rule: the source word split at its blanks, and the text put in its place.
    // Comparing whole parts keeps "STP" from matching inside a longer word such as "S-STP".
    struct Word {
        QStringList from;
        QString to;
    };
    std::vector<Word> words;
    for (const auto& w : kPriceWords) {
        const QString code = QString::fromLatin1(w.code);
        if (toShown) {
            const QString text = LoadResString(w.id);
            // A word without a resource text is replaced by its own code, so it stays readable and
            // still takes up all its parts in the match.
            words.push_back({code.split(u' '), text.isEmpty() ? code : text});
            continue;
        }
        // The code itself is a source too, so a text that already holds codes passes unchanged. It
        // goes in ahead of its shown texts, and the stable sort keeps that order among words of
        // equal length.
        words.push_back({code.split(u' '), code});
        for (const QString& shown : LoadResStringEveryLanguage(w.id))
            if (shown != code) words.push_back({shown.split(u' '), code});
    }
    // Words of more parts are tried first.
    std::stable_sort(words.begin(), words.end(),
                     [](const Word& a, const Word& b) { return a.from.size() > b.from.size(); });
    // Empty parts are kept, so doubled blanks in the text come back unchanged when the parts are
    // joined.
    const QStringList parts = priceText.split(u' ');
    QStringList out;
    // For "25.5 STP LMT" the first part matches nothing and is copied; at the second, "STP LMT" is
    // tried before "STP", matches two parts and moves the position on by two, which ends the loop.
    for (qsizetype i = 0; i < parts.size();) {
        const Word* match = nullptr;
        for (const Word& w : words) {
            // A word longer than the parts that are left is skipped; without this, the comparison
            // would read past the end of the list.
            if (i + w.from.size() > parts.size()) continue;
            if (std::equal(w.from.begin(), w.from.end(), parts.begin() + i)) {
                match = &w;
                break;
            }
        }
        out.append(match ? match->to : parts[i]);
        i += match ? match->from.size() : 1;
    }
    return out.join(u' ');
}

} // namespace

QString ShownPriceWords(const QString& priceText)
{
    return TurnPriceWords(priceText, true);
}

QString PriceCodeOfShown(const QString& shown)
{
    return TurnPriceWords(shown, false);
}

// Works on the whole text, unlike PriceCodeOfShown: "25.5 STP" is returned as it is, because no
// entry equals all of it. Shown words are recognised in the current language only.
QString PriceWordCode(const QString& text)
{
    for (const auto& w : kPriceWords) {
        const QLatin1String code(w.code);
        if (text == code) return code;
        const QString shown = LoadResString(w.id);
        // The test for an empty resource text matters: without it, an empty input would equal the
        // first word that has no text and come back as that word's code.
        if (!shown.isEmpty() && text == shown) return code;
    }
    return text;
}

bool IsCoveredSetting(const QString& text)
{
    if (text == QLatin1String("Covered")) return true;
    const QString shown = LoadResString(IDS_WORD_COVERED);
    return !shown.isEmpty() && text == shown;
}

bool IsPriceWord(const QString& text)
{
    // Turning the text into its code first lets the list below hold codes only. Words such as
    // "STP" or "(Last)" have a code as well but are not in that list, so they give false.
    const QString code = PriceWordCode(text);
    for (const char* word : {"MKT", "MKT CLO", "PEG", "MTL", "CLO"})
        if (code == QLatin1String(word)) return true;
    return false;
}

QString ShownTif(const QString& tifCode)
{
    if (tifCode != QLatin1String("DAY")) return tifCode;
    const QString text = LoadResString(IDS_WORD_DAY);
    // Without a resource text the code itself is shown, so the field never turns blank.
    return text.isEmpty() ? tifCode : text;
}

QString TifCodeOfShown(const QString& shown)
{
    // The code "DAY" needs no case of its own: if it isn't among the shown texts, it is returned
    // unchanged, which is the same result.
    return LoadResStringEveryLanguage(IDS_WORD_DAY).contains(shown) ? QStringLiteral("DAY") : shown;
}

namespace {

// The side of a shown text or a name; '?' for neither.
char16_t SideOfShownOrName(const QString& text)
{
    // The shown text is tried first, and the name only when that gives '?'. A text that can be
    // read both ways therefore takes its shown meaning.
    const char16_t shown = ParseSideText(text);
    return shown != u'?' ? shown : ParseSideName(text);
}

} // namespace

QString ShownSide(const QString& side)
{
    const char16_t code = SideOfShownOrName(side);
    // Since names and shown texts are both accepted, applying this to a text that is already shown
    // is harmless, and a text that is neither is kept instead of being replaced by '?'.
    return code == u'?' ? side : GetSideText(code);
}

QString SideNameOfShown(const QString& shown)
{
    const char16_t code = SideOfShownOrName(shown);
    // The same lookup in the other direction: a name stays a name, and an unrecognised text is
    // passed on as it came, so callers can't take the result as proof of a valid side.
    return code == u'?' ? shown : GetSideName(code);
}
