#pragma once
// The clipboard's text. A read is cut to a limit: the clipboard holds outside text.
#include <QString>

constexpr int kClipboardTextLimit = 1 << 20;

// Puts the text on the clipboard (replacing what was there); false when there is no clipboard.
bool SetClipboardText(const QString& text);
// The clipboard's text, at most maxChars characters; empty when it holds none.
QString GetClipboardText(int maxChars = kClipboardTextLimit);
bool IsClipboardTextAvailable();
