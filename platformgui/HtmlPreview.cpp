/*
 * Builds a small HTML page from a CPage's values and shows it in a text browser that answers
 * resource requests with nothing. Show and Clear store the markup in m_html before they touch the
 * widget, so Html has an answer even without one. A clicked link comes back through the callback
 * given to SetUpLinkBrowser.
 */
#include "platformgui/HtmlPreview.h"

#include <QTextBrowser>
#include <QUrl>

#include "platformgui/LinkBrowser.h"
#include "platformgui/WndHost.h"

namespace {
// A browser that never fetches: every resource a page names stays unloaded.
class CNoFetchBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

QString PreviewRgb(const QColor& c)
{
    // Alpha is dropped, and an invalid colour comes out as black, rgb(0,0,0).
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}
} // namespace

QWidget* CHtmlPreview::CreateWidget(QWidget* parent)
{
    auto* browser = new CWndHost<CNoFetchBrowser>(this, parent);
    // The callback reads m_onLink at the click, so the handler may be set or replaced after
    // creation.
    SetUpLinkBrowser(*browser, [this](const QString& link) {
        if (m_onLink) m_onLink(link);
    });
    browser->setFrameShape(QFrame::NoFrame);
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return browser;
}

bool CHtmlPreview::Create(CWnd* parent, int id)
{
    return CWnd::Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(), parent, id);
}

QTextBrowser* CHtmlPreview::Browser() const
{
    return qobject_cast<QTextBrowser*>(GetWidget());
}

QString CHtmlPreview::BuildHtml(const CPage& page)
{
    QString html = QStringLiteral("<body style=\"color:%1; background-color:%2\">")
                       .arg(PreviewRgb(page.text), PreviewRgb(page.back));
    html += QStringLiteral("<b>%1</b>").arg(page.title.toHtmlEscaped());
    if (!page.date.isEmpty()) html += QStringLiteral("<br><small>%1</small>").arg(page.date.toHtmlEscaped());
    // Escaping comes before the line breaks are put in; the other way round the break tags would
    // be escaped and show as text.
    if (!page.description.isEmpty())
        html +=
            QStringLiteral("<br><br>%1").arg(page.description.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    // One arg call fills all three places: chained calls would take a "%2" inside the link for a
    // placeholder. Escaping covers double quotes too, so a quote cannot end the href attribute.
    if (!page.link.isEmpty())
        html += QStringLiteral("<br><br><a href=\"%1\" style=\"color:%2\">%3</a>")
                    .arg(page.link.toHtmlEscaped(), PreviewRgb(page.text), page.linkText.toHtmlEscaped());
    return html + QStringLiteral("</body>");
}

void CHtmlPreview::SetBack(const QColor& back)
{
    if (QTextBrowser* b = Browser()) {
        QPalette palette = b->palette();
        palette.setColor(QPalette::Base, back);
        palette.setColor(QPalette::Window, back);
        b->setPalette(palette);
        b->viewport()->setAutoFillBackground(true);
    }
}

void CHtmlPreview::Show(const CPage& page)
{
    m_html = BuildHtml(page);
    SetBack(page.back);
    if (QTextBrowser* b = Browser()) b->setHtml(m_html);
}

void CHtmlPreview::Clear(const QColor& back)
{
    m_html = QStringLiteral("<body style=\"background-color:%1\"></body>").arg(PreviewRgb(back));
    SetBack(back);
    if (QTextBrowser* b = Browser()) b->setHtml(m_html);
}

QString CHtmlPreview::PlainText() const
{
    QTextBrowser* b = Browser();
    return b ? b->toPlainText() : QString();
}
