// The settings store: keys, defaults and chained defaults, the files' encodings on
// rewrite, the protected password, the instance section and the order-entry lists.
#include <QFile>
#include <QScopeGuard>

#include "app/frames/BaseFrame.h"
#include "app/settings/PriceTypesPg.h"
#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/TestFiles.h"
#include "core/session/StationCfg.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/SecretStore.h"
#include "platform/VirtualKeys.h"

namespace {

// Writes small ini files into a temporary folder, loads them through the settings store and checks
// members, global state and the files' bytes after saving. The fixture gives each test a fresh
// store whose file paths lie in that folder, and clears the global fields that choose the instance
// and the data server. Many values have another key's value as default, so what a load gives
// depends on several keys. Tests that load twice use the same store on purpose: the second load
// must replace, keep or clear what the first one left.
class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage());
        // What earlier tests may have left in the global object.
        CGlobal& g = Global();
        // These fields steer the loads: the manager flag turns real time off, and the
        // multi-instance flag, label and data server decide the instance section. A value left
        // over would change the results below.
        g.m_cmdInfo.m_bMgr = g.m_cmdInfo.m_bMulti = g.m_cmdInfo.m_bServerParams = false;
        g.m_cmdInfo.m_strLabel.clear();
        g.m_cmdInfo.m_strServerIp.clear();
        g.m_dataServer.Clear();
        g.m_scsdMode = false;
        // The folder comes before the store because the store's paths are built from it.
        folder = std::make_unique<TestFolder>();
        store = std::make_unique<CSettingsStore>();
        store->m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
        store->m_valuesIni = folder->Path(QStringLiteral("$JuxValues.ini"));
        store->m_defIni = folder->Path(QStringLiteral("$JuxDef.ini"));
        // The password tests create and use a key file in this test's folder.
        SecretStore::SetKeyFilePath(folder->Path(QStringLiteral("keys/secret.key")));
    }
    // Puts back the process-wide state that the tests change, among it the static window label,
    // since later tests in the same process would see it. The store is released before the folder
    // that holds its files.
    void TearDown() override
    {
        SecretStore::SetKeyFilePath(QString());
        Global().m_cmdInfo.m_bMgr = false;
        Global().m_cmdInfo.m_bMulti = false;
        Global().m_cmdInfo.m_strLabel.clear();
        CBaseFrame::s_strInstanceLabel.clear();
        Global().m_titleLabel.clear();
        Global().m_dataServer.Clear();
        Global().m_homeMarket.clear();
        store.reset();
        folder.reset();
    }
    // The path is taken from the global object, not the store, so a second store reads and writes
    // the same desktop file.
    QString Desktop() const { return Global().m_desktopFile; }
    // Replaces the whole file, so keys from an earlier call in the same test are gone.
    void Desk(const char* text) { WriteFileBytes(Desktop(), QByteArray(text)); }

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<CSettingsStore> store;
};

TEST_F(SettingsStoreTest, EmptyFilesGiveTheDefaults)
{
    // No file has been written, so each value below is a default, some of them derived: UnrealOpt
    // is UnrealPrice minus one, 2 - 1 = 1.
    store->LoadUserSettings();
    const CSettingsStore& s = *store;
    EXPECT_TRUE(s.m_ShowLastTick);
    EXPECT_EQ(s.m_Precision, 2);
    EXPECT_EQ(s.m_AvgPricePrec, 4);
    EXPECT_EQ(s.m_VolThreshold, 1000000);
    EXPECT_EQ(s.m_UnrealPrice, 2);
    EXPECT_EQ(s.m_UnrealOpt, 1);
    EXPECT_TRUE(s.m_ExitConfirm);
    EXPECT_TRUE(s.m_RejectBox);
    EXPECT_TRUE(s.m_AcctStatusBox);
    EXPECT_EQ(s.m_VolType, 1);
    EXPECT_EQ(s.m_Delimiter, QStringLiteral(","));
    EXPECT_EQ(s.m_QtyToOpen, 1000);
    // The sign carries the unit: a negative quantity to close is a number of shares, a positive
    // one a percentage.
    EXPECT_EQ(s.m_QtyToClose, -1000);
    EXPECT_EQ(s.m_QtyToInc, 1000);
    EXPECT_DOUBLE_EQ(s.m_PriceInc, 0.01);
    EXPECT_DOUBLE_EQ(s.m_OptPriceInc, 0.05);
    EXPECT_DOUBLE_EQ(s.m_TrailAmt, 1.0);
    EXPECT_DOUBLE_EQ(s.m_TrailInc, 0.25);
    EXPECT_EQ(s.m_SoftLmt, 10000);
    EXPECT_EQ(s.m_AcctByPos, -1);
    EXPECT_EQ(s.m_BpWarningLevel, 70);
    EXPECT_EQ(s.m_BpCriticalLevel, 90);
    EXPECT_TRUE(s.m_TakeJoin);
    EXPECT_TRUE(s.m_MultiCoverConfirm);
    EXPECT_EQ(s.m_BuyPrice, QStringLiteral("(Ask)"));
    EXPECT_EQ(s.m_SellPricePre, QStringLiteral("(Bid)"));
    EXPECT_EQ(s.m_FlatPrice, QStringLiteral("Long"));
    EXPECT_EQ(s.m_OoeCovered, QStringLiteral("Uncovered"));
    EXPECT_EQ(s.m_OoeJoinTake, QStringLiteral("Takes"));
    EXPECT_EQ(s.m_FoeAfterAction, 3);
    EXPECT_EQ(s.m_L2MdxText, RGB(255, 255, 0));
    EXPECT_EQ(s.m_L2BestBack, RGB(0, 64, 128));
    EXPECT_EQ(s.m_OoeHiliteBorderClr, RGB(0, 0, 255));
    EXPECT_EQ(s.m_BasketMult, QStringLiteral("1.00"));
    EXPECT_EQ(s.m_BasketDelta, QStringLiteral("100"));
    EXPECT_EQ(s.m_HotKeysMode, 2);
    EXPECT_EQ(s.m_HotKeysOverride, 1);
    EXPECT_TRUE(s.m_AllocNewClear);
    EXPECT_FALSE(s.m_AllocOldClear);
    // Only the first element has a default of its own, taken from PriceInc; the others are 0.
    EXPECT_EQ(s.m_PriceIncs, (std::array<double, 4>{0.01, 0, 0, 0}));
    EXPECT_EQ(s.m_QtyIncs, (std::array<int, 4>{100, 0, 0, 0}));
    // Loading also passes the precision and the volume format on to the global number settings.
    EXPECT_EQ(Global().m_numberSettings.precision, 2);
    EXPECT_TRUE(Global().m_numberSettings.volThousands);
}

