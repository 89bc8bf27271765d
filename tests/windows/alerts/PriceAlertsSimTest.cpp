// The price alerts window against orvix-sim: a rule added from the keyboard, a quote that crosses
// it fires it once (the popup, the log line, the trigger file, the box cleared), the separate log
// reopened from the section, Enter and Delete on a row, Save List and Load List, and the rules
// kept across a reload of the rule file.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/StatusBarMail.h"
#include "common/BuildVariant.h"
#include "FocusProbe.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "OwnSectionKeys.h"
#include "controls/AlertTriggeredDlg.h"
#include "controls/SharedDialogsSetup.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/cache/SpreadInfo.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/QtColour.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "windows/alerts/AddEditAlertDlg.h"
#include "windows/alerts/AlertsSettingsDlg.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "windows/alerts/AlertsFamily.h"
#include "windows/alerts/PriceAlertsFrame.h"
#include "windows/alerts/PriceAlertsIds.h"
#include "windows/alerts/PriceAlertsViews.h"
#include "tests/windows/QuoteSimTest.h"

using namespace PriceAlertsIds;

namespace {

// Typed into the control that has the focus, key by key.
void TypeText(const QString& text)
{
    for (const QChar c : text) {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(to, &key);
        }
    }
    PumpEvents(10);
}

void FocusTo(CDialog& dlg, UINT id)
{
    CWnd* w = dlg.GetDlgItem(int(id));
    ASSERT_NE(w, nullptr);
    dlg.GotoDlgCtrl(w);
    PumpEvents(10);
}

QString gListPath;
QString AnswerList(const CFileDialog&)
{
    return gListPath;
}

class PriceAlertsSim : public QuoteSimTest {
protected:
    void Start()
    {
        RegisterAlertsFamily(app);
        InstallSharedDialogs();
        ASSERT_NO_FATAL_FAILURE(StartQuoting(0));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().m_triggeredLoaded; }, 10000));
        // the day's log starts empty: lines an earlier test of the program left in the cache go
        Global().GetCache().m_triggeredAlerts.clear();
    }
    static CAlertsFrame* Open()
    {
        Global().OpenAlerts(false);
        return Opened();
    }
    // The window, when one is open (opening none).
    static CAlertsFrame* Opened() { return FirstOpenFrame<CAlertsFrame>(); }
    // An armed rule that never fires: IBM's last at or above 1000.
    static CAlert IbmRule(qint32 id)
    {
        CAlert rule;
        rule.m_id = id;
        rule.m_enabled = true;
        rule.m_symbol = QStringLiteral("IBM");
        rule.m_value1 = 1000;
        rule.UpdateDisplayTexts();
        return rule;
    }
    // The rule of the id added to the cache, as the server's add of it.
    static void AddIbmRule(qint32 id)
    {
        CAlert rule = IbmRule(id);
        Global().GetCache().ApplyAlertEdit('A', &rule, true);
    }
    // Start(), the rule of the id added (AddIbmRule) and the window opened: null when the start was
    // skipped or a step failed, the failure recorded.
    CAlertsFrame* StartOnIbmRule(qint32 id)
    {
        return StartAndOpen(
            [&] {
                Start();
                if (!HasFatalFailure() && !IsSkipped()) AddIbmRule(id);
            },
            [] { return Open(); });
    }
    static const CQuoteInfo* Quote(const char* symbol)
    {
        const auto* held = Global().GetCache().m_quotes.Find(QString::fromLatin1(symbol));
        return held ? held->get() : nullptr;
    }
    ModalScript script;
};

