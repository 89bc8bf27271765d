// The Basket, Quick OE, Keyboard, Quick Keys, Messages and Miscellaneous pages of the
// order-entry settings sheet: what they show, their enabling, their checks when left and the
// keys they write.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "app/settings/PriceTypesPg.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/ScopedLocale.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/ListCtrl.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/hotkeys/BasketPg.h"
#include "windows/hotkeys/MessagesPage.h"
#include "windows/hotkeys/MiscOesPage.h"
#include "windows/hotkeys/OesKeyboardPg.h"
#include "windows/hotkeys/OesQuickKeysPg.h"
#include "windows/hotkeys/QuickOePage.h"

namespace {
// Fixture for the page tests. Its helpers work a page as a user would: they change the control,
// then send the page the notification that goes with the change, so the page's own handlers run.
// The usual path in a test is LoadFrom, Create, edits through the helpers, OnKillActive, SaveTo,
// and then a look at the ini files and at the settings.
class OeMiscPageTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because `folder`, used on the next lines, comes from it. With
        // both paths in that folder, a page's writes to the global file and the tests' reads of it
        // meet in the same place.
        MainFrameTest::SetUp();
        settings.m_globalIni = folder->Path(QStringLiteral("$JuxGlobal.ini"));
        settings.m_valuesIni = folder->Path(QStringLiteral("$JuxValues.ini"));
    }
    void TearDown() override
    {
        // The cache is reached through the global object, so destinations added by AddDest would
        // still be there for the next test. They are cleared before the base tears down its part.
        CBaseCache& cache = Global().GetCache();
        cache.m_destProperties.clear();
        cache.m_accounts.clear();
        MainFrameTest::TearDown();
    }
    // The combo at that id; a price spin combo's own combo.
    static CComboBox* Combo(CWnd& page, int id)
    {
        // A price spin combo answers to the id itself and holds the real combo inside, so the
        // lookup tries that kind first and then a plain combo. Choose and Type use the result
        // without a check, so the id passed must belong to one of the two.
        if (CComboBox* price = CPriceSpinCombo::ComboAt(&page, id)) return price;
        return page.GetDlgItemAs<CComboBox>(id);
    }
    static void Choose(CWnd& page, int id, int index)
    {
        // The selection is set before the notification goes out, so a handler that reads the combo
        // finds the new item. The notification carries the handle of the control with that id,
        // which for a price spin combo is the outer control and not the inner combo.
        Combo(page, id)->SetCurSel(index);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
    }
    static void Type(CWnd& page, int id, const QString& text)
    {
        // The selection is dropped first so that the page sees typed text and not a list item
        // chosen earlier. The text has to come second, since clearing a combo's selection also
        // clears its edit field.
        Combo(page, id)->SetCurSel(-1);
        Combo(page, id)->SetWindowText(text);
        // A price spin combo tells a change of its text as EN_CHANGE.
        const UINT code = page.GetDlgItemAs<CPriceSpinCombo>(id) ? EN_CHANGE : CBN_EDITCHANGE;
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
    }
    static void Click(CWnd& page, int id, int check)
    {
        // CheckDlgButton sets the state without telling the page. Enabling that depends on the box
        // is worked out when BN_CLICKED arrives, so both steps are needed.
        page.CheckDlgButton(id, check);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
    }
    static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
    // The pages write most of their sections here. The quick key steps, the default swipe names
    // and the swipe and multi lists go to settings.m_globalIni instead, so a check has to name the
    // right file.
    QString Desktop() const { return Global().m_desktopFile; }
    // The section's keys in the file's order.
    static QStringList Keys(const QString& section, const QString& file)
    {
        QStringList keys;
        for (const auto& [key, value] : Ini::ReadSection(section, file)) keys << key;
        return keys;
    }
    static QString Value(const QString& section, const char* key, const QString& file)
    {
        // The default text tells a missing key from a key with an empty value. An emptied DestMap
        // reads as "", while a swipe list that was not written reads as "<absent>".
        return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<absent>"), file);
    }
    void AddDest(const char* dest, char instrument, char type = 'X')
    {
        // The cache owns the item from the push on, and TearDown frees it. The same name may be
        // added more than once, which the Basket test uses to check that its list holds each name
        // once.
        auto item = MakeOwned<CPropDestItemEx>();
        item->m_Dest = QString::fromLatin1(dest);
        item->m_Instrument = instrument;
        item->m_Type = type;
        Global().GetCache().m_destProperties.push_back(std::move(item));
    }
    // Collects the message boxes and answers each with the given button.
    void Answer(QStringList& boxes, int button) { script.ThenAnswer(boxes, button); }
    // Answers are queued here before the action that opens the box, so a test calls Answer first
    // and then OnKillActive or the button.
    ModalScript script;
};

// ---- Basket

TEST_F(OeMiscPageTest, BasketWritesItsKeysInOrderWithDefaultsForEmptyValues)
{
    // Four entries leave one name. "ARCA" stands under instruments 'E' and 'O' and must appear
    // once; "*" and the entry of type 'A' drop out. With "<None>" in front, the count is 2 and
    // "ARCA" has index 1, which is also the selection expected from the loaded setting.
    AddDest("ARCA", 'E');
    AddDest("*", 'E');
    AddDest("LOC", 'E', 'A');
    AddDest("ARCA", 'O');
    settings.m_BasketSide = QStringLiteral("SELL");
    settings.m_BasketDest = QStringLiteral("ARCA");
    // A price word in parentheses together with "STP LMT" is a combination that leaves both the
    // price type and the stop price open, as the two Enabled checks further down expect.
    settings.m_BasketPrice = QStringLiteral("(Bid)");
    settings.m_BasketPriceType = QStringLiteral("STP LMT");
    settings.m_BasketStopPrice = QStringLiteral("(Last)");
    settings.m_BasketQty = QStringLiteral("300");
    CBasketPg page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CBasketPg::TemplateId, frame));
    // Destinations: "<None>", each name once, no "*" and no type 'A'.
    CComboBox* dests = Combo(page, CBasketPg::IdDest);
    ASSERT_EQ(dests->GetCount(), 2);
    EXPECT_EQ(dests->GetLBText(0), QStringLiteral("<None>"));
    EXPECT_EQ(dests->GetLBText(1), QStringLiteral("ARCA"));
    EXPECT_EQ(dests->GetCurSel(), 1);
    CComboBox* prices = Combo(page, CBasketPg::IdPrice);
    EXPECT_EQ(prices->GetLBText(7), QStringLiteral("(YClo)"));
    EXPECT_EQ(prices->GetLBText(8), QStringLiteral("(YClo%)"));
    EXPECT_TRUE(Enabled(page, CBasketPg::IdPriceType));
    EXPECT_TRUE(Enabled(page, CBasketPg::IdStopPrice));

    // Three ways of having no value, each with its own result: an empty multiplier is written as
    // "1.00", an empty quantity as "1", and the side "<None>" as an empty string.
    page.SetDlgItemText(CBasketPg::IdMult, QString());
    page.SetDlgItemText(CBasketPg::IdQty, QString());
    Type(page, CBasketPg::IdSide, QStringLiteral("<None>"));
    // Saving takes two steps. OnKillActive checks the controls and takes them into the page's
    // members, and SaveTo writes those members to the file and the settings. Without the first
    // step SaveTo would write the values that were loaded.
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    const QString section = QStringLiteral("OES-Basket");
    // The whole list is compared, so a key that is added, dropped or written in another order
    // fails here. The order is that of the writes, because the section did not exist before.
    EXPECT_EQ(Keys(section, Desktop()),
              (QStringList{"Side", "Acct", "Dest", "Price", "Tif", "Mult", "Delta", "Round", "QuoteBaskets",
                           "PriceType", "StopPrice", "Qty"}));
    EXPECT_EQ(Value(section, "Side", Desktop()), QString());
    EXPECT_EQ(Value(section, "Dest", Desktop()), QStringLiteral("ARCA"));
    EXPECT_EQ(Value(section, "Mult", Desktop()), QStringLiteral("1.00"));
    EXPECT_EQ(Value(section, "Qty", Desktop()), QStringLiteral("1"));
    EXPECT_EQ(Value(section, "StopPrice", Desktop()), QStringLiteral("(Last)"));
    EXPECT_EQ(Value(section, "QuoteBaskets", Desktop()), QStringLiteral("0"));
    // The filled-in default goes back into the settings too, so the running program and the file
    // hold the same multiplier.
    EXPECT_EQ(settings.m_BasketMult, QStringLiteral("1.00"));
    page.DestroyWindow();
}

