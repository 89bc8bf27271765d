// The Options Order Entry window's settings sheet driven by the keyboard against orvix-sim: OK and
// Apply take the Level II page into the book and write the window's section, Escape changes nothing,
// and "Restore Defaults" gives the page's defaults; the greeks bar set-up and the history list.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QScopeGuard>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/SteadyClock.h"
#include "platform/WallClock.h"
#include "platformgui/Button.h"
#include "controls/HighlightedMakersDlg.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DragCheckListBox.h"
#include "platformgui/PropertySheet.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeGreekBarDlg.h"
#include "windows/options/orderentry/OptionsOeHistoryDlg.h"
#include "windows/options/orderentry/OptionsOeSettingsPages.h"
#include "tests/windows/options/OptionsOeTestUtil.h"
#include "common/DialogKeys.h"
#include "common/TestHooks.h"

using namespace OptionsOeIds;

namespace {

// Tabs to the control and presses Space (a button or a check box).
void OoePress(const Modal& m, int id)
{
    SheetTabTo(m, id, 60);
    ASSERT_EQ(SheetFocusId(m), id);
    KeyTo(m.widget, Qt::Key_Space);
}

// The sheet opens on "General"; the Level II page brought up.
void OoeLevelTwoPage(const Modal& m)
{
    static_cast<CPropertySheet*>(m.wnd)->SetActivePage(1);
    m.widget->setFocus();
}

using OptionsOeSettingsSim = OptionsOeSimFixture;

// A key of the window's section in the desktop file; "none" when it is not there.
QString SectionKey(const COptionsOeFrame* frame, const char* name)
{
    return Ini::ReadString(frame->m_strSection, QLatin1String(name), QStringLiteral("none"),
                           SettingsFiles().m_desktopFile);
}

int OoeExchange(const char* name)
{
    for (int i = 0; i < OptionsOeExchanges::Count; ++i)
        if (QLatin1String(OptionsOeExchanges::All()[size_t(i)].name) == QLatin1String(name)) return i;
    return -1;
}

TEST_F(OptionsOeSettingsSim, OkAndApplyWriteTheSectionEscapeLeavesItAndRestoreGivesTheDefaults)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const int cboe = OoeExchange("CBOE");
    ASSERT_GE(cboe, 0);
    ASSERT_FALSE(view->CellLook().showSeconds);
    ASSERT_TRUE(view->Book().exchangeEnabled[size_t(cboe)]);

    // OK: seconds on, CBOE off, the specific exchanges highlighted; the section says so.
    bool specColoursEnabledAfter = false;
    ModalScript ok;
    ok.Then([&](const Modal& m) {
        OoeLevelTwoPage(m);
        OoePress(m, IdcOoeL2ShowSeconds);
        OoePress(m, IdcOoeL2Cboe);
        OoePress(m, IdcOoeL2HiliteSpec);
        CPropertyPage* page = static_cast<CPropertySheet*>(m.wnd)->GetActivePage();
        specColoursEnabledAfter = page->GetDlgItem(IdcOoeL2SpecBack)->IsWindowEnabled();
        KeyTo(m.widget, Qt::Key_Return);
    });
    frame->ShowStatusText(QStringLiteral("Order sent"), 0);
    ASSERT_TRUE(WaitFor([&] { return view->Book().BidRows().size() >= 15; }, 10000));
    ASSERT_TRUE(RunOptionsOeSettings(*view));
    EXPECT_TRUE(ok.Done());
    // The status line's message gone and the book emptied, to be asked for anew.
    EXPECT_TRUE(frame->StatusText().isEmpty());
    EXPECT_TRUE(view->Book().BidRows().empty());
    EXPECT_TRUE(specColoursEnabledAfter);
    EXPECT_TRUE(view->CellLook().showSeconds);
    EXPECT_TRUE(view->CellLook().hiliteSpecial);
    EXPECT_FALSE(view->Book().exchangeEnabled[size_t(cboe)]);
    EXPECT_EQ(SectionKey(frame, "ShowSeconds"), "1");
    EXPECT_EQ(SectionKey(frame, "HiliteSpecEcn"), "1");
    EXPECT_EQ(SectionKey(frame, "Exchanges").split(u',').value(cboe), "0")
        << SectionKey(frame, "Exchanges").toStdString();
    // The book was asked for anew: it comes back without CBOE; the underlying is quoted again.
    const auto makers = [&] {
        QStringList out;
        for (const COptionsOeBidAskRow* r : view->Book().BidRows())
            out << r->m_strMaker;
        return out;
    };
    EXPECT_TRUE(WaitFor([&] { return makers().size() >= 14; }, 10000)) << makers().join(u' ').toStdString();
    EXPECT_FALSE(makers().contains(QStringLiteral("CBOE"))) << makers().join(u' ').toStdString();
    EXPECT_TRUE(WaitFor([&] { return Global().GetCache().FindQuoteInfo(u"XYZ", u'*') != nullptr; }, 10000));

