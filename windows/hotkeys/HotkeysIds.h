#pragma once
// The hot-key and order-entry settings family's ids: dialog templates, controls, commands
// and texts of its pages and editors, each under its name.
#include "platform/WindowMessages.h"

namespace HotkeysIds {
} // namespace HotkeysIds

// ---- Destinations and Listing Exchanges pages, destination keys, custom routing (oedests)
namespace HotkeysIds {
// Dialog templates.
constexpr UINT IDD_ADD_EDIT_DEST_KEY = 185;
constexpr UINT IDD_CUSTOM_ROUTING = 180;
constexpr UINT IDD_ADD_EDIT_ROUTE = 181;
constexpr UINT IDM_OES_ROUTING = 308;
// Controls shared by the list editors.
constexpr UINT IDC_OES_ADD = 1090;
constexpr UINT IDC_OES_EDIT = 1091;
constexpr UINT IDC_OES_DELETE = 1092;
constexpr UINT IDC_OES_DELETE_ALL = 1093;
// Texts.
constexpr UINT IDS_OES_DEFAULT = 2600;
constexpr UINT IDS_OES_COL_VIEW = 2614;
constexpr UINT IDS_OES_COL_DEST = 2728;
constexpr UINT IDS_OES_COL_TIF = 2739;
constexpr UINT IDS_OES_SELECT_DESTINATION = 2896;
constexpr UINT IDS_OES_ALL_OR_NONE = 2913;
constexpr UINT IDS_OES_COL_MAKER = 3505;
constexpr UINT IDS_OES_DELETE_ALL_ASK = 3508;
constexpr UINT IDS_OES_COL_ACCOUNT = 3552;
constexpr UINT IDS_OES_ANY = 3572;
constexpr UINT IDS_OES_ADD_DEST_KEY = 4439;
constexpr UINT IDS_OES_DEST_HAS_KEY = 4444;
constexpr UINT IDS_OES_ORDER_QTY = 4449;
constexpr UINT IDS_OES_ADD_ROUTE = 4460;
constexpr UINT IDS_OES_EDIT_ROUTE = 4461;
constexpr UINT IDS_OES_SELECT_MAKER = 4462;
constexpr UINT IDS_OES_ROUTE_CAPTION = 4463;
constexpr UINT IDS_OES_SELECT_ROUTE = 4464;
constexpr UINT IDS_OES_MAKER_HAS_ROUTE = 4465;
constexpr UINT IDS_OES_COL_ROUTE_TO = 4467;
constexpr UINT IDS_OES_COL_MINQTY = 4584; // then DisplayQty ... KeepOnBook up to 4592
constexpr UINT IDS_OES_COL_INST = 4593;
constexpr UINT IDS_OES_COL_LISTEXCH = 4595;
constexpr UINT IDS_OES_COL_COVERDEST = 4596;
constexpr UINT IDS_OES_LISTEXCH_CAPTION = 4597;
constexpr UINT IDS_OES_LISTEXCH_DUPLICATE = 4598;
constexpr UINT IDS_OES_EDIT_DEST_KEY = 4639;
constexpr UINT IDS_OES_SELECT_KEY = 4640;
constexpr UINT IDS_OES_DEST_KEY_CAPTION = 4641;
constexpr UINT IDS_OES_KEY_ASSIGNED = 4642;
constexpr UINT IDS_OES_OTHER_LISTED = 5708;
constexpr UINT IDS_OES_OTHER_OTC = 5709;
} // namespace HotkeysIds
