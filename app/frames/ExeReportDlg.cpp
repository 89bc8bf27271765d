/*
 * Fills the report window from its template and keeps two parallel stacks, titles and details,
 * whose last entries are what is shown. OnInitDialog lays the window out and pushes the first
 * entry, AddEntry pushes further ones, and OK and Cancel both go through Close, which pops a
 * modeless report or ends a modal one. The kept single report is remembered by window handle in a
 * file-wide variable, which the destructor and PostNcDestroy clear.
 */
#include "app/frames/ExeReportDlg.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "core/global/Global.h"
#include "platform/ResTemplates.h"
#include "platform/ResourceBundle.h"
#include "platform/ResourceIds.h"
#include "platformgui/QtColour.h"
#include "platformgui/ResImages.h"
#include "platformgui/Static.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"

namespace {
HWND g_singleReport = 0;

// The three system numbers are drawn by the current style; any other number is loaded as an icon
// resource. Callers pass the icon through MapReportIcon first, so 160 and 170 arrive here as 32515
// and 32516.
QPixmap ReportIcon(int icon)
{
    QStyle* style = QApplication::style();
    switch (icon) {
    case ReportIcons::SystemHand: return style->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32);
    case ReportIcons::SystemExclamation: return style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32);
    case ReportIcons::SystemAsterisk: return style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32);
    default: return LoadResPixmap(ResTypes::Icon, quint32(icon));
    }
}
} // namespace

CExeReportDlg::CExeReportDlg(CWnd* pParent, const QString& text1, const QString& text2, const QString& text3,
                             int icon, int number, COLORREF colour, bool modeless)
    : CDialog(TemplateId, pParent), m_strText1(text1), m_strText2(text2), m_strText3(text3), m_nIcon(icon),
      m_nNumber(number), m_colour(colour), m_bModeless(modeless)
{
    // ShowReport keeps its modal report on the stack, so only the modeless one, made with new, may
    // delete itself.
    if (modeless) SetAutoDelete(true);
}

CExeReportDlg::~CExeReportDlg()
{
    if (g_singleReport == GetSafeHwnd()) g_singleReport = 0;
}

CExeReportDlg* CExeReportDlg::SingleReport()
{
    return g_singleReport ? dynamic_cast<CExeReportDlg*>(CWnd::FromHandle(g_singleReport)) : nullptr;
}

void CExeReportDlg::SetSingleReport(CExeReportDlg* dlg)
{
    g_singleReport = dlg ? dlg->GetSafeHwnd() : 0;
}

COLORREF CExeReportDlg::SideColour(char side)
{
    switch (side) {
    case 'B':
    case 'M': return RGB(88, 184, 254);
    case 'S':
    case 'P': return RGB(255, 72, 72);
    case 'T':
    case 'E': return RGB(255, 80, 255);
    // A report given no side has m_side 0 and gets this grey.
    default: return RGB(230, 230, 230);
    }
}

QString CExeReportDlg::EntryTitle(const QString& title)
{
    // Date and time go into one 14-digit string, in the machine's local time zone, and both
    // formatters are given the whole of it.
    const QString now =
        QDateTime::fromSecsSinceEpoch(Global().GetServerTime()).toString(QStringLiteral("yyyyMMddHHmmss"));
    return QStringLiteral("%1 (%2 %3)").arg(title, FormatDateForDisplay(now), FormatTimeWithColons(now));
}

