#pragma once
// The Level I window's local order entry settings: the shared order defaults dialog on this
// family's template (dialog 202, OeSettings.rc), whose ids must stay the dialog's.
#include "controls/OeSettingsDlg.h"
#include "windows/orderentry/OeSettingsIds.h"

static_assert(COeSettingsDlg::TemplateId == OeSettingsIds::IddOeSettingsDlg);
static_assert(COeSettingsDlg::IdQtyToOpen == OeSettingsIds::IdcOeQtyToOpen &&
              COeSettingsDlg::IdFlatPrice == OeSettingsIds::IdcOeFlatPrice &&
              COeSettingsDlg::IdQtyToInc == OeSettingsIds::IdcOeQtyToInc &&
              COeSettingsDlg::IdQtyToClose == OeSettingsIds::IdcOeQtyToClose &&
              COeSettingsDlg::IdCloseUnit == OeSettingsIds::IdcOeCloseUnit &&
              COeSettingsDlg::IdQtyChoice == OeSettingsIds::IdcOeQtyChoice &&
              COeSettingsDlg::IdPriceDef == OeSettingsIds::IdcOePriceDef &&
              COeSettingsDlg::IdPriceAsNum == OeSettingsIds::IdcOePriceAsNum &&
              COeSettingsDlg::IdUpdatePrice == OeSettingsIds::IdcOeUpdatePrice &&
              COeSettingsDlg::IdBuyStp == OeSettingsIds::IdcOeBuyStp &&
              COeSettingsDlg::IdSellStp == OeSettingsIds::IdcOeSellStp &&
              COeSettingsDlg::IdBuyPrice == OeSettingsIds::IdcOeBuyPrice &&
              COeSettingsDlg::IdSellPrice == OeSettingsIds::IdcOeSellPrice &&
              COeSettingsDlg::IdAccount == OeSettingsIds::IdcOeAccount &&
              COeSettingsDlg::IdDestination == OeSettingsIds::IdcOeDestination &&
              COeSettingsDlg::IdDefListed == OeSettingsIds::IdcOeDefListed &&
              COeSettingsDlg::IdDefOtc == OeSettingsIds::IdcOeDefOtc &&
              COeSettingsDlg::IdSetToGlobal == OeSettingsIds::IdcOeSetToGlobal);
static_assert(COeSettingsDlg::IdsQtyToOpen == OeSettingsIds::IdsOeMsgQtyToOpen &&
              COeSettingsDlg::IdsLevelOneCaption == OeSettingsIds::IdsOeCaption &&
              COeSettingsDlg::IdsSellPrice == OeSettingsIds::IdsOeMsgSellPrice &&
              COeSettingsDlg::IdsBalance == OeSettingsIds::IdsOeBalance &&
              COeSettingsDlg::IdsShares == OeSettingsIds::IdsOeShares &&
              COeSettingsDlg::IdsPercent == OeSettingsIds::IdsOePercent);
