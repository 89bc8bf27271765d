/*
 * Shows the Level II window's best bid and offer in five text cells whose colours follow the
 * frame's view, its settings and the quote on its row. Texts come in through SetTexts or
 * SetLastText, which then repaint; the paint methods work out a direction and hand it to
 * PaintCell, where the colour is decided. Size directions are given by the caller and remembered,
 * while price directions are read from the quote's tick at each paint. Clicks on the price cells
 * go on to the order entry bar.
 */
#include "windows/leveltwo/L2BboBar.h"

#include <QWidget>

#include "controls/SwRowPaint.h"
#include "core/cache/QuoteInfo.h"
#include "core/trading/SwRow.h"
#include "platform/MessageIds.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/L2ViewSettings.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "windows/leveltwo/LevelTwoView.h"

using namespace LevelTwoIds;

namespace {
constexpr COLORREF kBboFace = 0x2D2D2D;
constexpr COLORREF kBboText = 0xE6E6E6;
constexpr COLORREF kBboBeforeOpen = 0x00C0C0;

int BboTickDirection(char tick)
{
    return tick == '+' || tick == 'U' ? 1 : tick == '-' || tick == 'D' ? -1 : 0;
}
} // namespace

bool CBboDlgBar::Create(CLevelTwoFrame* frame)
{
    m_frame = frame;
    const std::pair<CJuxStatic*, UINT> cells[] = {{&m_bidSize, IdcL2BboBidSize}, {&m_bidPrice, IdcL2BboBidPrice},
                                                  {&m_last, IdcL2BboLast}, {&m_askPrice, IdcL2BboAskPrice},
                                                  {&m_askSize, IdcL2BboAskSize}};
    for (const auto& [cell, id] : cells)
        cell->SubclassDlgItem(int(id), this);
    if (!CDialogBar::Create(frame, IddL2BboBar, CBRS_TOP | 0x0204, IdwL2BboBar)) return false;
    // Tips are matched to cells by index, so both arrays must keep the same order.
    const UINT tips[] = {IdsL2TipBidSize, IdsL2TipBidPrice, IdsL2TipLastPrice, IdsL2TipAskPrice, IdsL2TipAskSize};
    for (size_t i = 0; i < std::size(cells); ++i)
        if (QWidget* w = cells[i].first->GetWidget()) w->setToolTip(LoadResString(tips[i]));
    Clear();
    return true;
}

CJuxStatic& CBboDlgBar::Cell(UINT id)
{
    switch (id) {
    case IdcL2BboBidSize: return m_bidSize;
    case IdcL2BboBidPrice: return m_bidPrice;
    case IdcL2BboAskPrice: return m_askPrice;
    case IdcL2BboAskSize: return m_askSize;
    default: return m_last;
    }
}

COLORREF CBboDlgBar::TickBack(int direction)
{
    // COLORREF keeps red in its low byte, so 0x008000 is green for a rise and 0x000080 dark red
    // for a fall.
    return direction > 0 ? 0x008000 : direction < 0 ? 0x000080 : kBboFace;
}

void CBboDlgBar::Clear()
{
    // Reset before SetTexts, because its RepaintAll paints the size cells from these two values.
    m_bidSizeChange = m_askSizeChange = 0;
    SetTexts({}, {}, {}, {}, {});
}

void CBboDlgBar::SetTexts(const QString& bidSize, const QString& bidPrice, const QString& last,
                          const QString& askPrice, const QString& askSize)
{
    m_bidSize.SetWindowText(bidSize);
    m_bidPrice.SetWindowText(bidPrice);
    m_last.SetWindowText(last);
    m_askPrice.SetWindowText(askPrice);
    m_askSize.SetWindowText(askSize);
    RepaintAll();
}

void CBboDlgBar::SetLastText(const QString& last)
{
    m_last.SetWindowText(last);
    PaintLastPrice();
}

