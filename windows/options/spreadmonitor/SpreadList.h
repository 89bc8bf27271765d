#pragma once
// The spread monitor's two stored forms, read and written without the window: the spread list
// file (one CLegInfo line per leg) and the "SpreadList" setting (one record per spread, then one
// per leg, each ended by "~"). Both readers keep at most MaxSpreads spreads and the legs a spread
// can take (12 option legs, one stock leg).
#include <QString>
#include <QStringList>
#include <vector>

#include "windows/options/spreadmonitor/LegInfo.h"

struct COcSpreadRecord {
    CLegInfo spread; // the spread's fields (the leg fields unused)
    std::vector<CLegInfo> legs;
};

namespace SpreadList {

constexpr int MaxSpreads = 5000;
constexpr int MaxOptionLegs = 12;
constexpr int MaxStockLegs = 1;
// A list file's longest line and largest size: far above a full list of 5,000 spreads.
constexpr int MaxLine = 4096;
constexpr qint64 MaxFileBytes = qint64(48) << 20;
// The most a "SpreadList" value is read to (a full list of 5,000 spreads fits).
constexpr qsizetype MaxSettingChars = qsizetype(24) << 20;

struct ReadResult {
    std::vector<COcSpreadRecord> spreads;
    bool overLimit = false; // a spread past MaxSpreads was met: reading stopped there
};

// Whether a spread with these legs takes one more of the kind.
bool CanAddLeg(const std::vector<CLegInfo>& legs, bool stock);
ReadResult ReadFileLines(const QStringList& lines);
ReadResult ReadSettingsText(const QString& text);
// Spreads numbered from 1 in order, every leg a line repeating its spread's fields.
QStringList WriteFileLines(const std::vector<COcSpreadRecord>& spreads);
QString WriteSettingsText(const std::vector<COcSpreadRecord>& spreads);

} // namespace SpreadList
