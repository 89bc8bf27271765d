/*
 * Builds the bar from its dialog resource as four panes and shows in them what the window hands
 * over. The frame and view push texts and the signed position in; the bar looks nothing up itself
 * except the program-wide new-mail flag. Control flows back by mouse: an event filter on the mail
 * and position panes opens the messenger or copies the last shown position into the view's
 * quantity field. Create comes first, since the filter, the colours and the pane layout are set up
 * there.
 */
#include "windows/options/orderentry/OptionsOeStatusBar.h"

#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Edit.h"
#include "platformgui/QtColour.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

namespace {
// The program's pane colours.
constexpr COLORREF kOoePaneFace = RGB(45, 45, 45);
constexpr COLORREF kOoePaneText = RGB(230, 230, 230);
} // namespace

// A double click on the mail pane opens the messenger; a press on the position pane puts the
// position into the quantity.
class COptionsOeStatusBar::CClickWatch : public QObject {
public:
    explicit CClickWatch(COptionsOeStatusBar& bar) : m_bar(bar) {}

protected:
    // Returning true ends the event here, so the pane does not see it. In Qt the second press of a
    // double click arrives as MouseButtonDblClick, so double-clicking the position pane fills the
    // quantity once.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick && o == m_bar.m_mailPane.GetWidget()) {
            if (CWindowManager* manager = CWindowManager::Get())
                if (CBaseFrame* main = manager->MainWindow()) main->SendMessage(WM_COMMAND, ID_WND_MESSENGER, 0);
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress && o == m_bar.m_positionPane.GetWidget() &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            m_bar.TakePositionIntoQuantity();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    COptionsOeStatusBar& m_bar;
};

// Constructor and destructor are defined here because the header only forward-declares QObject,
// and the unique_ptr holding the watch needs the complete type to delete it.
COptionsOeStatusBar::COptionsOeStatusBar() = default;

void COptionsOeStatusBar::SetToolTipsActive(bool on)
{
    const std::pair<CJuxStatic*, UINT> tips[] = {{&m_positionPane, IdsOoeTipPosition},
                                                 {&m_mailPane, IdsOoeTipMail},
                                                 {&m_messagePane, IdsOoeTipMessage},
                                                 {&m_primaryPane, IdsOoeTipPrimary}};
    // Turning the tips off sets an empty text, for which Qt shows no tip.
    for (const auto& [pane, text] : tips)
        if (QWidget* w = pane->GetWidget()) w->setToolTip(on ? LoadResString(text) : QString());
}
COptionsOeStatusBar::~COptionsOeStatusBar() = default;

bool COptionsOeStatusBar::Create(COptionsOeFrame* frame)
{
    m_frame = frame;
    const std::pair<CJuxStatic*, UINT> panes[] = {{&m_positionPane, IdcOoeStPosition},
                                                  {&m_mailPane, IdcOoeStMail},
                                                  {&m_messagePane, IdcOoeStMessage},
                                                  {&m_primaryPane, IdcOoeStPrimary}};
    // The panes are bound to their ids before the dialog is created; whatever needs their widgets
    // or sizes waits until after it.
    for (const auto& [pane, id] : panes)
        pane->SubclassDlgItem(int(id), this);
    if (!CDialogBar::Create(frame, IddOoeStatusBar, CBRS_BOTTOM | 0x0204, IdwOoeStatusBar)) return false;
    SetToolTipsActive(true);
    m_messagePane.m_format = DT_LEFT;
    for (CJuxStatic* pane : {&m_messagePane, &m_primaryPane}) {
        pane->SetBkColour(QColorFromRef(kOoePaneFace));
        pane->SetTextColour(QColorFromRef(kOoePaneText));
    }
    if (m_pWidget) m_pWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The row starts from the width the bar was built at; OnSize later passes it just the new
    // width.
    m_row.Take(GetSize().width(), m_messagePane, {&m_primaryPane, &m_mailPane, &m_positionPane});
    m_clickWatch = std::make_unique<CClickWatch>(*this);
    for (CJuxStatic* pane : {static_cast<CJuxStatic*>(&m_mailPane), &m_positionPane})
        if (QWidget* w = pane->GetWidget()) w->installEventFilter(m_clickWatch.get());
    UpdatePositionPane(0);
    UpdateMailPane();
    return true;
}

CJuxStatic& COptionsOeStatusBar::Pane(UINT id)
{
    switch (id) {
    case IdcOoeStPosition: return m_positionPane;
    case IdcOoeStMail: return m_mailPane;
    case IdcOoeStPrimary: return m_primaryPane;
    // An unknown id gets the message pane, so a caller has no failure to check for.
    default: return m_messagePane;
    }
}

void COptionsOeStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    m_row.Follow(cx);
}

void COptionsOeStatusBar::UpdatePositionPane(qint32 quantity)
{
    // The sign is kept although the pane shows a magnitude: -5 is stored as -5 and shown as 5 in
    // the short text.
    m_position = quantity;
    COLORREF back = kOoePaneFace, text = kOoePaneText;
    QString shown = LoadResString(IdsOoePosFlat);
    if (quantity > 0) {
        shown = LoadResString(IdsOoePosLong).arg(quantity);
        back = RGB(0, 0, 128);
        text = RGB(255, 255, 255);
    } else if (quantity < 0) {
        // Widened to 64 bits first, as the lowest qint32, -2147483648, has no positive counterpart
        // in 32 bits.
        shown = LoadResString(IdsOoePosShort).arg(std::abs(qint64(quantity)));
        back = RGB(128, 0, 0);
        text = RGB(255, 255, 255);
    }
    m_positionPane.SetWindowText(shown);
    m_positionPane.SetBkColour(QColorFromRef(back));
    m_positionPane.SetTextColour(QColorFromRef(text));
    m_positionPane.DrawBorder();
}

void COptionsOeStatusBar::UpdateMailPane()
{
    m_mailPane.ShowMail(CBaseFrame::s_bNewMail);
}

// Mail does not depend on the symbol, so its pane stays as it is. The stored position becomes 0
// too, and a press on the pane then enters 0 until a new position is shown.
void COptionsOeStatusBar::Reset()
{
    ShowMessage(QString(), kOoePaneText);
    ShowPrimaryMarket(QString());
    UpdatePositionPane(0);
}

void COptionsOeStatusBar::ShowMessage(const QString& text, COLORREF colour)
{
    m_messagePane.SetWindowText(text);
    // The colour stays until the next message, which is why Reset passes the pane's own colour
    // along with the empty text.
    m_messagePane.SetTextColour(QColorFromRef(colour));
    m_messagePane.DrawBorder();
}

void COptionsOeStatusBar::ShowPrimaryMarket(const QString& text)
{
    // The view calls this on quote replies and ticks, mostly with the same text; leaving early
    // spares the redraw.
    if (m_primaryPane.GetWindowText() == text) return;
    m_primaryPane.SetWindowText(text);
    m_primaryPane.DrawBorder();
}

void COptionsOeStatusBar::TakePositionIntoQuantity()
{
    COptionsOeView* view = m_frame ? m_frame->View() : nullptr;
    CEdit* qty = view ? view->Edit(IdcOoeQty) : nullptr;
    if (!qty) return;
    qty->SetWindowText(QString::number(std::abs(qint64(m_position))));
    // If the trader is already in the field, the new number is selected so that typing replaces
    // it; otherwise the focus stays where it was.
    if (QWidget* w = qty->GetWidget(); w && w->hasFocus()) qty->SetSel(0, -1);
}