TEST_F(PriceAlertsSim, ARuleAddedByKeyboardFiresOnceWhenTheQuoteCrossesIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_TRUE(broker.sim.Command("quote IBM 99.99 100.01 100.00"));
    CAlertsFrame* f = Open();
    ASSERT_NE(f, nullptr);
    CAlertsView* rules = f->RulesView();
    EXPECT_EQ(rules->GetItemCount(), 0);

    // Add: IBM (typed in small letters), last price >= 100.25, message and beep, fires once; a typed
    // "|" never enters the comment.
    script.Then([&](const Modal& m) {
        auto& dlg = *static_cast<CAddEditAlertDlg*>(m.wnd);
        EXPECT_EQ(dlg.GetDlgItemText(IDOK), "Add");
        EXPECT_TRUE(dlg.IsDlgButtonChecked(int(IdcPaDisableAfter)));
        ASSERT_NO_FATAL_FAILURE(FocusTo(dlg, IdcPaSymbol));
        ASSERT_NO_FATAL_FAILURE(TypeText(QStringLiteral("ibm")));
        EXPECT_EQ(dlg.GetDlgItemText(int(IdcPaSymbol)), "IBM");
        ASSERT_NO_FATAL_FAILURE(FocusTo(dlg, IdcPaComment));
        ASSERT_NO_FATAL_FAILURE(TypeText(QStringLiteral("above|100")));
        EXPECT_EQ(dlg.GetDlgItemText(int(IdcPaComment)), "above100");
        dlg.GetDlgItemAs<CComboBox>(int(IdcPaOperator1))->SetCurSel(CAlert::OpAtOrAbove);
        ASSERT_NO_FATAL_FAILURE(FocusTo(dlg, IdcPaValue1));
        ASSERT_NO_FATAL_FAILURE(TypeText(QStringLiteral("100.25")));
        dlg.CheckDlgButton(int(IdcPaSeparateLog), 0);
        dlg.CheckDlgButton(int(IdcPaMessage), 1);
        dlg.CheckDlgButton(int(IdcPaBeep), 1);
        dlg.UpdateStates();
        EXPECT_EQ(dlg.SummaryText(),
                  "IBM:  WHEN the last price >= 100.25, THEN display a notification message and beep.");
        KeyTo(m.widget, Qt::Key_Return);
        PumpEvents(20);
        // The form is ready for the next rule; Esc closes.
        EXPECT_EQ(dlg.GetDlgItemText(int(IdcPaComment)), "");
        EXPECT_TRUE(dlg.IsDlgButtonChecked(int(IdcPaSeparateLog)));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    f->AddRules();
    ASSERT_EQ(rules->GetItemCount(), 1);
    CAlert* rule = rules->RuleAt(0);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->m_comment, "above100");
    EXPECT_EQ(rules->GetItemText(0, CAlertsView::ColCondition), "Last price >= 100.25");
    EXPECT_EQ(rules->GetItemText(0, CAlertsView::ColAction), "Message, Beep");
    QStringList file;
    ASSERT_TRUE(DataFile::ReadLines(CBaseCache::AlertsFile, 1023, file));
    EXPECT_TRUE(file.contains(rule->FormatText()));

    // Below the level nothing fires; across it, once.
    CBaseCache& cache = Global().GetCache();
    const qsizetype before = cache.m_triggeredAlerts.size();
    ASSERT_TRUE(WaitFor([] { return Quote("IBM") != nullptr; }, 10000));
    ASSERT_TRUE(broker.sim.Command("quote IBM 100.09 100.11 100.10"));
    ASSERT_TRUE(WaitFor([] { return Quote("IBM") && Quote("IBM")->m_LastPrice > 100.05; }, 10000));
    EXPECT_EQ(cache.m_triggeredAlerts.size(), before);
    ASSERT_TRUE(broker.sim.Command("quote IBM 100.29 100.31 100.30"));
    ASSERT_TRUE(WaitFor([&] { return cache.m_triggeredAlerts.size() > before; }, 10000));
    ASSERT_TRUE(broker.sim.Command("quote IBM 100.39 100.41 100.40"));
    ASSERT_TRUE(WaitFor([] { return Quote("IBM")->m_LastPrice > 100.35; }, 10000));
    EXPECT_EQ(cache.m_triggeredAlerts.size(), before + 1);
    EXPECT_FALSE(rule->m_enabled);
    EXPECT_EQ(rules->GetItemText(0, CAlertsView::ColEnabled), QStringLiteral("\u2610"));
    EXPECT_NE(CAlertTriggeredDlg::OpenPopup(rule), nullptr);
    CAlertLogView* log = f->LogView();
    ASSERT_EQ(log->GetItemCount(), 1);
    EXPECT_EQ(log->GetItemText(0, CAlertLogView::ColSym), "IBM");
    EXPECT_EQ(log->GetItemText(0, CAlertLogView::ColComment), "above100");
    EXPECT_TRUE(log->GetItemText(0, CAlertLogView::ColValues).startsWith("L 100.30"))
        << log->GetItemText(0, 3).toStdString();
    ASSERT_TRUE(WaitFor(
        [] {
            QStringList t;
            return DataFile::ReadLines(CBaseCache::TriggerFile, 1023, t) && !t.isEmpty() &&
                   t.last().contains(QLatin1String(",IBM, above100, L 100.30"));
        },
        5000));

    // Space arms it again; Enter edits it (a separate log now), the log dialog opens with its line.
    rules->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    rules->SetFocus();
    PumpEvents(10);
    KeyTo(f->GetMainWindow(), Qt::Key_Space);
    EXPECT_TRUE(rule->m_enabled);
    script.Then([&](const Modal& m) {
        auto& dlg = *static_cast<CAddEditAlertDlg*>(m.wnd);
        EXPECT_EQ(dlg.GetDlgItemText(IDOK), "OK");
        EXPECT_EQ(dlg.GetDlgItemText(int(IdcPaValue1)), "100.25");
        dlg.CheckDlgButton(int(IdcPaSeparateLog), 1);
        KeyTo(m.widget, Qt::Key_Return);
    });
    KeyTo(f->GetMainWindow(), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return script.Done() && !f->LogDialogs().empty(); }, 5000));
    rule = rules->RuleAt(0);
    EXPECT_TRUE(rule->m_separateLog);
    CAlertLogDlg* own = f->LogDialogs().front();
    ASSERT_TRUE(WaitFor([&] { return own->List()->GetItemCount() == 1; }, 5000));
    // The log dialog's Edit Alert... edits its rule; clearing the separate log there closes the dialog.
    script.Then([&](const Modal& m) {
        auto& dlg = *static_cast<CAddEditAlertDlg*>(m.wnd);
        EXPECT_TRUE(dlg.IsDlgButtonChecked(int(IdcPaSeparateLog)));
        dlg.CheckDlgButton(int(IdcPaSeparateLog), 0);
        KeyTo(m.widget, Qt::Key_Return);
    });
    own->SendMessage(WM_COMMAND, IdcPaLogEdit, 0);
    ASSERT_TRUE(WaitFor([&] { return script.Done() && f->LogDialogs().empty(); }, 5000));
    rule = rules->RuleAt(0);
    EXPECT_FALSE(rule->m_separateLog);

    // Save List, Load List: the same rules.
    gListPath = folder->Path(QStringLiteral("rules.txt"));
    CFileDialog::s_answer = &AnswerList;
    const QString record = rule->FormatText();
    f->SaveList();
    f->LoadList();
    CFileDialog::s_answer = nullptr;
    ASSERT_EQ(rules->GetItemCount(), 1);
    EXPECT_EQ(rules->RuleAt(0)->FormatText(), record);
    EXPECT_TRUE(f->LogDialogs().empty());

    // The section keeps an open log dialog: a new window reopens it.
    f->OpenLogDialog(*rules->RuleAt(0), 0, true);
    f->SaveState(1);
    const QString desk = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Alerts-0"), QStringLiteral("LogDlgs"), {}, desk), "1");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlertLog-1"), QStringLiteral("AlertID"), {}, desk),
              QString::number(rules->RuleAt(0)->m_id));
    f->CloseWithoutSaving();
    // Gone before the rule file is read again: an open window would keep the rules that the read frees.
    ASSERT_TRUE(WaitFor([] { return !Opened(); }, 5000));
    // A restart reads the rule file again.
    cache.m_alertsLoaded = false;
    cache.LoadAlerts();
    f = Open();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->RulesView()->GetItemCount(), 1);
    EXPECT_EQ(f->RulesView()->RuleAt(0)->FormatText(), record);
    ASSERT_EQ(f->LogDialogs().size(), 1u);

    // Delete removes the selected rule and its dialog.
    f->RulesView()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    f->RulesView()->SetFocus();
    PumpEvents(10);
    KeyTo(f->GetMainWindow(), Qt::Key_Delete);
    EXPECT_EQ(f->RulesView()->GetItemCount(), 0);
    EXPECT_TRUE(f->LogDialogs().empty());
    EXPECT_TRUE(cache.m_priceAlerts.empty() || cache.m_priceAlerts.begin()->second.empty());
    f->CloseWithoutSaving();
    PumpEvents(100);

