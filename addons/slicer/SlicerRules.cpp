/*
 * Turns the entry panel's texts into a parent order and its slice rows, and decodes what arrives
 * from outside: dropped order rows, option symbols, refusal codes and status numbers. CheckEntry
 * should pass before MakeParentRow and MakeSlices run, because those two turn an unreadable number
 * into 0 without a message; both take the same order id, which ties the slices to their parent.
 * The number readers at the top serve nearly all the rest. Nothing is kept between calls, and the
 * current time and date come in as arguments.
 */
#include "addons/slicer/SlicerRules.h"

#include "addons/slicer/SliceEngine.h"
#include "platform/UserNumber.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace Slicer {

// Follows the current floating-point rounding mode, which is half to even unless the program
// changes it: 2.5 gives 2, 3.5 gives 4.
double RoundHalfEven(double v)
{
    return std::nearbyint(v);
}

std::optional<double> ReadNumber(const QString& text)
{
    double v = 0;
    if (!UserNumber::Read(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Scans an optional sign, ASCII digits and at most one decimal point, then converts only that
// prefix: "12abc" gives 12, and "1e5" gives 1 because exponents are not scanned.
double LeadingNumber(const QString& text)
{
    const QString t = UserNumber::ToPlain(text.trimmed());
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    const qsizetype digits = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
    }
    if (i == digits || (i == digits + 1 && t[digits] == u'.')) return 0;
    return ReadNumber(t.left(i)).value_or(0);
}

QString NumberText(double v)
{
    if (v == 0) v = 0; // no "-0"
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3".
    return QString::number(v, 'g', 15);
}

std::optional<qint32> ReadLong(const QString& text)
{
    const auto v = ReadNumber(text);
    if (!v) return std::nullopt;
    // Rounding comes before the range test, so 2147483647.4 still fits while 2147483647.5 becomes
    // 2147483648 and is refused.
    const double r = RoundHalfEven(*v);
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint32(r);
}

std::optional<bool> ReadBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    const auto v = ReadNumber(t);
    if (!v) return std::nullopt;
    return *v != 0;
}

namespace {

QString TimeText(QTime t)
{
    return t.toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

// The first failed test ends the check, so one message shows at a time. Both out parameters may be
// null, and success resets them as well. Apart from the interval, only emptiness is tested: a
// quantity that is not a number passes.
QString CheckEntry(const ParentEntry& e, QTime now, EntryField* focus, bool* critical)
{
    const auto fail = [&](const QString& message, EntryField field, bool isCritical) {
        if (focus) *focus = field;
        if (critical) *critical = isCritical;
        return message;
    };
    if (e.interval.isEmpty()) return fail(QStringLiteral("Please enter an interval."), EntryField::Interval, false);
    const auto interval = ReadNumber(e.interval);
    if (!interval)
        return fail(QStringLiteral("There was an error generating the parent order.\r\n13 - Type mismatch"),
                    EntryField::None, true);
    // An interval of 0 is let through; negative ones fall under the minimum and are refused.
    if (*interval != 0 && *interval < 0.25)
        return fail(QStringLiteral("Minimum slice interval is ") + QLocale().toString(0.25) +
                        QStringLiteral(" minutes."),
                    EntryField::None, false);
    // A start equal to now still passes; one that is a whole second behind does not.
    if (*interval != 0 && e.start.secsTo(now) >= 1)
        return fail(QStringLiteral("Start time has past."), EntryField::None, false);
    // The table's order decides which message appears when several fields are empty. Its texts are
    // references into e, not copies.
    const struct {
        const QString& text;
        const char* message;
        EntryField field;
    } required[] = {
        {e.side, "Please select a side.", EntryField::None},
        {e.qty, "Enter a slice quantity.", EntryField::Qty},
        {e.symbol, "Enter a symbol.", EntryField::Symbol},
        {e.price, "Enter a price.", EntryField::Price},
        {e.dest, "Enter a destination.", EntryField::Dest},
        {e.slices, "Invalid number of slices.", EntryField::Slices},
        {e.expAction, "Enter an expiration action.", EntryField::ExpAction},
        {e.acct, "Enter an account.", EntryField::Acct},
    };
    for (const auto& r : required)
        if (r.text.isEmpty()) return fail(QLatin1String(r.message), r.field, true);
    if (focus) *focus = EntryField::None;
    if (critical) *critical = false;
    return {};
}

// An empty field still keeps its place between the separators. The expiration action shrinks to
// its letter: "X - Cancel" is logged as "X".
QString ParentLogLine(const ParentEntry& e)
{
    return QStringList{e.side,
                       e.qty,
                       e.symbol,
                       e.price,
                       e.mod,
                       e.dest,
                       e.acct,
                       e.start.toString(QStringLiteral("HHmmss")),
                       e.end.toString(QStringLiteral("HHmmss")),
                       e.interval,
                       e.slices,
                       e.totalQty,
                       e.expAction.left(1)}
        .join(u'~');
}

// "10.5" with "0.02" gives "10.52", and a modifier that is not a number adds nothing. A named
// price keeps both parts, as "(Bid)  0.02".
QString ParentPrice(const QString& price, const QString& mod)
{
    const auto p = ReadNumber(price);
    if (p) return NumberText(*p + ReadNumber(mod).value_or(0));
    return price + QStringLiteral("  ") + mod;
}

QStringList MakeParentRow(const ParentEntry& e, const QString& orderId)
{
    QStringList row(ParentColumns);
    row[PaStatus] = QStringLiteral("New");
    row[PaSymbol] = e.symbol;
    row[PaSide] = e.side;
    row[PaTotal] = e.totalQty;
    row[PaPrice] = ParentPrice(e.price, e.mod);
    row[PaDest] = e.dest;
    row[PaAcct] = e.acct;
    row[PaInterval] = e.interval;
    row[PaOrderId] = orderId;
    row[PaWorking] = QStringLiteral("0");
    return row;
}

// deskQty caps the whole parent; 0, a negative value or ignoreTotalQty means no cap. Whatever the
// desk quantity has beyond totalQty goes into the first slice: with desk 1050, total 1000 and ten
// slices of 100, slice 1 is 150 and the other nine are 100. With desk 250 and three slices of 100
// the remainder is negative and unused, and the last slice is cut to 50.
QList<QStringList> MakeSlices(const ParentEntry& e, const QString& orderId)
{
    QList<QStringList> rows;
    const qint64 desk = e.ignoreTotalQty ? 0 : e.deskQty;
    const qint64 remainder = desk < 1 ? 0 : qint64(RoundHalfEven(double(desk) - ReadNumber(e.totalQty).value_or(0)));
    const double count = RoundHalfEven(ReadNumber(e.slices).value_or(0));
    // Too many slices give no rows at all, not a shortened schedule. A count of 0, or one that is
    // not a number, also ends with an empty list.
    if (count > 32767) return rows;
    const double perSlice = ReadNumber(e.qty).value_or(0);
    const double interval = ReadNumber(e.interval).value_or(0);
    const bool asap = e.interval == QLatin1String("0");
    qint64 made = 0;
    for (int i = 1; i <= int(count); ++i) {
        qint64 q = qint64(RoundHalfEven(perSlice + (i == 1 && remainder > 0 ? double(remainder) : 0)));
        // Cuts the slice that would pass the desk quantity to what is left and stops once nothing
        // is: desk 200 with three slices of 100 gives two rows.
        if (desk > 0 && made + q > desk) {
            q = desk - made;
            if (q < 1) break;
        }
        QStringList row(SliceColumns);
        row[SlNumber] = QString::number(i);
        row[SlStatus] = QStringLiteral("Pending");
        // Both offsets come from the slice number instead of being added up, so rounding to
        // seconds does not accumulate: at 0.33 minutes the slices go at 0, 20, 40 and 59 seconds.
        // A slice expires one second before the next is sent: at 10 minutes from 08:30:00 the
        // first ends at 08:39:59, the second starts at 08:40:00.
        const int sendSecs = int(std::lround(interval * 60 * (i - 1)));
        const int expSecs = int(std::lround(interval * 60 * i)) - 1;
        row[SlSendTime] = asap ? QStringLiteral("ASAP") : TimeText(e.start.addSecs(sendSecs));
        row[SlSide] = e.side;
        row[SlQty] = QString::number(q);
        row[SlSymbol] = e.symbol;
        row[SlPrice] = e.price;
        row[SlMod] = e.mod;
        row[SlAcct] = e.acct;
        row[SlDest] = e.dest;
        row[SlExpTime] = asap ? QStringLiteral("N/A") : TimeText(e.start.addSecs(expSecs));
        row[SlExpAction] = e.expAction;
        row[SlExec] = QStringLiteral("0");
        row[SlLeaves] = e.qty;
        row[SlRecId] = QStringLiteral("0");
        row[SlParentId] = orderId;
        row[SlParentRecId] = QString::number(e.deskRecordId);
        row[SlFwdDesk] = e.fwdDesk ? QStringLiteral("True") : QStringLiteral("False");
        row[SlCovered] = e.covered.left(1);
        row[SlOpenClose] = e.openClose.left(1);
        row[SlStrike] = e.strike;
        row[SlMaturity] = e.expiry;
        row[SlPutCall] = e.putCall.left(1);
        rows.append(row);
        made += q;
    }
    return rows;
}

// Slice numbers start at 1 for each parent, so the parent id keeps apart the keys of two parents
// in the same symbol.
QString SliceKey(const QStringList& slice)
{
    return slice.value(SlNumber) + u'-' + slice.value(SlSymbol).trimmed() + u'-' + slice.value(SlParentId) +
           QStringLiteral("-Key");
}

std::optional<int> SliceCount(QTime start, QTime end, const QString& interval, bool* endBeforeStart,
                              SliceCountFault* fault)
{
    if (endBeforeStart) *endBeforeStart = false;
    if (fault) *fault = SliceCountFault::None;
    const auto step = ReadNumber(interval);
    if (!step) {
        if (fault) *fault = SliceCountFault::NotANumber;
        return std::nullopt;
    }
    if (*step == 0 || !start.isValid() || !end.isValid()) return std::nullopt;
    // Seconds are dropped on both sides, so 08:30:59 to 09:00:00 counts as 30 minutes.
    const int minutes = (end.hour() * 60 + end.minute()) - (start.hour() * 60 + start.minute());
    if (minutes < 0) {
        if (endBeforeStart) *endBeforeStart = true;
        return std::nullopt;
    }
    // 8:30 to 15:00 is 390 minutes, so an interval of 10 gives 39. Halves go to even: 25 minutes
    // give 2 slices, 35 give 4.
    const double slices = RoundHalfEven(minutes / *step);
    if (slices > 32767 || slices < -32768) {
        if (fault) *fault = SliceCountFault::Overflow;
        return std::nullopt;
    }
    return int(slices);
}

QString TotalQuantity(const QString& qty, const QString& slices)
{
    const auto q = ReadLong(qty);
    const auto n = ReadLong(slices);
    if (!q || !n) return {};
    // Two 32-bit values cannot overflow a 64-bit product, so the range is tested afterwards:
    // 100000 × 30000 is too large and gives an empty text.
    const qint64 total = qint64(*q) * qint64(*n);
    if (total < std::numeric_limits<qint32>::min() || total > std::numeric_limits<qint32>::max()) return {};
    return QString::number(total);
}

// The fifth character is the separator. Each of the seven fields must be closed by it, the last
// one too, or the whole text is refused; empty fields are accepted and anything after the seventh
// is ignored. "_JUX,BUY,XYZ,10.5,500,A1,77,1," gives desk quantity 500, account A1 and record id
// 77.
std::optional<DropFields> ReadDropText(const QString& text)
{
    if (text.size() > MaxDropText || text.size() < 5 || !text.startsWith(QLatin1String("_JUX"))) return std::nullopt;
    const QChar sep = text[4];
    if (sep != u',' && sep != u'~') return std::nullopt;
    QStringList fields;
    qsizetype pos = 5;
    while (fields.size() < 7) {
        const qsizetype end = text.indexOf(sep, pos);
        if (end < 0) return std::nullopt;
        fields.append(text.mid(pos, end - pos));
        pos = end + 1;
    }
    DropFields d;
    d.side = fields[0] == QLatin1String("SSHRT") ? QStringLiteral("SHORT") : fields[0];
    d.symbol = fields[1];
    d.price = fields[2];
    d.account = fields[4];
    // Gives 0 when there is no leading number or it does not fit 32 bits. For the desk quantity, 0
    // means no cap in MakeSlices.
    const auto whole = [](const QString& f) {
        const double v = RoundHalfEven(LeadingNumber(f));
        return v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max() ? 0 : qint32(v);
    };
    d.deskQty = whole(fields[3]);
    d.recordId = whole(fields[5]);
    d.fwdDesk = LeadingNumber(fields[6]) != 0;
    return d;
}

RejectBox RejectText(int code, const QString& description)
{
    // Position matters: code -1 is entry 0 and code -22 is entry 21, so inserting a text shifts
    // the codes after it.
    static const char* const texts[] = {
        "Basket cannot be sent. Account is not valid.",
        "Order cannot be sent. Side is not valid.",
        "Order cannot be sent. Quantity is not valid.",
        "Order cannot be sent. Symbol is not valid.",
        "Order cannot be sent. Price Type is not valid.",
        "Order cannot be sent. TIF is not valid.",
        "Order cannot be sent. Destination is not valid.",
        "Order cannot be sent. This order would violate your exposure limit.",
        "Order cannot be sent. NYSE+ Rules Violation.",
        "Order cannot be sent. NYSE+ 30 Second Rule Violation.",
        "Order cannot be sent. SelectNet short sales are disabled.",
        "Order cannot be sent. Long sale position rule violation.",
        "Order cannot be sent. Short sale position rule violation.",
        "Order cannot be sent. Long sale position rule violation.",
        "ActiveX API not enabled.",
        "Order cannot be sent. Orvix is offline.",
        "Order cannot be sent. Security not marked as located.",
        "Futures order cannot be sent. Order size violation.",
        "Futures order cannot be sent. Position size violation.",
        "Futures order cannot be sent. Margin violation.",
        "Futures order cannot be sent. P/L violation.",
        "Futures order cannot be sent. Account not enabled for this product.",
    };
    const QString caption = QStringLiteral("Error submitting order");
    if (code == -1) return {caption, QString::fromLatin1(texts[0])};
    if (code <= -2 && code >= -22)
        return {caption, QString::fromLatin1(texts[-code - 1]) + QStringLiteral("\r\n") + description};
    return {QStringLiteral("Order Reject"), QStringLiteral("Unknown reject. Reject Number = ") + QString::number(code)};
}

QStringList OptionExchanges()
{
    return {QStringLiteral("AMEX"), QStringLiteral("BOSX"), QStringLiteral("CBOE"), QStringLiteral("ISE"),
            QStringLiteral("NASD"), QStringLiteral("PHLX"), QStringLiteral("PSEX")};
}

// Without the ".O" ending the text is no option and nothing else is set. After that the length
// picks the form: 12 characters or more hold a root, a blank, a date, a put/call letter and the
// strike; 5 to 7 hold a root, a month letter and a strike letter. Other lengths are an error.
OptionDecode DecodeOptionSymbol(const QString& symbolText, QDate today)
{
    OptionDecode d;
    if (!symbolText.trimmed().endsWith(QLatin1String(".O"))) return d;
    d.option = true;
    const QString& s = symbolText;
    const qsizetype n = s.size();
    if (n >= 12) {
        d.longForm = true;
        const qsizetype p = s.indexOf(u' ') + 1;
        // p is 0 when there is no blank. The length test makes sure the put/call letter at p + 6
        // exists.
        if (p == 0 || n - p < 8) {
            d.error = true;
            return d;
        }
        // "XYZ 240119C00050000.O" gives expiry "20240119" and a call. The strike digits are
        // thousandths, so 50000 means 50.
        d.expiry = QStringLiteral("20") + s.mid(p, 6);
        d.strike = NumberText(LeadingNumber(s.mid(p + 7)) / 1000);
        const QChar pc = s[p + 6];
        if (pc == u'C')
            d.putCall = QStringLiteral("Call");
        else if (pc == u'P')
            d.putCall = QStringLiteral("Put");
        return d;
    }
    if (n < 5 || n > 7) {
        d.error = true;
        return d;
    }
    const QChar month = s[n - 4];
    const QChar strike = s[n - 3];
    QString m;
    // A to L are calls for January to December and M to X puts, so C and O both give "03".
    if (month >= u'A' && month <= u'L') {
        d.putCall = QStringLiteral("Call");
        m = QStringLiteral("%1").arg(month.unicode() - u'A' + 1, 2, 10, QChar(u'0'));
    } else if (month >= u'M' && month <= u'X') {
        d.putCall = QStringLiteral("Put");
        m = QStringLiteral("%1").arg(month.unicode() - u'M' + 1, 2, 10, QChar(u'0'));
    }
    // The letter carries no year, so a month already behind today's counts as next year's: in June
    // 2024, F gives "202406" and A gives "202501".
    if (!m.isEmpty() && m.toInt() >= today.month())
        d.expiry = QString::number(today.year()) + m;
    else
        d.expiry = QString::number(today.year() + 1) + m;
    if (strike >= u'A' && strike <= u'Z') {
        // One letter covers several strikes, so six candidates are listed and the lowest is
        // preset. A to T are multiples of 5, spaced 100 apart: J gives 50, 150 and so on to 550. U
        // to Z start at 7.5 and rise by 5 per letter, spaced 30 apart: U gives 7.5, 37.5 and so on
        // to 157.5.
        const int k = strike.unicode() - u'A' + 1;
        const double first = k <= 20 ? 5.0 * k : 5.0 * (k - 20) + 2.5;
        const double step = k <= 20 ? 100 : 30;
        for (int i = 0; i < 6; ++i)
            d.strikes.append(NumberText(first + step * i));
        d.strike = d.strikes.first();
    }
    return d;
}

QString StockDestination(const QString& symbol, const QString& listed, const QString& otc)
{
    return symbol.trimmed().size() < 4 ? listed : otc;
}

// Case must match exactly once blanks are trimmed. nullopt differs from an empty text, which is a
// default price left blank.
std::optional<QString> DefaultPrice(const QString& side, const QString& buyPrice, const QString& sellPrice)
{
    const QString s = side.trimmed();
    if (s == QLatin1String("BUY")) return buyPrice;
    if (s == QLatin1String("SELL") || s == QLatin1String("SHORT")) return sellPrice;
    return std::nullopt;
}

// Steps from the text's leading number, so an unreadable field counts as 0. Quantity stops at 0:
// 250 with Left gives 0. Interval and slices stop at 1, so Down on 0.25 gives 1.
std::optional<QString> StepField(NumField field, int key, const QString& text)
{
    const bool arrow = key >= int(ArrowKey::Left) && key <= int(ArrowKey::Down);
    const bool up = key == int(ArrowKey::Up), down = key == int(ArrowKey::Down);
    const double v = LeadingNumber(text);
    switch (field) {
    case NumField::Qty: {
        if (!arrow) return std::nullopt;
        const double step = up ? 100 : down ? -100 : key == int(ArrowKey::Right) ? 1000 : -1000;
        if (text.isEmpty() && step < 0) return QStringLiteral("0");
        return UserNumber::FromPlain(NumberText(std::max(0.0, v + step)));
    }
    case NumField::Interval:
    case NumField::Slices:
        if (up) return UserNumber::FromPlain(NumberText(v + 1));
        if (down) return UserNumber::FromPlain(NumberText(std::max(1.0, v - 1)));
        return std::nullopt;
    case NumField::Mod: {
        // The "0.00" an empty field takes is the entry panel's own text.
        if (!up && !down) return text.isEmpty() ? std::optional<QString>(QStringLiteral("0.00")) : std::nullopt;
        double r = std::round((v + (up ? 0.01 : -0.01)) * 100) / 100;
        // Takes the sign off a negative zero: 0.006 stepped down is -0.004, which rounds to -0.
        if (r == 0) r = 0;
        return UserNumber::FromPlain(QString::number(r, 'f', 2));
    }
    }
    return std::nullopt;
}

std::optional<QString> StepClock(int key, const QString& text, QTime now)
{
    const QString layout = QStringLiteral("hh:mm:ss");
    if (text.trimmed().isEmpty()) return QTime(now.hour(), now.minute(), now.second()).toString(layout);
    const int secs = key == int(ArrowKey::Left)    ? -60
                     : key == int(ArrowKey::Right) ? 60
                     : key == int(ArrowKey::Up)    ? 1
                     : key == int(ArrowKey::Down)  ? -1
                                                   : 0;
    if (!secs) return std::nullopt;
    const QTime t = ReadTimeOfDay(text);
    if (!t.isValid()) return std::nullopt;
    // addSecs wraps within the day: 23:59:30 with Right gives "00:00:30".
    return t.addSecs(secs).toString(layout);
}

QString PickText(PickList list, int key)
{
    // Small and capital letters pick the same entry. A letter's meaning depends on the list: M is
    // "MKT" for a price but "M - Change to MKT" for an expiration action.
    const QChar c = QChar(key).toUpper();
    switch (list) {
    case PickList::Side:
        if (c == u'B') return QStringLiteral("BUY");
        if (c == u'S') return QStringLiteral("SELL");
        if (c == u'T') return QStringLiteral("SHORT");
        break;
    case PickList::Price:
        if (c == u'A') return QStringLiteral("(Ask)");
        if (c == u'B') return QStringLiteral("(Bid)");
        if (c == u'L') return QStringLiteral("(Last)");
        if (c == u'M') return QStringLiteral("MKT");
        break;
    case PickList::ExpAction:
        if (c == u'M') return QStringLiteral("M - Change to MKT");
        if (c == u'N') return QStringLiteral("N - Do Nothing");
        if (c == u'U') return QStringLiteral("U - Update to Current Price");
        if (c == u'X') return QStringLiteral("X - Cancel");
        break;
    }
    return {};
}

QChar SymbolChar(QChar c)
{
    if (c >= u'A' && c <= u'Z') return c.toLower();
    return c.toUpper();
}

QString StatusText(int status)
{
    static const char* const texts[] = {"Unknown",        "Cxl Pending", "Rep Pending", "DFD",      "Calculated",
                                        "Filled",         "Stopped",     "Suspended",   "Canceled", "Expired",
                                        "Part Fill",      "Replaced",    "Rejected",    "New",      "Pending New",
                                        "Accept for Bid", "Adjusted",    "Statused"};
    // The bound matches the eighteen texts above and must change with them.
    if (status < 0 || status > 17) return QStringLiteral("");
    return QString::fromLatin1(texts[status]);
}

} // namespace Slicer
