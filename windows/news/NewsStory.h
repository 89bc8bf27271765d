#pragma once
// The story pane's text of a story reply: the header (date, time, service and number, the
// symbols), the headline, a "---" line and the body; the head before the "---" is bold. A text
// marked UTF-8 (Flags 2) travels one byte a character and is decoded here; bytes that are not
// UTF-8 give no story.
#include <QMargins>
#include <QRect>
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
// symsLabel is the "SYMS:  " text; a story without keys leaves the line at the label. False when a
// UTF-8 text is not valid UTF-8.
bool Build(const CNewsStoryRplyMsg& story, const QString& symsLabel, CLayout& out);
// The characters before the first "---" at a position above 0; 0 without one.
int BoldLength(const QString& text);
// The story's area on a printed page: half an inch from the paper's edges on every side. page is
// the printable rectangle, printerMargins what the printer already keeps off each edge.
QRect PrintArea(const QRect& page, const QMargins& printerMargins, int dpiX, int dpiY);
// Strict UTF-8 of the bytes that each character of text stands for; false when they are not UTF-8.
bool DecodeUtf8(const QString& text, QString& out);
} // namespace NewsStory
