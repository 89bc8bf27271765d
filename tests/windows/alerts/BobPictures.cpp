// Pictures of the book of brokers in symbol and broker mode, and of the broker code dialogs, in
// English and Chinese, against orvix-sim.
#include <QDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "controls/BrokerCodeDlgs.h"
#include "core/cache/BaseCache.h"
#include "core/cache/BrokerCodes.h"
#include "core/global/Global.h"
#include "tests/windows/alerts/AlertsPictures.h"
#include "windows/alerts/BobFrame.h"
#include "windows/alerts/BobIds.h"
#include "windows/alerts/BobView.h"

namespace {

// Runs the program against the simulator, feeds it four trades and then, once for each language,
// opens a book of brokers window and grabs it in symbol mode, in broker mode and with each of four
// dialogs. The trades and the broker codes are set up once and shared by the passes; the window
// belongs to one pass and is closed at its end. Each picture waits for the row count its trades
// must give, so a half-filled grid is not saved.
class BobPictures : public AlertsPictures {};

TEST_F(BobPictures, WindowAndDialogs)
{
    ASSERT_NO_FATAL_FAILURE(StartForPictures("DEMO secret12 accounts=DEMO1 bmf\n", "0"));
    // When no pictures are being taken the test ends here as passed, before the code file is
    // written or a trade is sent.
    if (!shooting) return;
    ASSERT_TRUE(WaitFor([] { return !Global().m_resubscribePending && !Global().m_quoteConns.isEmpty(); }, 15000));
    const std::vector<CBrokerCodeRow> codes = {
        {"BR", "8", "Alpha Corretora S.A."}, {"BR", "27", "Beta Invest DTVM"}, {"BR", "120", "Gama Securities, Ltda"}};
    ASSERT_TRUE(BrokerCodes::WriteFile(CBaseCache::BrokerCodesFile, codes));
    Global().GetCache().LoadBrokerCodes();
    // The three PETR4.BR trades pair brokers 8, 27 and 120, so symbol mode must show 3 rows.
    // Broker 8 is a side of trades in PETR4.BR and VALE3.BR, so broker mode must show 2.
    for (const char* t : {"bob-trade PETR4.BR 12500 38.42 8 27", "bob-trade PETR4.BR 4000 38.45 27 120",
                          "bob-trade PETR4.BR 1500000 38.40 120 8", "bob-trade VALE3.BR 3000 61.10 8 120"})
        ASSERT_TRUE(broker.sim.Command(t));
    const auto save = [](QWidget* w, const QString& name) {
        PumpEvents(100);
        w->grab().save(QDir(PictureDir()).filePath(name));
    };
    InEachLanguage([&](bool chinese, const QString& lang) {
        Global().OpenBookOfBrokers();
        CBOBFrame* f = nullptr;
        for (CBaseFrame* w : Global().m_allFrames)
            if (auto* s = dynamic_cast<CBOBFrame*>(w)) f = s;
        ASSERT_NE(f, nullptr);
        CBOBView& view = *f->View();
        view.SetSymbol(QStringLiteral("PETR4.BR"));
        ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 3; }, 15000));
        view.SortByColumn(CBobRows::ColVol);
        save(f->GetMainWindow(), QStringLiteral("bob-symbol-%1.png").arg(lang));
        view.SetDlgItemText(int(BobIds::IdcBobBroker), QStringLiteral("8"));
        view.SetBroker();
        ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 2; }, 15000));
        save(f->GetMainWindow(), QStringLiteral("bob-broker-%1.png").arg(lang));

        ModalScript script;
        // The step is queued before the command is sent: the modal dialog holds SendMessage until
        // the step has ended it.
        script.Then([&](const Modal& m) {
            save(m.widget, QStringLiteral("brokercodes-list-%1.png").arg(lang));
            m.End(IDCANCEL);
        });
        f->SendMessage(WM_COMMAND, BobIds::IdcBobBrokerCodes, 0);
        script.Then([&](const Modal& m) {
            save(m.widget, QStringLiteral("brokercodes-lookup-%1.png").arg(lang));
            m.End(IDCANCEL);
        });
        f->SendMessage(WM_COMMAND, BobIds::IdcBobBrokerLookup, 0);
        script.Then([&](const Modal& m) {
            save(m.widget, QStringLiteral("bob-settings-%1.png").arg(lang));
            m.End(IDCANCEL);
        });
        f->SendMessage(WM_COMMAND, BobIds::IdcBobSettings, 0);
        CBrokerCodeListDlg list;
        script.Then([&](const Modal& m) {
            save(m.widget, QStringLiteral("brokercodes-edit-%1.png").arg(lang));
            m.End(IDCANCEL);
        });
        // This dialog is run directly, with the row for code 120 put in by hand, so no selection
        // in the list is needed.
        CBrokerCodeDlg edit(true, &list, nullptr);
        edit.m_row = codes[2];
        edit.DoModal();
        // A dialog that never opened would leave its step waiting in the script, and this catches
        // it.
        EXPECT_TRUE(script.Done());
        f->CloseWithoutSaving();
        PumpEvents(100);
    });
}

} // namespace
