// Pictures of the column filter dialogs, the quick change popup, the quick fill dialog and the
// hot button bar set-up in English and Chinese, to look at: written by scripts/pictures into the folder named by
// ORVIX_SCREENSHOT_DIR.
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/SharedPictures.h"
#include "controls/FilterColSymDlg.h"
#include "controls/FilterColumnDlg.h"
#include "controls/HkButtonBarDlg.h"
#include "controls/TmFilterColumnDlg.h"
#include "controls/TmQuickChangeDlg.h"
#include "controls/TmQuickFillDlg.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderUpdateMsgs.h"

namespace {
// Each dialog is filled in through its public members and handed to Shoot, which queues a step on
// the modal script and then enters DoModal. The step grabs the window from inside the modal loop
// and sends Escape, so DoModal returns and the next dialog can be built. The only check made on a
// dialog is that it ended as cancelled; the picture is judged by eye. The hot key table is global,
// so it is loaded just before the button bar that needs it and cleared after.
class FilterDialogsScreenshotTest : public LanguagePictureTest {
protected:
    // Runs the dialog, grabs it once it shows and cancels it.
    void Shoot(CDialog& dlg, const QString& name)
    {
        // Queued before DoModal, which blocks until the dialog closes. The name is captured by
        // value, and events are pumped first so that pending layout and painting are done before
        // the grab.
        script.Then([this, name](const Modal& m) {
            PumpEvents(80);
            // The language suffix keeps the second run from overwriting the first run's pictures.
            SavePicture(m.widget, name + QLatin1Char('_') + Lang());
            KeyTo(m.widget, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << name.toStdString();
    }
    ModalScript script;
};

// The Trading Monitor's filter dialog for a column of this kind and title.
void ForColumn(CTmFilterColumnDlg& dlg, int kind, const QString& title)
{
    // The kind goes into both the dialog and its condition, so that the two agree when the dialog
    // opens.
    dlg.m_nKind = kind;
    dlg.m_strTitle = title;
    dlg.m_filter.Kind = kind;
}

TEST_P(FilterDialogsScreenshotTest, Dialogs)
{
    CTmFilterColumnDlg number;
    ForColumn(number, CFilterItem::KindNumber, QStringLiteral("Price"));
    number.m_filter.Operator = CFilterItem::OpGreaterOrEqual;
    number.m_filter.Number = 12.5;
    Shoot(number, QStringLiteral("tm_filter_number"));

    CTmFilterColumnDlg list;
    ForColumn(list, CFilterItem::KindValueSet, QStringLiteral("Status (...)"));
    list.m_nList = CTmFilterColumnDlg::ListStatuses;
    // Loaded from the resources and not spelled out, so that the checked value follows the
    // language of the run.
    list.m_filter.AddValue(LoadResString(IDS_STATUS_FILLED));
    Shoot(list, QStringLiteral("tm_filter_list"));

    CTmFilterColumnDlg dateTime;
    ForColumn(dateTime, CFilterItem::KindDateTime, QStringLiteral("Time"));
    dateTime.m_filter.Date = QStringLiteral("20240315");
    dateTime.m_filter.Time = QStringLiteral("093000");
    Shoot(dateTime, QStringLiteral("tm_filter_datetime"));

    CTmFilterColumnDlg contains;
    ForColumn(contains, CFilterItem::KindContains, QStringLiteral("Text"));
    Shoot(contains, QStringLiteral("tm_filter_contains"));

    CTmFilterColumnDlg yesNo;
    ForColumn(yesNo, CFilterItem::KindYesNo, QStringLiteral("Locate"));
    Shoot(yesNo, QStringLiteral("tm_filter_yesno"));

    CFilterColumnDlg column;
    column.m_nMode = CFilterColumnDlg::ModeList;
    column.m_nListSource = CFilterColumnDlg::SourceInstruments;
    column.m_strTitle = QStringLiteral("Instrument");
    column.m_filter.Kind = CFilterItem::KindValueSet;
    column.m_filter.AddValue(LoadResString(IDS_INSTR_OPTIONS));
    Shoot(column, QStringLiteral("filter_column_list"));

    CFilterColumnDlg text;
    text.m_nMode = CFilterColumnDlg::ModeText;
    text.m_strTitle = QStringLiteral("Account");
    text.m_filter.Text = QStringLiteral("AC*");
    Shoot(text, QStringLiteral("filter_column_text"));

    CFilterColSymDlg symbols;
    symbols.m_nMode = CFilterColSymDlg::ModeList;
    symbols.m_strColumn = QStringLiteral("Symbol");
    symbols.m_filter.Kind = CFilterItem::KindValueSet;
    for (const char* s : {"AAPL", "IBM", "MSFT"})
        symbols.m_filter.AddValue(QString::fromLatin1(s));
    Shoot(symbols, QStringLiteral("filter_col_sym_list"));

    CFilterColSymDlg symbolText;
    symbolText.m_nMode = CFilterColSymDlg::ModeText;
    symbolText.m_strColumn = QStringLiteral("Symbol");
    symbolText.m_filter.Text = QStringLiteral("MS*");
    Shoot(symbolText, QStringLiteral("filter_col_sym_text"));

    COrderUpdateItem order;
    order.m_Sym = QStringLiteral("IBM");
    order.m_Qty = 300;
    order.m_LvsQty = 200;
    order.m_LmtPrice = 125.25;
    CTmQuickChangeDlg change;
    // The order never sets its record id, so this is the default one; a picture needs no real
    // order behind it.
    change.m_nRecordId = order.m_RecordId;
    change.m_nQty = 300;
    change.m_dPrice = 125.25;
    change.m_rcAnchor = QRect(50, 50, 300, 18);
    Shoot(change, QStringLiteral("quick_change"));

    // The dialog is given a pointer to the order, so the order has to outlive it; being declared
    // earlier in the same scope, it does.
    CTmQuickFillDlg fill(&order);
    Shoot(fill, QStringLiteral("quick_fill"));

    CHotKeyRow buy = SpecialHotKey(16001, 'B', CHotKeyRow::ModCtrl, 1);
    buy.Name = QStringLiteral("Buy 100 Bid");
    CHotKeyRow sell = SpecialHotKey(16002, 'S', CHotKeyRow::ModCtrl, 1);
    sell.Name = QStringLiteral("Sell 100 Ask");
    CHotKeyRow cancel = SpecialHotKey(16003, 'C', CHotKeyRow::ModCtrl, 1);
    cancel.Name = QStringLiteral("Cancel All");
    // The keys reach the global table through the file, so the write has to succeed before Load; a
    // failure ends the test here.
    ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {}, {buy, sell, cancel}));
    Global().GetHotKeyTable().Load();
    CHkButtonBarDlg bar;
    // Slots name their keys by id, so these must match the rows written above. Key 16003 is loaded
    // too but is put in no slot.
    bar.m_slots[0] = {16001, RGB(0, 96, 0), RGB(230, 230, 230)};
    bar.m_slots[1] = {16002, RGB(140, 0, 0), RGB(255, 255, 0)};
    bar.m_nRows = 2;
    Shoot(bar, QStringLiteral("hot_button_bar"));
    Global().GetHotKeyTable().Clear();
}

// One run for each flag value; LanguageCase names the runs.
INSTANTIATE_TEST_SUITE_P(Languages, FilterDialogsScreenshotTest, testing::Values(false, true), LanguageCase);

} // namespace
