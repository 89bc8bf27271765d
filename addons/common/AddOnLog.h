#pragma once
// The add-ons' text logs ($SlicerLog.txt, TbnErrorLog.txt): appended a line at a time, and kept to a
// size a trader's disk expects. A line that would take the file past its bound first moves the file
// to one old copy (the name with ".old" after it, replacing the copy before), then starts it anew.
#include <QByteArray>
#include <QString>

constexpr qint64 AddOnLogMaxBytes = 4 << 20;

// Appends bytes to the file at path; false when it cannot be written.
bool AppendAddOnLog(const QString& path, const QByteArray& bytes, qint64 maxBytes = AddOnLogMaxBytes);
