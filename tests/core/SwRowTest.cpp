// The watch-list row: its fresh state, exchange indicators from alerts and from the imbalance
// record, tick colour histories, the previous-trade values of its quote and its copy.
#include <gtest/gtest.h>

#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/trading/SwRow.h"
#include "protocol/marketinfo/AlertMsgs.h"

namespace {

// The two bytes go into one status word, indicators in bits 0 to 7 and second from bit 8 up: 0x02
// and 0x40 make 0x4002. Keep indicators below 0x100, or it runs into the second byte.
void SwRowAlert(CSwRow& row, quint32 indicators, quint32 second, char kind, char side)
{
    CAlert2Msg alert;
    alert.m_StatusBits = indicators | (second << 8);
    alert.m_CrossType = kind;
    alert.m_ImbalanceSide = side;
    row.ApplyStatusUpdate(alert);
}

// Gathers what an alert or a record leaves on a row into one value, so that a test also sees an
// unwanted change in a neighbouring field. The tables fill it by position: {0, 2, 1, 2, 1, 1}
// reads no news, MOC 2, intraday 1, open 2, state 1, opening 1.
struct SwRowCodes {
    int news, moc, intraday, open, state, opening;
};

SwRowCodes SwRowState(const CSwRow& row)
{
    // News is a bit of the row's flags and is brought down to 0 or 1 here; the other codes come
    // from the accessors unchanged.
    return {(row.m_bFlags & CSwRow::NewsFlag) ? 1 : 0, row.MocImbalance(),  row.IntradayImbalance(),
            row.OpenImbalance(),                       row.TradingState(), row.OpeningIndicator()};
}

bool operator==(const SwRowCodes& a, const SwRowCodes& b)
{
    return a.news == b.news && a.moc == b.moc && a.intraday == b.intraday && a.open == b.open &&
           a.state == b.state && a.opening == b.opening;
}

// gtest prints both sides through this when a comparison fails; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const SwRowCodes& c)
{
    return out << "news " << c.news << " moc " << c.moc << " intraday " << c.intraday << " open " << c.open
               << " state " << c.state << " opening " << c.opening;
}

} // namespace

TEST(SwRow, FreshRow)
{
    const CSwRow row;
    EXPECT_EQ(row.m_chChangeTick, u'?');
    EXPECT_EQ(row.m_chOpenChgTick, u'?');
    EXPECT_EQ(row.m_chPrevTick, u'?');
    // An exact comparison, so no other flag may be set on a new row; the entitlement checks below
    // look at single bits.
    EXPECT_EQ(row.m_bFlags, CSwRow::TradeEntitled);
    EXPECT_EQ(row.m_bEntitled & CSwRow::BidAskEntitled, CSwRow::BidAskEntitled);
    EXPECT_EQ(row.m_bEntitled & CSwRow::ChainMark, 0);
    EXPECT_FALSE(row.HasStatusIndicators());
    EXPECT_EQ(row.m_pQuote, nullptr);
    EXPECT_EQ(row.m_nIndex, 0);
    EXPECT_TRUE(row.m_szLast.IsEmpty());
    EXPECT_EQ(row.m_crLastTicks[0], 0u);
}