#if ORVIX_PICTURES
    if (const QByteArray dir = qgetenv("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // The window at its size over two rules and the day's log, and the add dialog, in each language.
        CAlert second;
        second.m_id = 20;
        second.m_enabled = true;
        second.m_symbol = QStringLiteral("MSFT");
        second.m_comment = QStringLiteral("pullback");
        second.m_source1 = CAlert::SourceBid;
        second.m_operator1 = CAlert::OpLoses;
        second.m_value1 = 2.5;
        second.m_units1 = 0;
        second.m_join = CAlert::JoinAnd;
        second.m_operator2 = CAlert::OpHitsNew;
        second.m_value2 = CAlert::New52Low;
        second.m_actions = CAlert::ActionMessage | CAlert::ActionSound;
        second.UpdateDisplayTexts();
        cache.ApplyAlertEdit('A', &second, true);
        CAlert third = second;
        third.m_id = 21;
        third.m_symbol = QStringLiteral("IBM");
        third.m_comment = QStringLiteral("breakout");
        third.m_source1 = CAlert::SourceLast;
        third.m_operator1 = CAlert::OpAtOrAbove;
        third.m_value1 = 101.5;
        third.m_units1 = -1;
        third.m_join = CAlert::JoinNone;
        third.m_actions = CAlert::ActionBeep;
        third.UpdateDisplayTexts();
        cache.ApplyAlertEdit('A', &third, true);
        InEachLanguage([&](bool chinese, const QString& lang) {
            CAlertsFrame* w = Open();
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(WaitFor([&] { return w->LogView()->GetItemCount() > 0; }, 5000));
            PumpEvents(300);
            w->GetMainWindow()->grab().save(
                QDir(QString::fromLocal8Bit(dir)).filePath("price-alerts-" + lang + ".png"));
            script.Then([&](const Modal& m) {
                auto& dlg = *static_cast<CAddEditAlertDlg*>(m.wnd);
                dlg.GetDlgItemAs<CComboBox>(int(IdcPaSymbol))->SetWindowText(QStringLiteral("IBM"));
                dlg.GetDlgItemAs<CComboBox>(int(IdcPaOperator1))->SetCurSel(CAlert::OpGains);
                dlg.GetDlgItemAs<CComboBox>(int(IdcPaValue1))->SetWindowText(QStringLiteral("1.5"));
                dlg.CheckDlgButton(int(IdcPaMessage), 1);
                dlg.UpdateStates();
                PumpEvents(200);
                m.widget->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("price-alerts-add-" + lang + ".png"));
                KeyTo(m.widget, Qt::Key_Escape);
            });
            w->AddRules();
            w->CloseWithoutSaving();
            PumpEvents(100);
        });
    }
