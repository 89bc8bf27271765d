/*
 * Loads the basket window's settings through a reader that stops at the first bad key, and writes
 * back the basket number and two lists. Load fills the caller's structure step by step, so what
 * was read before a stop stays there, and the group flags tell how far it came. SettingsReader
 * puts the key and message of a stop into the Reading that Load returns. Both lists are stored as
 * one text of name_value entries, each ended by a comma, which ParseList reads and the Save
 * methods write.
 */
#include "addons/common/basketdb/BasketSettings.h"

#include <QDir>
#include <cmath>
#include <limits>

#include "addons/common/util/AddonIniFile.h"
#include "addons/common/util/AddonNumbers.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"

const char* const CBasketIni::InstallKeys[5] = {"4010", "4011", "4013", "4016", "5010"};

namespace {
QString StartupMessage(const CAddonError& e)
{
    return QStringLiteral("There was an error loading your saved settings.\r\n") + e.Text();
}

bool ListFail(CAddonError* error, int number, const char* text)
{
    if (error) *error = {number, QLatin1String(text)};
    return false;
}

// Reads key after key; the first failure ends the reading.
class SettingsReader {
public:
    // Keeps a reference to the caller's Reading, so the two readers in Load report into the same
    // one.
    SettingsReader(const QString& path, CBasketIni::Reading& reading) : m_reading(reading) { m_ini.SetPath(path); }

    QString Text(const char* section, const char* key, const QString& def)
    {
        m_ini.SetSection(QLatin1String(section));
        m_ini.SetKey(QLatin1String(key));
        m_ini.SetDefault(def);
        // Remembered as section.key, for instance "Sequence.SeqNum", so that a following End can
        // name the key read last.
        m_key = QLatin1String(section) + QLatin1Char('.') + QLatin1String(key);
        return m_ini.Value();
    }
    // Leaves m_key alone: a stop is still reported at the key last read, not at one written.
    void Write(const char* section, const char* key, const QString& value)
    {
        m_ini.SetSection(QLatin1String(section));
        m_ini.SetKey(QLatin1String(key));
        m_ini.SetValue(value);
    }
    bool Number(const char* section, const char* key, const QString& def, double& out)
    {
        bool ok = false;
        const double v = Text(section, key, def).trimmed().toDouble(&ok);
        // Text that is no number, and text that reads as infinity or NaN, ends the reading
        // silently, with an empty message.
        if (!ok || !std::isfinite(v)) return End(QString());
        out = v;
        return true;
    }
    template <class T> bool Whole(const char* section, const char* key, const char* def, T& out)
    {
        double v = 0;
        if (!Number(section, key, QLatin1String(def), v)) return false;
        // Rounds halves to the even neighbour in the default rounding mode: "2.5" gives 2 and
        // "3.5" gives 4. The range is tested after rounding and before the cast, so for a 16-bit
        // value "32767.4" is accepted as 32767 while "32767.5" ends the reading with Overflow.
        const double whole = std::nearbyint(v);
        if (whole < std::numeric_limits<T>::min() || whole > std::numeric_limits<T>::max())
            return End(StartupMessage({6, QStringLiteral("Overflow")}));
        out = T(whole);
        return true;
    }
    bool Switch(const char* section, const char* key, const char* def, bool& out)
    {
        double v = 0;
        if (!Number(section, key, QLatin1String(def), v)) return false;
        // Exactly 1 means on. Other numbers, such as 2 or -1, mean off and do not end the reading.
        out = v == 1;
        return true;
    }
    // Returns false so that a failing read can record the stop and give up in one statement.
    bool End(const QString& message)
    {
        m_reading.stoppedAt = m_key;
        m_reading.message = message;
        return false;
    }

private:
    clsIniFile m_ini;
    CBasketIni::Reading& m_reading;
    QString m_key;
};

// Fills up with "0" and leaves longer texts whole, so the result has at least n characters: "11"
// padded to 5 gives "11000".
QString Padded(QString flags, int n)
{
    if (flags.size() < n) flags += QString(n - flags.size(), QLatin1Char('0'));
    return flags;
}

// The four texts differ in the fifth and sixth flag of each of the first three groups of six: the
// fifth follows moo, the sixth moc. Values other than 0 and 1 fall through to the last text, where
// both are off.
QString DefaultButtons(qint16 moo, qint16 moc)
{
    if (moo == 1 && moc == 1) return QStringLiteral("111111111111111111000");
    if (moo == 1 && moc == 0) return QStringLiteral("111110111110111110000");
    if (moo == 0 && moc == 1) return QStringLiteral("111101111101111101000");
    return QStringLiteral("111100111100111100000");
}

QString WidthText(double twips)
{
    return AddonNumbers::GeneralText(twips, QLocale::c());
}

// The lists are read whole: an entry cut at the store's 254 characters would fall away.
QString WholeValue(const QString& path, const char* section)
{
    // Applies the same Cp1252 round trip as the Save methods do before they write.
    return Cp1252::Decode(Cp1252::Encode(Ini::ReadString(QLatin1String(section), QStringLiteral("List"), {}, path)));
}

template <class T>
bool ParseList(const QString& text, CNamedList<T>& out, const std::function<bool(const QString&, T&)>& value,
               CAddonError* error)
{
    out.clear();
    const QStringList parts = text.split(QLatin1Char(','));
    // The loop stops before the last part because a saved text ends with a comma: "A_2,B_0.5,"
    // splits into three parts, the third empty. An empty text is a single part and gives an empty
    // list without an error.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const QStringList pieces = parts[i].split(QLatin1Char('_'));
        if (pieces.size() < 2) return ListFail(error, 9, "Subscript out of range");
        for (const auto& [name, v] : out)
            if (name.compare(pieces[0], Qt::CaseInsensitive) == 0)
                return ListFail(error, 457, "This key is already associated with an element of this collection");
        T v{};
        // The value function sets its own error, as nothing is added here. Entries taken before a
        // failure stay in out.
        if (!value(pieces[1], v)) return false;
        out.append({pieces[0], v});
    }
    // Clears what an earlier parse may have left, since Load passes the same error object for both
    // lists.
    if (error) *error = {};
    return true;
}

