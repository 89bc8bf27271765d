/*
 * Turns a text browser into a passive view whose anchor clicks only call the handler; the
 * connection owns the handler and ends with the browser.
 */
#include "platformgui/LinkBrowser.h"

#include <QTextBrowser>
#include <QUrl>

void SetUpLinkBrowser(QTextBrowser& browser, std::function<void(const QString& link)> onLink)
{
    browser.setReadOnly(true);
    browser.setOpenLinks(false);
    browser.setOpenExternalLinks(false);
    browser.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(&browser, &QTextBrowser::anchorClicked, &browser,
                     [onLink = std::move(onLink)](const QUrl& url) { onLink(url.toString()); });
}
