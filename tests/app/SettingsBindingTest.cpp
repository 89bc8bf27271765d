// The settings binding on a small page: each kind of control loaded, shown, read back, saved
// to the key's own file in its form and restored to the key table's default.
#include <gtest/gtest.h>

#include <memory>

#include "common/AppTestUtil.h"
#include "app/settings/SettingsBinding.h"
#include "app/settings/SettingsStore.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platformgui/Button.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/Edit.h"
#include "platformgui/Wnd.h"

namespace {
using S = CSettingsStore;
using C = CSettingsBinding::Control;

// Ties small page controls to plain values and to settings store members through one binding, then
// checks each direction. Load copies the store into the values, Show puts the values in the
// controls, Read takes them back, and Save passes them to the store and its files. RestoreDefaults
// changes the values. The fixture builds the page, the controls and one row per kind of control;
// the last tests add rows of their own for further kinds. IdMissing is bound although no control
// has that id.
enum Ids { IdFlag = 10, IdFlag01, IdText, IdNumber, IdReal, IdIndex, IdFromOne, IdComboText, IdRadio0, IdRadio1,
           IdRadio2, IdColour, IdMissing = 99 };

// The page's values, one per kind of control and of member.
struct CValues {
    bool flag = false;
    int classic = 0;
    QString prefix;
    int steps = 0;
    double trailAmt = 0;
    int exitCond = 0;
    // Counts from 1 in the store, while the list's entries count from 0.
    int unrealPrice = 0;
    int avgPrec = 0;
    int afterFocus = 0;
    COLORREF back = 0;
    QString wavFile;
    bool symAutoComplete = false;
};

// Members are destroyed in reverse order, so the binding goes before the values its rows fill, and
// the controls go before the page that is their parent.
class SettingsBindingTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::make_unique<TestFolder>();
        // Keys of the global settings file are written inside the test folder.
        store.m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
        ASSERT_TRUE(page.Create(QStringLiteral("page"), WS_OVERLAPPEDWINDOW, QRect(0, 0, 400, 300), nullptr, 0));
        // The assertion sits in a lambda and returns from it only, so a button that fails to be
        // created is reported while SetUp carries on.
        const auto check = [&](CButton& b, int id, quint32 style) {
            ASSERT_TRUE(b.Create(QStringLiteral("x"), WS_CHILD | WS_VISIBLE | style, QRect(0, 0, 40, 16), &page, id));
        };
        check(flagBox, IdFlag, BS_AUTOCHECKBOX);
        check(classicBox, IdFlag01, BS_AUTOCHECKBOX);
        check(radios[0], IdRadio0, BS_AUTORADIOBUTTON | WS_GROUP);
        check(radios[1], IdRadio1, BS_AUTORADIOBUTTON);
        check(radios[2], IdRadio2, BS_AUTORADIOBUTTON);
        // Only the first element names its pair type; the braced ones after it take the same type.
        for (auto [edit, id] : {std::pair{&text, IdText}, {&number, IdNumber}, {&real, IdReal}})
            ASSERT_TRUE(edit->Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 20, 80, 20), &page, id));
        for (auto [combo, id] : {std::pair{&index, IdIndex}, {&fromOne, IdFromOne}, {&comboText, IdComboText}}) {
            ASSERT_TRUE(combo->Create({}, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, QRect(0, 40, 80, 20), &page, id));
            // All three lists get the same entries, which keeps position and text apart: the entry
            // at index 2 reads "8".
            for (const char* entry : {"2", "4", "8", "16"})
                combo->AddString(QLatin1String(entry));
        }
        ASSERT_TRUE(colour.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 60, 40, 20), &page, IdColour));

        // A row joins a control id, the kind of control, the page's value and the store's member.
        // Load is given only the store, so the row itself has to reach the value: v must outlive
        // the binding.
        binding.Bind(IdFlag, C::Check, v.flag, &S::m_L2AutoLink);
        binding.Bind(IdFlag01, C::Check, v.classic, &S::m_ClassicMode);
        binding.Bind(IdText, C::Edit, v.prefix, &S::m_L2BookPrefix);
        binding.Bind(IdNumber, C::Edit, v.steps, &S::m_BinomSteps);
        binding.Bind(IdReal, C::Edit, v.trailAmt, &S::m_TrailAmt);
        binding.Bind(IdIndex, C::ComboIndex, v.exitCond, &S::m_ExitCfrmCond);
        // The converter shifts by one between store and list: 1 selects entry 0, and entry 1 reads
        // back as 2.
        binding.Bind(IdFromOne, C::ComboIndex, v.unrealPrice, &S::m_UnrealPrice, &SettingsConverters::IndexFromOne);
        binding.Bind(IdComboText, C::ComboText, v.avgPrec, &S::m_AvgPricePrec);
        // The value is the position in this group, so the order of the ids matters: 2 checks
        // IdRadio2.
        binding.Bind(IdRadio0, C::Radio, v.afterFocus, &S::m_L1AfterFocus).Group({IdRadio0, IdRadio1, IdRadio2});
        binding.Bind(IdColour, C::Colour, v.back, &S::m_L2MdxBack);
        // No control shows this value; it still takes part in Load, Save and RestoreDefaults.
        binding.Bind(0, C::None, v.wavFile, &S::m_MsgWavFile);
        // RestoreTo replaces the key table's default, which is true for this key.
        binding.Bind(IdMissing, C::Check, v.symAutoComplete, &S::m_SymAutoComplete).RestoreTo(false);
    }
    QString Key(const char* section, const char* key, const QString& file) const
    {
        return Ini::ReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"), file);
    }

    std::unique_ptr<TestFolder> folder;
    CSettingsStore store;
    CWnd page;
    CButton flagBox, classicBox, radios[3];
    CEdit text, number, real;
    CComboBox index, fromOne, comboText;
    CColourButton colour;
    CValues v;
    CSettingsBinding binding;
};

