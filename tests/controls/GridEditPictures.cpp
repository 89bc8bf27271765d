// A picture of a dark grid with each editable cell open in turn (the open list of a combo cell
// drawn under it), in English and Chinese, to look at: written by scripts/pictures into the folder named by
// ORVIX_SCREENSHOT_DIR.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "GridTestUtil.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/SharedPictures.h"
#include "controls/GridCellCombo.h"
#include "controls/GridCellNumeric.h"
#include "controls/BaseCombo.h"

namespace {
using GridEditPicture = LanguagePictureTest;

// Fills a grid of one heading row and two data rows with a different cell class in each column
// from 1 to 7, opens the editors of row 1 in turn and stacks a grab of each into one PNG. The
// first grab shows the grid before any editor is opened. Only opening the window, opening each
// editor and saving the file are checked; the look itself is left to the eye.
TEST_P(GridEditPicture, EachEditableCellOpen)
{
    const bool chinese = GetParam();
    CGridHost host;
    ASSERT_TRUE(host.Open(3, 8, {620, 90}));
    CGridCtrl& g = host.grid;
    g.UseDarkLook(g.GetFont());
    const QStringList headings = chinese ? QStringList{"", "整数", "数量", "小数", "大写", "目的地", "价格", "数量表"}
                                         : QStringList{"", "Whole", "Qty", "Decimal", "Upper", "Dest", "Price", "Qty list"};
    const CGridCellClass* classes[] = {GRID_RUNTIME_CLASS(CGridCellNumeric), GRID_RUNTIME_CLASS(CGridCellQty),
                                       GRID_RUNTIME_CLASS(CGridCellDouble),  GRID_RUNTIME_CLASS(CGridCellUpper),
                                       GRID_RUNTIME_CLASS(CGridCellCombo),   GRID_RUNTIME_CLASS(CGridCellComboPrice),
                                       GRID_RUNTIME_CLASS(CGridCellComboQty)};
    // Entry c - 1 here and in classes belongs to column c, because column 0 holds the row numbers.
    // Column 3 thus gets CGridCellDouble and "12.375"; both lists must stay in the same order.
    const QStringList texts{"-25", "1,000", "12.375", "NYSE", "ARCA", ComboWordText(ComboWords::Bid), "500"};
    g.SetColumnWidth(0, 30);
    for (int c = 0; c < 8; ++c) {
        g.SetItemText(0, c, headings[c]);
        if (c > 0) g.SetColumnWidth(c, 82);
        for (int r = 1; r < 3; ++r) {
            g.SetItemText(r, c, c == 0 ? QString::number(r) : QString());
            if (c == 0) continue;
            g.SetCellType(r, c, classes[c - 1]);
            // Set after the class, so the text goes to the cell in its final class.
            g.SetItemText(r, c, texts[c - 1]);
        }
    }
    for (int r = 1; r < 3; ++r) {
        // Columns 5 to 7 are entries 4 to 6 of classes, the combo ones. The result is used without
        // a null check, so these numbers must follow when the classes are reordered.
        g.GetCellAs<CGridCellCombo>(r, 5)->SetOptions({"ARCA", "NSDQ", "EDGX", "BATS"});
        g.GetCellAs<CGridCellCombo>(r, 6)->SetOptions({ComboWordText(ComboWords::Bid), ComboWordText(ComboWords::Ask),
                                                       ComboWordText(ComboWords::Mkt), ComboWordText(ComboWords::MktClo)});
        g.GetCellAs<CGridCellCombo>(r, 7)->SetOptions({"100", "500", "1000"});
    }
    // First the focused combo cell's drop button, then each editor.
    g.SetFocusCell(2, 6);
    std::vector<QImage> shots{g.GetWidget()->grab().toImage()};
    for (int c = 1; c < 8; ++c) {
        ASSERT_TRUE(g.EditCell(1, c, GRID_EDIT_CLICK)) << c;
        QImage shot = g.GetWidget()->grab().toImage();
        // A column whose cell is no combo, or has no list, gives null here and keeps the plain
        // grab.
        if (CInPlaceList* list = g.GetCellAs<CGridCellCombo>(1, c) ? g.GetCellAs<CGridCellCombo>(1, c)->GetList() : nullptr) {
            // The open list sits in a popup window of its own, so a grab of the grid does not
            // contain it.
            QWidget* popup = list->GetComboBox()->view()->window();
            const QImage open = popup->grab().toImage();
            QImage both(shot.width(), shot.height() + open.height(), QImage::Format_RGB32);
            both.fill(Qt::white);
            QPainter p(&both);
            p.drawImage(0, 0, shot);
            p.drawImage(g.GetCellRect(1, c).left(), g.GetCellRect(1, c).bottom() + 1, open);
            p.end();
            shot = both;
        }
        shots.push_back(shot);
        g.EndEditing(false);
        // Lets pending events run before the next editor opens.
        QCoreApplication::processEvents();
    }
    int height = 0;
    // The 4 pixels are the gap under each shot, and the drawing loop below must add the same.
    // Shots 90 and 150 high need 94 + 154 = 248, the second drawn at y = 94.
    for (const QImage& s : shots)
        height += s.height() + 4;
    QImage all(shots[0].width(), height, QImage::Format_RGB32);
    all.fill(Qt::white);
    QPainter p(&all);
    int y = 0;
    for (const QImage& s : shots) {
        p.drawImage(0, y, s);
        y += s.height() + 4;
    }
    p.end();
    EXPECT_TRUE(all.save(QDir(PictureDir()).filePath(QStringLiteral("grid_editors_%1.png").arg(Lang()))));
}

INSTANTIATE_TEST_SUITE_P(Languages, GridEditPicture, testing::Values(false, true), LanguageCase);

} // namespace
