#pragma once
// The language resource library of the process: chosen once at start-up, read
// by every LoadResString afterwards (from any thread).
#include <QString>
#include <QStringList>
#include <span>

#include "platform/ResTemplates.h"
#include "platform/ResourceBundle.h"

// Longest text that LoadResString returns (its area holds 511 characters and the terminator).
constexpr int kMaxResStringLen = 511;

// Loads the bundle file and makes it the library of the process; false (the
// previous library stays) when it cannot be read.
bool LoadResourceLibrary(const QString& path, QString* error = nullptr);
// Makes no library current: texts are then empty.
void UnloadResourceLibrary();
bool IsResourceLibraryLoaded();
// The current library, null when none is loaded.
const CResourceBundle* CurrentResourceLibrary();

// Where a bundle named name (such as "OrvixRes_ENG") is found: beside the
// program, else in the folder above it (the build folder of programs built in
// sub-folders). Empty when neither holds it.
QString FindResourceLibrary(const QString& name);

// The string of that id from the current library, cut to 511 characters; empty
// when no library is loaded or it lacks the id.
QString LoadResString(quint32 id);
// The strings of that id in the current library and in every other language library beside it
// (the "OrvixRes_" files of its folder, read once), the current one first, none empty nor twice:
// what a text stored in any language may be.
QStringList LoadResStringEveryLanguage(quint32 id);
// A word of a list that files and the wire keep as its code and the trader sees in the language.
struct CodedWord {
    const char* code;
    quint32 id;
};
// The code of a word as any language shows it, or of the code itself; text as it is when none matches.
QString CodeOfShownWord(std::span<const CodedWord> words, const QString& text, Qt::CaseSensitivity cs);
// The word of a code in the current language; text as it is when it is no code of the list.
QString ShownWordOfCode(std::span<const CodedWord> words, const QString& text);

// The templates of that id from the current library; false when no library is loaded, it
// lacks the id or the template is damaged.
bool LoadResDialog(quint32 id, CDialogTemplate& out);
bool LoadResMenu(quint32 id, CMenuTemplate& out);
bool LoadResAccelerators(quint32 id, CAccelTemplate& out);
bool LoadResToolbar(quint32 id, CToolbarTemplate& out);
// The image file (PNG) stored as the icon or bitmap of that id; empty when missing.
QByteArray LoadResImageData(quint16 type, quint32 id);
