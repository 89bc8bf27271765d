#pragma once
// The value of a local program's general message that opens a List order entry window:
// "side,x,y,symbol,symbol,...". Read with limits: the side must be one of the window's sides,
// the numbers numbers; symbols are trimmed and upper-cased, and those too long or with
// characters a symbol never has are dropped, up to a bounded count.
#include <QString>
#include <QStringList>

struct CLoeOpenRequest {
    QString side;
    int x = -1, y = -1;
    QStringList symbols;
};

namespace LoeOpenText {
constexpr int MaxText = 64 * 1024;
constexpr int MaxSymbols = 2000;
constexpr int MaxSymbolLength = 32;

bool IsSideText(const QString& side);
// False (request untouched) when the text is malformed or overlong.
bool Parse(const QString& text, CLoeOpenRequest& request);
} // namespace LoeOpenText