TEST_F(OeMiscPageTest, BasketPriceTypeNoneAndEmpty)
{
    // Both rows mean that no price type was picked, yet they are written differently: the list's
    // "<None>" goes out as it stands, an empty field as "<NONE>" in capitals. The side field
    // differs again, since its "<None>" is written as an empty string.
    struct Case {
        const char* shown;
        const char* written;
    } cases[] = {{"<None>", "<None>"}, {"", "<NONE>"}};
    for (const Case& c : cases) {
        CBasketPg page;
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(CBasketPg::TemplateId, frame));
        // The price goes in before the price type because a change of price can set the price type
        // back, as choosing "MKT" does in the test on prices without a price. In the other order
        // the typed type could be lost.
        Type(page, CBasketPg::IdPrice, QStringLiteral("10.5"));
        // The price is a price spin combo: the up key steps a plain number.
        auto* price = page.GetDlgItemAs<CPriceSpinCombo>(CBasketPg::IdPrice);
        ASSERT_NE(price, nullptr);
        ASSERT_NE(page.GetDlgItemAs<CPriceSpinCombo>(CBasketPg::IdStopPrice), nullptr);
        // One step up takes 10.5 to 10.51. This also shows that the inner edit holds the text
        // typed through the helper and reads it as a number.
        price->GetEdit().Step(1, true, false, false);
        EXPECT_EQ(price->GetWindowText(), QStringLiteral("10.51"));
        Type(page, CBasketPg::IdPriceType, QLatin1String(c.shown));
        ASSERT_TRUE(page.OnKillActive());
        page.SaveTo(settings);
        EXPECT_EQ(Value(QStringLiteral("OES-Basket"), "PriceType", Desktop()), QLatin1String(c.written));
        // With no stop type chosen there is no stop price to keep, and the key is still written,
        // with "0" as its value.
        EXPECT_EQ(Value(QStringLiteral("OES-Basket"), "StopPrice", Desktop()), QStringLiteral("0"));
        page.DestroyWindow();
    }
}

// In Chinese the price lists read the percentage words in the language shown, as the other price
// words; a chosen one is written as its code.
TEST_F(OeMiscPageTest, BasketPercentPriceWordsAreShownInChineseAndWrittenAsCodes)
{
    CGlobal& g = Global();
    // The language, its code and the table of setting words are shared by the whole process. The
    // guard puts them back however the test ends, also when an ASSERT returns early. It is set up
    // before the switch to Chinese, so a failed load is undone as well.
    const auto english = qScopeGuard([&g] {
        g.m_languageCode = QStringLiteral("ENG");
        LoadTestLanguage(false);
        g.BuildSettingTranslations();
    });
    ASSERT_TRUE(LoadTestLanguage(true));
    g.m_languageCode = QStringLiteral("CHI");
    g.BuildSettingTranslations();
    // Each row ties a position in the price list to the word shown there and the code written for
    // it. The positions are fixed, so a word inserted earlier in the list moves these rows: index
    // 12, for instance, must show the bid percentage word and write "(Bid%)".
    const struct {
        int index;
        unsigned id;
        const char* code;
    } cases[] = {{8, IDS_WORD_YCLO_PCT_PAREN, "(YClo%)"},
                 {11, IDS_WORD_LAST_PCT_PAREN, "(Last%)"},
                 {12, IDS_WORD_BID_PCT_PAREN, "(Bid%)"},
                 {13, IDS_WORD_ASK_PCT_PAREN, "(Ask%)"}};
    for (const auto& c : cases) {
        CBasketPg page;
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(CBasketPg::TemplateId, frame));
        CComboBox* prices = Combo(page, CBasketPg::IdPrice);
        // A list that is too short stops the test here, before an index past its end is read.
        ASSERT_GT(prices->GetCount(), c.index);
        EXPECT_EQ(prices->GetLBText(c.index), LoadResString(c.id));
        // Equality with the resource text alone would also hold if the Chinese resource still
        // carried the English code. This check makes sure that the word is really a different one.
        EXPECT_NE(prices->GetLBText(c.index), QLatin1String(c.code));
        // The stop price list must offer the same word, but its place in that list is left open,
        // so it is searched by text. A result below 0 means that it was not found.
        EXPECT_GE(Combo(page, CBasketPg::IdStopPrice)->FindStringExact(-1, LoadResString(c.id)), 0) << c.code;
        Choose(page, CBasketPg::IdPrice, c.index);
        ASSERT_TRUE(page.OnKillActive());
        page.SaveTo(settings);
        EXPECT_EQ(Value(QStringLiteral("OES-Basket"), "Price", Desktop()), QLatin1String(c.code));
        page.DestroyWindow();
    }
}

// The side, time in force, price words and price type are shown in the language and written as their
// codes; a file that holds the words of either language reads as those codes.
// The price types page shows its price words, order types and the day word in the language; what
// is checked stays the codes the lists keep.
TEST_F(OeMiscPageTest, ThePriceTypesPageShowsItsWordsInTheLanguageAndKeepsCodes)
{
    // Only the loaded language is changed in this test, so that is all the guard restores. The
    // language code and the table of setting words stay as they were.
    const auto english = qScopeGuard([] { LoadTestLanguage(false); });
    ASSERT_TRUE(LoadTestLanguage(true));
    CPriceTypesPg page;
    // The checked entries are handed over as codes before the window exists. The page has to find
    // the row for each code although the row shows a translated word.
    page.m_prices = {QStringLiteral("MKT")};
    page.m_types = {QStringLiteral("STP LMT")};
    page.m_tifs = {QStringLiteral("DAY")};
    ASSERT_TRUE(page.Create(CPriceTypesPg::TemplateId, frame));
    const struct {
        int box;
        unsigned shown;
        const char* code;
    } words[] = {{CPriceTypesPg::PricesBoxId, IDS_PRICE_MKT, "MKT"},
                 {CPriceTypesPg::TypesBoxId, IDS_PRICE_STP_LMT, "STP LMT"},
                 {CPriceTypesPg::TifsBoxId, IDS_WORD_DAY, "DAY"}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.code);
        auto* box = page.GetDlgItemAs<CCheckListBox>(w.box);
        ASSERT_NE(box, nullptr);
        // The row is looked up by its shown word, because its index depends on the list's order.
        // The search for the bare code must then fail, which rules out a list that holds both the
        // word and the code.
        const int at = box->FindStringExact(-1, LoadResString(w.shown));
        ASSERT_GE(at, 0) << "shown in the language";
        EXPECT_LT(box->FindStringExact(-1, QLatin1String(w.code)), 0) << "no English code";
        EXPECT_EQ(box->GetCheck(at), 1);
    }
    EXPECT_TRUE(page.OnKillActive());
    // Each list must come back with exactly its one code. That covers both directions: the word
    // shown was turned back into the code, and no other row was checked along the way.
    EXPECT_EQ(page.m_prices, QStringList{QStringLiteral("MKT")});
    EXPECT_EQ(page.m_types, QStringList{QStringLiteral("STP LMT")});
    EXPECT_EQ(page.m_tifs, QStringList{QStringLiteral("DAY")});
    page.DestroyWindow();
}