// Compares names without case, as the duplicate test in ParseList does, so at most one entry of a
// parsed list can match.
template <class T> T Lookup(const CNamedList<T>& list, const QString& name, const T& def)
{
    for (const auto& [key, v] : list)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return v;
    return def;
}
} // namespace

CBasketIni::CBasketIni(const QString& programFolder)
    : m_folder(programFolder), m_path(QDir(programFolder).filePath(QLatin1String(FileName)))
{
}

// notNumber sets a bad divisor apart from the other failures, because Load ends silently for it
// but shows a message for the rest.
bool CBasketIni::ParseDivisors(const QString& text, CNamedList<double>& out, bool* notNumber, CAddonError* error)
{
    *notNumber = false;
    return ParseList<double>(
        text, out,
        [&](const QString& piece, double& v) {
            bool ok = false;
            v = piece.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(v)) *notNumber = true;
            if (*notNumber && error) *error = {13, QStringLiteral("Type mismatch")};
            return !*notNumber;
        },
        error);
}

// The value function accepts whatever text it gets, so only the checks in ParseList can fail here.
bool CBasketIni::ParseIndexTypes(const QString& text, CNamedList<QString>& out, CAddonError* error)
{
    return ParseList<QString>(
        text, out,
        [](const QString& piece, QString& v) {
            v = piece;
            return true;
        },
        error);
}

