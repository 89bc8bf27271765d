#pragma once
// The story pane's text of a story reply: the header (date, time, service and number, the
// symbols), the headline, a "---" line and the body; the head before the "---" is bold. A text
// marked UTF-8 (Flags 2) travels one byte a character and is decoded here; bytes that are not
// UTF-8 give no story.
#include <QString>
#include <QStringList>

class CNewsStoryRplyMsg;

namespace NewsStory {
constexpr int Utf8Flag = 2;

// The keys, each followed by one space, trailing white space removed.
QString FormatKeys(const QStringList& keys);
// "date hh:mm " of a 14-digit time, as the headline list shows it.
QString DateTimeText(const QString& time);

struct CLayout {
    QString text;      // lines joined by "\n"
    int boldChars = 0; // the head: the characters before the first "---"
};
// symsLabel is the "SYMS:  " text. False when a UTF-8 text is not valid UTF-8.
// headlineKeys: the symbols of the story's headline, shown when the story carries none (a
// bridge's story names no symbols).
bool Build(const CNewsStoryRplyMsg& story, const QString& symsLabel, CLayout& out,
           const QStringList& headlineKeys = {});
// The characters before the first "---" at a position above 0; 0 without one.
int BoldLength(const QString& text);
// Strict UTF-8 of the bytes that each character of text stands for; false when they are not UTF-8.
bool DecodeUtf8(const QString& text, QString& out);
} // namespace NewsStory