// Runs four cases: the page shown in English and in Chinese, each with a file that holds English
// codes and with one that holds Chinese words. The screen follows the language shown, and the file
// ends up with the same codes in all four.
TEST_F(OeMiscPageTest, BasketWordsAreShownInTheLanguageAndWrittenAsCodes)
{
    CGlobal& g = Global();
    const auto english = qScopeGuard([&g] {
        g.m_languageCode = QStringLiteral("ENG");
        LoadTestLanguage(false);
        g.BuildSettingTranslations();
    });
    // Both rows describe the same order in two languages, so the checks in the loop need no
    // knowledge of the row. A field added here needs its word in both rows, in the same column.
    const struct {
        const char* side;
        const char* tif;
        const char* price;
        const char* type;
        const char* stop;
    } stored[] = {{"SELL", "DAY", "(Bid)", "STP LMT", "(Last)"},
                  {"卖出", "当日", "(买价)", "止损限价", "(最新价)"}};
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        g.m_languageCode = QLatin1String(chinese ? "CHI" : "ENG");
        // The table of setting words is rebuilt on each pass, after the language and its code have
        // been changed, because the page is about to turn words into codes and back under the new
        // language.
        g.BuildSettingTranslations();
        for (const auto& file : stored) {
            SCOPED_TRACE(std::string(chinese ? "Chinese, " : "English, ") + file.side);
            // The second row holds Chinese text in UTF-8, so it has to be decoded as such.
            // QLatin1String, which does for the codes elsewhere, would turn each byte into a
            // character of its own.
            settings.m_BasketSide = QString::fromUtf8(file.side);
            settings.m_BasketTif = QString::fromUtf8(file.tif);
            settings.m_BasketPrice = QString::fromUtf8(file.price);
            settings.m_BasketPriceType = QString::fromUtf8(file.type);
            settings.m_BasketStopPrice = QString::fromUtf8(file.stop);
            CBasketPg page;
            page.LoadFrom(settings);
            ASSERT_TRUE(page.Create(CBasketPg::TemplateId, frame));
            // The lists and the fields in the language.
            EXPECT_EQ(Combo(page, CBasketPg::IdSide)->GetWindowText(), LoadResString(IDS_SIDE_SELL));
            EXPECT_EQ(Combo(page, CBasketPg::IdTif)->GetWindowText(), LoadResString(IDS_WORD_DAY));
            EXPECT_EQ(page.GetDlgItemText(CBasketPg::IdPrice), LoadResString(IDS_WORD_BID_PAREN));
            EXPECT_EQ(Combo(page, CBasketPg::IdPriceType)->GetWindowText(), LoadResString(IDS_PRICE_STP_LMT));
            EXPECT_EQ(page.GetDlgItemText(CBasketPg::IdStopPrice), LoadResString(IDS_WORD_LAST_PAREN));
            // An open stop price shows that the page understood the price and the price type, and
            // did not merely display them. Had "止损限价" been taken as unknown text under the English
            // language, the field could not be relied on to open.
            EXPECT_TRUE(Enabled(page, CBasketPg::IdStopPrice));
            for (unsigned id : {IDS_PRICE_MKT, IDS_PRICE_MKT_CLO, IDS_PRICE_PEG})
                EXPECT_GE(Combo(page, CBasketPg::IdPrice)->FindStringExact(-1, LoadResString(id)), 0) << id;
            EXPECT_GE(Combo(page, CBasketPg::IdPriceType)->FindStringExact(-1, LoadResString(IDS_WORD_STP)), 0);
            // In English the shown word and the code are the same text, so looking for the code
            // would find it. That the codes are absent can therefore be asked only in Chinese.
            if (chinese) {
                for (const char* code : {"STP", "STP LMT"})
                    EXPECT_LT(Combo(page, CBasketPg::IdPriceType)->FindStringExact(-1, QLatin1String(code)), 0);
                EXPECT_LT(Combo(page, CBasketPg::IdTif)->FindStringExact(-1, QStringLiteral("DAY")), 0);
                EXPECT_LT(Combo(page, CBasketPg::IdPrice)->FindStringExact(-1, QStringLiteral("MKT")), 0);
            }
            // The short side picked by the list, then written.
            Choose(page, CBasketPg::IdSide, 3);
            ASSERT_TRUE(page.OnKillActive());
            page.SaveTo(settings);
            const QString section = QStringLiteral("OES-Basket");
            EXPECT_EQ(Value(section, "Side", Desktop()), QStringLiteral("SSHRT"));
            EXPECT_EQ(Value(section, "Tif", Desktop()), QStringLiteral("DAY"));
            EXPECT_EQ(Value(section, "Price", Desktop()), QStringLiteral("(Bid)"));
            EXPECT_EQ(Value(section, "PriceType", Desktop()), QStringLiteral("STP LMT"));
            EXPECT_EQ(Value(section, "StopPrice", Desktop()), QStringLiteral("(Last)"));
            page.DestroyWindow();
        }
    }
}

// The Basket page takes the server's stop keeping from the login reply by itself: S-STP and
// S-STP LMT need it and the station's right.
TEST_F(OeMiscPageTest, BasketServerStopsNeedTheLoginReplyAndTheRight)
{
    // The first row has both conditions and is offered the two server stop types. Each of the
    // other rows takes away one condition, so a page that looked at only one of them would fail.
    const struct {
        qint32 loginFlags;
        quint32 features;
        bool offered;
    } cases[] = {{0x1, 0x100, true}, {0, 0x100, false}, {0x1, 0, false}};
    for (const auto& c : cases) {
        // Both values are set on the global object before the page is built. The page is given
        // nothing but the settings, so it has to fetch the login flags and the station's features
        // itself.
        Global().m_loginReplyFlags = c.loginFlags;
        Global().m_stationCfg.m_features[0] = c.features;
        CBasketPg page;
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(CBasketPg::TemplateId, frame));
        // The search result is turned into a yes or no and compared with the row's expectation, so
        // the same line checks presence and absence. The text that follows names the type and the
        // two values of the failing case.
        for (const char* type : {"S-STP", "S-STP LMT"})
            EXPECT_EQ(Combo(page, CBasketPg::IdPriceType)->FindStringExact(-1, QLatin1String(type)) >= 0, c.offered)
                << type << " " << c.loginFlags << " " << c.features;
        page.DestroyWindow();
    }
    // Back to no flags and no features, so that tests run later do not start with the server stop
    // types on offer.
    Global().m_loginReplyFlags = 0;
    Global().m_stationCfg.m_features[0] = 0;
}

// Covers two reasons for closing the type and stop fields, which act differently. The destination
// "SWIPE" closes them and leaves the price type's text alone, while a price such as "MKT" also
// sets the price type back and empties the stop.
TEST_F(OeMiscPageTest, BasketSwipeAndPricesWithoutAPriceDisableTheTypes)
{
    settings.m_BasketPrice = QStringLiteral("(Ask)");
    settings.m_BasketPriceType = QStringLiteral("STP LMT");
    settings.m_BasketStopPrice = QStringLiteral("(Bid)");
    CBasketPg page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CBasketPg::TemplateId, frame));
    EXPECT_TRUE(Enabled(page, CBasketPg::IdStopPrice));
    Type(page, CBasketPg::IdDest, QStringLiteral("SWIPE"));
    EXPECT_FALSE(Enabled(page, CBasketPg::IdPriceType));
    EXPECT_FALSE(Enabled(page, CBasketPg::IdStopPrice));
    EXPECT_FALSE(Enabled(page, CBasketPg::IdStopLabel));
    ASSERT_TRUE(page.OnKillActive());
    // The two closed fields are not taken alike on leaving. The stop price "(Bid)" becomes "0",
    // but the price type keeps "STP LMT", so it is still there for a later change of destination.
    EXPECT_EQ(page.m_strStopPrice, QStringLiteral("0"));
    EXPECT_EQ(page.m_strPriceType, QStringLiteral("STP LMT"));

    // Choosing "MKT" (no price character) sets the price type back and empties the stop.
    Type(page, CBasketPg::IdDest, QStringLiteral("ARCA"));
    const int mkt = Combo(page, CBasketPg::IdPrice)->FindStringExact(-1, QStringLiteral("MKT"));
    Choose(page, CBasketPg::IdPrice, mkt);
    EXPECT_FALSE(Enabled(page, CBasketPg::IdPriceType));
    // Index 0 is the price type's starting entry. The stop is checked on the control and is empty
    // there; the "0" seen earlier appears only in the member, once the page has been left.
    EXPECT_EQ(Combo(page, CBasketPg::IdPriceType)->GetCurSel(), 0);
    EXPECT_EQ(page.GetDlgItemText(CBasketPg::IdStopPrice), QString());
    page.DestroyWindow();
}

