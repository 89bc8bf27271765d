// The Algo Order Entry window against orvix-sim, driven by the keyboard: a BAML VWAP sent with Enter
// on Send is worked to Filled and its fields reach the broker; the Trading Monitor's Change
// replaces a working order's quantity and parameters and closes the window only once the
// replace went; the window's keys come back from its section.
#include <gtest/gtest.h>

#include "core/cache/AlgoStrat.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "tests/windows/algo/AlgoOeTestUtil.h"

using namespace AlgoOeWindowIds;

namespace {

using AlgoOeSim = AlgoOeSimFixture;

TEST_F(AlgoOeSim, ABamlVwapSentFromTheKeyboardIsWorkedToFilled)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 1000, QStringLiteral("MKT"));
    ASSERT_NE(frame, nullptr) << broker.sim.StdErr().constData();
    CAlgoView* view = frame->View();
    ASSERT_NE(view->Panel(), nullptr);
    EXPECT_EQ(view->Panel()->Strategy(), "VWAP");
    // Max % Volume out of range: refused with the panel's message, the focus on its field.
    std::vector<QString> boxes;
    SetUnattendedMessageBoxes([&](const QString&, const QString& text) { boxes.push_back(text); });
    CWnd* maxPct = view->Panel()->GetDlgItem(1176);
    ASSERT_NE(maxPct, nullptr);
    TypeInto(maxPct, QStringLiteral("120"));
    PressSend(view);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Max % target volume must be between 0 and 100.");
    EXPECT_TRUE(maxPct->GetWidget()->hasFocus() || maxPct->GetWidget()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(LastOrder(QStringLiteral("BAML")), nullptr);

    TypeInto(maxPct, QStringLiteral("20"));
    PressSend(view);
    SetUnattendedMessageBoxes({});
    EXPECT_EQ(boxes.size(), 1u) << (boxes.size() > 1 ? boxes[1].toStdString() : std::string());
    ASSERT_TRUE(WaitFor(
        [&] {
            const COrderUpdateItem* o = LastOrder(QStringLiteral("BAML"));
            return o && o->m_Status == OrderStatus::Filled;
        },
        20000))
        << broker.sim.StdErr().constData();
    for (const char* field : {"Strategy=VWAP", "StartTime=093000", "EndTime=160000", "MaxPctVolume=20"})
        EXPECT_TRUE(Logged(broker, field)) << field << "\n" << broker.sim.StdErr().constData();
    EXPECT_TRUE(WaitFor([&] { return frame->PositionText() == QLatin1String("Long 1000"); }, 10000))
        << frame->PositionText().toStdString();
    EXPECT_FALSE(frame->StatusText().isEmpty());
}

TEST_F(AlgoOeSim, ChangeReplacesTheQuantityAndParametersAndClosesOnlyOnceItWent)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // A buy far below the market waits at the broker.
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("BAML"), QStringLiteral("VWAP"), 0, 500, QStringLiteral("1.00"));
    ASSERT_NE(frame, nullptr);
    TypeInto(frame->View()->Panel()->GetDlgItem(1176), QStringLiteral("20"));
    PressSend(frame->View());
    const COrderUpdateItem* sent = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (sent = LastOrder(QStringLiteral("BAML"))) != nullptr; }, 10000))
        << broker.sim.StdErr().constData();
    const qint32 id = sent->m_RecordId;
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));

    // The Trading Monitor's Change: the window in change mode on that order.
    Global().m_stationCfg.m_features[3] |= 0x40000000u;
    OrderRecordOps::OpenAlgoOrderEntry(*Global().GetCache().FindOrder(id));
    CAlgoFrame* change = Find();
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(change->IsChanging());
    CAlgoView* view = change->View();
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), "500");
    EXPECT_EQ(view->FieldText(IdcAlgoOeDest), "BAML");
    EXPECT_FALSE(view->GetDlgItem(IdcAlgoOeDest)->IsWindowEnabled());
    EXPECT_FALSE(view->GetDlgItem(IdcAlgoOeSymbol)->IsWindowEnabled());
    EXPECT_TRUE(view->FieldText(IdcAlgoOeStatusLine).contains(QString::number(id)));
    ASSERT_NE(view->Panel(), nullptr);
    CWnd* maxPct = view->Panel()->GetDlgItem(1176);
    EXPECT_EQ(maxPct->GetWindowText(), "20"); // loaded from the order

    // A refused check keeps the window and the edits.
    std::vector<QString> boxes;
    SetUnattendedMessageBoxes([&](const QString&, const QString& text) { boxes.push_back(text); });
    TypeInto(view->GetDlgItem(IdcAlgoOeQty), QStringLiteral("800"));
    TypeInto(maxPct, QStringLiteral("150"));
    PressSend(view);
    PumpEvents(50);
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(Find(), change);
    EXPECT_EQ(view->FieldText(IdcAlgoOeQty), "800");

    TypeInto(maxPct, QStringLiteral("35"));
    PressSend(view);
    SetUnattendedMessageBoxes({});
    EXPECT_EQ(boxes.size(), 1u);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    ASSERT_TRUE(WaitFor(
        [&] {
            const COrderUpdateItem* o = Global().GetCache().FindOrder(id);
            return o && o->m_Qty == 800;
        },
        10000))
        << broker.sim.StdErr().constData();
    EXPECT_TRUE(Logged(broker, "OldQty=500 LvsQty=800")) << broker.sim.StdErr().constData();
    EXPECT_EQ(Global().GetCache().FindOrder(id)->m_MaxPctVolume, 35);
}

