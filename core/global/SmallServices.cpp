// The small questions that windows ask the global object: texts of codes and back,
// dates, addresses, colours, list stepping and a few order texts.
#include <QDate>
#include <QDateTime>
#include <QHostAddress>
#include <QHostInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/global/DisplayTexts.h"
#include "core/global/Global.h"
#include "core/global/WindowKinds.h"
#include "core/cache/WindowHost.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/WallClock.h"
#include "platform/WireFormat.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace {

// "%d" of up to width digits at pos, 0 when none (as sscanf leaves a missing part).
int ReadDigits(const QString& text, qsizetype pos, int width)
{
    int value = 0;
    // Reading stops at the first non-digit or at the end of the text: "12a4" with width 4 gives
    // 12, and a position past the end gives 0.
    for (int i = 0; i < width && pos + i < text.size() && text[pos + i].isDigit(); ++i)
        value = value * 10 + text[pos + i].digitValue();
    return value;
}

} // namespace

// ---------------------------------------------------------------- algorithmic parameters

QString CGlobal::AlgoParamText(const QString& value, const QString& strategy, const QString& broker)
{
    // A value that the chosen table does not list is returned as it came, so unknown codes stay
    // visible instead of turning blank.
    auto pick = [&](std::initializer_list<std::pair<const char*, const char*>> table) -> QString {
        for (const auto& [from, to] : table)
            if (value == QLatin1String(from)) return QLatin1String(to);
        return value;
    };
    // The strategy is tested before the broker, so a QMOC order keeps these texts whatever its
    // broker is. The same code reads differently by table: "M" is "Standard" here and "Medium" in
    // the general table at the end.
    if (strategy == u"QMOC") return pick({{"L", "Start Earlier"}, {"M", "Standard"}, {"H", "Start Later"}});
    if (broker == u"ITG") return pick({{"0", "Zero"}, {"2", "Low"}, {"5", "Medium"}, {"8", "High"}, {"15", "Extreme"}});
    if (broker == u"CLEARPOOL" || broker == u"LIME" || broker == u"WEDBUSH") return value;
    return pick({{"L", "Low"},
                 {"M", "Medium"},
                 {"S", "Medium"},
                 {"H", "High"},
                 {"G", "High"},
                 {"I", "Extreme"},
                 {"1", "Super Passive"},
                 {"2", "Passive"},
                 {"3", "Moderate"},
                 {"4", "Aggressive"},
                 {"5", "Super Aggressive"}});
}

// Compares with the resource texts, so the input must be in the language those are loaded in. High
// and Extreme both give 10, so the number cannot be turned back into one text. Empty or unknown
// text gives 0.
int CGlobal::ParseUrgencyLevel(const QString& text)
{
    if (text.isEmpty()) return 0;
    if (text == LoadResString(IDS_BASE_LOW)) return 1;
    if (text == LoadResString(IDS_URGENCY_MEDIUM)) return 5;
    if (text == LoadResString(IDS_BASE_HIGH) || text == LoadResString(IDS_URGENCY_EXTREME)) return 10;
    return 0;
}

QString CGlobal::GetAlgoStyleText(char style)
{
    switch (style) {
    case 'M': return QStringLiteral("Momentum");
    case 'N': return QStringLiteral("Neutral");
    case 'R': return QStringLiteral("Reversion");
    default: return {};
    }
}

// Scales by a power of ten, adds a half and cuts off the fraction: 1.236 at 2 places becomes
// 123.6, then 124.1, then 124, and returns 1.24. With places at 0 the factor stays 1 and the
// result is a whole number. The scaled value must fit in 64 bits.
double RoundToDecimals(double value, int places)
{
    qint64 f = 1;
    for (int i = 0; i < places; ++i)
        f *= 10;
    return double(qint64(value * double(f) + 0.5)) / double(f);
}

