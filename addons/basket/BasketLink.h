#pragma once
// What the basket window asks of orvix: quote registrations. The session-bus client fills it; a
// window without one (no orvix) registers nothing.
#include <QString>

class CBasketLink {
public:
    virtual ~CBasketLink() = default;
    // Registration is not awaited; a later DeregisterAllQuotes is never overtaken by it.
    virtual void RegisterQuote(const QString& symbol, const QString& exchange) = 0;
    virtual void DeregisterAllQuotes() = 0;
};
