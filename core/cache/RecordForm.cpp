/*
 * Writes and parses "tag=value~" records, reads and writes the files that hold them, and builds
 * the small record classes on both. The Append functions add to the end of the caller's string, so
 * a record is made by calling them one after another; ReadFields goes the other way and hands each
 * field to a callback that picks the member by its tag. A file comes in through ReadBytesLogged
 * and DecodeLines as a list of lines, and goes out through EncodeLines and WriteBytes. Nothing is
 * kept between calls except what the record objects hold.
 */
#include "core/cache/RecordForm.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/session/KeptLog.h"
#include "core/trading/SymbolListFile.h"
#include "platform/RegularFile.h"
#include "platform/WireFormat.h"
#include "protocol/texts/SmallUtils.h"

namespace RecordForm {

namespace {
void AppendTag(QString& out, int tag)
{
    out += QString::number(tag);
    out += u'=';
}
} // namespace

void AppendText(QString& out, int tag, QStringView value)
{
    if (value.isEmpty()) return;
    // The tag goes in before the value is filtered, so mark is the place to cut back to when every
    // character is dropped: a value of "~~" leaves out as it was, without an empty field.
    const qsizetype mark = out.size();
    AppendTag(out, tag);
    const qsizetype start = out.size();
    for (const QChar c : value)
        if (c != u'~' && c != u'\r' && c != u'\n' && c != QChar(0)) out += c;
    if (out.size() == start) {
        out.truncate(mark); // nothing left to write
        return;
    }
    out += u'~';
}

qsizetype AppendText(QString& out, int tag, QStringView value, qsizetype maxField)
{
    const qsizetype mark = out.size();
    AppendText(out, tag, value);
    if (out.size() - mark > maxField) {
        const qsizetype tagLength = QString::number(tag).size() + 1;
        // Room is needed for the tag, '=', one character and '~'. With tag 12 and value "ABCDEFG"
        // the field has 11 characters; a maxField of 6 leaves 6 - 3 - 1 = 2 for the value and
        // gives "12=AB~", while a maxField of 4 leaves 0 and the field is taken out again.
        if (maxField - tagLength - 1 <= 0) {
            out.truncate(mark);
        } else {
            out.truncate(mark + maxField - 1);
            out += u'~';
        }
    }
    return out.size() - mark;
}

void AppendChar(QString& out, int tag, char16_t value)
{
    // These characters would end the field or the line early, so the field is dropped whole, tag
    // included.
    if (value == 0 || value == u'~' || value == u'\r' || value == u'\n') return;
    AppendTag(out, tag);
    out += QChar(value);
    out += u'~';
}

void AppendInt(QString& out, int tag, qint64 value)
{
    AppendTag(out, tag);
    out += QString::number(value);
    out += u'~';
}

namespace {
// "%.*lf" of the value nudged by 1e-15; a small negative that rounds to "-0.00" is written without
// its sign, so that it reads back as the zero it is written as.
QString FixedText(double value, int decimals)
{
    // The nudge lifts a value stored just under a half: 2.675 is held as 2.67499... and would
    // print as 2.67. From 16 upwards 1e-15 is less than half the step between doubles, so the sum
    // is the value itself. Zero takes the other branch, which also turns a negative zero into a
    // plain one.
    QString text = Wire::FormatDoubleText(value != 0 ? value + 1e-15 : 0.0, decimals, 'f');
    if (text.startsWith(u'-') &&
        std::all_of(text.begin() + 1, text.end(), [](QChar c) { return c == u'0' || c == u'.'; }))
        text.remove(0, 1);
    return text;
}
} // namespace

void AppendReal2(QString& out, int tag, double value)
{
    AppendTag(out, tag);
    out += FixedText(value, 2);
    out += u'~';
}

void AppendReal(QString& out, int tag, double value)
{
    AppendTag(out, tag);
    // Ten significant digits, not ten decimals, and no nudge: 1234567.891234 is written as
    // 1234567.891.
    out += Wire::FormatDoubleText(value, 10, 'g');
    out += u'~';
}

void AppendReal6(QString& out, int tag, double value)
{
    AppendTag(out, tag);
    out += FixedText(value, 6);
    out += u'~';
}

void CutRecord(QString& record, int maxChars)
{
    if (record.size() <= maxChars) return;
    // The search starts at the last index that may stay. For "1=AB~2=CD~" and a limit of 7 it runs
    // back from index 6 to the '~' at 4 and keeps "1=AB~"; when no field ends within the limit the
    // record becomes empty.
    const qsizetype end = record.lastIndexOf(u'~', maxChars - 1);
    record.truncate(end < 0 ? 0 : end + 1);
}

bool ReadFields(QStringView text, const std::function<void(int, const QString&)>& field)
{
    int tag = 0;
    QString value;
    for (;;) {
        const int n = ParseTagValueField(text, tag, value, MaxValue);
        // Zero ends the read as complete, a negative count as malformed. Fields before the
        // malformed one have already been passed on, so a caller that gets false may hold a partly
        // filled record.
        if (n <= 0) return n == 0;
        field(tag, value);
        text = text.mid(n);
    }
}

int ToInt(const QString& value)
{
    return Wire::ToInt(value);
}

double ToReal(const QString& value)
{
    return Wire::ToDouble(value);
}

} // namespace RecordForm

