// The futures ladder window opened from the main window's menu without servers: its place and
// bars, its section keys (the template written only from the first window, no stale symbol left
// by a window without one), a layout that reopens it with its contract, the order bar's checks in
// their order, and the seams of the hot keys and the settings dialog.
#include <QFontMetrics>
#include <QAbstractScrollArea>
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStaticText>
#include <QTimer>
#include <QTransform>
#include <cmath>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/Resources.h"

#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "app/frames/WindowManager.h"
#include "app/shell/MainFrame.h"
#include "common/BuildVariant.h"
#include "common/CaseNames.h"
#include "common/WindowAccounts.h"
#include "common/AppTestUtil.h"
#include "core/cache/BaseCache.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/orders/OrderMsgs.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Static.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "core/cache/QuoteInfo.h"
#include "controls/BaseCombo.h"
#include "controls/ComboTree.h"
#include "controls/GridCtrl.h"
#include "controls/JuxButton.h"
#include "windows/futures/DomeBookIds.h"
#include "windows/futures/DomeCells.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/DomeWindowIds.h"
#include "windows/futures/FuturesFamily.h"
#include "tests/windows/futures/DomeMenuTest.h"

using namespace DomeWindowIds;

namespace {

class DomeWindowTest : public DomeMenuTest {
protected:
    void TearDown() override
    {
        Global().GetCache().m_accounts.clear();
        DomeMenuTest::TearDown();
    }
    // The one futures route GLBX, whose own account FUT9 (a known account) and time in force are given.
    static void AddGlbxRoute(const QString& tif)
    {
        CBaseCache& cache = Global().GetCache();
        cache.m_destProperties.clear();
        auto dest = MakeOwned<CPropDestItemEx>();
        dest->m_Dest = dest->m_RealDest = QStringLiteral("GLBX");
        dest->m_Instrument = 'F';
        dest->m_Type = 'R';
        dest->m_DefAcct = QStringLiteral("FUT9");
        dest->m_DefTif = tif;
        cache.m_destProperties.push_back(std::move(dest));
        AddCacheAccount(QStringLiteral("FUT9"));
    }
    // The desktop as the program restores it at its start: one ladder.
    static void RestoreTheDesktop(CDomeFrame*& restored) { ASSERT_NO_FATAL_FAILURE(RestoreOneWindow(restored)); }
    static QString Get(const QString& section, const char* key)
    {
        return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Global().m_desktopFile);
    }
};

TEST_F(DomeWindowTest, TheMenuOpensTheLadderAtItsSizeWithItsBars)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    EXPECT_EQ(dome->m_nWindowType, 135);
    // A new window outside a layout starts from the defaults' section.
    EXPECT_EQ(dome->m_strSection, "Dome-0");
    const QSize size = dome->GetWidget()->window()->size();
    EXPECT_NEAR(size.width(), 366, 12);
    EXPECT_NEAR(size.height(), 540, 40);
    CDomeView* view = dome->View();
    ASSERT_NE(view, nullptr);
    // Every bar below the ladder lies inside the window.
    const int bottom = view->GetWidget()->height();
    for (UINT id : {UINT(IdcDomeBuy), UINT(IdcDomeSell), UINT(IdcDomeStatus), UINT(IdcDomePnl)})
        EXPECT_LE(view->GetDlgItem(int(id))->GetWidget()->geometry().bottom(), bottom) << id;
    EXPECT_GT(view->VisibleRows(), 15);
    // The Settings command runs the settings dialog.
    int settingsRuns = 0;
    view->m_runSettings = [&settingsRuns](CDomeSettingsDlg&) {
        ++settingsRuns;
        return int(IDCANCEL);
    };
    dome->SendMessage(WM_COMMAND, CmdDomeSettings, 0);
    EXPECT_EQ(settingsRuns, 1);
    // The mail indicator follows the blink.
    CBaseFrame::s_bNewMail = true;
    dome->OnBlink();
    EXPECT_TRUE(view->StatusBar().MailShown());
    EXPECT_EQ(view->GetDlgItem(IdcDomeMail)->GetWindowText(), "M");
    CBaseFrame::s_bNewMail = false;
    dome->OnBlink();
    EXPECT_FALSE(view->StatusBar().MailShown());
}

// The settings dialog's OK starts the order bar again from the defaults; an order-settings change takes
// the new default quantity when its notice names it and keeps what the trader chose in the window's
// settings dialog and has not saved yet.
TEST_F(DomeWindowTest, TheSettingsResetTheBarAndAnOrderSettingsChangeKeepsThemAndTakesANamedDefaultQuantity)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    ASSERT_NE(store, nullptr);
    const int savedDefQty = store->m_FoeDefQty;
    const auto restore = qScopeGuard([&] { store->m_FoeDefQty = savedDefQty; });
    view->m_runSettings = [](CDomeSettingsDlg& dlg) {
        dlg.m_nTheme = CDomeSettings::Lava;
        dlg.m_qtyButtons[0] = 77;
        dlg.m_bShowGrid = !dlg.m_bShowGrid;
        return int(IDOK);
    };
    const bool grid = !view->Settings().m_bShowGrid;
    view->Settings().m_nQtyButtonSelected = 0;
    view->QtyField().SetWindowText(QStringLiteral("999"));
    view->PriceField().SetWindowText(QStringLiteral("5000.25"));
    dome->SendMessage(WM_COMMAND, CmdDomeSettings, 0);
    ASSERT_EQ(view->Settings().m_nTheme, CDomeSettings::Lava);
    // The settings taken, the order bar starts again from the defaults: the new first button's quantity.
    EXPECT_EQ(view->QtyField().GetWindowText(), "77");
    EXPECT_EQ(view->PriceField().GetWindowText(), "");
    const int defQty = view->m_nDefQty;
    store->m_FoeDefQty = defQty + 8;
    dome->OnOrderSettingsChanged(0, QString());
    EXPECT_EQ(view->Settings().m_nTheme, CDomeSettings::Lava);
    EXPECT_EQ(view->Settings().QtyButton(0), 77);
    EXPECT_EQ(view->Settings().m_bShowGrid, grid);
    EXPECT_EQ(view->m_nDefQty, defQty);
    dome->OnOrderSettingsChanged(0, QString::number(CDomeView::DefQtyChanged));
    EXPECT_EQ(view->m_nDefQty, defQty + 8);
    EXPECT_EQ(view->Settings().m_nTheme, CDomeSettings::Lava);
}

// A new window from the defaults' section takes the order settings' default quantity, not the one the
// section holds; its own numbered section gives its own.
TEST_F(DomeWindowTest, TheDefaultsSectionGivesNoDefaultQuantity)
{
    CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    ASSERT_NE(store, nullptr);
    const int savedDefQty = store->m_FoeDefQty;
    const auto restore = qScopeGuard([&] {
        store->m_FoeDefQty = savedDefQty;
        for (const char* section : {"Dome-0", "Dome-4"})
            Ini::DeleteKey(QLatin1String(section), QStringLiteral("DefQty"), Global().m_desktopFile);
    });
    store->m_FoeDefQty = 3;
    Ini::WriteString(QStringLiteral("Dome-0"), QStringLiteral("DefQty"), QStringLiteral("9"), Global().m_desktopFile);
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    ASSERT_EQ(dome->m_strSection, "Dome-0");
    EXPECT_EQ(dome->View()->m_nDefQty, 3);
    dome->m_strSection = QStringLiteral("Dome-4");
    Ini::WriteString(QStringLiteral("Dome-4"), QStringLiteral("DefQty"), QStringLiteral("6"), Global().m_desktopFile);
    dome->View()->LoadSettings(true);
    EXPECT_EQ(dome->View()->m_nDefQty, 6);
}

