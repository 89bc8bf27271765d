#pragma once
// The "Level II Settings" sheet of a Level II window: its two pages filled from the window's settings
// record, run modally, and on OK the record takes the pages' working copies back (the filter set is
// reloaded and the derived values recomputed). The window then applies the font, rebuilds its grids
// and subscribes again; Cancel changes nothing but what the filter dialogs did at once.
#include <QFont>
#include <functional>

class CL2GeneralPg;
class CL2LevelTwoPg;
class CL2ViewSettings;
class CSettingsStore;
class CWnd;

struct CL2SettingsRun {
    CWnd* parent = nullptr;
    const CSettingsStore* store = nullptr; // global precision and route type
    QFont font;                            // in: the grids' font; out after OK: the chosen one
    QFont defaultFont;                     // the program's default font (Restore Defaults)
    bool manager = false;
    // Lets a test or the caller drive the sheet (called with both pages before it runs modally).
    std::function<void(CL2GeneralPg&, CL2LevelTwoPg&)> beforeRun;
    // What Apply does after the record took the pages (as after OK); Apply is lit only with it.
    std::function<void()> applied;
};

// True when the sheet ended with OK and the record took the pages' values.
bool RunLevelTwoSettings(CL2SettingsRun& run, CL2ViewSettings& settings);
// The pages' working copies from the record, and back (what RunLevelTwoSettings does around the sheet).
void FillLevelTwoPages(const CL2ViewSettings& s, CL2GeneralPg& general, CL2LevelTwoPg& display);
void TakeLevelTwoPages(const CL2GeneralPg& general, const CL2LevelTwoPg& display, CL2ViewSettings& s);
