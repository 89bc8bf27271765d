#pragma once
// The chart window's ids (Chart.rc): 64000-64399 of the charts family.
#include "platform/WindowMessages.h"

namespace ChartWinIds {

constexpr UINT IdRangeFirst = 64000;
constexpr UINT IdRangeLast = 64399;

enum ChartIds : UINT {
    // menus and templates
    IdrChartMenu = 64000, // Actions, Chart, Interval
    IdrChartContext,      // SERIES, OBJECT, YSCALE
    IddChartBar,          // the toolbar
    IddChartEditSymbol,   // Edit Symbol
    IddChartAlert,        // Add/Edit Alert
    IddChartTriggered,    // Chart Alert
    IddChartData,         // Chart Data
    IddChartSettings,     // Chart Settings

    // toolbar controls
    IdcChartActions = 64020,
    IdcChartChart,
    IdcChartInterval,
    IdcChartIndicator,
    IdcChartAddIndicatorBtn,
    IdcChartSymbol,
    IdcChartAlertSource,
    IdcChartAlertAbove,
    IdcChartAlertBelow,
    IdcChartAlertRemove,
    IdcChartTrigIcon,
    IdcChartTrigLabel,
    IdcChartTrigValue,
    IdcChartTrigDismissAll,
    IdcChartTrigDisable,
    IdcChartDataGrid,
    IdcChartSetHorzGrid,
    IdcChartSetVertGrid,
    IdcChartSetLeftAxis,
    IdcChartSetLastBox,
    IdcChartSetUpDown,
    IdcChartSetSections,
    IdcChartSetPrevClose,
    IdcChartSetAntialias,
    IdcChartSetLineUpDown,
    IdcChartSetScrollNew,
    IdcChartSetTimeRange,
    IdcChartSetStart,
    IdcChartSetEnd,
    IdcChartSetShowExes,
    IdcChartSetTabBar,
    IdcChartSetSortTabs,

    // commands
    IdcMNewChart = 64060,
    IdcMLoadChart,
    IdcMSaveChart,
    IdcMSaveBitmap,
    IdcMEditSymbol,
    IdcMAddIndicator,
    IdcMLineHorizontal,
    IdcMLineTrend,
    IdcMBarCandle,
    IdcMBarOhlc,
    IdcMBarLine,
    IdcMInfoPanel,
    IdcMAllChartData,
    IdcMSaveDefault,
    IdcMPageLeft,
    IdcMScrollLeft,
    IdcMScrollRight,
    IdcMPageRight,
    IdcMScrollEnd,
    IdcMZoomIn,
    IdcMZoomOut,
    IdcMSeriesDelete,
    IdcMSeriesColor,
    IdcMObjectDelete,
    IdcMObjectColor,
    IdcMAddAlert,
    IdcMRemoveAlert,
    IdcMResetScale,
    IdcMPercent,
    IdcMShowExes,
    IdcMSettings,
    // the interval commands, in the order of the interval codes
    IdcMInterval0 = 64100,
    IdcMInterval1,
    IdcMInterval2,
    IdcMInterval3,
    IdcMInterval4,
    IdcMInterval5,
    IdcMInterval6,
    IdcMInterval7,
    IdcMInterval8,
    IdcMInterval9,
    IdcMInterval10,
    IdcMInterval11,
    IdcMInterval12,
    IdcMInterval13,
    IdcMInterval14,
    // the price styles 0-8
    IdcMPriceStyle0 = 64120,
    IdcMPriceStyle1,
    IdcMPriceStyle2,
    IdcMPriceStyle3,
    IdcMPriceStyle4,
    IdcMPriceStyle5,
    IdcMPriceStyle6,
    IdcMPriceStyle7,
    IdcMPriceStyle8,

    // strings
    IdsChartCaption = 64200,
    IdsChartVolume,
    IdsChartInvalidTime,
    IdsChartEnterSymbol,
    IdsChartEditChart,
    IdsChartDefaultsSaved,
    IdsChartDayChart,
    IdsChartBarChart,
    IdsChartMin,
    IdsChartHr,
    IdsChartDaily,
    IdsChartWeekly,
    IdsChartMonthly,
    IdsChartFilter,
    IdsChartBitmapFilter,
    IdsChartLineValue,
    IdsChartAlertCaption,
    IdsChartAlertNoSource,
    IdsChartAlertNoSide,
    IdsChartDataRecord,
    IdsChartDataDate,
    IdsChartNotLoaded,
    IdsChartInvalidRange,
    IdsChartSettingsCaption,
    // the interval names, in the order of the interval codes
    IdsChartInterval0 = 64250,
    IdsChartInterval1,
    IdsChartInterval2,
    IdsChartInterval3,
    IdsChartInterval4,
    IdsChartInterval5,
    IdsChartInterval6,
    IdsChartInterval7,
    IdsChartInterval8,
    IdsChartInterval9,
    IdsChartInterval10,
    IdsChartInterval11,
    IdsChartInterval12,
    IdsChartInterval13,
    IdsChartInterval14,
    // the studies' names, in the order of the control's study list
    IdsChartStudy0 = 64280,
    IdsChartStudy1,
    IdsChartStudy2,
    IdsChartStudy3,
    IdsChartStudy4,
    IdsChartStudy5,
};

} // namespace ChartWinIds
