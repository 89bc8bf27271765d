// The messenger against orvix-sim: the stored mail loaded in pages, live mail and the new-mail
// blink, sending (tildes, recipients, refusals), the send keys, Tab from the trader box, the
// section; the inbox texts and the outgoing text as tables; pictures in both languages.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ChartsSimTest.h"

#include "app/frames/FrameCaption.h"

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Edit.h"
#include "windows/charts/ChartsFamily.h"
#include "windows/charts/MailMsgFrame.h"
#include "windows/charts/SmallIds.h"

namespace {

// The settings section that the tests fill before opening the messenger and read back after
// closing it.
const QString kMessengerSection = QStringLiteral("Messenger-0");

TEST(MessengerTexts, InboxLines)
{
    // The expected lines hold English words such as "says" and "All", so the English texts must be
    // loaded before the first comparison.
    ASSERT_TRUE(LoadTestLanguage(false));
    struct Case {
        const char* time;
        const char* from;
        const char* station;
        char type;
        bool newLine;
        const char* expected;
    };
    // DEMO is passed as the trader's own name. A sender equal to it loses the ">> " mark, and case
    // counts: "demo" keeps the mark. A station, where given, is named as the recipient; otherwise
    // the type picks the group, and an unknown one such as X gives "?". A time that is neither 14
    // nor 6 digits long, such as "0930", leaves the time empty but the rest of the line whole.
    // With newLine the message starts on a line of its own.
    const Case cases[] = {
        {"20261219093005", "BOB", "DEMO", 'T', false, ">> 09:30:05 - BOB says (to DEMO):  hi\r\n\r\n"},
        {"093005", "DEMO", "BOB", 0, false, "09:30:05 - DEMO says (to BOB):  hi\r\n\r\n"},
        {"093005", "demo", "", '*', false, ">> 09:30:05 - demo says (to All):  hi\r\n\r\n"},
        {"093005", "BOB", "", 'M', true, ">> 09:30:05 - BOB says (to Managers):  \r\nhi\r\n\r\n"},
        {"093005", "BOB", "", 'S', false, ">> 09:30:05 - BOB says (to Supers):  hi\r\n\r\n"},
        {"093005", "BOB", "", 'X', false, ">> 09:30:05 - BOB says (to ?):  hi\r\n\r\n"},
        {"0930", "BOB", "", '*', false, ">>  - BOB says (to All):  hi\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMailMsgFrame::MailText(QLatin1String(c.time), QLatin1String(c.from), QLatin1String(c.station),
                                          c.type, QStringLiteral("hi"), QStringLiteral("DEMO"), c.newLine),
                  QLatin1String(c.expected))
            << c.expected;
}

TEST(MessengerTexts, OutgoingTextAndRecipients)
{
    ASSERT_TRUE(LoadTestLanguage(false));
    // Each tilde becomes one space, so a double tilde leaves two and the length stays the same.
    EXPECT_EQ(CMailMsgFrame::OutgoingText(QStringLiteral("a~b~~c")), QStringLiteral("a b  c"));
    // The text is cut to 250 characters, a lower limit than the 255 of a log row.
    EXPECT_EQ(CMailMsgFrame::OutgoingText(QString(300, u'x')).size(), 250);
    EXPECT_EQ(CMailMsgFrame::RecipientCode(QStringLiteral("All")), '*');
    EXPECT_EQ(CMailMsgFrame::RecipientCode(QStringLiteral("Managers")), 'M');
    EXPECT_EQ(CMailMsgFrame::RecipientCode(QStringLiteral("Super Managers")), 'S');
    EXPECT_EQ(CMailMsgFrame::RecipientCode(QStringLiteral("Specific")), 'T');
    // A name that matches no recipient type gives 0, which is none of the four codes above.
    EXPECT_EQ(CMailMsgFrame::RecipientCode(QStringLiteral("Nobody")), 0);
    // What a station may choose depends on its code: T gets the single entry "Specific", M gets
    // all four.
    EXPECT_EQ(CMailMsgFrame::RecipientTypes('T'), QStringList{QStringLiteral("Specific")});
    EXPECT_EQ(CMailMsgFrame::RecipientTypes('M').size(), 4);
}

// Starting and opening are separate steps, because several tests must act in between: they store
// mail, write the settings section or swap the caption maker, and the messenger has to find that
// done when it opens.
class MessengerSim : public ChartsSimTest {
protected:
    // Open with its stored mail loaded, its message boxes kept in boxes.
    CMailMsgFrame* OpenLoaded()
    {
        CMailMsgFrame* m = Open();
        // Gives null both when no messenger opened and when its mail did not finish loading within
        // ten seconds, so that callers have one value to check.
        if (!m || !WaitFor([&] { return !m->Loading(); }, 10000)) return nullptr;
        // Takes the place of the real message box and notes the text instead. The hook writes to
        // the fixture's list, so the messenger must not call it once the fixture is gone.
        m->m_messageBox = [this](const QString& text) { boxes << text; };
        return m;
    }
    // Start(), then OpenLoaded(): null when the start was skipped or a step failed, the failure recorded.
    CMailMsgFrame* StartLoaded()
    {
        return StartAndOpen([&] { Start(); }, [&] { return OpenLoaded(); });
    }
    QStringList boxes;
    // Opens through the global call, then looks the frame up among the open ones. It takes the
    // first messenger it finds, so an earlier one has to be closed before the result is sure to be
    // the new one.
    static CMailMsgFrame* Open()
    {
        Global().OpenMessenger(false);
        return FirstOpenFrame<CMailMsgFrame>();
    }
    static QString Inbox(CMailMsgFrame* m) { return m->Inbox()->GetWindowText(); }
    static QString File() { return SettingsFiles().m_desktopFile; }
};

TEST_F(MessengerSim, StoredMailInPagesThenLiveMailAndTheBlink)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Sent while no messenger is open, so the mail has to come from the store later. The number
    // 260 is chosen to pass one page: 250 in the first reply, 10 in the second.
    ASSERT_TRUE(broker.sim.Command("mail BOB 260 Stored"));
    ASSERT_TRUE(WaitFor([] { return CBaseFrame::s_bNewMail; }, 10000)) << "the mail blinks";
    CMailMsgFrame* m = Open();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(CBaseFrame::s_bNewMail) << "opening stops the blink";
    ASSERT_TRUE(WaitFor([&] { return !m->Loading(); }, 10000)) << broker.sim.StdErr().constData();
    // A full page of 250, then one of 10 ends the load.
    EXPECT_EQ(m->MailListRequests(), 2);
    EXPECT_EQ(Inbox(m).count(QStringLiteral(" - BOB says (to All):  Stored ")), 260);
    EXPECT_TRUE(Inbox(m).contains(QStringLiteral(">> ")));
    // The line end right after the number shows that the text was not cut or run into the next
    // message. Either kind is accepted, so the check does not hang on which one the edit control
    // gives back.
    EXPECT_TRUE(Inbox(m).contains(QStringLiteral("Stored 260\n")) || Inbox(m).contains(QStringLiteral("Stored 260\r")));
    // An empty line between two messages.
    EXPECT_TRUE(Inbox(m).contains(QRegularExpression(QStringLiteral("Stored \\d+\r?\n\r?\n>> "))))
        << Inbox(m).right(300).toStdString();
    // Loading is over by now, so this line can come in just as live mail and not from a stored
    // page.
    ASSERT_TRUE(broker.sim.Command("mail BOB 1 Live one"));
    ASSERT_TRUE(WaitFor([&] { return Inbox(m).contains(QStringLiteral("says (to All):  Live one")); }, 10000));
    // The short pump lets work queued by the close run before the test ends.
    m->CloseWithoutSaving();
    PumpEvents(20);
}