// A key whose default is another key's value follows what was read for that key.
TEST_F(SettingsStoreTest, ChainedDefaults)
{
    struct Case {
        const char* desktop;
        const char* def; // ".\$JuxDef.ini"
        std::function<void(const CSettingsStore&)> check;
    };
    const Case cases[] = {
        {"[General]\r\nUnrealPrice=1\r\nOeWnd=-3\r\n", "",
         [](const CSettingsStore& s) {
             // UnrealPrice 1 gives 1 - 1 = 0.
             EXPECT_EQ(s.m_UnrealOpt, 0);
             // A negative value in the file comes out as 0.
             EXPECT_EQ(s.m_OeWnd, 0);
         }},
        {"[OES-General]\r\nQtyToOpen=500\r\n", "",
         [](const CSettingsStore& s) {
             // The default is negated on its way: 500 shares to open become -500 to close, while
             // the quantity to increase follows unchanged.
             EXPECT_EQ(s.m_QtyToClose, -500);
             EXPECT_EQ(s.m_QtyToInc, 500);
         }},
        {"[OES-Misc]\r\nBelowBid=0.5\r\nPriceWarnConfirm=0\r\nBidUnit=2\r\n", "",
         [](const CSettingsStore& s) {
             // The option settings have keys of their own and follow the stock settings only while
             // those keys are absent.
             EXPECT_DOUBLE_EQ(s.m_BelowBidOpt, 0.5);
             EXPECT_FALSE(s.m_PriceWarnConfirmOpt);
             EXPECT_EQ(s.m_BidUnitOpt, 2);
         }},
        {"[OES-General]\r\nBuyInc=0.03\r\nBuyStp=2\r\nBuyPrice=(Last)\r\n", "",
         [](const CSettingsStore& s) {
             EXPECT_DOUBLE_EQ(s.m_BuyIncPre, 0.03);
             EXPECT_EQ(s.m_BuyStpPre, 2);
             EXPECT_EQ(s.m_BuyPricePre, QStringLiteral("(Last)"));
         }},
        {"[OES-Foe]\r\nAfterPrefill=0\r\n", "",
         [](const CSettingsStore& s) { EXPECT_EQ(s.m_FoeAfterAction, 2); }},
        {"", "[LevelTwo-0]\r\nTakeBidAsk=0\r\n", [](const CSettingsStore& s) { EXPECT_FALSE(s.m_TakeJoin); }},
        {"[PositionSummary-0]\r\nCoverConfirm=0\r\n", "",
         [](const CSettingsStore& s) { EXPECT_FALSE(s.m_MultiCoverConfirm); }},
        {"[OES-General]\r\nPriceInc=0.02\r\nQtyInc=50\r\n", "",
         [](const CSettingsStore& s) {
             // The older single increment fills the first of the four.
             EXPECT_EQ(s.m_PriceIncs, (std::array<double, 4>{0.02, 0, 0, 0}));
             EXPECT_EQ(s.m_QtyIncs, (std::array<int, 4>{50, 0, 0, 0}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        Desk(c.desktop);
        // Both files are rewritten for each case, but the store is the same one: a load has to
        // overwrite what the case before left in it.
        WriteFileBytes(store->m_defIni, QByteArray(c.def));
        store->LoadUserSettings();
        c.check(*store);
    }
}

TEST_F(SettingsStoreTest, QuickKeysKeepWhatDoesNotParse)
{
    // Unusual values show which elements a load leaves alone. The file gives two prices, so 9 and
    // 8 are replaced while 7 and 6 stay.
    store->m_PriceIncs = {9, 8, 7, 6};
    WriteFileBytes(store->m_globalIni, "[OES-QuickKeys]\r\nPriceIncs=0.05,0.1\r\nQtyIncs=10,x,30,40\r\n");
    store->LoadUserSettings();
    EXPECT_EQ(store->m_PriceIncs, (std::array<double, 4>{0.05, 0.1, 7, 6}));
    // Reading stops at the first field that is not a number: 10 is taken, "x" ends the list, and
    // 30 and 40 after it are not used.
    EXPECT_EQ(store->m_QtyIncs, (std::array<int, 4>{10, 0, 0, 0}));
}

TEST_F(SettingsStoreTest, CountryCodeOnlyAtTheFirstLoadAndRealTimeOffForManagers)
{
    WriteFileBytes(store->m_globalIni, "[General]\r\nCountryCode=BR\r\nClassicMode=5\r\nDelimiter=;x\r\n");
    Desk("[PositionSummary-0]\r\nRealTime=1\r\n");
    store->LoadUserSettings();
    EXPECT_EQ(store->m_CountryCode, QStringLiteral("BR"));
    EXPECT_EQ(Global().m_homeMarket, QStringLiteral("BR"));
    // The file's 5 becomes 1, as the member is kept as a flag of 0 or 1.
    EXPECT_EQ(store->m_ClassicMode, 1);
    // Only the first character of ";x" counts.
    EXPECT_EQ(store->m_Delimiter, QStringLiteral(";"));
    EXPECT_TRUE(store->m_RealTime);

    WriteFileBytes(store->m_globalIni, "[General]\r\nCountryCode=CA\r\n");
    Global().m_cmdInfo.m_bMgr = true;
    store->LoadUserSettings();
    // The file now says CA, but a later load keeps the country code taken by the first.
    EXPECT_EQ(store->m_CountryCode, QStringLiteral("BR"));
    // The desktop file still holds RealTime=1; the manager flag overrides it.
    EXPECT_FALSE(store->m_RealTime);
}

// Saving writes every key in the loader's forms into the file's own encoding.
TEST_F(SettingsStoreTest, SaveKeepsEachFilesEncodingAndRoundTrips)
{
    // The desktop file starts as UTF-16 and the global file as single-byte text, so one save has
    // to handle both encodings.
    WriteUtf16File(Desktop(), (QStringLiteral("[OES-General]\r\nQtyToOpen=500\r\nBuyPrice=(Last)\r\n")));
    WriteFileBytes(store->m_globalIni, "[General]\r\nLanguage=ENG\r\n");
    store->LoadUserSettings();
    store->m_OoeOrderBack = RGB(1, 2, 3);
    store->m_BelowBid = 0.25;
    // This character does not fit a plain single-byte file; it survives because the desktop file
    // is UTF-16.
    store->m_L2BookPrefix = QString::fromUtf8("前");
    store->m_QtyIncs = {100, 200, 300, 400};
    store->SaveUserSettings();

    const QByteArray desk = ReadFileBytes(Desktop());
    // These two bytes are the UTF-16 little-endian byte order mark.
    ASSERT_TRUE(desk.startsWith("\xFF\xFE"));
    const QString text = Utf16FileText(desk);
    // Keys already in the file keep their place at the head of the section.
    EXPECT_TRUE(text.contains(QStringLiteral("[OES-General]\r\nQtyToOpen=500\r\nBuyPrice=(Last)\r\n")));
    // The file had no QtyToClose. Saving writes the value derived from 500, and from then on the
    // key stands on its own.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nQtyToClose=-500\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nOrderBack=1 2 3\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nBelowBid=0.25\r\n")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\r\nBookPrefix=前\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[PositionSummary-0]\r\nRealTime=0\r\n")));

    const QByteArray global = ReadFileBytes(store->m_globalIni);
    // The text begins at the first byte, without a byte order mark, and a key that was already
    // there stays ahead of the added ones.
    EXPECT_TRUE(global.startsWith("[General]\r\nLanguage=ENG\r\nClassicMode=0\r\nDelimiter=,\r\n"));
    EXPECT_TRUE(global.contains("[OES-QuickKeys]\r\nPriceIncs=0.01,0,0,0\r\n"
                                "QtyIncs=100,200,300,400\r\n"));
    EXPECT_TRUE(global.contains("[Allocation]\r\nAllocOldClear=0\r\nAllocNewClear=1\r\n"));

    // A second store shows that the values come from the files and not from members left in
    // memory.
    CSettingsStore again;
    again.m_globalIni = store->m_globalIni;
    again.m_defIni = store->m_defIni;
    again.LoadUserSettings();
    EXPECT_EQ(again.m_OoeOrderBack, RGB(1, 2, 3));
    EXPECT_DOUBLE_EQ(again.m_BelowBid, 0.25);
    // After the save the option key exists with 0, so it no longer follows BelowBid, which is
    // 0.25.
    EXPECT_DOUBLE_EQ(again.m_BelowBidOpt, 0.0); // written with its own value
    EXPECT_EQ(again.m_L2BookPrefix, QString::fromUtf8("前"));
    EXPECT_EQ(again.m_QtyIncs, store->m_QtyIncs);
}

// The eSignal password is never in the file in the clear: a plain value of an earlier
// version is taken once and stored again protected.
TEST_F(SettingsStoreTest, PasswordStoredProtected)
{
    Desk("[General]\r\nESignalPassword=hunter2\r\n");
    store->LoadUserSettings();
    EXPECT_EQ(store->m_ESignalPassword, QStringLiteral("hunter2"));
    // The load itself has already rewritten the key; no save was needed.
    QString stored = Ini::ReadString(QStringLiteral("General"), QStringLiteral("ESignalPassword"), QString(), Desktop());
    EXPECT_TRUE(SecretStore::IsProtected(stored));
    // The raw bytes are searched, so the plain text may not be left in another key either.
    EXPECT_FALSE(ReadFileBytes(Desktop()).contains("hunter2"));

    store->m_ESignalPassword = QStringLiteral("s3cret");
    store->SaveUserSettings();
    EXPECT_FALSE(ReadFileBytes(Desktop()).contains("s3cret"));
    // The member is filled again from the protected form, which proves that the form can be opened
    // with the same key file.
    store->LoadUserSettings();
    EXPECT_EQ(store->m_ESignalPassword, QStringLiteral("s3cret"));

    // A protected value that does not open gives no password and stays as it is.
    stored = Ini::ReadString(QStringLiteral("General"), QStringLiteral("ESignalPassword"), QString(), Desktop());
    // The replacement differs from the old character whatever that was, so the stored value is
    // sure to change while its length stays the same.
    stored[10] = stored[10] == u'A' ? u'B' : u'A'; // in the nonce
    Ini::WriteString(QStringLiteral("General"), QStringLiteral("ESignalPassword"), stored, Desktop());
    store->LoadUserSettings();
    EXPECT_TRUE(store->m_ESignalPassword.isEmpty());
    // A load that cannot open the value must not write an empty password over it: the stored text
    // might still open later with the right key.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("General"), QStringLiteral("ESignalPassword"), QString(), Desktop()),
              stored);
}

TEST_F(SettingsStoreTest, InstanceSectionOnlyInMultiInstanceMode)
{
    WriteFileBytes(store->m_valuesIni, "[Blue]\r\nActiveColor=0 0 255\r\nInactiveColor=1 1 1\r\n");
    // Kept to show that the first call below does not touch the colour.
    const COLORREF active = store->m_ActiveColor;
    Global().m_cmdInfo.m_strLabel = QStringLiteral("Blue");
    store->InitInstanceSection();
    // Without multi-instance mode the label is still used for the titles, but the section [Blue]
    // is not read.
    EXPECT_EQ(store->m_ActiveColor, active);
    EXPECT_EQ(CBaseFrame::s_strInstanceLabel, QStringLiteral("Blue")); // the command line's label

    // Only the mode changes; the same call now takes the label as section name and reads its
    // colours.
    Global().m_cmdInfo.m_bMulti = true;
    store->InitInstanceSection();
    EXPECT_EQ(store->m_instanceSection, QStringLiteral("Blue"));
    EXPECT_EQ(store->m_ActiveColor, RGB(0, 0, 255));
    EXPECT_EQ(store->m_InactiveColor, RGB(1, 1, 1));
}

// An unlabelled instance is named after its data server; before the first login that is
// not known, so the section is settled at the login rather than as "CS,,0".
TEST_F(SettingsStoreTest, UnlabelledInstanceSettledAtLogin)
{
    WriteFileBytes(store->m_valuesIni, "[Old]\r\nTitleLabel=CS,10.0.0.5,19000\r\nActiveColor=9 9 9\r\n");
    Global().m_cmdInfo.m_bMulti = true;
    store->InitInstanceSection();
    // With no label and no known server there is no name to use yet, so the choice is put off.
    EXPECT_TRUE(store->IsInstanceSectionPending());
    // Nothing may be written under a name built from an empty server and port 0.
    EXPECT_TRUE(Ini::ReadSection(QStringLiteral("CS,,0"), store->m_valuesIni).isEmpty());

    // The server is known from here on, and its section name is "CS", the host and the port joined
    // by commas.
    Global().m_dataServer = {QStringLiteral("10.0.0.5"), 19000};
    store->SettleInstanceSection(); // what the first accepted login runs
    EXPECT_FALSE(store->IsInstanceSectionPending());
    EXPECT_EQ(store->m_instanceSection, QStringLiteral("CS,10.0.0.5,19000"));
    EXPECT_TRUE(store->InstanceLabel().isEmpty());
    // The colour comes from [Old], found because its TitleLabel names this server.
    EXPECT_EQ(store->m_ActiveColor, RGB(9, 9, 9));
    // The labelled section's content was copied under the instance's name.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("CS,10.0.0.5,19000"), QStringLiteral("ActiveColor"), QString(),
                              store->m_valuesIni),
              QStringLiteral("9 9 9"));
}

TEST_F(SettingsStoreTest, UnlabelledInstanceTakesTheLabelOfItsServerSection)
{
    // The other direction: the server's own section exists, and its TitleLabel points to the
    // section that holds the settings.
    WriteFileBytes(store->m_valuesIni, "[CS,1.2.3.4,5]\r\nTitleLabel=Desk A\r\n[Desk A]\r\nActiveColor=7 8 9\r\n");
    // The server is already known when the section is chosen, so nothing has to wait for the
    // login.
    Global().m_cmdInfo.m_bMulti = true;
    Global().m_dataServer = {QStringLiteral("1.2.3.4"), 5};
    store->InitInstanceSection();
    EXPECT_EQ(store->m_instanceSection, QStringLiteral("Desk A"));
    EXPECT_EQ(store->m_ActiveColor, RGB(7, 8, 9));
    // The server entry's name heads every window's title.
    EXPECT_EQ(store->InstanceLabel(), QStringLiteral("Desk A"));
    EXPECT_EQ(CBaseFrame::s_strInstanceLabel, QStringLiteral("Desk A"));
    // And the log's lines.
    EXPECT_EQ(Global().m_titleLabel, QStringLiteral("Desk A"));

    // A server section without a label names no instance in the titles.
    WriteFileBytes(store->m_valuesIni, "[Desk A]\r\nActiveColor=7 8 9\r\n");
    // The same store runs through this again, so the label set above has to be cleared in all
    // three places, not merely left unset.
    store->InitInstanceSection();
    EXPECT_EQ(store->m_instanceSection, QStringLiteral("CS,1.2.3.4,5"));
    EXPECT_TRUE(store->InstanceLabel().isEmpty());
    EXPECT_TRUE(CBaseFrame::s_strInstanceLabel.isEmpty());
    EXPECT_TRUE(Global().m_titleLabel.isEmpty());
}

// "StartingLayout" lives in [General], or in multi-instance mode in the instance section as it
// is settled at start-up (the label, or the server's section and its label); an instance whose
// section waits for the login keeps it in [General], where the start-up copy finds it again.
TEST_F(SettingsStoreTest, StartingLayoutInTheInstanceSection)
{
    WriteFileBytes(store->m_valuesIni, "[CS,1.2.3.4,5]\r\nTitleLabel=Desk A\r\n");
    CGlobal& g = Global();
    // Each row gives the conditions at start-up and the section that must then hold the key.
    // Without multi-instance mode a label has no influence.
    const struct {
        bool multi;
        const char* label;
        bool serverKnown;
        const char* section;
    } cases[] = {
        {false, "Blue", true, "General"},
        {true, "Blue", false, "Blue"},
        {true, "", true, "Desk A"},
        {true, "", false, "General"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        g.m_cmdInfo.m_bMulti = c.multi;
        g.m_cmdInfo.m_strLabel = QString::fromLatin1(c.label);
        // The server is cleared for each case and set again only when the case knows it, as the
        // case before left one behind.
        g.m_dataServer.Clear();
        if (c.serverKnown) g.m_dataServer = {QStringLiteral("1.2.3.4"), 5};
        store->InitInstanceSection();
        EXPECT_EQ(store->StartingLayoutSection(), QLatin1String(c.section));
        // The path carries the section's name, so a read from another section would give a
        // different text.
        const QString path = QStringLiteral("./Layouts/%1.lyt").arg(QLatin1String(c.section));
        store->WriteStartingLayout(path);
        EXPECT_EQ(Ini::ReadString(QLatin1String(c.section), QStringLiteral("StartingLayout"), QString(),
                                  store->m_valuesIni),
                  path);
        EXPECT_EQ(store->ReadStartingLayout(), path);
        // Settling the section at the login does not move the key.
        g.m_dataServer = {QStringLiteral("1.2.3.4"), 5};
        // In the last case the instance gets a section only here, yet the key must still be read
        // from [General]. [Desk A] holds its own path from the case before, which would show up if
        // the place had moved.
        store->SettleInstanceSection();
        EXPECT_EQ(store->ReadStartingLayout(), path);
    }
    // "Load the settings of the last shutdown" is an empty value, not a removed key.
    store->WriteStartingLayout(QString());
    EXPECT_EQ(Ini::ReadString(QStringLiteral("General"), QStringLiteral("StartingLayout"), QStringLiteral("<none>"),
                              store->m_valuesIni),
              QString());
}

// Every load hands "Mode" and "Override" to the hot-key table and rebuilds its accelerators
// when "Enable" is set (destroys them when it is not).
TEST_F(SettingsStoreTest, HotKeySettingsReachTheHotKeyTable)
{
    CHotKeyTable& table = Global().GetHotKeyTable();
    // The table belongs to the global object, so rows from elsewhere are removed before the test
    // adds its own.
    table.Clear();
    // Gives the table a row, so that a missing accelerator table is due to the setting and not to
    // an empty list.
    table.AddRow(SpecialHotKey(700, VK_F9, 0, 12));
    store->LoadUserSettings();
    EXPECT_EQ(table.m_hotKeyMode, 2);
    EXPECT_EQ(table.GetExtraModifierSetting(), 1);
    // Enable is absent and off by default, so the row alone builds nothing.
    EXPECT_EQ(table.GetAccelerators(), nullptr);

    Desk("[OES-HotKeys]\r\nEnable=1\r\nMode=1\r\nOverride=3\r\n");
    store->LoadUserSettings();
    EXPECT_EQ(table.m_hotKeyMode, 1);
    EXPECT_EQ(table.GetExtraModifierSetting(), 3);
    EXPECT_TRUE(store->m_HotKeysEnable);
    // Built as the table builds it.
    const bool built = table.GetAccelerators() != nullptr;
    // Compares the load's result with what the table answers when asked to build directly. The
    // state is taken beforehand because this call builds again.
    EXPECT_EQ(built, table.BuildAcceleratorTable(true));

    Desk("[OES-HotKeys]\r\nEnable=0\r\n");
    store->LoadUserSettings();
    // The table built by the load before must be gone, not just left unused.
    EXPECT_EQ(table.GetAccelerators(), nullptr);
    // TearDown does not touch the hot-key table, so the row is removed here.
    table.Clear();
}

// ---- order-entry lists

TEST_F(SettingsStoreTest, PriceTypes)
{
    // Three inputs: empty fields between commas, a key with no value, and a repeated entry.
    Desk("[OES-PriceTypes]\r\nTifs=,,DAY,,IOC\r\nTypes=\r\nPrices=MKT,MKT,PEG\r\n");
    store->LoadPriceTypes();
    // Empty fields are dropped, leaving two.
    EXPECT_EQ(store->m_Tifs, (QStringList{QStringLiteral("DAY"), QStringLiteral("IOC")}));
    // A key with an empty value gives the built-in list of six, as an absent key would.
    EXPECT_EQ(store->m_StopTypes.size(), 6);
    // Repeats are kept in this list, unlike in the multi lists.
    EXPECT_EQ(store->m_PriceChoices, (QStringList{QStringLiteral("MKT"), QStringLiteral("MKT"), QStringLiteral("PEG")}));
    Desk("");
    store->LoadPriceTypes();
    EXPECT_EQ(store->m_Tifs.size(), 9);
    EXPECT_EQ(store->m_PriceChoices.first(), QStringLiteral("(Last)"));
    EXPECT_EQ(store->m_PriceChoices.last(), QStringLiteral("CLO"));
    store->m_Tifs = {QStringLiteral("DAY"), QStringLiteral("GTD")};
    store->SavePriceTypes();
    EXPECT_TRUE(ReadFileBytes(Desktop()).contains("Tifs=DAY,GTD\r\n"));
}

TEST_F(SettingsStoreTest, MultiListsMigrateTheOlderKey)
{
    Desk("[OES-General]\r\nMultiDests=ARCA,NSDQ,ARCA\r\n");
    store->LoadMultiLists();
    // The lists are held under the bracketed name, while the key in the file has no brackets.
    ASSERT_TRUE(store->m_MultiLists.contains(QStringLiteral("[MULTI]")));
    // The repeated ARCA is dropped, so three entries become two.
    EXPECT_EQ(store->m_MultiLists.value(QStringLiteral("[MULTI]")),
              (QStringList{QStringLiteral("ARCA"), QStringLiteral("NSDQ")}));
    // The older key sits in the desktop file; its list moves to the global file and the old key is
    // removed, so the move happens once.
    EXPECT_TRUE(ReadFileBytes(store->m_globalIni).contains("[OES-MultiLists]\r\nMULTI=ARCA,NSDQ\r\n"));
    EXPECT_FALSE(ReadFileBytes(Desktop()).contains("MultiDests"));

    WriteFileBytes(store->m_globalIni, "[OES-OptMultiLists]\r\nA=X,Y\r\nC=\r\nB=Z\r\n");
    store->LoadMultiLists();
    // A load replaces the lists in memory: the one moved above is gone because the file no longer
    // has it.
    EXPECT_TRUE(store->m_MultiLists.isEmpty());
    // Entries are read in file order up to the first one without a value: A is taken, C is empty
    // and ends the reading, so B is not reached.
    EXPECT_EQ(store->m_OptMultiLists.keys(), (QStringList{QStringLiteral("[A]")}));

    // A section whose first entry reads as nothing is not empty: the older keys stay where they are and
    // the lists' file is not written over.
    const QByteArray lists = "[OES-MultiLists]\r\nA=\r\nB=ARCA\r\n[OES-SwipeLists]\r\nA=\r\nB=NSDQ\r\n";
    WriteFileBytes(store->m_globalIni, lists);
    Desk("[OES-General]\r\nMultiDests=ARCA,NSDQ\r\n[OES-Misc]\r\nSwipeDests=ARCA\r\n");
    store->LoadMultiLists();
    store->LoadSwipeLists();
    EXPECT_TRUE(store->m_MultiLists.isEmpty());
    EXPECT_TRUE(store->m_SwipeLists.isEmpty());
    // Compared byte for byte: neither load may write here, although both older keys exist and no
    // list was read.
    EXPECT_EQ(ReadFileBytes(store->m_globalIni), lists);
    EXPECT_TRUE(ReadFileBytes(Desktop()).contains("MultiDests=ARCA,NSDQ"));
}

TEST_F(SettingsStoreTest, SwipeListsAndTheirRouting)
{
    Desk("[OES-Misc]\r\nSwipeDests=ARCA,NSDQ\r\n");
    // The full load moves the swipe list too, under the name DEFAULT, and makes it the chosen one.
    store->LoadUserSettings();
    EXPECT_EQ(store->m_DefSwipe, QStringLiteral("DEFAULT"));
    EXPECT_TRUE(ReadFileBytes(store->m_globalIni).contains("[OES-SwipeLists]\r\nDEFAULT=ARCA,NSDQ\r\n"));
    EXPECT_FALSE(ReadFileBytes(Desktop()).contains("SwipeDests"));
    // The lookup returns a copy; binding it to a const reference keeps that copy alive to the end
    // of the test.
    const auto& routing = store->m_SwipeRouting.value(QStringLiteral("DEFAULT"));
    // The routing leads from a market's code to the entry of the list that serves it, so the codes
    // asked for here need not stand in the list.
    EXPECT_EQ(routing.value(QStringLiteral("PSEX")), QStringLiteral("ARCA"));
    EXPECT_EQ(routing.value(QStringLiteral("BRUT")), QStringLiteral("NSDQ"));

    store->m_SwipeLists = {{QStringLiteral("Fast"), {QStringLiteral("NY/AM"), QStringLiteral("EDGX")}}};
    // The map is rebuilt after the lists were changed by hand. It is replaced, not added to:
    // DEFAULT is gone and one list remains.
    store->BuildSwipeRouting();
    EXPECT_EQ(store->m_SwipeRouting.size(), 1);
    const auto& fast = store->m_SwipeRouting.value(QStringLiteral("Fast"));
    // An entry can cover a market under a combined name; the result is the entry's full text.
    EXPECT_EQ(fast.value(QStringLiteral("AMEX")), QStringLiteral("NY/AM"));
    EXPECT_EQ(fast.value(QStringLiteral("EDGX")), QStringLiteral("EDGX"));
}

TEST_F(SettingsStoreTest, RoutesAndQuickOeDestinations)
{
    Desk("[OES-Routes]\r\nR1=ARCA/x\r\nR2=\r\nR3=NSDQ\r\n[OES-OoeRoutes]\r\nO1=CBOE\r\n"
         "[OES-QuickOE]\r\nDestMap=A_ARCA,B_NSDQ,xx,C_BATS\r\n");
    store->LoadRoutes();
    // An empty route is skipped and reading goes on: R2 is left out but R3 is still found.
    EXPECT_EQ(store->m_Routes.keys(), (QStringList{QStringLiteral("R1"), QStringLiteral("R3")}));
    EXPECT_EQ(store->m_OptRoutes.value(QStringLiteral("O1")), QStringLiteral("CBOE"));
    store->LoadQuickOeDestMap();
    // Each field is split at the underscore into key and destination. "xx" has none and ends the
    // reading, so C_BATS is not taken.
    EXPECT_EQ(store->m_QuickOeDestMap.size(), 2);
    EXPECT_EQ(store->m_QuickOeDestMap.value(QStringLiteral("B")), QStringLiteral("NSDQ"));
    // The destinations are also kept as a list, in the order of the file.
    EXPECT_EQ(store->m_QuickOeDestList, (QStringList{QStringLiteral("ARCA"), QStringLiteral("NSDQ")}));
}

TEST_F(SettingsStoreTest, TabOrders)
{
    using E = CSettingsStore::CTabOrderEntry;
    // Neither key is in the file, so both orders are the built-in ones.
    store->LoadLevelOneTabOrder();
    store->LoadLevelTwoTabOrder();
    EXPECT_EQ(store->m_L1TabOrder[0], (E{0, 1}));
    EXPECT_EQ(store->m_L1TabOrder[14], (E{12, 1}));
    EXPECT_EQ(store->m_L1TabOrder[15], (E{24, 0}));
    // Slots after the last entry keep the default-constructed value.
    EXPECT_EQ(store->m_L1TabOrder[16], E());
    EXPECT_EQ(store->m_L2TabOrder[16], (E{20, 1}));
    EXPECT_EQ(store->m_L2TabOrder[17], (E{23, 0}));
    EXPECT_EQ(store->m_L2TabOrder[18], (E{24, 0}));
    EXPECT_EQ(store->m_L2TabOrder[19], (E{22, 0}));

    Desk("[OES-LevelOne]\r\nTabOrder=1_1,2_1,3_0,4_1,5_1,6_1,7_1,8_1,9_1,10_1,11_1,12_1,13_1,\r\n");
    store->LoadLevelOneTabOrder();
    // The thirteen saved entries fill slots 0 to 12.
    EXPECT_EQ(store->m_L1TabOrder[12], (E{13, 1}));
    // Built-in entries that the saved list does not mention, here 19, 20 and 24, are added behind
    // it with 0, so an older file still yields a full order.
    EXPECT_EQ(store->m_L1TabOrder[13], (E{19, 0}));
    EXPECT_EQ(store->m_L1TabOrder[14], (E{20, 0}));
    EXPECT_EQ(store->m_L1TabOrder[15], (E{24, 0}));

    QByteArray many = "[OES-LevelTwo]\r\nTabOrder=";
    // Numbers entry i as 100 + i, so a slot's content tells which field it came from: slot 29 must
    // hold 129.
    for (int i = 0; i < 35; ++i) many += QByteArray::number(100 + i) + "_1,";
    Desk(many + "\r\n[OES-LevelOne]\r\nTabOrder=\r\n");
    store->LoadLevelTwoTabOrder();
    EXPECT_EQ(store->m_L2TabOrder[29], (E{129, 1}));
    store->LoadLevelOneTabOrder();
    // A key that is present but empty gives an empty order: neither the built-in one nor the added
    // entries.
    EXPECT_EQ(store->m_L1TabOrder, CSettingsStore::CTabOrder());
}

// ---- number lists of the windows' sections

TEST_F(SettingsStoreTest, IntLists)
{
    const QString section = QStringLiteral("Win-1");
    // One negative and one zero show the difference between the writers: WriteIntList leaves out
    // -1 but keeps 0, and WriteAllIntList writes all four.
    const int values[] = {3, -1, 0, 12};
    CSettingsStore::WriteIntList(section, QStringLiteral("A"), Desktop(), values, 4);
    CSettingsStore::WriteAllIntList(section, QStringLiteral("B"), Desktop(), values, 4);
    // With nothing left to write, the key is still written, with an empty value.
    const int negative[] = {-5};
    CSettingsStore::WriteIntList(section, QStringLiteral("C"), Desktop(), negative, 1);
    EXPECT_TRUE(ReadFileBytes(Desktop()).contains("[Win-1]\r\nA=3 0 12\r\nB=3 -1 0 12\r\nC=\r\n"));

    int read[2] = {-9, -9};
    // The key is absent, so the default text is read; it has three numbers, but only as many as
    // the array holds are stored and counted.
    EXPECT_EQ(CSettingsStore::ReadIntList(section, QStringLiteral("Missing"), QStringLiteral("1 2 3"), Desktop(), read, 2),
              2);
    EXPECT_EQ(read[0], 1);
    EXPECT_EQ(read[1], 2);
    Ini::WriteString(section, QStringLiteral("D"), QStringLiteral("7"), Desktop());
    read[1] = 42;
    // A key that is present does not borrow from the default: "7" gives one number, and the second
    // element keeps its 42.
    EXPECT_EQ(CSettingsStore::ReadIntList(section, QStringLiteral("D"), QStringLiteral("1 2"), Desktop(), read, 2), 1);
    EXPECT_EQ(read[0], 7);
    EXPECT_EQ(read[1], 42);
    Ini::WriteString(section, QStringLiteral("E"), QStringLiteral("x -4z  +6"), Desktop());
    CSettingsStore::ReadIntListNoDefault(section, QStringLiteral("E"), Desktop(), read, 2);
    // A word that does not start with a number reads as 0.
    EXPECT_EQ(read[0], 0);
    // The number ends at the first character that does not belong to it, so "-4z" gives -4. The
    // third field is beyond the two asked for.
    EXPECT_EQ(read[1], -4);
}

// A column descriptor as the list windows keep them.
struct Column {
    // An id of -1 marks a slot without a column.
    int m_nId = -1;
    int m_nWidth = -1;
};

TEST_F(SettingsStoreTest, ColumnSets)
{
    const QString section = QStringLiteral("Win-2");
    // The second slot is unused and the third column has no width. The order leaves out the unused
    // slot; the widths leave out both unless all are asked for.
    const Column columns[] = {{5, 80}, {-1, 0}, {2, -1}, {7, 60}};
    CSettingsStore::WriteColumnOrder(section, QStringLiteral("Cols"), Desktop(), columns, 4);
    CSettingsStore::WriteColumnWidths(section, QStringLiteral("Widths"), Desktop(), columns, 4, false);
    CSettingsStore::WriteColumnWidths(section, QStringLiteral("AllWidths"), Desktop(), columns, 4, true);
    EXPECT_TRUE(ReadFileBytes(Desktop()).contains("Cols=5 2 7\r\nWidths=80 60\r\nAllWidths=80 0 -1 60\r\n"));

    Column read[4];
    // Returns the number of ids read; the fourth slot keeps its -1.
    EXPECT_EQ(CSettingsStore::ReadColumnOrder(section, QStringLiteral("Cols"), QStringLiteral("1"), Desktop(), read, 4),
              3);
    CSettingsStore::ReadColumnWidths(section, QStringLiteral("Widths"), Desktop(), read, 4);
    EXPECT_EQ(read[0].m_nId, 5);
    EXPECT_EQ(read[2].m_nId, 7);
    EXPECT_EQ(read[3].m_nId, -1);
    // Widths are matched by position, not by id: 60 was written for the column in the fourth slot
    // and comes back in the second, because the two widths between were left out. The form with
    // all widths keeps the positions.
    EXPECT_EQ(read[1].m_nWidth, 60);
    EXPECT_EQ(read[2].m_nWidth, -1);
}

TEST_F(SettingsStoreTest, SkinFonts)
{
    const QString section = QStringLiteral("Win-3");
    struct Case {
        const char* value;
        bool ok;
        int height;
        int weight;
    };
    // A value needs fourteen fields, a face and a size. The height is negative and in pixels: 10
    // points at 96 dpi are 10 * 96 / 72 = 13.3, hence -13. A bold field of 1 gives weight 700.
    const Case cases[] = {
        {"Arial,10,1,0,0,0,0,0,0,0,0,0,0,0", true, -13, 700},
        {"Arial,10,0,1,0,0,0,0,0,0,0,0,0", false, 0, 0}, // thirteen fields
        {"Arial,0,1,0,0,0,0,0,0,0,0,0,0,0", false, 0, 0}, // size 0
        {",10,1,0,0,0,0,0,0,0,0,0,0,0", false, 0, 0},     // no face
        {"Arial,x,1,0,0,0,0,0,0,0,0,0,0,0", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Ini::WriteString(section, QStringLiteral("ListSkinFont"), QLatin1String(c.value), Desktop());
        LOGFONTW font;
        // A marker: a value that is refused must leave the caller's font as it was.
        font.lfHeight = 99;
        EXPECT_EQ(CSettingsStore::ReadSkinFont(section, Desktop(), font, 96, QStringLiteral("List")), c.ok);
        if (!c.ok) {
            EXPECT_EQ(font.lfHeight, 99);
            continue;
        }
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(QString::fromUtf16(font.lfFaceName), QStringLiteral("Arial"));
    }

    // The built-in default, then a weight that is not bold, and the older keys go.
    LOGFONTW font;
    // Without a prefix the key is "SkinFont", which is absent here, so the built-in 8 points are
    // used: 8 * 96 / 72 = 10.7, hence -11.
    ASSERT_TRUE(CSettingsStore::ReadSkinFont(section, Desktop(), font, 96));
    EXPECT_EQ(QString::fromUtf16(font.lfFaceName), QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_EQ(font.lfPitchAndFamily, 34);
    // The file keeps only bold or not bold, so 600 is written as 0 and comes back as 400 at the
    // end.
    font.lfWeight = 600;
    Ini::WriteString(section, QStringLiteral("FontName"), QStringLiteral("Old"), Desktop());
    Ini::WriteString(section, QStringLiteral("FontSize"), QStringLiteral("9"), Desktop());
    // This section has the older size without the older name; the writer then leaves the size
    // alone.
    Ini::WriteString(QStringLiteral("Win-4"), QStringLiteral("FontSize"), QStringLiteral("9"), Desktop());
    CSettingsStore::WriteSkinFont(section, Desktop(), font, 96);
    CSettingsStore::WriteSkinFont(QStringLiteral("Win-4"), Desktop(), font, 96);
    // The height is turned back into points: 11 * 72 / 96 = 8.25, written as 8.
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("SkinFont"), QString(), Desktop()),
              QStringLiteral("Microsoft Sans Serif,8,0,0,0,0,0,0,0,1,3,2,1,34"));
    EXPECT_TRUE(Ini::ReadString(section, QStringLiteral("FontSize"), QString(), Desktop()).isEmpty());
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Win-4"), QStringLiteral("FontSize"), QString(), Desktop()),
              QStringLiteral("9"));
    LOGFONTW back;
    ASSERT_TRUE(CSettingsStore::ReadSkinFont(section, Desktop(), back, 96));
    EXPECT_EQ(back.lfWeight, 400);
}

TEST(BuildKeys, TheStandardBuildPrefixesSkinTheUnskinnedOneDoesNot)
{
    const struct {
        bool unskinned;
        const char* name;
        const char* key;
    } cases[] = {
        {false, "Theme", "SkinTheme"},    {false, "FirstColor", "SkinFirstColor"}, {false, "Font", "SkinFont"},
        {true, "Theme", "Theme"},         {true, "FirstColor", "FirstColor"},      {true, "Font", "Font"},
        {true, "GridLines", "GridLines"},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case runs in its own build mode.
        ScopedBuild build(c.unskinned);
        EXPECT_EQ(SkinKey(QString::fromLatin1(c.name)), QLatin1String(c.key)) << c.unskinned << ' ' << c.name;
        EXPECT_EQ(UsesSystemColors(), c.unskinned);
    }
}

// Each build reads its own form of a window's font: the standard build "SkinFont" with its built-in
// default, the unskinned build the older separate keys first, then "Font", and no default.
TEST_F(SettingsStoreTest, FontsOfBothBuilds)
{
    const QString section = QStringLiteral("Win-5");
    // These byte arrays are declared before the table because it stores bare pointers into them;
    // temporaries would leave the pointers dangling.
    const QByteArray longFont = QByteArray(40, 'F') + ",9,0,0,0,0,0,0,0,0,0,0,0,0";
    const QByteArray tooLong = "Font=" + QByteArray(600, 'A') + ",9,0,0,0,0,0,0,0,0,0,0,0,0";
    const QByteArray longKey = "Font=" + longFont;
    // A face name has room for 32 characters including the end mark, so 40 letters are cut to 31.
    // Nine points at 96 dpi are 12 pixels.
    const QByteArray longFace = QByteArray(31, 'F') + " -12 400 0";
    // The section's keys ("key=value|..."), and the font read ("face height weight italic"; none: not found).
    const struct {
        bool unskinned;
        const char* keys;
        const char* font;
    } cases[] = {
        {false, "SkinFont=Arial,10,1,0,0,0,0,0,0,0,0,0,0,0", "Arial -13 700 0"},
        {false, "Font=Arial,10,1,0,0,0,0,0,0,0,0,0,0,0", "Microsoft Sans Serif -11 400 0"}, // the built-in default
        {false, "FontName=Old|FontSize=12", "Microsoft Sans Serif -11 400 0"},              // not its keys
        {true, "Font=Tahoma,12,0,1,0,0,0,0,0,0,0,0,0,0", "Tahoma -16 400 1"},
        {true, "SkinFont=Arial,10,1,0,0,0,0,0,0,0,0,0,0,0", nullptr}, // not its key, and no default
        {true, "", nullptr},
        {true, "FontName=Courier|FontSize=9|FontBold=3|FontItalic=1", "Courier -12 700 1"},
        {true, "FontName=Courier|FontSize=9|Font=Tahoma,12,0,1,0,0,0,0,0,0,0,0,0,0", "Courier -12 400 0"},
        {true, "FontName=Courier|FontSize=0|Font=Tahoma,12,0,1,0,0,0,0,0,0,0,0,0,0", "Tahoma -16 400 1"},
        {true, "FontSize=9|Font=Tahoma,12,0,1,0,0,0,0,0,0,0,0,0,0", "Tahoma -16 400 1"},
        {true, "Font=Arial,10,0,1,0,0,0,0,0,0,0,0,0", nullptr}, // thirteen fields
        {true, "Font=Arial,x,0,1,0,0,0,0,0,0,0,0,0,0", nullptr},
        {true, "Font=,10,0,1,0,0,0,0,0,0,0,0,0,0", nullptr},
        {true, "Font=Arial,0,0,1,0,0,0,0,0,0,0,0,0,0", nullptr},
        {true, "Font=Arial,2000000000,0,1,0,0,0,0,0,0,0,0,0,0", nullptr}, // too large for a height
        {true, longKey.constData(), longFace.constData()},              // the face cut to the font's
        {true, tooLong.constData(), nullptr},                           // cut at 512 characters: no fields
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QByteArray(c.keys).left(80).constData());
        ScopedBuild build(c.unskinned);
        // Removes the keys of the case before; a leftover separate key would win over "Font".
        Ini::DeleteSection(section, Desktop());
        // Splits the case's text into pairs at '|' and each pair at its first '='.
        for (const QString& pair : QString::fromLatin1(c.keys).split(u'|', Qt::SkipEmptyParts))
            Ini::WriteString(section, pair.section(u'=', 0, 0), pair.section(u'=', 1), Desktop());
        LOGFONTW font{};
        font.lfHeight = 99;
        // The separate keys count only with both a name and a size other than 0; otherwise "Font"
        // is read. Twelve points give 12 * 96 / 72 = 16, hence -16.
        ASSERT_EQ(CSettingsStore::ReadFont(section, Desktop(), font, 96), c.font != nullptr);
        // For a font that was not found only the height is compared: the marker 99 must still be
        // there.
        const QString read = c.font ? QStringLiteral("%1 %2 %3 %4")
                                          .arg(QString::fromUtf16(font.lfFaceName))
                                          .arg(font.lfHeight)
                                          .arg(font.lfWeight)
                                          .arg(font.lfItalic)
                                    : QString::number(font.lfHeight);
        EXPECT_EQ(read, c.font ? QLatin1String(c.font) : QLatin1String("99"));
    }
}