// A flat position and an even profit and loss show in the window-text colour in either build, whatever
// the ladder's own grid text.
TEST_F(DomeWindowTest, AFlatPositionShowsInTheWindowTextColour)
{
    for (const bool unskinned : {false, true}) {
        ScopedBuild build(unskinned);
        CDomeFrame* dome = OpenFromMenu();
        ASSERT_NE(dome, nullptr);
        CDomeView* view = dome->View();
        view->Settings().m_crText = RGB(1, 2, 3);
        view->ShowPosition(QStringLiteral("NOSUCH"));
        const COLORREF text = GetDarkThemeColor(8);
        const QString colour =
            QStringLiteral("color: rgb(%1, %2, %3);").arg(GetRValue(text)).arg(GetGValue(text)).arg(GetBValue(text));
        for (int id : {int(IdcDomePos), int(IdcDomePnl)}) {
            const QString sheet = view->GetDlgItem(id)->GetWidget()->styleSheet();
            EXPECT_TRUE(sheet.startsWith(colour)) << id << " " << sheet.toStdString() << " " << unskinned;
        }
        EXPECT_EQ(view->GetDlgItem(IdcDomePos)->GetWindowText(), QStringLiteral("0"));
        dome->CloseWithoutSaving();
    }
}

// The unskinned build's ladder: light grid colours and bold cells in the grids' own font.
TEST_F(DomeWindowTest, TheUnskinnedLadderIsLightWithBoldCells)
{
    ScopedBuild unskinned(true);
    host->CreateDrawingResources(); // the glyphs (made once a run by the main window)
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    const CDomeSettings& s = dome->View()->Settings();
    ASSERT_NE(dome->View()->Grid(), nullptr);
    EXPECT_EQ(s.m_crBack, RGB(240, 240, 240));
    EXPECT_EQ(s.m_crText, RGB(0, 0, 0));
    EXPECT_TRUE(dome->View()->Grid()->GetFont().bold());
    // BUY and SELL carry the sides' glyphs in the platform's colours; the cancels keep the sides' colours.
    CDomeView* view = dome->View();
    for (UINT id : {UINT(IdcDomeBuy), UINT(IdcDomeSell)}) {
        auto* button = dynamic_cast<CButton*>(view->GetDlgItem(int(id)));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->GetButton()->icon().isNull()) << id;
        EXPECT_TRUE(button->GetWidget()->styleSheet().isEmpty()) << id;
        EXPECT_FALSE(button->GetWindowText().isEmpty()) << id;
    }
    EXPECT_TRUE(view->GetDlgItem(IdcDomeCxlBuys)->GetWidget()->styleSheet().contains("rgb(0, 0, 255)"));
    EXPECT_TRUE(view->GetDlgItem(IdcDomeCxlSells)->GetWidget()->styleSheet().contains("rgb(255, 0, 0)"));
    // Cover Pos is the program's drawn button, white on grey.
    auto* cover = dynamic_cast<CJuxButton*>(view->GetDlgItem(IdcDomeCoverPos));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->m_crFace, RGB(96, 96, 96));
    EXPECT_EQ(cover->m_crText, RGB(255, 255, 255));
    const QImage face = cover->GetWidget()->grab().toImage();
    int grey = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            grey += (face.pixel(x, y) & 0xFFFFFF) == 0x606060u;
    EXPECT_GT(grey, face.width() * face.height() / 3);
    // The mail indicator is a picture, on and off, with no letter.
    auto* mail = dynamic_cast<CStatic*>(view->GetDlgItem(IdcDomeMail));
    ASSERT_NE(mail, nullptr);
    CBaseFrame::s_bNewMail = true;
    dome->OnBlink();
    const QImage on = mail->GetBitmap().toImage();
    EXPECT_FALSE(on.isNull());
    EXPECT_TRUE(mail->GetWindowText().isEmpty());
    CBaseFrame::s_bNewMail = false;
    dome->OnBlink();
    EXPECT_FALSE(mail->GetBitmap().isNull());
    EXPECT_NE(mail->GetBitmap().toImage(), on);
    EXPECT_TRUE(mail->GetWidget()->styleSheet().isEmpty());
    dome->SaveStateAndClose(2);
    PumpEvents(20);
    // The saved font is the grids' own weight: the bold is the build's.
    EXPECT_FALSE(Ini::ReadString(QStringLiteral("Dome-2"), QStringLiteral("Font"), {}, Global().m_desktopFile)
                     .section(u',', 2, 2)
                     .toInt());
    EXPECT_TRUE(
        Ini::ReadString(QStringLiteral("Dome-2"), QStringLiteral("SkinFont"), {}, Global().m_desktopFile).isEmpty());
}

TEST_F(DomeWindowTest, ClosingTheWindowFreesItsGridsAndContractTree)
{
    for (bool ladder : {true, false}) {
        if (!ladder) Global().m_stationCfg.m_features[3] &= ~CStationCfg::FuturesOeBit;
        CDomeFrame* dome = OpenFromMenu();
        ASSERT_NE(dome, nullptr);
        CDomeView* view = dome->View();
        ASSERT_NE(view->ContractTree(), nullptr);
        std::vector<HWND> parts{view->Grid()->GetSafeHwnd(), view->ContractTree()->GetSafeHwnd()};
        if (!ladder) {
            ASSERT_NE(view->Panel(true), nullptr);
            parts.push_back(view->Panel(true)->GetSafeHwnd());
            parts.push_back(view->Panel(false)->GetSafeHwnd());
        }
        dome->CloseWithoutSaving();
        for (HWND part : parts)
            EXPECT_EQ(CWnd::FromHandle(part), nullptr) << ladder;
    }
}