namespace DataFile {

namespace {
bool IsLeadingBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}
} // namespace

QStringList DecodeLines(const QByteArray& bytes, int maxLine)
{
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else {
        // Text without any mark is taken as UTF-16 too. The division drops an odd last byte, and
        // each unit is put together low byte first, so the result does not depend on the machine's
        // byte order.
        qsizetype at = bytes.startsWith("\xFF\xFE") ? 2 : 0;
        const qsizetype units = (bytes.size() - at) / 2;
        text.resize(units);
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        for (qsizetype i = 0; i < units; ++i, at += 2)
            out[i] = char16_t(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
    }
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = n;
        qsizetype from = start;
        qsizetype to = end;
        while (from < to && IsLeadingBlank(text[from]))
            ++from;
        // A zero character ends the line's text, as it does a C string (looked for within the
        // line only, so that the whole read stays linear).
        const qsizetype nul = QStringView(text).sliced(from, to - from).indexOf(QChar(0));
        if (nul >= 0) to = from + nul;
        // CR LF, and every CR that ends the text: written back, no line could keep them.
        while (to > from && text[to - 1] == u'\r')
            --to;
        // The length is tested after trimming, so leading blanks and the final CRs do not count
        // towards maxLine.
        if (to > from && to - from <= maxLine) lines.append(text.mid(from, to - from));
        start = end + 1;
    }
    return lines;
}

ReadResult ReadBytes(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    // A pipe or a device would hold the reader (and the start-up) for as long as it likes.
    return RegularFile::ReadAll(path, bytes, maxBytes);
}

bool ReadBytesLogged(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    return RegularFile::ReadAllLogged(path, bytes, maxBytes);
}

bool ReadLines(const QString& path, int maxLine, QStringList& lines)
{
    lines.clear();
    QByteArray bytes;
    if (!ReadBytesLogged(path, bytes, MaxFileBytes)) return false;
    lines = DecodeLines(bytes, maxLine);
    return true;
}

QByteArray EncodeLines(const QStringList& lines)
{
    // The form of a symbol list file.
    return SymbolListFile::EncodeLines(lines);
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    return RegularFile::WriteAll(path, bytes);
}

bool CopyOver(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isFile()) return false;
    // Canonical paths follow links, so a link to the same file is noticed. A missing target has an
    // empty canonical path, which cannot equal that of the existing source.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return true;
    QByteArray bytes;
    return ReadBytesLogged(from, bytes) && WriteBytes(to, bytes);
}

bool WriteLines(const QString& path, const QStringList& lines)
{
    return WriteBytes(path, EncodeLines(lines));
}

bool AppendBytes(const QString& path, const QByteArray& bytes)
{
    QFile f;
    if (RegularFile::OpenForAppend(path, f) != RegularFile::Opened::Yes) return false;
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    // The error is read after the close, because closing can itself fail after a good flush.
    return ok && f.error() == QFileDevice::NoError;
}

// An existing path is judged by its canonical form, so a link that leads outside is refused. A
// missing file has no canonical form; its absolute path is cleaned instead, which resolves ".."
// before the test. The path comes back as it was given.
QString ProgramFile(const QString& path)
{
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    const auto inside = [](const QString& file, QString folder) {
        if (file.isEmpty() || folder.isEmpty()) return false;
        // Without the final slash a folder "/app" would also match "/application/x".
        if (!folder.endsWith(u'/')) folder += u'/';
        return file.startsWith(folder);
    };
    // A missing file is left to its reader, which says that it cannot open it.
    const bool ok = info.exists() ? inside(info.canonicalFilePath(), QDir::current().canonicalPath()) && info.isFile()
                                  : inside(QDir::cleanPath(info.absoluteFilePath()), QDir::current().absolutePath());
    if (ok) return path;
    WriteLogOrKeep(QStringLiteral("Not read: %1 is not a file in the program folder").arg(path));
    return {};
}

bool IsPlainName(const QString& name)
{
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
    if (name.isEmpty() || name == u"." || name.contains(QLatin1String(".."))) return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

} // namespace DataFile

