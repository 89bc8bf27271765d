#pragma once
// Names of codes as the trader reads them, from the language's resource texts
// (core/global/DisplayTexts.cpp; the free ones in DisplayTexts.h). CGlobal is one.
#include <QString>

class CBaseMsg;

class CDisplayNames {
public:
    static QString GetWindowTypeName(int type);
    static QString InstrumentName(char instrument);
    // The instrument letter of a name InstrumentName gives.
    static char InstrumentFromName(const QString& name);
    // Equities ('E') and other instruments differ for some letters; unknown: the letter.
    static QString ExchangeName(char exchange, char instrument);
    static QString RouteKindName(char kind);
    static char ParseRouteKind(const QString& text);
    static QString GetMonthAbbrev(int month);
    // The month (1 to 12) of an abbreviation, case ignored; 0 for none.
    static int ParseMonthAbbrev(const QString& text);
    // The text of the first reject reason of the known ones, else "Unknown Reason".
    static QString GetRejectReasonText(const CBaseMsg& msg);
    static QString GetProductTitle();
};
