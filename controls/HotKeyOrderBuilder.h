#pragma once
// One order of an order hot key for the selected row of a list window (Position Summary, Options
// Risk): the key's destination, account, side, quantity, preference, currency, time in force,
// price, display quantity, automatic trailing stop, option and algo fields, in that order. A field
// the key leaves "Current" is left empty for the Level I window to finish when the settings hand
// hot keys over to it (HotKeysLevelOne); otherwise the order is refused. The checks before the
// order road are HotKeyOrderCheck's.
#include <QString>
#include <cstddef>
#include <functional>

class CBaseFrame;
class CSettingsStore;
class CWnd;
class CHotKeyRow;
class COrderMsg;
class CQuoteInfo;

class CHotKeyOrderBuilder {
public:
    // Why the key cannot make the order; the window shows its own text for each.
    enum class Refusal {
        CurrentDest,
        OtherAccount,
        CurrentQty,
        Best,
        CurrentPreference,
        CurrentCurrency,
        CurrentTif,
        CurrentPrice,
        DefaultPrice,
        CurrentStop,
        CurrentDisplay,
    };
    static constexpr size_t RefusalCount = size_t(Refusal::CurrentDisplay) + 1;
    // What the order is made for, copied from the row before any question is asked.
    struct CRow {
        QString symbol;          // the order's symbol
        bool hasAccount = false; // the row has an account, and the order's must be it
        QString account;
        qint64 net = 0; // the row's position
    };
    // What the windows make different (the defaults are the Position Summary's).
    struct CRules {
        // The preference goes to the smart router; else to the executing broker, and not for an algo key.
        bool preferenceToRouter = false;
        // "Default" prices an option from the option order defaults.
        bool optionPriceDefaults = true;
        // A price or stop left to Level I still gives the order its price type (from an empty price).
        bool priceTypeWithoutPrice = false;
        // The stop is a price expression of the stop and its offset; else a price relative to the stop's base.
        bool stopAsExpression = false;
        // A price type's letter is appended to the order's instructions with a space before it, untrimmed.
        bool spacedInstruction = false;
        // The key's currency counts only with the currency right (else "Default"); else the right is
        // needed for a named currency only.
        bool currencyNeedsRight = false;
        // An automatic trailing stop marks the order (not a trailing-stop order); else it fills an
        // order without a trail amount.
        bool markedTrailingStop = true;
    };

    // The window's defaults for "Default" fields and its refusal (shown before Build returns false).
    std::function<QString(const CQuoteInfo& quote)> defaultDestination;
    std::function<QString(const QString& dest, const QString& symbol, char instrument)> defaultAccount;
    // sideName: the side's name ("BUY", "SSHRT" ...), whatever the language shown.
    std::function<qint32(const QString& sideName, const QString& symbol, qint64 net, const CQuoteInfo& quote)>
        defaultQuantity;
    std::function<void(Refusal why, const COrderMsg& order)> refuse;

    CHotKeyOrderBuilder() = default;
    explicit CHotKeyOrderBuilder(const CRules& rules) : m_rules(rules) {}

    // Fills a new order of key for the row, at the quote; destination: a swipe list's entry, or empty
    // for the key's own. False when refused.
    bool Build(COrderMsg& order, const CHotKeyRow& key, const CQuoteInfo& quote, const CRow& row,
               const QString& destination) const;
    // A refused equity order goes to a new Level I window when the settings hand hot keys over to it
    // (sent repeatCount times from there, centred on frame); false when it does not.
    static bool HandToLevelOne(const COrderMsg* order, int repeatCount, CBaseFrame* frame);

    // Where a key's quantity comes from: set from the key or the position, or the window's own
    // ("Default", "Current"), or nothing (a code the key does not know).
    enum class KeyQuantity { Set, Default, Current, None };
    // The quantity of key for a position of net, into qty where the key or the position gives it: the
    // close, half and quarter actions and quantity codes (half and quarter rounded up with roundUp).
    static KeyQuantity QuantityOf(const CHotKeyRow& key, qint64 net, bool roundUp, qint32& qty);
    // The side of key (the close of a position of net for the close, half and quarter actions), then
    // its quantity as QuantityOf gives it.
    static KeyQuantity SetSideAndQuantity(COrderMsg& order, const CHotKeyRow& key, qint64 net, bool roundUp);
    // The times a key's order goes: repeatCount with the station's repeat right, else once. More than
    // once is asked first when repeatBox is on (textFormat takes the count); 0 when the answer is not Yes.
    static int ConfirmedRepeats(int repeatCount, bool repeatBox, CWnd* parent, const QString& textFormat,
                                const QString& caption);
    // A new order a key makes: the create reason, the symbol and its listing exchange, the source 'C'.
    static void StartOrder(COrderMsg& order, const QString& symbol, const CQuoteInfo* quote);
    // The settings' automatic trailing stop (with the station's right) on an order that is no trailing
    // stop already: the order is marked and takes the settings' trail amount and increment.
    static void MarkAutoTrailingStop(COrderMsg& order, const CSettingsStore* store);
    // An algo key's order: the algo flag, the key's preference as its strategy, the algo defaults.
    static void MarkAlgo(COrderMsg& order, const CHotKeyRow& key);
    // The display quantity of key where it gives one: the order's quantity, or its own (0 or more).
    static void SetDisplayQuantity(COrderMsg& order, const CHotKeyRow& key);
    // The settings' "Default" equity price of a side: its text, offset and type code, in regular hours
    // (the symbol has an open price) or before them.
    static void EquityDefaultPrice(const CSettingsStore& store, bool buying, bool regular, QString& base,
                                   double& offset, int& code);

private:
    CRules m_rules;
};