// One alert sets at most one code. The table pins news before MOC and intraday, MOC before
// intraday, intraday before open, and state before opening. The state sits in bits 2 to 4 (0x14
// gives 5), and intraday is the second byte shifted down by six (0xC0 gives 3, 0x3F gives 0). For
// kind 'O' the MOC bits are passed over and the side decides: B 1, S 2, N 3.
TEST(SwRow, AlertSetsTheFirstIndicatorThatApplies)
{
    struct Case {
        const char* name;
        quint32 indicators, second;
        char kind, side;
        SwRowCodes expected;
    };
    const Case cases[] = {
        {"news wins over everything", 0x83, 0xC0, 'O', 'B', {1, 0, 0, 0, 0, 0}},
        {"MOC buy", 0x01, 0x00, 0, 0, {0, 1, 0, 0, 0, 0}},
        {"MOC sell before intraday", 0x02, 0x40, 0, 0, {0, 2, 0, 0, 0, 0}},
        {"intraday from the top bits", 0x00, 0xC0, 0, 0, {0, 0, 3, 0, 0, 0}},
        {"intraday below 64 is none", 0x00, 0x3F, 0, 0, {0, 0, 0, 0, 0, 0}},
        {"open kind leaves MOC alone", 0x02, 0x10, 'O', 'S', {0, 0, 0, 2, 0, 0}},
        {"open kind buy", 0x00, 0x00, 'O', 'B', {0, 0, 0, 1, 0, 0}},
        {"open kind no imbalance", 0x00, 0x00, 'O', 'N', {0, 0, 0, 3, 0, 0}},
        {"open kind with intraday", 0x00, 0x80, 'O', 'B', {0, 0, 2, 0, 0, 0}},
        {"halted", 0x08, 0x00, 0, 0, {0, 0, 0, 0, 2, 0}},
        {"state five", 0x14, 0x00, 0, 0, {0, 0, 0, 0, 5, 0}},
        {"state before opening", 0x2C, 0x00, 0, 0, {0, 0, 0, 0, 3, 0}},
        {"opening indicator", 0x20, 0x00, 0, 0, {0, 0, 0, 0, 0, 1}},
        {"nothing", 0x00, 0x00, 0, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new row: an alert leaves the codes it does not set as they were, so
        // results would pile up.
        CSwRow row;
        SwRowAlert(row, c.indicators, c.second, c.kind, c.side);
        EXPECT_EQ(SwRowState(row), c.expected);
    }
}

TEST(SwRow, AlertsChangeOnlyTheirOwnField)
{
    CSwRow row;
    // Each alert carries one item, so the codes build up: MOC 2, intraday 0x40 >> 6 = 1, open 2
    // from side S, state 0x04 >> 2 = 1, opening 1.
    SwRowAlert(row, 0x02, 0, 0, 0);
    SwRowAlert(row, 0x00, 0x40, 0, 0);
    SwRowAlert(row, 0x00, 0, 'O', 'S');
    SwRowAlert(row, 0x04, 0, 0, 0);
    SwRowAlert(row, 0x20, 0, 0, 0);
    EXPECT_EQ(SwRowState(row), (SwRowCodes{0, 2, 1, 2, 1, 1}));
    EXPECT_TRUE(row.HasStatusIndicators());
    SwRowAlert(row, 0x00, 0, 'O', 'X'); // another side clears the open imbalance
    EXPECT_EQ(row.OpenImbalance(), 0);
    // 7 fills three bits; the intraday check that follows makes sure the write does not spill into
    // that code.
    row.SetMocImbalance(CSwRow::ViewedCode);
    EXPECT_EQ(row.MocImbalance(), 7);
    EXPECT_EQ(row.IntradayImbalance(), 1);

    // ClearStatusFlags removes the news flag, the codes and the pointer to the record, but not the
    // custom alert, which alone keeps HasStatusIndicators true.
    row.m_bFlags |= CSwRow::NewsFlag | CSwRow::CustomAlert;
    CMdxInfo record;
    row.m_pImbalance = &record;
    row.ClearStatusFlags();
    EXPECT_EQ(SwRowState(row), (SwRowCodes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row.m_pImbalance, nullptr);
    EXPECT_TRUE(row.HasStatusIndicators()); // the custom alert stays
    row.m_bFlags &= quint8(~CSwRow::CustomAlert);
    EXPECT_FALSE(row.HasStatusIndicators());
}

// The record holds its codes in separate fields, and the order of choice is like that of the
// alerts: the MOC case also has intraday, halt and indicator values, yet only MOC is set. Kind 'O'
// ends the search even with an unknown side: in the Z case halt status 2 and a low of 1 set
// nothing.
TEST(SwRow, ImbalanceRecordSnapshot)
{
    struct Case {
        const char* name;
        quint16 moc, intraday, halt;
        char kind, side;
        double low, high;
        SwRowCodes expected;
    };
    const Case cases[] = {
        {"MOC", 1, 2, 2, 0, 0, 1, 1, {0, 1, 0, 0, 0, 0}},
        {"MOC ignored for the open kind", 1, 0, 0, 'O', 'N', 0, 0, {0, 0, 0, 3, 0, 0}},
        {"intraday", 0, 2, 2, 'O', 'B', 0, 0, {0, 0, 2, 0, 0, 0}},
        {"open other side", 0, 0, 2, 'O', 'Z', 1, 0, {0, 0, 0, 0, 0, 0}},
        {"trading state", 0, 0, 5, 0, 0, 1, 1, {0, 0, 0, 0, 5, 0}},
        {"opening from a quantity", 0, 0, 0, 0, 0, 0, 2.5, {0, 0, 0, 0, 0, 1}},
        {"nothing", 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMdxInfo record;
        record.MktImbSide = c.moc;
        record.IntradayImbSide = c.intraday;
        record.HaltStatus = c.halt;
        record.CrossType = c.kind;
        record.ImbalanceDirection = c.side;
        // One of the two values is enough for the opening code: low 0 with high 2.5 gives 1.
        record.IndicatorLow = c.low;
        record.IndicatorHigh = c.high;
        CSwRow row;
        row.ApplyStatusSnapshot(record);
        EXPECT_EQ(SwRowState(row), c.expected);
    }
}

TEST(SwRow, TickColourHistories)
{
    EXPECT_EQ(CSwRow::TickColor(u'+'), RGB(0, 128, 0));
    EXPECT_EQ(CSwRow::TickColor(u'-'), RGB(128, 0, 0));
    EXPECT_EQ(CSwRow::TickColor(u'U'), RGB(64, 255, 64));
    EXPECT_EQ(CSwRow::TickColor(u'D'), RGB(255, 72, 72));
    EXPECT_EQ(CSwRow::TickColor(u'?'), RGB(0, 0, 0));

    CSwRow row;
    row.PushLastTickColor(u'-'); // the oldest, dropped by the eleventh push
    // With the 'D' below this makes eleven pushes. The newest is at index 0, the nine '+' follow
    // at 1 to 9, and the first '-' has fallen out.
    for (int i = 0; i < 9; ++i) row.PushLastTickColor(u'+');
    row.PushLastTickColor(u'D');
    EXPECT_EQ(row.m_crLastTicks[0], RGB(255, 72, 72));
    for (int i = 1; i < CSwRow::TickHistory; ++i) EXPECT_EQ(row.m_crLastTicks[i], RGB(0, 128, 0)) << i;
    // Each history is separate: the pushes above leave the bid's at 0, which is also the colour of
    // the tick '?'.
    EXPECT_EQ(row.m_crBidTicks[0], 0u);
    row.PushBidTickColor(u'U');
    row.PushAskTickColor(u'-');
    EXPECT_EQ(row.m_crBidTicks[0], RGB(64, 255, 64));
    EXPECT_EQ(row.m_crAskTicks[0], RGB(128, 0, 0));
}

TEST(SwRow, PreviousTradeOfTheQuote)
{
    CSwRow row;
    // The row takes its quote's previous trade: its price, size and tick.
    const auto expectTaken = [&row](const char* what, double last, qint32 size, char16_t tick) {
        row.TakePrevLastPrice();
        row.TakePrevLastSize();
        row.TakePrevTick();
        EXPECT_EQ(row.m_dPrevLast, last) << what;
        EXPECT_EQ(row.m_nPrevLastSize, size) << what;
        EXPECT_EQ(row.m_chPrevTick, tick) << what;
    };
    // Values unlike the empty ones, so that the check proves a reset: without a quote the three
    // calls write 0, 0 and '?' instead of keeping the old trade.
    row.m_dPrevLast = 5;
    row.m_nPrevLastSize = 5;
    row.m_chPrevTick = u'U';
    expectTaken("no quote: none", 0, 0, u'?');

    CQuoteInfo quote;
    quote.m_prevLastPrice = 10.25;
    quote.m_prevLastSize = 300;
    quote.m_prevLastTick = '-';
    row.m_pQuote = &quote;
    expectTaken("the quote's", 10.25, 300, u'-');

    EXPECT_FALSE(row.HasStatusIndicators());
    // No status call is made here: the row looks at the auction price through its quote pointer,
    // so a change in the quote alone turns the answer.
    quote.m_AuctionPrice = 0.01;
    EXPECT_TRUE(row.HasStatusIndicators());
}

TEST(SwRow, CopyAndClear)
{
    CSwRow row;
    CQuoteInfo quote;
    row.m_pQuote = &quote;
    row.m_strSymbol = "IBM";
    row.m_nIndex = 7;
    row.m_nFlashAlert = 99999;
    row.m_bFlags |= CSwRow::TitleRow | CSwRow::NewsFlag;
    // Assigned, not added, so BidAskEntitled is gone and the check after Clear shows that the
    // default comes back.
    row.m_bEntitled = CSwRow::ChainMark;
    row.SetTradingState(2);
    row.SetOpenImbalance(7);
    row.PushLastTickColor(u'+');
    row.PushBidTickColor(u'-');
    row.PushAskTickColor(u'U');
    row.m_szLast.Set(u"10.25");
    // Sixty characters go in and fifty are kept, as the length check on the copy shows.
    row.m_szUnchVolume.Set(QString(60, u'9'));
    row.m_dPctRange = 50;

    const CSwRow copy(row);
    EXPECT_EQ(copy.m_pQuote, &quote);
    EXPECT_EQ(copy.m_nIndex, 7);
    EXPECT_EQ(copy.m_wIndicators, row.m_wIndicators);
    EXPECT_EQ(copy.OpenImbalance(), 7);
    EXPECT_EQ(copy.m_crLastTicks, row.m_crLastTicks);
    EXPECT_EQ(copy.m_crBidTicks, row.m_crBidTicks);
    EXPECT_EQ(copy.m_crAskTicks, row.m_crAskTicks);
    EXPECT_TRUE(copy.m_szLast == u"10.25");
    EXPECT_EQ(copy.m_szUnchVolume.Length(), 50);
    EXPECT_TRUE(copy.IsTitle());

    row.Clear();
    EXPECT_EQ(row.m_pQuote, nullptr);
    EXPECT_TRUE(row.m_strSymbol.isEmpty());
    EXPECT_EQ(row.m_nIndex, 0);
    EXPECT_EQ(row.m_nFlashAlert, 0);
    EXPECT_EQ(row.m_bFlags, CSwRow::TradeEntitled);
    EXPECT_EQ(row.m_bEntitled, CSwRow::BidAskEntitled);
    EXPECT_EQ(row.m_wIndicators, 0);
    EXPECT_EQ(row.m_wOpenImbalance, 0);
    EXPECT_EQ(row.m_crAskTicks[0], 0u);
    EXPECT_TRUE(row.m_szLast.IsEmpty());
    EXPECT_TRUE(row.m_szUnchVolume.IsEmpty());
    EXPECT_EQ(row.m_dPctRange, 0);

    // ClearTexts is narrower than Clear: it empties these formatted texts but leaves the display
    // name.
    row.m_szPctOpenGap.Set(u"1.00");
    row.m_szLastTrade.Set(u"3s  10.25");
    row.m_strDisplay = "IBM";
    row.ClearTexts();
    EXPECT_TRUE(row.m_szPctOpenGap.IsEmpty());
    EXPECT_TRUE(row.m_szLastTrade.IsEmpty());
    EXPECT_EQ(row.m_strDisplay, "IBM");
}