TEST_F(SettingsBindingTest, ShowsTheStoresValuesInEachKindOfControl)
{
    store.m_L2AutoLink = true;
    store.m_ClassicMode = 1;
    store.m_L2BookPrefix = QStringLiteral("BK.");
    store.m_BinomSteps = 45;
    store.m_TrailAmt = 0.25;
    store.m_ExitCfrmCond = 2;
    store.m_UnrealPrice = 1;
    store.m_AvgPricePrec = 8;
    store.m_L1AfterFocus = 2;
    store.m_L2MdxBack = RGB(1, 2, 3);
    store.m_MsgWavFile = QStringLiteral("/tmp/ding.wav");
    binding.Load(store);
    EXPECT_EQ(v.wavFile, QStringLiteral("/tmp/ding.wav"));
    binding.Show(page);
    EXPECT_EQ(page.IsDlgButtonChecked(IdFlag), 1);
    EXPECT_EQ(page.IsDlgButtonChecked(IdFlag01), 1);
    EXPECT_EQ(page.GetDlgItemText(IdText), QStringLiteral("BK."));
    EXPECT_EQ(page.GetDlgItemText(IdNumber), QStringLiteral("45"));
    EXPECT_EQ(page.GetDlgItemText(IdReal), QStringLiteral("0.25"));
    EXPECT_EQ(index.GetCurSel(), 2);
    EXPECT_EQ(fromOne.GetCurSel(), 0);
    // Chosen by text, not by position: 8 matches the entry "8", which stands at index 2.
    EXPECT_EQ(comboText.GetCurSel(), 2);
    EXPECT_EQ(page.IsDlgButtonChecked(IdRadio2), 1);
    EXPECT_EQ(page.IsDlgButtonChecked(IdRadio0), 0);
    EXPECT_EQ(colour.GetColour(), RGB(1, 2, 3));

    // A value out of the list's range selects nothing.
    v.exitCond = 7;
    // Show works from the values alone, so no Load is needed after changing one. The list has
    // entries 0 to 3, and 7 leaves it at -1.
    binding.Show(page);
    EXPECT_EQ(index.GetCurSel(), -1);
}

