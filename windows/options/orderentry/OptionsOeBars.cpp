// The Options Order Entry form's bars: each a band of the form's controls that the View menu shows
// or hides; the shown ones are stacked from the top, the hot buttons and the book grids below them.
// The grids' header line, their scroll bar and the form's tool tips are switches of the same menu.
#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

#include "controls/GridCtrl.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ToolTip.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

namespace {

// The bands of the form, top to bottom, each named by the controls that bound it; every control
// whose middle lies in a band belongs to it (the labels too). The message pane is always shown.
struct OoeBandSpec {
    int bar; // COptionsOeView::Bar, BarCount: always shown
    UINT first, last;
};
constexpr OoeBandSpec kOoeBands[] = {
    {COptionsOeView::SymbolBar, IdcOoeSymbol, IdcOoeHistory}, {COptionsOeView::OptionQuoteBar, IdcOoeBid, IdcOoeBid},
    {COptionsOeView::GreeksBar, IdcOoeGreeks, IdcOoeGreeks},  {COptionsOeView::OrderBar, IdcOoeSide, IdcOoeBuy},
    {COptionsOeView::BarCount, IdcOoeMessage, IdcOoeMessage},
};

constexpr std::pair<UINT, UINT> kOoeTips[] = {
    {IdcOoeExpiration, IdsOoeTipExpiration},
    {IdcOoeStrike, IdsOoeTipStrike},
    {IdcOoeCallPut, IdsOoeTipCallPut},
    {IdcOoeHistory, IdsOoeTipHistory},
    {IdcOoeSide, IdsOoeTipSide},
    {IdcOoeQty, IdsOoeTipQty},
    {IdcOoePrice, IdsOoeTipPrice},
    {IdcOoeTif, IdsOoeTipTif},
    {IdcOoeOpenClose, IdsOoeTipOpenClose},
    {IdcOoeSend, IdsOoeTipSend},
    {IdcOoeDisplayQty, IdsOoeTipDisplayQty},
    {IdcOoeBid, IdsOoeTipBid},
    {IdcOoeAsk, IdsOoeTipAsk},
    {IdcOoeLast, IdsOoeTipLast},
    {IdcOoeGreeks, IdsOoeTipGreeks},
};

} // namespace

COptionsOeView::Bars COptionsOeView::ParseBars(const QString& text, const Bars& unchanged)
{
    if (text.trimmed().isEmpty()) return unchanged;
    const QStringList values = text.split(u',');
    Bars out{};
    for (int i = 0; i < BarCount; ++i)
        out[size_t(i)] = i < values.size() && values[i].trimmed().toInt() != 0;
    return out;
}

QString COptionsOeView::BarsText(const Bars& bars)
{
    QStringList out;
    for (bool on : bars)
        out.append(on ? QStringLiteral("1") : QStringLiteral("0"));
    return out.join(u',');
}

bool COptionsOeView::BarShown(Bar bar) const
{
    return bar == HotButtonBar ? m_showHotButtonBar : m_bars[size_t(bar)];
}

void COptionsOeView::ShowBar(Bar bar, bool show)
{
    if (bar == HotButtonBar) {
        ShowHotButtonBar(show);
        return;
    }
    m_bars[size_t(bar)] = show;
    LayoutBars();
}

void COptionsOeView::CollectBarBands()
{
    m_bands.clear();
    QWidget* form = GetWidget();
    if (!form) return;
    for (const OoeBandSpec& band : kOoeBands) {
        CWnd* first = GetDlgItem(band.first);
        CWnd* last = GetDlgItem(band.last);
        if (!first || !last) return;
        const QRect a = first->GetWidget()->geometry(), b = last->GetWidget()->geometry();
        m_bands.push_back({Bar(band.bar), std::min(a.top(), b.top()), std::max(a.bottom(), b.bottom()), {}});
    }
    CWnd* area = GetDlgItem(IdcOoeBookArea);
    if (!area) return;
    m_bookAreaTop = area->GetWidget()->geometry().top();
    // Until here step holds each band's bottom.
    std::vector<int> bottoms;
    for (const BarBand& band : m_bands)
        bottoms.push_back(band.step);
    for (size_t i = 0; i < m_bands.size(); ++i)
        m_bands[i].step = (i + 1 < m_bands.size() ? m_bands[i + 1].top : m_bookAreaTop) - m_bands[i].top;
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == area->GetWidget()) continue;
        const QRect r = child->geometry();
        const int middle = r.center().y();
        for (size_t i = 0; i < m_bands.size(); ++i)
            if (middle >= m_bands[i].top && middle <= bottoms[i]) {
                m_bands[i].widgets.emplace_back(child, r);
                break;
            }
    }
}