#endif
}

TEST_F(PriceAlertsSim, SettingsClearLogAndDeleteAll)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CBaseCache& cache = Global().GetCache();
    AddIbmRule(3);
    cache.m_triggeredAlerts = {QStringLiteral("3,20261219093001,IBM, c, L 1")}; // the run's earlier lines go
    CAlertsFrame* f = Open();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(WaitFor([&] { return f->LogView()->GetItemCount() == 1; }, 5000));

    // Settings: Storm, then a colour by hand makes it Custom; a column cleared gets width 0.
    script.Then([&](const Modal& m) {
        auto& dlg = *static_cast<CAlertsSettingsDlg*>(m.wnd);
        auto* scheme = dlg.GetDlgItemAs<CComboBox>(int(IdcPaSetScheme));
        EXPECT_EQ(scheme->GetWindowText(), "Dark");
        dlg.ApplyScheme(1);
        EXPECT_EQ(dlg.GetDlgItemAs<CColourButton>(int(IdcPaSetOdd))->GetColour(), RGB(58, 110, 165));
        dlg.SendMessage(CPN_SELENDOK, WPARAM(RGB(1, 2, 3)), LPARAM(IdcPaSetText));
        EXPECT_EQ(scheme->GetWindowText(), "Custom");
        dlg.GetDlgItemAs<CCheckListBox>(int(IdcPaSetRuleColumns))->SetCheck(CAlertsView::ColComment, 0);
        dlg.CheckDlgButton(int(IdcPaSetNewAtBottom), 1);
        KeyTo(m.widget, Qt::Key_Return);
    });
    f->SendMessage(WM_COMMAND, IdcPaSettings, 0);
    EXPECT_EQ(f->RulesView()->m_scheme, 10);
    EXPECT_EQ(f->RulesView()->m_odd, RGB(58, 110, 165));
    EXPECT_EQ(f->RulesView()->GetColumnWidth(CAlertsView::ColComment), 0);
    EXPECT_TRUE(f->LogView()->m_newAtBottom);
    ASSERT_TRUE(WaitFor([&] { return f->LogView()->GetItemCount() == 1; }, 5000));
    // Cancel changes nothing.
    script.Then([&](const Modal& m) {
        static_cast<CAlertsSettingsDlg*>(m.wnd)->RestoreDefaults();
        KeyTo(m.widget, Qt::Key_Escape);
    });
    f->SendMessage(WM_COMMAND, IdcPaSettings, 0);
    EXPECT_EQ(f->RulesView()->m_scheme, 10);
    f->SaveState(1);
    EXPECT_EQ(
        Ini::ReadString(QStringLiteral("Alerts-0"), QStringLiteral("SkinTheme"), {}, SettingsFiles().m_desktopFile),
        "10");

    // The log's column header moves the window with the right button; a click in place opens its menu.
    CHeaderCtrl* header = f->LogView()->GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(f->m_lastHeaderMenu.isEmpty());
    RightDragThenClick(*f, header->GetSafeHwnd(), f->GetWindowRect().topLeft() + QPoint(60, 200), QPoint(30, 20));
    const QStringList menu = f->m_lastHeaderMenu;
    ASSERT_GE(menu.size(), 9);
    EXPECT_EQ(menu.value(0), "Actions");
    EXPECT_EQ(menu.value(2), "Alerts");
    EXPECT_EQ(menu.value(4), "View");
    EXPECT_TRUE(menu.contains("System"));
    EXPECT_EQ(menu.last(), "Exit All");

    // Clear Log answered No keeps the log; Yes empties it and the cache's list.
    script.Then([](const Modal& m) { m.End(IDNO); });
    f->ClearLog();
    EXPECT_EQ(f->LogView()->GetItemCount(), 1);
    EXPECT_FALSE(cache.m_triggeredAlerts.isEmpty());
    script.Then([](const Modal& m) { m.End(IDYES); });
    f->ClearLog();
    EXPECT_EQ(f->LogView()->GetItemCount(), 0);
    EXPECT_TRUE(cache.m_triggeredAlerts.isEmpty());
    EXPECT_FALSE(QFile::exists(CBaseCache::TriggerFile));

    // Delete All: No keeps the rules, Yes drops them.
    script.Then([](const Modal& m) { m.End(IDNO); });
    f->DeleteAll();
    EXPECT_EQ(f->RulesView()->GetItemCount(), 1);
    script.Then([](const Modal& m) { m.End(IDYES); });
    f->DeleteAll();
    EXPECT_EQ(f->RulesView()->GetItemCount(), 0);
    f->CloseWithoutSaving();
    PumpEvents(100);
}