// The level number is part of the text because several levels share one word; it is what lets
// ParseAggressionLevel tell 4 from 5. A level outside 1 to 10 gives an empty text.
QString CGlobal::GetAggressionLevelText(int level)
{
    if (level >= 1 && level <= 3) return LoadResString(IDS_AGGRESSION_PASSIVE) + QStringLiteral(" (%1)").arg(level);
    if (level >= 4 && level <= 6) return LoadResString(IDS_AGGRESSION_NEUTRAL) + QStringLiteral(" (%1)").arg(level);
    if (level >= 7 && level <= 10) return LoadResString(IDS_AGGRESSION_AGGRESSIVE) + QStringLiteral(" (%1)").arg(level);
    return {};
}

// Builds the text of each level and compares, rather than taking the text apart, so it stays the
// inverse of GetAggressionLevelText when the words or the language change. The whole text must
// match; 0 means no level.
int CGlobal::ParseAggressionLevel(const QString& text)
{
    for (int level = 1; level <= 10; ++level)
        if (text == GetAggressionLevelText(level)) return level;
    return 0;
}

// ---------------------------------------------------------------- orders

QString CGlobal::OrderOriginName(char origin)
{
    switch (origin) {
    case 0: return LoadResString(IDS_UNKNOWN);
    case 'A': return LoadResString(IDS_ORIGIN_AGGREGATION);
    case 'B': return LoadResString(IDS_ORIGIN_AUTO_BULLET);
    case 'C': return LoadResString(IDS_ORIGIN_HOTKEY);
    case 'D': return LoadResString(IDS_ORIGIN_DROP_TRADE);
    case 'E': return LoadResString(IDS_ORIGIN_ALLOCATION);
    case 'F': return LoadResString(IDS_ORIGIN_FIX_API);
    case 'G': return LoadResString(IDS_ORIGIN_REVERSE_BASKET);
    case 'H': return LoadResString(IDS_ORIGIN_EXERCISE);
    case 'I': return LoadResString(IDS_ORIGIN_OCO);
    case 'J': return QStringLiteral("iOS");
    case 'K': return QStringLiteral("Android");
    case 'M': return LoadResString(IDS_ORIGIN_MANAGER);
    case 'R': return LoadResString(IDS_ORIGIN_AUTO_TSTP);
    case 'S': return LoadResString(IDS_SHORT_PRODUCT_NAME);
    case 'T': return LoadResString(IDS_ORIGIN_TRADE_ENTRY);
    case 'W': return QStringLiteral("Web");
    case 'X': return LoadResString(IDS_ORIGIN_API);
    // An origin without a name is shown as its own character. The cast to uchar keeps a code above
    // 127 from being sign-extended where char is signed.
    default: return QString(QChar(uchar(origin)));
    }
}

QString CGlobal::GetOrderStatusText(const COrderUpdateItem& order)
{
    // Stays in force for a status outside 1 to 17, since the default case leaves it alone.
    unsigned id = IDS_UNKNOWN;
    switch (order.m_Status) {
    // Bit 0 of the order flags selects the text that names the exchange as the one cancelling.
    case 1: id = (order.m_OrderFlags & 0x1) ? IDS_STATUS_EXCH_CANCELING : IDS_REASON_CANCELING; break;
    case 2: id = IDS_REASON_REPLACING; break;
    case 3: id = IDS_STATUS_DONE_FOR_DAY; break;
    case 4: id = IDS_STATUS_CALCULATED; break;
    case 5: id = IDS_STATUS_FILLED; break;
    case 6: id = IDS_STATUS_STOPPED; break;
    case 7: id = IDS_STATUS_SUSPENDED; break;
    case 8: id = IDS_STATUS_CANCELED; break;
    case 9: id = IDS_STATUS_EXPIRED; break;
    case 10: id = IDS_STATUS_PART_FILL; break;
    case 11: id = IDS_STATUS_REPLACED; break;
    case 12: id = IDS_STATUS_REJECTED; break;
    case 13: {
        const quint32 w = quint32(order.m_OrderFlags2);
        // Each of the three tests also needs bit 3 (0x8) to be clear, and the first match wins.
        // Flags 0x204 give S_STOPPED although the S_HELD bit is set too; 0x20C has bit 3 set,
        // fails all three and shows as new.
        if ((w & 0xC) == 0x4)
            id = IDS_STATUS_S_STOPPED;
        else if ((w & 0x208) == 0x200)
            id = IDS_STATUS_S_HELD;
        else if ((w & 0x20008) == 0x20000)
            id = IDS_STATUS_T_STOPPED;
        else
            id = IDS_STATUS_NEW;
        break;
    }
    case 14: id = IDS_STATUS_NEW; break;
    case 15: id = IDS_STATUS_ACCEPTED_FOR_BIDDING; break;
    case 16: id = IDS_STATUS_ADJUSTED; break;
    case 17: id = IDS_STATUS_STATUSED; break;
    default: break;
    }
    return LoadResString(id);
}

