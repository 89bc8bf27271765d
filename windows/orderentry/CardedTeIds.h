#pragma once
// The Carded Trade Entry window, its list editor and its defaults dialog: menu, forms, fields and
// texts. CardedTe.rc beside this file names them; the resource compiler checks every id against the
// range.
#include "platform/WindowMessages.h"

namespace CardedTeIds {

constexpr UINT IdRangeFirst = 52800;
constexpr UINT IdRangeLast = 52999;

enum CardedTeResources : UINT {
    IddCardedTeView = 52800,
    IddCteList,
    IddCteSettings,
    IdrCardedTeMenu,
};

// ---- the form's fields
enum CardedTeControls : UINT {
    IdcCteSide = 52810,
    IdcCteBot,
    IdcCteSld,
    IdcCteQty,
    IdcCteQtySpin,
    IdcCteSymbol,
    IdcCteSymbolList,
    IdcCtePrice,
    IdcCtePriceSpin,
    IdcCteContra,
    IdcCteContraList,
    IdcCteAcronym,
    IdcCteAccount,
    IdcCteClear,
    IdcCteSend,
    // the quantity keypad: digits 1 to 9, then 0, 00, 000, back and clear
    IdcCteQtyKey1 = 52830,
    IdcCteQtyKey2,
    IdcCteQtyKey3,
    IdcCteQtyKey4,
    IdcCteQtyKey5,
    IdcCteQtyKey6,
    IdcCteQtyKey7,
    IdcCteQtyKey8,
    IdcCteQtyKey9,
    IdcCteQtyKey0,
    IdcCteQtyKey00,
    IdcCteQtyKey000,
    IdcCteQtyBack,
    IdcCteQtyClear,
    // the price keypad: digits 1 to 9, then 0, the point, back and clear
    IdcCtePriceKey1 = 52850,
    IdcCtePriceKey2,
    IdcCtePriceKey3,
    IdcCtePriceKey4,
    IdcCtePriceKey5,
    IdcCtePriceKey6,
    IdcCtePriceKey7,
    IdcCtePriceKey8,
    IdcCtePriceKey9,
    IdcCtePriceKey0,
    IdcCtePriceDot,
    IdcCtePriceBack,
    IdcCtePriceClear,
};

// ---- the list editor and the defaults dialog
enum CteDialogControls : UINT {
    IdcCteListEntry = 52870,
    IdcCteListKeyboard,
    IdcCteListAdd,
    IdcCteListItems,
    IdcCteListRemove,
    IdcCteListRemoveAll,
    IdcCteListLoad,
    IdcCteListSave,
    IdcCteListOk,
    IdcCteSetQty = 52885,
    IdcCteSetSymbol,
    IdcCteSetContra,
    IdcCteSetAcronym,
    IdcCteSetAccount,
};

// ---- the menu's own commands (the others are the base frame's)
enum CardedTeCommands : UINT {
    CmdCteSymbolList = 52900,
    CmdCteContraList,
    CmdCteSettings,
    CmdCteSnapParent,
    CmdCteTopmost,
    CmdCteTabbed,
    CmdCteExit,
};

// ---- texts of the window's own
enum CardedTeStrings : UINT {
    IdsCteCaption = 52920,
    IdsCteSent,
    IdsCteEnterSide,
    IdsCteEnterQty,
    IdsCteEnterSymbol,
    IdsCteEnterPrice,
    IdsCteEnterAccount,
    IdsCteConfirmAdd,
    IdsCteRejected,
    IdsCteRejectedTitle,
    IdsCteNotConnected,
    IdsCteSymbolListCaption,
    IdsCteContraListCaption,
    IdsCteItemExists,
    IdsCteItemExistsCaption,
    IdsCteRemoveAll,
    IdsCteRemoveAllCaption,
    IdsCteUnableToOpen,
    IdsCteFileFilter,
    IdsCteRoute,
};

} // namespace CardedTeIds
