/*
 * Reads and writes allocation templates as tagged text lines and turns a template into the
 * allocation lines of one position. Read loads a file and hands it to Parse, which takes an
 * optional unit line and then one CAllocRow per line; Write saves what Serialise builds from the
 * same rows. ApplyTemplate works out whole-share quantities first, by percent or as given, and
 * then fills in each line from its template row and the position. Texts that only mean "same" or
 * "default" are turned into empty ones or the position's own value on the way out.
 */
#include "controls/AllocTemplate.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "controls/AllocationIds.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"

using namespace AllocationIds;

namespace {

enum AllocTemplateTags { TagAcct = 1, TagQty = 2, TagCommName = 3, TagBoAcct = 4, TagRate = 6, TagType = 7, TagSolicited = 8 };

const QString AllocTemplateUnitKey = QStringLiteral("bQtyPercent=");

// A double as "%.10lg" under the C locale, nudged 1e-15 away from zero when not zero.
QString AllocTemplateDouble(double value)
{
    if (value != 0) value += value > 0 ? 1e-15 : -1e-15;
    return QString::asprintf("%.10lg", value);
}

} // namespace

void CAllocRow::Reset()
{
    *this = CAllocRow();
}

// Takes the line field by field, moving on by the count ParseTagValueField returns: 0 ends the
// line normally, a negative count fails it. Fields read before a failure stay set, and the
// template's Parse keeps such a row too, as it does not look at the result. Unknown tags are
// skipped.
bool CAllocRow::Parse(QStringView line)
{
    int tag = 0;
    QString value;
    while (!line.isEmpty()) {
        const int used = ParseTagValueField(line, tag, value);
        if (used == 0) return true;
        if (used < 0) return false;
        line = line.mid(used);
        switch (tag) {
        case TagAcct: m_acct = value; break;
        case TagQty: m_qty = value.toDouble(); break;
        case TagCommName: m_commName = value; break;
        case TagBoAcct: m_boAcct = value; break;
        case TagRate: m_rate = value.toDouble(); break;
        case TagType: m_typeText = value; break;
        case TagSolicited: m_solicited = value.toInt() != 0; break;
        default: break;
        }
        if (!std::isfinite(m_qty)) m_qty = 0;
        if (!std::isfinite(m_rate)) m_rate = 0;
    }
    return true;
}

QString CAllocRow::Format() const
{
    const QString defaultText = Allocation::DefaultText();
    // Placeholder texts come from the resources, so they are left out of the file instead of being
    // written as account or commission names. Quantity, rate and the solicited mark are always
    // written: 50 for account A1, with rate 0, not solicited and the other texts empty, gives
    // "2=50~1=A1~6=0~8=0~".
    const QString acct = m_acct == Allocation::SameText() ? QString() : m_acct;
    const QString boAcct = m_boAcct.compare(defaultText, Qt::CaseInsensitive) == 0 ? QString() : m_boAcct;
    const QString commName = m_commName == defaultText ? QString() : m_commName;
    QString line = QStringLiteral("%1=%2~").arg(TagQty).arg(AllocTemplateDouble(m_qty));
    const auto text = [&line](int tag, const QString& value) {
        if (!value.isEmpty()) line += QStringLiteral("%1=%2~").arg(tag).arg(value);
    };
    text(TagAcct, acct);
    text(TagCommName, commName);
    text(TagBoAcct, boAcct);
    text(TagType, m_typeText);
    line += QStringLiteral("%1=%2~").arg(TagRate).arg(AllocTemplateDouble(m_rate));
    line += QStringLiteral("%1=%2~").arg(TagSolicited).arg(m_solicited ? 1 : 0);
    return line;
}

void CAllocTemplate::Parse(const QByteArray& input)
{
    *this = CAllocTemplate();
    const QByteArray bytes = input.left(MaxFileBytes);
    QString text;
    // The byte order mark picks the decoder and is cut off before decoding; without one the bytes
    // are read as UTF-8. Serialise writes the little-endian form with its mark.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decoder(bytes.mid(2));
    } else {
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    }
    bool first = true;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty()) continue;
        line = line.left(MaxLineChars);
        // Only the first line that is not empty can be the unit line. If it lacks the key, it
        // falls through and is read as an ordinary row.
        if (first) {
            first = false;
            const qsizetype at = line.indexOf(AllocTemplateUnitKey);
            if (at >= 0) {
                hasUnitLine = true;
                const qsizetype after = at + AllocTemplateUnitKey.size();
                // The two flags differ for anything but 0 and 1: after "bQtyPercent=2", or with
                // nothing after the sign, percent is true but appliedPercent is false, and
                // ApplyTemplate goes by the latter.
                percent = after >= line.size() || line.at(after) != u'0';
                appliedPercent = after < line.size() && line.at(after) == u'1';
                continue;
            }
        }
        if (int(rows.size()) >= MaxEntries) break;
        CAllocRow row;
        row.Parse(line);
        rows.push_back(std::move(row));
    }
}

