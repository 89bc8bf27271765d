#pragma once
// What an opener hands a new Level I order entry window (CGlobal::OpenLevelOneWindow): preset
// fields used once, the order or desk order to start from, where to stand and how to behave.
#include <QPoint>
#include <QString>

class CBaseFrame;
class COrderMsg;
class COrderUpdateItem;
class CQuoteInfo;

struct CLevelOneOpenValues {
    QString symbol, side, account, tif, price, destination;
    qint32 quantity = 0;        // replaces the default quantity when 1 or more and usePresetQty
    bool usePresetQty = false;
    qint32 repeatCount = 1;     // the form's send count
    bool openExpanded = false;  // start with the expanded form
    CQuoteInfo* quoteItem = nullptr;           // the quote row starts with it (not owned)
    COrderUpdateItem* orderItem = nullptr;     // an existing order to start from (not owned)
    COrderUpdateItem* deskOrderItem = nullptr; // a staged desk order the window sends a child of
    bool deskFlag = false;
    const COrderMsg* order = nullptr;          // copied into the window's preset order message
    qint32 openerOptionWord = 0;
    bool openerOption = false;
    bool restoreCursor = false;
    // Opener windows' remembered points (x, y; -1 for none), written back when the window closes
    // into the first whose owner is still open (a holder without an owner lives as long as the program).
    QPoint* positionHolders[3] = {nullptr, nullptr, nullptr};
    CBaseFrame* holderOwners[3] = {nullptr, nullptr, nullptr};
    // The window the new one is centred on when no holder places it.
    CBaseFrame* centreOn = nullptr;
};
