#pragma once
// The RSS reader: its menu (644), the panes' context menus (105), the feed dialogs (767 to 769)
// and the settings dialog (770), with their texts. The scripts beside this file name them; an id
// marked [runtime] is a text another script of the product holds.
#include "platform/WindowMessages.h"

namespace RssIds {

constexpr UINT IdRangeFirst = 100;
constexpr UINT IdRangeLast = 65535;

enum RssMenuIds : UINT {
    IdrRssMenu = 644,
    IdrRssContextMenu = 105,
    IdcRssManage = 40001,
    IdcRssRefresh = 40002,
    IdcRssMenuBar = 32804,
    IdcRssSettings = 40010,
    IdcRssOpen = 40011,
    IdcRssMarkUnread = 40012,
    IdcRssMarkRead = 40013,
    IdcRssRenameChannel = 40014,
    IdcRssDeleteChannel = 40015,
    IdcRssDeleteItems = 40016,
};

enum RssDialogIds : UINT {
    IddRssManage = 767,
    IddRssAdd = 768,
    IddRssEdit = 769,
    IddRssSettings = 770,
    IdcRssFeedList = 2309,
    IdcRssAdd = 1090,
    IdcRssEdit = 1091,
    IdcRssDelete = 1092,
    IdcRssLocation = 1001,
    IdcRssEditName = 1670,
    IdcRssEditLocation = 1002,
    IdcRssColumns = 1650,
    IdcRssChannelText = 1011,
    IdcRssChannelBack = 1004,
    IdcRssItemText = 1013,
    IdcRssItemBack = 1012,
    IdcRssPreviewText = 1018,
    IdcRssPreviewBack = 1017,
    IdcRssChannelFont = 1014,
    IdcRssChannelFontButton = 1008,
    IdcRssItemFont = 1015,
    IdcRssItemFontButton = 1006,
    IdcRssBold = 1020,
    IdcRssItalic = 1021,
    IdcRssRefreshChoice = 1019,
    IdcRssCacheDays = 1025,
    IdcRssCacheSpin = 1024,
    IdcRssDefaults = 1041,
};

enum RssTexts : UINT {
    IdsRssFeeds = 6693,         // [runtime] "RSS Feeds"
    IdsRssError = 2923,         // [runtime] "Error"
    IdsRssDefaultColour = 2600, // [runtime] "Default"
    IdsRssExists = 6671,
    IdsRssCannotProcess = 6672,
    IdsRssDeleteAsk = 6673,
    IdsRssDeleteCaption = 6674,
    IdsRssColUrl = 6675,
    IdsRssViewFull = 6676,
    IdsRssColDate = 6677,
    IdsRssColTitle = 6678,
    IdsRssAddCaption = 6679,
    IdsRssEnterLocation = 6680,
    IdsRssCacheError = 6681,
    IdsRssColChannel = 6695,
    IdsRssAllChannels = 6696,
    IdsRssMinutes10 = 6701,
    IdsRssMinutes30 = 6702,
    IdsRssHour1 = 6703,
    IdsRssMinute1 = 6727,
    IdsRssMinutes5 = 6488,
    IdsRssCacheRange = 7459,
    IdsRssColDescription = 57700,
    IdsRssColName,
    IdsRssFeedsCaption,
    IdsRssFontText,
    IdsRssFontBold,
    IdsRssFontItalic,
    IdsRssActions,
    IdsRssView,
    IdsRssSystem,
    IdsRssRestore,
    IdsRssMove,
    IdsRssSize,
    IdsRssMinimize,
    IdsRssMaximize,
    IdsRssClose,
    IdsRssExit,
    IdsRssExitAll,
};

} // namespace RssIds
