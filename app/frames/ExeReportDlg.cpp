#include "app/frames/ExeReportDlg.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "platform/ResTemplates.h"
#include "platform/ResourceBundle.h"
#include "platform/ResourceIds.h"
#include "platformgui/ResImages.h"
#include "platformgui/Static.h"

namespace {
HWND g_singleReport = 0;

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

bool CExeReportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strText3.isEmpty()) SetWindowText(m_strText3);
    if (auto* icon = GetDlgItemAs<CStatic>(IdIcon)) icon->SetIcon(ReportIcon(m_nIcon));
    SetDlgItemText(IdText, m_strText1);
    SetDlgItemText(IdDetail, m_strText2);
    GrowToDetail();
    if (m_colour != ReportDefaultColour) {
        if (CWnd* text = GetDlgItem(IdText); text && text->GetWidget()) {
            QPalette p = text->GetWidget()->palette();
            p.setColor(QPalette::WindowText, QColor(GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)));
            text->GetWidget()->setPalette(p);
        }
    }
    return true;
}

void CExeReportDlg::AppendText(const QString& text)
{
    m_strText2 = m_strText2.isEmpty() ? text : m_strText2 + QLatin1Char('\n') + text;
    SetDlgItemText(IdDetail, m_strText2);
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
    if (extra <= 0) return;
    label->resize(label->width(), needed);
    if (CWnd* ok = GetDlgItem(IDOK); ok && ok->GetWidget()) ok->GetWidget()->move(ok->GetWidget()->pos() + QPoint(0, extra));
    w->setFixedSize(w->width(), w->height() + extra);
}

void CExeReportDlg::OnOK()
{
    if (m_bModeless)
        DestroyWindow();
    else
        CDialog::OnOK();
}

void CExeReportDlg::OnCancel()
{
    if (m_bModeless)
        DestroyWindow();
    else
        CDialog::OnCancel();
}

void CExeReportDlg::PostNcDestroy()
{
    if (g_singleReport == GetSafeHwnd()) g_singleReport = 0;
    CDialog::PostNcDestroy();
}
