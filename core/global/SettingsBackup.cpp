// CGlobal: the settings backup and its restore. Every settings file of the working
// directory (no sub-folders) and four settings folders are copied to the trader's folder
// and back. Only plain files with plain names are copied, never a link, and each copy
// replaces its target at once (a failed copy leaves the old file).
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/cache/RecordForm.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace {

const char* const kPatterns[] = {"*.ini", "*.dat", "*.txt", "*.chr", "*.ftr", "*.lyt", "*.stk", "*.bsk", "*.idx"};
const char* const kFolders[] = {"/Charts", "/Filters", "/Layouts", "/Stocks"};

// The plain files of the folder matching the pattern (case-insensitive, as the system
// that wrote these files matched them): no folders, no links, no names with a path in them.
QStringList PlainFiles(const QString& folder, const QString& pattern)
{
    const QDir dir(folder);
    QStringList names;
    for (const QFileInfo& info : dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                                   QDir::Name | QDir::IgnoreCase))
        if (DataFile::IsPlainName(info.fileName())) names.append(info.fileName());
    return names;
}

// One file copied over its target; a target the trader made read-only is not replaced.
bool CopyOne(const QString& from, const QString& to)
{
    const QFileInfo target(to);
    // The owner's write bit, not what the running user may do: a read-only file stays
    // read-only also for an administrator.
    if (target.isSymLink() || target.isDir() || (target.exists() && !(target.permissions() & QFile::WriteOwner)))
        return false;
    QByteArray bytes;
    return DataFile::ReadBytesLogged(from, bytes) && DataFile::WriteBytes(to, bytes);
}

QString BackupText(quint32 id, const char* english)
{
    const QString text = LoadResString(id);
    return text.isEmpty() ? QString::fromLatin1(english) : text;
}

} // namespace

bool CGlobal::CopyFilesToFolder(const QString& destination, const QString& pattern)
{
    bool ok = true;
    for (const QString& name : PlainFiles(QDir::currentPath(), pattern))
        ok = CopyOne(QDir::current().filePath(name), QDir(destination).filePath(name)) && ok;
    return ok;
}

bool CGlobal::CopyFilesFromFolder(const QString& source, const QString& pattern)
{
    bool ok = true;
    for (const QString& name : PlainFiles(source, pattern))
        ok = CopyOne(QDir(source).filePath(name), QDir::current().filePath(name)) && ok;
    return ok;
}

bool CGlobal::CopySubfolder(const QString& from, const QString& to, const QString& folder)
{
    const QString target = to + folder;
    if (!QDir().mkpath(target) || QFileInfo(target).isSymLink()) return false;
    const QString source = from + folder;
    bool ok = true;
    // A missing source folder leaves the (empty) target folder and counts as copied.
    for (const QString& name : PlainFiles(source, QStringLiteral("*")))
        ok = CopyOne(QDir(source).filePath(name), QDir(target).filePath(name)) && ok;
    return ok;
}

bool CGlobal::BackupFilePatterns(const QString& destination)
{
    for (const char* pattern : kPatterns)
        if (!CopyFilesToFolder(destination, QString::fromLatin1(pattern))) return false;
    return true;
}

bool CGlobal::RestoreFilePatterns(const QString& source)
{
    for (const char* pattern : kPatterns)
        if (!CopyFilesFromFolder(source, QString::fromLatin1(pattern))) return false;
    return true;
}

namespace {
// The copy of the patterns, then of the four folders whatever came before, then the
// outcome in a message box.
bool CopySettings(CGlobal& g, bool backup, const QString& folder)
{
    CWindowHost& host = g.GetWindowHost();
    host.SetWaitCursor(true);
    const QString working = QDir::currentPath();
    bool ok = backup ? g.BackupFilePatterns(folder) : g.RestoreFilePatterns(folder);
    for (const char* name : kFolders)
        ok = (backup ? g.CopySubfolder(working, folder, QString::fromLatin1(name))
                     : g.CopySubfolder(folder, working, QString::fromLatin1(name))) &&
             ok;
    if (ok && backup)
        host.ShowMessageBox(BackupText(IDS_BACKUP_DONE, "Backup created successfully!"), NoticeIcons::Information);
    else if (ok)
        host.ShowMessageBox(BackupText(IDS_RESTORE_DONE, "Backup restored successfully!"), NoticeIcons::Information);
    else if (backup)
        host.ShowMessageBox(BackupText(IDS_BACKUP_FAILED, "Backup was unable to copy some or all of the files to the "
                                                    "destination folder.\n\nMake sure that the destination computer "
                                                    "is not full and has write permission."),
                            NoticeIcons::Exclamation);
    else
        host.ShowMessageBox(BackupText(IDS_RESTORE_FAILED, "Unable to restore some or all of the files to the destination "
                                                     "folder.\n\nMake sure that the destination computer is not full "
                                                     "and has write permission."),
                            NoticeIcons::Exclamation);
    host.SetWaitCursor(false);
    return ok;
}
} // namespace

bool CGlobal::BackupSettings(const QString& destination)
{
    return CopySettings(*this, true, destination);
}

bool CGlobal::RestoreSettings(const QString& source)
{
    return CopySettings(*this, false, source);
}
