// CGlobal: the symbol forms of quote requests (share classes, market suffixes, futures
// contracts), the station's quote symbol limit and the copy of a quote request.
#include <QDateTime>

#include "core/cache/BaseCache.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

inline bool IsAsciiUpper(QChar c)
{
    return c.unicode() >= u'A' && c.unicode() <= u'Z';
}

inline bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

inline bool IsMonthCode(QChar c)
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

QStringView UpToAt(QStringView symbol)
{
    const qsizetype at = symbol.indexOf(u'@');
    return at < 0 ? symbol : symbol.left(at);
}

} // namespace

// ---------------------------------------------------------------- symbol forms

bool CGlobal::HasMarketSuffixText(QStringView s)
{
    const qsizetype n = s.size();
    return n >= 4 && s[n - 3] == u'.' && IsAsciiUpper(s[n - 2]) && IsAsciiUpper(s[n - 1]);
}

bool CGlobal::IsFuturesSymbol(const QString& symbol, bool convert) const
{
    const qsizetype at = symbol.indexOf(u'@');
    QString text = at >= 0 ? symbol.left(at) : symbol;
    (void)convert; // the requests' symbols are in the server's form already
    const auto& table = const_cast<CGlobal*>(this)->GetCache().m_futuresSymbols;
    if (!table.empty()) return table.count(ToDisplaySymbol(text)) != 0;
    const qsizetype n = text.size();
    if (HasMarketSuffixText(text))
        return n > 6 && IsMonthCode(text[n - 6]) && IsAsciiDigit(text[n - 5]) && IsAsciiDigit(text[n - 4]);
    return n > 2 && IsMonthCode(text[n - 2]) && IsAsciiDigit(text[n - 1]);
}

bool IsFuturesSpreadSymbol(const QString& symbol)
{
    const qsizetype dot = symbol.indexOf(u'.');
    const QStringView text = dot >= 0 ? QStringView(symbol).left(dot) : QStringView(symbol);
    const qsizetype n = text.size();
    if (n < 7) return false;
    return IsMonthCode(text[n - 6]) && IsAsciiDigit(text[n - 5]) && IsAsciiDigit(text[n - 4]) &&
           IsMonthCode(text[n - 3]) && IsAsciiDigit(text[n - 2]) && IsAsciiDigit(text[n - 1]);
}

bool CGlobal::SplitShareClass(const QString& symbol, QString& root, QString& shareClass)
{
    root = symbol;
    shareClass = QStringLiteral("*");
    const qsizetype p = symbol.lastIndexOf(u'.');
    if (p > 0 && p == symbol.size() - 2 && !symbol.startsWith(u'=')) {
        root = symbol.left(p);
        shareClass = symbol.mid(p + 1);
        return true;
    }
    const qsizetype n = symbol.size();
    if (HasMarketSuffixText(symbol) && n > 5 && symbol[n - 5] == u'.') {
        root = symbol.left(n - 5) + symbol.right(3);
        shareClass = symbol.mid(n - 4, 1);
        return true;
    }
    return false;
}

QString CGlobal::JoinShareClass(const QString& root, QChar letter, bool allowStar)
{
    if (root.isEmpty() || letter.isNull() || (letter == u'*' && !allowStar)) return root;
    if (HasMarketSuffixText(root) && letter != u'*') {
        const qsizetype dot = root.lastIndexOf(u'.');
        return root.left(dot) + u'.' + letter + root.mid(dot);
    }
    return root + u'.' + letter;
}

// ---------------------------------------------------------------- quote requests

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
