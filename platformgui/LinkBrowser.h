#pragma once
// The read-only text browsers of the panes that show a text with links (a story, a preview): no
// link is followed and no horizontal scroll bar is shown; a click on a link hands its address to
// the pane's handler.
#include <QString>
#include <functional>

class QTextBrowser;

void SetUpLinkBrowser(QTextBrowser& browser, std::function<void(const QString& link)> onLink);
