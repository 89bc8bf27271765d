/*
 * Numbers the resources and texts of the book of brokers in one run from 65400, so that menus,
 * dialogs, controls and strings share a single range. After the first, a value follows from its
 * place in the list, and an entry put in the middle renumbers those after it.
 */
#pragma once
// The book of brokers' ids: its menu, form, grid and texts.
#include "platform/WindowMessages.h"

namespace BobIds {

constexpr UINT IdRangeFirst = 65400;
// The list now ends at 65454, which leaves 65455 to 65469 for more entries.
constexpr UINT IdRangeLast = 65469;

enum BobIdList : UINT {
    IdrBobMenu = 65400,
    IdrBobRowMenu,
    IddBobForm,
    IdcBobSymbolLabel,
    IdcBobSymbol,
    IdcBobBrokerLabel,
    IdcBobBroker,
    IdcBobBrokerName,
    IdwBobGrid,
    IdcBobExportAll,
    IdcBobExportSelected,
    IdcBobCopy,
    IdcBobSelectAll,
    IdcBobMenuBar,
    IdcBobBrokerCodes,
    IdcBobBrokerLookup,
    IdcBobExit,
    IdcBobSettings,
    // the settings dialog
    IddBobSettings,
    IdcBobsBack,
    IdcBobsText,
    IdcBobsFont,
    IdcBobsFontText,
    IdcBobsColumns,
    IdcBobsDefaults,
    IdsBobsDefault,
    IdsBobsFontText,
    IdsBobsBold,
    IdsBobsItalic,
    IdsBobsColBrokerCode,
    // column headings, in column order
    IdsBobColSymbol,
    // Headings are loaded as IdsBobColSymbol plus the column's type, so this run must keep the
    // order of CBobRows::Column.
    IdsBobColBrokerName,
    IdsBobColCode,
    IdsBobColBuyNop,
    IdsBobColBuyVol,
    IdsBobColBuyAvg,
    IdsBobColSellNop,
    IdsBobColSellVol,
    IdsBobColSellAvg,
    IdsBobColBalQty,
    IdsBobColBalVol,
    IdsBobColVol,
    IdsBobExportFilter,
    IdsBobExportFailed,
    IdsBobExported,
    IdsBobMenuActions,
    IdsBobMenuView,
    IdsBobMenuSystem,
    IdsBobMenuRestore,
    IdsBobMenuMove,
    IdsBobMenuSize,
    IdsBobMenuMinimize,
    IdsBobMenuMaximize,
    IdsBobMenuExit,
    IdsBobMenuExitAll,
};

} // namespace BobIds
