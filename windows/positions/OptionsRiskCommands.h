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

    // What an order is made for, taken from the selected row before any question is asked: the
    // row (or its aggregate or quote record) may go while a box is open.
    struct CTarget {
        bool selected = false;   // exactly one row with an aggregate
        QString underlying;
        QString account;
        QString quoteKey;        // empty without a quote record
        qint64 netQty = 0;
    };
    static CTarget TargetOf(COptionsRiskRow* row);

    // RunOrderHotKey: the hot key on the single selected row; false when it was refused.
    bool Run(const CHotKeyRow& key);
    // One order of the hot key for the target; destination: a swipe list's entry, or empty for
    // the hot key's own.
    bool Send(const CHotKeyRow& key, const CTarget& target, const QString& destination);
    // The checks every hot-key order passes before the order road; a refusal of key's order goes to
    // Level I where the settings hand hot keys over to it.
    bool Validate(COrderMsg& order, const CHotKeyRow* key = nullptr);
    // The quantity of the quantity code "Default" for a symbol, side text and the row's position.
    qint32 DefaultQuantity(const QString& symbol, const QString& sideText, qint64 netQty, bool option) const;
    // The underlying's record of a row: the row's own, else the cache's by the underlying.
    static const CQuoteInfo* QuoteOf(const COptionsRiskRow& row);

    // What a refusal shows; by default a warning box captioned "Options Risk" (tests record it).
    std::function<void(const QString& text)> m_showError;

private:
    bool Refuse(UINT text, const COrderMsg* order = nullptr, const CHotKeyRow* key = nullptr);
    QString DefaultDestination(const QString& symbol, const CQuoteInfo* quote) const;
    QString DefaultAccount(const QString& dest, const QString& symbol, char instrument) const;
    CSettingsStore* Store() const;

    CBaseFrame& m_frame;
    COptionsRiskView& m_view;
};

// A double click on the header divider after a column: the column takes its widest text (title,
// listed rows and the totals row) plus 12 pixels; the totals bar follows the columns. The width.
int OptionsRiskAutoSizeColumn(COptionsRiskView& view, int column);
