#pragma once
// The settings of one Position Summary window in its section of the desktop file: colours,
// switches, the re-sort interval, the total row, the column layout and the row font.
#include <QFont>
#include <QString>
#include <array>

#include "platform/ColorRef.h"
#include "windows/positions/PosNightColours.h"
#include "platform/LogFont.h"
#include "windows/positions/PosColumns.h"

struct CPosSettings : CPositionSkin {
    // The ninety columns and the blank filler (id 90) at the right.
    static constexpr int ColumnCount = PosColumns::Count;
    static constexpr int FillerId = ColumnCount;
    static constexpr int LayoutCount = ColumnCount + 1;

    int DoubleClkAct = 1;
    int SortInterval = -1; // -1 off; 0 to 5: 5, 10, 15, 30, 60 or 300 s
    int ColorRowBy = 0;    // 0 position sign, 1 last tick
    bool ColorRow = false;
    bool PosOnly = false;
    bool IncHidden = false;
    bool RestoreFilter = false;
    bool TotalStatus = true;
    bool OrderConfirm = true;
    bool ColDblClk = false;
    bool ExpAbs = false;
    int TotalRowPos = -1; // -1 hidden, 0 top, 1 bottom (any other value hidden)
    bool hasFont = false;
    LOGFONTW font{};
    QString RqDlgPos;
    QString OeDlgPos;

    // Display order of the column ids 0 to 90; widths by id (0: hidden); the total row's
    // column ids, the used places first and -1 after them.
    std::array<int, LayoutCount> order{};
    std::array<int, LayoutCount> widths{};
    // The section held "TraderWidths"; without, the shown columns fit their texts in the list's font.
    bool widthsStored = false;
    std::array<int, LayoutCount> totalCols{};

    CPosSettings();
    // The keys of the section; placement-only keys ("RqDlgPos", "OeDlgPos") not from a "-0" section.
    void Read(const QString& section, const QString& file);
    // The keys the window writes with its settings (not the frame's placement keys).
    void Write(const QString& section, const QString& file) const;
    bool TotalRowShown() const { return TotalRowPos == 0 || TotalRowPos == 1; }
    bool IsTotalColumn(int id) const;
    QFont RowFont() const;

    // Up to 91 ids read: each id once, the ids missing appended in id order.
    static std::array<int, LayoutCount> CompleteOrder(const int* listed, int count);
    // The keys older versions kept in the section, removed at every save.
    static const char* const ObsoleteKeys[];
};