// What the user changed goes to the values, then to the store's members and to each key in
// its own section and file, in the key's form.
TEST_F(SettingsBindingTest, ReadsTheControlsAndSavesEachKeyInItsForm)
{
    binding.Load(store);
    binding.Show(page);
    page.CheckDlgButton(IdFlag, 1);
    page.CheckDlgButton(IdFlag01, 1);
    page.SetDlgItemText(IdText, QString());
    // The blanks around the number are ignored when it is read.
    page.SetDlgItemText(IdNumber, QStringLiteral(" 60 "));
    page.SetDlgItemText(IdReal, QStringLiteral("1.5"));
    index.SetCurSel(3);
    fromOne.SetCurSel(1);
    comboText.SetCurSel(1);
    // Both buttons are set by hand so that the first and second are not checked together when Read
    // looks for the group's choice.
    page.CheckDlgButton(IdRadio0, 0);
    page.CheckDlgButton(IdRadio1, 1);
    colour.SetColour(RGB(0, 64, 128));
    binding.Read(page);
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.classic, 1);
    EXPECT_EQ(v.steps, 60);
    EXPECT_DOUBLE_EQ(v.trailAmt, 1.5);
    EXPECT_EQ(v.exitCond, 3);
    EXPECT_EQ(v.unrealPrice, 2);
    EXPECT_EQ(v.avgPrec, 4);
    EXPECT_EQ(v.afterFocus, 1);
    EXPECT_EQ(v.back, RGB(0, 64, 128));

    // Set directly, after Read, because no control carries it; Save has to pick it up from the
    // value.
    v.wavFile = QStringLiteral("/tmp/mail.wav");
    binding.Save(store);
    EXPECT_TRUE(store.m_L2AutoLink);
    EXPECT_EQ(store.m_UnrealPrice, 2);
    EXPECT_EQ(store.m_L2MdxBack, RGB(0, 64, 128));

    const QString& desktop = Global().m_desktopFile;
    const struct {
        const char* section;
        const char* key;
        const char* text;
        const QString& file;
    } keys[] = {
        {"OES-LevelTwo", "AutoLink", "1", desktop},
        {"General", "ClassicMode", "1", store.m_globalIni},
        {"OES-LevelTwo", "BookPrefix", "", desktop}, // an empty text is kept, not deleted
        {"General", "BinomSteps", "60", desktop},
        {"General", "ExitCfrmCond", "3", desktop},
        {"General", "UnrealPrice", "2", desktop},
        {"General", "AvgPricePrec", "4", desktop},
        {"OES-LevelOne", "AfterFocus", "1", desktop},
        {"OES-LevelTwo", "MdxBack", "0 64 128", desktop},
        {"General", "MsgWavFile", "/tmp/mail.wav", desktop},
    };
    for (const auto& k : keys)
        EXPECT_EQ(Key(k.section, k.key, k.file), QLatin1String(k.text)) << k.key;
    // Compared as a number, so the test does not depend on how many decimals the file holds.
    EXPECT_DOUBLE_EQ(Ini::ReadString(QStringLiteral("OES-Misc"), QStringLiteral("TrailAmt"), {}, desktop).toDouble(), 1.5);
    // The key went to the global file above and must not turn up in the desktop file as well.
    EXPECT_EQ(Key("General", "ClassicMode", desktop), QStringLiteral("<none>"));
}

