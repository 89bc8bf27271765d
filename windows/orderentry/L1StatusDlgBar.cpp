#include "windows/orderentry/L1StatusDlgBar.h"

#include <QMouseEvent>
#include <QWidget>

#include "app/frames/WindowManager.h"
#include "controls/QtyEdit.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "controls/StatusTexts.h"
#include "core/trading/SwRow.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/QtColour.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;

namespace {
constexpr int kStatusBarWindowColour = 5; // COLOR_WINDOW
// The bar's own text and back: dark, or the system's window text and button face in the unskinned build.
COLORREF StatusBarText()
{
    return IsUnskinnedBuild() ? GetDarkThemeColor(8) : 0xE6E6E6;
}
COLORREF StatusBarBack()
{
    return IsUnskinnedBuild() ? GetDarkThemeColor(15) : 0x2D2D2D;
}
} // namespace

// Clicks on the position line and double clicks on the mail indicator.
class CL1StatusDlgBar::CClickWatch : public QObject {
public:
    explicit CClickWatch(CL1StatusDlgBar& bar) : m_bar(bar) {}

protected:
    // A handled click returns true and goes no further. Qt reports the second press of a double
    // click as its own event type, so double-clicking the position runs OnPositionClick once.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool press = e->type() == QEvent::MouseButtonPress;
        const bool dbl = e->type() == QEvent::MouseButtonDblClick;
        if ((press || dbl) && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            if (o == m_bar.m_position.GetWidget() && press) {
                m_bar.OnPositionClick();
                return true;
            }
            if (o == m_bar.m_mailLabel.GetWidget() && dbl) {
                m_bar.OnMailDoubleClick();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    CL1StatusDlgBar& m_bar;
};

CL1StatusDlgBar::CL1StatusDlgBar() = default;
// Defined here because destroying m_clickWatch needs the complete CClickWatch class, which this
// file provides.
CL1StatusDlgBar::~CL1StatusDlgBar() = default;

bool CL1StatusDlgBar::Create(CLevelOneFrame* frame)
{
    m_frame = frame;
    m_position.SubclassDlgItem(IdcL1PositionText, this);
    m_mailLabel.SubclassDlgItem(IdcL1MailText, this);
    m_etb.SubclassDlgItem(IdcL1FlagEtb, this);
    m_ssr.SubclassDlgItem(IdcL1FlagSsr, this);
    m_tpp.SubclassDlgItem(IdcL1FlagTpp, this);
    m_info.SubclassDlgItem(IdcL1InfoText, this);
    // The labels are bound before this call; what follows needs the created bar, so a failure ends
    // here.
    if (!CDialogBar::Create(frame, IddL1StatusBar, CBRS_BOTTOM | 0x0204, IdwL1StatusBar)) return false;
    m_info.m_format = DT_LEFT;
    // The information line and the flags in the bar's own colours (the system's in the unskinned build).
    for (CJuxStatic* pane : {&m_info, &m_etb, &m_ssr, &m_tpp, static_cast<CJuxStatic*>(&m_mailLabel)}) {
        pane->SetTextColour(QColorFromRef(StatusBarText()));
        pane->SetBkColour(QColorFromRef(StatusBarBack()));
    }
    if (m_pWidget) m_pWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Hands the labels to the row layout together with the starting width; OnSize passes it each
    // later width.
    m_row.Take(GetSize().width(), m_info, {&m_etb, &m_ssr, &m_tpp, &m_position, &m_mailLabel});
    m_clickWatch = std::make_unique<CClickWatch>(*this);
    for (CJuxStatic* label : {&m_position, static_cast<CJuxStatic*>(&m_mailLabel)})
        if (label->GetWidget()) label->GetWidget()->installEventFilter(m_clickWatch.get());
    // Hidden until UpdatePositionLine has a position to show.
    m_position.ShowWindow(SW_HIDE);
    UpdateFlagLines();
    UpdateMailIndicator();
    return true;
}

void CL1StatusDlgBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    m_row.Follow(cx);
}

void CL1StatusDlgBar::Refresh()
{
    if (!m_frame || !IsCreated()) return;
    UpdatePositionLine();
    UpdateFlagLines();
    m_info.SetWindowText(m_frame->m_infoText);
    // An m_infoColor of 0 means no special colour, and the bar's usual text colour is used.
    m_info.SetTextColour(QColorFromRef(m_infoColor != 0 ? m_infoColor : StatusBarText()));
    m_info.DrawBorder();
}

void CL1StatusDlgBar::UpdatePositionLine()
{
    if (!m_frame || !IsCreated()) return;
    const qint32 position = m_frame->m_position;
    if (position > 0) {
        m_position.SetWindowText(ResFormat(LoadResString(IdsL1Long), position));
        m_position.SetTextColour(QColorFromRef(0xFFFFFF));
        // Colour values hold blue in the high byte and red in the low one, so 0x800000 is dark
        // blue for long and 0x000080 below is dark red for short.
        m_position.SetBkColour(QColorFromRef(0x800000));
    } else if (position < 0) {
        // Widened to 64 bits before the sign changes, because the lowest 32-bit value,
        // -2147483648, has no positive counterpart in 32 bits. A position of -300 is shown as 300.
        m_position.SetWindowText(ResFormat(LoadResString(IdsL1Short), -qint64(position)));
        m_position.SetTextColour(QColorFromRef(0xFFFFFF));
        m_position.SetBkColour(QColorFromRef(0x000080));
    } else {
        m_position.SetWindowText(LoadResString(IdsL1Flat));
        m_position.SetTextColour(QColorFromRef(StatusBarText()));
        m_position.SetBkColour(QColorFromRef(GetDarkThemeColor(kStatusBarWindowColour)));
    }
    m_position.ShowWindow(SW_SHOW);
    m_position.DrawBorder();
}

void CL1StatusDlgBar::UpdateFlagLines()
{
    if (!IsCreated()) return;
    const auto show = [](CJuxStatic& label, bool on, const char* text) {
        const QString wanted = on ? QString::fromLatin1(text) : QString();
        // The idle pass comes through here again and again; an unchanged label is skipped to avoid
        // redrawing it.
        if (label.GetWindowText() == wanted) return;
        label.SetWindowText(wanted);
        label.DrawBorder();
    };
    show(m_etb, m_frame && m_frame->m_symbolFlag1, "ETB");
    show(m_ssr, m_frame && StatusTexts::ShortSaleRestricted(m_frame->QuoteRow()), "SSR");
    show(m_tpp, m_frame && m_frame->m_symbolFlag2, "TPP");
}

void CL1StatusDlgBar::Reset()
{
    if (!m_frame) return;
    // The frame's text is cleared too, or the next Refresh would bring it back.
    m_frame->m_infoText.clear();
    m_info.SetWindowText(QString());
    m_position.SetWindowText(QString());
    // Cleared before UpdateFlagLines, which reads them. "SSR" is worked out from the quote row
    // instead, so it stays as long as the row says so.
    m_frame->m_symbolFlag1 = m_frame->m_symbolFlag2 = false;
    UpdateFlagLines();
    m_info.DrawBorder();
    m_position.DrawBorder();
}

void CL1StatusDlgBar::ShowMail(bool mail)
{
    // m_mailDrawn makes the first call draw even if the state equals the starting value of m_mail;
    // later calls with the same state do nothing.
    if (!IsCreated() || (mail == m_mail && m_mailDrawn)) return;
    m_mail = mail;
    m_mailDrawn = true;
    m_mailLabel.ShowMail(mail);
}

void CL1StatusDlgBar::UpdateMailIndicator()
{
    ShowMail(CBaseFrame::s_bNewMail);
}

// The idle pass updates the flag lines ("SSR" follows the quote).
void CL1StatusDlgBar::OnUpdateCmdUI(CFrameWnd*, bool)
{
    if (m_frame) UpdateFlagLines();
}

void CL1StatusDlgBar::OnPositionClick()
{
    if (!m_frame) return;
    CQtyEdit* qty = m_frame->GetQtyEdit();
    if (!qty) return;
    // Offers the size of the position as the order quantity: both 300 long and 300 short give
    // "300", and flat gives "0".
    qty->SetWindowText(QString::number(qAbs(qint64(m_frame->m_position))));
    // If the field has the focus, its text is selected so that typing replaces it.
    if (qty->GetWidget() && qty->GetWidget()->hasFocus()) qty->SetSel(0, -1);
}

void CL1StatusDlgBar::OnMailDoubleClick()
{
    // The messenger is opened by sending its menu command to the main window; without a manager or
    // main window the double click does nothing.
    if (CWindowManager* manager = CWindowManager::Get())
        if (CBaseFrame* main = manager->MainWindow()) main->SendMessage(WM_COMMAND, ID_WND_MESSENGER, 0);
}

QString CL1StatusDlgBar::PositionText() const
{
    return m_position.GetWindowText();
}

QString CL1StatusDlgBar::InfoText() const
{
    return m_info.GetWindowText();
}

QString CL1StatusDlgBar::FlagText(UINT id) const
{
    const CWnd* label = GetDlgItem(int(id));
    // An id with no control on the bar gives an empty text.
    return label ? label->GetWindowText() : QString();
}

CJuxStatic& CL1StatusDlgBar::Label(UINT id)
{
    switch (id) {
    case IdcL1PositionText: return m_position;
    case IdcL1MailText: return m_mailLabel;
    case IdcL1FlagEtb: return m_etb;
    case IdcL1FlagSsr: return m_ssr;
    case IdcL1FlagTpp: return m_tpp;
    // Any id not listed above gets the information line, so the reference is valid for each id.
    default: return m_info;
    }
}
