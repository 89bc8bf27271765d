#include "controls/HyperLink.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "platform/WindowMessages.h"

namespace {
CXHyperLink::UrlOpener& HyperLinkOpener()
{
    static CXHyperLink::UrlOpener opener;
    return opener;
}
} // namespace

CXHyperLink::~CXHyperLink()
{
    if (IsCreated()) KillTimer(HoverTimer);
}

UINT CXHyperLink::ClickedMessage()
{
    static const UINT message = RegisterWindowMessage("WM_XHYPERLINK_CLICKED");
    return message;
}

void CXHyperLink::SetUrlOpener(UrlOpener opener)
{
    HyperLinkOpener() = std::move(opener);
}

bool CXHyperLink::OpenLink(const QString& link, bool newWindow)
{
    Q_UNUSED(newWindow); // the desktop's handler decides where the page opens
    if (link.isEmpty()) return true;
    const QUrl url = QUrl::fromUserInput(link.trimmed());
    // Web pages only: a feed or story may name any scheme.
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) return false;
    if (const UrlOpener& opener = HyperLinkOpener()) return opener(url);
    return QDesktopServices::openUrl(url);
}

void CXHyperLink::OnWidgetCreated(const QString& text)
{
    m_style |= SS_NOTIFY; // clicks arrive as STN_CLICKED
    CStatic::OnWidgetCreated(text);
    if (m_strUrl.isEmpty())
        m_strUrl = GetWindowText();
    else if (GetWindowText().isEmpty())
        CStatic::SetWindowText(m_strUrl);
    m_pWidget->setCursor(Qt::PointingHandCursor);
    if (m_bToolTip) m_pWidget->setToolTip(m_strUrl);
    ApplyColours();
    PositionWindow();
}

void CXHyperLink::SetLink(const QString& link)
{
    m_strUrl = link;
    if (m_pWidget && m_bToolTip) m_pWidget->setToolTip(link);
    PositionWindow();
}

void CXHyperLink::SetLinkColours(QColor link, QColor visited, QColor hover)
{
    m_crLink = link;
    m_crVisited = visited;
    m_crHover = hover.isValid() ? hover : QColor(0, 114, 198);
    ApplyColours();
}

void CXHyperLink::SetBackColour(QColor colour)
{
    m_crBack = colour;
    ApplyColours();
}

void CXHyperLink::MarkVisited()
{
    m_bVisited = true;
    ApplyColours();
}

void CXHyperLink::SetFitToText(bool fit)
{
    m_bAdjustToFit = fit;
    PositionWindow();
}

void CXHyperLink::SetWindowText(const QString& text)
{
    CStatic::SetWindowText(QString());
    CStatic::SetWindowText(text);
    PositionWindow();
}

QColor CXHyperLink::CurrentTextColour() const
{
    return m_bOverControl ? m_crHover : m_bVisited ? m_crVisited : m_crLink;
}

void CXHyperLink::ApplyColours()
{
    QLabel* label = GetLabel();
    if (!label) return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, CurrentTextColour());
    if (m_crBack.isValid()) pal.setColor(QPalette::Window, m_crBack);
    label->setPalette(pal);
    label->setAutoFillBackground(m_crBack.isValid());
    label->update();
}

void CXHyperLink::PositionWindow()
{
    if (!m_bAdjustToFit || !m_pWidget) return;
    QFont underlined = m_pWidget->font();
    underlined.setUnderline(true);
    const QSize text = QFontMetrics(underlined).size(Qt::TextSingleLine, CStatic::StripPrefix(GetWindowText()));
    const QRect window = m_pWidget->geometry();
    const QSize borders = window.size() - m_pWidget->contentsRect().size();
    const int width = text.width() + borders.width();
    const int height = text.height() + borders.height();
    QRect r = window;
    if (m_style & SS_CENTERIMAGE) {
        const int spare = (window.height() - height) / 2;
        r.setTop(window.top() + spare);
        r.setHeight(height);
    } else {
        r.setHeight(height);
    }
    if (m_style & SS_CENTER) {
        const int spare = (window.width() - width) / 2;
        r.setLeft(window.left() + spare);
        r.setWidth(width);
    } else if (m_style & SS_RIGHT) {
        r.setLeft(window.left() + window.width() - width);
        r.setWidth(width);
    } else {
        r.setWidth(width);
    }
    m_pWidget->setGeometry(r);
}

void CXHyperLink::OnMouseMove(UINT nFlags, QPoint point)
{
    if (!m_bOverControl) {
        m_bOverControl = true;
        ApplyColours();
        SetTimer(HoverTimer, 100);
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CXHyperLink::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != HoverTimer) {
        CStatic::OnTimer(nIDEvent);
        return;
    }
    if (!GetClientRect().contains(ScreenToClient(QCursor::pos()))) {
        m_bOverControl = false;
        KillTimer(HoverTimer);
        ApplyColours();
    }
}

bool CXHyperLink::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
        OnClicked();
        return true;
    }
    return CStatic::OnChildNotify(message, wParam, lParam, pResult);
}

void CXHyperLink::OnClicked()
{
    m_bOverControl = false;
    const bool opened = m_bIsLinkEnabled ? OpenLink(m_strUrl, m_bNewWindow) : true;
    if (opened) {
        m_bVisited = true;
        ApplyColours();
    } else {
        QApplication::beep();
    }
    if (m_bNotifyParent) {
        if (CWnd* parent = GetParent()) parent->SendMessage(ClickedMessage(), WPARAM(GetDlgCtrlID()), 0);
    }
}