    // Escape after a change: nothing taken, nothing written.
    ModalScript escape;
    escape.Then([&](const Modal& m) {
        OoeLevelTwoPage(m);
        OoePress(m, IdcOoeL2ShowSeconds);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_FALSE(RunOptionsOeSettings(*view));
    EXPECT_TRUE(escape.Done());
    EXPECT_TRUE(view->CellLook().showSeconds);
    EXPECT_EQ(SectionKey(frame, "ShowSeconds"), "1");

    // Restore Defaults, Apply, then Escape: what was applied stays and is in the section.
    ModalScript restore;
    restore.Then([&](const Modal& m) {
        OoeLevelTwoPage(m);
        OoePress(m, IdcOoeL2Defaults);
        static_cast<CPropertySheet*>(m.wnd)->GetDlgItemAs<CButton>(ID_APPLY_NOW)->Click();
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_FALSE(RunOptionsOeSettings(*view));
    EXPECT_TRUE(restore.Done());
    EXPECT_FALSE(view->CellLook().showSeconds);
    EXPECT_FALSE(view->CellLook().hiliteSpecial);
    EXPECT_TRUE(view->AutosizeColumns());
    EXPECT_TRUE(view->Book().exchangeEnabled[size_t(cboe)]);
    EXPECT_EQ(view->CellLook().specialBack, COptionsOeL2Pg::DefaultSpecBack);
    EXPECT_EQ(SectionKey(frame, "ShowSeconds"), "0");
    EXPECT_EQ(SectionKey(frame, "AutosizeCols"), "1");
    EXPECT_EQ(SectionKey(frame, "Exchanges"), "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
}

TEST_F(OptionsOeSettingsSim, GeneralPageKeepsEachThemesColoursRestoresDefaultsAndOkTakesItIntoTheGrids)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const QString desktop = SettingsFiles().m_desktopFile;
    const auto checks = [](CDragCheckListBox* list) {
        QStringList out;
        for (int i = 0; i < list->GetCount(); ++i)
            out.append(QStringLiteral("%1%2").arg(list->GetItemData(i)).arg(list->GetCheck(i) == 1 ? "+" : "-"));
        return out.join(u' ');
    };
    const int bidMakerWidth = view->BookGrid(0)->GetColumnWidth(1);
    ASSERT_GT(bidMakerWidth, 0);
    view->m_decimalText = QStringLiteral("7");
    const COLORREF changed = RGB(1, 2, 3);
    COLORREF darkLevel3Again = 0, neonLevel1 = 0;
    bool neonEnabled = true;
    QString decimalsShown, bidAtStart, priceAfterUncheck, bidAfterRestore;
    OptionsOeGrids::Columns restored{};
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* page = static_cast<COptionsOeGeneralPg*>(static_cast<CPropertySheet*>(m.wnd)->GetActivePage());
        auto* theme = page->GetDlgItemAs<CComboBox>(IdcOoeGenTheme);
        const auto choose = [&](int number) {
            theme->SetCurSel(COptionsOeGeneralPg::IndexOfTheme(number));
            page->OnThemeChosen();
        };
        const auto button = [&](UINT id) { return page->GetDlgItemAs<CColourButton>(int(id)); };
        decimalsShown = page->GetDlgItemAs<CComboBox>(IdcOoeGenDecimals)->GetWindowText();
        bidAtStart = checks(page->ColumnList(0));
        // Dark, level 3 changed, Fog, Dark again: the change is kept.
        choose(LevelThemes::Dark);
        button(IdcOoeGenLevel3)->SetColour(changed);
        choose(LevelThemes::Fog);
        choose(LevelThemes::Dark);
        darkLevel3Again = button(IdcOoeGenLevel3)->GetColour();
        // Neon: the buttons off, still showing Dark's colours.
        choose(LevelThemes::Neon);
        neonEnabled = button(IdcOoeGenLevel1)->IsWindowEnabled();
        neonLevel1 = button(IdcOoeGenLevel1)->GetColour();
        // "Price" cannot be unchecked.
        CDragCheckListBox* bid = page->ColumnList(0);
        for (int i = 0; i < bid->GetCount(); ++i)
            if (bid->GetItemData(i) == 1) bid->SetCheck(i, 0);
        page->OnColumnCheck(0);
        priceAfterUncheck = checks(bid);
        // Restore Defaults and leave: the bid list in its default order, the shown widths kept.
        page->OnRestoreDefaults();
        bidAfterRestore = checks(bid);
        page->OnKillActive();
        restored = page->m_columns[0];
        // Then hide Size on the bid side, choose Gold, and OK.
        for (int i = 0; i < bid->GetCount(); ++i)
            if (bid->GetItemData(i) == 2) bid->SetCheck(i, 0);
        bid->MoveItem(0, 1); // Price before Maker
        choose(LevelThemes::Gold);
        page->CheckDlgButton(IdcOoeGenNoChain, 1);
        page->CheckDlgButton(IdcOoeGenHiliteBidSize, 1);
        page->GetDlgItemAs<CComboBox>(IdcOoeGenDecimals)->SetCurSel(1);
        KeyTo(m.widget, Qt::Key_Return);
    });
    ASSERT_TRUE(RunOptionsOeSettings(*view));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(decimalsShown == "Use Global") << decimalsShown.toStdString();
    EXPECT_EQ(bidAtStart, "0+ 1+ 2+ 3- 5- 6-");
    EXPECT_EQ(darkLevel3Again, changed);
    EXPECT_FALSE(neonEnabled);
    EXPECT_EQ(neonLevel1, LevelThemes::BuiltInRow(2)[0]); // Dark's level 1
    EXPECT_EQ(priceAfterUncheck, "0+ 1+ 2+ 3- 5- 6-");
    EXPECT_EQ(bidAfterRestore, "0+ 1+ 2+ 3- 5- 6-");
    const int restoredIds[] = {0, 1, 2, 3, 5, 6, -1};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(restored[size_t(i)].m_nId, restoredIds[i]) << i;
        EXPECT_EQ(restored[size_t(i)].m_nWidth > 0, i < 3) << i;
    }
    EXPECT_EQ(restored[0].m_nWidth, bidMakerWidth);
    // Taken: the theme, the decimals, the switches; the bid grid shows Cxl, Price, Maker, and Size hidden.
    EXPECT_EQ(view->m_theme, LevelThemes::Gold);
    EXPECT_EQ(view->m_decimalText, "3");
    EXPECT_EQ(view->Book().settings.decimals, 3);
    EXPECT_TRUE(view->m_noChain);
    EXPECT_TRUE(view->m_levelOneHilite[3]);
    const OptionsOeGrids::Columns bid = view->ReadGridColumns(0);
    EXPECT_EQ(bid[0].m_nId, 4);
    EXPECT_EQ(bid[1].m_nId, 1);
    EXPECT_EQ(bid[2].m_nId, 0);
    EXPECT_EQ(bid[3].m_nId, 2);
    EXPECT_EQ(bid[3].m_nWidth, 0);
    EXPECT_EQ(SectionKey(frame, "Theme"), "7");
    EXPECT_EQ(SectionKey(frame, "NoChain"), "1");
    EXPECT_EQ(SectionKey(frame, "LevelOneHilite"), "1,1,1,1,0,1,0");
    EXPECT_EQ(SectionKey(frame, "DefAcct"), "*");
    EXPECT_EQ(SectionKey(frame, "BidCols").trimmed(), "4 1 0 2 3 5 6");
    EXPECT_TRUE(SectionKey(frame, "BidWidths").startsWith(QStringLiteral("0 ")))
        << SectionKey(frame, "BidWidths").toStdString();
    // The section read back into a fresh list gives the same columns.
    view->m_columns[0] = OptionsOeGrids::DefaultColumns(false);
    view->LoadSettings(frame->m_strSection, desktop);
    EXPECT_EQ(view->ReadGridColumns(0)[1].m_nId, 1);
    EXPECT_EQ(view->ReadGridColumns(0)[3].m_nWidth, 0);
    EXPECT_TRUE(view->m_noChain);
}

TEST_F(OptionsOeSettingsSim, ExchangesButtonEditsTheHighlightedExchangesWhileHighlightingIsOn)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    bool enabledOff = true, enabledOn = false;
    QString shownInDialog;
    ModalScript script;
    CPropertySheet* sheet = nullptr;
    script.Then([&](const Modal& m) {
        OoeLevelTwoPage(m);
        sheet = static_cast<CPropertySheet*>(m.wnd);
        CPropertyPage* page = sheet->GetActivePage();
        enabledOff = page->GetDlgItem(IdcOoeL2Exchanges)->IsWindowEnabled();
        OoePress(m, IdcOoeL2HiliteSpec);
        enabledOn = page->GetDlgItem(IdcOoeL2Exchanges)->IsWindowEnabled();
        // Pressed once this step is over, so the dialog's own step can run.
        auto* exchanges = page->GetDlgItemAs<CButton>(IdcOoeL2Exchanges);
        QTimer::singleShot(0, exchanges->GetWidget(), [exchanges] { exchanges->Click(); });
    });
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CSpecificEcnsDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        for (int i = 0; i < dlg->List()->GetCount(); ++i)
            shownInDialog += dlg->List()->GetText(i) + u' ';
        dlg->SetDlgItemText(CSpecificEcnsDlg::IdMaker, QStringLiteral("ISE"));
        dlg->OnAdd();
        dlg->OnOK();
        // The sheet was scripted once already: its OK pressed once the dialog is gone.
        QTimer::singleShot(0, sheet->GetWidget(), [&] { sheet->GetDlgItemAs<CButton>(IDOK)->Click(); });
    });
    view->Book().settings.specialEcns = {QStringLiteral("CBOE")};
    ASSERT_TRUE(RunOptionsOeSettings(*view));
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(enabledOff);
    EXPECT_TRUE(enabledOn);
    EXPECT_EQ(shownInDialog, "CBOE ");
    EXPECT_EQ(view->Book().settings.specialEcns, (QStringList{QStringLiteral("CBOE"), QStringLiteral("ISE")}));
    EXPECT_EQ(Ini::ReadString(frame->m_strSection, QStringLiteral("SpecEcns"), {}, SettingsFiles().m_desktopFile),
              "CBOE,ISE");
}