// The letters are separated by blanks and the trim drops the one left at the end: allOrNone with
// doNotIncrease gives "E G", doNotReduce alone gives "F". ParseFlagLettersEFG reads such a text
// back into three flags.
QString CGlobal::BuildExecInst(bool allOrNone, bool doNotReduce, bool doNotIncrease)
{
    QString text;
    if (doNotIncrease) text += QStringLiteral("E ");
    if (doNotReduce) text += QStringLiteral("F ");
    if (allOrNone) text += u'G';
    return text.trimmed();
}

int CGlobal::RiskActionToAccountStatus(char action)
{
    return action == 'C' ? 2 : action == 'D' ? 1 : 0;
}

bool CGlobal::PassesCxlAllByTrader(const QString& station)
{
    // With the setting at 0 every station passes; otherwise only the one equal to this trader's id
    // does.
    if (!GetWindowHost().ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("CxlAllByTrader"), 0)) return true;
    return station == GetTraderId();
}

QString CGlobal::GetSideTextForm(char side, bool shortForm)
{
    // The side goes through uchar first, because a negative char widened directly to char16_t
    // would become a different character.
    return shortForm ? SideShortText(side) : GetSideText(char16_t(uchar(side)));
}

QString CGlobal::GetExecSideTextForm(char side, bool shortForm)
{
    return shortForm ? SideShortText(side) : GetExecSideText(char16_t(uchar(side)));
}

char CDisplayNames::InstrumentFromName(const QString& name)
{
    static constexpr std::pair<unsigned, char> names[] = {
        {IDS_INSTR_EQUITY, 'E'}, {IDS_INSTR_FUTURES, 'F'}, {IDS_INSTR_OPTIONS, 'O'}, {IDS_INSTR_FOREX, 'X'},
        {IDS_INSTR_LOCATE, 'B'}, {IDS_INSTR_ALGO, 'A'},    {IDS_INSTR_SPREAD, 'S'},
    };
    // Returns before the loop, so an empty name cannot match a resource text that is itself empty.
    if (name.isEmpty()) return 0;
    for (const auto& [id, letter] : names)
        if (name == LoadResString(id)) return letter;
    return 0;
}

// ---------------------------------------------------------------- dates and texts

qint64 CGlobal::ParseDateYmd(const QString& text)
{
    // Only the first eight characters are read. Fields out of range are replaced rather than
    // refused: the year by the current one, the month and the day by 1, so "20241340" becomes 1
    // January 2024. Only a text that is too short gives 0.
    if (text.size() < 8) return 0;
    int year = ReadDigits(text, 0, 4), month = ReadDigits(text, 4, 2), day = ReadDigits(text, 6, 2);
    // Years after 2037 are real dates here: time values are 64 bits wide.
    if (year < 1970 || year > 9999) year = WallClock::Today().year();
    if (month < 1 || month > 12) month = 1;
    // The limit is 31 for every month, which leaves shorter months to the carry below: "20240231"
    // is 1 February plus 30 days, 2 March 2024.
    if (day < 1 || day > 31) day = 1;
    // A day past its month's end carries into the next month.
    const QDate date = QDate(year, month, 1).addDays(day - 1);
    // Midnight in local time, so the seconds for one date differ between time zones.
    return QDateTime(date, QTime(0, 0)).toSecsSinceEpoch();
}