TEST_F(DomeWindowTest, TheOrderBarChecksSpeakInOrder)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    ASSERT_EQ(dome->Symbol(), "ESZ6");
    struct Case {
        const char* qty;
        const char* price;
        const char* account;
        const char* box;
    };
    const Case cases[] = {
        {"1", "", "", "Invalid price."},
        {"1", "abc", "", "Invalid price."},
        {"0", "5000", "", "Quantity must be greater than zero."},
        {"1", "5000", "", "Please enter or select an account."},
        {"1", "5000", "NOBODY", "Entered account is not valid for this trader."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        view->QtyField().SetWindowText(QString::fromLatin1(c.qty));
        view->PriceField().SetWindowText(QString::fromLatin1(c.price));
        view->AccountBox().SetWindowText(QString::fromLatin1(c.account));
        EXPECT_FALSE(view->PlaceOrder(QStringLiteral("BUY"), QString(), false)) << c.box;
        EXPECT_EQ(boxes.value(0), QString::fromLatin1(c.box));
    }
    // A market word passes the price check; the destination comes next.
    AddCacheAccount(QStringLiteral("ACC1"));
    boxes.clear();
    view->QtyField().SetWindowText(QStringLiteral("1"));
    view->PriceField().SetWindowText(QStringLiteral("MKT"));
    view->AccountBox().SetWindowText(QStringLiteral("ACC1"));
    view->DestBox().ResetContent();
    EXPECT_FALSE(view->PlaceOrder(QStringLiteral("BUY"), QString(), false));
    EXPECT_EQ(boxes.value(0), "Please select a destination.");
    // So do the other price words of the language and a relative price.
    ASSERT_TRUE(LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")));
    for (const char* word : {"MKT CLO", "PEG", "CLO", "(Bid)+0.25"}) {
        boxes.clear();
        view->PriceField().SetWindowText(QString::fromLatin1(word));
        EXPECT_FALSE(view->PlaceOrder(QStringLiteral("BUY"), QString(), false));
        EXPECT_EQ(boxes.value(0), "Please select a destination.") << word;
    }
}

TEST_F(DomeWindowTest, TheFirstWindowWritesTheTemplateAndNoWindowLeavesAStaleSymbol)
{
    Ini::WriteString(QStringLiteral("Dome-1"), QStringLiteral("Symbol"), QStringLiteral("CLF27"),
                     Global().m_desktopFile);
    CDomeFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    first->View()->Settings().SetQtyButton(2, 30);
    first->View()->SelectQtyButton(2);
    first->SaveStateAndClose(1);
    PumpEvents(50);
    // The window showed no contract: the old symbol is gone from its section.
    EXPECT_EQ(Get(QStringLiteral("Dome-1"), "Symbol"), "<none>");
    EXPECT_EQ(Get(QStringLiteral("Dome-1"), "QtyButtons"), "100,50,30,10,5,2,1");
    EXPECT_EQ(Get(QStringLiteral("Dome-1"), "ControlBars"), "1,1,0,1");
    EXPECT_NE(Get(QStringLiteral("Dome-1"), "WindowPos"), "<none>");
    // "Dome-1" also writes the defaults, without the frame's own keys.
    EXPECT_EQ(Get(QStringLiteral("Dome-0"), "QtyButtons"), "100,50,30,10,5,2,1");
    EXPECT_EQ(Get(QStringLiteral("Dome-0"), "LinkGroup"), "<none>");

    CDomeFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    // A new window starts from the defaults.
    EXPECT_EQ(second->View()->Settings().QtyButton(2), 30);
    EXPECT_EQ(second->View()->QtyField().GetWindowText(), "30");
    second->View()->Settings().SetQtyButton(0, 7);
    second->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    second->SaveStateAndClose(2);
    PumpEvents(50);
    EXPECT_EQ(Get(QStringLiteral("Dome-2"), "Symbol"), "ESZ6");
    // Only "Dome-1" writes the defaults.
    EXPECT_TRUE(Get(QStringLiteral("Dome-0"), "QtyButtons").startsWith(QLatin1String("100,")));
}

// The keys of a ladder section in the order the window writes them: one group per line of the
// save step's table (the frame's link keys are one line, in any order), and whether a defaults
// section ("-0") has them.
struct DomeSavedKeys {
    QStringList keys;
    bool inDefaults;
};
const DomeSavedKeys kDomeSavedKeys[] = {
    {{"OeBar"}, true},
    {{"PosBar"}, true},
    {{"TradeSound"}, true},
    {{"BrokerCode"}, true},
    {{"BrokerName"}, true},
    {{"ShowHeader"}, true},
    {{"AutosizeCols"}, true},
    {{"ShowScroll"}, true},
    {{"ShowGrid"}, true},
    {{"TradeWavFile"}, true},
    {{"QtyButtons"}, true},
    {{"TreePath"}, true},
    {{"DefQty"}, true},
    {{"Symbol"}, true},
    {{"ControlBars"}, true},
    {{"WindowPos"}, true},
    {{"LinkGroup", "Tabstop", "Topmost", "FocusWnd", "SnapParent", "SnapGroup", "SnapSide"}, false},
    {{"SkinGridBack1"}, true},
    {{"SkinGridText"}, true},
    {{"SkinGridLines"}, true},
    {{"SkinGridLastBack"}, true},
    {{"SkinGridLastText"}, true},
    {{"SkinGridBidBack"}, true},
    {{"SkinGridBidText"}, true},
    {{"SkinGridAskBack"}, true},
    {{"SkinGridAskText"}, true},
    {{"Theme"}, true},
    {{"FirstColor"}, true},
    {{"SecondColor"}, true},
    {{"ThirdColor"}, true},
    {{"FourthColor"}, true},
    {{"FifthColor"}, true},
    {{"SixthColor"}, true},
    {{"TextColor"}, true},
    {{"ClassicColors"}, true},
    {{"SoftColors"}, true},
    {{"DarkColors"}, true},
    {{"OceanColors"}, true},
    {{"StormColors"}, true},
    {{"FogColors"}, true},
    {{"CopperColors"}, true},
    {{"GoldColors"}, true},
    {{"LavaColors"}, true},
    {{"BboHilite"}, true},
    {{"HkButtons"}, true},
    {{"SkinFont"}, true},
    {{"Cols"}, true},
    {{"Widths"}, true},
    {{"BidCols"}, true},
    {{"BidWidths"}, true},
    {{"AskCols"}, true},
    {{"AskWidths"}, true},
};

TEST_F(DomeWindowTest, TheExitSavesEveryKeyOfTheSaveStepInItsOrderAndTheRestoreTakesThemBack)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    dome->m_strTreePath = QStringLiteral("US|Futures|E-mini S&&P 500 [ES]|Dec, 2026 [ESZ6]");
    view->SelectQtyButton(3);
    view->Settings().m_nTheme = CDomeSettings::Ocean;
    view->Settings().m_bShowGrid = true;
    view->m_nDefQty = 4;
    dome->SendMessage(WM_COMMAND, CmdDomeHeaders, 0);
    // The exit: every window saved by its number, "Dome-1" also as the defaults.
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_TRUE(Global().m_allFrames.isEmpty());
    for (const QString& section : {QStringLiteral("Dome-1"), QStringLiteral("Dome-0")}) {
        const bool defaults = section.endsWith(u'0');
        QStringList written;
        for (const auto& [key, value] : Ini::ReadSection(section, Global().m_desktopFile))
            written << key;
        // The window's place reaches the defaults first, as it is written into both sections at once.
        if (defaults && written.value(0) == QLatin1String("WindowPos"))
            written.move(0, int(written.indexOf(QStringLiteral("ControlBars"))));
        int at = 0;
        for (const DomeSavedKeys& line : kDomeSavedKeys) {
            if (defaults && !line.inDefaults) {
                for (const QString& key : line.keys)
                    EXPECT_FALSE(written.contains(key)) << section.toStdString() << ' ' << key.toStdString();
                continue;
            }
            // The line's keys stand next in the section.
            QStringList got = written.mid(at, line.keys.size());
            QStringList want = line.keys;
            got.sort();
            want.sort();
            EXPECT_EQ(got, want) << section.toStdString() << " at " << at;
            at += int(line.keys.size());
        }
        EXPECT_EQ(at, written.size()) << section.toStdString() << ' ' << written.join(u',').toStdString();
    }
    // The program's own restore path takes them back.
    CDomeFrame* restored = nullptr;
    ASSERT_NO_FATAL_FAILURE(RestoreTheDesktop(restored));
    CDomeView* back = restored->View();
    EXPECT_EQ(restored->Symbol(), "ESZ6");
    EXPECT_EQ(restored->m_strTreePath, "US|Futures|E-mini S&&P 500 [ES]|Dec, 2026 [ESZ6]");
    EXPECT_EQ(back->Settings().m_nQtyButtonSelected, 3);
    EXPECT_EQ(back->Settings().m_nTheme, CDomeSettings::Ocean);
    EXPECT_TRUE(back->Settings().m_bShowGrid);
    EXPECT_TRUE(back->Settings().m_bShowHeader);
    EXPECT_EQ(back->m_nDefQty, 4);
}

