#pragma once
// CPosFeeTable: what the fee dialog edits: the destinations' per-share charges in list order
// and the global fee values, with the checks of its two dialogs and its fee files (the format
// of ".\$JuxFees.dat"). The dialog draws it; the settings store takes it on OK.
#include <QString>
#include <vector>

#include "core/cache/PsFee.h"

class CPosFeeTable {
public:
    // Equities commission units of the unit list; none chosen.
    static constexpr int NoUnit = -1;
    // A fee file holds a few dozen lines; a larger file is not read.
    static constexpr qint64 MaxFileBytes = 256 * 1024;

    // What the check of one destination found, in the order the checks run.
    enum class RateCheck { Ok, NoDestination, InvalidRate, NoRate, Duplicate };
    // What the check of the global values found.
    enum class GlobalCheck { Ok, EquityComm, EquityUnit, FutureComm, OptionsComm, SecRate };

    // Rows from the store's table, in its order, and its global values.
    void FillFrom(const CFeeSettings& store);
    // The store's table replaced by the rows (a later row of the same destination replaces
    // an earlier one), and its global values.
    void ApplyTo(CFeeSettings& store) const;

    // Column 0 of some row equals the text exactly.
    bool HasDestination(const QString& destination) const;
    // The add/edit dialog's checks; the destination loses its outer blanks first. badField is
    // the value (0 to 4) that failed InvalidRate.
    RateCheck CheckRate(CPsFee& fee, bool addMode, int& badField) const;
    GlobalCheck CheckGlobals() const;

    // Rows and global values of a fee file; false (nothing changed) when it does not open or
    // is too large.
    bool LoadFile(const QString& path);
    bool SaveFile(const QString& path) const;

    // A charge as a row shows it ("0.0025 /shr"), and back.
    static QString RateText(double rate, const QString& perShare);
    static double RateFromText(const QString& text);

    std::vector<CPsFee> m_rows;
    CFeeSettings m_globals; // its rate table stays empty
};
