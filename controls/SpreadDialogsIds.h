#pragma once
// The formula spread dialogs (SpreadDialogs.rc): the spread list, one spread's definition and its
// name, their context menu and their texts.
#include "platform/WindowMessages.h"

namespace SpreadDialogsIds {

// Every id below lies in this range (the resource compiler checks it).
constexpr UINT IdRangeFirst = 1;
constexpr UINT IdRangeLast = 65535;

enum Templates : UINT {
    IdrSpreadListMenu = 57490,
    IddSpreadList = 285,
    IddSpread = 286,
    IddSpreadName = 287,
};

enum SpreadListControls : UINT {
    IdcSpreadAdd = 1090,
    IdcSpreadEdit = 1091,
    IdcSpreadDelete = 1092,
    IdcSpreadDeleteAll = 1093,
    IdcSpreadList = 1094,
};

enum SpreadControls : UINT {
    IdcSpreadConstant = 1077,
    IdcSpreadConstant1 = 1078,
    IdcSpreadData1 = 1079,
    IdcSpreadSymbol1 = 1080,
    IdcSpreadOperator = 1081,
    IdcSpreadConstant2 = 1082,
    IdcSpreadData2 = 1083,
    IdcSpreadSymbol2 = 1084,
    IdcSpreadFinal = 1085,
    IdcSpreadPreview = 1086,
    IdcSpreadOperator1 = 1087,
    IdcSpreadOperator2 = 1088,
    IdcSpreadNameText = 1098,
    IdcSpreadChangeName = 1109,
    IdcSpreadPrefix = 1110,
    IdcSpreadSuffix = 1111,
};

enum SpreadTexts : UINT {
    IdsSpreadColName = 57400,
    IdsSpreadColEquation,
    IdsSpreadAddCaption,
    IdsSpreadEditCaption,
    IdsSpreadDeleteAllAsk,
    IdsSpreadDeleteAllCaption,
    IdsSpreadNoName,
    IdsSpreadNoSymbol1,
    IdsSpreadNoSymbol2,
    IdsSpreadNoData1,
    IdsSpreadNoData2,
    IdsSpreadNoOperator1,
    IdsSpreadNoOperator2,
    IdsSpreadNoOperator,
    IdsSpreadNoFinal,
    IdsSpreadBadConstant1,
    IdsSpreadBadConstant2,
    IdsSpreadBadConstant,
    IdsSpreadExists,
    IdsSpreadListCaption,
    IdsSpreadCannotWrite,
    IdsSpreadNameCaption,
    IdsSpreadNoPrefix,
    IdsSpreadNoSuffix,
    IdsSpreadNameTooLong,
    IdsSpreadNameComma,
    IdsSpreadBadNumber,
    // The price fields by code (0-6): "Last" ... "Close".
    IdsSpreadFieldFirst = 57440,
    // The leg and combine operators by code (0-3): "Minus" ... "Divided by".
    IdsSpreadOperatorFirst = 57450,
    // The final operations by code (0-3): "Multiply by" ... "Subtract".
    IdsSpreadFinalFirst = 57460,
};

} // namespace SpreadDialogsIds
