// CGlobal: the symbol forms of quote requests (share classes, market suffixes, futures
// contracts) and the station's quote symbol limit.
#include <QDateTime>

#include "core/cache/BaseCache.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {
bool IsMonthCode(QChar c)
{
    switch (c.unicode()) {
    case u'F':
    case u'G':
    case u'H':
    case u'J':
    case u'K':
    case u'M':
    case u'N':
    case u'Q':
    case u'U':
    case u'V':
    case u'X':
    case u'Z': return true;
    default: return false;
    }
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QStringView UpToAt(QStringView symbol)
{
    const qsizetype at = symbol.indexOf(u'@');
    return at < 0 ? symbol : symbol.left(at);
}
} // namespace

bool CGlobal::HasMarketSuffix(QStringView s)
{
    const qsizetype n = s.size();
    const auto upper = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    return n >= 4 && s[n - 3] == u'.' && upper(s[n - 2]) && upper(s[n - 1]);
}

bool CGlobal::SplitShareClass(const QString& symbol, QString& root, QString& shareClass)
{
    QStringView base(symbol);
    QStringView suffix;
    if (HasMarketSuffix(base)) {
        suffix = base.right(3);
        base.chop(3);
    }
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot <= 0 || dot == base.size() - 1) {
        root = symbol;
        shareClass = QStringLiteral("*");
        return false;
    }
    root = base.left(dot).toString() + suffix.toString();
    shareClass = base.mid(dot + 1).toString();
    return true;
}

QString CGlobal::JoinShareClass(const QString& symbol, QChar shareClass, bool force)
{
    if (shareClass.isNull() || (shareClass == u'*' && !force)) return symbol;
    if (HasMarketSuffix(symbol)) {
        QString joined = symbol;
        joined.insert(symbol.size() - 3, QLatin1Char('.') + shareClass);
        return joined;
    }
    return symbol + QLatin1Char('.') + shareClass;
}

bool CGlobal::IsFuturesSymbol(QStringView symbol)
{
    QStringView s = UpToAt(symbol);
    if (HasMarketSuffix(s)) s.chop(3);
    qsizetype n = s.size();
    int digits = 0;
    while (n > 0 && digits < 2 && IsDigit(s[n - 1])) {
        --n;
        ++digits;
    }
    if (digits == 0 || n < 2) return false;
    return IsMonthCode(s[n - 1]);
}

bool CGlobal::IsFuturesSpreadSymbol(QStringView symbol)
{
    QStringView s = UpToAt(symbol);
    const qsizetype dot = s.indexOf(u'.');
    if (dot >= 0) s = s.left(dot);
    const qsizetype n = s.size();
    if (n < 7) return false;
    const QStringView legs = s.right(6);
    return IsMonthCode(legs[0]) && IsDigit(legs[1]) && IsDigit(legs[2]) && IsMonthCode(legs[3]) && IsDigit(legs[4]) &&
           IsDigit(legs[5]);
}

int CGlobal::EnforceSymbolLimit(CQuoteRqstMsg& request)
{
    const int limit = m_stationCfg.m_symbolLimit;
    if (limit <= 0) return 0;
    CTextMap<qint64>& limited = GetCache().m_limitedSymbols;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int room = std::max(0, limit - int(limited.size()));
    int fresh = 0, dropped = 0;
    QStringList kept;
    CTextSet seen;
    for (const QString& entry : request.m_Sym) {
        const QString symbol = UpToAt(entry).toString();
        if (limited.count(symbol) || seen.count(symbol)) {
            kept.append(entry);
            continue;
        }
        ++fresh;
        seen.insert(symbol);
        if (room > 0) {
            --room;
            limited.emplace(symbol, now);
            kept.append(entry);
        } else {
            ++dropped;
        }
    }
    if (dropped == 0) return 0;
    // Entries of a dropped symbol that came again later in the list go as well.
    QStringList left;
    for (const QString& entry : kept)
        if (limited.count(UpToAt(entry))) left.append(entry);
    request.m_Sym = left;
    GetWindowHost().ShowMessageBox(
        QStringLiteral("You are authorized to watch %1 of the %2 new symbol(s) for which you have requested quotes.")
            .arg(fresh - dropped)
            .arg(fresh),
        NoticeIcons::Exclamation);
    return dropped;
}

void CGlobal::CopyQuoteRqstMsg(CQuoteRqstMsg& target, const CQuoteRqstMsg& source)
{
    target.CopyFrom(source);
    target.m_RqstId = source.m_RqstId;
    target.m_Market = source.m_Market;
    target.m_Level = source.m_Level;
    target.m_Registering = source.m_Registering;
    target.m_SnapQuote = source.m_SnapQuote;
    target.m_TimeSalesType = source.m_TimeSalesType;
    target.m_RecordCnt = source.m_RecordCnt;
    target.m_RqstFields = source.m_RqstFields;
    target.m_FundamentalData = source.m_FundamentalData;
    target.m_Time = source.m_Time;
    target.m_RqstType = source.m_RqstType;
    target.m_SpecialInst = source.m_SpecialInst;
    target.m_LongTime = source.m_LongTime;
    target.m_Registration = source.m_Registration;
    target.m_Id = source.m_Id;
    target.m_Sym = source.m_Sym;
}
