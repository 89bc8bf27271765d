#pragma once
// The dialogs that several window families share live in the control library, above app/. The
// program fills these hooks at start-up (InstallSharedDialogs); until then each asks nothing and
// shows nothing.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "platform/WindowMessages.h"

class CAlert;
class CBaseFrame;
class CQuoteInfo;
class CSpreadInfo;
class CWnd;

struct CSharedDialogs {
    // "Add To Group...": the group the window joins, chosen among the groups in use (a text of
    // "%d " items); false when the trader cancelled.
    std::function<bool(CBaseFrame& frame, const QString& groupsText, int& group)> askLinkGroup;
    // The modeless symbol lookup over the console view; its results (symbol, company name).
    std::function<CWnd*(CWnd* parent)> createSymbolLookup;
    std::function<void(CWnd* dialog, const QList<QPair<QString, QString>>& results)> showSymLookupResults;
    // A fired price alert's popup: a new one (existing 0), or the existing one raised and refreshed.
    std::function<HWND(CAlert& alert, CQuoteInfo* quote, CSpreadInfo* spread, HWND existing)> showAlertPopup;
};

CSharedDialogs& SharedDialogs();
