#pragma once
// Item names of the service "JUXDDE": topic Q "symbol,field", topic P "symbol_account,field".
// Names are 8-bit texts of at most 255 bytes (longer ones never parse).
#include <QByteArray>
#include <QList>

namespace DdeItems {

constexpr int MaxItemBytes = 255;

// Every "*" is removed and the character after it turned to lower case.
QByteArray StarRule(const QByteArray& text);
// An advise item: upper case first (ASCII letters), then the "*" rule.
QByteArray NormaliseAdviseItem(const QByteArray& item);

struct QuoteItem {
    QByteArray symbol;
    int field = 0;
};
struct PositionItem {
    QByteArray symbol;
    QByteArray account;
    int field = 0;
};

// The decimal number after the last ",", read as the C library's atoi reads it (0 when none); a
// number beyond the field numbers is 0.
int FieldNumber(const QByteArray& text);
// A normalised topic Q item; false when the symbol is empty or the field is 0.
bool ParseQuoteItem(const QByteArray& item, QuoteItem& out);
// A normalised topic P item; false when the symbol or account is empty or the field is 0. The
// account is upper case.
bool ParsePositionItem(const QByteArray& item, PositionItem& out);

// The symbols of a REGARRAY poke: each ended by ","; the "*" rule applies; what follows the last
// "," is ignored, and so are empty entries.
QList<QByteArray> RegArraySymbols(const QByteArray& data);

} // namespace DdeItems
