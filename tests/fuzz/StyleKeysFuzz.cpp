// A window section's colour and font keys in both builds, from any desktop file: the colour and
// colour-pair readers and the font reader of each build. Whatever the file says, a font read is a
// proper one, colours are colours, and what the writers write reads back the same.
#include <QDir>
#include <QFile>
#include <QString>

#include "app/settings/SettingsStore.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {
void CheckFont(const QString& section, const QString& file, const QString& prefix)
{
    LOGFONTW font{};
    if (!CSettingsStore::ReadFont(section, file, font, 96, prefix)) return;
    FUZZ_CHECK(font.lfHeight < 0);
    FUZZ_CHECK(font.lfFaceName[0] != 0);
    FUZZ_CHECK(font.lfFaceName[LF_FACESIZE - 1] == 0);
    FUZZ_CHECK(font.lfWeight == FW_NORMAL || font.lfWeight == FW_BOLD);
    const QString face = QString::fromUtf16(font.lfFaceName);
    CSettingsStore::WriteFont(section, file, font, 96, prefix);
    // A face with a comma, or one that the file's line trims, cannot come back as it was.
    if (face.contains(u',') || face.trimmed() != face) return;
    LOGFONTW back{};
    FUZZ_CHECK(CSettingsStore::ReadFont(section, file, back, 96, prefix));
    FUZZ_CHECK(QString::fromUtf16(back.lfFaceName) == face);
    FUZZ_CHECK(back.lfWeight == font.lfWeight);
    FUZZ_CHECK(back.lfCharSet == font.lfCharSet);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InFolder folder;
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("keys.ini"));
    PutFile(file, reinterpret_cast<const char*>(data), size);
    const bool wasUnskinned = IsUnskinnedBuild();
    for (const QString& section : Ini::ReadSectionNames(file)) {
        for (const auto& pair : Ini::ReadSection(section, file)) {
            const COLORREF c = ReadIniColor(section, pair.first, QStringLiteral("1 2 3"), file);
            FUZZ_CHECK(c <= 0xFFFFFF);
            COLORREF back = 0, text = 0;
            ReadIniColorPair(section, pair.first, QStringLiteral("1,2,3,4,5,6"), file, back, text);
            FUZZ_CHECK(back <= 0xFFFFFF && text <= 0xFFFFFF);
        }
        for (bool unskinned : {false, true}) {
            SetUnskinnedBuild(unskinned);
            CheckFont(section, file, QString());
            CheckFont(section, file, QStringLiteral("Items"));
            // Colours written read back the same.
            const QString key = SkinKey(u"FirstColor");
            const COLORREF colour = ReadIniColor(section, key, QStringLiteral("0 0 0"), file);
            FUZZ_CHECK(WriteIniColor(section, key, colour, file));
            FUZZ_CHECK(ReadIniColor(section, key, QStringLiteral("9 9 9"), file) == colour);
        }
    }
    SetUnskinnedBuild(wasUnskinned);
    QFile::remove(file);
    return 0;
}