TEST_F(PriceAlertsSim, HitsANewHighFiresWhenTheDayHighRises)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CBaseCache& cache = Global().GetCache();
    CAlertsFrame* f = Open();
    ASSERT_NE(f, nullptr);
    // Made by the dialog: last price hits a new high, no action.
    script.Then([&](const Modal& m) {
        auto& dlg = *static_cast<CAddEditAlertDlg*>(m.wnd);
        dlg.GetDlgItemAs<CComboBox>(int(IdcPaSymbol))->SetWindowText(QStringLiteral("MSFT"));
        dlg.GetDlgItemAs<CComboBox>(int(IdcPaOperator1))->SetCurSel(CAlert::OpHitsNew);
        dlg.GetDlgItemAs<CComboBox>(int(IdcPaValue1))->SetCurSel(0);
        dlg.CheckDlgButton(int(IdcPaSeparateLog), 0);
        KeyTo(m.widget, Qt::Key_Return);
        PumpEvents(20);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    f->AddRules();
    ASSERT_EQ(f->RulesView()->GetItemCount(), 1);
    CAlert* rule = f->RulesView()->RuleAt(0);
    EXPECT_EQ(rule->m_conditionText, "Last price hits a new high");
    ASSERT_TRUE(WaitFor([] { return Quote("MSFT") && Quote("MSFT")->m_HighPrice > 0; }, 10000));
    const double high = Quote("MSFT")->m_HighPrice;
    const qsizetype before = cache.m_triggeredAlerts.size();
    // A last below the day's high changes nothing; one above it raises the high and fires.
    const QByteArray below = QByteArray::number(high - 1, 'f', 2);
    ASSERT_TRUE(broker.sim.Command("quote MSFT " + QByteArray::number(high - 1.01, 'f', 2) + ' ' +
                                   QByteArray::number(high - 0.99, 'f', 2) + ' ' + below));
    ASSERT_TRUE(WaitFor([&] { return std::abs(Quote("MSFT")->m_LastPrice - (high - 1)) < 0.001; }, 10000));
    EXPECT_EQ(cache.m_triggeredAlerts.size(), before);
    ASSERT_TRUE(broker.sim.Command("quote MSFT " + QByteArray::number(high + 0.99, 'f', 2) + ' ' +
                                   QByteArray::number(high + 1.01, 'f', 2) + ' ' +
                                   QByteArray::number(high + 1, 'f', 2)));
    ASSERT_TRUE(WaitFor([&] { return cache.m_triggeredAlerts.size() == before + 1; }, 10000));
    EXPECT_FALSE(rule->m_enabled);
    EXPECT_TRUE(f->LogView()->GetItemText(0, CAlertLogView::ColSym) == "MSFT");
    f->CloseWithoutSaving();
    PumpEvents(100);
}

} // namespace

