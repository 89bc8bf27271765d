#pragma once
// Display names of codes that are not the global object's own: sides, exchanges of
// other countries, account types, lite modes.
#include <QString>

// The exchange of a listing outside the United States; any other letter itself.
QString RegionalExchangeName(char letter);
// "B", "S", "SS"/"T", "M", "P", "E", "C" -> the side letter; 0 for anything else.
char ParseShortSideText(const QString& text);
// A window's side code (1 buy ... 57 buy to cover) -> the side letter; 0 when unknown.
char SideCodeToChar(int code);
QString SideShortText(char side);
QString OpenCloseText(char openClose);
QString AccountTypeName(char type);
// "Lite" or "Trainee" while the word's mode bit (selector as CGlobal::TestModeBit) is set.
QString LiteModeText(char mode, quint32 flags, int selector);
int LiteModeToIndex(char mode);
char IndexToLiteMode(int index);
// An order's price text (MKT, 25.5 STP, MKT CLO ...) as the trader reads it: its price words in the
// language shown, the numbers as they are.
QString ShownPriceWords(const QString& priceText);
// The order's price text of a text so shown (its words back to their codes).
QString PriceCodeOfShown(const QString& shown);
// The code of a price word or order type of the order windows' lists ("MKT", "STP LMT", "No Delta" ...)
// of the whole text as shown in the language or as that code (exact, case included); any other text
// as it is.
QString PriceWordCode(const QString& text);
// The options orders' "Covered" setting, as stored ("Covered") or as the settings show it in the language.
bool IsCoveredSetting(const QString& text);
// A price word that stands for the price itself (MKT, MKT CLO, PEG, MTL, CLO), as shown or as its code.
bool IsPriceWord(const QString& text);
// A time in force as the trader reads it ("DAY" in the language shown; the other codes as they are),
// and the code of a time in force so shown in any language (a text that shows no word is its own code).
QString ShownTif(const QString& tifCode);
QString TifCodeOfShown(const QString& shown);
// A side as the trader reads it, of its name ("BUY", "SSHRT" ...) or of a text so shown; any other
// text as it is. The name of a side so shown or named (what a stage file and an import keep).
QString ShownSide(const QString& side);
QString SideNameOfShown(const QString& shown);