TEST_F(OptionsOeSettingsSim, GreeksBarSetupMovesAtMostSevenTakesTheOrderAndRefusesAnEmptyBar)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    ASSERT_EQ(view->m_greeksBarItems, (std::array<int, 7>{1, 2, 3, 4, 5, 0, 0}));
    const auto texts = [](CListBox& list) {
        QStringList out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.append(list.GetText(i));
        return out.join(u'|');
    };
    QString availableAtStart, displayedAtStart;
    bool addEnabledAtSeven = true;
    ModalScript take;
    take.Then([&](const Modal& m) {
        auto* dlg = static_cast<COoeGreekBarDlg*>(m.wnd);
        availableAtStart = texts(dlg->Available());
        displayedAtStart = texts(dlg->Displayed());
        // Implied Volatility, then Change, then the eighth refused.
        for (int pick : {1, 0, 0}) {
            dlg->Available().SetCurSel(pick);
            dlg->OnAdd();
        }
        addEnabledAtSeven = dlg->GetDlgItem(IdcOoeGbAdd)->IsWindowEnabled();
        EXPECT_EQ(dlg->Available().GetCount(), 2);
        // Change dragged by the mouse to the top of the shown ones.
        QListWidget* shown = dlg->Displayed().GetListWidget();
        const auto centre = [&](int row) { return shown->visualItemRect(shown->item(row)).center(); };
        const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(at), QPointF(shown->viewport()->mapToGlobal(at)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
            QApplication::sendEvent(shown->viewport(), &e);
        };
        mouse(QEvent::MouseButtonPress, centre(6), Qt::LeftButton);
        mouse(QEvent::MouseMove, centre(3), Qt::LeftButton);
        mouse(QEvent::MouseMove, centre(0), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, centre(0), Qt::NoButton);
        KeyTo(m.widget, Qt::Key_Return);
    });
    ASSERT_TRUE(view->OnGreeksBarSetup());
    EXPECT_EQ(availableAtStart, "Change|Implied Volatility|PosDelta|Theoretical Price");
    EXPECT_EQ(displayedAtStart, "Delta|Gamma|Theta|Vega|Rho");
    EXPECT_FALSE(addEnabledAtSeven);
    EXPECT_EQ(view->m_greeksBarItems, (std::array<int, 7>{9, 1, 2, 3, 4, 5, 7}));
    // Change first (seven items in the bar's width shorten its name).
    EXPECT_TRUE(Greeks(view).startsWith(u'C') && Greeks(view).contains(QLatin1String(" 0.00")))
        << Greeks(view).toStdString();
    // Each item in its label, side by side in the new order; a full bar may shorten a name, never the
    // value: Implied Volatility, last, ends in its number.
    int left = -1;
    for (int item : view->m_greeksBarItems) {
        const QWidget* label = view->GetDlgItem(COptionsOeView::GreekLabelId(item))->GetWidget();
        EXPECT_GT(label->x(), left) << item;
        left = label->x();
    }
    const QString volatility = view->GetDlgItemText(COptionsOeView::GreekLabelId(7));
    ASSERT_FALSE(volatility.isEmpty());
    EXPECT_TRUE(volatility.back().isDigit()) << volatility.toStdString();
    frame->WriteSection();
    EXPECT_EQ(Ini::ReadString(frame->m_strSection, QStringLiteral("Greeks"), {}, SettingsFiles().m_desktopFile),
              "9 1 2 3 4 5 7");

    // All moved back: OK is refused with its message and the dialog stays; Escape keeps the bar.
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    bool stayed = false;
    ModalScript refuse;
    refuse.Then([&](const Modal& m) {
        auto* dlg = static_cast<COoeGreekBarDlg*>(m.wnd);
        while (dlg->Displayed().GetCount() > 0) {
            dlg->Displayed().SetCurSel(0);
            dlg->OnRemove();
        }
        KeyTo(m.widget, Qt::Key_Return);
        stayed = m.widget->isVisible();
        KeyTo(m.widget, Qt::Key_Escape);
    });
    EXPECT_FALSE(view->OnGreeksBarSetup());
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Please select at least one Greek.");
    EXPECT_EQ(view->m_greeksBarItems, (std::array<int, 7>{9, 1, 2, 3, 4, 5, 7}));
}

