#pragma once
// A line for the program's log that start-up may write before the log exists (a data file it
// refused): written at once when the log is open, else kept (the first hundred) and written
// when it opens.
#include <QString>

void WriteLogOrKeep(const QString& text);