// ---------------------------------------------------------------- records

using namespace RecordForm;

// Members whose tags do not occur keep their values, so an object that is used again needs Reset
// before the next record.
bool CListExchInfo::ParseText(QStringView text)
{
    return ReadFields(text, [this](int tag, const QString& v) {
        switch (tag) {
        case 1: m_ListExch = v; break;
        case 2: m_Inst = v.at(0).unicode(); break;
        case 3: m_Dest = v; break;
        case 4: m_CoverDest = v; break;
        default: break;
        }
    });
}

QString CListExchInfo::FormatText() const
{
    QString out;
    AppendText(out, 1, m_ListExch);
    AppendText(out, 3, m_Dest);
    AppendText(out, 4, m_CoverDest);
    AppendChar(out, 2, m_Inst);
    return out;
}

QString CListExchInfo::Key() const
{
    QString key = m_ListExch;
    key += u'_';
    key += QChar(m_Inst);
    return key;
}

bool CLocalAcctInfo::ParseText(QStringView text)
{
    return ReadFields(text, [this](int tag, const QString& v) {
        switch (tag) {
        case 1: m_Acct = v; break;
        case 2: m_PeakA = ToReal(v); break;
        case 3: m_PeakB = ToReal(v); break;
        case 4: m_PeakC = ToReal(v); break;
        default: break;
        }
    });
}

// The peaks are rounded to two decimals on the way out: 10.126 reads back as 10.13.
QString CLocalAcctInfo::FormatText() const
{
    QString out;
    AppendText(out, 1, m_Acct);
    AppendReal2(out, 2, m_PeakA);
    AppendReal2(out, 3, m_PeakB);
    AppendReal2(out, 4, m_PeakC);
    return out;
}

void CMasterGroup::Reset()
{
    m_count1 = 0;
    m_count2 = 0;
    m_flag = true;
    for (int i = 0; i < 4; ++i) {
        m_sum[i] = 0;
        m_pct[i] = 0;
    }
    m_realized = m_unrealized = m_totalPnl = m_marketValue = 0;
    // The list is emptied without deleting its items. Name, members, limits and peaks are left
    // alone here.
    m_memberTotals.clear();
}

namespace {
// Position i ties a tag to its array element: m_Limit[1] is field 5 and m_Peak[1] is field 9.
// ParseText and FormatText share both tables, and changing an entry would make stored files read
// into the wrong element.
constexpr int kLimitTags[4] = {2, 5, 6, 7};
constexpr int kPeakTags[4] = {3, 9, 10, 11};
} // namespace

bool CMasterGroup::ParseText(QStringView text)
{
    return ReadFields(text, [this](int tag, const QString& v) {
        if (tag == 1) {
            m_Name = v;
        } else if (tag == 4) {
            // Each member is a field of its own with the same tag. They are appended and Reset
            // does not clear them, so parsing twice into one group doubles the list.
            m_Members.append(v);
        } else if (tag == 8) {
            m_MemberKind = ToInt(v);
        } else {
            for (int i = 0; i < 4; ++i) {
                if (tag == kLimitTags[i]) m_Limit[i] = ToReal(v);
                if (tag == kPeakTags[i]) m_Peak[i] = ToReal(v);
            }
        }
    });
}

QString CMasterGroup::FormatText() const
{
    QString out;
    AppendText(out, 1, m_Name);
    AppendInt(out, 8, m_MemberKind);
    for (int i = 0; i < 4; ++i)
        AppendReal2(out, kLimitTags[i], m_Limit[i]);
    for (int i = 0; i < 4; ++i)
        AppendReal2(out, kPeakTags[i], m_Peak[i]);
    // Members come last, after the name, limits and peaks. Each is built apart so that its length
    // is known before it is added: at 1015 characters a 10-character field would make 1025, over
    // 1023, and the loop stops. Later, shorter members are not tried, so what is written is the
    // start of the list.
    for (const QString& member : m_Members) {
        QString field;
        AppendText(field, 4, member);
        if (out.size() + field.size() > MaxRecord) break; // the reader would drop the line
        out += field;
    }
    return out;
}

bool CSymInfoItem::Parse(QStringView text)
{
    return ReadFields(text, [this](int tag, const QString& v) {
        if (tag == 1) m_Sym = v;
        if (tag == 2) m_LastQty = ToInt(v);
    });
}

// The quantity is written even at zero, so a cleared item gives "2=0~".
QString CSymInfoItem::Format() const
{
    QString out;
    AppendText(out, 1, m_Sym);
    AppendInt(out, 2, m_LastQty);
    return out;
}