// The caption a frame draws itself, as the messenger's flash reaches it.
class CFlashRecorder : public CFrameCaption {
public:
    // Static, because the frame owns the caption made for it and the test holds no pointer to that
    // object. It therefore outlives a test and has to be cleared at the start of one.
    static inline std::vector<bool> flashes;
    // Nothing is drawn; just the hooked state is kept, and a null frame means unhooked.
    void Hook(CWnd* frame) override { m_hooked = frame != nullptr; }
    bool IsHooked() const override { return m_hooked; }
    void UseInstanceColors() override {}
    void Refresh() override {}
    void Flash(bool invert) override { flashes.push_back(invert); }

private:
    bool m_hooked = false;
};

// Mail from another while the messenger is open behind another window: its caption flashes (every
// other tick of the blink), and it shows its own state again once the trader comes to it.
TEST_F(MessengerSim, TheCaptionFlashesUntilTheMessengerIsActive)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CFlashRecorder::flashes.clear();
    const FrameCaptionMaker before = GetFrameCaptionMaker();
    const bool multi = Global().m_cmdInfo.m_bMulti;
    // Set before the messenger opens, so that the caption it is given is the recorder.
    SetFrameCaptionMaker([]() -> std::unique_ptr<CFrameCaption> { return std::make_unique<CFlashRecorder>(); });
    Global().m_cmdInfo.m_bMulti = true;
    CMailMsgFrame* m = OpenLoaded();
    // Both settings are global. They are put back before the result is checked, so that a failed
    // open does not leave them changed for later tests, and so that the clock opened below does
    // not get a recorder that would write to the same list.
    SetFrameCaptionMaker(before);
    Global().m_cmdInfo.m_bMulti = multi;
    ASSERT_NE(m, nullptr);
    Global().OpenClock(false);
    CBaseFrame* clock = nullptr;
    // The clock serves just as another window that can be active in place of the messenger; it is
    // found by its window type, 116.
    for (CBaseFrame* f : Global().m_allFrames)
        if (f->WindowType() == 116) clock = f;
    ASSERT_NE(clock, nullptr);
    clock->GetMainWindow()->activateWindow();
    // Activation arrives through events. Mail sent before it could still find the messenger
    // active, and then no flash would be due.
    ASSERT_TRUE(WaitFor([&] { return clock->GetMainWindow()->isActiveWindow(); }, 5000));
    // The list must be empty here, or flashes from opening could satisfy the wait for two below.
    EXPECT_TRUE(CFlashRecorder::flashes.empty());
    ASSERT_TRUE(broker.sim.Command("mail BOB 1 Flash"));
    ASSERT_TRUE(WaitFor([] { return CFlashRecorder::flashes.size() >= 2; }, 10000)) << "the caption flashes";
    // Compares with a list of the same length filled with true: until the trader comes back, the
    // caption must not have been asked for its own state.
    EXPECT_EQ(CFlashRecorder::flashes, std::vector<bool>(CFlashRecorder::flashes.size(), true));
    EXPECT_TRUE(CBaseFrame::s_bNewMail);
    // Nothing but the activation happens here: no key, no click and no send is needed to end the
    // blink.
    m->GetMainWindow()->activateWindow();
    ASSERT_TRUE(WaitFor([] { return !CBaseFrame::s_bNewMail; }, 5000)) << "looking at it stops the blink";
    ASSERT_FALSE(CFlashRecorder::flashes.empty());
    // Just the last call counts, since more flashes may have been recorded before the activation
    // took effect.
    EXPECT_FALSE(CFlashRecorder::flashes.back()) << "the caption shows its own state again";
    EXPECT_FALSE(m->CaptionFlashed());
    clock->CloseWithoutSaving();
    m->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(MessengerSim, SendsTheOutboxAndRefusesWhatIsMissing)
{
    CMailMsgFrame* m = StartLoaded();
    if (!m) return;
    // A trader station is offered "Specific" only.
    auto* types = m->RecipientBar()->GetDlgItemAs<CComboBox>(SmallIds::IdcMsgToType);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->GetCount(), 1);
    // Each refusal leaves the focus in the field that is missing.
    m->GetMainWindow()->activateWindow();
    CWnd* traderField = m->RecipientBar()->GetDlgItem(SmallIds::IdcMsgTrader);
    // The focus may sit on a child of the control, such as the line edit inside a combo box, so a
    // descendant counts too. The application reports no focus widget while none of its windows is
    // active, which is why the messenger is activated first.
    const auto focused = [](CWnd* w) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == w->GetWidget() || w->GetWidget()->isAncestorOf(focus));
    };
    // The message is there and the trader name is not, so the recipient is the one thing that can
    // be refused.
    m->Outbox()->SetWindowText(QStringLiteral("to~myself"));
    // The focus starts in the outbox, so finding it in the trader box afterwards shows that the
    // refusal moved it.
    m->Outbox()->SetFocus();
    EXPECT_FALSE(m->Send());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Please enter a recipient.")});
    EXPECT_TRUE(focused(traderField));
    traderField->SetWindowText(QStringLiteral("DEMO"));
    // Spaces alone count as no message. The focus is still in the trader box from the first
    // refusal, so this one has to move it back to the outbox.
    m->Outbox()->SetWindowText(QStringLiteral("   "));
    EXPECT_FALSE(m->Send());
    EXPECT_EQ(boxes.last(), QStringLiteral("Please enter a message."));
    EXPECT_TRUE(focused(m->Outbox()));
    m->Outbox()->SetWindowText(QStringLiteral("to~myself"));
    EXPECT_TRUE(m->Send());
    EXPECT_TRUE(m->Outbox()->GetWindowText().isEmpty()) << "cleared after sending";
    // The sim delivers it back: the trader's own, without ">> ", the tilde a space.
    ASSERT_TRUE(WaitFor([&] { return Inbox(m).contains(QStringLiteral("DEMO says (to DEMO):  to myself")); }, 10000))
        << Inbox(m).toStdString();
    // The inbox should hold just the trader's own mail here; a mark would mean that the sender was
    // not recognised as the trader.
    EXPECT_FALSE(Inbox(m).contains(QStringLiteral(">> ")));
    // The trader box lists the names sent to, the latest on top, each once.
    auto* trader = m->RecipientBar()->GetDlgItemAs<CComboBox>(SmallIds::IdcMsgTrader);
    ASSERT_NE(trader, nullptr);
    // DEMO was sent to once already, so the list goes from DEMO to BOB, DEMO and then to DEMO,
    // BOB. The second DEMO moves its entry to the top instead of adding another.
    for (const char* name : {"BOB", "DEMO"}) {
        trader->SetWindowText(QString::fromLatin1(name));
        m->Outbox()->SetWindowText(QStringLiteral("hello"));
        EXPECT_TRUE(m->Send());
    }
    QStringList listed;
    for (int i = 0; i < trader->GetCount(); ++i)
        listed << trader->GetLBText(i);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("DEMO"), QStringLiteral("BOB")}));
    // Reordering the list leaves the name last typed in the box.
    EXPECT_EQ(trader->GetWindowText(), QStringLiteral("DEMO"));
    m->CloseWithoutSaving();
    PumpEvents(20);
}

