// clsIniFile: reads cut at 254 characters, the default, NULs, the single-byte code page, listing,
// CLngDefault and the window positions with their screen margin.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "addons/common/util/AddonForms.h"
#include "addons/common/util/AddonIniFile.h"
#include "platform/IniFile.h"

namespace {

// Checks clsIniFile against a real file in a temporary folder made anew for each test. Path,
// section and key are selected first, and reads, writes and deletes then act on that selection, so
// the order of the setters matters throughout. Raw goes to the same file through Ini::ReadString,
// which tells what was stored from what clsIniFile hands back. The position test compares twips in
// the file with pixels on the widget.
class AddonIniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini.SetPath(dir.filePath(QStringLiteral("basket.ini")));
        ini.SetSection(QStringLiteral("General"));
    }
    // Gives "-" for a key that is not there, so a missing key differs from an empty one. It
    // follows the current path and section but leaves the selected key alone.
    QString Raw(const char* key)
    {
        return Ini::ReadString(ini.Section(), QLatin1String(key), QStringLiteral("-"), ini.Path());
    }

    QTemporaryDir dir;
    clsIniFile ini;
};

TEST_F(AddonIniFileTest, ValuesDefaultsAndTheCut)
{
    ini.SetKey(QStringLiteral("Missing"));
    EXPECT_EQ(ini.Value(), QString());
    ini.SetDefault(QStringLiteral("FAIL"));
    EXPECT_EQ(ini.Value(), QStringLiteral("FAIL"));
    ini.SetKey(QStringLiteral("Empty"));
    // The default is still "FAIL" here: a key stored empty must give the empty text and not the
    // default.
    ini.SetValue(QString());
    EXPECT_TRUE(ini.Success());
    EXPECT_EQ(ini.Value(), QString());

    ini.SetKey(QStringLiteral("Nul"));
    ini.SetValue(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    EXPECT_EQ(ini.Value(), QStringLiteral("ab"));

    ini.SetKey(QStringLiteral("Long"));
    // The cut belongs to reading: the file keeps all 300 characters, Value gives the first 254.
    const QString text = QString(300, QLatin1Char('x'));
    ini.SetValue(text);
    EXPECT_EQ(Raw("Long"), text);
    EXPECT_EQ(ini.Value(), text.left(254));
    // A default is cut the same way.
    ini.SetKey(QStringLiteral("Missing"));
    ini.SetDefault(text);
    EXPECT_EQ(ini.Value().size(), 254);

    // Through the single-byte code page: what it lacks becomes "?".
    ini.SetKey(QStringLiteral("Text"));
    ini.SetValue(QStringLiteral("Caf\u00e9 \u4e2d"));
    EXPECT_EQ(ini.Value(), QStringLiteral("Caf\u00e9 ?"));
}

TEST_F(AddonIniFileTest, DeletesAndLists)
{
    for (const char* section : {"One", "Two"})
        for (const char* key : {"A", "B"}) {
            ini.SetSection(QLatin1String(section));
            ini.SetKey(QLatin1String(key));
            ini.SetValue(QStringLiteral("1"));
        }
    QStringList list;
    // Starts at a value no listing can give, so the call itself must set it.
    qint32 count = -1;
    ini.EnumerateAllSections(list, count);
    EXPECT_EQ(list, QStringList({"One", "Two"}));
    EXPECT_EQ(count, 2);
    // Each name is closed by a NUL, the last one too, with no second NUL at the end.
    EXPECT_EQ(ini.Sections(), QStringLiteral("One") + QChar(0) + QStringLiteral("Two") + QChar(0));
    ini.EnumerateCurrentSection(list, count);
    EXPECT_EQ(list, QStringList({"A", "B"}));
    // The loop left "Two" as the current section, so this key and the section deleted below are
    // both of "Two"; "One" must stay whole.
    ini.SetKey(QStringLiteral("A"));
    ini.DeleteKey();
    EXPECT_TRUE(ini.Success());
    ini.EnumerateCurrentSection(list, count);
    EXPECT_EQ(list, QStringList({"B"}));
    ini.DeleteSection();
    ini.EnumerateAllSections(list, count);
    EXPECT_EQ(list, QStringList({"One"}));
    // "Two" is still selected though it was just deleted, so this makes it again from key=value
    // entries, each closed by a NUL.
    ini.SetINISection(QStringLiteral("X=1") + QChar(0) + QStringLiteral("Y=2") + QChar(0));
    ini.EnumerateCurrentSection(list, count);
    EXPECT_EQ(list, QStringList({"X", "Y"}));
}

TEST_F(AddonIniFileTest, AWriteTheStoreRefusesIsNoSuccess)
{
    // The folders of this path do not exist, so the write cannot make its file. Return code 0
    // means failure here, and Success follows it.
    ini.SetPath(dir.filePath(QStringLiteral("no/such/folder/basket.ini")));
    ini.SetKey(QStringLiteral("A"));
    ini.SetValue(QStringLiteral("1"));
    EXPECT_EQ(ini.LastReturnCode(), 0);
    EXPECT_FALSE(ini.Success());
}

TEST(AddonIniFile, CLngDefault)
{
    struct Case {
        const char* text;
        qint32 expected;
    };
    // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14. Blanks around the number are
    // accepted, but trailing letters, an empty text, nan or a value beyond 32 bits give the
    // default. The lowest value is written as a subtraction because 2147483648 does not fit an int
    // literal.
    const Case cases[] = {{"12", 12},
                          {"12.5", 12},
                          {"13.5", 14},
                          {" 7 ", 7},
                          {"-2.5", -2},
                          {"FAIL", -99},
                          {"", -99},
                          {"3000000000", -99},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1},
                          {"1e3", 1000},
                          {"12abc", -99},
                          {"nan", -99}};
    for (const Case& c : cases)
        EXPECT_EQ(clsIniFile::CLngDefault(QLatin1String(c.text), -99), c.expected) << c.text;
}