// A page that was never created has no controls to read, so SaveTo must work from the loaded
// members alone and still write all 12 keys.
TEST_F(OeMiscPageTest, BasketNotShownWritesItsValuesUnchanged)
{
    settings.m_BasketTif = QStringLiteral("GTC");
    settings.m_BasketMult = QStringLiteral("2.50");
    settings.m_BasketPriceType.clear();
    CBasketPg page; // manager mode: never created
    page.LoadFrom(settings);
    page.SaveTo(settings);
    const QString section = QStringLiteral("OES-Basket");
    EXPECT_EQ(Keys(section, Desktop()).size(), 12);
    EXPECT_EQ(Value(section, "Tif", Desktop()), QStringLiteral("GTC"));
    EXPECT_EQ(Value(section, "Mult", Desktop()), QStringLiteral("2.50"));
    // The empty price type stays empty here. The change to "<NONE>" belongs to reading the
    // controls when the page is left, and that step did not run.
    EXPECT_EQ(Value(section, "PriceType", Desktop()), QString());
}

// ---- Quick OE

class QuickOePageTest : public OeMiscPageTest {
protected:
    void SetUp() override
    {
        OeMiscPageTest::SetUp();
        // The map is a row of key_destination pairs, each closed by a comma, also the last. It is
        // written before LoadQuickOeDestMap so that the settings start with three rows: key 1 for
        // ARCA, 2 for NSDQ and 3 for EDGX.
        Ini::WriteString(QStringLiteral("OES-QuickOE"), QStringLiteral("DestMap"), QStringLiteral("1_ARCA,2_NSDQ,3_EDGX,"),
                         Desktop());
        settings.LoadQuickOeDestMap();
        // A known unit for the tests that depend on it: the labels then start with hundreds and
        // thousands, and the keypad unit expected after a save is 1.
        settings.m_QtyUnits = 1;
    }
    CListCtrl* List(CQuickOePage& page) { return page.GetDlgItemAs<CListCtrl>(CQuickOePage::IdDestList); }
    void Select(CQuickOePage& page, int row)
    {
        // Selecting a row from code is followed by an explicit UpdateControls, because the Up,
        // Down, Edit and Delete states are checked right after and depend on the selection.
        List(page)->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        page.UpdateControls();
    }
    QString DestMap() { return Value(QStringLiteral("OES-QuickOE"), "DestMap", Desktop()); }
};

// Column 0 holds the key and column 1 the destination, with rows counted from 0, so row 1 starts
// as "2" and "NSDQ". A move carries both columns, and the map is then built from the rows in the
// order shown.
TEST_F(QuickOePageTest, RowsFollowTheStoredOrderAndMovesChangeDestMap)
{
    CQuickOePage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CQuickOePage::TemplateId, frame));
    CListCtrl* list = List(page);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("2"));
    EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("NSDQ"));
    // Up is closed for two reasons checked in turn: first no row is selected, then the selected
    // row is already the top one.
    EXPECT_FALSE(Enabled(page, CQuickOePage::IdUp));
    Select(page, 0);
    EXPECT_FALSE(Enabled(page, CQuickOePage::IdUp));
    EXPECT_TRUE(Enabled(page, CQuickOePage::IdDown));
    // Row 0 changes places with row 1 and the selection goes along with the moved row, so pressing
    // the button again would move the same destination further.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CQuickOePage::IdDown, BN_CLICKED), 0);
    EXPECT_EQ(page.SelectedRow(), 1);
    EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("ARCA"));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    // The keys stay with their destinations and are not numbered anew: after the move the map
    // starts with "2_NSDQ" and then "1_ARCA". Only the order of the pairs tells the order of the
    // list.
    EXPECT_EQ(DestMap(), QStringLiteral("2_NSDQ,1_ARCA,3_EDGX,"));
    EXPECT_EQ(settings.m_QuickOeDestList, (QStringList{"NSDQ", "ARCA", "EDGX"}));
    // SaveTo also hands the quantity unit to the global order keys, so it takes effect without
    // reloading the settings.
    EXPECT_EQ(Global().m_orderKeys.keypadUnit, 1);
    EXPECT_EQ(Keys(QStringLiteral("OES-QuickOE"), Desktop()),
              (QStringList{"DestMap", "AutoEnable", "ExactQty", "ShiftThousands", "AltDisplayQty", "QtyUnits"}));
    page.DestroyWindow();
}

TEST_F(QuickOePageTest, DeleteAllAsksAndWritesAnEmptyDestMap)
{
    CQuickOePage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CQuickOePage::TemplateId, frame));
    QStringList boxes;
    // The first answer refuses and must leave all three rows. The second accepts, and both
    // questions are collected in the same list.
    Answer(boxes, IDNO);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CQuickOePage::IdDeleteAll, BN_CLICKED), 0);
    EXPECT_EQ(List(page)->GetItemCount(), 3);
    Answer(boxes, IDYES);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CQuickOePage::IdDeleteAll, BN_CLICKED), 0);
    EXPECT_EQ(List(page)->GetItemCount(), 0);
    EXPECT_EQ(boxes.value(0), QStringLiteral("Are you sure you want to delete all of the destinations?"));
    EXPECT_FALSE(Enabled(page, CQuickOePage::IdDeleteAll));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    // The key is still in the file with an empty value, not absent, which would read as
    // "<absent>". An emptied list is thus a stored choice of its own.
    EXPECT_EQ(DestMap(), QString());
    EXPECT_TRUE(settings.m_QuickOeDestMap.isEmpty());
    page.DestroyWindow();
}

// An unopened page must not wipe the stored destinations. Its key list is emptied to make that
// visible: SaveTo leaves DestMap alone and still writes the plain options, here ExactQty as "1".
TEST_F(QuickOePageTest, DestMapStaysWhenThePageWasNotOpened)
{
    CQuickOePage page;
    page.LoadFrom(settings);
    page.m_destKeys.clear();
    page.m_bExactQty = true;
    page.SaveTo(settings);
    EXPECT_EQ(DestMap(), QStringLiteral("1_ARCA,2_NSDQ,3_EDGX,"));
    EXPECT_EQ(Value(QStringLiteral("OES-QuickOE"), "ExactQty", Desktop()), QStringLiteral("1"));
}