// The order of the reads matters, as later defaults build on earlier values: the button flags
// depend on showMOO and showMOC. On entry s must already hold the current column widths, which
// serve as defaults.
CBasketIni::Reading CBasketIni::Load(CBasketSettings& s, const QString& today,
                                     const std::function<void(const QString& key)>& layoutStep)
{
    Reading r;
    // Read first, so a bad volume key ends the loading before basket.ini is read or written.
    SettingsReader station(QDir(m_folder).filePath(QLatin1String(StationFileName)), r);
    if (!station.Whole("General", "VolThousands", "1", s.volThousands) ||
        !station.Whole("General", "VolThreshold", "1000000", s.volThreshold))
        return r;
    SettingsReader in(m_path, r);
    for (int i = 0; i < 5; ++i) {
        qint16 flag = 0;
        if (!in.Whole("Install", InstallKeys[i], "0", flag)) return r;
        // The key is written only after the step has returned, and it is written even when no
        // layoutStep was given. The flag is then raised so that the install entry below matches
        // the file.
        if (flag == 0) {
            if (layoutStep) layoutStep(QLatin1String(InstallKeys[i]));
            in.Write("Install", InstallKeys[i], QStringLiteral("1"));
            flag = 1;
        }
        s.install[size_t(i)] = flag != 0;
    }
    auto widths = [&](const char* section, auto& list) {
        for (size_t n = 0; n < list.size(); ++n) {
            // Keys count from 1 while the list counts from 0: list[0] is read from "column1".
            const QByteArray key = "column" + QByteArray::number(qsizetype(n + 1));
            double v = 0;
            if (!in.Number(section, key.constData(), WidthText(list[n]), v)) return false;
            // Goes through single precision, so 100.1 is kept as about 100.0999985.
            list[n] = double(float(v));
        }
        return true;
    };
    if (!widths("StockColumnWidths", s.stockWidths) || !widths("BasketColumnWidths", s.basketWidths)) return r;
    s.widthsRead = true;
    s.itemsColsFlags =
        Padded(in.Text("ColumnDisplay", "BasketItemsCols", QStringLiteral("11111111111111111111")), s.StockColumns);
    s.infoColsFlags =
        Padded(in.Text("ColumnDisplay", "BasketInfoCols", QStringLiteral("1111111111111")), s.BasketColumns);
    // Needs no test before it, because Text cannot end the reading.
    s.colsFlagsRead = true;
    if (!in.Whole("OptionalButtons", "MOO", "0", s.showMOO) || !in.Whole("OptionalButtons", "MOC", "0", s.showMOC))
        return r;
    s.buttonsFlags = Padded(in.Text("ButtonsDisplay", "Buttons", DefaultButtons(s.showMOO, s.showMOC)), s.ButtonFlags);
    s.buttonsRead = true;
    // This default ends with a comma and so splits into 21 parts, the last one empty. With 23
    // parts, the loop below joins the 22nd and then the 23rd to the 21st, commas included.
    const QString items = in.Text("ColumnPositions", "ItemsPositions",
                                  QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,"));
    s.itemsPositions = items.split(QLatin1Char(','));
    // At most 21 parts, the last holding the rest.
    while (s.itemsPositions.size() > 21)
        s.itemsPositions[20] += QLatin1Char(',') + s.itemsPositions.takeAt(21);
    s.infoPositions = in.Text("ColumnPositions", "InfoPositions", QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13"))
                          .split(QLatin1Char(','));
    s.positionsRead = true;
    if (!in.Switch("Color", "ColorOrderButtons", "1", s.colorOrderButtons)) return r;
    // The colour keys are read only while the switch is on. Otherwise the three colours keep what
    // s held, and a bad colour key cannot end the reading.
    if (s.colorOrderButtons && (!in.Whole("Color", "BuyButtonColor", "-2147483633", s.buyColor) ||
                                !in.Whole("Color", "SellButtonColor", "-2147483633", s.sellColor) ||
                                !in.Whole("Color", "ShortButtonColor", "-2147483633", s.shortColor)))
        return r;
    if (!in.Whole("Rounding", "ShareRounding", "1", s.shareRounding) ||
        !in.Switch("Confirmation", "BeforeSending", "0", s.confirmSend) ||
        !in.Switch("Confirmation", "BeforeCancel", "0", s.confirmCancel) ||
        !in.Switch("Confirmation", "BeforeChange", "0", s.confirmChange))
        return r;
    // A new day restarts the basket number at 1 but not SeqNum. The reset has to be written before
    // BasketNum is read below, or that read would still give yesterday's number.
    if (in.Text("Sequence", "CurDate", QStringLiteral("00000000")) != today) {
        in.Write("Sequence", "CurDate", today);
        in.Write("Sequence", "BasketNum", QStringLiteral("1"));
    }
    if (!in.Whole("Sequence", "SeqNum", "1", s.tradeSeqNum) ||
        !in.Whole("Sequence", "BasketNum", "1", s.basketSeqNum) ||
        !in.Whole("DisplaySettings", "BasketButtons", "1", s.basketButtons) ||
        !in.Switch("BasketInfo", "Display", "1", s.showBasketInfo) ||
        !in.Whole("BasketInfo", "ShowAll", "0", s.showAllBaskets) ||
        !in.Whole("Reserve", "Quantity", "100", s.reserveQty) || !in.Switch("Reserve", "Enabled", "0", s.useReserve) ||
        !in.Whole("Decimals", "NumDecimals", "2", s.numDecimals))
        return r;
    CAddonError e;
    bool notNumber = false;
    // The result is not used: the call sets the key name that End reports, while the list itself
    // comes uncut from WholeValue.
    in.Text("Divisors", "List", {});
    if (!ParseDivisors(WholeValue(m_path, "Divisors"), s.divisors, &notNumber, &e)) {
        in.End(notNumber ? QString() : StartupMessage(e));
        return r;
    }
    s.divisorsRead = true;
    in.Text("IndexTypes", "List", {});
    if (!ParseIndexTypes(WholeValue(m_path, "IndexTypes"), s.indexTypes, &e)) {
        in.End(StartupMessage(e));
        return r;
    }
    s.indexTypesRead = true;
    r.complete = true;
    return r;
}

void CBasketIni::SaveBasketSeqNum(qint32 n)
{
    Ini::WriteString(QStringLiteral("Sequence"), QStringLiteral("BasketNum"), QString::number(n), m_path);
}

// Rewrites the whole list from baskets, so a divisor whose basket is not among them falls away.
// With baskets A and B and a divisor of 2 for A alone, the text is "A_2,B_1,". The closing comma
// is what makes ParseList count the last entry.
void CBasketIni::SaveDivisors(const QStringList& baskets, const CNamedList<double>& divisors)
{
    QString text;
    for (const QString& b : baskets)
        text +=
            b + QLatin1Char('_') + AddonNumbers::GeneralText(Lookup(divisors, b, 1.0), QLocale::c()) + QLatin1Char(',');
    Ini::WriteString(QStringLiteral("Divisors"), QStringLiteral("List"), Cp1252::Decode(Cp1252::Encode(text)), m_path);
}

// Same form and same dropping of unlisted names as in SaveDivisors.
void CBasketIni::SaveIndexTypes(const QStringList& baskets, const CNamedList<QString>& types)
{
    QString text;
    for (const QString& b : baskets)
        text += b + QLatin1Char('_') + Lookup(types, b, QStringLiteral("Price Weighted")) + QLatin1Char(',');
    Ini::WriteString(QStringLiteral("IndexTypes"), QStringLiteral("List"), Cp1252::Decode(Cp1252::Encode(text)),
                     m_path);
}
