#pragma once
// The position windows' filter files (".ftr" in ".\Filters"): UTF-16 with a byte-order mark,
// the marker line "***CONVERTED***", then each condition's line and its value lines.
//
// Other windows write ".ftr" files of their own into the same folder (the trading monitor's
// and the order desk's start straight with a condition line). A file is read as ours only when
// its first line is the marker; any other file is refused as a whole, so a file of another
// window is never taken for ours. Files of the oldest style (no marker, columns counted from
// one) cannot be told from those and are refused too.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/trading/FilterItem.h"

namespace PosFilterFile {

inline constexpr char16_t Marker[] = u"***CONVERTED***";
// A filter file holds a few conditions; a larger file is not read.
constexpr qint64 MaxFileBytes = 256 * 1024;

// A condition line. Unlike the shared reader, the first text may hold commas: the date and
// time are the last two fields (neither ever holds one).
bool ParseConditionLine(QStringView line, int& column, CFilterItem& item);

// Conditions of a file's decoded lines, in file order, each with its value lines; a line that
// does not parse is dropped with its value lines. False when the lines are not ours (no
// marker first).
bool ReadLines(const QStringList& lines, QList<FilterFile::Condition>& conditions);
// The marker, then each condition's lines.
QStringList WriteLines(QList<FilterFile::Condition> conditions);

enum class ReadResult { Read, NotOpened, OtherFormat };
ReadResult ReadFile(const QString& path, QList<FilterFile::Condition>& conditions);
// Replaces the file at once; false when nothing was written.
bool WriteFile(const QString& path, const QList<FilterFile::Condition>& conditions);

} // namespace PosFilterFile
