/*
 * Builds the form that the constructor hands to COeSettingsDlg, and checks at compile time that
 * the control ids agree.
 */
#include "windows/leveltwo/L2OeSettingsDlg.h"

#include "windows/leveltwo/L2BarsIds.h"

// The classes and L2BarsIds each state these ids; a mismatch stops the build instead of leaving a
// control unconnected.
static_assert(CL2OeSettingsDlg::TemplateId == L2BarsIds::IddL2OeSettings);
static_assert(CL2OeSettingsDlg::IdPriceDef == L2BarsIds::IdcL2OePriceDef);
static_assert(UINT(COeSettingsDlg::IdQtyToOpen) == L2BarsIds::IdcL2OeQtyToOpen &&
              UINT(COeSettingsDlg::IdBuyPrice) == L2BarsIds::IdcL2OeBuyPrice &&
              UINT(COeSettingsDlg::IdDestination) == L2BarsIds::IdcL2OeDestination &&
              UINT(COeSettingsDlg::IdSetToGlobal) == L2BarsIds::IdcL2OeSetToGlobal);

COeSettingsDlg::CForm CL2OeSettingsDlg::LevelTwoForm()
{
    CForm form;
    form.templateId = TemplateId;
    form.captionText = L2BarsIds::IdsL2OeSettingsCaption;
    form.caption = "Level II Order Entry Settings";
    form.priceDefId = IdPriceDef;
    form.preferences = false;
    return form;
}
