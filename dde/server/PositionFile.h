#pragma once
// A position reply with reason 22 (File) names a file of orvix's with the positions: juxdde takes only
// a plain name, reads it from orvix's own position folder and deletes it; any other path is neither
// opened nor deleted.
#include <QString>
#include <memory>

class CPositionRplyMsg;

namespace JuxDde {

constexpr int PositionFileReason = 22;

// The reply the file holds; null when the reply names none (no reason 22), the name is not plain or
// the file does not read: the reply's own items stand then.
std::unique_ptr<CPositionRplyMsg> TakePositionFile(const CPositionRplyMsg& reply, const QString& folder);

} // namespace JuxDde
