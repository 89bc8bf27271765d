/*
 * Shows a text, a picture or a frame on a QLabel. ApplyStyle turns the style bits into alignment,
 * wrapping and frame. SetWindowText and SetBuddy store their value and refresh the label through
 * ShowText, which does nothing while a picture is set; SetBitmap calls it when the picture is
 * taken away. The text stays in m_strText with its prefix characters, so it can be shown in
 * another form when the buddy changes.
 */
#include "platformgui/Static.h"

#include <QLabel>

#include "platformgui/WndHost.h"

QWidget* CStatic::CreateWidget(QWidget* parent)
{
    return new CWndHost<QLabel>(this, parent);
}

QLabel* CStatic::GetLabel() const
{
    return qobject_cast<QLabel*>(m_pWidget);
}

void CStatic::ApplyStyle()
{
    QLabel* label = GetLabel();
    if (!label) return;
    label->setFocusPolicy(Qt::NoFocus);
    // The type is a number within the mask, not a set of flags, so it is compared whole.
    const quint32 type = m_style & SS_TYPEMASK;
    Qt::Alignment h = Qt::AlignLeft;
    if (type == SS_CENTER) h = Qt::AlignHCenter;
    if (type == SS_RIGHT) h = Qt::AlignRight;
    const bool picture = type == SS_ICON || type == SS_BITMAP;
    if (picture) h = (m_style & SS_CENTERIMAGE) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop);
    Qt::Alignment v = (m_style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    label->setAlignment(picture ? h : (h | v));
    label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    label->setTextFormat(Qt::PlainText);
    QFrame::Shape shape = QFrame::NoFrame;
    QFrame::Shadow shadow = QFrame::Plain;
    switch (type) {
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: shape = QFrame::Box; break;
    case SS_ETCHEDHORZ:
        shape = QFrame::HLine;
        shadow = QFrame::Sunken;
        break;
    case SS_ETCHEDVERT:
        shape = QFrame::VLine;
        shadow = QFrame::Sunken;
        break;
    case SS_ETCHEDFRAME:
        shape = QFrame::Box;
        shadow = QFrame::Sunken;
        break;
    default: break;
    }
    // Comes after the type's own frame and replaces it.
    if (m_style & SS_SUNKEN) {
        shape = QFrame::Panel;
        shadow = QFrame::Sunken;
    }
    label->setFrameShape(shape);
    label->setFrameShadow(shadow);
    if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
        label->setAutoFillBackground(true);
        label->setBackgroundRole(type == SS_BLACKRECT  ? QPalette::WindowText
                                 : type == SS_GRAYRECT ? QPalette::Mid
                                                       : QPalette::Base);
    }
}

// Drops a single '&' and keeps the character after it: "&File" gives "File". In "A&&B" the first
// '&' writes one '&' and the second is skipped, giving "A&B"; a lone '&' at the end vanishes.
QString CStatic::StripPrefix(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') out += u'&';
            ++i;
            if (i < text.size() && text[i] != u'&') out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

void CStatic::ShowText()
{
    QLabel* label = GetLabel();
    if (!label || !m_picture.isNull()) return;
    const bool prefix = !(m_style & SS_NOPREFIX);
    // QLabel reads '&' as a mnemonic only while it has a buddy and would otherwise show the
    // character, so without one the prefix is stripped. The handle is looked up anew in case the
    // buddy's window is gone.
    if (prefix && m_hBuddy && FromHandle(m_hBuddy))
        label->setText(m_strText);
    else
        label->setText(prefix ? StripPrefix(m_strText) : m_strText);
}

void CStatic::SetWindowText(const QString& text)
{
    m_strText = text;
    ShowText();
}

void CStatic::SetBuddy(CWnd* pBuddy)
{
    QLabel* label = GetLabel();
    m_hBuddy = pBuddy ? pBuddy->GetSafeHwnd() : 0;
    if (label) label->setBuddy(pBuddy ? pBuddy->GetWidget() : nullptr);
    ShowText();
}

void CStatic::SetBitmap(const QPixmap& picture)
{
    m_picture = picture;
    QLabel* label = GetLabel();
    if (!label) return;
    if (picture.isNull()) {
        // m_picture is already null here, so ShowText no longer stops at it and the stored text
        // returns.
        label->setPixmap(QPixmap());
        ShowText();
        return;
    }
    if (m_style & SS_REALSIZECONTROL) {
        label->setScaledContents(true);
    } else if (m_style & SS_CENTERIMAGE) {
        // The picture is centred; the rest of the control takes the colour of its top-left pixel.
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, picture.toImage().pixelColor(0, 0));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    } else {
        // Logical pixels: a 64 by 64 picture with a device pixel ratio of 2 makes the control 32
        // by 32.
        label->resize(picture.deviceIndependentSize().toSize());
    }
    label->setPixmap(picture);
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The default handling runs first, and its result is returned whether or not the parent is
    // notified.
    const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
    if (m_style & SS_NOTIFY) {
        if (message == WM_LBUTTONDOWN) NotifyParent(STN_CLICKED);
        if (message == WM_LBUTTONDBLCLK) NotifyParent(STN_DBLCLK);
    }
    return r;
}