namespace {

TEST_F(PriceAlertsSim, TheAddDialogOffersTheServersScannersInBrackets)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CAlertsFrame* f = Open();
    ASSERT_NE(f, nullptr);
    // the typed symbol stays selected in the box when the names come
    script.Then([&](const Modal& m) {
        auto& dlg = *static_cast<CAddEditAlertDlg*>(m.wnd);
        auto* box = dlg.GetDlgItemAs<CComboBox>(int(IdcPaSymbol));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(WaitFor([&] { return box->FindStringExact(-1, QStringLiteral("[Volume Spike]")) >= 0; }, 10000));
        EXPECT_GE(box->FindStringExact(-1, QStringLiteral("[Gap Up]")), 0);
        EXPECT_GE(box->FindStringExact(-1, QStringLiteral("[New Highs]")), 0);
        box->SetWindowText(QStringLiteral("[Gap Up]"));
        CScannerListRplyMsg again;
        again.m_ScannerNames = {QStringLiteral("Gap Up"), QString()};
        f->OnRequestReply(again);
        EXPECT_EQ(box->GetCount(), 3) << "each name once, an empty one none";
        EXPECT_EQ(box->GetCurSel(), box->FindStringExact(-1, QStringLiteral("[Gap Up]")));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    f->AddRules();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(f->AddEditDialog(), nullptr);
}

} // namespace

namespace {

TEST_F(PriceAlertsSim, FocusWindowHotKeySendsTheSelectedQuoteRulesSymbol)
{
    FocusProbe::Register(app);
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(InstallHotKeys({SpecialHotKey(11002, VK_F7, 0, 30)}));
    FocusProbe* probe = FocusProbe::Open();
    ASSERT_NE(probe, nullptr);
    CBaseCache& cache = Global().GetCache();
    CAlert quote, scanner;
    quote.m_id = 5;
    quote.m_symbol = QStringLiteral("MSFT");
    scanner.m_id = 6;
    scanner.m_symbol = QStringLiteral("Gap Up");
    scanner.m_scannerAlert = true;
    for (CAlert* r : {&quote, &scanner}) {
        r->UpdateDisplayTexts();
        cache.ApplyAlertEdit('A', r, true);
    }
    CAlertsFrame* f = Open();
    ASSERT_NE(f, nullptr);
    CAlertsView* rules = f->RulesView();
    ASSERT_EQ(rules->GetItemCount(), 2);
    const struct {
        const char* symbol;
        const char* sent;
    } cases[] = {{"MSFT", "MSFT"}, {"Gap Up", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        int item = -1;
        for (int i = 0; i < rules->GetItemCount(); ++i)
            if (rules->RuleAt(i)->m_symbol == QLatin1String(c.symbol)) item = i;
        ASSERT_GE(item, 0);
        rules->SetItemState(-1, 0, LVIS_SELECTED);
        rules->SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        rules->SetFocus();
        probe->focus = QStringLiteral("none");
        KeyTo(f->GetMainWindow(), Qt::Key_F7);
        PumpEvents(10);
        EXPECT_EQ(probe->focus, QLatin1String(c.sent));
    }
}

} // namespace

namespace {

// The window font from the settings dialog's Font... on both panes, kept in "Alerts-0"; a log dialog
// without a font of its own takes it, and its menu chooses its own font, background and text colour,
// kept in its "AlertLog-n" section; Restore Defaults gives the program's font back.
TEST_F(PriceAlertsSim, WindowFontAndTheLogDialogsFontAndColours)
{
    CAlertsFrame* f = StartOnIbmRule(4);
    if (!f) return;
    const auto families = [](CAlertsFrame* w) {
        return w->RulesView()->GetWidget()->font().family() + u'|' + w->LogView()->GetWidget()->font().family();
    };
    const QString programs = QFont().family();
    EXPECT_EQ(families(f), programs + u'|' + programs);

    CAlertsSettingsDlg::s_fontDialog = [](const QFont&, QFont& chosen) {
        chosen = QFont(QStringLiteral("DejaVu Serif"), 14);
        return true;
    };
    script.Then([&](const Modal& m) {
        auto& dlg = *static_cast<CAlertsSettingsDlg*>(m.wnd);
        EXPECT_EQ(dlg.GetDlgItemText(int(IdcPaSetFontText)),
                  QStringLiteral("%1 %2 pt").arg(programs).arg(QFontInfo(QFont()).pointSize()));
        dlg.SendMessage(WM_COMMAND, IdcPaSetFont, 0);
        EXPECT_EQ(dlg.GetDlgItemText(int(IdcPaSetFontText)), "DejaVu Serif 14 pt");
        KeyTo(m.widget, Qt::Key_Return);
    });
    f->SendMessage(WM_COMMAND, IdcPaSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(families(f), "DejaVu Serif|DejaVu Serif");

    CAlertLogDlg* dlg = f->OpenLogDialog(*f->RulesView()->RuleAt(0), 0, false);
    ASSERT_NE(dlg, nullptr);
    QWidget* list = dlg->List()->GetWidget();
    EXPECT_EQ(list->font().family(), "DejaVu Serif");
    CAlertLogDlg::s_fontDialog = [](const QFont& from, QFont& chosen) {
        EXPECT_EQ(from.family(), "DejaVu Serif");
        chosen = QFont(QStringLiteral("DejaVu Sans Mono"), 11, QFont::Bold);
        return true;
    };
    dlg->SendMessage(WM_COMMAND, IdcPaLogFont, 0);
    EXPECT_EQ(list->font().family(), "DejaVu Sans Mono");
    EXPECT_TRUE(list->font().bold());
    const struct {
        UINT command;
        bool answered;
        COLORREF answer;
        COLORREF back, text;
    } colours[] = {
        {IdcPaLogBackColour, true, RGB(10, 20, 30), RGB(10, 20, 30), RGB(230, 230, 230)},
        {IdcPaLogTextColour, true, RGB(200, 210, 220), RGB(10, 20, 30), RGB(200, 210, 220)},
        {IdcPaLogBackColour, false, RGB(1, 1, 1), RGB(10, 20, 30), RGB(200, 210, 220)}, // cancelled
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.command);
        CColourPopup::s_colourDialog = [&c](COLORREF, COLORREF& chosen) {
            chosen = c.answer;
            return c.answered;
        };
        dlg->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(dlg->m_back, c.back);
        EXPECT_EQ(dlg->m_textColour, c.text);
        EXPECT_EQ(dlg->List()->GetTextBkColor(), QColorFromRef(c.back));
        EXPECT_EQ(dlg->List()->GetTextColor(), QColorFromRef(c.text));
    }
    CColourPopup::s_colourDialog = nullptr;
    CAlertLogDlg::s_fontDialog = nullptr;

    // Kept: the window's font in its section, the dialog's font and colours in its own.
    f->SaveState(1);
    const QString desk = SettingsFiles().m_desktopFile;
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("Alerts-0"), QStringLiteral("SkinFont"), {}, desk)
                    .startsWith(QLatin1String("DejaVu Serif,14,")));
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("AlertLog-1"), QStringLiteral("SkinFont"), {}, desk)
                    .startsWith(QLatin1String("DejaVu Sans Mono,11,1,")));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlertLog-1"), QStringLiteral("SkinColors"), {}, desk),
              "10,20,30,200,210,220");
    f->CloseWithoutSaving();
    ASSERT_TRUE(WaitFor([] { return !Opened(); }, 5000));
    f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(families(f), "DejaVu Serif|DejaVu Serif");
    ASSERT_EQ(f->LogDialogs().size(), 1u);
    dlg = f->LogDialogs().front();
    EXPECT_EQ(dlg->List()->GetWidget()->font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(dlg->m_back, RGB(10, 20, 30));

    // Restore Defaults: the program's font again, shown in the dialog and then on the panes.
    script.Then([&](const Modal& m) {
        auto& s = *static_cast<CAlertsSettingsDlg*>(m.wnd);
        EXPECT_EQ(s.GetDlgItemText(int(IdcPaSetFontText)), "DejaVu Serif 14 pt");
        s.RestoreDefaults();
        EXPECT_TRUE(s.GetDlgItemText(int(IdcPaSetFontText)).startsWith(programs));
        KeyTo(m.widget, Qt::Key_Return);
    });
    f->SendMessage(WM_COMMAND, IdcPaSettings, 0);
    EXPECT_EQ(families(f), programs + u'|' + programs);
    CAlertsSettingsDlg::s_fontDialog = nullptr;
    f->CloseWithoutSaving();
    PumpEvents(100);
}