// The messenger opens with the keyboard in its recipient bar: on a trader station, whose recipient type is
// "Specific" alone (and disabled), in the trader box; its title is the login trader's name.
TEST_F(MessengerSim, OpensWithTheKeyboardInTheRecipientBar)
{
    CMailMsgFrame* m = StartLoaded();
    if (!m) return;
    QWidget* trader = m->RecipientBar()->GetDlgItem(SmallIds::IdcMsgTrader)->GetWidget();
    // Asks the window and not the application: a window knows which of its widgets holds or would
    // get the focus even when it is not the active one.
    QWidget* focus = m->GetMainWindow()->focusWidget();
    EXPECT_TRUE(focus && (focus == trader || trader->isAncestorOf(focus)));
    EXPECT_TRUE(m->GetTitle().contains(Global().GetTraderId())) << m->GetTitle().toStdString();
    m->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(MessengerSim, SendKeysAndTab)
{
    CMailMsgFrame* m = StartLoaded();
    if (!m) return;
    // Without a recipient each send below would be refused and the outbox would stay full.
    m->RecipientBar()->GetDlgItem(SmallIds::IdcMsgTrader)->SetWindowText(QStringLiteral("DEMO"));
    QWidget* window = m->GetMainWindow();
    window->activateWindow();
    // Tab in the trader box goes to the outbox.
    m->RecipientBar()->GetDlgItem(SmallIds::IdcMsgTrader)->SetFocus();
    KeyTo(window, Qt::Key_Tab);
    EXPECT_TRUE(m->Outbox()->GetWidget()->hasFocus());
    // "Enter sends" off: Enter adds a line; keypad Enter and Ctrl+Enter send.
    m->Outbox()->SetWindowText(QStringLiteral("first"));
    // Puts the caret behind the five letters of "first", so that Enter breaks the line after the
    // word and the text still starts with it.
    m->Outbox()->SetSel(5, 5);
    KeyTo(window, Qt::Key_Return);
    EXPECT_TRUE(m->Outbox()->GetWindowText().startsWith(QStringLiteral("first")));
    EXPECT_GE(m->Outbox()->GetLineCount(), 2);
    // The outbox now holds "first" and the added line. The inbox check below therefore looks for
    // the start of the message and not for its end.
    KeyTo(window, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(m->Outbox()->GetWindowText().isEmpty()) << m->Outbox()->GetWindowText().toStdString();
    ASSERT_TRUE(WaitFor([&] { return Inbox(m).contains(QStringLiteral("DEMO says (to DEMO):  first")); }, 10000));
    m->Outbox()->SetWindowText(QStringLiteral("second"));
    m->Outbox()->SetFocus();
    KeyTo(window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(m->Outbox()->GetWindowText().isEmpty());
    // Together with the two emptied outboxes this shows that neither send was refused.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
    m->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(MessengerSim, SectionAcrossClose)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Starts from an empty section, so that the three keys written next are the only ones that can
    // differ from the defaults.
    Ini::DeleteSection(kMessengerSection, File());
    Ini::WriteString(kMessengerSection, QStringLiteral("ControlBars"), QStringLiteral("0,1,0,1"), File());
    Ini::WriteString(kMessengerSection, QStringLiteral("EnterSends"), QStringLiteral("1"), File());
    Ini::WriteString(kMessengerSection, QStringLiteral("SkinInboxBackColor"), QStringLiteral("1 2 3"), File());
    CMailMsgFrame* m = Open();
    ASSERT_NE(m, nullptr);
    // This follows from the ControlBars value written above, which leaves the window without a
    // caption.
    EXPECT_FALSE(m->GetStyle() & WS_CAPTION);
    EXPECT_TRUE(m->Settings().enterSends);
    // The stored text "1 2 3" is read as red, green and blue. The outbox colour has no key here
    // and so shows its default, 24 for each part.
    EXPECT_EQ(m->Settings().inBack, RGB(1, 2, 3));
    EXPECT_EQ(m->Settings().outBack, RGB(24, 24, 24));
    bool restored = false;
    // Works the settings dialog from inside OpenSettings: Defaults first, then OK so that the
    // restored values are taken over. The flag is set in here, so checking it afterwards also
    // proves that the dialog was shown.
    m->m_settingsShown = [&](CMailSettingsDlg& dlg) {
        dlg.SendMessage(WM_COMMAND, SmallIds::IdcMsgDefaults, 0);
        restored = dlg.IsDlgButtonChecked(SmallIds::IdcMsgClearAfter) == 1;
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    };
    m->OpenSettings();
    EXPECT_TRUE(restored);
    EXPECT_FALSE(m->Settings().enterSends);
    EXPECT_EQ(m->Settings().inBack, RGB(45, 45, 45));
    // The ordinary close, unlike CloseWithoutSaving in the other tests, because the saved section
    // is what is checked next.
    m->SendMessage(WM_CLOSE);
    PumpEvents(20);
    // A setting that is off is written as 0 and its key is kept, so the earlier 1 cannot come back
    // at the next open.
    EXPECT_EQ(Ini::ReadString(kMessengerSection, QStringLiteral("EnterSends"), {}, File()), QStringLiteral("0"));
    EXPECT_EQ(Ini::ReadString(kMessengerSection, QStringLiteral("SkinInboxBackColor"), {}, File()),
              QStringLiteral("45 45 45"));
    // Restoring the defaults reaches the message settings but not the bars: this key is saved as
    // it was written.
    EXPECT_EQ(Ini::ReadString(kMessengerSection, QStringLiteral("ControlBars"), {}, File()), QStringLiteral("0,1,0,1"));
    // The pane's size depends on the window, so just its form is checked: two values with a space
    // between them.
    EXPECT_EQ(Ini::ReadString(kMessengerSection, QStringLiteral("InBoxSize"), {}, File()).split(u' ').size(), 2);
    // Minimising saves the placement first: the window's rectangle and the panes' sizes.
    for (const char* key : {"WindowPos", "InBoxSize", "OutBoxSize"})
        Ini::DeleteKey(kMessengerSection, QLatin1String(key), File());
    // Opened with the three placement keys deleted, so that values found after minimising must
    // have been written by it and not by the earlier close.
    m = Open();
    ASSERT_NE(m, nullptr);
    m->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    for (const char* key : {"WindowPos", "InBoxSize", "OutBoxSize"})
        EXPECT_FALSE(Ini::ReadString(kMessengerSection, QLatin1String(key), {}, File()).isEmpty()) << key;
    m->CloseWithoutSaving();
    PumpEvents(20);
}

#if ORVIX_PICTURES
TEST_F(MessengerSim, Pictures)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // Sent before the first open, so that the pictures in both languages show the same three
    // messages.
    ASSERT_TRUE(broker.sim.Command("mail BOB 3 Market opens in five minutes"));
    Ini::DeleteSection(kMessengerSection, File());
    Ini::WriteString(kMessengerSection, QStringLiteral("ControlBars"), QStringLiteral("1,1,0,1"), File());
    // The messenger is opened and closed within each round, so that its texts are made in the
    // language then loaded.
    InEachLanguage([&](bool chinese, const QString& lang) {
        CMailMsgFrame* m = Open();
        ASSERT_NE(m, nullptr);
        WaitFor([&] { return !m->Loading(); }, 10000);
        m->Outbox()->SetWindowText(QStringLiteral("Thanks"));
        PumpEvents(200);
        SavePicture(m->GetMainWindow(), QStringLiteral("messenger_") + lang);
        // The dialog is pictured while OpenSettings has it up. The pump before it gives the
        // controls time to paint, and Cancel ends the dialog without OK, so that the next language
        // starts from the same settings.
        m->m_settingsShown = [&](CMailSettingsDlg& dlg) {
            PumpEvents(100);
            SavePicture(dlg.GetWidget(), QStringLiteral("messenger_settings_") + lang);
            dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
        };
        m->OpenSettings();
        m->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
