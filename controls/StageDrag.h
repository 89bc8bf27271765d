#pragma once
// The order desk's drag of staged orders and what a drop target learns from it: the drag marks
// its data with the program's process and the stage ids it carries, so that a drop tells a drag
// from this program's desk from any other text, and the desk removes exactly the staged orders
// a drop took (the desk answers through the remover it registers).
#include <functional>
#include <vector>

class QMimeData;

namespace StageDrag {

// The most stage ids one drag carries.
constexpr int MaxIds = 100000;

void MarkDeskDrag(QMimeData& data, const std::vector<int>& stageIds);
// The stage ids of a drag from this program's desk; none for any other drop.
std::vector<int> DeskStageIds(const QMimeData& data);

using Remover = std::function<void(const std::vector<int>& stageIds)>;
// The desk family's answer: removes the staged orders of the ids from the first open desk.
void SetDeskRemover(Remover remover);
// Asks the desk to remove the staged orders of the ids (nothing for none, or without a desk family).
void RemoveFromDesk(const std::vector<int>& stageIds);

} // namespace StageDrag