// Columns dragged to other places in the rules, the log and a log dialog come back so: "AlertsColumns"
// and "LogColumns" in the window's section, "Columns" in the dialog's.
TEST_F(PriceAlertsSim, DraggedColumnOrdersComeBackWhenTheWindowOpensAgain)
{
    CAlertsFrame* f = StartOnIbmRule(4);
    if (!f) return;
    CAlertLogDlg* dlg = f->OpenLogDialog(*f->RulesView()->RuleAt(0), 0, false);
    ASSERT_NE(dlg, nullptr);
    const auto header = [](CListCtrl* list) {
        CHeaderCtrl* h = list ? list->GetHeaderCtrl() : nullptr;
        return h && h->GetHeaderView() ? h : nullptr;
    };
    const auto lists = [&](CAlertsFrame* w, CAlertLogDlg* d) {
        return std::array<CListCtrl*, 3>{w->RulesView(), w->LogView(), d ? d->List() : nullptr};
    };
    for (CListCtrl* list : lists(f, dlg)) {
        ASSERT_NE(header(list), nullptr);
        header(list)->GetHeaderView()->moveSection(1, 0); // the second column dragged to the front
    }
    f->SaveState(1);
    const QString desk = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Alerts-0"), QStringLiteral("AlertsColumns"), {}, desk), "1 0 2 3 4");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Alerts-0"), QStringLiteral("LogColumns"), {}, desk), "1 0 2 3");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlertLog-1"), QStringLiteral("Columns"), {}, desk), "1 0 2");
    f->CloseWithoutSaving();
    ASSERT_TRUE(WaitFor([] { return !Opened(); }, 5000));
    f = Open();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->LogDialogs().size(), 1u);
    const std::vector<int> expected[] = {{1, 0, 2, 3, 4, 5}, {1, 0, 2, 3, 4}, {1, 0, 2, 3}};
    int k = 0;
    for (CListCtrl* list : lists(f, f->LogDialogs().front())) {
        ASSERT_NE(header(list), nullptr) << k;
        EXPECT_EQ(header(list)->GetOrderArray(), expected[k]) << k;
        ++k;
    }
    f->CloseWithoutSaving();
    PumpEvents(100);
}

// The window's shared keys live in its one section, "Alerts-0": written at the save and read back
// when it opens (a template section's reader passes over them).
TEST_F(PriceAlertsSim, TheWindowKeysComeBackFromItsOwnSection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    OwnSectionKeys::Write(QStringLiteral("Alerts-0"));
    CAlertsFrame* f = Open();
    ASSERT_NE(f, nullptr);
    OwnSectionKeys::ExpectSaved(*f, QStringLiteral("Alerts-0"));
    f->CloseWithoutSaving();
    ASSERT_TRUE(WaitFor([] { return !Opened(); }, 5000));
}

