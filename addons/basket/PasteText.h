#pragma once
// Stocks from pasted or dropped text: CR LF lines of symbol TAB quantity [TAB destination]. The
// piece after the last line feed is no line; an empty line or a line without a TAB refuses the
// whole text, as do texts beyond the caps.
#include <QString>
#include <optional>
#include <vector>

namespace PasteText {

// The longest text and the most lines read; a longer text is refused whole.
constexpr qsizetype MaxChars = 1 << 20;
constexpr int MaxLines = 10000;

struct Line {
    QString symbol;      // as typed
    QString quantity;    // as typed
    QString destination; // empty when the line has none
};

std::optional<std::vector<Line>> Parse(const QString& text);

// The destination of a pasted stock: the given one upper-cased, else "NYSE", or "ARCA" for a
// symbol longer than three characters (blanks counted).
QString Destination(const Line& line);

} // namespace PasteText