TEST_F(QuickOePageTest, DuplicateQuestionsLabelsAndTheEditor)
{
    CQuickOePage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CQuickOePage::TemplateId, frame));
    EXPECT_EQ(page.GetDlgItemText(CQuickOePage::IdShiftLabel), QStringLiteral("Quantity in hundreds *"));
    EXPECT_EQ(page.GetDlgItemText(CQuickOePage::IdAltLabel), QStringLiteral("Display quantity in thousands *"));
    // Both labels follow the unit and keep a factor of ten between them. Index 2 moves the first
    // from hundreds to thousands and the second from thousands to ten thousands.
    Choose(page, CQuickOePage::IdQtyUnits, 2);
    EXPECT_EQ(page.GetDlgItemText(CQuickOePage::IdShiftLabel), QStringLiteral("Quantity in thousands *"));
    EXPECT_EQ(page.GetDlgItemText(CQuickOePage::IdAltLabel), QStringLiteral("Display quantity in ten thousands *"));

    // The second argument tells whether a row is being added. With true every row counts; with
    // false the selected row is left out, so that an edit may keep its own key or destination.
    EXPECT_TRUE(page.KeyInList(QStringLiteral("2"), true));
    EXPECT_FALSE(page.KeyInList(QStringLiteral("4"), true));
    EXPECT_FALSE(page.DestinationInList(QStringLiteral("arca"), true)); // case-sensitive
    Select(page, 1);
    EXPECT_FALSE(page.KeyInList(QStringLiteral("2"), false)); // the edited row does not count
    EXPECT_TRUE(page.DestinationInList(QStringLiteral("ARCA"), false));

    // Without the editor Add and Edit stay disabled; with it they add and change rows.
    CQuickOePage::SetDestKeyEditor(nullptr);
    page.UpdateControls();
    EXPECT_FALSE(Enabled(page, CQuickOePage::IdAdd));
    CQuickOePage::SetDestKeyEditor([](CQuickOePage&, bool adding, QString& key, QString& dest) {
        // Adding always yields key "9". Editing appends a '0' to the key it was given, so "2"
        // becomes "20", which shows that the row's present key was passed in. Returning true
        // accepts the entry.
        key = adding ? QStringLiteral("9") : key + QLatin1Char('0');
        dest = QStringLiteral("BATS");
        return true;
    });
    page.UpdateControls();
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CQuickOePage::IdAdd, BN_CLICKED), 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CQuickOePage::IdEdit, BN_CLICKED), 0);
    CQuickOePage::SetDestKeyEditor(nullptr);
    ASSERT_TRUE(page.OnKillActive());
    // Add put "9_BATS" at the end and left row 1 selected, so Edit then turned "2_NSDQ" into
    // "20_BATS". Had the selection moved to the new row, its key would have become "90".
    EXPECT_EQ(page.BuildDestMap(), QStringLiteral("1_ARCA,20_BATS,3_EDGX,9_BATS,"));
    page.DestroyWindow();
}

// ---- Keyboard

TEST_F(OeMiscPageTest, KeyboardStepsShowAndWriteBack)
{
    // A quantity step of -1 is the stored form of the word "Position". It is shown as that word
    // and goes back to the file as "-1".
    settings.m_QtyInc = -1;
    settings.m_OptQtyInc = 5;
    settings.m_PriceInc = 0.02;
    settings.m_PriceIncLR = 0.125;
    settings.m_OptPriceInc = 0.05;
    settings.m_TransmitKey = true;
    COesKeyboardPg page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(COesKeyboardPg::TemplateId, frame));
    EXPECT_EQ(Combo(page, COesKeyboardPg::IdQtyInc)->GetWindowText(), QStringLiteral("Position"));
    // 0.02 is not among the list's entries, so nothing is selected and the number stands as plain
    // text. 0.125 is an entry and shows with its fraction, "0.125 (1/8)".
    EXPECT_EQ(Combo(page, COesKeyboardPg::IdPriceInc)->GetCurSel(), -1);
    EXPECT_EQ(Combo(page, COesKeyboardPg::IdPriceInc)->GetWindowText(), QStringLiteral("0.02"));
    EXPECT_EQ(Combo(page, COesKeyboardPg::IdPriceIncLR)->GetWindowText(), QStringLiteral("0.125 (1/8)"));
    EXPECT_EQ(Combo(page, COesKeyboardPg::IdOptPriceInc)->GetCurSel(), 3);
    // Enable rules.
    EXPECT_FALSE(Enabled(page, COesKeyboardPg::IdEnterXmitSymbol));
    // Each of the two boxes opens the field that depends on it: the first the symbol option, the
    // second the quantity option. The second must still be closed after the first click.
    Click(page, COesKeyboardPg::IdEnterXmit, 1);
    EXPECT_TRUE(Enabled(page, COesKeyboardPg::IdEnterXmitSymbol));
    EXPECT_FALSE(Enabled(page, COesKeyboardPg::IdQuickOeQty));
    Click(page, COesKeyboardPg::IdNumPadQty, 1);
    EXPECT_TRUE(Enabled(page, COesKeyboardPg::IdQuickOeQty));

    Choose(page, COesKeyboardPg::IdPriceIncShift, 5); // 0.25 (1/4)
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    const QString general = QStringLiteral("OES-General");
    EXPECT_EQ(Value(general, "QtyInc", Desktop()), QStringLiteral("-1"));
    EXPECT_EQ(Value(general, "PriceInc", Desktop()), QStringLiteral("0.02"));
    EXPECT_EQ(Value(general, "PriceIncLR", Desktop()), QStringLiteral("0.125"));
    EXPECT_EQ(Value(general, "PriceIncShift", Desktop()), QStringLiteral("0.25"));
    EXPECT_EQ(Value(general, "OptQtyInc", Desktop()), QStringLiteral("5"));
    const QStringList generalKeys{"QtyInc", "PriceInc", "PriceIncLR", "PriceIncShift", "PriceIncLRShift",
                                  "OptQtyInc", "OptPriceInc", "OptPriceIncLR", "OptPriceIncShift", "OptPriceIncLRShift"};
    QStringList written = Keys(general, Desktop()); // the section also holds other pages' keys
    // Taking out the foreign keys keeps the order of those that remain, so the comparison below
    // still checks the sequence in which this page wrote its ten keys.
    written.removeIf([&](const QString& key) { return !generalKeys.contains(key); });
    EXPECT_EQ(written,
              (QStringList{"QtyInc", "PriceInc", "PriceIncLR", "PriceIncShift", "PriceIncLRShift", "OptQtyInc",
                           "OptPriceInc", "OptPriceIncLR", "OptPriceIncShift", "OptPriceIncLRShift"}));
    EXPECT_EQ(Keys(QStringLiteral("OES-Misc"), Desktop()),
              (QStringList{"TransmitKey", "EnterXmit", "EnterXmitSymbol", "NumPadQty", "QuickOeQty", "AlphaSym"}));
    EXPECT_EQ(Value(QStringLiteral("OES-Misc"), "EnterXmit", Desktop()), QStringLiteral("1"));
    // The entry "0.25 (1/4)" reaches the settings as a number and the file as "0.25", without the
    // fraction in either.
    EXPECT_DOUBLE_EQ(settings.m_PriceIncShift, 0.25);
    EXPECT_TRUE(Global().m_orderKeys.enterSends); // the order windows' keys follow at once
    page.DestroyWindow();
}

// A quantity step's text is read as its integer value: a text that is no number is 0, only a
// negative number keeps the page.
TEST_F(OeMiscPageTest, KeyboardQuantityTextsAreReadAsTheirIntegerValue)
{
    const struct {
        const char* typed;
        bool leaves;
        int qty;
    } cases[] = {{"250", true, 250}, {"abc", true, 0},  {"12abc", true, 12}, {"", true, 0},
                 {"1,000", true, 1000}, {"7.9", true, 7}, {"-5", false, 100}, {"Position", true, -1}};
    QStringList boxes;
    for (const auto& c : cases) {
        settings.m_QtyInc = 100;
        COesKeyboardPg page;
        page.LoadFrom(settings);
        ASSERT_TRUE(page.Create(COesKeyboardPg::TemplateId, frame));
        // Any box is answered and counted.
        if (script.Done()) Answer(boxes, IDOK);
        // The list of boxes grows over all rows, so the count is noted before leaving the page.
        // The difference afterwards is the number of boxes this row opened, 1 for a refusal and
        // otherwise 0.
        const qsizetype asked = boxes.size();
        // A ',' of the table stands for the user's thousands separator, a '.' for the decimal one.
        Type(page, COesKeyboardPg::IdQtyInc,
             QString::fromLatin1(c.typed)
                 .replace(u'.', UserNumber::DecimalSeparator())
                 .replace(u',', QLocale().groupSeparator()));
        EXPECT_EQ(page.OnKillActive(), c.leaves) << c.typed;
        EXPECT_EQ(page.m_nQtyInc, c.qty) << c.typed;
        EXPECT_EQ(boxes.size() - asked, c.leaves ? 0 : 1) << c.typed;
        page.DestroyWindow();
    }
}

