// CGlobal: the station's quote symbol limit on the quote requests of local clients.
#include <QDateTime>

#include "core/cache/BaseCache.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

QStringView UpToAt(QStringView symbol)
{
    // Callers get a view into their own string, so the entry must outlive it. "ABC@N" and "ABC"
    // both give "ABC" and count as one symbol.
    const qsizetype at = symbol.indexOf(u'@');
    return at < 0 ? symbol : symbol.left(at);
}

} // namespace

// ---------------------------------------------------------------- quote requests

int CGlobal::EnforceSymbolLimit(CQuoteRqstMsg& request)
{
    // A limit of zero or less means no limit, and nothing is recorded.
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
        // Symbols already admitted, or met earlier in this request, use up no room. With limit 3,
        // A and B admitted and a request for A, C, D, D@N: C takes the last room, D is dropped,
        // D@N is kept for now and the second pass removes it. A and C stay, and 1 is returned.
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