QString g_domeLayout;

TEST_F(DomeWindowTest, ALayoutSavesAndReopensItWithItsContract)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    dome->View()->SymbolField().SetWindowText(QStringLiteral("ESZ6"));
    dome->LoadSymbol(QString(), false, false);
    ASSERT_EQ(dome->Symbol(), "ESZ6");
    dome->View()->Settings().SetQtyButton(4, 3);
    dome->View()->SelectQtyButton(4);

    g_domeLayout = folder->Path(QStringLiteral("Dome.lyt"));
    CFileDialog::s_answer = [](const CFileDialog&) { return g_domeLayout; };
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_LAYOUT, 0);
    EXPECT_EQ(boxes.size(), 1); // the layout's "saved" notice
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Dome-1"), QStringLiteral("Symbol"), {}, g_domeLayout), "ESZ6");

    CDomeFrame* restored = nullptr;
    ASSERT_NO_FATAL_FAILURE(LoadLayoutOfOne(frame, g_domeLayout, restored));
    EXPECT_EQ(restored->m_strSection, "Dome-1");
    EXPECT_EQ(restored->Symbol(), "ESZ6");
    EXPECT_EQ(restored->View()->SymbolField().GetWindowText(), "ESZ6");
    EXPECT_EQ(restored->View()->Settings().m_nQtyButtonSelected, 4);
    EXPECT_EQ(restored->View()->QtyField().GetWindowText(), "3");
}

TEST_F(DomeWindowTest, ThePriceTypeIsForPricedOrdersAndTheStopLimitForStopLimits)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    CWnd* stop = view->GetDlgItem(IdcDomeStopLimit);
    view->PriceField().SetWindowText(QStringLiteral("2"));
    EXPECT_TRUE(view->PriceTypeBox().IsWindowEnabled());
    view->PriceTypeBox().SetCurSel(view->PriceTypeBox().FindStringExact(-1, QStringLiteral("STP LMT")));
    view->UpdateOrderBarStates();
    EXPECT_TRUE(stop->IsWindowEnabled());
    stop->SetWindowText(QStringLiteral("1.5"));
    view->PriceField().SetWindowText(QStringLiteral("MKT"));
    EXPECT_FALSE(view->PriceTypeBox().IsWindowEnabled());
    EXPECT_EQ(view->PriceTypeBox().GetCurSel(), -1);
    EXPECT_EQ(stop->GetWindowText(), "0");
    EXPECT_FALSE(stop->IsWindowEnabled());
}

TEST_F(DomeWindowTest, TheViewMenuHidesAndShowsTheBars)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    ASSERT_TRUE(view->Settings().m_bOeBar);
    dome->SendMessage(WM_COMMAND, CmdDomeOeBar, 0);
    EXPECT_FALSE(view->Settings().m_bOeBar);
    EXPECT_FALSE(view->QtyField().GetWidget()->isVisibleTo(view->GetWidget()));
    dome->SendMessage(WM_COMMAND, CmdDomePosBar, 0);
    EXPECT_FALSE(view->GetDlgItem(IdcDomePos)->GetWidget()->isVisibleTo(view->GetWidget()));
    dome->SendMessage(WM_COMMAND, CmdDomeOeBar, 0);
    EXPECT_TRUE(view->QtyField().GetWidget()->isVisibleTo(view->GetWidget()));
    dome->SaveStateAndClose(1);
    PumpEvents(20);
    EXPECT_EQ(Get(QStringLiteral("Dome-1"), "OeBar"), "1");
    EXPECT_EQ(Get(QStringLiteral("Dome-1"), "PosBar"), "0");
}

TEST_F(DomeWindowTest, ALetterTypedInThePriceStartsASymbolAndReturnGoesBack)
{
    Global().m_pSettingsStore->m_AlphaSym = true;
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    view->PriceField().SetFocus();
    const auto press = [](QWidget* target, int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &up);
    };
    press(view->PriceField().GetWidget(), Qt::Key_E, QStringLiteral("e"));
    EXPECT_EQ(view->SymbolField().GetWindowText(), "E");
    EXPECT_TRUE(view->PriceField().GetWindowText().isEmpty());
    for (const char* c : {"S", "Z", "6"})
        press(view->SymbolField().GetWidget(), QChar::fromLatin1(*c).unicode(), QString::fromLatin1(c));
    EXPECT_EQ(view->SymbolField().GetWindowText(), "ESZ6");
    press(view->SymbolField().GetWidget(), Qt::Key_Return, QStringLiteral("\r"));
    // Return goes back to the price box; the symbol loads when the box is left.
    EXPECT_TRUE(view->PriceField().GetWidget()->hasFocus() ||
                view->PriceField().GetWidget()->window()->focusWidget() == view->PriceField().GetWidget());
    Global().m_pSettingsStore->m_AlphaSym = false;
}

TEST_F(DomeWindowTest, ANumberAloneReopensTheLadderFromItsSection)
{
    const QString file = Global().m_desktopFile;
    Ini::WriteString(QStringLiteral("Dome-3"), QStringLiteral("Symbol"), QStringLiteral("ESZ6"), file);
    Ini::WriteString(QStringLiteral("Dome-3"), QStringLiteral("QtyButtons"), QStringLiteral("10,20,30,40,50,2,60"),
                     file);
    Ini::WriteString(QStringLiteral("Dome-3"), QStringLiteral("PosBar"), QStringLiteral("0"), file);
    Global().OpenDomeWindow(QString(), QString(), QString(), 3);
    ASSERT_FALSE(Global().m_allFrames.isEmpty());
    auto* dome = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(dome, nullptr);
    EXPECT_EQ(dome->m_strSection, "Dome-3");
    EXPECT_EQ(dome->Symbol(), "ESZ6");
    EXPECT_EQ(dome->View()->Settings().m_nQtyButtonSelected, 2);
    EXPECT_EQ(dome->View()->QtyField().GetWindowText(), "30");
    EXPECT_FALSE(dome->View()->Settings().m_bPosBar);
    // With a symbol the number is the opener's quantity.
    Global().OpenDomeWindow(QStringLiteral("ESH7"), QString(), QString(), 7);
    auto* second = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, dome);
    EXPECT_EQ(second->View()->QtyField().GetWindowText(), "7");
}

TEST_F(DomeWindowTest, ADroppedSymbolLoadsWithoutTellingTheLinkGroup)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CSymbolDragList list;
    list.m_symbols = {QStringLiteral("ESZ6"), QStringLiteral("CLF7")};
    EXPECT_TRUE(dome->View()->DropTarget().OnDropSymbols(dome->View(), list, true, QPoint()));
    EXPECT_EQ(dome->Symbol(), "ESZ6");
    EXPECT_EQ(dome->View()->SymbolField().GetWindowText(), "ESZ6");
    CSymbolDragList empty;
    empty.m_symbols = {QString()};
    EXPECT_FALSE(dome->View()->DropTarget().OnDropSymbols(dome->View(), empty, true, QPoint()));
    EXPECT_EQ(dome->Symbol(), "ESZ6");
    // A left drag begun in the symbol box drags the loaded contract out; a click does not.
    QStringList dragged;
    dome->View()->m_dragSymbols = [&dragged](const CSymbolDragList& out) { dragged += out.m_symbols; };
    QWidget* box = dome->View()->SymbolField().GetWidget();
    const auto send = [box](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(local), QPointF(box->mapToGlobal(local)), button, held, Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    };
    const QPoint at(5, 5);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(dragged.isEmpty());
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPoint(QApplication::startDragDistance() + 2, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dragged, QStringList{"ESZ6"});
}