// Each build's writer writes its own key and leaves the other build's alone; both remove the older
// separate keys, and only where there are any.
TEST_F(SettingsStoreTest, FontWritersOfBothBuilds)
{
    const QString section = QStringLiteral("Win-6");
    const char* const separate[] = {"FontName", "FontSize", "FontBold", "FontPitchAndFamily"};
    for (bool unskinned : {false, true}) {
        SCOPED_TRACE(unskinned);
        ScopedBuild build(unskinned);
        Ini::DeleteSection(section, Desktop());
        // Both builds' keys are in the section before writing, so the test can see which one
        // changes.
        Ini::WriteString(section, QStringLiteral("SkinFont"), QStringLiteral("Skin,9,0,0,0,0,0,0,0,0,0,0,0,0"),
                         Desktop());
        Ini::WriteString(section, QStringLiteral("Font"), QStringLiteral("Plain,9,0,0,0,0,0,0,0,0,0,0,0,0"), Desktop());
        for (const char* key : separate)
            Ini::WriteString(section, QLatin1String(key), QStringLiteral("1"), Desktop());
        // Belongs to the prefix "List", so a write without a prefix must not remove it.
        Ini::WriteString(section, QStringLiteral("ListFontSize"), QStringLiteral("9"), Desktop());
        LOGFONTW font{};
        // Seven letters and the end mark.
        std::copy_n(u"Verdana", 8, font.lfFaceName);
        font.lfHeight = -15;
        font.lfWeight = FW_BOLD;
        font.lfCharSet = 1;
        CSettingsStore::WriteFont(section, Desktop(), font, 96);
        const QString own = unskinned ? QStringLiteral("Font") : QStringLiteral("SkinFont");
        const QString other = unskinned ? QStringLiteral("SkinFont") : QStringLiteral("Font");
        // 15 pixels at 96 dpi are 15 * 72 / 96 = 11.25 points, written as 11; the 1 after it
        // stands for bold.
        EXPECT_EQ(Ini::ReadString(section, own, {}, Desktop()), QStringLiteral("Verdana,11,1,0,0,0,0,0,0,1,0,0,0,0"));
        EXPECT_TRUE(
            Ini::ReadString(section, other, {}, Desktop()).endsWith(QStringLiteral(",9,0,0,0,0,0,0,0,0,0,0,0,0")));
        for (const char* key : separate)
            EXPECT_TRUE(Ini::ReadString(section, QLatin1String(key), {}, Desktop()).isEmpty()) << key;
        EXPECT_EQ(Ini::ReadString(section, QStringLiteral("ListFontSize"), {}, Desktop()), QStringLiteral("9"));
        LOGFONTW back{};
        ASSERT_TRUE(CSettingsStore::ReadFont(section, Desktop(), back, 96));
        EXPECT_EQ(QString::fromUtf16(back.lfFaceName), QStringLiteral("Verdana"));
        // Rounding gives the same height again: 11 * 96 / 72 = 14.7, hence -15.
        EXPECT_EQ(back.lfHeight, -15);
        EXPECT_EQ(back.lfWeight, FW_BOLD);

        // With a prefix, and no separate keys to remove.
        CSettingsStore::WriteFont(section, Desktop(), font, 96, QStringLiteral("List"));
        EXPECT_FALSE(Ini::ReadString(section, QStringLiteral("List") + own, {}, Desktop()).isEmpty());
        EXPECT_EQ(Ini::ReadString(section, QStringLiteral("ListFontSize"), {}, Desktop()), QStringLiteral("9"));
    }
}

