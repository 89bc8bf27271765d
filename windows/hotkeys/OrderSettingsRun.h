#pragma once
// The "Settings..." run (the settings store's runner, given by the family's registration):
// the sheet and its eighteen pages built, filled from the store, the cache and the files,
// shown modally; after OK the propagation question, every page written back in the run's
// order, the destinations and listing exchanges into the cache and their files, the hot keys
// and accelerators, and every window and satellite told. ".\$JuxHotKey.tmp" is deleted
// whatever the outcome.
#include <QString>

#include "app/settings/SettingsStore.h"
#include "windows/hotkeys/HotkeysIds.h"

namespace OrderSettingsRun {
// Resource strings of the run.
enum Texts : unsigned {
    TextCaption = HotkeysIds::IdsSettingsRunCaption,                       // "%s Settings"
    TextPropagationCaption = HotkeysIds::IdsSettingsRunPropagationCaption, // "Propagation Confirmation"
    TextSelectSubcategory = HotkeysIds::IdsSettingsRunSelectSubcategory,   // "Please select a subcategory."
};

// What the trader chose for the changed order defaults.
enum class Propagation { Cancel, Save, SaveAndPropagate };

// The propagation question: asked only when "Propagate" is ticked and some default changed
// (Yes/No/Cancel); otherwise the settings are saved without propagating.
Propagation AskPropagation(bool propagateTicked, const CSettingsStore::COrderDefaults& before,
                           const CSettingsStore::COrderDefaults& after, bool futures);

void Run(CSettingsStore& store);
} // namespace OrderSettingsRun