TEST_F(DomeWindowTest, TheDesktopRestoreReopensItWithItsContractAndPlace)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    dome->View()->SelectQtyButton(1);
    dome->SendMessage(WM_COMMAND, CmdDomeHeaders, 0);
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_TRUE(Global().m_allFrames.isEmpty());
    EXPECT_EQ(Get(QStringLiteral("Dome-1"), "Symbol"), "ESZ6");
    EXPECT_NE(Get(QStringLiteral("Dome-1"), "WindowPos"), "<none>");
    EXPECT_EQ(Get(QStringLiteral("Dome-0"), "LinkGroup"), "<none>");
    CDomeFrame* restored = nullptr;
    ASSERT_NO_FATAL_FAILURE(RestoreTheDesktop(restored));
    EXPECT_EQ(restored->m_strSection, "Dome-1");
    EXPECT_EQ(restored->Symbol(), "ESZ6");
    EXPECT_EQ(restored->View()->Settings().m_nQtyButtonSelected, 1);
    EXPECT_EQ(restored->View()->QtyField().GetWindowText(), "50");
    EXPECT_TRUE(restored->View()->Settings().m_bShowHeader);
}

// A desktop saved by the standard build opens in the unskinned build in its place with its columns and the
// unskinned colours; the unskinned save adds its own keys beside the standard build's, which reads its
// own colours back.
TEST_F(DomeWindowTest, AStandardDesktopOpensUnskinnedInPlaceAndBothKeepTheirColours)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    dome->MoveWindow(QRect(QPoint(120, 90), dome->GetWindowRect().size()), true);
    PumpEvents(20);
    const QRect placed = dome->GetWindowRect();
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    const QString section = QStringLiteral("Dome-1");
    const QString cols = Get(section, "Cols"), widths = Get(section, "Widths");
    ASSERT_NE(cols, "<none>");
    Ini::WriteString(section, QStringLiteral("SkinGridBack1"), QStringLiteral("1 2 3"), Global().m_desktopFile);
    {
        ScopedBuild unskinned(true);
        CDomeFrame* light = nullptr;
        ASSERT_NO_FATAL_FAILURE(RestoreTheDesktop(light));
        EXPECT_NEAR(light->GetWindowRect().left(), placed.left(), 8);
        EXPECT_NEAR(light->GetWindowRect().top(), placed.top(), 8);
        EXPECT_NEAR(light->GetWindowRect().width(), placed.width(), 16);
        EXPECT_NEAR(light->GetWindowRect().height(), placed.height(), 40);
        EXPECT_EQ(light->View()->Settings().m_crBack, RGB(240, 240, 240));
        manager->SaveDesktopAndCloseAll(Global());
        PumpEvents(20);
    }
    EXPECT_EQ(Get(section, "Cols"), cols);
    EXPECT_EQ(Get(section, "Widths"), widths);
    EXPECT_EQ(Get(section, "GridBack1"), "240 240 240");
    EXPECT_EQ(Get(section, "SkinGridBack1"), "1 2 3");
    EXPECT_NE(Get(section, "Font"), "<none>");
    CDomeFrame* dark = nullptr;
    ASSERT_NO_FATAL_FAILURE(RestoreTheDesktop(dark));
    EXPECT_EQ(dark->View()->Settings().m_crBack, RGB(1, 2, 3));
}

TEST_F(DomeWindowTest, AMovedColumnKeepsItsKindAndIsSavedInItsPlace)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    // BidTot (the first column) dragged onto the third place.
    ASSERT_TRUE(view->Grid()->MoveColumn(1, 3));
    EXPECT_EQ(view->Settings().LadderKindOf(3), CDomeSettings::BidTot);
    EXPECT_EQ(view->Settings().LadderKindOf(1), CDomeSettings::Bid);
    EXPECT_EQ(view->Settings().LadderColumnOf(CDomeSettings::Price), 2);
    dome->SaveStateAndClose(1);
    PumpEvents(20);
    CDomeSettings saved;
    saved.Load(QStringLiteral("Dome-1"), Global().m_desktopFile);
    EXPECT_EQ(saved.LadderKindOf(3), CDomeSettings::BidTot);
    EXPECT_EQ(saved.LadderKindOf(2), CDomeSettings::Price);
}