// A price list saved while Chinese was shown reads in English as the English words, and the other
// way round: the order windows find the words of the language shown.
TEST_F(SettingsStoreTest, PriceWordsSavedInOneLanguageReadInTheOther)
{
    // The language is shared by the whole process, so English is loaded again on leaving, also
    // when an assertion ends the test early.
    const auto english = qScopeGuard([] { LoadTestLanguage(false); });
    WriteUtf16File(Desktop(), QStringLiteral("[General]\r\n")); // the desktop file holds any language's text
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "saved in Chinese" : "saved in English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        // The word is taken in the language being saved; "MKT" is the same in both and must pass
        // through unchanged.
        store->m_PriceChoices = {LoadResString(IDS_WORD_BID_PAREN), QStringLiteral("MKT")};
        store->SavePriceTypes();
        // The language has to change between saving and loading, as the load translates to the one
        // shown at that moment. The expected word is looked up after the change for the same
        // reason.
        ASSERT_TRUE(LoadTestLanguage(!chinese));
        store->LoadPriceTypes();
        EXPECT_EQ(store->m_PriceChoices, (QStringList{LoadResString(IDS_WORD_BID_PAREN), QStringLiteral("MKT")}));
    }
}

// The price-types page shows only what the station may use; leaving it keeps the texts
// it could not show, so confirming the sheet on a restricted station drops nothing.
TEST_F(SettingsStoreTest, PriceTypesPageKeepsWhatTheStationCannotChoose)
{
    store->LoadPriceTypes();
    // A default station offers none of the extended choices.
    CStationCfg station;
    CPriceTypesPg page;
    // The page works on copies, so the store's lists stay available for comparison.
    page.m_prices = store->m_PriceChoices;
    page.m_types = store->m_StopTypes;
    page.m_tifs = store->m_Tifs;
    page.FillBoxes(station, false);
    EXPECT_FALSE(page.m_boxPrices.items.contains(QStringLiteral("MTL")));
    EXPECT_FALSE(page.m_boxTifs.items.contains(QStringLiteral("GTD")));
    EXPECT_EQ(page.m_boxTypes.items,
              (QStringList{QStringLiteral("STP"), QStringLiteral("STP LMT"), QStringLiteral("CLO")}));
    EXPECT_TRUE(page.m_boxPrices.checked.at(5)); // PEG
    // Rebuilding merges the checked items with the texts the boxes did not offer; order and
    // content must equal the lists before.
    page.RebuildLists();
    EXPECT_EQ(page.m_prices, store->m_PriceChoices);
    EXPECT_EQ(page.m_types, store->m_StopTypes);
    EXPECT_EQ(page.m_tifs, store->m_Tifs);

    // Unchecking one item removes that one only.
    page.FillBoxes(station, false);
    // PEG was offered and is now unchecked, which makes it a real choice of the user, unlike the
    // texts that were never shown.
    page.m_boxPrices.checked[5] = false;
    page.RebuildLists();
    QStringList expected = store->m_PriceChoices;
    expected.removeAll(QStringLiteral("PEG"));
    EXPECT_EQ(page.m_prices, expected);

    // A station with the extended choices offers them, and may drop them.
    station.m_regionFlags = 0x8;
    station.m_features[0] = 0x100 | 0x10000;
    page.FillBoxes(station, true);
    EXPECT_EQ(page.m_boxTifs.items.last(), QStringLiteral("GTD"));
    EXPECT_EQ(page.m_boxTypes.items.size(), 6);
    // GTD is offered this time, so unchecking it removes it; for the first station it was kept
    // because no box showed it.
    page.m_boxTifs.checked.last() = false;
    page.RebuildLists();
    EXPECT_FALSE(page.m_tifs.contains(QStringLiteral("GTD")));
}

