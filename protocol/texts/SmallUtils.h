#pragma once
// Small shared helpers: tag=value~ fields of the UTF-16 data files, price offset
// texts, comma lists, version numbers, option descriptions, sale fees.
#include <QString>
#include <QStringList>
#include <QStringView>

// Reads one "tag=value~" field at the start of text (a zero character ends the
// text too). Returns the characters consumed ('~' included), 0 at the end of the
// text, -1 when malformed: a tag of no or more than 6 digits, a character other
// than a digit before '=', no '~', an empty value or one longer than maxLen. On
// -1 and 0 the tag is 0 and the value empty.
int ParseTagValueField(QStringView text, int& tag, QString& value, int maxLen = 1024);
// The same, the value a view into text (no copy).
int ParseTagValueField(QStringView text, int& tag, QStringView& value, int maxLen = 1024);

// "(LAST) - .25" -> base "(LAST)", offset -0.25; a text not beginning with '('
// is the base itself with offset 0. The text is as the trader sees it (the user's decimal
// separator or '.'); the base comes out with '.' ("12,5" -> "12.5"), as files keep it.
void ParsePriceOffset(const QString& text, QString& base, double& offset);
// base, then " + " or " - " and the magnitude (".05", not "0.05") unless the
// offset is within 1e-10 of zero; shown in the user's decimal separator ("(Bid) + ,05").
QString FormatPriceOffset(const QString& base, double offset);

// The non-empty entries joined by ",".
QString JoinCommaList(const QStringList& list);
// Empties list, then appends each non-empty part between commas that it does not hold yet.
void SplitCommaList(const QString& text, QStringList& list);
inline QString JoinCommaArray(const QStringList& list)
{
    return JoinCommaList(list);
}
inline void SplitCommaArray(const QString& text, QStringList& list)
{
    SplitCommaList(text, list);
}
bool ArrayContainsText(const QString& text, const QStringList& list);

// 1 to 3 capitals A-Z followed by the end or one of ". / p r w"; a 7-character
// text with '/' as its 4th character (a currency pair) is not listed.
bool LooksLikeListedSymbol(const QString& symbol);
// A market suffix at the end: "." and two capitals A-Z, after at least one character.
bool SymbolHasMarketSuffix(QStringView symbol);
// ABC.B -> ABC, B; ABC.B.LN -> ABC.LN, B. False (root = symbol, shareClass = "*") when nothing
// splits off.
bool SplitShareClass(const QString& symbol, QString& root, QString& shareClass);
// "a.b.c[.d]" -> the decimal number of "%02d%02d%02d%02d"; 0 with fewer than three parts.
int ParseVersionNumber(const QString& text);
// "XYZ JAN-24 150 CALL"; the symbol when there is no underlying or put/call
// character; "???" for a maturity that is not 8 digits with a month 1 to 12.
QString FormatOptionSymbolText(const QString& underlying, const QString& maturity, double strike, char16_t putCall,
                               const QString& symbol);
// quantity x price x rate / 1,000,000 rounded up to the cent; 0 for a buy side or a zero rate.
double ComputeSaleFee(char16_t side, qint32 quantity, double price, double rate);
QString FormatIntText(qint32 value);
