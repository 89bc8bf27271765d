/*
 * Keeps the process's current language bundle behind an atomic pointer and answers lookups of
 * strings, templates and images from it. Loading publishes a new bundle, and unloading only clears
 * the pointer; bundles themselves stay in Loaded() so that pointers already handed out remain
 * valid. Readers take no lock, while LoadLock guards the list of bundles and the cache of the
 * folder's other languages. The word functions build on the string lookups to translate between
 * stored codes and displayed words.
 */
#include "platform/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <atomic>
#include <memory>
#include <vector>

namespace {
std::atomic<const CResourceBundle*> g_current{nullptr};

// Every library loaded in the run stays alive: a reader on another thread may
// still hold the one that was current before.
QMutex& LoadLock()
{
    static QMutex m;
    return m;
}
std::vector<std::unique_ptr<CResourceBundle>>& Loaded()
{
    static std::vector<std::unique_ptr<CResourceBundle>> v;
    return v;
}
} // namespace

bool LoadResourceLibrary(const QString& path, QString* error)
{
    auto bundle = std::make_unique<CResourceBundle>();
    // The file is read before the lock is taken and before anything is published, so a failure
    // leaves the current library in place.
    if (!bundle->Load(path, error)) return false;
    QMutexLocker lock(&LoadLock());
    Loaded().push_back(std::move(bundle));
    // The release store pairs with the acquire loads, so a reader that sees the pointer also sees
    // the filled index. Growth of the vector moves only the unique_ptrs, not the bundles they
    // point to.
    g_current.store(Loaded().back().get(), std::memory_order_release);
    return true;
}

void UnloadResourceLibrary()
{
    g_current.store(nullptr, std::memory_order_release);
}

bool IsResourceLibraryLoaded()
{
    return g_current.load(std::memory_order_acquire) != nullptr;
}

const CResourceBundle* CurrentResourceLibrary()
{
    return g_current.load(std::memory_order_acquire);
}

QString FindResourceLibrary(const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath();
    // For a program in /opt/app/bin this tries /opt/app/bin/name, then /opt/app/name; cleanPath
    // removes the "..".
    for (const QString& candidate : {dir + u'/' + name, dir + QStringLiteral("/../") + name}) {
        if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
    }
    return {};
}

QString LoadResString(quint32 id)
{
    const CResourceBundle* lib = CurrentResourceLibrary();
    if (!lib) return {};
    QString s = lib->FindString(id);
    if (s.size() > kMaxResStringLen) s.truncate(kMaxResStringLen);
    return s;
}

namespace {
// The language libraries of the folder of the current one (itself among them), read the first time
// they are asked.
std::vector<const CResourceBundle*> FolderLibraries(const CResourceBundle& current)
{
    static QString folder;
    static std::vector<const CResourceBundle*> libraries;
    QMutexLocker lock(&LoadLock());
    const QString dir = QFileInfo(current.Path()).absolutePath();
    // The cache holds one folder. When the current library comes from another one, the list is
    // rebuilt, and the bundles of the old folder stay in Loaded().
    if (dir != folder) {
        folder = dir;
        libraries.clear();
        const QStringList names = QDir(dir).entryList({QStringLiteral("OrvixRes_*")}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            const QString path = QDir(dir).filePath(name);
            auto bundle = std::make_unique<CResourceBundle>();
            // A file that matches the name but is no valid bundle is skipped, without failing the
            // rest.
            if (!bundle->Load(path)) continue;
            Loaded().push_back(std::move(bundle));
            libraries.push_back(Loaded().back().get());
        }
    }
    // Returned as a copy made under the lock, so a later rebuild cannot change the list while a
    // caller walks it.
    return libraries;
}
} // namespace

QStringList LoadResStringEveryLanguage(quint32 id)
{
    QStringList texts;
    const CResourceBundle* lib = CurrentResourceLibrary();
    if (!lib) return texts;
    auto add = [&](const CResourceBundle& bundle) {
        QString s = bundle.FindString(id);
        if (s.size() > kMaxResStringLen) s.truncate(kMaxResStringLen);
        // The current library's file is also in the folder list, so its text comes up twice;
        // contains drops the repeat.
        if (!s.isEmpty() && !texts.contains(s)) texts.append(s);
    };
    add(*lib);
    for (const CResourceBundle* other : FolderLibraries(*lib)) add(*other);
    return texts;
}

QString CodeOfShownWord(std::span<const CodedWord> words, const QString& text, Qt::CaseSensitivity cs)
{
    for (const CodedWord& w : words) {
        const QLatin1String code(w.code);
        // Returns the list's own spelling: with case ignored, "mkt" gives a listed "MKT". Words
        // are tried in list order, so an earlier word's shown text wins over a later word's code.
        if (text.compare(code, cs) == 0) return code;
        for (const QString& shown : LoadResStringEveryLanguage(w.id))
            if (!shown.isEmpty() && text.compare(shown, cs) == 0) return code;
    }
    return text;
}

QString ShownWordOfCode(std::span<const CodedWord> words, const QString& text)
{
    for (const CodedWord& w : words) {
        if (text != QLatin1String(w.code)) continue;
        const QString shown = LoadResString(w.id);
        // Without a library or the string, the code itself is shown instead of nothing. Codes are
        // matched here with exact case.
        return shown.isEmpty() ? text : shown;
    }
    return text;
}

namespace {
// A template of the current library read into out; false without a library or such a template.
template <class Template> bool LoadResTemplate(quint16 type, quint32 id, Template& out)
{
    const CResourceBundle* lib = CurrentResourceLibrary();
    return lib && Template::Read(lib->Find(type, id), out);
}
} // namespace

bool LoadResDialog(quint32 id, CDialogTemplate& out)
{
    return LoadResTemplate(ResTypes::Dialog, id, out);
}

bool LoadResMenu(quint32 id, CMenuTemplate& out)
{
    return LoadResTemplate(ResTypes::Menu, id, out);
}

bool LoadResAccelerators(quint32 id, CAccelTemplate& out)
{
    return LoadResTemplate(ResTypes::Accelerator, id, out);
}

bool LoadResToolbar(quint32 id, CToolbarTemplate& out)
{
    return LoadResTemplate(ResTypes::Toolbar, id, out);
}

QByteArray LoadResImageData(quint16 type, quint32 id)
{
    const CResourceBundle* lib = CurrentResourceLibrary();
    if (!lib) return {};
    // Copies the bytes, so the result does not depend on the bundle's buffer.
    return lib->Find(type, id).toByteArray();
}
