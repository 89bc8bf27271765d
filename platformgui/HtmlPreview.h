#pragma once
// CHtmlPreview: a read-only pane that shows a small page built from outside text. Every text goes
// in escaped (a "<script>" or "<img>" shows as those characters), the pane loads no resource of
// any kind (no image, style sheet or file), writes nothing to disk, and a click on a link goes to
// the owner's handler instead of being followed.
#include <QColor>
#include <QString>
#include <functional>

#include "platformgui/Wnd.h"

class QTextBrowser;

class CHtmlPreview : public CWnd {
public:
    struct CPage {
        QString title;
        QString date;        // small, under the title; none when empty
        QString description; // as received: shown as text
        QString link;        // the link's target, shown under the text as linkText
        QString linkText;
        QColor text;
        QColor back;
    };
    using LinkHandler = std::function<void(const QString& link)>;

    CHtmlPreview() = default;
    bool Create(CWnd* parent, int id);
    void SetLinkHandler(LinkHandler handler) { m_onLink = std::move(handler); }
    // Shows the page; an empty page in the colour back with Clear.
    void Show(const CPage& page);
    void Clear(const QColor& back);
    // The page as shown (rich text), and its plain text.
    QString Html() const { return m_html; }
    QString PlainText() const;
    // The page's markup for the values; every text escaped.
    static QString BuildHtml(const CPage& page);

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    QTextBrowser* Browser() const;
    void SetBack(const QColor& back);
    LinkHandler m_onLink;
    QString m_html;
};
