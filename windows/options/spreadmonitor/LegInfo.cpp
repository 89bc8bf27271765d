/*
 * Converts a spread leg record to separated text and back. Two tables of fields, one for the file
 * form and one for the settings form, drive a single pair of templates, so writing and reading a
 * form follow the same order. Parsing splits the text into views, converts each by the kind of its
 * field, then fills in or repairs values where the form calls for it.
 */
#include "windows/options/spreadmonitor/LegInfo.h"

#include <QList>

#include "protocol/texts/OrderTexts.h"

namespace {

// Leading digits with an optional sign, 0 when none (as the wide-character conversion reads).
int LegInfoInt(QStringView value)
{
    qsizetype i = 0;
    while (i < value.size() && (value[i] == u' ' || value[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) negative = value[i++] == u'-';
    qint64 n = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
        n = n * 10 + (value[i].unicode() - u'0');
        // Values out of range stop at the limits of int: "99999999999" reads as 2147483647 and
        // "-99999999999" as -2147483648. Leaving the loop here also keeps n from overflowing its
        // 64 bits on a long run of digits.
        if (n > qint64(INT_MAX)) {
            n = qint64(INT_MAX) + (negative ? 1 : 0);
            break;
        }
    }
    return int(negative ? -n : n);
}

char16_t LegInfoChar(QStringView value)
{
    return value.isEmpty() ? char16_t(0) : value[0].unicode();
}

// The views point into text, which must outlive them. Empty values keep their place: "A,,B," gives
// "A", "" and "B", with nothing after the closing separator.
QList<QStringView> LegInfoValues(const QString& text)
{
    QList<QStringView> values;
    const QStringView view(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i < view.size(); ++i)
        if (view[i] == CLegInfo::Separator) {
            values.append(view.mid(start, i - start));
            start = i + 1;
        }
    // A last value without its separator counts as ended.
    if (start < view.size()) values.append(view.mid(start));
    return values;
}

} // namespace

// The constructor relies on this for the first values of the number and character members, which
// have no initializers, so a new member has to be reset here too.
void CLegInfo::Clear()
{
    m_nSpreadNo = 0;
    m_chSpreadSide = 0;
    m_nQty = 0;
    m_nSpreadType = 0;
    m_strName.clear();
    m_strUnder.clear();
    m_strAcct.clear();
    m_strDest.clear();
    m_strTif.clear();
    m_strPrice.clear();
    m_strPriceType.clear();
    m_strStpLmtPrice.clear();
    m_chLegSide = 0;
    m_chOpenClose = 0;
    m_nRatio = 0;
    m_strLegSymbol.clear();
    m_nStockLeg = 0;
}

bool CLegInfo::IsStorableText(QStringView text)
{
    return !text.contains(Separator) && !text.contains(RecordEnd);
}

namespace {

enum class LegField {
    SpreadNo,
    Name,
    SpreadSide,
    Under,
    Acct,
    Dest,
    Tif,
    Price,
    PriceType,
    StpLmtPrice,
    LegSide,
    OpenClose,
    Ratio,
    LegSymbol,
    StockLeg,
    Qty,
    SpreadType
};
using F = LegField;
// A value is known only by its position, so reordering or inserting entries would put stored texts
// into the wrong fields. With Qty and SpreadType last, a line that ends after StockLeg still
// reads, and ParseFileRecord supplies those two.
constexpr LegField kLegFileForm[] = {
    F::SpreadNo,    F::Name,    F::SpreadSide, F::Under, F::Acct,      F::Dest,     F::Tif, F::Price,     F::PriceType,
    F::StpLmtPrice, F::LegSide, F::OpenClose,  F::Ratio, F::LegSymbol, F::StockLeg, F::Qty, F::SpreadType};
// SpreadNo and SpreadSide are not in this form: they are not written, and reading leaves them as
// the record had them.
constexpr LegField kLegSettingsForm[] = {F::SpreadType, F::Name,      F::Under, F::Qty,       F::Acct,
                                         F::Dest,       F::Tif,       F::Price, F::PriceType, F::StpLmtPrice,
                                         F::LegSide,    F::OpenClose, F::Ratio, F::LegSymbol, F::StockLeg};

} // namespace

// The record's field of each kind: a number, a character or a text.
struct CLegInfoFields {
    // One template serves both directions: decltype gives a pointer to const for Format's const
    // record and a writable one for Parse. Null means the field is of another kind.
    template <class R> static auto Number(R& r, LegField f) -> decltype(&r.m_nSpreadNo)
    {
        switch (f) {
        case F::SpreadNo: return &r.m_nSpreadNo;
        case F::Qty: return &r.m_nQty;
        case F::SpreadType: return &r.m_nSpreadType;
        case F::Ratio: return &r.m_nRatio;
        case F::StockLeg: return &r.m_nStockLeg;
        default: return nullptr;
        }
    }
    template <class R> static auto Char(R& r, LegField f) -> decltype(&r.m_chLegSide)
    {
        switch (f) {
        case F::SpreadSide: return &r.m_chSpreadSide;
        case F::LegSide: return &r.m_chLegSide;
        case F::OpenClose: return &r.m_chOpenClose;
        default: return nullptr;
        }
    }
    // Format and Parse try this last and dereference the result unchecked, so a new LegField must
    // be added to one of the three switches.
    template <class R> static auto Text(R& r, LegField f) -> decltype(&r.m_strName)
    {
        switch (f) {
        case F::Name: return &r.m_strName;
        case F::Under: return &r.m_strUnder;
        case F::Acct: return &r.m_strAcct;
        case F::Dest: return &r.m_strDest;
        case F::Tif: return &r.m_strTif;
        case F::Price: return &r.m_strPrice;
        case F::PriceType: return &r.m_strPriceType;
        case F::StpLmtPrice: return &r.m_strStpLmtPrice;
        case F::LegSymbol: return &r.m_strLegSymbol;
        default: return nullptr;
        }
    }
    template <size_t N> static QString Format(const CLegInfo& record, const LegField (&form)[N])
    {
        const CLegInfo& r = record;
        QString out;
        out.reserve(128);
        for (LegField f : form) {
            if (const int* n = Number(r, f))
                out += QString::number(*n);
            else if (const char16_t* c = Char(r, f)) {
                // A zero character is written as an empty value, which LegInfoChar reads back as
                // 0.
                if (*c) out += QChar(*c);
            } else
                out += *Text(r, f);
            out += CLegInfo::Separator;
        }
        return out;
    }
    template <size_t N> static void Parse(CLegInfo& r, const QString& text, const LegField (&form)[N])
    {
        const QList<QStringView> values = LegInfoValues(text);
        // Values beyond the form are ignored: the "~" after the last separator of a settings
        // record becomes a sixteenth value and is not read. An empty value within the form does
        // overwrite its field, with 0 or an empty text.
        for (size_t k = 0; k < N && qsizetype(k) < values.size(); ++k) {
            if (int* n = Number(r, form[k]))
                *n = LegInfoInt(values[k]);
            else if (char16_t* c = Char(r, form[k]))
                *c = LegInfoChar(values[k]);
            else
                *Text(r, form[k]) = values[k].toString();
        }
    }
};

QString CLegInfo::FormatFileRecord() const
{
    return CLegInfoFields::Format(*this, kLegFileForm);
}

QString CLegInfo::FormatSettingsRecord() const
{
    return CLegInfoFields::Format(*this, kLegSettingsForm) + RecordEnd;
}

void CLegInfo::ParseFileRecord(const QString& text)
{
    CLegInfoFields::Parse(*this, text, kLegFileForm);
    if (m_nQty < 1) m_nQty = 1;
    // Needs the side, so it runs after the parse; zero and negative types both count as none.
    if (m_nSpreadType < 1) m_nSpreadType = IsBuySide(m_chSpreadSide) ? 40936 : 40937;
    RepairLegSymbol();
}

void CLegInfo::ParseSettingsRecord(const QString& text)
{
    CLegInfoFields::Parse(*this, text, kLegSettingsForm);
    RepairLegSymbol();
}

// Has to follow the parse, because StockLeg comes after LegSymbol in both forms. With StockLeg 0,
// "XYZ" becomes "XYZ.O"; a symbol that already holds ".O" anywhere is left alone, so a second pass
// adds nothing.
void CLegInfo::RepairLegSymbol()
{
    if (m_nStockLeg == 0 && !m_strLegSymbol.isEmpty() && !m_strLegSymbol.contains(OptionClass))
        m_strLegSymbol += OptionClass;
}
