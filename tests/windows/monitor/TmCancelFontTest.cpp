// The cancel cell's colours by the order's state, and the list font kept in the window's section.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "app/shell/DrawingResources.h"
#include "platform/IniFile.h"
#include "protocol/framework/ProtocolEnums.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmCommands.h"
#include "windows/monitor/TmSettings.h"

namespace {

namespace C = TmCommands;

// One row of the table. The update age is relative to the order's own update time, and fill, edge
// and blackX are compared only when shown is true, so hidden rows leave them at zero.
struct TmCxlCase {
    const char* name;
    int status;
    int lvsQty;
    int secondsSinceUpdate;
    bool orangeCxl;
    bool leg;
    bool shown;
    COLORREF fill;
    COLORREF edge;
    bool blackX;
};

TEST(TmCancelCellTest, FillEdgeAndCrossFollowTheOrdersState)
{
    const COLORREF cxl = 0x0080ff;
    // Colours are COLORREFs with red in the low byte: 0xff is red, 0xc0c0 a dark yellow. A cancel
    // pending for 3 s gets the yellow look with the black cross. At 10 s it takes the caller's
    // cancel colour if orange is on, and at 12 s without orange it looks like a working order
    // again.
    const TmCxlCase cases[] = {
        {"working", OrderStatus::New, 100, 0, false, false, true, 0xff, 0x4848ff, false},
        {"pending cancel, fresh", OrderStatus::PendingCancel, 100, 3, true, false, true, 0xc0c0, 0xffff, true},
        {"pending cancel 10 s, orange", OrderStatus::PendingCancel, 100, 10, true, false, true, cxl, 0x40c0ff, false},
        {"pending cancel 10 s, no orange", OrderStatus::PendingCancel, 100, 12, false, false, true, 0xff, 0x4848ff, false},
        {"done", OrderStatus::Filled, 0, 0, false, false, false, 0, 0, false},
        {"leg", OrderStatus::New, 100, 0, false, true, false, 0, 0, false},
    };
    for (const TmCxlCase& c : cases) {
        SCOPED_TRACE(c.name);
        COrderUpdateItem o = TmOrder(1);
        o.m_Status = c.status;
        o.m_LvsQty = c.lvsQty;
        // A leg needs the instrument and the flag bit together here. Status and quantity stay
        // those of the working row, so only these two fields can hide the cell.
        if (c.leg) {
            o.m_Instrument = 'O';
            o.m_OrderFlags2 |= 0x10;
        }
        // Counting from the order's own update time keeps the age exact and independent of the
        // wall clock.
        const qint64 now = C::UpdateSeconds(o) + c.secondsSinceUpdate;
        C::CancelLook look;
        ASSERT_EQ(C::CancelCellLook(&o, now, c.orangeCxl, cxl, look), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(look.fill, c.fill);
        EXPECT_EQ(look.edge, c.edge);
        EXPECT_EQ(look.blackX, c.blackX);
    }
}

TEST(TmListFontTest, TheFontGoesToTheSectionAndComesBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("desk.ini"));
    CTmColumnLayout layout;
    CTmSettings written;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(11);
    font.setBold(true);
    written.HasFont = true;
    written.Font = LogFontFromFont(font);
    written.Write(QStringLiteral("SingleMonitor-2"), file, layout);

    CTmSettings read;
    read.Read(QStringLiteral("SingleMonitor-2"), file, layout);
    ASSERT_TRUE(read.HasFont);
    const QFont back = FontFromLogFont(read.Font);
    EXPECT_EQ(back.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(back.bold());
    // Heights are compared in the stored LOGFONT unit, so converting back to points plays no part.
    EXPECT_EQ(read.Font.lfHeight, written.Font.lfHeight);

    // A section without the key leaves the list with the program's font.
    CTmSettings other;
    other.Read(QStringLiteral("SingleMonitor-3"), file, layout);
    EXPECT_FALSE(other.HasFont);
    CTmSettings none;
    // Saving settings that hold no font must leave no font text behind, or the next read would
    // take it for a chosen font.
    none.Write(QStringLiteral("SingleMonitor-3"), file, layout);
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("SingleMonitor-3"), QStringLiteral("SkinFont"), {}, file).isEmpty());
}

} // namespace