// Restore Defaults gives the key table's defaults (one that follows another key follows that
// key's default), or the row's own value where the page restores something else.
TEST_F(SettingsBindingTest, RestoreDefaultsGivesTheKeyTablesDefaults)
{
    // Values are moved away from their defaults first; otherwise a restore that did nothing would
    // pass.
    store.m_L2AutoLink = true;
    store.m_BinomSteps = 5;
    store.m_L2MdxBack = RGB(9, 9, 9);
    store.m_SymAutoComplete = true;
    store.m_MsgWavFile = QStringLiteral("x.wav");
    binding.Load(store);
    binding.RestoreDefaults();
    EXPECT_FALSE(v.flag);
    EXPECT_EQ(v.steps, 30);
    EXPECT_DOUBLE_EQ(v.trailAmt, 1.0);
    // The value is in the store's form, counted from 1, not the list index 1 that would show it.
    EXPECT_EQ(v.unrealPrice, 2);
    EXPECT_EQ(v.avgPrec, 4);
    EXPECT_EQ(v.back, RGB(0, 0, 0));
    EXPECT_TRUE(v.wavFile.isEmpty());
    EXPECT_FALSE(v.symAutoComplete);

    // In a store of defaults, a default that follows another key is worked out from that key's
    // default: UnrealPrice 2 gives 1, and QtyToOpen 1000 gives -1000.
    const auto defaults = CSettingsStore::MakeDefaults();
    EXPECT_EQ(defaults->m_UnrealOpt, 1);    // UnrealPrice - 1
    EXPECT_EQ(defaults->m_QtyToClose, -1000); // minus QtyToOpen
    EXPECT_EQ(defaults->m_L2MdxText, RGB(255, 255, 0));
    EXPECT_TRUE(defaults->m_SymAutoComplete);
}

// The lookup goes by pointer to member and answers null for a member that the key table does not
// list.
TEST_F(SettingsBindingTest, OnlyTheKeyTablesMembersHaveAKey)
{
    const CSettingsStore::KeyDef* key = CSettingsStore::KeyOf(&S::m_L2BookSuffix);
    ASSERT_NE(key, nullptr);
    EXPECT_STREQ(key->section, "OES-LevelTwo");
    EXPECT_STREQ(key->key, "BookSuffix");
    EXPECT_EQ(CSettingsStore::KeyOf(&S::m_ESignalPassword), nullptr); // stored protected, by its own code
    EXPECT_EQ(CSettingsStore::KeyOf(&S::m_instanceSection), nullptr);
}

