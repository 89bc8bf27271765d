#pragma once
// Quillon's symbol translation: the main program's notation to the service's and back, the
// service's exchange numbers and names, and the order in which each kind of request applies them.
// Texts are 8-bit.
#include <QByteArray>
#include <QHash>

namespace QuillonSymbols {
// ".LN" -> "-LON" and the other listed suffixes.
const QHash<QByteArray, QByteArray>& ExchangeSuffixMap();

void ToVendorExchangeSuffix(QByteArray& s);
void ToVendorSymbolChars(QByteArray& s);
void FromVendorSymbolChars(QByteArray& s);
// Roots are cut at 23 characters.
void ToVendorOptionSymbol(QByteArray& s);
QByteArray FromVendorOptionSymbol(const QByteArray& root, const QByteArray& date, char letter, double strike);
// Currency codes are cut at 11 characters.
void ToVendorForexSymbol(QByteArray& s);
void ToVendorFuturesSymbol(QByteArray& s);
bool IsStandardExpiry(int day, int year, int month);
// '?' for a month outside 1 to 12.
char OptionMonthCode(char letter, int month);

struct ExchangeRow {
    const char* code;
    int number;
    int bookType;
    const char* name;
};
// Sets number and book type for a listed code (BR as BMFB); leaves them untouched otherwise.
void GetVendorExchange(const QByteArray& code, int& number, int& bookType);
// The book type of a service exchange number, from the same table as GetVendorExchange (0 for an
// unlisted number), so that a book key rebuilt from a service record matches the subscription.
int GetBookType(int number);
QByteArray FromVendorExchangeName(const QByteArray& name);
QByteArray FromVendorExchangeNumber(int number);

// The service symbol of a request and the main-program symbol kept for its replies.
struct Translated {
    QByteArray vendor;
    QByteArray main;
};
// One entry of a quote request's symbol list.
Translated ForQuoteRequest(const QByteArray& entry, char instrument, int specialInst);
Translated ForChartRequest(const QByteArray& sym, char instrument, char exch);
Translated ForHeadlineRequest(const QByteArray& sym);
Translated ForBookRequest(const QByteArray& sym);
} // namespace QuillonSymbols

// Service symbol -> main-program symbol, filled when a symbol is subscribed.
class CVendorSymbolMap {
public:
    void Set(const QByteArray& vendor, const QByteArray& main) { m_map.insert(vendor, main); }
    // True when listed; otherwise main is the service symbol converted back by the character rules.
    bool ToMainSymbol(const QByteArray& vendor, QByteArray& main) const;
    // The listed symbol, else the character rules' form.
    QByteArray MainOf(const QByteArray& vendor) const;
    bool Contains(const QByteArray& vendor) const { return m_map.contains(vendor); }
    int Count() const { return int(m_map.size()); }
    void Clear() { m_map.clear(); }

private:
    QHash<QByteArray, QByteArray> m_map;
};
