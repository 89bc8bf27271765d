// The single monitor's two keys that differ between the builds: "Theme" and "GridLines" in the
// unskinned build (defaults 9 and off), "SkinTheme" and "SkinGridLines" (100 and on) in the standard.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/BuildVariant.h"
#include "platform/IniFile.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmSettings.h"

namespace {

TEST(TmBuildKeys, ThemeAndGridLinesOfBothBuilds)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("last.ini"));
    const QString section = QStringLiteral("SingleMonitor-2");
    const struct {
        bool unskinned;
        const char* keys; // "key=value|..."
        int theme;
        bool gridLines;
    } cases[] = {
        {false, "", 100, true},
        {true, "", 9, false},
        {true, "SkinTheme=5|SkinGridLines=1", 9, false},
        {true, "Theme=7|GridLines=1", 7, true},
        {false, "Theme=7|GridLines=0", 100, true},
        {false, "SkinTheme=5|SkinGridLines=0", 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ScopedBuild build(c.unskinned);
        Ini::DeleteSection(section, file);
        for (const QString& pair : QString::fromLatin1(c.keys).split(u'|', Qt::SkipEmptyParts))
            Ini::WriteString(section, pair.section(u'=', 0, 0), pair.section(u'=', 1), file);
        CTmSettings s;
        CTmColumnLayout layout;
        s.Read(section, file, layout);
        EXPECT_EQ(s.SkinTheme, c.theme);
        EXPECT_EQ(s.SkinGridLines, c.gridLines);
        // The save writes this build's form and leaves the other's as it was.
        const QString other =
            Ini::ReadString(section, c.unskinned ? QStringLiteral("SkinTheme") : QStringLiteral("Theme"),
                            QStringLiteral("<none>"), file);
        s.Write(section, file, layout);
        EXPECT_EQ(
            Ini::ReadString(section, c.unskinned ? QStringLiteral("Theme") : QStringLiteral("SkinTheme"), {}, file),
            QString::number(c.theme));
        EXPECT_EQ(Ini::ReadString(section, c.unskinned ? QStringLiteral("SkinTheme") : QStringLiteral("Theme"),
                                  QStringLiteral("<none>"), file),
                  other);
    }
}

} // namespace
