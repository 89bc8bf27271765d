#pragma once
// The legacy text files the first start imports: "account.txt" (an account a line),
// "Baskets/basket.txt" (name,button,file,on-button a line) and the basket files it names
// (symbol,quantity,destination a line). Single-byte text, split at commas without quoting or
// trimming; a line break ends a line.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace BasketLegacy {
// The lines of the bytes (CR LF or LF; a last line without a break counts).
QStringList Lines(const QByteArray& bytes);

struct BasketLine {
    QString name, button, file;
    qint16 onButton = 0;
};
struct StockLine {
    QString symbol;
    double quantity = 0;
    QString destination;
};
// A line of basket.txt: nothing for a line without exactly four fields; failed set when the
// on-button flag is no 16-bit number.
std::optional<BasketLine> ParseBasketLine(const QString& line, bool* failed);
// A line of a basket file: nothing for a line without exactly three fields; failed set when the
// quantity is no number.
std::optional<StockLine> ParseStockLine(const QString& line, bool* failed);
// A basket file name that stays in the Baskets folder: no separators, no "." or "..".
bool IsPlainFileName(const QString& name);
} // namespace BasketLegacy
