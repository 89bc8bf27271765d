#pragma once
// Numbers as the trader sees them (core/global/NumberFormat.cpp): in the user's decimal and
// thousands separators, shaped by the number settings. CGlobal is one. Files and the wire never
// take these texts (platform/WireFormat.h).
#include <QString>

class CNumberFormat {
public:
    struct CNumberSettings {
        int precision = 2;          // [General] Precision
        bool minPrecision = false;  // MinPrecision: up to 6 decimals, at least the asked
        bool parentheses = false;   // Parentheses: negatives as (magnitude)
        bool volThousands = true;   // VolThousands
        quint32 volThreshold = 1000000; // VolThreshold
        QString thousandsSep = QStringLiteral(","); // the user's, read at start-up
    };
    CNumberSettings m_numberSettings;
    // min..max decimals, trailing zeros trimmed down to min; grouped with the locale's
    // thousands separator when asked.
    QString FormatNumber(double value, int minDecimals, int maxDecimals, bool group) const;
    QString FormatQuantity(quint32 quantity) const;
    QString FormatAmount(double value, int decimals) const;
    QString FormatPrice(double value, int decimals) const;
    QString FormatPriceDefault(double value) const { return FormatPrice(value, m_numberSettings.precision); }
};

// The global object's number forms.
const CNumberFormat& NumberFormat();
