#pragma once
// CLegInfo: the flat record in which the spread monitor writes a spread and one of its legs to
// text and reads them back: one line of a spread list file, or one record of the chain window's
// "SpreadList" setting. Values are separated by ',' in every locale; a typed text that holds the
// separator or "~" is refused before it reaches a record (IsStorableText), since neither form
// quotes its texts.
#include <QString>

class CLegInfo {
public:
    static constexpr QChar Separator = u',';
    static constexpr QChar RecordEnd = u'~';
    // Option legs' symbols carry the option class.
    static constexpr QStringView OptionClass = u".O";

    CLegInfo() { Clear(); }
    virtual ~CLegInfo() = default;
    CLegInfo(const CLegInfo&) = default;
    CLegInfo& operator=(const CLegInfo&) = default;

    void Clear();
    // Seventeen values, each followed by the separator.
    QString FormatFileRecord() const;
    // Fifteen values, each followed by the separator, then "~".
    QString FormatSettingsRecord() const;
    // Fill the record from one text of the form; values the text does not reach keep the
    // record's, so callers clear it first. The file form then puts in its defaults (quantity at
    // least 1, a custom type by the side when none), both forms give an option leg's symbol its
    // class.
    void ParseFileRecord(const QString& text);
    void ParseSettingsRecord(const QString& text);

    // Whether a typed text can stand in a record: neither the separator nor "~".
    static bool IsStorableText(QStringView text);

    int m_nSpreadNo;
    char16_t m_chSpreadSide;
    int m_nQty;
    int m_nSpreadType;
    QString m_strName;
    QString m_strUnder;
    QString m_strAcct;
    QString m_strDest;
    QString m_strTif;
    QString m_strPrice;
    QString m_strPriceType;
    QString m_strStpLmtPrice;
    char16_t m_chLegSide;
    char16_t m_chOpenClose;
    int m_nRatio;
    QString m_strLegSymbol;
    int m_nStockLeg; // 0 option leg; 1 stock leg switched on; 2 stock leg switched off

private:
    void RepairLegSymbol();
};