int CDisplayNames::ParseMonthAbbrev(const QString& text)
{
    // The month names come from GetMonthAbbrev, so this reads back what that method writes, in
    // either case. 0 means no match.
    for (int month = 1; month <= 12; ++month)
        if (text.compare(GetMonthAbbrev(month), Qt::CaseInsensitive) == 0) return month;
    return 0;
}

QString CGlobal::FormatExpiryMonth(const QString& date)
{
    if (date.size() < 6) return {};
    // For "20240621" the month is read from "06" and the year is cut as "24", giving June's
    // abbreviation followed by "-24".
    return GetMonthAbbrev(ReadDigits(date, 4, 2)) + u'-' + date.mid(2, 2);
}

QChar CGlobal::GetFirstChar(const QString& text)
{
    // Indexing an empty string is not allowed, hence the null character for it.
    return text.isEmpty() ? QChar() : text[0];
}

void CGlobal::SetFlagLetter(QString& text, QChar letter, bool add)
{
    if (add) {
        // A letter that is already there is not added twice. On an empty text the leading blank is
        // removed by the trim below, so adding 'G' gives just "G".
        if (!text.contains(letter)) text += u' ' + QString(letter);
    } else {
        text.remove(letter);
    }
    text = text.trimmed();
}

void CGlobal::SortStringList(QStringList& list)
{
    // Compares by character code and not by locale, so upper case comes before lower case: "Z"
    // sorts ahead of "a".
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
}

void ParseFlagLettersEFG(const QString& text, bool& e, bool& f, bool& g)
{
    // Each letter may stand anywhere in the text, so neither the order nor the blanks of
    // BuildExecInst matter.
    e = text.contains(u'E');
    f = text.contains(u'F');
    g = text.contains(u'G');
}

double CGlobal::ParseMoneyText(const QString& text) const
{
    QString t = text;
    // The currency sign and the separators go before the number is read, wherever they stand: with
    // "$" and "," in use, "$ 1,250.50" is parsed as "1250.50". The trim comes last because
    // removing the sign can leave a blank in front.
    t.remove(LoadResString(IDS_DOLLAR_SIGN));
    if (!m_numberSettings.thousandsSep.isEmpty()) t.remove(m_numberSettings.thousandsSep);
    return UserNumber::Leading(t.trimmed());
}

// ---------------------------------------------------------------- addresses

quint32 CGlobal::AddressToNumber(const QString& address)
{
    const QStringList parts = address.split(u'.');
    quint32 n = 0;
    for (int i = 0; i < 4; ++i)
        n = (n << 8) | (quint32(i < parts.size() ? Wire::ToInt(parts[i]) : 0) & 0xFF);
    if (n != 0) return n;
    // Reached only when the four parts combine to 0, as for a text that holds no numbers. This
    // lookup blocks the calling thread until it is answered. The first IPv4 address wins, and 0 is
    // returned when there is none.
    const QHostInfo info = QHostInfo::fromName(address);
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) return a.toIPv4Address();
    return 0;
}

