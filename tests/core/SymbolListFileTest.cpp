// Symbol list files: the lines of each byte order and mark, NULs, CRs, blank lines and long lines;
// the symbol lines without titles and blank rows; the written form read back.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/trading/SymbolListFile.h"

namespace {

// Two helpers turn text into UTF-16 bytes, mark first, and these go through DecodeLines beside raw
// UTF-8 and plain bytes to give the expected lines. SymbolLines then runs on lines already
// decoded, and WriteSymbols and ReadSymbols meet on one file in a temporary directory. Utf16Le
// serves twice: as input for the decoder and as the exact bytes EncodeLines must give.
QByteArray Utf16Le(const QString& text, bool mark = true)
{
    QByteArray out = mark ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

QByteArray Utf16Be(const QString& text)
{
    QByteArray out("\xFE\xFF", 2);
    for (QChar c : text) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xFF));
    }
    return out;
}

TEST(SymbolListFile, DecodesEachFormAndKeepsLinesBounded)
{
    // A NUL inside IBM vanishes without ending the line, a lone byte after the last 16-bit unit is
    // dropped, and a line of spaces counts as blank while the tab before MSFT stays.
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"little-endian", Utf16Le(QStringLiteral("IBM\r\n*Tech\r\n~~~\r\nMSFT\r\n")), {"IBM", "*Tech", "~~~", "MSFT"}},
        {"big-endian", Utf16Be(QStringLiteral("IBM\nMSFT")), {"IBM", "MSFT"}},
        {"utf-8 with its mark", QByteArray("\xEF\xBB\xBFIBM\nBRK.B\n"), {"IBM", "BRK.B"}},
        {"plain", QByteArray("\nIBM\r\r\n  \n\tMSFT"), {"IBM", "\tMSFT"}},
        {"NULs", Utf16Le(QStringLiteral("I") + QChar(0) + QStringLiteral("BM\n")), {"IBM"}},
        {"odd byte", Utf16Le(QStringLiteral("IBM")) + 'x', {"IBM"}},
        {"empty", QByteArray(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SymbolListFile::DecodeLines(c.bytes, SymbolListFile::MaxLine), c.lines) << c.name;
    // A long line is cut, not split; bytes past the limit are not read.
    const QByteArray longLine = QByteArray(400, 'A') + "\nB";
    EXPECT_EQ(SymbolListFile::DecodeLines(longLine, 50), (QStringList{QString(50, u'A'), "B"}));
    // Five bytes cover IBM, the line end and M, so the last line is just the start of MSFT.
    EXPECT_EQ(SymbolListFile::DecodeLines("IBM\nMSFT", 50, 5), (QStringList{"IBM", "M"}));
}

TEST(SymbolListFile, SymbolLinesLeaveTitlesAndBlankRowsOut)
{
    // Blanks around a row do not hide what it is: " *Banks" is still a title and "~~~ " still a
    // blank row. "~~~x" is kept, as more than the three tildes stand in it.
    EXPECT_EQ(SymbolListFile::SymbolLines({"*Tech", "~~~", " IBM ", "~~~x", " *Banks", "~~~ ", "XYZ.B"}),
              (QStringList{"IBM", "~~~x", "XYZ.B"}));
}

TEST(SymbolListFile, WrittenFilesReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.stk"));
    // The null entry writes no line. CR and LF are taken out of an entry, or "A\r\nB" would read
    // back as two symbols.
    ASSERT_TRUE(SymbolListFile::WriteSymbols(path, {"MSFT", QString(), "IBM", "A\r\nB"}));
    QStringList back;
    ASSERT_TRUE(SymbolListFile::ReadSymbols(path, back));
    EXPECT_EQ(back, (QStringList{"MSFT", "IBM", "AB"}));
    EXPECT_EQ(SymbolListFile::EncodeLines({"IBM"}), Utf16Le(QStringLiteral("IBM\r\n")));
    // back still holds three symbols from the read above, so a failed read has to empty it.
    EXPECT_FALSE(SymbolListFile::ReadSymbols(dir.filePath(QStringLiteral("none.stk")), back));
    EXPECT_TRUE(back.isEmpty());
    EXPECT_FALSE(SymbolListFile::WriteSymbols(dir.filePath(QStringLiteral("no/such/list.stk")), {"IBM"}));
}

} // namespace
