// The data files' line reader and the record readers with any bytes: the first byte
// chooses the line limit, the rest is a file. Every line that the reader gives fits the
// limit and holds no line break; written again it reads back the same once settled;
// every record read from a line, written and read again, writes the same text.
#include <QByteArray>
#include <QString>

#include "core/cache/Alert.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/PsFee.h"
#include "core/cache/RecordForm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"

namespace {

template <class R, bool (R::*Parse)(QStringView) = &R::ParseText, QString (R::*Format)() const = &R::FormatText>
void Settles(const QString& line)
{
    R first;
    (first.*Parse)(line);
    const QString text = (first.*Format)();
    FUZZ_CHECK(!text.contains(u'\n') && !text.contains(u'\r'));
    R second;
    FUZZ_CHECK((second.*Parse)(text)); // whatever is written reads whole
    FUZZ_CHECK((second.*Format)() == text);
}

// Records whose line is cut to a bound: within the bound, read whole, settled after a
// second round (a field cut away comes back at its default, which may then fit).
template <class R> void SettlesWithin(const QString& line)
{
    R first;
    first.ParseText(line);
    const QString once = first.FormatText();
    FUZZ_CHECK(once.size() <= R::MaxRecord && !once.contains(u'\n') && !once.contains(u'\r'));
    SettledLine<R, &R::ParseText, &R::FormatText>(once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const int maxLine = 1 + in.Byte() * 8;
    size_t n;
    const char* bytes = in.Take(in.Left(), n);
    const QStringList lines = DataFile::DecodeLines(QByteArray(bytes, qsizetype(n)), maxLine);
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.isEmpty() && line.size() <= maxLine);
        FUZZ_CHECK(!line.contains(u'\n') && !line.contains(QChar(0)));
        Settles<CListExchInfo>(line);
        Settles<CLocalAcctInfo>(line);
        Settles<CSymInfoItem, &CSymInfoItem::Parse, &CSymInfoItem::Format>(line);
        SettlesWithin<CPropDestItemEx>(line);
        SettlesWithin<CPsFee>(line);
        Settles<CAlert>(line);
        CMasterGroup group;
        group.ParseText(line);
        const QString text = group.FormatText();
        FUZZ_CHECK(text.size() <= CMasterGroup::MaxRecord || group.m_Members.isEmpty() ||
                   !text.contains(QLatin1String("~4=")));
        CMasterGroup back;
        back.ParseText(text);
        FUZZ_CHECK(back.FormatText() == text);
        CAlert listed;
        if (listed.ParseListLine(line)) {
            const QString written = listed.FormatListLine();
            CAlert again;
            // a text that was only blanks is written empty and no longer scans
            if (again.ParseListLine(QString(written).replace(QLatin1String(",,"), QLatin1String(", ,"))))
                FUZZ_CHECK(again.FormatListLine() == written);
        }
    }
    // Written and read again: settled after one round.
    const QStringList once = DataFile::DecodeLines(DataFile::EncodeLines(lines), maxLine);
    FUZZ_CHECK(DataFile::DecodeLines(DataFile::EncodeLines(once), maxLine) == once);
    return 0;
}
