// The Options Order Entry window's Level I bars: the option's and the underlying's quote values in
// labels of their own colours.
#include "windows/options/orderentry/OptionsOeLevelOne.h"

#include "controls/JuxStatic.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/SharedObjects.h"
#include "platform/Resources.h"
#include "platformgui/DrawTextFlags.h"
#include "platformgui/QtColour.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

namespace OptionsOeLevelOne {

Look TickLook(char tick, bool on)
{
    if (!on) return Look::Plain;
    if (tick == 'U' || tick == '+') return Look::Up;
    if (tick == 'D' || tick == '-') return Look::Down;
    return Look::Plain;
}

Look SizeLook(qint32 change, bool on)
{
    if (!on || change == 0) return Look::Plain;
    return change > 0 ? Look::Up : Look::Down;
}

Look ChangeLook(double change, bool on)
{
    if (!on || change == 0) return Look::Plain;
    return change > 0 ? Look::Up : Look::Down;
}

Look LastLook(double openPrice, char tick, bool on)
{
    return openPrice == 0 ? Look::Opening : TickLook(tick, on);
}

Look PriceAndSizeLook(char tick, bool priceOn, qint32 sizeChange, bool sizeOn)
{
    const Look price = TickLook(tick, priceOn);
    return price != Look::Plain ? price : SizeLook(sizeChange, sizeOn);
}

QColor TextColour(Look look)
{
    switch (look) {
    case Look::Up:
    case Look::Down: return QColor(255, 255, 255);
    case Look::Opening: return QColor(0, 0, 0);
    case Look::Plain: break;
    }
    return QColor(230, 230, 230);
}

QColor BackColour(Look look, const QColor& plainBack)
{
    switch (look) {
    case Look::Up: return QColor(0, 128, 0);
    case Look::Down: return QColor(128, 0, 0);
    case Look::Opening: return QColor(192, 192, 0);
    case Look::Plain: break;
    }
    return plainBack;
}

} // namespace OptionsOeLevelOne

namespace {

constexpr UINT kOoeQuoteLabels[] = {IdcOoeBid,      IdcOoeAsk,      IdcOoeLast,      IdcOoePosition,
                                    IdcOoeUnderBid, IdcOoeUnderAsk, IdcOoeUnderLast, IdcOoeUnderChange};

QString OoePriceOrDash(double price)
{
    return price > 0 ? QString::number(price, 'f', 2) : QStringLiteral("-");
}

} // namespace

CJuxStatic* COptionsOeView::QuoteLabel(UINT id) const
{
    for (const auto& label : m_quoteLabels)
        if (label && UINT(label->GetDlgCtrlID()) == id) return label.get();
    return nullptr;
}

void COptionsOeView::CreateQuoteLabels()
{
    for (UINT id : kOoeQuoteLabels) {
        auto label = std::make_unique<CJuxStatic>();
        if (!label->SubclassDlgItem(int(id), this)) continue;
        label->m_format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
        m_quoteLabels.push_back(std::move(label));
    }
}

void COptionsOeView::ShowUnderlyingQuote()
{
    ShowQuoteBar(UnderlyingQuote, m_underlying.isEmpty() ? nullptr : GlobalCache().FindQuoteInfo(m_underlying, u'*'));
}

void COptionsOeView::ShowQuoteBar(QuoteBar bar, const CQuoteInfo* q)
{
    const bool option = bar == OptionQuote;
    const auto sized = [q](quint32 label, double price, qint32 size) {
        return q ? QStringLiteral("%1 %2 x %3")
                       .arg(LoadResString(label), OoePriceOrDash(price))
                       .arg(size > 0 ? size : 0)
                 : QString();
    };
    SetDlgItemText(option ? IdcOoeBid : IdcOoeUnderBid,
                   sized(IdsOoeBidLabel, q ? q->m_BidPrice : 0, q ? q->m_BidSize : 0));
    SetDlgItemText(option ? IdcOoeAsk : IdcOoeUnderAsk,
                   sized(IdsOoeAskLabel, q ? q->m_AskPrice : 0, q ? q->m_AskSize : 0));
    SetDlgItemText(option ? IdcOoeLast : IdcOoeUnderLast,
                   q ? LoadResString(option ? IdsOoeLastLabel : IdsOoeUnderLabel) + u' ' +
                           OoePriceOrDash(q->m_LastPrice)
                     : QString());
    if (!option)
        SetDlgItemText(IdcOoeUnderChange,
                       q ? QString::asprintf("%+.2f (%+.2f%%)", q->m_change, q->m_changePct) : QString());
    ColourQuoteBar(bar, q);
}

void COptionsOeView::ColourQuoteBar(QuoteBar bar, const CQuoteInfo* q)
{
    using namespace OptionsOeLevelOne;
    const bool option = bar == OptionQuote;
    const UINT bid = option ? IdcOoeBid : IdcOoeUnderBid, ask = option ? IdcOoeAsk : IdcOoeUnderAsk;
    const UINT last = option ? IdcOoeLast : IdcOoeUnderLast;
    auto& seen = m_sizeSeen[size_t(bar)];
    auto& change = m_sizeChange[size_t(bar)];
    if (q) {
        // Each size against the one shown before (the first shown has none).
        const qint32 sizes[2] = {q->m_BidSize, q->m_AskSize};
        for (size_t i = 0; i < 2; ++i) {
            change[i] = seen[i] == 0 ? 0 : sizes[i] - seen[i];
            seen[i] = sizes[i];
        }
    } else {
        seen = {};
        change = {};
    }
    const auto on = [this](Switch s) { return m_levelOneHilite[size_t(s)]; };
    const auto paint = [this](UINT id, Look look) {
        CJuxStatic* label = QuoteLabel(id);
        if (!label) return;
        label->SetTextColour(TextColour(look));
        label->SetBkColour(BackColour(look, QColor(RgbFromColorRef(0x2D2D2D))));
        label->Invalidate();
    };
    if (!q) {
        for (UINT id : {bid, ask, last})
            paint(id, Look::Plain);
        if (!option) paint(IdcOoeUnderChange, Look::Plain);
        return;
    }
    paint(bid, PriceAndSizeLook(q->m_BidTick, on(BidPrice), change[0], on(BidSize)));
    paint(ask, PriceAndSizeLook(q->m_AskTick, on(AskPrice), change[1], on(AskSize)));
    paint(last, LastLook(q->m_OpenPrice, q->m_LastTick, on(Last)));
    if (!option) paint(IdcOoeUnderChange, ChangeLook(q->m_change, on(Change) || on(PctChange)));
}
