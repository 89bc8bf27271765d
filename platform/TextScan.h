#pragma once
// sscanf-style reading of integer lists such as "%d %d %d" or "%d.%d.%d.%d".
#include <QString>

// Reads up to max integers (each as "%d" reads it: blanks, a sign, digits) joined
// by sep, where a blank sep matches any run of blanks and another sep itself.
// Returns how many were read; out keeps its values past that.
int ScanInts(const QString& text, char sep, int* out, int max);