COoeHistoryDlg* OoeOpenHistory()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = dynamic_cast<COoeHistoryDlg*>(CWnd::FromWidget(w)); dlg && w->isVisible()) return dlg;
    return nullptr;
}

TEST_F(OptionsOeSettingsSim, TheHistoryListOffersTheContractsShownNewestFirstAndEnterLoadsOne)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const QString first = view->ContractSymbol();
    const auto chain = Global().GetCache().m_optionsChains.find(QStringView(u"XYZ"));
    ASSERT_NE(chain, Global().GetCache().m_optionsChains.end());
    // Another series still trading (the market lists an expired one too, which the window never offers).
    const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    QString second;
    for (const CQuoteItem& item : chain->second)
        if (item.m_Symbol != first && item.m_Symbol.startsWith(QLatin1String("XYZ ")) && item.m_Maturity >= today)
            second = item.m_Symbol;
    ASSERT_FALSE(second.isEmpty());
    view->SetContract(second);
    ASSERT_TRUE(WaitFor([&] { return view->ContractSymbol() == second; }, 10000))
        << view->ContractSymbol().toStdString();
    EXPECT_EQ(view->History(), (QStringList{second, first}));
    // A contract asked for by its symbol, nothing prefilled: the trader is left at the side buttons.
    {
        const QWidget* side = view->GetDlgItem(IdcOoeBuy)->GetWidget();
        const QWidget* focus = side->window()->focusWidget();
        EXPECT_TRUE(focus && (focus == side || side->isAncestorOf(focus)))
            << (focus ? focus->metaObject()->className() : "none");
    }

    view->OnHistoryButton();
    COoeHistoryDlg* dlg = OoeOpenHistory();
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->List().GetItemCount(), 2);
    EXPECT_EQ(dlg->List().GetItemText(0, 0), second);
    EXPECT_EQ(dlg->List().GetNextItem(-1, LVNI_SELECTED), 0);
    {
        // The list sits 4 pixels left of the dialog's edge and 4 wider; two rows need no scroll bar,
        // so its one column is its client width and 4 more.
        const QWidget* list = dlg->List().GetWidget();
        EXPECT_EQ(list->x(), -4);
        EXPECT_EQ(list->width(), dlg->GetWidget()->width() + 4);
        // (the widened list's client width is the first one's and 4)
        EXPECT_EQ(dlg->List().GetColumnWidth(0), list->contentsRect().width())
            << "column " << dlg->List().GetColumnWidth(0) << " dialog " << dlg->GetWidget()->width();
        // Its column made narrower and wider than the list, a pixel at a time: the scroll bars settle
        // each time (a bar that comes and goes would resize the rows' viewport again and again).
        const int column = dlg->List().GetColumnWidth(0);
        QAbstractScrollArea* area = dlg->List().GetScrollArea();
        int resizes = 0;
        const auto settle = [] {
            for (int i = 0; i < 6; ++i)
                QApplication::processEvents();
        };
        for (int width = column - 20; width <= column + 40; ++width) {
            dlg->List().SetColumnWidth(0, width);
            settle();
            const QSize room = area->viewport()->size();
            settle();
            resizes += area->viewport()->size() != room;
            EXPECT_EQ(area->horizontalScrollBar()->maximum() > 0, width > room.width()) << width;
        }
        EXPECT_EQ(resizes, 0);
        dlg->List().SetColumnWidth(0, column);
    }
    // The pointer resting on the older row selects it (hot tracking); Down stays there (the last row)
    // and Enter loads it: the list closes.
    {
        QWidget* rows = dlg->List().GetScrollArea()->viewport();
        const QPoint at = dlg->List().GetItemRect(1).center();
        ASSERT_FALSE(at.isNull());
        QMouseEvent move(QEvent::MouseMove, QPointF(at), rows->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(rows, &move);
        EXPECT_TRUE(WaitFor([&] { return dlg->List().GetNextItem(-1, LVNI_SELECTED) == 1; }, 5000));
        EXPECT_EQ(dlg->List().GetSelectedCount(), 1);
    }
    dlg->List().SetFocus();
    KeyTo(dlg->GetWidget(), Qt::Key_Down);
    KeyTo(dlg->GetWidget(), Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return OoeOpenHistory() == nullptr; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return view->ContractSymbol() == first; }, 10000))
        << view->ContractSymbol().toStdString();

    // Escape only closes it.
    view->m_historyClosedAt = 0;
    view->OnHistoryButton();
    dlg = OoeOpenHistory();
    ASSERT_NE(dlg, nullptr);
    KeyTo(dlg->GetWidget(), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return OoeOpenHistory() == nullptr; }, 5000));
    EXPECT_EQ(view->ContractSymbol(), first);
}

