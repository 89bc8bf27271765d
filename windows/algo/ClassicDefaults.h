#pragma once
// The order defaults of the classic algo window, headless: the value set that the General
// settings page and the Import File dialog edit, its keys in section "Aoe-0", what it fills in
// a new staged order, its checks and the one-step spins.
#include <QString>
#include <span>

#include "platform/WindowMessages.h"

class CStagedOrder;

struct CAoeOrderDefaults {
    QString dest;
    QString strategy;
    QString price;
    QString acct;
    // Language-free: "Passive (1)" to "Aggressive (10)".
    QString aggression;
    QString display;
    QString ratio;
    QString pairId;
    QString locateBroker;
    QString slices;
    QString minVol;
    QString maxVol;
    qint64 start = 0;
    qint64 end = 0;
    QString duration;
    QString mktStruct;
    QString targetPctVol;

    // The keys of the texts in the window's section; the times are "DefStart" and "DefEnd" as "HHMMSS".
    struct Key {
        const char* name;
        QString CAoeOrderDefaults::*value;
    };
    static std::span<const Key> TextKeys();

    // Fills the staged order's fields of the set (numbers as their texts read, 0 when not numbers).
    void ApplyTo(CStagedOrder& order) const;

    enum class Field { None, Display, Slices, Duration, TargetPctVol, Ratio, MinVol, MaxVol };
    struct Check {
        Field field = Field::None;
        UINT message = 0; // the resource text to show; 0 when the set passes
    };
    // The first check the set fails (slicesAsCount: Slices is a number of slices, else a percentage).
    Check Validate(bool slicesAsCount) const;
};

namespace ClassicDefaults {
// A one-step spin: the text's whole number plus or minus one, within 0 and limit.
QString StepByOne(const QString& text, int delta, int limit);
// The display quantity's spin: a delta above 0 adds the quantity step (100 when none is set), any
// other subtracts it; the result kept within 100 and 2147483647.
QString StepDisplay(const QString& text, int delta, int step);
} // namespace ClassicDefaults
