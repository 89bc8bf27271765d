#pragma once
// CColumnDef: one column of a report list or a grid, as a window declares its columns in one
// array: the column's number, its heading (a text id, or a fixed text), its width and its
// alignment. A width is a share of the client width (cut into CColumnLayout::divisions units)
// plus pixels, or a fixed width in pixels; the columns without a share take their widths off
// the width that is cut first. One generic setup each for a report list (here) and for the grid
// control (CGridCtrl::SetUpColumns).
#include <QString>

#include <span>
#include <vector>

#include "platform/WindowMessages.h"
#include "platformgui/ListCtrl.h"

class QFontMetrics;

struct CColumnDef {
    int id;                      // the column's number in the list or grid
    UINT caption;                // text id of the heading; 0: `text`
    int parts = 0;               // share of the width in units (0: the fixed width `width`)
    int width = 0;               // pixels added to the share, or the fixed width
    int align = LVCFMT_LEFT;     // LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER
    bool remainder = false;      // also takes what cutting the width into units leaves
    const char* text = nullptr;  // a heading that is no resource text
    int cellKind = 0;            // a grid's kind of the column's cells (GridCellKind of controls/GridCtrl.h)
};

struct CColumnLayout {
    int divisions = 1;      // the width is cut into this many units
    int minWidth = 0;       // no column narrower
    int captionMargin = -1; // 0 or more: a column is at least as wide as its heading and this margin
};

namespace ColumnSetup {
// The heading of a column in the loaded language.
QString Caption(const CColumnDef& column);
// The widths of the columns, by their place in the array, for a client width; the headings are
// measured with the metrics (needed only with a caption margin).
std::vector<int> Widths(std::span<const CColumnDef> columns, const CColumnLayout& layout, int client,
                        const QFontMetrics* metrics = nullptr);
// The client width a list's columns share: its client width less its vertical scroll bar.
int ListClientWidth(const CListCtrl& list);
// Inserts the columns into the list after those it has, with their headings, alignments and widths
// (client -1: ListClientWidth).
void SetUp(CListCtrl& list, std::span<const CColumnDef> columns, const CColumnLayout& layout, int client = -1);
// Gives the list's columns their widths again.
void Size(CListCtrl& list, std::span<const CColumnDef> columns, const CColumnLayout& layout, int client = -1);
} // namespace ColumnSetup
