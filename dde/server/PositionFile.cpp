/*
 * Swaps a reply that names a file for the one stored in it, checking the name before any path is
 * built from it.
 */
#include "dde/server/PositionFile.h"

#include <QDir>
#include <QFile>

#include "protocol/accounts/PositionMsgs.h"

namespace JuxDde {

std::unique_ptr<CPositionRplyMsg> TakePositionFile(const CPositionRplyMsg& reply, const QString& folder)
{
    if (!reply.HasReason(PositionFileReason) || folder.isEmpty()) return nullptr;
    if (!CPositionRplyMsg::IsBareFileName(reply.m_FileName)) return nullptr;
    std::unique_ptr<CPositionRplyMsg> read = CPositionRplyMsg::ReadPositionFile(folder, reply.m_FileName);
    // Runs after a failed read too, so an unreadable file does not stay behind.
    QFile::remove(QDir(folder).filePath(reply.m_FileName));
    return read;
}

} // namespace JuxDde
