/*
 * Adds no code of its own but ties the shared dialog's template, control and text numbers to this
 * family's resource ids at compile time, so a number changed on one side alone stops the build.
 */
#pragma once
// The Level I window's local order entry settings: the shared order defaults dialog on this
// family's template (dialog 202, OeSettings.rc), whose ids must stay the dialog's.
#include "controls/OeSettingsDlg.h"
#include "windows/orderentry/OeSettingsIds.h"

static_assert(COeSettingsDlg::TemplateId == OeSettingsIds::IddOeSettingsDlg);
// The two sides come from different enums, so both are cast to UINT and compared as plain numbers;
// IdQtyToOpen, for example, has to equal 1243. Only the pairs listed here are checked, so a
// control added to the dialog needs its own pair. The labels IdcOeIncLabel and IdcOeCloseLabel are
// not among them.
static_assert(UINT(COeSettingsDlg::IdQtyToOpen) == OeSettingsIds::IdcOeQtyToOpen &&
              UINT(COeSettingsDlg::IdFlatPrice) == OeSettingsIds::IdcOeFlatPrice &&
              UINT(COeSettingsDlg::IdQtyToInc) == OeSettingsIds::IdcOeQtyToInc &&
              UINT(COeSettingsDlg::IdQtyToClose) == OeSettingsIds::IdcOeQtyToClose &&
              UINT(COeSettingsDlg::IdCloseUnit) == OeSettingsIds::IdcOeCloseUnit &&
              UINT(COeSettingsDlg::IdQtyChoice) == OeSettingsIds::IdcOeQtyChoice &&
              UINT(COeSettingsDlg::IdPriceDef) == OeSettingsIds::IdcOePriceDef &&
              UINT(COeSettingsDlg::IdPriceAsNum) == OeSettingsIds::IdcOePriceAsNum &&
              UINT(COeSettingsDlg::IdUpdatePrice) == OeSettingsIds::IdcOeUpdatePrice &&
              UINT(COeSettingsDlg::IdBuyStp) == OeSettingsIds::IdcOeBuyStp &&
              UINT(COeSettingsDlg::IdSellStp) == OeSettingsIds::IdcOeSellStp &&
              UINT(COeSettingsDlg::IdBuyPrice) == OeSettingsIds::IdcOeBuyPrice &&
              UINT(COeSettingsDlg::IdSellPrice) == OeSettingsIds::IdcOeSellPrice &&
              UINT(COeSettingsDlg::IdAccount) == OeSettingsIds::IdcOeAccount &&
              UINT(COeSettingsDlg::IdDestination) == OeSettingsIds::IdcOeDestination &&
              UINT(COeSettingsDlg::IdDefListed) == OeSettingsIds::IdcOeDefListed &&
              UINT(COeSettingsDlg::IdDefOtc) == OeSettingsIds::IdcOeDefOtc &&
              UINT(COeSettingsDlg::IdSetToGlobal) == OeSettingsIds::IdcOeSetToGlobal);
// Of the texts numbered 2825 to 2833, this compares the first two and the last; a change to 2827
// through 2832 passes unnoticed here. The three words at the end are marked as held by another
// script, so their numbers have to agree with that one too.
static_assert(UINT(COeSettingsDlg::IdsQtyToOpen) == OeSettingsIds::IdsOeMsgQtyToOpen &&
              UINT(COeSettingsDlg::IdsLevelOneCaption) == OeSettingsIds::IdsOeCaption &&
              UINT(COeSettingsDlg::IdsSellPrice) == OeSettingsIds::IdsOeMsgSellPrice &&
              UINT(COeSettingsDlg::IdsBalance) == OeSettingsIds::IdsOeBalance &&
              UINT(COeSettingsDlg::IdsShares) == OeSettingsIds::IdsOeShares &&
              UINT(COeSettingsDlg::IdsPercent) == OeSettingsIds::IdsOePercent);
