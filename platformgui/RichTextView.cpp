/*
 * Shows one text as a styled document in a text browser. The text, the bold length and the two
 * colours are kept in members, and Render builds the whole document anew from them whenever
 * SetStory or SetColours changes one. Without a browser Render does nothing, so values set early
 * are kept but not drawn by that call. Render and Links share one pattern, so the links listed are
 * the ones underlined.
 */
#include "platformgui/RichTextView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

#include "platformgui/LinkBrowser.h"
#include "platformgui/WndHost.h"

namespace {
const QRegularExpression& LinkPattern()
{
    // Static, so the pattern is compiled once. A link runs up to the next white space, angle
    // bracket or double quote.
    static const QRegularExpression pattern(QStringLiteral("https?://[^\\s<>\"]+"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}
} // namespace

QWidget* CRichTextView::CreateWidget(QWidget* parent)
{
    auto* browser = new CScrollHost<QTextBrowser>(this, parent);
    // The link handler holds the window handle instead of this and looks the view up at each
    // click; when no view is found the click is dropped.
    const HWND self = GetSafeHwnd();
    SetUpLinkBrowser(*browser, [self](const QString& link) {
        auto* view = dynamic_cast<CRichTextView*>(CWnd::FromHandle(self));
        if (view && view->m_onLink) view->m_onLink(link);
    });
    browser->setLineWrapMode(QTextEdit::WidgetWidth);
    browser->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                     Qt::LinksAccessibleByMouse);
    browser->setTabChangesFocus(true);
    return browser;
}

QTextBrowser* CRichTextView::Browser() const
{
    return qobject_cast<QTextBrowser*>(GetWidget());
}

void CRichTextView::SetStory(const QString& text, int boldChars)
{
    m_text = text;
    // Kept within the text: 50 asked of a text of 20 characters becomes 20, and -1 becomes 0.
    m_bold = std::clamp(boldChars, 0, int(text.size()));
    Render();
}

void CRichTextView::Render()
{
    QTextBrowser* browser = Browser();
    if (!browser) return;
    QTextDocument* doc = browser->document();
    doc->clear();
    QTextCursor cursor(doc);
    QTextCharFormat plain;
    plain.setForeground(m_textColour);
    const auto insert = [&](qsizetype from, qsizetype to, const QString& link) {
        // Split at the bold boundary.
        while (from < to) {
            const bool bold = from < m_bold;
            const qsizetype end = bold ? std::min<qsizetype>(to, m_bold) : to;
            QTextCharFormat f = plain;
            f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
            if (!link.isEmpty()) {
                f.setAnchor(true);
                f.setAnchorHref(link);
                f.setFontUnderline(true);
                f.setForeground(QColor(88, 184, 254));
            }
            cursor.insertText(m_text.mid(from, end - from), f);
            from = end;
        }
    };
    // pos is the end of the last link. The text before each link goes in plain, and the call after
    // the loop adds the tail, which is the whole text when there are no links.
    qsizetype pos = 0;
    for (auto it = LinkPattern().globalMatch(m_text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        insert(pos, m.capturedStart(), QString());
        insert(m.capturedStart(), m.capturedEnd(), m.captured());
        pos = m.capturedEnd();
    }
    insert(pos, m_text.size(), QString());
    browser->moveCursor(QTextCursor::Start);
    QPalette palette = browser->palette();
    palette.setColor(QPalette::Base, m_backColour);
    palette.setColor(QPalette::Text, m_textColour);
    browser->setPalette(palette);
    browser->viewport()->update();
}

bool CRichTextView::IsBoldAt(int pos) const
{
    QTextBrowser* browser = Browser();
    if (!browser || pos < 0 || pos >= m_text.size()) return false;
    QTextCursor cursor(browser->document());
    cursor.setPosition(pos);
    // charFormat describes the character before the cursor, so the cursor has to end at pos + 1 to
    // read the one at pos.
    cursor.setPosition(pos + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat().fontWeight() >= QFont::Bold;
}

QStringList CRichTextView::Links() const
{
    QStringList links;
    for (auto it = LinkPattern().globalMatch(m_text); it.hasNext();)
        links << it.next().captured();
    return links;
}

void CRichTextView::SetColours(const QColor& text, const QColor& back)
{
    m_textColour = text;
    m_backColour = back;
    Render();
}

void CRichTextView::SetStoryFont(const QFont& font)
{
    if (QTextBrowser* browser = Browser()) {
        browser->setFont(font);
        browser->document()->setDefaultFont(font);
    }
}

QString CRichTextView::SelectedText() const
{
    QTextBrowser* browser = Browser();
    // Qt separates the paragraphs of a selection with U+2029; they become line feeds again, as in
    // the text that was set.
    return browser ? browser->textCursor().selectedText().replace(QChar(0x2029), u'\n') : QString();
}

void CRichTextView::SelectAll()
{
    if (QTextBrowser* browser = Browser()) browser->selectAll();
}

void CRichTextView::CopySelection() const
{
    const QString text = SelectedText();
    // An empty selection leaves the clipboard as it was.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

const QTextDocument* CRichTextView::Document() const
{
    QTextBrowser* browser = Browser();
    return browser ? browser->document() : nullptr;
}
