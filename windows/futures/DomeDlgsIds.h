/*
 * Gives the settings dialog's templates, controls and texts, and the hot keys' messages, fixed
 * resource numbers within one block. The code and the resource script must agree on these values,
 * so a number changed on one side has to change on the other.
 */
#pragma once
// The futures ladder's settings dialog: its two templates (ladder and book layout), controls and
// texts. DomeDlgs.rc beside this file names them.
#include "platform/WindowMessages.h"

namespace DomeDlgsIds {

// Both ends are inclusive, and the last text below already sits on 51799. A new id has to take a
// gap, such as 51702 to 51709, 51749, 51756 to 51759 or 51765, or the range must grow.
constexpr UINT IdRangeFirst = 51700;
constexpr UINT IdRangeLast = 51799;

// The enums are unscoped with UINT as their base, so their names convert to a plain resource
// number without a cast.
enum DomeDlgsResources : UINT {
    IddDomeSettingsLadder = 51700,
    IddDomeSettingsBook = 51701,
};

// The values are written out one by one, so inserting a control does not shift those after it.
enum DomeDlgsControls : UINT {
    IdcDsColumns = 51710,
    IdcDsQty1 = 51711,
    IdcDsQty2 = 51712,
    IdcDsQty3 = 51713,
    IdcDsQty4 = 51714,
    IdcDsQty5 = 51715,
    IdcDsQty6 = 51716,
    IdcDsDefQty = 51717,
    IdcDsPlaySound = 51718,
    IdcDsSoundFile = 51719,
    IdcDsBrowseSound = 51720,
    IdcDsBrokerCode = 51721,
    IdcDsBrokerName = 51722,
    IdcDsAutosize = 51723,
    IdcDsTheme = 51724,
    IdcDsTheme1 = 51725,
    IdcDsTheme2 = 51726,
    IdcDsTheme3 = 51727,
    IdcDsTheme4 = 51728,
    IdcDsTheme5 = 51729,
    IdcDsTheme6 = 51730,
    IdcDsThemeText = 51731,
    IdcDsGridBack = 51732,
    IdcDsGridText = 51733,
    IdcDsGridLines = 51734,
    IdcDsLastBack = 51735,
    IdcDsLastText = 51736,
    IdcDsBidBack = 51737,
    IdcDsBidText = 51738,
    IdcDsAskBack = 51739,
    IdcDsAskText = 51740,
    IdcDsHilite1 = 51741,
    IdcDsHilite2 = 51742,
    IdcDsHilite3 = 51743,
    IdcDsHilite4 = 51744,
    IdcDsHilite5 = 51745,
    IdcDsShowGrid = 51746,
    IdcDsFont = 51747,
    IdcDsFontText = 51748,
    // labels and groups that belong to one layout
    IdcDsQtyGroup = 51750,
    IdcDsGridGroup = 51751,
    IdcDsDefaultsGroup = 51752,
    IdcDsColorsGroup = 51753,
    IdcDsHiliteGroup = 51754,
    IdcDsColumnsLabel = 51755,
};

// Texts share the number block with the controls and templates above, and no value is used twice
// across the three enums.
enum DomeDlgsStrings : UINT {
    IdsDsCurrentPos = 51760,
    IdsDsQtyNegative = 51761,
    IdsDsCaption = 51762,
    IdsDsSelectSound = 51763,
    IdsDsGeneralSettings = 51764,
    IdsDsSoundFilter = 51766,
    IdsDsSoundExt = 51767,
    IdsDsDefault = 51768,
    IdsDsFontText = 51769,
    IdsDsFontBold = 51770,
    IdsDsFontItalic = 51771,
    IdsDsThemeClassic = 51772,
    IdsDsThemeSoft = 51773,
    IdsDsThemeDark = 51774,
    IdsDsThemeNeon = 51775,
    IdsDsThemeOcean = 51776,
    IdsDsThemeStorm = 51777,
    IdsDsThemeFog = 51778,
    IdsDsThemeCopper = 51779,
    IdsDsThemeGold = 51780,
    IdsDsThemeLava = 51781,
    IdsDsThemeCustom = 51782,
    IdsDsEnterInteger = 51783,
    // the hot keys
    IdsDhkInvalidQty = 51784,
    IdsDhkNoSymbol = 51785,
    IdsDhkNoDest = 51786,
    IdsDhkNoAccount = 51787,
    IdsDhkAccountNotValid = 51788,
    IdsDhkNoTif = 51789,
    IdsDhkNoSide = 51790,
    IdsDhkInvalidLimit = 51791,
    IdsDhkInvalidStop = 51792,
    IdsDhkUnknownPrice = 51793,
    IdsDhkAlgo = 51794,
    IdsDhkInvalidCaption = 51795,
    IdsDhkRepeatAsk = 51796,
    IdsDhkRepeatCaption = 51797,
    IdsDhkOutsideAsk = 51798,
    IdsDhkOutsideCaption = 51799,
};

} // namespace DomeDlgsIds