TEST_F(OeMiscPageTest, KeyboardRefusesANegativeStepAndRestoresDefaults)
{
    settings.m_QtyInc = 200;
    COesKeyboardPg page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(COesKeyboardPg::TemplateId, frame));
    QStringList boxes;
    Type(page, COesKeyboardPg::IdOptQtyInc, QStringLiteral("-5"));
    Answer(boxes, IDOK);
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Quantity increment cannot be negative.")});
    EXPECT_EQ(page.m_nQtyInc, 200); // nothing taken

    // The typed 0.3 must vanish on restoring, since the default of this step is an empty field.
    // The restore also replaces the refused -5 with 1, which is why the page can be left further
    // down.
    Type(page, COesKeyboardPg::IdPriceIncLR, QStringLiteral("0.3"));
    page.OnRestoreDefaults();
    EXPECT_EQ(Combo(page, COesKeyboardPg::IdQtyInc)->GetWindowText(), QStringLiteral("100"));
    EXPECT_EQ(Combo(page, COesKeyboardPg::IdOptQtyInc)->GetWindowText(), QStringLiteral("1"));
    EXPECT_EQ(Combo(page, COesKeyboardPg::IdPriceInc)->GetCurSel(), 2);
    EXPECT_EQ(Combo(page, COesKeyboardPg::IdOptPriceInc)->GetCurSel(), 3);
    EXPECT_EQ(Combo(page, COesKeyboardPg::IdPriceIncLR)->GetWindowText(), QString());
    EXPECT_EQ(page.IsDlgButtonChecked(COesKeyboardPg::IdTransmitKey), 1);
    ASSERT_TRUE(page.OnKillActive());
    // Element 1 is the left-right price step. Its empty field is taken as 0.0 and not refused.
    EXPECT_EQ(page.m_dPriceIncs[1], 0.0);
    page.DestroyWindow();
}

// ---- Quick Keys

TEST_F(OeMiscPageTest, QuickKeysDefaultsFromTheIncrementsAndCLocaleNumbers)
{
    // No quick key steps are stored, so the first price step and the first quantity step have to
    // come from these two keys. They are written before LoadUserSettings, which is what reads
    // them.
    Ini::WriteString(QStringLiteral("OES-General"), QStringLiteral("PriceInc"), QStringLiteral("0.01"), Desktop());
    Ini::WriteString(QStringLiteral("OES-General"), QStringLiteral("QtyInc"), QStringLiteral("100"), Desktop());
    settings.LoadUserSettings();
    // A default-constructed QLocale copies the current default, so this keeps the old one while
    // German is set for the whole process. The switch is made before Create, as the fields are
    // filled in the user's format.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    COesQuickKeysPg page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(COesQuickKeysPg::TemplateId, frame));
    // Shown in the user's separator, written back with '.' (below).
    EXPECT_EQ(Combo(page, COesQuickKeysPg::PriceIds[0])->GetWindowText(), QStringLiteral("0,01"));
    // An unset step looks different in the two rows of fields: a price step of 0 is shown as an
    // empty field, a quantity step of 0 as "0".
    EXPECT_EQ(Combo(page, COesQuickKeysPg::PriceIds[1])->GetWindowText(), QString());
    EXPECT_EQ(page.GetDlgItemText(COesQuickKeysPg::QtyIds[0]), QStringLiteral("100"));
    EXPECT_EQ(page.GetDlgItemText(COesQuickKeysPg::QtyIds[3]), QStringLiteral("0"));

    Choose(page, COesQuickKeysPg::PriceIds[2], 6); // 0.125 (1/8)
    // The point is typed on purpose under a locale whose decimal sign is the comma. It must be
    // read as one half, although German uses the point to group thousands.
    Type(page, COesQuickKeysPg::PriceIds[3], QStringLiteral("0.5"));
    page.SetDlgItemText(COesQuickKeysPg::QtyIds[1], QStringLiteral("500"));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    // Restored here because the later check after OnRestoreDefaults expects "0.01" with a point,
    // where the German page showed "0,01".
    QLocale::setDefault(previous);
    const QString section = QStringLiteral("OES-QuickKeys");
    // The four steps share one value separated by commas, so each must be written with a point:
    // "0,01" would read as two steps. The empty second field is written as "0", which keeps the
    // later steps in their places.
    EXPECT_EQ(Value(section, "PriceIncs", settings.m_globalIni), QStringLiteral("0.01,0,0.125,0.5"));
    EXPECT_EQ(Value(section, "QtyIncs", settings.m_globalIni), QStringLiteral("100,500,0,0"));
    EXPECT_EQ(settings.m_QtyIncs[1], 500);

    QStringList boxes;
    // Text that is no number is refused on this page. The Keyboard page differs, as its quantity
    // step reads such text as 0 and lets the page go.
    page.SetDlgItemText(COesQuickKeysPg::QtyIds[2], QStringLiteral("x"));
    Answer(boxes, IDOK);
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Please enter an integer.")});
    page.OnRestoreDefaults();
    EXPECT_EQ(Combo(page, COesQuickKeysPg::PriceIds[0])->GetWindowText(), QStringLiteral("0.01"));
    EXPECT_EQ(page.GetDlgItemText(COesQuickKeysPg::QtyIds[2]), QStringLiteral("0"));
    page.DestroyWindow();
}

// The page is never created, so the loaded steps go straight from the settings to the global file.
// Numbers take their short form, "0.1" and "0", without trailing zeros.
TEST_F(OeMiscPageTest, QuickKeysWrittenWhenThePageIsNotAdded)
{
    settings.m_PriceIncs = {0.05, 0.1, 0, 0};
    settings.m_QtyIncs = {100, 1000, 0, 0};
    COesQuickKeysPg page;
    page.LoadFrom(settings);
    page.SaveTo(settings);
    EXPECT_EQ(Value(QStringLiteral("OES-QuickKeys"), "PriceIncs", settings.m_globalIni),
              QStringLiteral("0.05,0.1,0,0"));
    EXPECT_EQ(Value(QStringLiteral("OES-QuickKeys"), "QtyIncs", settings.m_globalIni),
              QStringLiteral("100,1000,0,0"));
}

// ---- Messages

