/*
 * Writes the program's process id and the staged order ids into the drag's data as comma-separated
 * text, reads them back on a drop, and hands the ids a drop took to the callback the desk
 * registered.
 */
#include "controls/StageDrag.h"

#include <QCoreApplication>
#include <QMimeData>

namespace StageDrag {

namespace {
const QString kFormat = QStringLiteral("application/x-orvix-desk-stage");

Remover& DeskRemover()
{
    static Remover remover;
    return remover;
}
} // namespace

void MarkDeskDrag(QMimeData& data, const std::vector<int>& stageIds)
{
    QByteArray bytes = QByteArray::number(QCoreApplication::applicationPid());
    for (size_t i = 0; i < stageIds.size() && i < size_t(MaxIds); ++i)
        bytes += ',' + QByteArray::number(stageIds[i]);
    data.setData(kFormat, bytes);
}

std::vector<int> DeskStageIds(const QMimeData& data)
{
    std::vector<int> ids;
    if (!data.hasFormat(kFormat)) return ids;
    const QByteArray bytes = data.data(kFormat);
    // An id takes at most 11 characters and a comma, with 24 bytes left for the process id; longer
    // data is not split at all.
    if (bytes.size() > qsizetype(MaxIds) * 12 + 24) return ids;
    const QList<QByteArray> parts = bytes.split(',');
    bool ok = false;
    if (parts.value(0).toLongLong(&ok) != QCoreApplication::applicationPid() || !ok) return ids;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const int id = parts[i].toInt(&ok);
        // One unreadable id voids the whole list.
        if (!ok) return {};
        ids.push_back(id);
    }
    return ids;
}

void SetDeskRemover(Remover remover)
{
    DeskRemover() = std::move(remover);
}

void RemoveFromDesk(const std::vector<int>& stageIds)
{
    if (!stageIds.empty() && DeskRemover()) DeskRemover()(stageIds);
}

} // namespace StageDrag
