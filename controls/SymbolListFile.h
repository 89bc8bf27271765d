#pragma once
// The symbol list files (".stk", ".idx", ".txt"): UTF-16 text with a byte-order mark,
// one symbol a line. Reading skips empty lines, "~~~", lines that begin with "*" and spread symbols,
// and keeps each symbol's root; lines are cut at MaxLine characters.
#include <QString>
#include <QStringList>
#include <functional>

namespace SymbolListFile {
constexpr int MaxLine = 255;
// The roots in file order (duplicates kept); false when the file does not open.
bool Read(const QString& path, QStringList& symbols, const std::function<bool(const QString&)>& isSpread = {});
// The text of a file's bytes, as Read takes it (UTF-16 with either mark; without one, UTF-8).
QStringList Parse(const QByteArray& bytes, const std::function<bool(const QString&)>& isSpread = {});
// Every non-empty entry in order; false when the file does not open.
bool Write(const QString& path, const QStringList& symbols);
} // namespace SymbolListFile
