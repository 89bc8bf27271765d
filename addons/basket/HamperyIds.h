/*
 * Gives the frame and its client window one set of numbers for controls, menu commands and timers,
 * with controls from 1001, commands from 2001 and timers counted on their own.
 */
#pragma once
// The basket window's control, command and timer ids.
#include <QtGlobal>

namespace HamperyIds {

constexpr int Account = 1001;
constexpr int Delta = 1002;
constexpr int DeltaUpDown = 1003;
constexpr int Multiplier = 1004;
constexpr int MultiplierUpDown = 1005;
constexpr int Mod = 1006;
constexpr int ModUpDown = 1007;
constexpr int Tif = 1008;
constexpr int CurrentName = 1009;
constexpr int BasketListLabel = 1010;
// Only the first id of a block is named; the next free id must lie past the block's end.
constexpr int LoadFirst = 1011; // the four basket buttons, 1011..1014
constexpr int BasketListBox = 1015;
constexpr int SelectAllButton = 1016;
constexpr int DeselectAllButton = 1017;
constexpr int ClearButton = 1018;
constexpr int StockList = 1019;
constexpr int BasketOrderList = 1020;
constexpr int LabelFirst = 1030;   // the captions of the top bar
// A button's id is ExecuteFirst plus its index, so index 5 has id 1105.
constexpr int ExecuteFirst = 1100; // the 21 order buttons by index, 1100..1120

// Command ids must not be 0, which the menu builder takes for a separator.
constexpr int FileNew = 2001;
constexpr int FileSave = 2002;
constexpr int FileSaveAs = 2003;
constexpr int Exit = 2004;
constexpr int EditPaste = 2005;
constexpr int GeneralSettings = 2006;
constexpr int Accounts = 2007;
constexpr int BasketSetup = 2008;
constexpr int Destinations = 2009;
constexpr int Utilities = 2010;
constexpr int About = 2011;
constexpr int AddStock = 2020;
constexpr int EditSelected = 2021;
constexpr int RemoveSelectedCommand = 2022;
constexpr int RemoveAllCommand = 2023;
constexpr int PopupPaste = 2024;
constexpr int ModifySelected = 2030;
constexpr int CancelSelected = 2031;
constexpr int CancelAll = 2032;
constexpr int RemoveBasket = 2033;

constexpr quintptr QuoteTimer = 1; // 200 ms
constexpr quintptr SecondTimer = 2;
constexpr quintptr TwoSecondTimer = 3;

} // namespace HamperyIds
