/*
 * Writes records as XML text and reads them back, driven by the record type's field table. Format
 * and FormatL2Reply share AxXmlElements, which leaves out zero and empty fields; Parse accepts a
 * document with such gaps. Parse fills a record of its own and hands it over only on success.
 */
#include "automation/AxXml.h"

#include <QXmlStreamReader>
#include <charconv>
#include <cmath>

#include "platform/XmlBounds.h"

namespace {
// Added to doubles before formatting. At ten significant digits it vanishes in ordinary values, so
// 2.5 still prints as 2.5; it can show only in very small ones.
constexpr double axXmlNudge = 0.000000000000001;
constexpr QLatin1StringView axXmlDeclaration("<?xml version=\"1.0\"?>");

void AxXmlOpen(QString& out, const char* name)
{
    out += QLatin1Char('<');
    out += QLatin1String(name);
    out += QLatin1Char('>');
}

void AxXmlClose(QString& out, const char* name)
{
    out += QLatin1String("</");
    out += QLatin1String(name);
    out += QLatin1Char('>');
}

void AxXmlEscaped(QString& out, const QString& text)
{
    // Text ends at its first NUL, a character XML cannot carry. Quotes need no escaping, as the
    // text is written between elements and not in attributes.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    const QStringView view = QStringView(text).left(nul < 0 ? text.size() : nul);
    for (QChar c : view) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
}

void AxXmlElements(QString& out, const CAxRecord& record)
{
    const CAxRecordType& type = record.Type();
    const auto& fields = type.Fields();
    // XmlOrder holds indexes into Fields, so elements follow that order and fields it does not
    // list are not written.
    for (int i : type.XmlOrder()) {
        const CAxField& f = fields[size_t(i)];
        switch (f.kind) {
        case AxFieldKind::Long:
        case AxFieldKind::Flag: {
            // Narrowed before the zero test: a flag keeps 16 bits, so 65537 is written as 1.
            const qint64 n = f.kind == AxFieldKind::Long ? qint32(record.IntAt(i)) : qint16(record.IntAt(i));
            // Here continue moves on to the next field, past the closing call below, so a skipped
            // field leaves no stray end element.
            if (n == 0) continue;
            AxXmlOpen(out, f.name);
            out += QString::number(n);
            break;
        }
        case AxFieldKind::Double: {
            const double v = record.DoubleAt(i);
            // Tested before the nudge is added, otherwise a zero would be written as 1e-15.
            if (v == 0) continue;
            AxXmlOpen(out, f.name);
            out += AxXml::FormatDouble(i == type.XmlNoNudge() ? v : v + axXmlNudge);
            break;
        }
        case AxFieldKind::Text: {
            const QString& s = record.TextAt(i);
            if (s.isEmpty()) continue;
            AxXmlOpen(out, f.name);
            AxXmlEscaped(out, s);
            break;
        }
        }
        AxXmlClose(out, f.name);
    }
}
} // namespace

QString AxXml::FormatDouble(double value)
{
    // Spelled out here so that the text does not depend on how the standard library writes NaN.
    if (std::isnan(value)) return std::signbit(value) ? QStringLiteral("-nan") : QStringLiteral("nan");
    char buffer[64];
    // Ten significant digits, without locale and without trailing zeros: 1234567.8912 gives
    // 1234567.891, and 10000000000 gives 1e+10. The buffer is ample for that length.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

QString AxXml::Format(const CAxRecord& record)
{
    const CAxRecordType& type = record.Type();
    // A type with no XML fields gives an empty string, not even the declaration.
    if (type.XmlOrder().empty()) return {};
    QString out;
    out.reserve(256);
    out += axXmlDeclaration;
    AxXmlOpen(out, type.Name());
    AxXmlElements(out, record);
    AxXmlClose(out, type.Name());
    return out;
}

QString AxXml::FormatL2Reply(const std::vector<CAxRecord>& records)
{
    QString out = axXmlDeclaration + QLatin1String("<JUXL2Reply>");
    for (const CAxRecord& r : records) {
        // Records of other kinds are skipped without notice; with none left the reply is an empty
        // JUXL2Reply element.
        if (r.Kind() != AxRecordKind::L2Update) continue;
        AxXmlOpen(out, r.Type().Name());
        AxXmlElements(out, r);
        AxXmlClose(out, r.Type().Name());
    }
    out += QLatin1String("</JUXL2Reply>");
    return out;
}

bool AxXml::Parse(QStringView xml, CAxRecord& record, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const CAxRecordType& type = record.Type();
    // Work goes into a fresh record, so a failure leaves the caller's untouched, and success
    // replaces it whole instead of merging.
    CAxRecord parsed(type);
    // Checked before the reader is given the text.
    if (!XmlBounds::AttributesWithin(xml)) return fail(XmlBounds::TooManyAttributesWhy());
    QXmlStreamReader reader(xml.toString());
    if (!reader.readNextStartElement()) return fail(QStringLiteral("no root element"));
    if (reader.name() != QLatin1String(type.Name()))
        return fail(QStringLiteral("the root is %1, not %2").arg(reader.name(), QLatin1String(type.Name())));
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        const int i = type.Find(name);
        if (i < 0) return fail(QStringLiteral("%1 is no field of %2").arg(name, QLatin1String(type.Name())));
        // A nested element is an error; the loop then stops and the check after it reports the
        // reader's message.
        const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (reader.hasError()) break;
        bool ok = true;
        switch (type.Fields()[size_t(i)].kind) {
        // The conversions reject empty, malformed and out-of-range text, such as 40000 for a flag.
        // A repeated element overwrites the earlier value.
        case AxFieldKind::Long: parsed.SetIntAt(i, text.toInt(&ok)); break;
        case AxFieldKind::Flag: parsed.SetIntAt(i, text.toShort(&ok)); break;
        case AxFieldKind::Double: parsed.SetDoubleAt(i, text.toDouble(&ok)); break;
        case AxFieldKind::Text: parsed.SetTextAt(i, text); break;
        }
        if (!ok) return fail(QStringLiteral("%1 holds %2").arg(name, text.left(40)));
    }
    if (!reader.hasError()) reader.readNext();
    // Reads on past the root's end, so that broken or extra content there also fails the parse.
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    if (reader.hasError()) return fail(reader.errorString());
    record = std::move(parsed);
    return true;
}
