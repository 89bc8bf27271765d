#include "windows/orderentry/L1QuoteDlgBar.h"

#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/trading/SwRow.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;

bool CL1QuoteDlgBar::Create(CLevelOneFrame* frame)
{
    m_frame = frame;
    return CDialogBar::Create(frame, IddL1QuoteBar, CBRS_TOP | 0x0800, IdwL1QuoteBar);
}

QString CL1QuoteDlgBar::QuoteLineText(const CSwRow& row)
{
    QString line = row.m_strSymbol;
    const CQuoteInfo* quote = row.m_pQuote;
    if (!quote) return line;
    const auto price = [&line](const char* label, double value) {
        if (value < 0) return;
        line += QStringLiteral("  %1 %2").arg(QLatin1String(label), NumberFormat().FormatPrice(value, 2));
    };
    price("Bid", quote->m_BidPrice);
    price("Ask", quote->m_AskPrice);
    price("Last", quote->m_LastPrice);
    if (quote->m_CumVolume >= 0) line += QStringLiteral("  Vol %1").arg(NumberFormat().FormatQuantity(quint32(quote->m_CumVolume)));
    return line;
}

void CL1QuoteDlgBar::RefreshQuoteLine()
{
    if (!m_frame || !IsCreated()) return;
    const QString line = QuoteLineText(m_frame->QuoteRow());
    ++m_refreshes;
    if (line == m_line) return;
    m_line = line;
    SetDlgItemText(IdcL1QuoteLine, line);
}