bool CExeReportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QWidget* w = GetWidget();
    // Kept apart from the window's title, because every entry builds its own title from it by
    // adding the time.
    m_baseTitle = m_strText3.isEmpty() ? GetWindowText() : m_strText3;
    if (auto* icon = GetDlgItemAs<CStatic>(IdIcon)) icon->SetIcon(ReportIcon(m_nIcon));
    SetDlgItemText(IdText, m_strText1);
    CWnd* text = GetDlgItem(IdText);
    CWnd* detail = GetDlgItem(IdDetail);
    if (detail && detail->GetWidget()) {
        QWidget* d = detail->GetWidget();
        QFont bold = d->font();
        bold.setBold(true);
        d->setFont(bold);
        QPalette p = d->palette();
        const COLORREF c = SideColour(m_side);
        p.setColor(QPalette::WindowText, QColorFromRef(c));
        d->setPalette(p);
    }
    // The default value has all 32 bits set, so it cannot be mistaken for a 24-bit colour, white
    // (0xFFFFFF) included.
    if (m_colour != ReportDefaultColour && w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColorFromRef(m_colour));
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    if (w) {
        QWidget* over = GetParent() && GetParent()->GetWidget() ? GetParent()->GetWidget()->window() : nullptr;
        QRect area = over ? over->frameGeometry() : QRect();
        // A report that can't be closed, or has no owner window, is centred on the screen under
        // the cursor instead of over the owner.
        if (!m_bClosable || !over) {
            const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
            if (!screen) screen = QGuiApplication::primaryScreen();
            if (screen) area = screen->availableGeometry();
        }
        // A window of 400 by 200 over an area centred at (960, 540) is moved to (760, 440).
        if (area.isValid()) w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
    if (!m_bClosable) {
        if (CWnd* ok = GetDlgItem(IDOK)) ok->ShowWindow(SW_HIDE);
        if (w) w->setWindowFlag(Qt::WindowCloseButtonHint, false);
    }
    if (m_strText2.isEmpty() && text && detail && text->GetWidget() && detail->GetWidget()) {
        // The message takes the detail's place as well.
        QWidget* t = text->GetWidget();
        const QRect both = t->geometry().united(detail->GetWidget()->geometry());
        t->setGeometry(both);
        detail->ShowWindow(SW_HIDE);
    }
    // Comes last: the entry needs m_baseTitle, and the growth is measured on the final layout. The
    // window was centred at its template height, so a long detail extends it downwards only.
    AddEntry(m_strText2);
    return true;
}

void CExeReportDlg::AddEntry(const QString& detail)
{
    // Title and detail are pushed together, and Close removes them together, so equal indexes
    // belong to the same report.
    m_titles.append(EntryTitle(m_baseTitle));
    m_details.append(detail);
    ShowNewest();
}

void CExeReportDlg::ShowNewest()
{
    SetWindowText(m_titles.isEmpty() ? m_baseTitle : m_titles.last());
    SetDlgItemText(IdDetail, DetailText());
    GrowToDetail();
}

void CExeReportDlg::GrowToDetail()
{
    // The order or trade text grows downwards: the window and the button below follow it.
    CWnd* detail = GetDlgItem(IdDetail);
    QWidget* w = GetWidget();
    if (!detail || !detail->GetWidget() || !w) return;
    QWidget* label = detail->GetWidget();
    const int needed = label->heightForWidth(label->width());
    const int extra = needed - label->height();
    // The layout only grows: stepping back to a shorter detail leaves the window at the height it
    // has reached.
    if (extra <= 0) return;
    label->resize(label->width(), needed);
    if (CWnd* ok = GetDlgItem(IDOK); ok && ok->GetWidget()) ok->GetWidget()->move(ok->GetWidget()->pos() + QPoint(0, extra));
    // A label 40 high whose text needs 70 gives an extra of 30: the button moves down by 30 and
    // the window gets 30 taller.
    w->setFixedSize(w->width(), w->height() + extra);
}

void CExeReportDlg::Close(int result)
{
    // The single gate for OK and Cancel. EndModalDialogs calls EndDialog directly and does not
    // pass through here.
    if (!m_bClosable) return;
    if (!m_bModeless) {
        EndDialog(result);
        return;
    }
    // With two entries the first close drops the newer and shows the older again; the second
    // empties the stacks and destroys the window. The result code matters only to a modal report.
    if (!m_titles.isEmpty()) {
        m_titles.removeLast();
        m_details.removeLast();
    }
    if (!m_titles.isEmpty()) {
        ShowNewest();
        return;
    }
    DestroyWindow();
}

void CExeReportDlg::OnOK()
{
    Close(IDOK);
}

void CExeReportDlg::OnCancel()
{
    Close(IDCANCEL);
}

void CExeReportDlg::PostNcDestroy()
{
    // Forgotten ahead of the base call, since an auto-deleting dialog may be gone after it; no
    // member is used from there on.
    if (g_singleReport == GetSafeHwnd()) g_singleReport = 0;
    CDialog::PostNcDestroy();
}
