/*
 * Keeps the slicer's settings in an ini file: the day's order counters, the entry defaults, and
 * the window's place and view. Load reads them in that order and may also write, since a new day
 * restarts the counters and some missing defaults are filled in. LoadDefaultsForm and
 * SaveDefaultsForm handle the defaults alone; Load uses the former through ReadDefaults, so both
 * readers treat the stored texts alike.
 */
#include "addons/slicer/SlicerSettings.h"

#include "addons/slicer/SliceEngine.h"
#include "addons/slicer/SlicerRules.h"
#include "addons/common/AddOnIni.h"
#include "platform/IniFile.h"

namespace Slicer {

namespace {
const QString Sequence = QStringLiteral("Sequence");
const QString Defaults = QStringLiteral("Defaults");
const QString Location = QStringLiteral("Location");
const QString View = QStringLiteral("View");

// overflow tells a number outside 16 bits from a text that is no number, as both return nullopt.
// Rounding comes first: 32767.4 fits, 32767.5 does not.
std::optional<int> ReadShort(const QString& text, bool* overflow)
{
    *overflow = false;
    const auto v = ReadNumber(text);
    if (!v) return std::nullopt;
    const double r = RoundHalfEven(*v);
    if (r < -32768 || r > 32767) {
        *overflow = true;
        return std::nullopt;
    }
    return int(r);
}

} // namespace

QString DayStamp(QDate day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

QTime ReadSettingsTime(const QString& text)
{
    const QString t = text.trimmed();
    // The whole text is tried first because "8:30:00 AM" contains a blank too. Only if that fails
    // is the part after the first blank read, which skips a date in front of the time.
    QTime v = ReadTimeOfDay(t);
    const qsizetype blank = t.indexOf(u' ');
    if (!v.isValid() && blank > 0) v = ReadTimeOfDay(t.mid(blank + 1));
    return v;
}

QString SlicerSettings::Value(const QString& section, const QString& key) const
{
    return AddOnIniValue(m_path, section, key);
}

void SlicerSettings::SetValue(const QString& section, const QString& key, QString value) const
{
    SetAddOnIniValue(m_path, section, key, value);
}

SlicerConfig SlicerSettings::Load(QDate today, QString* error) const
{
    SlicerConfig cfg;
    const QString stamp = DayStamp(today);
    // A missing or different date restarts both counters at 1 in the file; cfg keeps its initial
    // numbers.
    if (Value(Sequence, QStringLiteral("CurDate")) != stamp) {
        SetValue(Sequence, QStringLiteral("CurDate"), stamp);
        SetValue(Sequence, QStringLiteral("SeqNum"), QStringLiteral("1"));
        SetValue(Sequence, QStringLiteral("ParentSeqNum"), QStringLiteral("1"));
    } else {
        bool overflow = false;
        for (auto [key, target] : {std::pair{QStringLiteral("SeqNum"), &cfg.seqNum},
                                   std::pair{QStringLiteral("ParentSeqNum"), &cfg.parentSeqNum}}) {
            const auto v = ReadShort(Value(Sequence, key), &overflow);
            // Returns early with the defaults, location and view unread, even when error is null.
            // A text that is no number, or a value below 1, just keeps cfg's initial number.
            if (overflow) {
                if (error) *error = QStringLiteral("There was an error loading the ini file.\r\n6 Overflow");
                return cfg;
            }
            if (v && *v >= 1) *target = *v;
        }
    }
    ReadDefaults(cfg);
    // A missing or unreadable entry leaves its target without a value, not at 0.
    for (auto [key, target] :
         {std::pair{QStringLiteral("Top"), &cfg.top}, std::pair{QStringLiteral("Left"), &cfg.left},
          std::pair{QStringLiteral("Height"), &cfg.height}, std::pair{QStringLiteral("Width"), &cfg.width}})
        *target = ReadNumber(Value(Location, key));
    if (const auto q = ReadNumber(Value(View, QStringLiteral("Quotes")))) cfg.quotesShown = *q == 1;
    return cfg;
}

void SlicerSettings::ReadDefaults(SlicerConfig& cfg) const
{
    const DefaultsForm f = LoadDefaultsForm();
    cfg.acct = f.acct;
    cfg.listedDest = f.listedDest;
    cfg.otcDest = f.otcDest;
    if (f.start) cfg.start = *f.start;
    if (f.end) cfg.end = *f.end;
    // Writes the default and then reads the file again, because f.interval is still empty. An
    // interval that is no number or does not fit 16 bits leaves cfg.interval as it was, with no
    // error reported.
    if (f.interval.isEmpty()) SetValue(Defaults, QStringLiteral("Interval"), QStringLiteral("10"));
    bool overflow = false;
    if (const auto v = ReadShort(Value(Defaults, QStringLiteral("Interval")), &overflow)) cfg.interval = *v;
    cfg.buyPrice = f.buyPrice;
    cfg.sellPrice = f.sellPrice;
    cfg.ignoreTotalQty = f.ignoreTotalQty;
}

QString SettingsTimeText(QTime t)
{
    return t.toString(QStringLiteral("h:mm:ss AP"));
}

DefaultsForm SlicerSettings::LoadDefaultsForm() const
{
    DefaultsForm f;
    f.acct = Value(Defaults, QStringLiteral("Acct"));
    f.listedDest = Value(Defaults, QStringLiteral("ListedDest"));
    f.otcDest = Value(Defaults, QStringLiteral("OtcDest"));
    // An empty entry is filled in the file before it is read. A text that is no time stays in the
    // file and leaves the field unset.
    for (auto [key, def, target] : {std::tuple{QStringLiteral("StartTime"), QStringLiteral("8:30:00 AM"), &f.start},
                                    std::tuple{QStringLiteral("EndTime"), QStringLiteral("3:00:00 PM"), &f.end}}) {
        if (Value(Defaults, key).isEmpty()) SetValue(Defaults, key, def);
        const QTime t = ReadSettingsTime(Value(Defaults, key));
        if (t.isValid()) *target = t;
    }
    f.interval = Value(Defaults, QStringLiteral("Interval"));
    f.buyPrice = Value(Defaults, QStringLiteral("BuyPrice"));
    f.sellPrice = Value(Defaults, QStringLiteral("SellPrice"));
    f.ignoreTotalQty = ReadBool(Value(Defaults, QStringLiteral("IgnoreTotalQty"))).value_or(false);
    return f;
}

void SlicerSettings::SaveDefaultsForm(const DefaultsForm& f) const
{
    // The batch object lives until the function returns, so it spans all the writes below.
    Ini::Batch batch(m_path);
    SetValue(Defaults, QStringLiteral("Acct"), f.acct);
    SetValue(Defaults, QStringLiteral("ListedDest"), f.listedDest);
    SetValue(Defaults, QStringLiteral("OtcDest"), f.otcDest);
    // An unset time is not written, so a stored text LoadDefaultsForm could not read survives the
    // save.
    if (f.start) SetValue(Defaults, QStringLiteral("StartTime"), SettingsTimeText(*f.start));
    if (f.end) SetValue(Defaults, QStringLiteral("EndTime"), SettingsTimeText(*f.end));
    SetValue(Defaults, QStringLiteral("Interval"), f.interval);
    SetValue(Defaults, QStringLiteral("BuyPrice"), f.buyPrice);
    SetValue(Defaults, QStringLiteral("SellPrice"), f.sellPrice);
    SetValue(Defaults, QStringLiteral("IgnoreTotalQty"), f.ignoreTotalQty ? QStringLiteral("1") : QStringLiteral("0"));
}

void SlicerSettings::Save(double top, double left, double height, double width, bool quotesShown) const
{
    Ini::Batch batch(m_path);
    SetValue(Location, QStringLiteral("Top"), NumberText(top));
    SetValue(Location, QStringLiteral("Left"), NumberText(left));
    SetValue(Location, QStringLiteral("Height"), NumberText(height));
    SetValue(Location, QStringLiteral("Width"), NumberText(width));
    SetValue(View, QStringLiteral("Quotes"), quotesShown ? QStringLiteral("1") : QStringLiteral("0"));
}

// Takes the next number to use, not the last one used. Past 32767, Load reports an overflow until
// the date changes and the counters restart.
void SlicerSettings::WriteSeqNum(int next) const
{
    SetValue(Sequence, QStringLiteral("SeqNum"), QString::number(next));
}

void SlicerSettings::WriteParentSeqNum(int next) const
{
    SetValue(Sequence, QStringLiteral("ParentSeqNum"), QString::number(next));
}

} // namespace Slicer
