/*
 * Reads and writes plain text through Qt's application clipboard, answering false or an empty
 * string when there is none.
 */
#include "platformgui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool SetClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(text);
    return true;
}

QString GetClipboardText(int maxChars)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || maxChars <= 0) return {};
    QString text = clipboard->text();
    // The limit counts UTF-16 units: a character outside the basic plane takes two.
    if (text.size() > maxChars) text.truncate(maxChars);
    return text;
}

bool IsClipboardTextAvailable()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}
