#include "addons/common/AddOnLog.h"

#include <QFile>
#include <QFileInfo>

#include "platform/RegularFile.h"

bool AppendAddOnLog(const QString& path, const QByteArray& bytes, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (info.exists() && info.isFile() && info.size() > 0 && info.size() + bytes.size() > maxBytes) {
        const QString old = path + QStringLiteral(".old");
        QFile::remove(old);
        // When the move fails the file is cut, rather than left to grow.
        if (!QFile::rename(path, old)) QFile::resize(path, 0);
    }
    QFile f;
    if (RegularFile::OpenForAppend(path, f) != RegularFile::Opened::Yes) return false;
    return f.write(bytes) == bytes.size();
}