TEST_F(AddonIniFileTest, FormPositions)
{
    QWidget w;
    // Expected values are worked out from the real twips per pixel, so they hold at any screen
    // scaling.
    const double tx = Twips::PerPixelX(&w);
    w.setGeometry(40, 30, 200, 100);
    ini.SetSection(QStringLiteral("frmMain"));
    // Saving and loading use keys of their own; this one must be selected again after both.
    ini.SetKey(QStringLiteral("Kept"));
    ini.SaveFormPosition(&w);
    EXPECT_TRUE(ini.Success());
    EXPECT_EQ(ini.Key(), QStringLiteral("Kept"));
    EXPECT_EQ(Raw("Maximised"), QStringLiteral("0"));
    EXPECT_EQ(Raw("Left"), QString::number(qRound(w.x() * tx)));
    EXPECT_EQ(Raw("Width"), QString::number(qRound(200 * tx)));

    // A maximised window writes only the flag.
    w.setGeometry(10, 10, 50, 50);
    w.setWindowState(Qt::WindowMaximized);
    ini.SaveFormPosition(&w);
    EXPECT_EQ(Raw("Maximised"), QStringLiteral("1"));
    // The window was made 50 wide before this save, so a width of 200 still in the file shows that
    // it was not written.
    EXPECT_EQ(Raw("Width"), QString::number(qRound(200 * tx)));

    // Back where it was, and maximised.
    QWidget back;
    back.setGeometry(0, 0, 20, 20);
    ini.LoadFormPosition(&back, 0, 0);
    EXPECT_EQ(back.width(), 200);
    EXPECT_EQ(back.height(), 100);
    EXPECT_TRUE(back.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(ini.Key(), QStringLiteral("Kept"));
    EXPECT_EQ(ini.Default(), QString());

    // Nothing stored: its own position, pulled on the screen by the 4-pixel margin.
    ini.SetSection(QStringLiteral("Other"));
    QWidget fresh;
    fresh.setGeometry(0, 0, 120, 80);
    ini.LoadFormPosition(&fresh, 0, 0);
    EXPECT_EQ(fresh.x(), 4);
    EXPECT_EQ(fresh.y(), 4);
    EXPECT_EQ(fresh.width(), 120);
    EXPECT_FALSE(fresh.windowState() & Qt::WindowMaximized);

    // A stored width below the minimum gives the minimum; off the right edge comes back on.
    ini.SetKey(QStringLiteral("Width"));
    // Stored as 10 pixels against a minimum of 150, which is passed in twips like the stored
    // values.
    ini.SetValue(QString::number(qRound(10 * tx)));
    ini.SetKey(QStringLiteral("Left"));
    ini.SetValue(QString::number(qRound(100000 * tx)));
    ini.LoadFormPosition(&fresh, qRound(150 * tx), 0);
    EXPECT_EQ(fresh.width(), 150);
    const double screen = Twips::ScreenWidth(&fresh);
    // The right edge ends 4 pixels short of the screen's: at 1920 pixels, x is 1920 - 4 - 150 =
    // 1766.
    EXPECT_EQ(fresh.x(), qRound((screen - 4 * tx - 150 * tx) / tx));
}

} // namespace
