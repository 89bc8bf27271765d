/*
 * Shows two imbalances and two prices in four bordered static cells. Create ties the cells to
 * their dialog ids; afterwards the Show methods each write one cell and redraw its border. Both
 * imbalance methods go through ShowImbalance, which decides whether the quantity may be shown and
 * takes its text and colour from ImbalanceText.
 */
#include "windows/leveltwo/L2ExQuoteBar.h"

#include <QWidget>

#include "core/cache/MdxInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoIds.h"

using namespace LevelTwoIds;

namespace {
// Light text on the dark look; the window text in the unskinned build.
COLORREF ExQuoteText()
{
    return BuildColor(0xE6E6E6, GetDarkThemeColor(8));
}
}

bool CL2ExQuoteBar::Create(CLevelTwoFrame* frame)
{
    m_frame = frame;
    const std::pair<CJuxStatic*, UINT> cells[] = {{&m_current, IdcL2ExCurrentImb}, {&m_regulatory, IdcL2ExRegImb},
                                                  {&m_clear, IdcL2ExClearPrice}, {&m_open, IdcL2ExOpenPrice}};
    // The cells are tied to their ids before the dialog is created, while the tips wait until
    // after it, when the widgets can be asked for.
    for (const auto& [cell, id] : cells)
        cell->SubclassDlgItem(int(id), this);
    if (!CDialogBar::Create(frame, IddL2ExQuoteBar, CBRS_TOP | 0x0204, IdwL2ExQuoteBar)) return false;
    // Paired with the cells by index, so both lists must keep the same order.
    const UINT tips[] = {IdsL2TipCurrentImb, IdsL2TipRegImb, IdsL2TipClearPrice, IdsL2TipOpenPrice};
    for (size_t i = 0; i < std::size(cells); ++i)
        if (QWidget* w = cells[i].first->GetWidget()) w->setToolTip(LoadResString(tips[i]));
    return true;
}

CJuxStatic& CL2ExQuoteBar::Cell(UINT id)
{
    switch (id) {
    case IdcL2ExCurrentImb: return m_current;
    case IdcL2ExRegImb: return m_regulatory;
    case IdcL2ExClearPrice: return m_clear;
    // An id other than the three above also ends up with the open price cell.
    default: return m_open;
    }
}

void CL2ExQuoteBar::Clear()
{
    for (CJuxStatic* cell : {&m_current, &m_regulatory, &m_clear, &m_open}) {
        cell->SetWindowText(QString());
        cell->SetTextColour(QColorFromRef(ExQuoteText()));
        cell->DrawBorder();
    }
}

QString CL2ExQuoteBar::ImbalanceText(qint32 quantity, COLORREF& colour)
{
    if (quantity == 0) {
        colour = ExQuoteText();
        return QStringLiteral("0");
    }
    colour = quantity > 0 ? BuildColor(0xFEB858, RGB(0, 0, 255)) : BuildColor(0x4848FF, RGB(255, 0, 0));
    // The sign is dropped from the text, so -500 is formatted as 500 and only the colour tells the
    // side. Widening to 64 bits first matters for -2147483648, whose positive value does not fit a
    // qint32.
    return NumberFormat().FormatQuantity(quint32(quantity > 0 ? qint64(quantity) : -qint64(quantity)));
}

void CL2ExQuoteBar::ShowImbalance(CJuxStatic& cell, const CMdxInfo* record, bool regulatory)
{
    if (!cell.GetWidget()) return;
    // These starting values stand for a null record or a refused market, so the cell is then
    // emptied and loses the colour of the last imbalance.
    COLORREF colour = ExQuoteText();
    QString text;
    // A NASDAQ imbalance is shown only to a station entitled to its service.
    if (record && !(record->Market == QLatin1String("Q") && !OrderEntryWindowOps().IsMarketEnabled(24)))
        text = ImbalanceText(regulatory ? record->MktImbalance : record->Imbalance, colour);
    cell.SetWindowText(text);
    cell.SetTextColour(QColorFromRef(colour));
    cell.DrawBorder();
}

void CL2ExQuoteBar::ShowCurrentImbalance(const CMdxInfo* record)
{
    ShowImbalance(m_current, record, false);
}

void CL2ExQuoteBar::ShowRegulatoryImbalance(const CMdxInfo* record)
{
    ShowImbalance(m_regulatory, record, true);
}

void CL2ExQuoteBar::ShowClearPrice(const CMdxInfo* record, int decimals)
{
    // Only the text is written; the text colour is the one Clear gave the cell.
    m_clear.SetWindowText(record ? NumberFormat().FormatPrice(record->ClearingPrice, decimals) : QString());
    m_clear.DrawBorder();
}

void CL2ExQuoteBar::ShowOpenPrice(const QString& text)
{
    m_open.SetWindowText(text);
    m_open.DrawBorder();
}