void COptionsOeView::LayoutBars()
{
    if (m_bands.empty()) return;
    int y = m_bands.front().top;
    for (const BarBand& band : m_bands) {
        const bool shown = band.bar == BarCount || BarShown(band.bar);
        for (const auto& [widget, rect] : band.widgets) {
            widget->setVisible(shown);
            if (shown) widget->move(rect.left(), rect.top() - band.top + y);
        }
        if (shown) y += band.step;
    }
    m_bookArea.moveTop(y);
    CreateHotButtons(); // they sit at the top of the book and lay the grids out
    RefreshToolTips();
    if (QWidget* form = GetWidget()) form->update();
}

void COptionsOeView::ApplyColumnHeaders()
{
    for (CGridCtrl* grid : m_grids) {
        if (!grid) continue;
        grid->SetHeaderRowHeight(m_showHeader ? int(grid->GetDefaultRowHeight() * 1.44) : 0);
        if (QWidget* widget = grid->GetWidget()) widget->update();
    }
}

void COptionsOeView::ApplyScrollBars()
{
    // The bid grid never shows one: the ask grid's is the book's.
    for (int g = 0; g < 3; ++g) {
        auto* area = m_grids[size_t(g)] ? qobject_cast<QAbstractScrollArea*>(m_grids[size_t(g)]->GetWidget()) : nullptr;
        if (!area) continue;
        area->setVerticalScrollBarPolicy(g != 0 && m_showScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
    LayoutGrids();
}

QString COptionsOeView::ToolTipText(UINT id) const
{
    switch (id) {
    case IdcOoeSymbol: return LoadResString(IdsOoeTipUnderlying);
    case IdcOoeAccount: {
        const QString text = Combo(IdcOoeAccount) ? Combo(IdcOoeAccount)->GetWindowText() : QString();
        return text.isEmpty() ? LoadResString(IdsOoeTipAccount) : text;
    }
    case IdcOoeDest: {
        const QString text = Combo(IdcOoeDest) ? Combo(IdcOoeDest)->GetWindowText() : QString();
        return text.isEmpty() ? LoadResString(IdsOoeTipDest) : text;
    }
    default: break;
    }
    for (const auto& [control, text] : kOoeTips)
        if (control == id) return LoadResString(text);
    return {};
}

void COptionsOeView::RefreshToolTips()
{
    if (!m_toolTips) {
        m_toolTips = std::make_unique<CToolTipCtrl>();
        if (!m_toolTips->Create(this)) return;
    }
    for (UINT id : {UINT(IdcOoeSymbol), UINT(IdcOoeAccount), UINT(IdcOoeDest)})
        if (CWnd* control = GetDlgItem(id)) m_toolTips->AddTool(control, ToolTipText(id));
    for (const auto& [id, text] : kOoeTips)
        if (CWnd* control = GetDlgItem(id)) m_toolTips->AddTool(control, LoadResString(text));
    m_toolTips->Activate(m_showToolTips);
}

void COptionsOeView::SetToolTipsActive(bool on)
{
    m_showToolTips = on;
    RefreshToolTips();
}

QString COptionsOeView::ToolTipAt(UINT id, QPoint point)
{
    CWnd* control = GetDlgItem(id);
    if (!control || !m_toolTips || !m_showToolTips) return {};
    return m_toolTips->GetTipTextAt(control, point);
}
