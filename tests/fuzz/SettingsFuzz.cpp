// The settings store with any desktop file: the loader, the number-list, font and
// protected-value readers. What is read back from its own writing reads the same, and
// the loader's fix-ups hold whatever the file says.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "app/settings/SettingsStore.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/SecretStore.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static quint64 serial = 0;
    const QString base = FuzzFolder() + QStringLiteral("/s%1").arg(++serial);
    const QString desktop = base + QStringLiteral("-last.ini");
    PutFile(desktop, reinterpret_cast<const char*>(data), size);
    // The data files of the loader go there; the fuzzer's own paths may be relative to where it started.
    const QString started = QDir::currentPath();
    QDir::setCurrent(FuzzFolder());
    Global().m_desktopFile = desktop;
    SecretStore::SetKeyFilePath(FuzzFolder() + QStringLiteral("/secret.key"));

    CSettingsStore store;
    store.m_globalIni = base + QStringLiteral("-global.ini");
    store.m_valuesIni = base + QStringLiteral("-values.ini");
    store.m_defIni = desktop; // the same text serves as the defaults file
    store.LoadUserSettings();
    FUZZ_CHECK(store.m_OeWnd >= 0);
    FUZZ_CHECK(store.m_Delimiter.size() <= 1);
    FUZZ_CHECK(store.m_ClassicMode == 0 || store.m_ClassicMode == 1);
    FUZZ_CHECK(store.m_OoePriceDef == 0 || store.m_OoePriceDef == 1);
    for (const QString& dest : store.m_QuickOeDestList) FUZZ_CHECK(!dest.contains(u','));

    // Every section's number lists and fonts.
    for (const QString& section : Ini::ReadSectionNames(desktop)) {
        for (const auto& pair : Ini::ReadSection(section, desktop)) {
            int values[8];
            const int n = CSettingsStore::ReadIntList(section, pair.first, QString(), desktop, values, 8);
            FUZZ_CHECK(n >= 0 && n <= 8);
            QString plain;
            if (SecretStore::Unprotect(pair.second, section, plain)) FUZZ_CHECK(!plain.isNull());
        }
        LOGFONTW font;
        if (CSettingsStore::ReadSkinFont(section, desktop, font, 96)) {
            FUZZ_CHECK(font.lfHeight < 0);
            FUZZ_CHECK(font.lfFaceName[LF_FACESIZE - 1] == 0);
        }
    }

    // What the store writes, it reads back the same.
    store.SaveUserSettings();
    CSettingsStore again;
    again.m_globalIni = store.m_globalIni;
    again.m_valuesIni = store.m_valuesIni;
    again.m_defIni = store.m_defIni;
    again.LoadUserSettings();
    FUZZ_CHECK(again.m_QtyToClose == store.m_QtyToClose);
    FUZZ_CHECK(again.m_L2MdxBack == store.m_L2MdxBack);
    FUZZ_CHECK(again.m_ESignalPassword == store.m_ESignalPassword);
    FUZZ_CHECK(again.m_L1TabOrder == store.m_L1TabOrder);
    FUZZ_CHECK(again.m_PriceChoices == store.m_PriceChoices);

    QFile::remove(desktop);
    QFile::remove(store.m_globalIni);
    QFile::remove(store.m_valuesIni);
    QDir::setCurrent(started);
    return 0;
}