bool CAllocTemplate::Read(const QString& path)
{
    QByteArray bytes;
    // Parse resets the template, so a file that cannot be read leaves the current contents as they
    // were.
    if (path.isEmpty() || !RegularFile::ReadAllLogged(path, bytes, MaxFileBytes)) return false;
    Parse(bytes);
    return true;
}

QByteArray CAllocTemplate::Serialise() const
{
    QString text = AllocTemplateUnitKey + (percent ? u'1' : u'0') + u'\n';
    for (const CAllocRow& row : rows)
        text += row.Format() + u'\n';
    auto encoder = QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

bool CAllocTemplate::Write(const QString& path) const
{
    return !path.isEmpty() && RegularFile::WriteAll(path, Serialise());
}

namespace Allocation {

QString SameText()
{
    return LoadResString(IdsAllocSame);
}

// Swaps the two long commission type texts for their short forms and passes any other text through
// unchanged; LongTypeText is the reverse.
QString ShortTypeText(const QString& text)
{
    if (text == LoadResString(IdsAllocPerShare)) return LoadResString(IdsAllocPerShareShort);
    if (text == LoadResString(IdsAllocPerOrder)) return LoadResString(IdsAllocPerOrderShort);
    return text;
}

QString LongTypeText(const QString& text)
{
    if (text == LoadResString(IdsAllocPerShareShort)) return LoadResString(IdsAllocPerShare);
    if (text == LoadResString(IdsAllocPerOrderShort)) return LoadResString(IdsAllocPerOrder);
    return text;
}

std::vector<CTradeAllocItem> ApplyTemplate(const CAllocTemplate& tmpl, const CAllocPositionRow& row,
                                           const QString& destination, bool solicitedAllowed)
{
    const size_t n = tmpl.rows.size();
    std::vector<qint64> qty(n, 0);
    // The unit read from a file wins when there is one; otherwise percent decides.
    if (tmpl.appliedPercent.value_or(tmpl.percent)) {
        // Largest remainders: each line its share cut to whole shares, then the shares left up
        // to the rounded sum go one each to the lines with the largest fractions.
        std::vector<double> exact(n);
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            exact[i] = std::max(0.0, double(row.m_qty) * tmpl.rows[i].m_qty / 100.0);
            // Negative, infinite and oversized shares count as 0, which also keeps each quantity
            // within the qint32 it is stored in below.
            if (!std::isfinite(exact[i]) || exact[i] > 2e9) exact[i] = 0;
            qty[i] = qint64(std::floor(exact[i]));
            sum += exact[i];
        }
        // For 10 shares at 25, 25 and 50 percent the exact parts are 2.5, 2.5 and 5, cut to 2, 2
        // and 5. The sum rounds to 10, so one share is left. The total follows the percents, not
        // the position: lines adding up to 80 percent share out 8.
        qint64 left = qint64(std::llround(sum)) - std::accumulate(qty.begin(), qty.end(), qint64(0));
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t(0));
        // The sort is stable, so equal fractions keep the template's order; in that example the
        // first line gets the spare share and the result is 3, 2, 5.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return exact[a] - double(qty[a]) > exact[b] - double(qty[b]);
        });
        for (size_t k = 0; k < n && left > 0; ++k, --left)
            ++qty[order[k]];
    } else {
        for (size_t i = 0; i < n; ++i) {
            const double q = tmpl.rows[i].m_qty;
            // Given quantities are cut to whole shares, 10.7 to 10, and do not depend on the
            // position's size.
            qty[i] = (std::isfinite(q) && q > 0 && q < 2e9) ? qint64(q) : 0;
        }
    }
    const QString defaultText = DefaultText();
    std::vector<CTradeAllocItem> lines;
    lines.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const CAllocRow& entry = tmpl.rows[i];
        CTradeAllocItem line;
        line.m_Sym = row.m_sym;
        line.m_OpenClose = row.m_openClose;
        line.m_ExecPrice = row.m_avgPrice;
        line.m_Dest = destination;
        line.m_Qty = qint32(qty[i]);
        // Buy to cover has no side letter of its own in the result: whether the label matches or
        // ParseSideText answers C, the line gets side B plus the flag.
        if (row.m_sideText == BuyCoverText()) {
            line.m_Side = 'B';
            line.m_Flags |= BuyToCoverFlag;
        } else {
            const char16_t side = ParseSideText(row.m_sideText);
            line.m_Side = side == u'C' ? 'B' : char(side);
            if (side == u'C') line.m_Flags |= BuyToCoverFlag;
        }
        // An empty account, or the "same" text, means the account the position is in.
        line.m_Acct = (entry.m_acct.isEmpty() || entry.m_acct == SameText()) ? row.m_acct : entry.m_acct;
        line.m_BoAcct = entry.m_boAcct.compare(defaultText, Qt::CaseInsensitive) == 0 ? QString() : entry.m_boAcct;
        line.m_CommName = entry.m_commName == defaultText ? QString() : entry.m_commName;
        line.m_CommRate = entry.m_rate;
        line.m_CommType = CommTypeFromText(entry.m_typeText);
        // The mark needs both the caller's permission and the template row's own setting.
        if (solicitedAllowed && entry.m_solicited) line.m_Flags |= SolicitedFlag;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace Allocation