// The unskinned build's check mark: black while the rule's symbol has a quote (or a spread rule's
// name a spread) in the cache, grey (the second pen) while it has none; a scanner rule looks up
// neither table.
TEST_F(PriceAlertsSim, UnskinnedCheckMarkIsGreyWhileTheRuleHasNothingToBeCheckedAgainst)
{
    ScopedBuild build(true);
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CBaseCache& cache = Global().GetCache();
    // the start-up's read of the rule file is behind us: it would drop the rules filed below
    ASSERT_TRUE(WaitStartedUp());
    ASSERT_TRUE(cache.m_alertsLoaded);
    CAlert known = IbmRule(8);
    cache.ApplyAlertEdit('A', &known, true); // subscribes IBM
    ASSERT_TRUE(WaitFor([] { return Quote("IBM") != nullptr; }, 10000));
    // Rules not filed: nothing asks for their quotes or spreads.
    CAlert unknown = known, spread = known, scanner = known;
    unknown.m_symbol = QStringLiteral("ZZQX");
    spread.m_spreadAlert = true;
    spread.m_symbol = QStringLiteral("TESTSPREAD");
    scanner.m_scannerAlert = true;
    scanner.m_symbol = QStringLiteral("Gap Up");
    EXPECT_FALSE(CAlertsView::SymbolMissing(known));
    EXPECT_TRUE(CAlertsView::SymbolMissing(unknown));
    EXPECT_TRUE(CAlertsView::SymbolMissing(spread));
    cache.m_spreads.insert_or_assign(spread.m_symbol, MakeOwned<CSpreadInfo>(spread.m_symbol));
    EXPECT_FALSE(CAlertsView::SymbolMissing(spread));
    cache.m_spreads.erase(spread.m_symbol);
    EXPECT_FALSE(CAlertsView::SymbolMissing(scanner));

    // A spread rule filed under its legs without asking for its spread: the spread never comes.
    auto* filed = new CAlert(spread);
    filed->m_id = 9;
    filed->m_leg1Symbol = QStringLiteral("ZZQA");
    filed->m_leg2Symbol = QStringLiteral("ZZQB");
    cache.FilePriceAlert(filed);

    CAlertsFrame* f = Open();
    ASSERT_NE(f, nullptr);
    CAlertsView* rules = f->RulesView();
    ASSERT_EQ(rules->GetItemCount(), 2);
    PumpEvents(50);
    QAbstractScrollArea* area = rules->GetScrollArea();
    ASSERT_NE(area, nullptr);
    const QImage shot = area->viewport()->grab().toImage();
    const struct {
        qint32 id;
        bool black, grey;
    } cases[] = {{8, true, false}, {9, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QRect cell = rules->GetItemRect(rules->FindRowById(c.id)) & QRect(0, 0, rules->GetColumnWidth(0), 1000);
        ASSERT_FALSE(cell.isEmpty());
        bool black = false, grey = false;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor p = shot.pixelColor(x, y);
                black = black || p == QColor(0, 0, 0);
                grey = grey || p == QColor(160, 160, 160);
            }
        EXPECT_EQ(black, c.black);
        EXPECT_EQ(grey, c.grey);
    }
    f->CloseWithoutSaving();
    PumpEvents(100);
}

// The status bar's mail pane: a double click opens the messenger.
TEST_F(PriceAlertsSim, ADoubleClickOnTheMailPaneOpensTheMessenger)
{
    CAlertsFrame* f = StartAndOpen([&] { Start(); }, [&] { return Open(); });
    if (!f) return;
    ASSERT_NO_FATAL_FAILURE(ExpectMailBarOpensTheMessenger(f, 1));
    f->CloseWithoutSaving();
    PumpEvents(100);
}

// A log dialog's Edit Alert... edits its rule once the command is done: a window closed before then
// edits nothing (the window's object is gone; its widget goes later).
TEST_F(PriceAlertsSim, AnEditAskedOfAWindowClosedBeforeItRunsEditsNothing)
{
    CAlertsFrame* f = StartOnIbmRule(31);
    if (!f) return;
    ASSERT_EQ(f->RulesView()->GetItemCount(), 1);
    f->OpenLogDialog(*f->RulesView()->RuleAt(0), 0, false);
    ASSERT_EQ(f->LogDialogs().size(), 1u);
    int edits = 0;
    script.Then([&](const Modal& m) {
        ++edits;
        m.End(IDCANCEL);
    });
    f->LogDialogs().front()->SendMessage(WM_COMMAND, IdcPaLogEdit, 0);
    f->CloseWithoutSaving();
    ASSERT_TRUE(WaitFor([] { return !Opened(); }, 5000));
    PumpEvents(100);
    EXPECT_EQ(edits, 0) << "no edit dialog of the closed window";
    EXPECT_EQ(script.Ran(), 0);
}

// A new log dialog opens in the middle of the screen, whatever place its defaults' section holds;
// a dialog reopened from its own section takes the saved place.
TEST_F(PriceAlertsSim, ANewLogDialogOpensCentredAndAReopenedOneWhereItWas)
{
    CAlertsFrame* f = StartOnIbmRule(33);
    if (!f) return;
    const QString desk = SettingsFiles().m_desktopFile;
    Ini::WriteString(QStringLiteral("AlertLog-0"), QStringLiteral("WindowPos"), QStringLiteral("3 4 303 204"), desk);
    CAlertLogDlg* dlg = f->OpenLogDialog(*f->RulesView()->RuleAt(0), 0, true);
    ASSERT_NE(dlg, nullptr);
    QWidget* w = dlg->GetWidget();
    ASSERT_NE(w->screen(), nullptr);
    const QPoint middle = w->screen()->availableGeometry().center();
    const QPoint centre = w->frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - middle.x()), 4) << centre.x() << " " << middle.x();
    EXPECT_LE(std::abs(centre.y() - middle.y()), 4) << centre.y() << " " << middle.y();

    Ini::WriteString(QStringLiteral("AlertLog-0"), QStringLiteral("WindowPos"), QString(), desk);
    dlg->MoveWindow(QRect(QPoint(40, 50), QSize(320, 160)));
    f->SaveState(1);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlertLog-1"), QStringLiteral("WindowPos"), {}, desk), "40 50 360 210");
    f->CloseWithoutSaving();
    ASSERT_TRUE(WaitFor([] { return !Opened(); }, 5000));
    f = Open();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->LogDialogs().size(), 1u);
    EXPECT_EQ(f->LogDialogs().front()->GetWindowRect(), QRect(QPoint(40, 50), QSize(320, 160)));
    f->CloseWithoutSaving();
    PumpEvents(100);
}

} // namespace
