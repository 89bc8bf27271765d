/*
 * Shows the Level II window's state in a row of text cells and turns clicks on two of them into
 * commands. The frame holds the position and the ETB and TPP flags; the Show methods read them
 * when called, so the frame's values must be set first. The short sale cell has no Show method and
 * is refreshed in OnUpdateCmdUI instead. Create must run before the rest, since it stores the
 * frame, places the cells and installs the click filter.
 */
#include "windows/leveltwo/L2StatusDlgBar.h"

#include <QMouseEvent>
#include <QWidget>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/orders/OrderChecker.h"
#include "core/trading/SwRow.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "windows/leveltwo/LevelTwoView.h"

using namespace LevelTwoIds;

namespace {
constexpr COLORREF kL2StatusText = 0xE6E6E6;
constexpr COLORREF kL2StatusFace = 0x2D2D2D;

// Sets a cell's text and redraws it when the text differs from what it shows. OnUpdateCmdUI comes
// here on each command update, so an unchanged cell costs a comparison and no repaint.
void L2StatusShow(CJuxStatic& cell, const QString& text)
{
    if (cell.GetWindowText() == text) return;
    cell.SetWindowText(text);
    cell.DrawBorder();
}
} // namespace

namespace {
// The same number as IdcL2OePosition, the order ticket's position button.
constexpr UINT kL2StFillPosition = 1004;
} // namespace

// A double click on the mail icon opens the messenger; a press on the position cell puts the
// position into the ticket's quantity (the frame's command 1004).
class CL2StatusDlgBar::CClickWatch : public QObject {
public:
    explicit CClickWatch(CL2StatusDlgBar& bar) : m_bar(bar) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Both handled clicks return true, which keeps the event from the cell itself. Other
        // events go on to the base filter.
        if (e->type() == QEvent::MouseButtonDblClick && o == m_bar.m_mail.GetWidget()) {
            if (CWindowManager* manager = CWindowManager::Get())
                if (CBaseFrame* main = manager->MainWindow()) main->SendMessage(WM_COMMAND, ID_WND_MESSENGER, 0);
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress && o == m_bar.m_position.GetWidget() && m_bar.m_frame) {
            m_bar.m_frame->SendMessage(WM_COMMAND, kL2StFillPosition, 0);
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    CL2StatusDlgBar& m_bar;
};

// Defined here, where CClickWatch is complete, though the header just declares it.
CL2StatusDlgBar::CL2StatusDlgBar() = default;
CL2StatusDlgBar::~CL2StatusDlgBar() = default;

bool CL2StatusDlgBar::Create(CLevelTwoFrame* frame)
{
    m_frame = frame;
    const std::pair<CJuxStatic*, UINT> cells[] = {
        {&m_message, IdcL2StMessage}, {&m_market, IdcL2StMarket}, {&m_ssr, IdcL2StSsr}, {&m_tpp, IdcL2StTpp},
        {&m_etb, IdcL2StEtb},         {&m_mail, IdcL2StMail},     {&m_position, IdcL2StPosition}};
    for (const auto& [cell, id] : cells)
        cell->SubclassDlgItem(int(id), this);
    // On failure the row layout and the click filter are not set up, and the caller gets false.
    if (!CDialogBar::Create(frame, IddL2StatusBar, CBRS_BOTTOM | 0x0204, IdwL2StatusBar)) return false;
    // Runs parallel to cells: tips[i] is the tooltip of cells[i], so a new cell needs an entry at
    // the same place in both.
    const UINT tips[] = {IdsL2TipLogMessage, IdsL2TipMarket, IdsL2TipSsr, IdsL2TipTpp,
                         IdsL2TipEtb,        IdsL2TipMail,   IdsL2TipPosition};
    for (size_t i = 0; i < std::size(cells); ++i)
        if (QWidget* w = cells[i].first->GetWidget()) w->setToolTip(LoadResString(tips[i]));
    m_message.m_format = DT_LEFT;
    if (m_pWidget) m_pWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_row.Take(GetSize().width(), m_message, {&m_market, &m_ssr, &m_tpp, &m_etb, &m_mail, &m_position});
    // The bar owns the watch, and the watch refers back to the bar. Destroying a QObject also
    // removes it as an event filter.
    m_clickWatch = std::make_unique<CClickWatch>(*this);
    if (QWidget* mail = m_mail.GetWidget()) mail->installEventFilter(m_clickWatch.get());
    if (QWidget* position = m_position.GetWidget()) position->installEventFilter(m_clickWatch.get());
    ShowPosition();
    ShowMailIcon();
    return true;
}

CJuxStatic& CL2StatusDlgBar::Cell(UINT id)
{
    switch (id) {
    case IdcL2StMarket: return m_market;
    case IdcL2StSsr: return m_ssr;
    case IdcL2StTpp: return m_tpp;
    case IdcL2StEtb: return m_etb;
    case IdcL2StMail: return m_mail;
    case IdcL2StPosition: return m_position;
    // An id that is no other cell's gets the message cell, so the result is a usable reference.
    default: return m_message;
    }
}

void CL2StatusDlgBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    m_row.Follow(cx);
}

