#pragma once
// Texts of the order vocabulary: sides, time in force, execution instructions,
// peg references and the price text of an order.
//
// The library form has fixed English texts. The workstation form takes each
// text from the language resource library when one is loaded and falls back to
// the same English texts otherwise (peg references: resource texts only).
#include <QString>

// Order flag bits that the texts read.
namespace OrderTextFlags {
enum : quint32 {
    Now = 0x1,       // order flag word: entered as NOW (sent with Tif 'I')
    SStop = 0x4,     // order flag word: stop of the S-STP kind
    RecordNow = 0x4, // record flag word: entered as NOW
    Chxp = 0x80,     // either flag word: entered as CHXP (sent with Tif 'D')
    TrailingStop = 0x20000,
};
}

// ---- library form

// 0 as "0"; any other value plus 1e-15 with "%.*lg". The middle argument is ignored.
QString FormatPrice(double value, int ignored = 0, int precision = 10);
QString FormatPriceTypeText(int priceType, double lmtPrice, double stopPrice, int decimals, double discretion,
                            double pegOffset, const QString& execInst, quint32 orderFlags, double trailAmount,
                            double trailIncrement, double triggerPrice);
// The same text with every price written by price (a window's display form).
using PriceTextFormatter = QString (*)(double);
QString FormatPriceTypeText(PriceTextFormatter price, int priceType, double lmtPrice, double stopPrice,
                            double discretion, double pegOffset, const QString& execInst, quint32 orderFlags,
                            double trailAmount, double trailIncrement, double triggerPrice);
QString GetTifText(char16_t tif, quint32 orderFlags = 0, quint32 recordFlags = 0);
char16_t ParseTifText(const QString& text); // the code or the word shown (DAY's); '?' when unknown
QString FormatExecInstText(const QString& execInst);
QString GetSideName(char16_t side); // "???" when unknown
char16_t ParseSideName(const QString& text); // the English name's code whatever the language; '?' when unknown

// ---- workstation form

QString GetSideText(char16_t side);
char16_t ParseSideText(const QString& text);
QString GetExecSideText(char16_t side);
char16_t ParseExecSideText(const QString& text);
QString GetPegTypeText(char16_t peg);
char16_t ParsePegTypeText(const QString& text); // 0 when unknown

bool IsBuySide(char16_t side);
bool IsSellSide(char16_t side);
bool IsShortSide(char16_t side);
bool IsMarketPriceType(int priceType);
int GetTifDurationSeconds(char16_t tif);