// An editable list's text, a decimal edit, a list that keeps its value with nothing chosen and a
// flag the page holds as 0 or 1.
TEST_F(SettingsBindingTest, EditableListDecimalEditKeptIndexAndIntFlag)
{
    // These controls join the fixture's on the same page, so their ids start above the ones
    // already used there.
    enum { IdEditable = 40, IdDecimal, IdKept, IdIntFlag };
    CComboBox editable, kept;
    CDoubleEdit decimal;
    CButton intFlagBox;
    ASSERT_TRUE(editable.Create({}, WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, QRect(0, 80, 80, 20), &page, IdEditable));
    ASSERT_TRUE(kept.Create({}, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, QRect(0, 100, 80, 20), &page, IdKept));
    for (CComboBox* combo : {&editable, &kept})
        for (const char* entry : {"DAY", "IOC"})
            combo->AddString(QLatin1String(entry));
    ASSERT_TRUE(decimal.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 120, 80, 20), &page, IdDecimal));
    decimal.SetDecimals(6);
    ASSERT_TRUE(intFlagBox.Create(QStringLiteral("x"), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, QRect(0, 140, 40, 16),
                                  &page, IdIntFlag));

    QString tif;
    double belowBid = 0;
    int bidUnit = 0;
    int enable = 0;
    CSettingsBinding rows;
    rows.Bind(IdEditable, C::ComboEdit, tif, &S::m_BasketTif);
    rows.Bind(IdDecimal, C::Decimal, belowBid, &S::m_BelowBid);
    // With nothing chosen the list reports -1; KeepUnchosen makes Read leave the value alone
    // instead of storing that.
    rows.Bind(IdKept, C::ComboIndex, bidUnit, &S::m_BidUnit).KeepUnchosen();
    rows.Bind(IdIntFlag, C::Check, enable, &S::m_HotKeysEnable);

    // The text is matched exactly, case included: "day" does not select "DAY". A text outside the
    // list still stays in the edit part.
    const struct {
        const char* tif;
        int selected; // the entry shown for it, -1 none
    } shown[] = {{"IOC", 1}, {"GTC 5", -1}, {"day", -1}};
    for (const auto& c : shown) {
        store.m_BasketTif = QLatin1String(c.tif);
        rows.Load(store);
        rows.Show(page);
        EXPECT_EQ(editable.GetCurSel(), c.selected) << c.tif;
        EXPECT_EQ(editable.GetWindowText(), QLatin1String(c.tif)) << c.tif;
    }

    store.m_BelowBid = 0.125;
    store.m_BidUnit = 5; // not in the list: nothing chosen
    store.m_HotKeysEnable = true;
    rows.Load(store);
    EXPECT_EQ(enable, 1);
    rows.Show(page);
    EXPECT_EQ(decimal.GetWindowText(), QStringLiteral("0.125000")); // its six decimals
    EXPECT_EQ(kept.GetCurSel(), -1);
    EXPECT_EQ(page.IsDlgButtonChecked(IdIntFlag), 1);

    editable.SetWindowText(QStringLiteral("GTX"));
    decimal.SetWindowText(QStringLiteral(" 2.5 "));
    page.CheckDlgButton(IdIntFlag, 0);
    rows.Read(page);
    EXPECT_EQ(tif, QStringLiteral("GTX"));
    EXPECT_DOUBLE_EQ(belowBid, 2.5);
    EXPECT_EQ(bidUnit, 5); // kept with nothing chosen
    EXPECT_EQ(enable, 0);
    // Once an entry is chosen its index replaces the kept 5.
    kept.SetCurSel(1);
    rows.Read(page);
    EXPECT_EQ(bidUnit, 1);

    rows.Save(store);
    EXPECT_FALSE(store.m_HotKeysEnable);
    const QString& desktop = Global().m_desktopFile;
    EXPECT_EQ(Key("OES-Basket", "Tif", desktop), QStringLiteral("GTX"));
    EXPECT_EQ(Key("OES-Misc", "BidUnit", desktop), QStringLiteral("1"));
    EXPECT_EQ(Key("OES-HotKeys", "Enable", desktop), QStringLiteral("0"));
}

// Rows that each hold one of a key's four values: the others stay as the store has them, the
// key is written once in its comma-joined form, and the default follows the key it starts from.
TEST_F(SettingsBindingTest, RowsOfOneOfFourValuesWriteTheirKeyJoined)
{
    enum { IdFirst = 50, IdThird };
    CEdit first, third;
    ASSERT_TRUE(first.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 80, 80, 20), &page, IdFirst));
    ASSERT_TRUE(third.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 100, 80, 20), &page, IdThird));
    // Each row fills one int, although the store's member is an array of four. Bind's last
    // argument is the element, counted from 0, so 0 and 2 are the first and the third.
    std::array<int, 2> qtys{};
    CSettingsBinding rows;
    rows.Bind(IdFirst, C::Edit, qtys[0], &S::m_QtyIncs, 0);
    rows.Bind(IdThird, C::Edit, qtys[1], &S::m_QtyIncs, 2);

    store.m_QtyIncs = {10, 20, 30, 40};
    rows.Load(store);
    rows.Show(page);
    EXPECT_EQ(first.GetWindowText(), QStringLiteral("10"));
    EXPECT_EQ(third.GetWindowText(), QStringLiteral("30"));

    first.SetWindowText(QStringLiteral(" 500 "));
    third.SetWindowText(QStringLiteral("7"));
    rows.Read(page);
    rows.Save(store);
    // Both rows write to the same array, and the elements without a row, 20 and 40, come from the
    // store.
    EXPECT_EQ(store.m_QtyIncs, (std::array<int, 4>{500, 20, 7, 40}));
    EXPECT_EQ(Key("OES-QuickKeys", "QtyIncs", store.m_globalIni), QStringLiteral("500,20,7,40"));

    rows.RestoreDefaults();
    EXPECT_EQ(qtys, (std::array<int, 2>{100, 0})); // the first from "QtyInc"'s default
}

} // namespace
