#pragma once
// The Options Risk window's order hot keys: an order for the underlying of the single selected
// row, built from the hot key's texts (what "Current" and "Default" mean from this window), sent
// once per destination of a swipe list or once, each time through the order road
// (CWindowManager::SendOrder: the order checks, the confirmation when asked).
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/WindowMessages.h"

class CBaseFrame;
class CHotKeyRow;
class COptionsRiskView;
class COrderMsg;
class CQuoteInfo;
class CSettingsStore;
struct COptionsRiskRow;

class COrHotKeyOrders {
public:
    COrHotKeyOrders(CBaseFrame& frame, COptionsRiskView& view);

    // RunOrderHotKey: the hot key on the single selected row; false when it was refused.
    bool Run(const CHotKeyRow& key);
    // One order of the hot key for the row (null: none selected); destination: a swipe list's
    // entry, or empty for the hot key's own.
    bool Send(const CHotKeyRow& key, COptionsRiskRow* row, const QString& destination);
    // The checks every hot-key order passes before the order road.
    bool Validate(COrderMsg& order);
    // The quantity of the quantity code "Default" for a symbol, side text and the row's position.
    qint32 DefaultQuantity(const QString& symbol, const QString& sideText, qint64 netQty, bool option) const;
    // The underlying's record of a row (kept in the row once found).
    static const CQuoteInfo* QuoteOf(COptionsRiskRow& row);

    // What a refusal shows; by default a warning box captioned "Options Risk" (tests record it).
    std::function<void(const QString& text)> m_showError;

private:
    bool Refuse(UINT text, const COrderMsg* order = nullptr, const CHotKeyRow* key = nullptr);
    QString DefaultDestination(const QString& symbol, const CQuoteInfo* quote) const;
    CSettingsStore* Store() const;

    CBaseFrame& m_frame;
    COptionsRiskView& m_view;
};