TEST_F(DomeWindowTest, TheWindowMenuOffersActionsViewAndSystem)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CMenu menu;
    dome->BuildWindowMenu(menu);
    ASSERT_EQ(menu.GetMenuItemCount(), 8);
    EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "Actions");
    EXPECT_EQ(menu.GetMenuString(2, MF_BYPOSITION), "View");
    EXPECT_EQ(menu.GetMenuString(4, MF_BYPOSITION), "System");
    EXPECT_EQ(menu.GetMenuString(6, MF_BYPOSITION), "Exit");
    EXPECT_EQ(menu.GetMenuString(7, MF_BYPOSITION), "Exit All");
    EXPECT_EQ(menu.GetMenuItemID(7), UINT(ID_APP_EXIT));
    EXPECT_EQ(menu.GetMenuState(UINT(SC_RESTORE), MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    EXPECT_EQ(menu.GetMenuState(CmdDomeCoverPos, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // A right press on the form and its release where it began: no move.
    const QRect before = dome->GetWindowRect();
    MSG press{};
    press.hwnd = dome->View()->GetSafeHwnd();
    press.message = WM_MOUSEMOVE;
    press.pt = before.center();
    EXPECT_FALSE(dome->TranslateRightButton(press)); // no drag yet
}

TEST_F(DomeWindowTest, TheSymbolCancelsAndCoverAskFirstWhenTheSettingsSaySo)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    Global().m_pSettingsStore->m_MultiCxlConfirm = true;
    Global().m_pSettingsStore->m_MultiCoverConfirm = true;
    const std::pair<UINT, const char*> buttons[] = {
        {IdcDomeCxlAll, "Are you sure you want to cancel all of the open orders for ESZ6?"},
        {IdcDomeCxlBuys, "Are you sure you want to cancel all of the open BUY orders for ESZ6?"},
        {IdcDomeCxlSells, "Are you sure you want to cancel all of the open SELL orders for ESZ6?"},
        {IdcDomeCoverPos, "Are you sure you want to cover all of the positions for ESZ6?"},
    };
    for (const auto& [id, text] : buttons) {
        boxes.clear();
        auto* button = qobject_cast<QAbstractButton*>(dome->View()->GetDlgItem(int(id))->GetWidget());
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->isVisible()) << id;
        button->click();
        EXPECT_EQ(boxes.value(0), QString::fromUtf8(text));
    }
    Global().m_pSettingsStore->m_MultiCxlConfirm = false;
    Global().m_pSettingsStore->m_MultiCoverConfirm = false;
    boxes.clear();
    dome->View()->SendMessage(WM_COMMAND, IdcDomeCxlAll, 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DomeWindowTest, ANonFuturesSymbolLeavesTheWindowEmpty)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    dome->LoadSymbol(QStringLiteral("IBM"), false, false);
    EXPECT_TRUE(dome->Symbol().isEmpty());
    EXPECT_EQ(dome->View()->Ladder().DataRowCount(), 0);
    EXPECT_EQ(dome->View()->StatusBar().Text(), "IBM is not a futures symbol.");
}

TEST_F(DomeWindowTest, ABrazilianContractTakesItsBookByPosition)
{
    // The book layout (no ladder flag), a Brazilian contract.
    Global().m_stationCfg.m_features[3] &= ~CStationCfg::FuturesOeBit;
    const QString contract = QStringLiteral("WINZ6.BR");
    Global().GetCache().m_futuresYears[contract] = QStringLiteral("2026");
    Global().OpenDomeWindow(contract);
    auto* dome = dynamic_cast<CDomeFrame*>(Global().m_allFrames.last());
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    ASSERT_TRUE(view->IsBookLayout());
    ASSERT_EQ(dome->Symbol(), contract);
    CBookRplyMsg reply;
    reply.m_Sym = contract;
    reply.m_Origin = QStringLiteral("BMFBF");
    reply.m_DisplayType = 4;
    struct Item {
        char side;
        int position;
        double price;
        int qty;
        const char* maker;
    };
    for (const Item& i : {Item{'B', 0, 120.50, 5, "XP"}, Item{'B', 1, 120.50, 3, ""}, Item{'B', 2, 120.25, 7, "BTG"},
                          Item{'S', 0, 120.75, 4, "XP"}}) {
        CBookItem& item = reply.AddItem(CBookItem());
        item.m_Side = i.side;
        item.m_OrderId = i.position;
        item.m_Price = i.price;
        item.m_Qty = i.qty;
        item.m_MarketMakerId = QString::fromLatin1(i.maker);
    }
    // A book of a market the station is not entitled to shows nothing.
    const quint32 entitlements = Global().m_stationCfg.m_quoteEntitlement[0];
    Global().m_stationCfg.m_quoteEntitlement[0] &= ~(1u << 5);
    reply.m_QuoteEntitlement0 = 5;
    view->TakeBookReply(reply);
    EXPECT_TRUE(view->Book().Lines(true).empty());
    Global().m_stationCfg.m_quoteEntitlement[0] = entitlements;
    reply.m_QuoteEntitlement0 = 127;
    view->TakeBookReply(reply);
    const auto& bids = view->Book().Lines(true);
    ASSERT_EQ(bids.size(), 3u);
    // A line without a maker shows the reply's origin.
    EXPECT_EQ(bids[1]->m_strMaker, QStringLiteral("BMFBF"));
    EXPECT_EQ(view->Book().Lines(false).size(), 1u);
    // An update at a place changes that line; a delete removes it.
    CBookUpdateMsg update;
    update.m_Sym = contract;
    update.m_DisplayType = 4;
    update.m_Side = 'B';
    update.m_Action = 'C';
    update.m_OrderId = 2;
    update.m_Price = 120.25;
    update.m_Qty = 9;
    // The update's origin is the place's maker, whatever its further text; the line's source is the
    // book its key names (the origin until a key has named one, the last one named after that).
    update.m_Origin = QStringLiteral("UBS");
    update.m_EntryText = QStringLiteral("XP");
    view->TakeBookUpdate(update);
    EXPECT_EQ(view->Book().Lines(true)[2]->m_nSize, 9);
    EXPECT_EQ(view->Book().Lines(true)[2]->m_strMaker, QStringLiteral("UBS"));
    EXPECT_EQ(view->Book().Lines(true)[2]->m_strSource, QStringLiteral("UBS"));
    update.m_Object = contract + QStringLiteral("@BMFBF-4");
    update.m_Origin = QStringLiteral("BTG");
    view->TakeBookUpdate(update);
    EXPECT_EQ(view->Book().Lines(true)[2]->m_strMaker, QStringLiteral("BTG"));
    EXPECT_EQ(view->Book().Lines(true)[2]->m_strSource, QStringLiteral("BMFBF"));
    update.m_Object = QStringLiteral("-BOOKBMFB.FUT-");
    update.m_Origin = QStringLiteral("XP");
    view->TakeBookUpdate(update);
    EXPECT_EQ(view->Book().Lines(true)[2]->m_strMaker, QStringLiteral("XP"));
    EXPECT_EQ(view->Book().Lines(true)[2]->m_strSource, QStringLiteral("BMFBF"));
    update.m_Action = 'D';
    update.m_OrderId = 0;
    view->TakeBookUpdate(update);
    EXPECT_EQ(view->Book().Lines(true).size(), 2u);
    // The book key's switch shows one line per price with the total size.
    view->m_bAggregateBook = true;
    view->BindBookPanels();
    CGridCtrl* bidPanel = view->Panel(true);
    auto* size = bidPanel->GetCellAs<CDomeCell>(1, 1 + CDomeSettings::PanelSize);
    ASSERT_NE(size, nullptr);
    const auto look = size->Look(*bidPanel, 1, 1 + CDomeSettings::PanelSize);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->text, QStringLiteral("3"));
    // A full Brazilian book ([OES-LevelTwo] FullBrazil) shows every line: the panels grow to the
    // book, and the next reply starts again from the panels' own rows.
    view->m_bAggregateBook = false;
    Global().m_pSettingsStore->m_L2FullBrazil = true;
    CBookRplyMsg deep;
    deep.m_Sym = contract;
    deep.m_Origin = QStringLiteral("BMFBF");
    deep.m_DisplayType = 4;
    for (int place = 0; place < 60; ++place) {
        CBookItem& item = deep.AddItem(CBookItem());
        item.m_Side = 'B';
        item.m_OrderId = place;
        item.m_Price = 120.00 - 0.25 * (place / 3);
        item.m_Qty = 5;
        item.m_MarketMakerId = QStringLiteral("XP");
    }
    view->TakeBookReply(deep);
    EXPECT_EQ(view->PanelRows(true), 60);
    EXPECT_EQ(view->Panel(true)->GetRowCount(), 61);
    Global().m_pSettingsStore->m_L2FullBrazil = false;
    view->TakeBookReply(reply);
    EXPECT_EQ(view->PanelRows(true), CDomeView::PanelRowCount);
    // Another symbol's book changes nothing.
    update.m_Sym = QStringLiteral("INDZ6.BR");
    update.m_Action = 'X';
    view->TakeBookUpdate(update);
    EXPECT_EQ(view->Book().Lines(true).size(), 3u);
    // Nor does an update of a market the station is not entitled to.
    update.m_Sym = contract;
    Global().m_stationCfg.m_quoteEntitlement[0] &= ~(1u << 5);
    update.m_QuoteEntitlement0 = 5;
    view->TakeBookUpdate(update);
    Global().m_stationCfg.m_quoteEntitlement[0] = entitlements;
    EXPECT_EQ(view->Book().Lines(true).size(), 3u);
    // A line tells whether its entry came without a second code.
    EXPECT_TRUE(view->Book().Lines(true)[2]->m_bDecorated);
    update.m_QuoteEntitlement0 = 127;
    update.m_Action = 'C';
    update.m_OrderId = 2;
    view->TakeBookUpdate(update);
    EXPECT_FALSE(view->Book().Lines(true)[2]->m_bDecorated);
    Global().GetCache().m_futuresYears.clear();
}

TEST_F(DomeWindowTest, ADoubleClickOnTheMailIndicatorOpensTheMessenger)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CBaseFrame::s_bNewMail = true;
    dome->OnBlink();
    QWidget* mail = dome->View()->GetDlgItem(IdcDomeMail)->GetWidget();
    ASSERT_TRUE(dome->View()->StatusBar().MailShown());
    for (CBaseFrame* f : Global().m_allFrames)
        ASSERT_NE(f->m_nWindowType, 108);
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(mail->rect().center()),
                      mail->mapToGlobal(QPointF(mail->rect().center())), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(mail, &click);
    PumpEvents(20);
    bool messenger = false;
    for (CBaseFrame* f : Global().m_allFrames)
        messenger = messenger || f->m_nWindowType == 108;
    EXPECT_TRUE(messenger) << "the messenger opens";
    CBaseFrame::s_bNewMail = false;
    dome->OnBlink();
}