void CL2StatusDlgBar::Clear()
{
    ShowMessage(QString(), kL2StatusText);
    ShowMarket(QString());
    ClearPosition();
    // The flags go down before ShowEtb and ShowTpp, which read them; in the other order the cells
    // would keep the old symbol's marks.
    if (m_frame) m_frame->m_bEtbAccount = m_frame->m_bTickPilot = false;
    ShowEtb();
    ShowTpp();
}

void CL2StatusDlgBar::ShowMessage(const QString& text, COLORREF colour)
{
    // Written without L2StatusShow's comparison, because the colour can change while the text
    // stays the same.
    m_message.SetWindowText(text);
    m_message.SetTextColour(QColorFromRef(colour));
    m_message.DrawBorder();
}

void CL2StatusDlgBar::ShowMarket(const QString& text)
{
    m_marketText = text;
    L2StatusShow(m_market, text);
}

void CL2StatusDlgBar::ShowPosition()
{
    const int position = m_frame ? m_frame->m_nPositionQty : 0;
    COLORREF back = kL2StatusFace, text = kL2StatusText;
    QString shown = LoadResString(IdsL2Flat);
    if (position >= 1) {
        shown = ResFormat(LoadResString(IdsL2Long), position);
        // A COLORREF holds blue in the high byte and red in the low one, so 0x800000 is dark blue
        // and 0x000080 dark red.
        back = 0x800000;
        text = 0xFFFFFF;
    } else if (position < 0) {
        // Widened before the sign change, since negating the lowest int would overflow:
        // -2147483648 becomes 2147483648.
        shown = ResFormat(LoadResString(IdsL2Short), -qint64(position));
        back = 0x000080;
        text = 0xFFFFFF;
    }
    m_position.SetWindowText(shown);
    m_position.SetBkColour(QColorFromRef(back));
    m_position.SetTextColour(QColorFromRef(text));
    m_position.DrawBorder();
}

void CL2StatusDlgBar::ClearPosition()
{
    // Leaves the cell blank, unlike a position of 0, which ShowPosition shows as flat.
    m_position.SetWindowText(QString());
    m_position.SetBkColour(QColorFromRef(kL2StatusFace));
    m_position.DrawBorder();
}

void CL2StatusDlgBar::ShowEtb()
{
    L2StatusShow(m_etb, m_frame && m_frame->m_bEtbAccount ? QStringLiteral("ETB") : QString());
}

void CL2StatusDlgBar::ShowTpp()
{
    L2StatusShow(m_tpp, m_frame && m_frame->m_bTickPilot ? QStringLiteral("TPP") : QString());
}

void CL2StatusDlgBar::ShowMailIcon()
{
    m_mail.ShowMail(CBaseFrame::s_bNewMail);
}

void CL2StatusDlgBar::OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler)
{
    CDialogBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    const CLevelTwoView* view = m_frame ? m_frame->GetView() : nullptr;
    const CSwRow* row = view ? view->QuoteRow() : nullptr;
    // The row and its m_pImbalance may be null, as with no view; the cell is then emptied.
    const bool ssr = row && row->m_pImbalance && COrderChecker::IsShortSaleRestricted(row->m_pImbalance->ShortRestriction);
    L2StatusShow(m_ssr, ssr ? QStringLiteral("SSR") : QString());
}