TEST_F(OeMiscPageTest, MessagesOptionsStartFromTheNonOptionsKeysThenStandAlone)
{
    // Only keys of the non-options side are in the file, so the matching options fields have no
    // value of their own yet and must show 0.25, "%" and an unchecked box taken from their
    // counterparts.
    const QString misc = QStringLiteral("OES-Misc");
    Ini::WriteString(misc, QStringLiteral("BelowBid"), QStringLiteral("0.25"), Desktop());
    Ini::WriteString(misc, QStringLiteral("AskUnit"), QStringLiteral("1"), Desktop());
    Ini::WriteString(misc, QStringLiteral("PriceWarnConfirm"), QStringLiteral("0"), Desktop());
    settings.LoadUserSettings();
    CMessagesPage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CMessagesPage::TemplateId, frame));
    EXPECT_EQ(page.GetDlgItemText(CMessagesPage::IdBelowBidOpt), QStringLiteral("0.250000")); // six decimals
    EXPECT_EQ(Combo(page, CMessagesPage::IdAskUnitOpt)->GetCurSel(), 1);
    EXPECT_EQ(Combo(page, CMessagesPage::IdAskUnitOpt)->GetLBText(1), QStringLiteral("%"));
    EXPECT_EQ(page.IsDlgButtonChecked(CMessagesPage::IdPriceWarnConfirmOpt), 0);
    EXPECT_FALSE(Enabled(page, CMessagesPage::IdBelowBid));
    // The field is closed because PriceWarnConfirm is off, yet its text is still read and saved.
    // The new 0.5 sets the two sides apart: BelowBid changes while BelowBidOpt keeps the 0.25 it
    // started from.
    page.SetDlgItemText(CMessagesPage::IdBelowBid, QStringLiteral("0.5"));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    // The keys already in the file keep their places; the others follow in the page's order.
    EXPECT_EQ(Keys(misc, Desktop()),
              (QStringList{"BelowBid", "AskUnit", "PriceWarnConfirm", "OrderConfirm", "CxlConfirm", "StatusConfirm",
                           "LastPriceConfirm", "PriceWarnConfirmOpt", "PriceWarnSpread", "LastPriceConfirmOpt",
                           "CxlBox", "OpenSellsBox", "MultiCxlConfirm", "MultiCoverConfirm", "TradeMaintCfrm",
                           "HkRepeatBox", "EnableMultOverCfrm", "EnableDeltaOverCfrm", "AboveAsk", "AwayFromLast",
                           "BelowBidOpt", "AboveAskOpt", "AwayFromLastOpt", "MultOverCfrm", "DeltaOverCfrm",
                           "BidUnit", "LastUnit", "BidUnitOpt", "AskUnitOpt", "LastUnitOpt"}));
    EXPECT_EQ(Value(misc, "BelowBid", Desktop()), QStringLiteral("0.5"));
    EXPECT_EQ(Value(misc, "BelowBidOpt", Desktop()), QStringLiteral("0.25"));
    EXPECT_EQ(Value(misc, "AskUnitOpt", Desktop()), QStringLiteral("1"));
    // After the save the file holds a BelowBidOpt key of its own, so a fresh load must take that
    // value and not fall back to the 0.5 now stored for BelowBid.
    settings.LoadUserSettings();
    EXPECT_DOUBLE_EQ(settings.m_BelowBidOpt, 0.25); // no longer follows BelowBid
    page.DestroyWindow();
}

TEST_F(OeMiscPageTest, MessagesEnablingRestoreDefaultsAndNumbers)
{
    settings.m_PriceWarnConfirmOpt = true;
    settings.m_AboveAskOpt = 1.5;
    settings.m_PriceWarnSpread = true;
    // This is the step of the price amounts. It is set before LoadFrom so that the page takes it
    // over.
    settings.m_PriceInc = 0.05;
    CMessagesPage page;
    page.LoadFrom(settings);
    ASSERT_TRUE(page.Create(CMessagesPage::TemplateId, frame));
    // The price amounts step by the equity price increment with the arrow keys.
    auto* below = page.GetDlgItemAs<CDoubleEdit>(CMessagesPage::IdBelowBid);
    ASSERT_TRUE(below && below->GetLineEdit());
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // The key goes straight to the inner line edit, where a user's keystroke would arrive.
    // sendEvent does not take the event over, so the same object on the stack can be sent twice: 0
    // goes to 0.05 and then 0.1.
    QApplication::sendEvent(below->GetLineEdit(), &up);
    QApplication::sendEvent(below->GetLineEdit(), &up);
    EXPECT_EQ(page.GetDlgItemText(CMessagesPage::IdBelowBid), QStringLiteral("0.1"));
    // Three steps down from 0.1 pass 0.05 and 0, and the last one stays at 0, so the amounts
    // cannot be stepped below zero.
    below->Step(-1);
    below->Step(-1);
    below->Step(-1);
    EXPECT_EQ(page.GetDlgItemText(CMessagesPage::IdBelowBid), QStringLiteral("0"));
    for (int id : {CMessagesPage::IdBelowBidOpt, CMessagesPage::IdAboveAskOpt, CMessagesPage::IdBidUnitOpt,
                   CMessagesPage::IdAskUnitOpt, CMessagesPage::IdPriceWarnSpread})
        EXPECT_TRUE(Enabled(page, id));
    // One box governs the options amounts, their units and the spread option together. They were
    // all open before the click, so the second loop shows the change and not just a starting
    // state.
    Click(page, CMessagesPage::IdPriceWarnConfirmOpt, 0);
    for (int id : {CMessagesPage::IdBelowBidOpt, CMessagesPage::IdAboveAskOpt, CMessagesPage::IdBidUnitOpt,
                   CMessagesPage::IdAskUnitOpt, CMessagesPage::IdPriceWarnSpread})
        EXPECT_FALSE(Enabled(page, id));
    EXPECT_FALSE(Enabled(page, CMessagesPage::IdMultOverCfrm));
    Click(page, CMessagesPage::IdEnableMultOverCfrm, 1);
    EXPECT_TRUE(Enabled(page, CMessagesPage::IdMultOverCfrm));
    ASSERT_TRUE(page.OnKillActive());
    page.SaveTo(settings);
    // Disabled values are still saved.
    EXPECT_EQ(Value(QStringLiteral("OES-Misc"), "AboveAskOpt", Desktop()), QStringLiteral("1.5"));
    // The spread option and the amount keep their values while the box that governs them is
    // written as 0, so checking it again later finds them as they were.
    EXPECT_EQ(Value(QStringLiteral("OES-Misc"), "PriceWarnSpread", Desktop()), QStringLiteral("1"));
    EXPECT_EQ(Value(QStringLiteral("OES-Misc"), "PriceWarnConfirmOpt", Desktop()), QStringLiteral("0"));

    QStringList boxes;
    // An empty amount is refused with a message; it is not taken as 0.
    page.SetDlgItemText(CMessagesPage::IdAwayFromLast, QString());
    Answer(boxes, IDOK);
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Please enter a number.")});

    page.OnRestoreDefaults();
    EXPECT_EQ(page.IsDlgButtonChecked(CMessagesPage::IdTradeMaintCfrm), 1);
    EXPECT_EQ(page.IsDlgButtonChecked(CMessagesPage::IdPriceWarnConfirmOpt), 1);
    EXPECT_EQ(page.IsDlgButtonChecked(CMessagesPage::IdLastPriceConfirmOpt), 0);
    EXPECT_EQ(page.GetDlgItemText(CMessagesPage::IdAboveAskOpt), QStringLiteral("0.000000"));
    // Restoring the defaults also works out the enabling again: the options amounts open because
    // their box is checked once more, and the multiplier limit opened earlier closes.
    EXPECT_TRUE(Enabled(page, CMessagesPage::IdBelowBidOpt));
    EXPECT_FALSE(Enabled(page, CMessagesPage::IdMultOverCfrm));
    page.DestroyWindow();
}

// ---- Miscellaneous