// The click on the history button that took the activation from the open list only closes it: the
// quarter second after the list closed is a duration, whatever the calendar clock does meanwhile.
TEST_F(OptionsOeSettingsSim, TheClickThatClosedTheHistoryListOnlyClosesItWhateverTheCalendarClockSteps)
{
    COptionsOeFrame* frame = StartOnContract();
    if (!frame) return;
    COptionsOeView* view = frame->View();
    const qint64 offset = WallClock::OffsetMSecs();
    const auto restore = qScopeGuard([offset] { WallClock::SetOffsetMSecs(offset); });
    constexpr qint64 hour = 3600 * 1000;
    const auto closeList = [] {
        if (COoeHistoryDlg* open = OoeOpenHistory()) {
            KeyTo(open->GetWidget(), Qt::Key_Escape);
            EXPECT_TRUE(WaitFor([] { return OoeOpenHistory() == nullptr; }, 5000));
        }
    };

    // The list losing activation notes when; the click right after it opens nothing.
    view->m_historyClosedAt = 0;
    view->OnHistoryButton();
    COoeHistoryDlg* dlg = OoeOpenHistory();
    ASSERT_NE(dlg, nullptr);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(dlg->GetWidget(), &deactivate);
    ASSERT_TRUE(WaitFor([] { return OoeOpenHistory() == nullptr; }, 5000));
    WallClock::SetOffsetMSecs(offset - 2 * 24 * hour);
    view->OnHistoryButton();
    EXPECT_EQ(OoeOpenHistory(), nullptr);
    closeList();

    const struct {
        qint64 closedMsAgo;
        qint64 wallStepMs;
        bool opens;
    } cases[] = {{0, 0, false},   {0, -2 * 24 * hour, false},   {0, 36 * hour, false},
                 {2000, 0, true}, {2000, -2 * 24 * hour, true}, {2000, 36 * hour, true}};
    for (const auto& c : cases) {
        WallClock::SetOffsetMSecs(offset);
        view->m_historyClosedAt = SteadyClock::NowMSecs() - c.closedMsAgo;
        WallClock::SetOffsetMSecs(offset + c.wallStepMs);
        view->OnHistoryButton();
        EXPECT_EQ(OoeOpenHistory() != nullptr, c.opens) << c.closedMsAgo << " ms, step " << c.wallStepMs;
        closeList();
    }
}

} // namespace