TEST_F(DomeWindowTest, ARightDragOnTheHeadingMovesTheWindowAndTheSidesHaveTheirColours)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    // BUY and its cancels in the buying side's colour, SELL's in the selling side's.
    EXPECT_TRUE(view->GetDlgItem(IdcDomeBuy)->GetWidget()->styleSheet().contains(QLatin1String("rgb(88, 184, 254)")));
    EXPECT_TRUE(
        view->GetDlgItem(IdcDomeCxlSells)->GetWidget()->styleSheet().contains(QLatin1String("rgb(255, 72, 72)")));
    // Cover Pos looks as its neighbours do.
    EXPECT_EQ(dynamic_cast<CJuxButton*>(view->GetDlgItem(IdcDomeCoverPos)), nullptr);
    EXPECT_TRUE(view->GetDlgItem(IdcDomeCoverPos)->GetWidget()->styleSheet().isEmpty());
    EXPECT_TRUE(view->GetDlgItem(IdcDomeSold)->GetWidget()->styleSheet().contains(QLatin1String("rgb(255, 72, 72)")));
    // With the headings shown, a right drag on them moves the window by the pointer's way.
    view->ToggleHeaders();
    PumpEvents(20);
    QWidget* viewport = view->Grid()->GetViewport();
    const QRect heading = view->Grid()->GetCellRect(0, 1);
    ASSERT_FALSE(heading.isEmpty());
    const QPoint at = heading.center();
    const QPoint before = dome->GetWindowRect().topLeft();
    const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(local), QPointF(viewport->mapToGlobal(local)), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, at + QPoint(40, 25), Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, at + QPoint(40, 25), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(dome->GetWindowRect().topLeft() - before, QPoint(40, 25));
    // The drag is over: moving the pointer moves the window no more.
    send(QEvent::MouseMove, at + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dome->GetWindowRect().topLeft() - before, QPoint(40, 25));
}

TEST_F(DomeWindowTest, ALiteStationOffersDayOrdersWithoutStops)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    Global().m_stationCfg.m_features[2] |= 1u << 5;
    ASSERT_TRUE(StationRights().IsLiteMode());
    view->FillTimeInForce();
    view->FillPriceTypes();
    Global().m_stationCfg.m_features[2] &= ~(1u << 5);
    ASSERT_EQ(view->TifBox().GetCount(), 1);
    EXPECT_EQ(view->TifBox().GetLBText(0), "DAY");
    ASSERT_EQ(view->PriceTypeBox().GetCount(), 1);
    EXPECT_EQ(view->PriceTypeBox().GetLBText(0), "None");
    // A full station has the stops and the other times in force.
    view->FillTimeInForce();
    view->FillPriceTypes();
    EXPECT_EQ(view->TifBox().GetCount(), 8);
    EXPECT_EQ(view->PriceTypeBox().GetCount(), 3);
}

TEST_F(DomeWindowTest, ARightDragOnABookPanelMovesTheWindowAndOpensItsMenuWithResizeColumns)
{
    Global().m_stationCfg.m_features[3] &= ~CStationCfg::FuturesOeBit;
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    ASSERT_TRUE(view->IsBookLayout());
    CGridCtrl* asks = view->Panel(false);
    for (int col = 1; col <= CDomeSettings::PanelKindCount; ++col)
        asks->SetColumnWidth(col, 3);
    QWidget* viewport = asks->GetViewport();
    const QPoint at(20, 20);
    const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(local), QPointF(viewport->mapToGlobal(local)), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    const QPoint before = dome->GetWindowRect().topLeft();
    send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, at + QPoint(30, 10), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(dome->GetWindowRect().topLeft() - before, QPoint(30, 10));
    // A wider window: the status line grows with it and the mail indicator keeps to its right end.
    CWnd* status = view->GetDlgItem(IdcDomeStatus);
    CWnd* mail = view->GetDlgItem(IdcDomeMail);
    const int statusWidth = status->GetWidget()->width();
    const int mailGap = view->GetWidget()->width() - mail->GetWidget()->geometry().right();
    dome->MoveWindow(QRect(dome->GetWindowRect().topLeft(), dome->GetWindowRect().size() + QSize(100, 0)), true);
    PumpEvents(20);
    EXPECT_EQ(status->GetWidget()->width(), statusWidth + 100);
    EXPECT_EQ(view->GetWidget()->width() - mail->GetWidget()->geometry().right(), mailGap);
    // The release far from the press still opens the window menu; its first item sizes the columns.
    QStringList items;
    OnNextPopupMenu([&items](QMenu* menu) {
        for (QAction* action : menu->actions())
            items << action->text();
        if (!menu->actions().isEmpty()) menu->actions().first()->trigger();
        menu->close();
    });
    send(QEvent::MouseButtonRelease, at + QPoint(30, 10), Qt::RightButton, Qt::NoButton);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first(), "Resize Columns");
    EXPECT_EQ(items.last(), "Exit All");
    PumpEvents(50);
    EXPECT_GT(asks->GetColumnWidth(1 + CDomeSettings::PanelPrice), 3);
    // A section that shows the scroll bar, read again, shows it on the ask panel.
    Ini::WriteString(dome->m_strSection, QStringLiteral("ShowScroll"), QStringLiteral("1"), Global().m_desktopFile);
    view->LoadSettings(true);
    EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(asks->GetWidget())->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The book layout has no quantity buttons: the default quantity, else the position's size.
    view->Settings().m_nQtyButtonSelected = 0;
    view->m_nDefQty = 7;
    EXPECT_EQ(view->DefaultQuantity(), 7);
    view->m_nDefQty = 0;
    dome->m_nPosition = -3;
    EXPECT_EQ(view->DefaultQuantity(), 3);
}

