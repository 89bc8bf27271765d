/*
 * Turns the desk order's switches, the box texts and the quote cells into a share quantity, an
 * order, fill totals and display texts, and keeps the settings and list files. The rules are free
 * functions without state: the caller passes in the texts and its running FillTotals and gets back
 * a value, an empty result or an error text. Numbers in those texts are read through Number,
 * Single or Leading, which differ in how much they accept. Files holds only the folder and opens
 * the files anew in each call. LoadIni comes before ReadComm, since the commission defaults that
 * ReadComm falls back on arrive in the Settings that LoadIni fills.
 */
#include "addons/dollarorder/DollarRules.h"

#include "addons/common/AddOnIni.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/UserNumber.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Valumo {

namespace {

// A text that does not convert and one that converts to infinity or NaN both come back as nullopt,
// so callers have one failure to test and no such value enters the arithmetic.
std::optional<double> Number(const QString& text)
{
    double v = 0;
    if (!UserNumber::Read(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The range is checked before the cast because converting a double beyond the float range is
// undefined in C++. The result carries about 7 significant digits, so 12.345 widened again is
// 12.34500027.
std::optional<float> Single(const QString& text)
{
    const auto v = Number(text);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return float(*v);
}

// The number at the start of the text, blanks skipped; 0 when there is none.
double Leading(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    // One sign, then digits and points: "1.50 min" hands "1.50" to Number, "1,000" stops at the
    // comma and hands over "1", and "abc" hands over an empty text.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    while (i < t.size() && ((t[i] >= u'0' && t[i] <= u'9') || t[i] == u'.'))
        ++i;
    return Number(t.left(i)).value_or(0);
}

QString Shortest(double v)
{
    // Negative zero equals zero, so this assignment drops its sign and the text cannot become
    // "-0".
    if (v == 0) v = 0;
    // 15 digits give back a typed decimal without binary noise: 0.005 prints as "0.005".
    return QString::number(v, 'g', 15);
}

QString IniValue(const QString& path, const char* section, const char* key)
{
    return AddOnIniValue(path, QLatin1String(section), QLatin1String(key));
}

void SetIniValue(const QString& path, const char* section, const char* key, const QString& value)
{
    SetAddOnIniValue(path, QLatin1String(section), QLatin1String(key), value);
}

// The lines of a list file; error (when given) says why it could not be read, in the words of what,
// as the add-on's boxes say it.
QStringList ReadLines(const QString& path, const char* what = nullptr, QString* error = nullptr)
{
    QFile f;
    if (RegularFile::OpenForReading(path, f) != RegularFile::Opened::Yes) {
        // A path that exists but does not open is an access error, any other failure is a missing
        // file. The text is built only when the caller gave both error and what.
        if (error && what)
            *error = QStringLiteral("There was a problem reading the %1 file.\r\nErr: %2")
                         .arg(QLatin1String(what), QFileInfo::exists(path) ? QStringLiteral("75 - Path/File access error")
                                                                           : QStringLiteral("53 - File not found"));
        // The same empty list stands for an unreadable file and an empty one; only error tells
        // them apart.
        return {};
    }
    QStringList lines;
    // Bounded: a settings list, never megabytes.
    const QByteArray data = f.read(1 << 20);
    // Splitting at the line feed and then cutting one carriage return accepts both kinds of line
    // ending.
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        lines.append(QString::fromLocal8Bit(line));
    }
    // The piece after the final line feed is not a line: "A\r\nB\r\n" splits into three pieces and
    // gives two lines. Just one piece is dropped, so blank lines elsewhere stay in the list.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Each line gets its own line ending, the last one too, which is what ReadLines expects when it
// drops the final empty piece. An empty list writes an empty file.
bool WriteLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toLocal8Bit() + "\r\n";
    return RegularFile::WriteAll(path, bytes);
}

} // namespace

double RoundHalfEven(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the current rounding mode, by default to nearest with ties to even: 0.125
    // to 2 decimals scales to 12.5 and gives 0.12, while 0.375 scales to 37.5 and gives 0.38.
    return std::nearbyint(v * scale) / scale;
}

DeskOrder ReadCommandLine(const QStringList& args, QString* error)
{
    DeskOrder d;
    const auto number = [&](const QString& key, const QString& value) -> std::optional<double> {
        const auto v = Number(value);
        // Just the first failure is kept, which relies on error being empty on entry. The field
        // concerned keeps the value it had, and the remaining switches are still read.
        if (!v && error && error->isEmpty()) *error = QStringLiteral("13 Type mismatch (") + key + value + u')';
        return v;
    };
    for (const QString& arg : args) {
        // The leading slash is optional and one at most is removed, so "/Side:B" and "Side:B"
        // match the same key.
        const QString piece = arg.startsWith(u'/') ? arg.mid(1) : arg;
        // Keys match at the start and by exact case. An empty value such as "Side:" still counts
        // as a match. Switches that match no key are ignored, and a repeated switch overwrites the
        // earlier one.
        const auto value = [&](const char* key) -> std::optional<QString> {
            const QLatin1String k(key);
            if (!piece.startsWith(k)) return std::nullopt;
            return piece.mid(k.size());
        };
        if (const auto v = value("Side:")) {
            const QString s = v->trimmed();
            // The one-letter codes become the words the side box lists; any other text passes
            // through as it came, trimmed.
            d.side = s == QLatin1String("B")   ? QStringLiteral("BUY")
                     : s == QLatin1String("S") ? QStringLiteral("SELL")
                     : s == QLatin1String("T") ? QStringLiteral("SSHRT")
                                               : s;
        } else if (const auto v = value("Symbol:")) {
            d.symbol = v->trimmed();
        } else if (const auto v = value("Amount:")) {
            if (const auto n = number(QStringLiteral("Amount:"), *v)) d.amount = *n;
        } else if (const auto v = value("Acct:")) {
            d.account = v->trimmed();
        } else if (const auto v = value("RecID:")) {
            const auto n = number(QStringLiteral("RecID:"), *v);
            const double id = n ? std::nearbyint(*n) : 0;
            // The limits are tested on the rounded number and before the cast. hasRecord is set
            // only here, so a record id given as 0 can be told from a switch that was absent or
            // unusable.
            if (n && id >= std::numeric_limits<qint32>::min() && id <= std::numeric_limits<qint32>::max()) {
                d.recordId = qint32(id);
                d.hasRecord = true;
            } else if (n && error && error->isEmpty()) {
                *error = QStringLiteral("6 Overflow (RecID:") + *v + u')';
            }
        } else if (const auto v = value("CommName:")) {
            d.commName = v->trimmed();
        } else if (const auto v = value("Rate:")) {
            if (const auto n = number(QStringLiteral("Rate:"), *v)) d.rate = *n;
        } else if (const auto v = value("MinAmt:")) {
            if (const auto n = number(QStringLiteral("MinAmt:"), *v)) d.minAmount = *n;
        }
    }
    return d;
}

QString SignificantText(double v, int digits)
{
    // Zero has no logarithm, so it must leave before log10 below.
    if (v == 0 || !std::isfinite(v)) return QStringLiteral("0");
    // The decimals are counted from the rounded value, because rounding can add a digit. 1234.5 to
    // 7 digits has exponent 3, so it is printed with 7 - 1 - 3 = 3 decimals as "1234.500" and then
    // trimmed to "1234.5".
    const double r = QString::number(v, 'g', digits).toDouble();
    const int decimals = std::max(0, digits - 1 - int(std::floor(std::log10(std::fabs(r)))));
    QString t = QString::number(r, 'f', decimals);
    // Zeros are cut only behind a decimal point; in "12345680" the last zero is part of the
    // number.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t;
}

QString Caption(const DeskOrder& d)
{
    return QStringLiteral("Valumo - ") + d.side + QStringLiteral(" $") + SignificantText(d.amount, 7) + u' ' +
           d.symbol + QStringLiteral(" Acct=") + d.account + QStringLiteral(" Ord ID =") + QString::number(d.recordId);
}

bool IsBuySide(const QString& side)
{
    return side.trimmed().startsWith(u'B', Qt::CaseInsensitive);
}

QuantityResult CalcQty(const QuantityInputs& in)
{
    QuantityResult r;
    const auto c = Single(in.commission);
    // A quote word picks the matching cell text; anything else is taken as the price itself.
    const QString priceText = in.priceChoice == QLatin1String("(Bid)")    ? in.bid
                              : in.priceChoice == QLatin1String("(Ask)")  ? in.ask
                              : in.priceChoice == QLatin1String("(Last)") ? in.last
                                                                          : in.priceChoice;
    const auto p = Single(priceText);
    // A commission or price that is no number ends the run without an error text, so a half-typed
    // box raises no message.
    if (!c || !p) return r;
    // The minimum goes through Leading, so a blank box counts as 0 here, whereas a blank
    // commission box has already ended the run.
    const double P = *p, C = *c, M = Leading(in.minCommission), R = in.remaining, K = in.commissionPaid;
    double q = 0;
    if (in.buy) {
        // Both divisors are tested first, so a price of 0 gives this text instead of an infinite
        // quantity.
        if (P + C == 0 || P == 0) {
            r.error = QStringLiteral("11 Division by zero");
            return r;
        }
        // q1 charges the commission per share, q2 charges what is still unpaid of the minimum, M -
        // K. The dearer of the two is due, so the smaller quantity holds. With R 10000, P 50, C
        // 0.01, M 10 and K 0, q1 is 10000 / 50.01 = 199.96 and q2 is 9990 / 50 = 199.8, so q is
        // 199.8.
        const float q1 = float(R / (P + C));
        const float q2 = float((R - (M - K)) / P);
        q = q2 < q1 ? q2 : q1;
    } else {
        const auto s = Single(in.secFee);
        if (!s) return r;
        const double S = *s;
        if (P - C == 0 || P == 0) {
            r.error = QStringLiteral("11 Division by zero");
            return r;
        }
        // A sale has to raise the amount plus its costs, so the larger quantity holds. With the
        // same numbers and S 20 the fee is 0.2: q1 is 10000.2 / 49.99 = 200.04, q2 is 10010.2 / 50
        // = 200.20, and q is 200.20.
        const float q1 = float((R + R * S / 1000000) / (P - C));
        const float q2 = float((R * S / 1000000 + (R + (M - K))) / P);
        q = q2 > q1 ? q2 : q1;
    }
    // 199.8 gives 199 with method 1 and 200 otherwise. floor goes down for negative values too, so
    // -0.2 gives -1 or 0.
    const double whole = std::floor(q) + (in.method == 1 ? 0 : 1);
    // The limits are those of the 32-bit quantity an order carries, and they are tested before the
    // cast to an integer.
    if (!std::isfinite(whole) || whole > std::numeric_limits<qint32>::max() ||
        whole < std::numeric_limits<qint32>::min()) {
        r.error = QStringLiteral("6 Overflow");
        return r;
    }
    r.q = q;
    r.shares = qint64(whole);
    return r;
}

std::optional<DollarOrder> BuildOrder(const SendInputs& in, const QString& clientOrderId, QString* error)
{
    DollarOrder o;
    o.account = in.account.trimmed();
    o.symbol = in.symbol.trimmed();
    const auto qty = Number(in.qty);
    // "100.5", "0" and a text that is no number all end here, so the cast below gets a whole
    // number from 1 up to the 32-bit limit.
    if (!qty || std::nearbyint(*qty) != *qty || *qty < 1 || *qty > std::numeric_limits<qint32>::max()) {
        if (error) *error = QStringLiteral("The quantity is not a whole number of shares.");
        return std::nullopt;
    }
    o.quantity = qint32(*qty);
    o.side = in.side.trimmed();
    o.destination = in.destination.trimmed();
    o.commName = in.commName.trimmed();
    // Only the exact text "DAY" gives "D"; every other text goes out as "I".
    o.tif = in.tif == QLatin1String("DAY") ? QStringLiteral("D") : QStringLiteral("I");
    if (o.destination == QLatin1String("ARCA") && in.arcaNow) o.execInst = QStringLiteral("1");
    // This follows the choice above because it overrides it: for these four destinations the order
    // becomes a day order whatever the box says, and tifShownDay lets the window show that.
    if (in.convNyOdd && (o.destination == QLatin1String("AMEX") || o.destination == QLatin1String("NY/AM") ||
                         o.destination == QLatin1String("NYSE+") || o.destination == QLatin1String("NYSE"))) {
        o.tif = QStringLiteral("D");
        o.tifShownDay = true;
    }
    const QString choice = in.price.trimmed();
    const QString priceText = choice == QLatin1String("(Bid)")    ? in.bid
                              : choice == QLatin1String("(Ask)")  ? in.ask
                              : choice == QLatin1String("(Last)") ? in.last
                                                                  : choice;
    const auto price = Single(priceText);
    if (!price) {
        if (error) *error = QStringLiteral("The price is not a number.");
        return std::nullopt;
    }
    // The price passes through single precision as in CalcQty, and the rounding removes the tail
    // this leaves: 12.34500027 becomes 12.345 again.
    o.limitPrice = RoundHalfEven(double(*price), 3);
    o.clientOrderId = clientOrderId;
    return o;
}

QString ClientOrderId(const QString& account, QDate day, int seq)
{
    // The day is part of the id, so the sequence can start at 1 each morning without repeating an
    // id of the day before.
    return QStringLiteral("VLO-") + account + u'-' + day.toString(QStringLiteral("yyyyMMdd")) + u'-' +
           QString::number(seq);
}

int NextSeq(int seq)
{
    return seq < 9999 ? seq + 1 : 1;
}

bool AddFill(FillTotals& t, qint32 qty, double price, bool buy, const QString& commission, const QString& minCommission,
             const QString& secFee, double original)
{
    const auto c = Single(commission);
    const auto s = Single(secFee);
    // All tests come before the first change to t, so a refused fill leaves the totals as they
    // were. The SEC fee is needed only for a sale.
    if (!c || (!buy && !s) || qty <= 0) return false;
    // Gross and shares add up; everything else is worked out again from those sums, so the minimum
    // applies once to the whole and not to each fill. Buying 100 at 50 and 100 at 51 with
    // commission 0.01 and minimum 10 gives gross 10100, average 50.5, commission 10 instead of 2,
    // and net 10110.
    t.gross += double(qty) * price;
    t.shares += qty;
    t.commission = double(*c) * t.shares;
    const double minimum = Leading(minCommission);
    if (minimum > t.commission) t.commission = minimum;
    t.avgPrice = t.gross / t.shares;
    if (!buy) t.secFee = double(*s) * t.gross / 1000000;
    // Costs add to what a purchase spends and reduce what a sale brings in.
    t.net = RoundHalfEven(buy ? t.gross + t.commission : t.gross - t.commission - t.secFee, 2);
    t.remaining = RoundHalfEven(original - t.net, 2);
    // A small sale can cost more than it raises. Only completed is held at 0; remaining is taken
    // from the negative net and so grows beyond original.
    t.completed = t.net < 0 ? 0 : t.net;
    return true;
}

bool ShouldOfferFill(qint64 shares, bool hasDeskRecord, bool offered, qint32 filledShares)
{
    return shares == 0 && hasDeskRecord && !offered && filledShares > 0;
}

QString PriceText(double v)
{
    QString t = QString::number(v, 'f', 2);
    // A negative price needs its own branch so that the zero goes and the sign stays: "-0.25"
    // becomes "-.25". "10.50" matches neither and is left alone.
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

QString VolumeText(qint64 volume)
{
    if (volume < 1000) return QString::number(volume);
    return QString::number(qint64(std::nearbyint(double(volume) / 1000))) + u'k';
}

QString Files::IniPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("vlo.ini"));
}

Settings Files::LoadIni(QDate today, const Settings& current, QString* error) const
{
    // Starting from current means that a missing or unreadable key mostly keeps the value in use.
    // The two commission defaults are the exception and start again from 0.
    Settings s = current;
    s.defaultComm = 0;
    s.defaultMinComm = 0;
    const QString ini = IniPath();
    const auto read = [&](const char* section, const char* key) { return IniValue(ini, section, key); };
    const QString stamp = today.toString(QStringLiteral("yyyyMMdd"));
    // On a new day, or with no stamp yet, stamp and number are both written at once, so a later
    // load on the same day goes on from the file.
    if (read("Sequence", "CurDate") != stamp) {
        SetIniValue(ini, "Sequence", "CurDate", stamp);
        SetIniValue(ini, "Sequence", "SeqNum", QStringLiteral("1"));
        s.seqNum = 1;
    } else if (const auto n = Number(read("Sequence", "SeqNum")); n && std::fabs(*n) < 2147483647.0) {
        // Taken as it stands; a number outside 1 to 9999 is used once, then the next is 1.
        s.seqNum = int(std::nearbyint(*n));
    } else {
        // Today's number that is no number, or none of 32 bits: the reading stops there and the start-up
        // says so rather than number orders anew.
        if (error) *error = n ? QStringLiteral("6 Overflow") : QStringLiteral("13 Type mismatch");
        return s;
    }
    // The fee stays as the text typed; the conversion only decides whether to take it over.
    if (Number(read("Fees", "SEC"))) s.secFee = read("Fees", "SEC");
    if (const auto v = Number(read("Fees", "DefaultComm"))) s.defaultComm = *v;
    if (const auto v = Number(read("Fees", "DefaultMinComm"))) s.defaultMinComm = *v;
    s.execAccount = read("ExecAcct", "Default");
    // The size is tested before the cast to int. Any whole number is kept, but CalcQty
    // distinguishes only 1 from the rest.
    const auto method = [](const std::optional<double>& v, int& out) {
        if (v && std::fabs(*v) < 2147483647.0) out = int(std::nearbyint(*v));
    };
    method(Number(read("Quantity", "CalcMethod")), s.calcMethod);
    method(Number(read("Quantity", "SellCalcMethod")), s.sellCalcMethod);
    if (const auto v = Number(read("Order", "NOW"))) s.arcaNow = *v == 1;
    if (const auto v = Number(read("Order", "ConvNyOdd"))) s.convNyOdd = *v == 1;
    // Unlike the two switches above, a missing or unreadable key turns this one off instead of
    // keeping its current value.
    const auto side = Number(read("EnabledFields", "Side"));
    s.sideEnabled = side && *side == 1;
    return s;
}

void Files::WriteSeqNum(int next) const
{
    SetIniValue(IniPath(), "Sequence", "SeqNum", QString::number(next));
}

std::optional<std::pair<QString, QString>> Files::ReadComm(const QString& deskAccount, const Settings& s,
                                                          QString* error) const
{
    // The result stays empty until a line has been read, so the caller can tell a file without
    // lines from an account that is not listed. The first matching line wins, and the account must
    // match exactly, case and blanks included.
    std::optional<std::pair<QString, QString>> result;
    for (const QString& line :
         ReadLines(QDir(m_folder).filePath(QStringLiteral("vlo_accounts.txt")), "commission schedule", error)) {
        const QStringList f = line.split(u',');
        const std::pair defaults{Shortest(s.defaultComm), Shortest(s.defaultMinComm)};
        // The account's line gives what it has; a field it lacks stays the default (a line
        // "ACCT1,0.005" keeps the default minimum, not none).
        if (f.value(0) == deskAccount) return std::pair{f.value(1, defaults.first), f.value(2, defaults.second)};
        result = defaults;
    }
    return result;
}

QStringList Files::ReadExecAccounts(QString* error) const
{
    QStringList out;
    for (const QString& line :
         ReadLines(QDir(m_folder).filePath(QStringLiteral("vlo_exec_accounts.txt")), "execution account", error))
        out.append(line.trimmed());
    return out;
}

QList<CommissionRow> Files::CommissionRows() const
{
    QList<CommissionRow> rows;
    for (const QString& line : ReadLines(QDir(m_folder).filePath(QStringLiteral("vlo_accounts.txt")))) {
        const QStringList f = line.split(u',');
        if (f.size() < 2) continue;
        // A line without a third field gives an empty minimum. Save rewrites the file from the
        // dialog's rows, so a line skipped here is gone after the next OK.
        rows.append({f[0], f[1], f.value(2)});
    }
    return rows;
}

QStringList Files::ExecAccountList() const
{
    QStringList out;
    for (const QString& line : ReadExecAccounts())
        if (!line.isEmpty()) out.append(line);
    return out;
}

bool Files::Save(const DialogValues& v, const QList<CommissionRow>& rows, const QStringList& execAccounts) const
{
    const QString ini = IniPath();
    {
        // The ini keys are committed first; if that fails, neither list file is touched.
        Ini::Batch batch(ini);
        const auto write = [&](const char* section, const char* key, const QString& value) {
            SetIniValue(ini, section, key, value);
        };
        write("ExecAcct", "Default", v.execDefault);
        write("Fees", "SEC", v.secFee);
        write("Fees", "DefaultComm", v.defaultComm);
        write("Fees", "DefaultMinComm", v.defaultMinComm);
        // Written as 1 or 0 because LoadIni reads these keys as numbers and CalcQty takes 1 as "no
        // more than".
        write("Quantity", "CalcMethod", v.noMore ? QStringLiteral("1") : QStringLiteral("0"));
        write("Quantity", "SellCalcMethod", v.sellNoMore ? QStringLiteral("1") : QStringLiteral("0"));
        write("Order", "NOW", QString::number(v.arcaNow));
        write("Order", "ConvNyOdd", QString::number(v.convNyOdd));
        write("EnabledFields", "Symbol", QString::number(v.enableSymbol));
        write("EnabledFields", "Side", QString::number(v.enableSide));
        if (!batch.Commit()) return false;
    }
    QStringList lines;
    // The field order is the one ReadComm and CommissionRows split at the commas.
    for (const CommissionRow& r : rows)
        lines.append(r.account + u',' + r.perShare + u',' + r.minimum);
    // The second file is written only after the first succeeded, so false can also mean that the
    // ini keys are already stored.
    return WriteLines(QDir(m_folder).filePath(QStringLiteral("vlo_accounts.txt")), lines) &&
           WriteLines(QDir(m_folder).filePath(QStringLiteral("vlo_exec_accounts.txt")), execAccounts);
}

} // namespace Valumo