TEST_F(OeMiscPageTest, MiscChecksWhenLeaving)
{
    CMiscOesPage page;
    page.LoadFrom(settings);
    // Valid values are put in after LoadFrom and before Create, so the page starts in a state that
    // could be left. The refusals below then come only from what the test changes.
    page.m_nSoftLmt = 10000;
    page.m_nPosDeltaTol = 100;
    page.m_nOcoPartFill = 0;
    ASSERT_TRUE(page.Create(CMiscOesPage::TemplateId, frame));
    QStringList boxes;
    // Three fields are wrong at once, but each attempt to leave reports just the first one, in the
    // order soft limit, delta tolerance, partial fill. Correcting one field per attempt brings up
    // the next message.
    page.SetDlgItemText(CMiscOesPage::IdSoftLmt, QStringLiteral("0"));
    page.SetDlgItemText(CMiscOesPage::IdPosDeltaTol, QStringLiteral("0"));
    Combo(page, CMiscOesPage::IdOcoPartFill)->SetCurSel(-1);
    Answer(boxes, IDOK);
    EXPECT_FALSE(page.OnKillActive());
    page.SetDlgItemText(CMiscOesPage::IdSoftLmt, QStringLiteral("500"));
    Answer(boxes, IDOK);
    EXPECT_FALSE(page.OnKillActive());
    page.SetDlgItemText(CMiscOesPage::IdPosDeltaTol, QStringLiteral("50"));
    Answer(boxes, IDOK);
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Soft share limit must be greater than 0."),
                                  QStringLiteral("Position Delta tolerance must be greater than zero."),
                                  QStringLiteral("Please select an OCO partial fill action.")}));
    Combo(page, CMiscOesPage::IdOcoPartFill)->SetCurSel(1);
    EXPECT_TRUE(page.OnKillActive());
    // The values are taken on the attempt that succeeds: the limit changes from 10000 to the typed
    // 500.
    EXPECT_EQ(page.m_nSoftLmt, 500);
    EXPECT_EQ(page.m_nOcoPartFill, 1);
    page.DestroyWindow();
}

// The page is never created, so its members are set directly and SaveTo is tested alone. One save
// spreads over three sections of the desktop file and three of the global file.
TEST_F(OeMiscPageTest, MiscWritesKeysDefaultNamesAndLists)
{
    // This list is known to the settings only. The page's own lists replace it as a whole, so
    // after the save it is missing from the settings, which hold the two new ones, and it does not
    // appear in the file.
    settings.m_SwipeLists.insert(QStringLiteral("OLD"), {QStringLiteral("ARCA")});
    CMiscOesPage page;
    page.LoadFrom(settings);
    page.m_bTextTips = false;
    page.m_nSoftLmt = 2500;
    page.m_SwipeLists.clear();
    page.m_SwipeLists.insert(QStringLiteral("FAST"), {QStringLiteral("ARCA"), QStringLiteral("NSDQ")});
    page.m_SwipeLists.insert(QStringLiteral("FAST_^"), {QStringLiteral("CBOE")});
    page.m_strDefSwipe = QStringLiteral("FAST");
    page.m_strDefSwipeOpt = QStringLiteral("FAST");
    // The list's name carries brackets in the page but is written without them, as "MULTI". In an
    // ini file a line that begins with '[' is read as a section heading.
    page.m_MultiLists.insert(QStringLiteral("[MULTI]"), {QStringLiteral("EDGX")});
    page.SaveTo(settings);
    EXPECT_EQ(Keys(QStringLiteral("OES-Misc"), Desktop()),
              (QStringList{"RoundUp", "DisableSimLinking", "SwipeBox", "AcctInTitle", "SwipeSuppress", "DayToExt",
                           "AhRoundLots", "PosDeltaTol", "TasLinkOptionsSym", "OcoPartFill", "SubPennyAdjust",
                           "CxlAllByTrader"}));
    EXPECT_EQ(Value(QStringLiteral("OES-General"), "SoftLmt", Desktop()), QStringLiteral("2500"));
    EXPECT_EQ(Value(QStringLiteral("OES-LevelTwo"), "TextTips", Desktop()), QStringLiteral("0"));
    // The section OES-Misc exists in both files. The desktop file holds the twelve options checked
    // above, the global file just the two default names.
    EXPECT_EQ(Keys(QStringLiteral("OES-Misc"), settings.m_globalIni), (QStringList{"DefSwipe", "DefSwipeOpt"}));
    EXPECT_EQ(Value(QStringLiteral("OES-Misc"), "DefSwipe", settings.m_globalIni), QStringLiteral("FAST"));
    EXPECT_EQ(Value(QStringLiteral("OES-SwipeLists"), "FAST_^", settings.m_globalIni), QStringLiteral("CBOE"));
    EXPECT_EQ(Value(QStringLiteral("OES-SwipeLists"), "OLD", settings.m_globalIni), QStringLiteral("<absent>"));
    EXPECT_EQ(Value(QStringLiteral("OES-MultiLists"), "MULTI", settings.m_globalIni), QStringLiteral("EDGX"));
    EXPECT_EQ(settings.m_SwipeLists.size(), 2);
    // Saving also brings the routing table up to date, so a list made on the page is known there
    // without a reload.
    EXPECT_TRUE(settings.m_SwipeRouting.contains(QStringLiteral("FAST_^")));
    EXPECT_FALSE(settings.m_L2TextTips);
}

// ---- Under a decimal comma

// A fraction typed with ',' or with '.' on the Basket, Keyboard and Quick Keys pages reaches the file
// with '.'; the page shows the file's numbers in the user's separator.
TEST_F(OeMiscPageTest, FractionsTypedUnderADecimalCommaReachTheFileWithAPoint)
{
    // The display locale lasts for the whole test and is put back when this object goes out of
    // scope. It covers all three pages and both ways of typing.
    const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
    for (const char* typed : {"0,05", "0.05"}) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromLatin1(typed);
        {
            // Set again on each pass, because the save at the end of the previous pass put the
            // typed values into the settings. Without it the second pass would not start from
            // "150,75" and "1,00".
            settings.m_BasketPrice = QStringLiteral("150.75");
            settings.m_BasketMult = QStringLiteral("1.00");
            CBasketPg page;
            page.LoadFrom(settings);
            ASSERT_TRUE(page.Create(CBasketPg::TemplateId, frame));
            EXPECT_EQ(page.GetDlgItemText(CBasketPg::IdPrice), QStringLiteral("150,75"));
            EXPECT_EQ(page.GetDlgItemText(CBasketPg::IdMult), QStringLiteral("1,00"));
            // The leading "0" is cut off and "12" put in front, so the separator under test is
            // kept: "0,05" gives "12,05" and "0.05" gives "12.05". Both must be written as
            // "12.05".
            Type(page, CBasketPg::IdPrice, QStringLiteral("12") + text.mid(1));
            page.SetDlgItemText(CBasketPg::IdMult, text);
            ASSERT_TRUE(page.OnKillActive());
            page.SaveTo(settings);
            EXPECT_EQ(Value(QStringLiteral("OES-Basket"), "Price", Desktop()), QStringLiteral("12.05"));
            EXPECT_EQ(Value(QStringLiteral("OES-Basket"), "Mult", Desktop()), QStringLiteral("0.05"));
            page.DestroyWindow();
        }
        {
            settings.m_PriceInc = 0.02;
            COesKeyboardPg page;
            page.LoadFrom(settings);
            ASSERT_TRUE(page.Create(COesKeyboardPg::TemplateId, frame));
            EXPECT_EQ(Combo(page, COesKeyboardPg::IdPriceInc)->GetWindowText(), QStringLiteral("0,02"));
            Type(page, COesKeyboardPg::IdPriceInc, text);
            ASSERT_TRUE(page.OnKillActive());
            page.SaveTo(settings);
            EXPECT_EQ(Value(QStringLiteral("OES-General"), "PriceInc", Desktop()), QStringLiteral("0.05"));
            page.DestroyWindow();
        }
        {
            COesQuickKeysPg page;
            page.LoadFrom(settings);
            ASSERT_TRUE(page.Create(COesQuickKeysPg::TemplateId, frame));
            Type(page, COesQuickKeysPg::PriceIds[1], text);
            ASSERT_TRUE(page.OnKillActive());
            page.SaveTo(settings);
            // Picks the second entry of the comma-separated list, the one typed above. A decimal
            // comma in the file would split it, and this entry would read "0" where "0.05" is
            // expected.
            EXPECT_EQ(Value(QStringLiteral("OES-QuickKeys"), "PriceIncs", settings.m_globalIni).section(u',', 1, 1),
                      QStringLiteral("0.05"));
            page.DestroyWindow();
        }
    }
}

} // namespace
