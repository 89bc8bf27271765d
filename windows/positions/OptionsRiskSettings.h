#pragma once
// The options risk window's settings in its section of the desktop file: colours, switches, the
// re-sort interval, the totals row's place and columns, the columns' order and widths, the filter
// file names, and the values kept for other windows' dialogs (read and written back unchanged).
#include <QString>
#include <array>

#include "platform/WindowMessages.h"
#include "windows/positions/OptionsRiskValues.h"
#include "platform/ColorRef.h"
#include "windows/positions/PosNightColours.h"
#include "platform/LogFont.h"

struct COrSettings : CPositionSkin {
    static constexpr int DataColumns = OrColumns::Filler; // 13

    bool ColorRow = false;
    int ColorRowBy = 0;
    bool IncHidden = false;
    int SortInterval = -1;
    int TotalRowPos = -1;
    // 0 at the top, 1 at the bottom; any other value: no totals row.
    bool TotalRowShown() const { return TotalRowPos == 0 || TotalRowPos == 1; }
    bool TotalStatus = true;
    bool RestoreFilter = false;
    int DoubleClkAct = 1;
    int OrderConfirm = 1;
    int ColDblClk = 0;
    QString StartupFilter;
    QString LastFilter;
    QString RqDlgPos;
    QString OeDlgPos;
    // Display order of the data columns; widths (-1: the column's default).
    std::array<int, DataColumns> order{};
    std::array<int, DataColumns> widths{};
    // The columns the totals row fills.
    std::array<bool, DataColumns> totalCols{};
    // The list font ("SkinFont"); without one the list keeps the program's font.
    bool hasFont = false;
    LOGFONTW font{};

    COrSettings();
    static int DefaultWidth(int column);
    void Read(const QString& section, const QString& file);
    // Everything but "LastFilter", which only the window's own section carries (WriteLastFilter).
    void Write(const QString& section, const QString& file) const;
    void WriteLastFilter(const QString& section, const QString& file) const;
};