TEST_F(AlgoOeSim, TheSectionKeepsTheDefaultsAndTheSymbol)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CAlgoFrame* frame = OpenAndFill(QStringLiteral("CITADEL"), QStringLiteral("TWAP"), 1, 300, QStringLiteral("MKT"));
    ASSERT_NE(frame, nullptr);
    CAlgoView* view = frame->View();
    view->m_defDest = QStringLiteral("CITADEL");
    view->m_defStrategy = QStringLiteral("TWAP");
    view->m_defQty = 300;
    view->m_defAccount = QStringLiteral("DEMO1");
    const QString& file = SettingsFiles().m_desktopFile;

    // A layout saved as 1 writes its own section and the template.
    frame->SaveState(1);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlgoOE-1"), QStringLiteral("Symbol"), {}, file), "XYZ");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlgoOE-1"), QStringLiteral("DefDest"), {}, file), "CITADEL");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AlgoOE-0"), QStringLiteral("DefStrategy"), {}, file), "TWAP");
    EXPECT_FALSE(Ini::ReadString(QStringLiteral("AlgoOE-1"), QStringLiteral("WindowPos"), {}, file).isEmpty());

    // Save as Default writes the strategy's line; Restore Defaults brings it back.
    CWnd* maxPct = view->Panel()->GetDlgItem(1176);
    ASSERT_NE(maxPct, nullptr);
    TypeInto(maxPct, QStringLiteral("15"));
    view->SendMessage(WM_COMMAND, IdcAlgoOeSaveDefault, 0);
    const QString line = Ini::ReadString(QStringLiteral("AlgoOE"), QStringLiteral("CITADEL_TWAP"), {},
                                         QStringLiteral("./$JuxGlobal.ini"));
    EXPECT_TRUE(line.contains(QLatin1String("7=15~"))) << line.toStdString();
    TypeInto(maxPct, QStringLiteral("40"));
    view->SendMessage(WM_COMMAND, IdcAlgoOeRestoreDefaults, 0);
    EXPECT_EQ(maxPct->GetWindowText(), "15");

    // Closed, the window writes the template; a new one starts from it.
    frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Find() == nullptr; }, 5000));
    Global().OpenAlgoOrderEntry(false);
    CAlgoFrame* again = Find();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->View()->FieldText(IdcAlgoOeDest), "CITADEL");
    EXPECT_EQ(again->View()->FieldText(IdcAlgoOeStrategy), "TWAP");
    EXPECT_EQ(again->View()->FieldText(IdcAlgoOeQty), "300");
    EXPECT_EQ(again->View()->FieldText(IdcAlgoOeAccount), "DEMO1");
    ASSERT_NE(again->View()->Panel(), nullptr);
    EXPECT_EQ(again->View()->Panel()->GetDlgItem(1176)->GetWindowText(), "15");
}

} // namespace
