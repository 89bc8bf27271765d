// The market alerts list keeps its colours and font under each build's own keys: "SkinMdxStatusBack"
// and "MdxStatusSkinFont" in the standard build, "MdxStatusBack" and "MdxStatusFont" in the unskinned
// build, each with its build's defaults; a save writes only the saving build's keys.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/BuildVariant.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/alerts/MdxView.h"

namespace {

// Each pass seeds only the other build's keys, so the first load must fall back to defaults; a
// save and a load into a second view then check the round trip.
TEST(MdxBuildKeys, EachBuildReadsAndWritesItsOwnKeys)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("$JuxLast.ini"));
    const QString section = QStringLiteral("MdxStatus-1");
    const struct {
        bool unskinned;
        const char *back, *otherBack, *font, *otherFont;
        COLORREF backDefault, buyDefault;
    } cases[] = {
        {false, "SkinMdxStatusBack", "MdxStatusBack", "MdxStatusSkinFont", "MdxStatusFont", RGB(24, 24, 24),
         RGB(88, 184, 254)},
        {true, "MdxStatusBack", "SkinMdxStatusBack", "MdxStatusFont", "MdxStatusSkinFont", RGB(255, 255, 224),
         RGB(0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unskinned ? "unskinned" : "standard");
        // Declared ahead of both views, so every load and save of the pass runs during its
        // lifetime.
        ScopedBuild build(c.unskinned);
        // Both passes share one file and section. Without this, the "10 20 30" seeded under
        // MdxStatusBack in the standard pass would be the unskinned pass's own colour, in place of
        // its default 255, 255, 224.
        Ini::DeleteSection(section, file);
        // This colour differs from both defaults, so a load that took the wrong key fails the
        // check on m_colours[0].
        Ini::WriteString(section, QString::fromLatin1(c.otherBack), QStringLiteral("10 20 30"), file);
        Ini::WriteString(section, QString::fromLatin1(c.otherFont),
                         QStringLiteral("DejaVu Sans,13,1,0,0,0,0,0,0,1,3,2,1,34"), file);
        CMdxView view;
        view.LoadSettings(section, file, true);
        EXPECT_EQ(view.m_colours[0], c.backDefault);
        EXPECT_EQ(view.m_colours[2], c.buyDefault);
        EXPECT_FALSE(view.m_hasFont) << "without a font of this build the list keeps the program's";
        view.m_hasFont = true;
        view.m_font = QFont(QStringLiteral("DejaVu Sans"), 11);
        view.SaveSettings(section, file, true);
        // The seeded text must survive; a save that wrote both keys would replace it with the
        // default colour.
        EXPECT_EQ(Ini::ReadString(section, QString::fromLatin1(c.otherBack), QString(), file), "10 20 30");
        EXPECT_EQ(ParseIniColor(Ini::ReadString(section, QString::fromLatin1(c.back), QString(), file)), c.backDefault);
        EXPECT_TRUE(Ini::ReadString(section, QString::fromLatin1(c.font), QString(), file).startsWith(u"DejaVu Sans,"));
        // A fresh view, because m_hasFont was set by hand on the first one and would prove nothing
        // about loading.
        CMdxView back;
        back.LoadSettings(section, file, true);
        EXPECT_TRUE(back.m_hasFont);
        EXPECT_EQ(back.m_font.family(), QStringLiteral("DejaVu Sans"));
    }
}

} // namespace
