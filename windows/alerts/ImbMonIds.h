/*
 * Numbers the string resources and the menu, control and window ids of one window within 64300 to
 * 64499: texts count up from 64300, the rest from 64400.
 */
#pragma once
// The Imbalance Monitor's texts: its column headings, status panes and filter file texts.
#include "platform/WindowMessages.h"

namespace ImbMonIds {

constexpr UINT IdRangeFirst = 64300;
constexpr UINT IdRangeLast = 64499;

enum ImbMonTexts : UINT {
    // The eight headings stay first and in the order of CImbMonRows::ColumnIds, because
    // CImbMonView::Heading adds the column id to this one: ColCurImb is 3 and gives 64303.
    IdsImbColTime = 64300,
    IdsImbColSym,
    IdsImbColExch,
    IdsImbColCurImb,
    IdsImbColRegImb,
    IdsImbColClrPrice,
    IdsImbColRefPrice,
    IdsImbColPairQty,
    IdsImbCaption,
    IdsImbNyBuy,
    IdsImbNySell,
    IdsImbFilterFiles,
    IdsImbFilterExt,
    IdsImbFilterInitial,
    IdsImbSaveChangesTo,
    IdsImbSaveCurrent,
    IdsImbUnableToOpen,
    IdsImbAllSymbols,
    IdsImbMultipleSymbols,
    IdsImbActions,
    IdsImbView,
    IdsImbSystem,
    IdsImbRestore,
    IdsImbMove,
    IdsImbSize,
    IdsImbMinimize,
    IdsImbMaximize,
    IdsImbExit,
    IdsImbExitAll,
};

enum ImbMonWindow : UINT {
    IddImbSymbolBar = 64400,
    IdcImbSymbol,
    IdcImbMultiSym,
    IdcImbSymbolList,
    IdwImbSymbolBar,
    IdrImbMenu,
    IdcImbMenuBar,
    IdcImbSymbolBarCmd,
    IdcImbHeader,
    IdcImbSetLinkSymbol,
};

} // namespace ImbMonIds