// The propagation question lists the changed order defaults; the windows get their bits.
TEST_F(SettingsStoreTest, PropagationOfChangedDefaults)
{
    store->LoadUserSettings();
    // A copy taken before the changes; mask and text are both built from the differences between
    // two such sets.
    const CSettingsStore::COrderDefaults before = store->GetOrderDefaults();
    EXPECT_TRUE(CSettingsStore::BuildPropagationMask(before, before, true).isEmpty());
    EXPECT_TRUE(CSettingsStore::BuildPropagationText(before, before, true).isEmpty());

    // Price, increment and stop for buying share one bit: three changed members give the mask 32
    // and a single line of text.
    CSettingsStore::COrderDefaults after = before;
    after.buyPrice = QStringLiteral("(Last)");
    after.buyInc = 0.02;
    after.buyStp = 1;
    EXPECT_EQ(CSettingsStore::BuildPropagationMask(before, after, true), QStringLiteral("32"));
    const QString text = CSettingsStore::BuildPropagationText(before, after, true);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Are you sure you want to propagate the following changes\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n\nPrice if buying:  (Last) +0.02 STP\n\nChoose 'Yes'")));

    // Starts again from the unchanged set, so the buying price is not part of the next mask.
    after = before;
    after.qtyToClose = 50; // a percentage (a number of shares is stored negated)
    // -1 is a special value, shown as the balance rather than as one share.
    after.qtyToInc = -1;
    after.priceDef = !before.priceDef;
    after.futuresQty = 7;
    EXPECT_EQ(CSettingsStore::BuildPropagationMask(before, after, false), QString::number(4 | 8 | 0x4000));
    // The futures quantity differs in both calls, but its bit is added only when the last argument
    // is true.
    EXPECT_EQ(CSettingsStore::BuildPropagationMask(before, after, true), QString::number(4 | 8 | 0x4000 | 0x20000));
    const QString lines = CSettingsStore::BuildPropagationText(before, after, true);
    // The lines have a fixed order, increasing before closing, whatever order the members were
    // changed in.
    EXPECT_TRUE(lines.contains(QStringLiteral("Qty if increasing pos:  Balance\nQty if closing position:  50 %\n"
                                              "Use default prices:  No\nFutures quantity:  7\n")));
}