void CBboDlgBar::PaintCell(CJuxStatic& cell, bool highlight, int direction, bool beforeOpen)
{
    // The first case that applies wins: a stale quote overrides the opening colours, and these
    // override the tick highlight.
    COLORREF back = kBboFace, text = kBboText;
    const CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    if (view && view->QuoteRow() && SwRowPaint::IsStale(*view->QuoteRow())) {
        text = SwRowPaint::StaleText();
    } else if (beforeOpen) {
        back = kBboBeforeOpen;
        text = 0;
    } else if (highlight && direction != 0) {
        back = TickBack(direction);
        text = 0xFFFFFF;
    }
    cell.SetBkColour(QColorFromRef(back));
    cell.SetTextColour(QColorFromRef(text));
    cell.DrawBorder();
}

void CBboDlgBar::PaintBidSize(int change)
{
    // Kept so that RepaintAll can paint the same direction again when just the texts have changed.
    m_bidSizeChange = change;
    const CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    PaintCell(m_bidSize, view && view->Settings().m_bHiliteBidSize, change, false);
}

void CBboDlgBar::PaintAskSize(int change)
{
    m_askSizeChange = change;
    const CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    PaintCell(m_askSize, view && view->Settings().m_bHiliteAskSize, change, false);
}

void CBboDlgBar::PaintLastPrice()
{
    const CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    const CQuoteInfo* quote = view && view->QuoteRow() ? view->QuoteRow()->m_pQuote : nullptr;
    // An open price of 0 colours the cell whether or not highlighting is on; the bid and ask cells
    // need more than that, see PaintQuotePrice.
    const bool beforeOpen = quote && quote->m_OpenPrice == 0;
    PaintCell(m_last, view && view->Settings().m_bHiliteLastPrice, quote ? BboTickDirection(quote->m_LastTick) : 0,
              beforeOpen);
}

void CBboDlgBar::PaintBidPrice()
{
    PaintQuotePrice(m_bidPrice, &CL2ViewSettings::m_bHiliteBidPrice, &CQuoteInfo::m_BidTick);
}

void CBboDlgBar::PaintAskPrice()
{
    PaintQuotePrice(m_askPrice, &CL2ViewSettings::m_bHiliteAskPrice, &CQuoteInfo::m_AskTick);
}

void CBboDlgBar::PaintQuotePrice(CJuxStatic& cell, bool CL2ViewSettings::*highlight, char CQuoteInfo::*tick)
{
    const CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    const CQuoteInfo* quote = view && view->QuoteRow() ? view->QuoteRow()->m_pQuote : nullptr;
    // The opening colours need the view to show opening prices, a quote without an open price and
    // a non-zero indicator. A non-null quote also proves that the row exists, so the last test can
    // use it.
    const bool opening = view && view->DisplayOpenBidAsk() && quote && quote->m_OpenPrice == 0 &&
                         view->QuoteRow()->OpeningIndicator() != 0;
    PaintCell(cell, view && view->Settings().*highlight, quote ? BboTickDirection(quote->*tick) : 0, opening);
}

bool CBboDlgBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks on the size cells, or made while no order entry bar exists, go to the base class.
    if (HIWORD(wParam) == STN_CLICKED && m_frame && m_frame->OrderEntryBar().IsCreated()) {
        switch (LOWORD(wParam)) {
        case IdcL2BboBidPrice: m_frame->OrderEntryBar().TakeBid(); return true;
        case IdcL2BboAskPrice: m_frame->OrderEntryBar().TakeAsk(); return true;
        case IdcL2BboLast: m_frame->OrderEntryBar().TakeLast(); return true;
        default: break;
        }
    }
    return CDialogBar::OnCommand(wParam, lParam);
}

void CBboDlgBar::RepaintAll()
{
    PaintBidSize(m_bidSizeChange);
    PaintBidPrice();
    PaintLastPrice();
    PaintAskPrice();
    PaintAskSize(m_askSizeChange);
}
