// The Options Order Entry window's Level I bars: the option's and the underlying's last, change,
// % change, high, low, volume, bid, ask and sizes, each in a label of its own colours.
#include "windows/options/orderentry/OptionsOeLevelOne.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "controls/JuxStatic.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/trading/SwRow.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "protocol/texts/Formatting.h"
#include "platformgui/DrawTextFlags.h"
#include "platformgui/QtColour.h"
#include "windows/options/orderentry/OptionsOeGreekBarDlg.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

namespace OptionsOeLevelOne {

// A mark outside these four, such as '?', stays plain, so an unknown tick colours nothing.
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

// The opening look is chosen before the switch is read, so it shows even with the highlight switch
// off.
Look LastLook(double openPrice, char tick, bool on)
{
    return openPrice <= 0 ? Look::Opening : TickLook(tick, on);
}

// Needs both the indication and an open price of 0 or less; once an open price arrives the tick
// takes over, even if the indication still stands.
Look BidAskLook(bool openingIndication, double openPrice, char tick, bool on)
{
    return openingIndication && openPrice <= 0 ? Look::Opening : TickLook(tick, on);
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

// Only the plain look uses the caller's background. The coloured ones are fixed and pair with
// TextColour: white on green or red, black on yellow.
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

namespace {

// A price of 0 or below counts as no price and gives an empty text, so this does not suit a net
// change, which may be zero or negative.
QString PriceText(double price, int decimals)
{
    return price > 0 ? NumberFormat().FormatPrice(price, decimals) : QString();
}

// Zero is a real size and is written; only a negative one gives an empty text.
QString SizeText(qint32 size, bool hundreds)
{
    return size >= 0 ? FormatShareSize(size, hundreds, false) : QString();
}

} // namespace

namespace {

// Fills the trade half of a bar and leaves the bid and ask alone. It relies on Update having
// blanked the bar first, since it runs only when the station is entitled to trades.
void TradeValues(BarValues& bar, const CQuoteInfo& q, const Format& format, const Switches& on)
{
    const int d = format.decimals;
    QString last = PriceText(q.m_LastPrice, d);
    if (format.showLastTick && !last.isEmpty()) {
        if (q.m_LastTick == 'U') last.prepend(QStringLiteral("+ "));
        if (q.m_LastTick == 'D') last.prepend(QStringLiteral("- "));
    }
    bar.text[LastValue] = last;
    bar.look[LastValue] = LastLook(q.m_OpenPrice, q.m_LastTick, on[Last]);
    // The arrow shows the last price's tick ('U' or 'D'; any other mark none); the change colours
    // follow the net change.
    bar.arrow = q.m_LastTick == 'U' || q.m_LastTick == 'D' ? char(q.m_LastTick) : '?';
    // The change is formatted directly rather than through PriceText, which would blank a falling
    // or unchanged price.
    bar.text[ChangeValue] = FormatPriceDecimals(q.m_change, d, false, format.minPrecision);
    bar.text[PctChangeValue] = QString::asprintf("%.2f%%", q.m_changePct);
    bar.look[ChangeValue] = ChangeLook(q.m_change, on[Change]);
    // Coloured by the net change, not by the percentage, so the two labels agree in direction;
    // each still has its own switch.
    bar.look[PctChangeValue] = ChangeLook(q.m_change, on[PctChange]);
    bar.text[HighValue] = PriceText(q.m_HighPrice, d);
    bar.text[LowValue] = PriceText(q.m_LowPrice, d);
    bar.text[VolumeValue] = q.m_CumVolume >= 0 ? NumberFormat().FormatQuantity(quint32(q.m_CumVolume)) : QString();
}

} // namespace

// Blanks the whole bar first, then fills in just what the record and the entitlements allow, so no
// text of an earlier contract can remain. The caller must pass the same BarValues each time for a
// bar, because the sizes last seen live in it and the size colours come from comparing with them.
void Update(BarValues& bar, const CQuoteInfo* q, const Format& format, const Switches& on)
{
    bar.look.fill(Look::Plain);
    bar.text.fill(QString());
    bar.arrow = '?';
    if (!q) {
        // Forgetting the sizes keeps the next record's first size from being compared with one
        // from another contract.
        bar.sizeSeen = {};
        bar.sizeChange = {};
        return;
    }
    if (format.tradesEntitled) TradeValues(bar, *q, format, on);
    if (!format.quotesEntitled) {
        // Without quotes the sizes are forgotten too, so if the entitlement returns the first size
        // shown has no change.
        bar.sizeSeen = {};
        bar.sizeChange = {};
        return;
    }
    const int d = format.decimals;
    bar.text[BidValue] = PriceText(q->m_BidPrice, d);
    bar.text[AskValue] = PriceText(q->m_AskPrice, d);
    bar.look[BidValue] = BidAskLook(format.openingBidAsk, q->m_OpenPrice, q->m_BidTick, on[BidPrice]);
    bar.look[AskValue] = BidAskLook(format.openingBidAsk, q->m_OpenPrice, q->m_AskTick, on[AskPrice]);
    const qint32 sizes[2] = {q->m_BidSize, q->m_AskSize};
    for (size_t i = 0; i < 2; ++i) {
        // With 10 seen, a new size of 15 gives +5 and the up look; a further call with 15 gives 0
        // and plain again. A seen size of 0 means nothing to compare with, and a negative new size
        // gives no change and is remembered as 0. The change must be worked out before sizeSeen is
        // overwritten on the next line.
        bar.sizeChange[i] = bar.sizeSeen[i] <= 0 || sizes[i] < 0 ? 0 : sizes[i] - bar.sizeSeen[i];
        bar.sizeSeen[i] = std::max(sizes[i], 0);
    }
    bar.text[BidSizeValue] = SizeText(q->m_BidSize, format.sizeHundreds);
    bar.text[AskSizeValue] = SizeText(q->m_AskSize, format.sizeHundreds);
    bar.look[BidSizeValue] = SizeLook(bar.sizeChange[0], on[BidSize]);
    bar.look[AskSizeValue] = SizeLook(bar.sizeChange[1], on[AskSize]);
}

// Shares the width in units, the position delta counting as one and a half. Items {1, 8, 2, 0, 0,
// 0, 0} with right at 353 leave 350 for 3.5 units, so w is 100: item 1 stands at 3 and is 100
// wide, item 8 at 104 and 150 wide, item 2 at 255 and stretched to 98. The used slots must be
// packed at the front, since both the left edge and the test for the last item go by slot index.
std::vector<GreekPlace> GreekPlaces(const std::array<int, 7>& items, int right)
{
    constexpr int kPositionDelta = 8;
    int n = 0;
    bool wide = false;
    for (int item : items) {
        if (item <= 0) continue;
        ++n;
        wide = wide || item == kPositionDelta;
    }
    std::vector<GreekPlace> out;
    // Leaving here also keeps the division below from running with a count of 0.
    if (n == 0) return out;
    const int available = right - 3;
    const int w = int(available / (wide ? n + 0.5 : double(n)));
    int shift = 0;
    for (int i = 0; i < int(items.size()); ++i) {
        const int item = items[size_t(i)];
        if (item <= 0) continue;
        if (item > 9) continue;
        GreekPlace place{item, i * (w + 1) + shift + 3, item == kPositionDelta ? w * 3 / 2 : w};
        if (n == i + 1) place.width = std::max(0, right - place.left); // the last reaches the C/P box's edge
        out.push_back(place);
        // The items after the position delta move right by the extra half width it took.
        if (item == kPositionDelta) shift = w / 2;
    }
    return out;
}

} // namespace OptionsOeLevelOne

namespace {

using OptionsOeLevelOne::ValueCount;

// Each bar's labels: its name, its tick arrow and its values left to right.
struct OoeBarLabels {
    UINT picture, arrow;
    UINT values[ValueCount];
};
// ShowQuoteBar picks the row by its QuoteBar value and each label by its Value index, so the rows
// and the ids within them must keep those orders. A swapped pair would show one figure under
// another's heading.
constexpr OoeBarLabels kOoeBarLabels[2] = {
    {IdcOoeOptPicture,
     IdcOoeOptArrow,
     {IdcOoeLast, IdcOoeChange, IdcOoePctChange, IdcOoeHigh, IdcOoeLow, IdcOoeVolume, IdcOoeBid, IdcOoeAsk,
      IdcOoeBidSize, IdcOoeAskSize}},
    {IdcOoeUnderPicture,
     IdcOoeUnderArrow,
     {IdcOoeUnderLast, IdcOoeUnderChange, IdcOoeUnderPctChange, IdcOoeUnderHigh, IdcOoeUnderLow, IdcOoeUnderVolume,
      IdcOoeUnderBid, IdcOoeUnderAsk, IdcOoeUnderBidSize, IdcOoeUnderAskSize}},
};

const QColor kOoeLabelBack(RgbFromColorRef(0x2D2D2D));

// A Level I bar's name, standing in the narrow box at the bar's left: a word of letters turned to
// read upwards, other writing one character under the other; the font shrinks until it fits.
class COoeBarName : public CJuxStatic {
protected:
    bool OnPaintEvent(QPaintEvent*) override
    {
        QPainter p(m_pWidget);
        const QRect r = m_pWidget->rect();
        p.fillRect(r, GetBkColour());
        p.setPen(GetTextColour());
        const QString text = GetWindowText();
        // One letter below U+2E80 is enough to turn the whole text. Characters from there up, such
        // as Chinese ones, do not count and are stacked upright instead.
        bool letters = false;
        for (QChar c : text)
            letters = letters || (c.isLetter() && c.unicode() < 0x2E80);
        QFont font = m_pWidget->font();
        // Turned text runs along the box's height, so its length is checked against the height and
        // its line height against the width. Stacked text needs one line height for each
        // character.
        const auto fits = [&](const QFontMetrics& fm) {
            return letters ? fm.horizontalAdvance(text) <= r.height() - 2 && fm.height() <= r.width()
                           : fm.height() * text.size() <= r.height() && fm.maxWidth() <= r.width() + 2;
        };
        // Shrinks by half a point at a time and gives up at 5 points, so a very long name may
        // still overflow. A font set in pixels reports a point size of -1 and is left as it is.
        while (!fits(QFontMetrics(font)) && font.pointSizeF() > 5)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        p.setFont(font);
        if (letters) {
            // Moves the origin to the bottom left corner before turning by -90 degrees, so the
            // text runs upwards inside the box. In the turned system the box's width and height
            // change places, as the rectangle below shows.
            p.translate(0, r.height());
            p.rotate(-90);
            p.drawText(QRect(0, 0, r.height(), r.width()), Qt::AlignCenter, text);
            return true;
        }
        const int line = QFontMetrics(font).height();
        int y = (r.height() - line * int(text.size())) / 2;
        for (QChar c : text) {
            p.drawText(QRect(0, y, r.width(), line), Qt::AlignCenter, QString(c));
            y += line;
        }
        return true;
    }
};

} // namespace

// The label stays owned by m_quoteLabels. Null means that no label was attached for the id, so
// callers test the result before using it.
CJuxStatic* COptionsOeView::QuoteLabel(UINT id) const
{
    for (const auto& label : m_quoteLabels)
        if (label && UINT(label->GetDlgCtrlID()) == id) return label.get();
    return nullptr;
}

// Attaches a label object to each control of both bars and the greeks; the two bar names get the
// class that draws turned text. It has to run before the update methods, which reach the labels
// through QuoteLabel and skip the ones they do not find.
void COptionsOeView::CreateQuoteLabels()
{
    const auto make = [this](UINT id, unsigned format) {
        const bool name = id == IdcOoeOptPicture || id == IdcOoeUnderPicture;
        std::unique_ptr<CJuxStatic> label = name ? std::make_unique<COoeBarName>() : std::make_unique<CJuxStatic>();
        // A control that cannot be attached is left out of the list, and its label object is freed
        // on return.
        if (!label->SubclassDlgItem(int(id), this)) return;
        label->m_format = format | DT_VCENTER | DT_SINGLELINE;
        m_quoteLabels.push_back(std::move(label));
    };
    for (const OoeBarLabels& bar : kOoeBarLabels) {
        make(bar.picture, DT_LEFT);
        make(bar.arrow, DT_CENTER);
        for (UINT id : bar.values)
            make(id, DT_CENTER);
    }
    for (int item = 1; item <= 9; ++item)
        make(GreekLabelId(item), DT_LEFT);
    SetDlgItemText(IdcOoeOptPicture, LoadResString(IdsOoeOptionLabel));
    SetDlgItemText(IdcOoeUnderPicture, LoadResString(IdsOoeUnderLabel));
}

// Items count from 1 and the table from 0. An unused slot or an item above 9 gives 0, which stands
// for no label here.
UINT COptionsOeView::GreekLabelId(int item)
{
    static constexpr UINT kIds[9] = {IdcOoeGreekDelta, IdcOoeGreekGamma, IdcOoeGreekTheta,
                                     IdcOoeGreekVega,  IdcOoeGreekRho,   IdcOoeGreekTheo,
                                     IdcOoeGreekIv,    IdcOoeGreekPosDelta, IdcOoeGreekChange};
    return item >= 1 && item <= 9 ? kIds[item - 1] : 0u;
}

// Rewrites the greeks from the contract's quote. With positionOnly just the position delta is
// redone, the other labels keeping their texts. While a contract is still pending nothing is
// touched, so the figures already on show stay.
void COptionsOeView::UpdateGreeksBar(bool positionOnly)
{
    const CQuoteInfo* q = ContractQuote();
    // A market the station does not take leaves the greeks as they were.
    if (!q || !m_pendingContract.isEmpty() || !OrderEntryWindowOps().IsMarketEnabled(q->m_QuoteService)) return;
    constexpr int kPositionDelta = 8, kChange = 9;
    for (int item = 1; item <= 9; ++item) {
        if (positionOnly && item != kPositionDelta) continue;
        CJuxStatic* label = QuoteLabel(GreekLabelId(item));
        if (!label) continue;
        double sign = 0;
        // Only the position delta and the change are coloured by sign; for the other items sign
        // stays 0 and is not read.
        if (item == kPositionDelta) sign = PositionDelta(*q);
        if (item == kChange) sign = q->m_change;
        QColor colour = RgbFromColorRef(0xE6E6E6);
        if (item == kPositionDelta || item == kChange)
            colour = sign > 0   ? (item == kChange ? QColor(64, 255, 64) : QColor(88, 184, 254))
                     : sign < 0 ? QColor(255, 72, 72)
                                : RgbFromColorRef(GetDarkThemeColor(7));
        label->SetWindowText(FittedGreekText(item, GreekText(item, *q), *label));
        label->SetTextColour(colour);
        label->Invalidate();
    }
}

// Splits the text into the greek's name and its value and shortens only the name. In a label 60
// pixels wide whose blank and value take 28, the name gets 32 and is elided to that; with no room
// left the value stands alone.
QString COptionsOeView::FittedGreekText(int item, const QString& text, const CJuxStatic& label)
{
    // A label too narrow for its name and value shortens the name: the number is never cut.
    const QWidget* widget = label.GetWidget();
    const QFontMetrics metrics(label.GetLogFont());
    if (!widget || widget->width() <= 0 || metrics.horizontalAdvance(text) <= widget->width()) return text;
    const QString name = COoeGreekBarDlg::GetGreekName(item);
    // A text that does not begin with the name cannot be split, so it is returned whole.
    if (!text.startsWith(name)) return text;
    const QString value = text.mid(name.size()).trimmed();
    const int room = widget->width() - metrics.horizontalAdvance(QLatin1Char(' ') + value);
    const QString shortName = room > 0 ? metrics.elidedText(name, Qt::ElideRight, room) : QString();
    return shortName.isEmpty() ? value : shortName + QLatin1Char(' ') + value;
}

// Empties the texts but leaves places and visibility to LayoutGreeksBar.
void COptionsOeView::ClearGreeksBar()
{
    for (int item = 1; item <= 9; ++item)
        if (CJuxStatic* label = QuoteLabel(GreekLabelId(item))) {
            label->SetWindowText(QString());
            label->Invalidate();
        }
}

// Hides all nine labels first and then shows the chosen ones, so an item the trader removed from
// the bar does not stay behind. The bar ends at the right edge of the C/P box, so this must run
// again when that box moves or the chosen items change.
void COptionsOeView::LayoutGreeksBar()
{
    for (int item = 1; item <= 9; ++item)
        if (CWnd* label = GetDlgItem(GreekLabelId(item)); label && label->GetWidget()) label->GetWidget()->hide();
    CWnd* callPut = GetDlgItem(IdcOoeCallPut);
    if (!callPut || !callPut->GetWidget()) return;
    const int right = callPut->GetWidget()->geometry().x() + callPut->GetWidget()->width();
    const bool shown = BarShown(GreeksBar);
    for (const OptionsOeLevelOne::GreekPlace& place : OptionsOeLevelOne::GreekPlaces(m_greeksBarItems, right)) {
        CWnd* label = GetDlgItem(GreekLabelId(place.item));
        QWidget* widget = label ? label->GetWidget() : nullptr;
        if (!widget) continue;
        // Only the left edge and the width are worked out; the top and height stay as the form set
        // them.
        widget->setGeometry(place.left, widget->y(), place.width, widget->height());
        widget->setVisible(shown);
    }
}

// The status is taken before the bar is drawn, because ShowQuoteBar reads the opening indicator
// from it. A missing quote goes through both steps as null and clears the bar.
void COptionsOeView::ShowUnderlyingQuote()
{
    const CQuoteInfo* q = m_underlying.isEmpty() ? nullptr : GlobalCache().FindQuoteInfo(m_underlying, u'*');
    TakeUnderlyingStatus(q);
    ShowQuoteBar(UnderlyingQuote, q);
}

void COptionsOeView::TakeUnderlyingStatus(const CQuoteInfo* q)
{
    CSwRow& row = *m_underlyingStatus;
    // Cleared before the early return, so an underlying without a quote or with a market not
    // enabled does not keep the flags of the one before.
    row.ClearStatusFlags();
    if (!q || !OrderEntryWindowOps().IsMarketEnabled(q->m_QuoteService)) return;
    const QString exchange = q->m_Exch && q->m_Exch != '*' ? QString(QLatin1Char(q->m_Exch)) : QString();
    if (CMdxInfo* info = GlobalCache().FindMdxInfo(m_underlying, exchange)) {
        row.ApplyStatusSnapshot(*info);
        row.m_pImbalance = info;
    }
}

// Uses the alert only as a signal that the underlying's state may have changed; what is shown is
// read again from the cache.
void COptionsOeView::OnExchangeAlert(const CAlert2Msg& alert)
{
    if (m_underlying.isEmpty() || alert.m_Symbol.compare(m_underlying, Qt::CaseInsensitive) != 0) return;
    if (!OrderEntryWindowOps().IsMarketEnabled(alert.m_QuoteService)) return;
    ShowUnderlyingQuote();
}

// Stores the rights for one bar, and ShowQuoteBar reads them from there. It therefore has to run
// before the bar is drawn for a record of another market.
void COptionsOeView::TakeQuoteEntitlement(QuoteBar bar, qint32 quoteService)
{
    bool trades = true, quotes = true;
    StationRights().m_stationCfg.TestQuoteEntitlement(quoteService, trades, quotes);
    m_quoteEntitled[size_t(bar)] = {trades, quotes};
}

// Gathers the settings and entitlements into a Format, lets Update work out texts and looks, then
// copies them to the labels. Without a settings store the defaults of Format hold. A null quote is
// valid and empties the bar.
void COptionsOeView::ShowQuoteBar(QuoteBar bar, const CQuoteInfo* q)
{
    using namespace OptionsOeLevelOne;
    Format format;
    format.decimals = m_look->decimals;
    format.minPrecision = NumberFormat().m_numberSettings.minPrecision;
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) {
        format.showLastTick = store->m_ShowLastTick;
        format.sizeHundreds = store->m_SizeHundreds;
        format.openingBidAsk =
            bar == UnderlyingQuote && store->m_L2DisplayOpenBidAsk && m_underlyingStatus->OpeningIndicator() != 0;
    }
    format.tradesEntitled = m_quoteEntitled[size_t(bar)].trades;
    format.quotesEntitled = m_quoteEntitled[size_t(bar)].quotes;
    // Taken by reference, as Update must find the sizes of the last call in it; a copy would lose
    // each size change.
    OptionsOeLevelOne::BarValues& shown = m_levelOne[size_t(bar)];
    Update(shown, q, format, m_levelOneHilite);
    const OoeBarLabels& ids = kOoeBarLabels[size_t(bar)];
    for (size_t i = 0; i < ValueCount; ++i) {
        CJuxStatic* label = QuoteLabel(ids.values[i]);
        if (!label) continue;
        label->SetWindowText(shown.text[i]);
        label->SetTextColour(TextColour(shown.look[i]));
        label->SetBkColour(BackColour(shown.look[i], kOoeLabelBack));
        label->Invalidate();
    }
    if (CJuxStatic* arrow = QuoteLabel(ids.arrow)) {
        // Any mark but 'U' and 'D' gives an empty arrow, so the red chosen for it below is not
        // seen.
        const bool up = shown.arrow == 'U', down = shown.arrow == 'D';
        arrow->SetWindowText(up ? QStringLiteral("\u25B2") : down ? QStringLiteral("\u25BC") : QString());
        arrow->SetTextColour(up ? QColor(64, 255, 64) : QColor(255, 72, 72));
        arrow->Invalidate();
    }
}
