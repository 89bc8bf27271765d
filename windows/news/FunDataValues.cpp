#include "windows/news/FunDataValues.h"

#include "controls/SymbolDragList.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "platform/Resources.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "windows/news/FunDataIds.h"

using namespace FunDataIds;

QString FunData::DivFreqText(int n)
{
    switch (n) {
    case 0: return LoadResString(IdsFdFreqNone);
    case 1: return LoadResString(IdsFdFreqAnnually);
    case 2: return LoadResString(IdsFdFreqSemiAnnually);
    case 3: return LoadResString(IdsFdFreqTrimesterly);
    case 4: return LoadResString(IdsFdFreqQuarterly);
    case 6: return LoadResString(IdsFdFreqBimonthly);
    case 12: return LoadResString(IdsFdFreqMonthly);
    case 52: return LoadResString(IdsFdFreqWeekly);
    case 365: return LoadResString(IdsFdFreqDaily);
    default: return {};
    }
}

QString FunData::LeftName(int row)
{
    return row >= 0 && row < Rows ? LoadResString(IdsFd52wkH + UINT(row)) : QString();
}

QString FunData::RightName(int row)
{
    return row >= 0 && row < Rows ? LoadResString(IdsFdLast + UINT(row)) : QString();
}

FunData::Texts FunData::Fill(const CQuoteInfo* q, const COptions& o, double* changeOut)
{
    Texts t;
    if (!q) return t;
    const CNumberFormat& nf = NumberFormat();
    const auto price = [&](double v) { return nf.FormatPriceDefault(v); };
    const double change = q->m_LastPrice - q->m_ClosePrice;
    if (changeOut) *changeOut = change;
    if (o.trades) {
        QString tick;
        if (o.lastTick && q->m_LastTick == 'U') tick = QStringLiteral("+ ");
        if (o.lastTick && q->m_LastTick == 'D') tick = QStringLiteral("- ");
        t[0][1] = tick + price(q->m_LastPrice);
        t[7][1] = price(q->m_OpenPrice);
        t[8][1] = price(q->m_ClosePrice);
        t[5][1] = price(q->m_HighPrice);
        t[6][1] = price(q->m_LowPrice);
        t[0][0] = price(q->m_High52Week);
        t[1][0] = price(q->m_Low52Week);
        t[9][1] = nf.FormatQuantity(quint32(std::max(0, q->m_CumVolume)));
        t[2][0] = FormatMoney(q->m_AvgVolume, false, false) + LoadResString(IdsFdThousands);
        t[10][1] = price(q->m_vwap);
        t[8][0] = q->Currency();
        t[9][0] = q->Isin();
        t[10][0] = FormatDateForDisplay(q->IpoDate());
        const double pct = q->m_ClosePrice != 0 ? change * 100 / q->m_ClosePrice : 0;
        t[1][1] = nf.FormatPrice(change, o.precision) + QStringLiteral(" (%1%)").arg(pct, 0, 'f', 2);
    }
    if (o.quotes) {
        t[2][1] = price(q->m_BidPrice);
        t[3][1] = price(q->m_AskPrice);
        t[4][1] = FormatShareSize(q->m_BidSize, o.sizeHundreds, false) + u'x' +
                  FormatShareSize(q->m_AskSize, o.sizeHundreds, false);
    }
    t[3][0] = FormatPriceDecimals(q->m_Beta, 3, false, false);
    // The listing exchange's code letter; none for 0 and "*" (any).
    t[7][0] = q->m_ListingExch > ' ' && q->m_ListingExch != '*' ? QString(QChar(char16_t(quint8(q->m_ListingExch))))
                                                                : QString();
    t[5][0] = FormatPriceDecimals(q->m_DivAmt, 4, false, false);
    t[4][0] = q->m_ExDivDate.size() < 8 ? q->m_ExDivDate : FormatDateForDisplay(q->m_ExDivDate);
    t[6][0] = DivFreqText(q->m_DivFreq);
    return t;
}

FunData::DroppedSymbol::DroppedSymbol(const QString& text, bool unicode)
{
    CSymbolDragList list;
    if (unicode) {
        list.Decode(text.left(CSymbolDragList::kMaxText));
    } else {
        // Plain text is one symbol: a "~" would end the wrapped field and start another.
        QString plain = text.left(CSymbolDragList::kMaxText);
        plain.remove(u'~');
        list.Decode(QStringLiteral("1=") + plain.trimmed().toUpper().left(MaxDropSymbol) + u'~');
    }
    symbol = list.m_symbols.value(0).trimmed();
    second = list.m_secondTexts.value(0).trimmed();
}