TEST_F(DomeWindowTest, AQuoteWithoutAnInsideTakesTheBestLevels)
{
    for (bool book : {false, true}) {
        if (book) Global().m_stationCfg.m_features[3] &= ~CStationCfg::FuturesOeBit;
        CDomeFrame* dome = OpenFromMenu();
        ASSERT_NE(dome, nullptr);
        CDomeView* view = dome->View();
        ASSERT_EQ(view->IsBookLayout(), book);
        dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
        ASSERT_EQ(dome->Symbol(), "ESZ6");
        auto record = std::make_unique<CQuoteInfo>();
        record->m_Symbol = QStringLiteral("ESZ6");
        record->m_BidPrice = -1;
        record->m_AskPrice = 4010.5;
        CQuoteInfo* quote = Global().GetCache().AddQuoteInfo(QStringLiteral("ESZ6"), std::move(record));
        ASSERT_NE(quote, nullptr);
        CQuoteRplyMsg reply;
        reply.m_Level = 2;
        for (int level = 0; level < 3; ++level) {
            CQuoteItem& item = reply.AddItem();
            item.m_Symbol = QStringLiteral("ESZ6");
            item.m_BidPrice = 4000.25 - level * 0.25;
            item.m_AskPrice = 4000.50 + level * 0.25;
            item.m_BidSize = item.m_AskSize = 10;
            item.m_ValidFlags[0] = QuoteValid::Bid | QuoteValid::Ask;
        }
        view->TakeQuoteReply(reply, false);
        // The missing bid is the best bid level's; the ask the record has stays.
        EXPECT_DOUBLE_EQ(quote->m_BidPrice, 4000.25) << book;
        EXPECT_DOUBLE_EQ(quote->m_AskPrice, 4010.5) << book;
        // A contract whose quote service the station is not entitled to shows no depth.
        const quint32 entitlements = Global().m_stationCfg.m_quoteEntitlement[0];
        Global().m_stationCfg.m_quoteEntitlement[0] &= ~(1u << 5);
        CQuoteRplyMsg levelOne;
        levelOne.m_Level = 1;
        CQuoteItem& own = levelOne.AddItem();
        own.m_Symbol = QStringLiteral("ESZ6");
        own.m_QuoteService = 5;
        view->TakeQuoteReply(levelOne, false);
        EXPECT_FALSE(view->Ladder().m_bDepthShown);
        view->TakeQuoteReply(reply, false);
        EXPECT_TRUE(book ? view->Book().Lines(true).empty() : view->Ladder().Levels(true).empty()) << book;
        Global().m_stationCfg.m_quoteEntitlement[0] = entitlements;
        Global().GetCache().ClearQuotes();
        dome->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// The level-1 reply titles the window from the cached record: without one the title stays.
TEST_F(DomeWindowTest, TheLevelOneReplyTitlesTheWindowFromTheCachedRecord)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    ASSERT_EQ(dome->Symbol(), "ESZ6");
    const QString before = dome->GetTitle();
    CQuoteRplyMsg levelOne;
    levelOne.m_Level = 1;
    levelOne.AddItem().m_Symbol = QStringLiteral("ESZ6");
    view->TakeQuoteReply(levelOne, false);
    EXPECT_EQ(dome->GetTitle(), before);
    auto record = std::make_unique<CQuoteInfo>();
    record->m_Symbol = QStringLiteral("ESZ6");
    record->m_CompanyName = QStringLiteral("E-mini S&P 500");
    ASSERT_NE(Global().GetCache().AddQuoteInfo(QStringLiteral("ESZ6"), std::move(record)), nullptr);
    view->TakeQuoteReply(levelOne, false);
    EXPECT_TRUE(dome->GetTitle().contains(QStringLiteral("E-mini S&P 500"))) << dome->GetTitle().toStdString();
    EXPECT_TRUE(dome->GetTitle().contains(QStringLiteral("[ESZ6]"))) << dome->GetTitle().toStdString();
    Global().GetCache().ClearQuotes();
    dome->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(DomeWindowTest, TheDestinationGivesItsAccountAndTimeInForce)
{
    CBaseCache& cache = Global().GetCache();
    AddCacheAccount(QStringLiteral("A1"));
    AddGlbxRoute(QStringLiteral("GTC"));
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    EXPECT_EQ(view->DestBox().GetWindowText(), "GLBX");
    EXPECT_EQ(view->GetAccountText(), "FUT9");
    EXPECT_EQ(view->TifBox().GetWindowText(), "GTC");
    // Without the order bar the order takes the destination's time in force.
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    view->TifBox().SelectString(-1, QStringLiteral("DAY"));
    view->ToggleOeBar();
    Global().m_pSettingsStore->m_FoeDomeConfirm = true;
    char tif = 0;
    view->m_confirm = [&tif](COrderMsg& order) {
        tif = char(order.m_Tif);
        return int(IDCANCEL);
    };
    EXPECT_FALSE(view->PlaceOrder(QStringLiteral("BUY"), QStringLiteral("MKT"), false))
        << boxes.join(u'|').toStdString();
    EXPECT_EQ(tif, char(ParseTifText(QStringLiteral("GTC"))));
    Global().m_pSettingsStore->m_FoeDomeConfirm = false;
    cache.m_destProperties.clear();
}

} // namespace

namespace {

using DomeWidthsTest = InBothLanguages<DomeWindowTest>;

// At the default widths every ladder column shows its heading and its widest value whole (the
// Price column the last trade's "price / size" with a four-digit size), and all of them fit the grid.
TEST_P(DomeWidthsTest, TheDefaultWidthsHoldTheColumnsWidestValues)
{
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CGridCtrl* grid = dome->View()->Grid();
    const QFontMetrics metrics(grid->GetFont());
    const CDomeSettings& settings = dome->View()->Settings();
    int sum = 0;
    for (int col = 1; col <= CDomeSettings::LadderKindCount; ++col) {
        const int kind = settings.LadderKindOf(col);
        const QString widest = DomeLadderGrid::WidestText(kind, 2);
        // The cell's text margins are 3 pixels each side.
        EXPECT_GE(grid->GetColumnWidth(col), metrics.horizontalAdvance(widest) + 6) << widest.toStdString();
        // And the text as the cell lays it out (its width rounded up) fits inside them and the grid line.
        QStaticText laid(widest);
        laid.prepare(QTransform(), grid->GetFont());
        EXPECT_GE(grid->GetColumnWidth(col), int(std::ceil(laid.size().width())) + 7) << widest.toStdString();
        EXPECT_GE(grid->GetColumnWidth(col), metrics.horizontalAdvance(grid->GetItemText(0, col)) + 6)
            << grid->GetItemText(0, col).toStdString();
        sum += grid->GetColumnWidth(col);
    }
    EXPECT_EQ(DomeLadderGrid::WidestText(CDomeSettings::Price, 2), "9999.99 / 9999");
    EXPECT_LE(sum, grid->GetClientWidth() - grid->GetScrollBarWidth());
}

INSTANTIATE_TEST_SUITE_P(Languages, DomeWidthsTest, ::testing::Bool(), LanguageCase);

using DomeTifWordsTest = InBothLanguages<DomeWindowTest>;

// The day order is offered in the language shown and goes on the wire as its code, also when the
// destination's default time in force selects it.
TEST_P(DomeTifWordsTest, TheDayOrderIsShownInTheLanguageAndSentAsItsCode)
{
    AddGlbxRoute(QStringLiteral("DAY"));
    const auto routes = qScopeGuard([] { Global().GetCache().m_destProperties.clear(); });
    CDomeFrame* dome = OpenFromMenu();
    ASSERT_NE(dome, nullptr);
    CDomeView* view = dome->View();
    dome->LoadSymbol(QStringLiteral("ESZ6"), false, false);
    const QString day = ComboWordText(ComboWords::Day);
    EXPECT_EQ(view->TifBox().GetLBText(0), day);
    EXPECT_EQ(view->TifBox().FindStringExact(-1, QStringLiteral("DAY")) < 0, chinese);
    EXPECT_EQ(view->TifBox().GetWindowText(), day);
    Global().m_pSettingsStore->m_FoeDomeConfirm = true;
    char tif = 0;
    view->m_confirm = [&tif](COrderMsg& order) {
        tif = char(order.m_Tif);
        return int(IDCANCEL);
    };
    for (const char* shown : {"GTC", "DAY"}) {
        tif = 0;
        view->TifBox().SelectString(-1, QLatin1String(shown) == QLatin1String("DAY") ? day : QString(shown));
        EXPECT_FALSE(view->PlaceOrder(QStringLiteral("BUY"), QStringLiteral("MKT"), false))
            << boxes.join(u'|').toStdString();
        EXPECT_EQ(tif, char(ParseTifText(QLatin1String(shown)))) << shown;
    }
    Global().m_pSettingsStore->m_FoeDomeConfirm = false;
}

INSTANTIATE_TEST_SUITE_P(Languages, DomeTifWordsTest, ::testing::Bool(), LanguageCase);

} // namespace
