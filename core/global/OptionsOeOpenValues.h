#pragma once
// What an opener hands a new Options Order Entry window (CGlobal::OpenOptionsOeWindow): the
// contract or underlying, preset fields used once, and the desk order the window works on.
#include <QString>

class COrderUpdateItem;

struct COptionsOeOpenValues {
    QString symbol;       // an option contract or an underlying
    QString side;         // "BUY", "SELL" or empty
    bool bidSide = false; // the options chain: the bid side was clicked (the order sells)
    double price = 0;     // a preset price (0: none)
    char exchange = 0;    // the exchange letter of the clicked quote (0: none)
    QString account;
    qint32 quantity = 0; // 0: the window's default
    // The desk order to link (not owned; read during the call only) and its drop defaults.
    const COrderUpdateItem* deskOrder = nullptr;
    bool deskFlag = false;
    QString deskAccount, deskTif, deskPrice, deskDestination;
};