QString CGlobal::FormatIPv4(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

// ---------------------------------------------------------------- lists, colours, counters

QString CGlobal::NextListEntry(const QString& text) const
{
    if (m_nextList.isEmpty()) return {};
    const qsizetype i = m_nextList.indexOf(text);
    // A text that is not in the list starts at the first entry, and the remainder wraps the last
    // entry round to the first.
    return i < 0 ? m_nextList.first() : m_nextList[(i + 1) % m_nextList.size()];
}

QString CGlobal::PrevListEntry(const QString& text) const
{
    if (m_prevList.isEmpty()) return {};
    const qsizetype i = m_prevList.indexOf(text);
    // The size is added before 1 is taken off, so the index never goes negative: in a list of 3,
    // entry 0 steps to (0 + 3 - 1) % 3 = 2. An unknown text starts at the last entry.
    return i < 0 ? m_prevList.last() : m_prevList[(i + m_prevList.size() - 1) % m_prevList.size()];
}

namespace {

// Moves the channels by amount in rounds, shared evenly among the channels that can still move.
COLORREF ShiftColor(COLORREF colour, int amount, bool darker)
{
    int c[3] = {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
    auto stuck = [&](int v) { return darker ? v <= 0 : v > 254; };
    // Darkening 10, 100, 200 by 90 gives each channel a share of 30. The first can lose only 10,
    // so 20 is left over and the next round takes 10 from each of the other two, ending at 0, 60,
    // 160.
    while (amount > 0) {
        int free = 0;
        for (int v : c)
            free += stuck(v) ? 0 : 1;
        if (free == 0) break;
        const int share = amount / free;
        // The rest is smaller than the number of free channels, for example 2 among 3. Without
        // this exit nothing would move and the loop would never end; the rest is dropped.
        if (share == 0) break;
        for (int& v : c) {
            if (stuck(v)) continue;
            const int step = darker ? std::min(share, v) : std::min(share, 255 - v);
            v += darker ? -step : step;
            amount -= step;
        }
    }
    return COLORREF(c[0] | (c[1] << 8) | (c[2] << 16));
}

} // namespace

COLORREF CGlobal::DarkenColor(COLORREF colour, int amount)
{
    return ShiftColor(colour, amount, true);
}

COLORREF CGlobal::LightenColor(COLORREF colour, int amount)
{
    return ShiftColor(colour, amount, false);
}

QString CGlobal::FormatColor(COLORREF colour)
{
    return QStringLiteral("%1 %2 %3").arg(colour & 0xFF).arg((colour >> 8) & 0xFF).arg((colour >> 16) & 0xFF);
}

void CGlobal::AddWindowTypeCode(int windowType)
{
    const CWindowKind* kind = FindWindowKind(windowType);
    // A type that has no entry in the window kinds is still written; only NotSaved kinds and
    // numbers below 1 are left out.
    if (windowType <= 0 || (kind && kind->Has(CWindowKind::NotSaved))) return;
    // The blank after each code is also what ListFrameInDesktop counts, so it must follow the last
    // code too.
    m_openAppsText += QString::number(windowType) + u' ';
}

void CGlobal::TakeStackingSnapshot()
{
    m_stackingSnapshot.clear();
    CWindowHost& host = GetWindowHost();
    for (CBaseFrame* frame : std::as_const(m_allFrames))
        m_stackingSnapshot.insert(frame, host.StackRank(frame));
    // The rank under the null key is what ListFrameInDesktop finds when it is called without a
    // frame.
    m_stackingSnapshot.insert(nullptr, host.StackRank(nullptr));
}

void CGlobal::ListFrameInDesktop(CBaseFrame* frame, int windowType)
{
    // The number of blanks is the number of codes written so far, and so the index of the next
    // one: "3 7 " gives place 2. Counting again after the call shows whether a code was really
    // added; a skipped window takes no place, which keeps places and codes in step. The rank comes
    // from TakeStackingSnapshot, which must run first, since a frame missing from the snapshot
    // gets a default rank.
    const int place = int(m_openAppsText.count(u' '));
    AddWindowTypeCode(windowType);
    if (m_openAppsText.count(u' ') > place) m_savedStacking.append({m_stackingSnapshot.value(frame), place});
}

// This empties the stacking snapshot as well, so a new one has to be taken after the reset and
// before frames are listed.
void CGlobal::ResetInstanceCounters()
{
    m_pendingWindowsText.clear();
    m_openAppsText.clear();
    m_savedStacking.clear();
    m_stackingSnapshot.clear();
    m_restoredByPlace.clear();
    m_instanceCounts.fill(0);
}

QString CDisplayNames::GetProductTitle()
{
    return LoadResString(IDS_PRODUCT_TITLE);
}