// In Chinese the question and its lines are the language's own.
TEST_F(SettingsStoreTest, PropagationQuestionInTheLanguageShown)
{
    store->LoadUserSettings();
    const auto english = qScopeGuard([] { LoadTestLanguage(false); });
    ASSERT_TRUE(LoadTestLanguage(true));
    const CSettingsStore::COrderDefaults before = store->GetOrderDefaults();
    CSettingsStore::COrderDefaults after = before;
    after.qtyToOpen = before.qtyToOpen + 100;
    // Negative, so the text must show 300 with the word for shares and not a percentage.
    after.qtyToClose = -300; // shares
    after.qtyToInc = -1;
    after.priceAsNum = !before.priceAsNum;
    const QString text = CSettingsStore::BuildPropagationText(before, after, true);
    EXPECT_TRUE(text.startsWith(LoadResString(IDS_OES_PROPAGATE_ASK))) << text.toStdString();
    // Checked against the literal words too: the comparison with the resource alone would also
    // pass if English had been loaded.
    EXPECT_TRUE(text.startsWith(QStringLiteral("确定要将以下更改传播到下单窗口"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("开仓数量:  %1\n").arg(after.qtyToOpen))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("加仓数量:  余额\n平仓数量:  300 股\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("以数字显示价格:  ") + (after.priceAsNum ? QStringLiteral("是") : QStringLiteral("否"))))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(LoadResString(IDS_OES_PROPAGATE_CHOOSE)));
}

TEST_F(SettingsStoreTest, VolatilityChoice)
{
    store->SetVolatilityChoice(QStringLiteral("35"));
    // A number typed by the user is a percentage: "35" is kept as 0.35, and type -1 marks it as
    // the user's own figure.
    EXPECT_EQ(store->m_VolType, -1);
    EXPECT_DOUBLE_EQ(store->m_Volatility, 0.35);
    EXPECT_EQ(store->GetVolatilityChoice(), QStringLiteral("35"));
    store->SetVolatilityChoice(QStringLiteral("Server Volatility"));
    EXPECT_EQ(store->m_VolType, 0);
    // Choosing a named source clears the typed figure.
    EXPECT_EQ(store->m_Volatility, 0);
    EXPECT_EQ(store->GetVolatilityChoice(), QStringLiteral("Server Volatility"));
    store->SetVolatilityChoice(QStringLiteral("Implied Volatility"));
    EXPECT_EQ(store->GetVolatilityChoice(), QStringLiteral("Implied Volatility"));
}

} // namespace
