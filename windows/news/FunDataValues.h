#pragma once
// The Fundamental Data window's 22 value texts of one quote record: eleven fundamentals (column 2)
// beside eleven Level I fields (column 4), by row; and the symbol a drop gives it.
#include <QString>
#include <array>

class CQuoteInfo;
class CSymbolDragList;

namespace FunData {
constexpr int Rows = 11;
// Left and right value of each row.
using Texts = std::array<std::array<QString, 2>, Rows>;

struct COptions {
    bool trades = true;    // trade data entitled
    bool quotes = true;    // quote data entitled
    bool lastTick = false; // "ShowLastTick"
    bool sizeHundreds = false;
    int precision = 2;
};

// The texts of the record (all empty for none); change is last minus close.
Texts Fill(const CQuoteInfo* q, const COptions& o, double* change = nullptr);
// 0 "Not Available" ... 365 "Daily"; empty for other counts.
QString DivFreqText(int paymentsPerYear);
// The first row's names of the two columns, by row.
QString LeftName(int row);
QString RightName(int row);

// A dropped text: Unicode, read as a symbol list (its first symbol and second text); plain text, as
// one symbol, upper-cased, its field separators stripped and at most MaxDropSymbol characters. The
// window loads the second text when there is one, else the symbol; empty when it gives nothing.
constexpr int MaxDropSymbol = 30;
struct DroppedSymbol {
    DroppedSymbol(const QString& text, bool unicode);
    QString Loaded() const { return second.isEmpty() ? symbol : second; }
    QString symbol;
    QString second;
};
} // namespace FunData
