#pragma once
// CRichTextView: a read-only text pane that wraps its lines: one text in one colour on one
// background, a bold run from its start, web addresses (http and https) underlined as links. A
// left click on a link hands its address to the link handler; the pane opens nothing itself.
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

#include "platformgui/Wnd.h"

class QTextBrowser;
class QTextDocument;

class CRichTextView : public CWnd {
public:
    CRichTextView() = default;

    // The text (lines by "\n") with its first boldChars characters bold; the cursor at the start.
    void SetStory(const QString& text, int boldChars);
    void Clear() { SetStory(QString(), 0); }
    QString GetText() const { return m_text; }
    int BoldChars() const { return m_bold; }
    // Whether the character at pos is drawn bold (tests).
    bool IsBoldAt(int pos) const;
    // The addresses the text shows as links, in order.
    QStringList Links() const;
    void SetColours(const QColor& text, const QColor& back);
    void SetStoryFont(const QFont& font);
    QString SelectedText() const;
    void SelectAll();
    void CopySelection() const;
    // The document shown (printing draws a copy of it).
    const QTextDocument* Document() const;
    std::function<void(const QString& link)> m_onLink;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    QTextBrowser* Browser() const;
    void Render();
    QString m_text;
    int m_bold = 0;
    QColor m_textColour{230, 230, 230};
    QColor m_backColour{60, 60, 60};
};
