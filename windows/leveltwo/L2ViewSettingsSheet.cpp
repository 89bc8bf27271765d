/*
 * Carries the settings of a Level II window into two property pages, runs them in a modal sheet
 * and copies the edits back. The record passed in stays as it was until Apply or OK takes the
 * pages, so a plain Cancel needs no undo. Nothing is written to a settings file here; storing the
 * record is left to the caller.
 */
#include "windows/leveltwo/L2ViewSettingsSheet.h"

#include "controls/PageUtil.h"
#include "controls/SwSettingsSheet.h"
#include "platform/ResourceIds.h"
#include "windows/leveltwo/L2GeneralPg.h"
#include "windows/leveltwo/L2LevelTwoPg.h"
#include "windows/leveltwo/L2ViewSettings.h"

void FillLevelTwoPages(const CL2ViewSettings& s, CL2GeneralPg& general, CL2LevelTwoPg& display)
{
    general.m_nTheme = s.m_nTheme;
    general.m_crTable = s.m_crTable;
    general.m_strPrecision = s.m_strLocalPrec;
    general.m_nButtonHilite = s.m_nButtonHilite;
    general.m_bHiliteAskPrice = s.m_bHiliteAskPrice;
    general.m_bHiliteAskSize = s.m_bHiliteAskSize;
    general.m_bHiliteBidPrice = s.m_bHiliteBidPrice;
    general.m_bHiliteBidSize = s.m_bHiliteBidSize;
    general.m_bHiliteLastPrice = s.m_bHiliteLastPrice;
    general.m_bGridLines = s.m_bGridLines;
    general.m_bFlipColors = s.m_bFlipColors;
    // The layouts go in through these two members, but the edited columns come back through
    // m_arrBidColumns and m_arrAskColumns.
    general.m_bidLayout = s.m_bidColumns;
    general.m_askLayout = s.m_askColumns;
    display.LoadFrom(s);
}

void TakeLevelTwoPages(const CL2GeneralPg& general, const CL2LevelTwoPg& display, CL2ViewSettings& s)
{
    s.m_nTheme = general.m_nTheme;
    s.m_crTable = general.m_crTable;
    s.m_strLocalPrec = general.m_strPrecision;
    s.m_nButtonHilite = general.m_nButtonHilite;
    s.m_bHiliteAskPrice = general.m_bHiliteAskPrice;
    s.m_bHiliteAskSize = general.m_bHiliteAskSize;
    s.m_bHiliteBidPrice = general.m_bHiliteBidPrice;
    s.m_bHiliteBidSize = general.m_bHiliteBidSize;
    s.m_bHiliteLastPrice = general.m_bHiliteLastPrice;
    s.m_bGridLines = general.m_bGridLines;
    s.m_bFlipColors = general.m_bFlipColors;
    // The pages supply columns 0 to 6 only; the last one, index 7, is reset to hidden with width 0
    // on every take.
    for (int i = 0; i < CL2ViewSettings::ColumnCount; ++i) {
        const bool saved = i < CL2ViewSettings::SavedColumns;
        s.m_bidColumns[size_t(i)] = saved ? general.m_arrBidColumns[size_t(i)] : CJuxColumn(CL2GeneralPg::ColHidden, 0);
        s.m_askColumns[size_t(i)] = saved ? general.m_arrAskColumns[size_t(i)] : CJuxColumn(CL2GeneralPg::ColHidden, 0);
    }
    display.SaveTo(s);
}

bool RunLevelTwoSettings(CL2SettingsRun& run, CL2ViewSettings& settings)
{
    CSwSettingsSheet sheet(PageUtil::Text(LevelTwoSettingsIds::IdsL2SettingsCaption, "Level II Settings"), run.parent);
    CL2GeneralPg general;
    CL2LevelTwoPg display;
    FillLevelTwoPages(settings, general, display);
    general.m_font = run.font;
    general.m_defaultFont = run.defaultFont;
    display.m_bManager = run.manager;
    display.m_pLive = &settings;
    sheet.AddPage(&general);
    sheet.AddPage(&display);
    if (run.beforeRun) run.beforeRun(general, display);
    // The copy comes first because the maker filter and the derived values, such as the price
    // scales, are computed from the fields just taken.
    const auto take = [&] {
        TakeLevelTwoPages(general, display, settings);
        run.font = general.m_font;
        settings.LoadMakerFilter(display.m_filterFolder);
        settings.Derive(run.store);
    };
    if (run.applied)
        sheet.SetApplyHandler([&] {
            take();
            run.applied();
            return true;
        });
    // False does not mean unchanged: after Apply and then Cancel, the record and run.font keep
    // what Apply took.
    if (sheet.DoModal() != IDOK) return false;
    take();
    return true;
}
