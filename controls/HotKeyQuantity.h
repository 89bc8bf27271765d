#pragma once
// The inputs of a hot key's "Default" quantity as the windows' hot keys take them: the symbol's
// own quantity, its last quantity (QtyPerSym), the instrument's default and the position rules
// of the settings.
#include <QString>

#include "core/global/OrderEntryWindowOps.h"

class CSettingsStore;

COrderEntryWindowOps::CHotKeyQtyInputs HotKeyQtyInputs(const CSettingsStore* store, const QString& symbol,
                                                       char instrument, qint32 position, const QString& sideText);
