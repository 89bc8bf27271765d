// The news and market information windows keep their colours under each build's own keys: the
// standard build's names begin with "Skin" and have dark defaults, the unskinned build's do not and
// have light ones. A section written by one build gives the other its own defaults, and a save
// writes only the saving build's keys.
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <type_traits>
#include <gtest/gtest.h>

#include "common/BuildVariant.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/news/FunDataView.h"
#include "windows/news/NewsHeadlineView.h"
#include "windows/news/RssItemList.h"
#include "windows/news/ScannerView.h"

namespace {

// The item list code alone, as both feed windows build on it.
class CPlainItemList : public CRssItemList {
protected:
    QString ColumnTitle(int) const override { return {}; }
    int DefaultWidth(int, int, const QFontMetrics&) const override { return 0; }
    QString CellText(const CRssFeedItem&, int) const override { return {}; }
    bool Less(int, const CRssFeedItem&, const CRssFeedItem&) const override { return false; }
};

struct ViewCase {
    const char* name;
    const char* section;
    const char* key;          // the colour checked, as the unskinned build names it
    COLORREF standardDefault; // its default in each build
    COLORREF unskinnedDefault;
    // Loads the section into a new view and gives the colour back; saves the view into the section.
    std::function<COLORREF(const QString& section, const QString& file)> load;
    std::function<void(const QString& section, const QString& file)> save;
};

CNewsSelection g_selection;

template <class View> std::unique_ptr<View> MakeView()
{
    if constexpr (std::is_same_v<View, CNewsHeadlineView>)
        return std::make_unique<View>(g_selection);
    else
        return std::make_unique<View>();
}

template <class View> void LoadView(View& v, const QString& section, const QString& file)
{
    if constexpr (std::is_same_v<View, CScannerView>)
        v.LoadSettings(section, file, false);
    else
        v.LoadSettings(section, file);
}

template <class View> void SaveView(View& v, const QString& section, const QString& file)
{
    if constexpr (std::is_same_v<View, CScannerView>)
        v.SaveSettings(section, file, false);
    else
        v.SaveSettings(section, file);
}

template <class View>
ViewCase Case(const char* name, const char* section, const char* key, COLORREF standardDefault,
              COLORREF unskinnedDefault, COLORREF (*colour)(const View&))
{
    return {name,
            section,
            key,
            standardDefault,
            unskinnedDefault,
            [colour](const QString& s, const QString& f) {
                const auto v = MakeView<View>();
                LoadView(*v, s, f);
                return colour(*v);
            },
            [](const QString& s, const QString& f) {
                const auto v = MakeView<View>();
                LoadView(*v, s, f);
                SaveView(*v, s, f);
            }};
}

std::vector<ViewCase> Cases()
{
    return {
        Case<CScannerView>("scanner background", "Scanner-1", "BackColor", RGB(92, 92, 92), RGB(192, 192, 192),
                           [](const CScannerView& v) { return v.m_colours[0]; }),
        Case<CFunDataView>("fundamental data background", "FunData-1", "BackColor", RGB(24, 24, 24), RGB(0, 0, 0),
                           [](const CFunDataView& v) { return v.m_colours[CFunDataView::Back]; }),
        Case<CFunDataView>("fundamental data positive change", "FunData-1", "PosTextColor", RGB(64, 255, 64),
                           RGB(0, 255, 0), [](const CFunDataView& v) { return v.m_colours[CFunDataView::PosText]; }),
        Case<CNewsHeadlineView>("news headlines background", "News-1", "NewsBack", RGB(24, 24, 24), RGB(255, 255, 255),
                                [](const CNewsHeadlineView& v) { return v.m_back; }),
        Case<CNewsHeadlineView>("news hot headline", "News-1", "HotBack", RGB(96, 96, 0), RGB(255, 255, 128),
                                [](const CNewsHeadlineView& v) { return v.m_hot; }),
        Case<CPlainItemList>("RSS item list text", "RSS-1", "ItemText", RGB(230, 230, 230), RGB(0, 0, 0),
                             [](const CPlainItemList& v) { return v.m_itemText; }),
    };
}

TEST(NewsBuildKeys, EachBuildReadsItsOwnKeysWithItsOwnDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("$JuxLast.ini"));
    for (const ViewCase& c : Cases()) {
        for (const bool unskinned : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (unskinned ? " (unskinned)" : " (standard)"));
            ScopedBuild build(unskinned);
            const QString section = QString::fromLatin1(c.section);
            const QString plain = QString::fromLatin1(c.key);
            const QString own = unskinned ? plain : QStringLiteral("Skin") + plain;
            const QString other = unskinned ? QStringLiteral("Skin") + plain : plain;
            Ini::DeleteSection(section, file);
            // Nothing stored: this build's default.
            EXPECT_EQ(c.load(section, file), unskinned ? c.unskinnedDefault : c.standardDefault);
            // Only the other build's key: still this build's default, and a save leaves it as it was.
            Ini::WriteString(section, other, QStringLiteral("10 20 30"), file);
            EXPECT_EQ(c.load(section, file), unskinned ? c.unskinnedDefault : c.standardDefault);
            c.save(section, file);
            EXPECT_EQ(Ini::ReadString(section, other, QString(), file), QStringLiteral("10 20 30"));
            EXPECT_EQ(ParseIniColor(Ini::ReadString(section, own, QString(), file)),
                      unskinned ? c.unskinnedDefault : c.standardDefault);
            // This build's own key is read.
            Ini::WriteString(section, own, QStringLiteral("1 2 3"), file);
            EXPECT_EQ(c.load(section, file), RGB(1, 2, 3));
        }
    }
}

// The scanner's grid-line switch and font follow the same rule: "GridLines" and "Font" in the
// unskinned build, where a section without a font keeps the program's.
TEST(NewsBuildKeys, TheScannerKeepsItsGridLinesAndFontUnderItsBuildsKeys)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("$JuxLast.ini"));
    const QString section = QStringLiteral("Scanner-1");
    ScopedBuild build(true);
    Ini::WriteString(section, QStringLiteral("SkinGridLines"), QStringLiteral("0"), file);
    Ini::WriteString(section, QStringLiteral("SkinFont"), QStringLiteral("DejaVu Sans,13,1,0,0,0,0,0,0,1,3,2,1,34"),
                     file);
    CScannerView v;
    v.LoadSettings(section, file, false);
    EXPECT_TRUE(v.m_gridLines);
    EXPECT_FALSE(v.m_hasFont);
    Ini::WriteString(section, QStringLiteral("GridLines"), QStringLiteral("0"), file);
    Ini::WriteString(section, QStringLiteral("Font"), QStringLiteral("DejaVu Sans,13,1,0,0,0,0,0,0,1,3,2,1,34"), file);
    v.LoadSettings(section, file, false);
    EXPECT_FALSE(v.m_gridLines);
    ASSERT_TRUE(v.m_hasFont);
    EXPECT_EQ(v.m_font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(v.m_font.bold());
}

} // namespace
