// The sounds the cache asks for: the program's window host plays their files through the sound
// service the windows use; a file it cannot play is heard as the warning beep.
#include <gtest/gtest.h>

#include <QFile>

#include "app/shell/AppWindowHost.h"
#include "common/AppTestUtil.h"
#include "common/TestFiles.h"
#include "common/WindowAccounts.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platformgui/Sound.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"

namespace {

class AppSounds : public MenuWindowsTest {
protected:
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        SetSoundFilePlayer([this](const QString& path) {
            played << path;
            return true;
        });
        wav = folder->Path(QStringLiteral("fill.wav"));
        WriteFileBytes(wav, "RIFF");
    }
    void TearDown() override
    {
        SetSoundFilePlayer({});
        MenuWindowsTest::TearDown();
    }
    QStringList played;
    QString wav;
};

TEST_F(AppSounds, TheHostPlaysTheFileThroughTheSoundService)
{
    CAppWindowHost host;
    host.PlaySoundFile(wav);
    EXPECT_EQ(played, QStringList{wav});
    host.PlaySoundFile(folder->Path(QStringLiteral("missing.wav"))); // beeps instead
    host.PlaySoundFile(QString());
    EXPECT_EQ(played, QStringList{wav});
}

TEST_F(AppSounds, AnAccountStatusChangePlaysItsSoundFile)
{
    // The desktop's settings: the status sound on with its file, the status box off.
    const QString desktop = Global().m_desktopFile;
    ASSERT_TRUE(Ini::WriteString(QStringLiteral("General"), QStringLiteral("AcctStatusSound"), QStringLiteral("1"), desktop));
    ASSERT_TRUE(Ini::WriteString(QStringLiteral("General"), QStringLiteral("AcctStatusWavFile"), wav, desktop));
    ASSERT_TRUE(Ini::WriteString(QStringLiteral("OES-Misc"), QStringLiteral("AcctStatusBox"), QStringLiteral("0"), desktop));
    CAcctItem* held = &AddCacheAccount(QStringLiteral("SND1"));

    CAcctMaintRqstMsg update;
    update.m_type = MsgTypes::AcctUpdateMsg;
    update.m_Acct = QStringLiteral("SND1");
    update.m_AcctStatus = 2;
    Global().GetMsgHandler().NotifyAccountStatus(update, *held);
    EXPECT_EQ(played, QStringList{wav});
    Global().GetCache().m_accounts.erase(QStringLiteral("SND1"));
}

} // namespace
