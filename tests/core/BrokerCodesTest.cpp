// Broker code files and the entry editor's checks: the lines a file keeps and drops, a name's
// commas, a code's comma, the bounds, the order of the refusals, the sort and the lookup's rows.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/TestFiles.h"
#include "core/cache/BrokerCodes.h"

namespace {

// Follows a broker code row from a line of text to a file and back, then through the editor's
// checks and the lookup. The comma rule links these steps: the name is the last field of a line
// and may hold commas, while one inside the exchange or the code would move the split, so the
// editor refuses it there. The helper below builds the expected file independently of the writer,
// so a change of encoding shows up as a difference in bytes.
QByteArray BrokerFileBytes(const QString& text)
{
    // The file is UTF-16 with the low byte first, opened by the mark FF FE. The letter B, 0x0042,
    // is therefore written as 42 00.
    QByteArray out("\xFF\xFE", 2);
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

TEST(BrokerCodesTest, LinesKeptAndDropped)
{
    // Only the first two commas split a line; everything after them is the name. All three fields
    // must be there and not empty. For a dropped line the row isn't compared, so nothing is
    // promised about what it then holds.
    const struct {
        const char* line;
        bool kept;
        const char *exch, *code, *name;
    } cases[] = {
        {"BR,12,Banco Um", true, "BR", "12", "Banco Um"},
        {"BR,3,Name, with, commas", true, "BR", "3", "Name, with, commas"},
        {"BR,1,2,Split", true, "BR", "1", "2,Split"}, // a code's comma splits its line
        {",1,No exchange", false, "", "", ""},
        {"BR,,No code", false, "", "", ""},
        {"BR,5,", false, "", "", ""},
        {"BR 5 Name", false, "", "", ""},
    };
    for (const auto& c : cases) {
        CBrokerCodeRow row;
        EXPECT_EQ(BrokerCodes::ParseLine(QString::fromUtf8(c.line), row), c.kept) << c.line;
        if (!c.kept) continue;
        EXPECT_EQ(row,
                  (CBrokerCodeRow{QString::fromUtf8(c.exch), QString::fromUtf8(c.code), QString::fromUtf8(c.name)}));
    }
    CBrokerCodeRow row;
    // A field one character over its bound drops the whole line; it isn't shortened to fit. A name
    // of exactly MaxName characters is still kept.
    const QString longCode(CBrokerCodeRow::MaxCode + 1, u'X'), longName(CBrokerCodeRow::MaxName + 1, u'N');
    EXPECT_FALSE(BrokerCodes::ParseLine(QStringLiteral("BR,%1,Name").arg(longCode), row));
    EXPECT_FALSE(BrokerCodes::ParseLine(QStringLiteral("BR,1,%1").arg(longName), row));
    EXPECT_TRUE(BrokerCodes::ParseLine(QStringLiteral("BR,1,%1").arg(longName.left(CBrokerCodeRow::MaxName)), row));
}

TEST(BrokerCodesTest, FileRoundTripKeepsOrderAndCommasInNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("$JuxBrokerCodes.dat"));
    // Zeta stands before Alfa on purpose: a writer or reader that sorted the rows would fail the
    // comparison.
    const std::vector<CBrokerCodeRow> rows = {{QStringLiteral("BR"), QStringLiteral("9"), QStringLiteral("Zeta, S.A.")},
                                              {QStringLiteral("BR"), QStringLiteral("1"), QStringLiteral("Alfa")}};
    ASSERT_TRUE(BrokerCodes::WriteFile(path, rows));
    EXPECT_EQ(ExpectFileBytes(path), BrokerFileBytes(QStringLiteral("BR,9,Zeta, S.A.\nBR,1,Alfa\n")));
    std::vector<CBrokerCodeRow> back;
    ASSERT_TRUE(BrokerCodes::ReadFile(path, back));
    EXPECT_EQ(back, rows);
    // The list still holds the two rows read above. A failed read must empty it, so a caller can't
    // take old rows for the content of the missing file.
    EXPECT_FALSE(BrokerCodes::ReadFile(QDir(dir.path()).filePath(QStringLiteral("missing.dat")), back));
    EXPECT_TRUE(back.empty());
}

TEST(BrokerCodesTest, EditorRefusalsInOrder)
{
    using R = BrokerCodes::Refusal;
    using F = BrokerCodes::Field;
    // With everything empty the name is reported first, then the exchange, then the code, and the
    // focus names the field to correct. A comma is refused in the exchange and in the code but
    // accepted in the name, as in Name, Inc., which matches how a line is split.
    const struct {
        const char *exch, *code, *name;
        R refusal;
        F focus;
    } cases[] = {
        {"", "", "", R::NameEmpty, F::Name},          {"", "", "Name", R::ExchEmpty, F::Exch},
        {"BR", "", "Name", R::CodeEmpty, F::Code},    {"B,R", "1", "Name", R::ExchComma, F::Exch},
        {"BR", "1,2", "Name", R::CodeComma, F::Code}, {"BR", "12", "Name, Inc.", R::None, F::None},
    };
    for (const auto& c : cases) {
        F focus = F::None;
        EXPECT_EQ(BrokerCodes::Check({QString::fromUtf8(c.exch), QString::fromUtf8(c.code), QString::fromUtf8(c.name)},
                                     focus),
                  c.refusal)
            << c.exch << "|" << c.code << "|" << c.name;
        EXPECT_EQ(focus, c.focus);
    }
    F focus = F::None;
    // The length has a refusal of its own, and the focus still points at the field that is too
    // long.
    EXPECT_EQ(BrokerCodes::Check(
                  {QStringLiteral("BR"), QString(CBrokerCodeRow::MaxCode + 1, u'1'), QStringLiteral("N")}, focus),
              R::TooLong);
    EXPECT_EQ(focus, F::Code);
}

TEST(BrokerCodesTest, SortAndLookupRows)
{
    std::vector<CBrokerCodeRow> rows = {{QStringLiteral("BR"), QStringLiteral("3"), QStringLiteral("beta")},
                                        {QStringLiteral("br"), QStringLiteral("4"), QStringLiteral("Alfa")},
                                        {QStringLiteral("BR"), QStringLiteral("5"), QStringLiteral("Gama")},
                                        {QStringLiteral("US"), QStringLiteral("6"), QStringLiteral("Delta")}};
    // Only rows whose exchange is exactly BR are taken, and they come back sorted by name: beta
    // precedes Gama in the input and follows it in the result.
    const std::vector<CBrokerCodeRow> lookup = BrokerCodes::LookupRows(rows);
    ASSERT_EQ(lookup.size(), 2u);                        // "br" is not "BR"
    EXPECT_EQ(lookup[0].m_name, QStringLiteral("Gama")); // capitals sort before small letters
    EXPECT_EQ(lookup[1].m_name, QStringLiteral("beta"));
    // This sort keeps all four rows, whatever their exchange. By character code the order is Alfa,
    // Delta, Gama, beta, which puts beta at index 3.
    BrokerCodes::SortByName(rows);
    EXPECT_EQ(rows[0].m_name, QStringLiteral("Alfa"));
    EXPECT_EQ(rows[3].m_name, QStringLiteral("beta"));
    EXPECT_EQ(BrokerCodes::Key(QStringLiteral("BR"), QStringLiteral("12")), QStringLiteral("BR_12"));
    EXPECT_TRUE(BrokerCodes::LookupRows({}).empty());
}

} // namespace
