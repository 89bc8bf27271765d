#pragma once
// The news window's ids (News.rc): its menus, symbol bar, dialogs and texts. Its range,
// 63400-63599, holds no id of the application or of another family.
#include "platform/WindowMessages.h"

namespace NewsIds {

constexpr UINT IdRangeFirst = 63400;
constexpr UINT IdRangeLast = 63599;

enum NewsIdValues : UINT {
    IdrNewsMenu = 63400,
    IdrNewsPopups,
    IddNewsSymbolBar,
    IdwNewsSymbolBar,
    IddNewsSettings,
    IddNewsServices,
    IddNewsSymbolList,
    // the menu's commands
    IdcNewsOpenStory = 63410,
    IdcNewsPrint,
    IdcNewsPrintPreview,
    IdcNewsPrintSetup,
    IdcNewsCopy,
    IdcNewsSelectAll,
    IdcNewsMenuBar,
    IdcNewsSymbolBarShown,
    IdcNewsSymbolListCmd,
    IdcNewsSettingsCmd,
    // the symbol bar
    IdcNewsSymbol = 63430,
    IdcNewsAdd,
    IdcNewsRemove,
    IdcNewsRemoveAll,
    // the settings dialog
    IdcNewsColumns = 63440,
    IdcNewsHeadBack,
    IdcNewsHeadText,
    IdcNewsHotBack,
    IdcNewsStoryBack,
    IdcNewsStoryText,
    IdcNewsHeadFontText,
    IdcNewsHeadFont,
    IdcNewsStoryFontText,
    IdcNewsStoryFont,
    IdcNewsBothPanes,
    IdcNewsMultiSym,
    IdcNewsServiceFilter,
    IdcNewsServicesBtn,
    // the services dialog
    IdcNewsPattern = 63460,
    IdcNewsPatterns,
    IdcNewsPatternAdd,
    IdcNewsPatternDelete,
    IdcNewsPatternDeleteAll,
    IdcNewsShowServices,
    IdcNewsHideServices,
    // the symbol list dialog
    IdcNewsListEdit = 63470,
    IdcNewsListBox,
    IdcNewsListAdd,
    IdcNewsListRemove,
    IdcNewsListRemoveAll,
};

enum NewsTexts : UINT {
    IdsNewsColDateTime = 63500,
    IdsNewsColHeadline,
    IdsNewsColSyms,
    IdsNewsColSrvc,
    IdsNewsColSeq,
    IdsNewsAllSymbols,
    IdsNewsMultipleSymbols,
    IdsNewsSyms,
    IdsNewsRemoveAllSymbols,
    IdsNewsRemoveAllSymbolsCaption,
    IdsNewsSymbolOnList,
    IdsNewsSymbolListCaption,
    IdsNewsItemOnList,
    IdsNewsItemExists,
    IdsNewsDeleteAll,
    IdsNewsDeleteAllCaption,
    IdsNewsDefault,
    IdsNewsFontText,
    IdsNewsFontBold,
    IdsNewsFontItalic,
    IdsNewsActions,
    IdsNewsEdit,
    IdsNewsView,
    IdsNewsSystem,
    IdsNewsRestore,
    IdsNewsMove,
    IdsNewsSize,
    IdsNewsMinimize,
    IdsNewsMaximize,
    IdsNewsExit,
    IdsNewsExitAll,
    IdsNewsCaption,
    IdsNewsPrintCaption,
};

} // namespace NewsIds
