#pragma once
// The list combos of the order fields: side, side in execution words, stop type, time in force,
// currency and destination. They fill themselves; a letter picks an entry and posts the
// selection report (the destination combo searches the letters typed within a second instead).
#include <QStringList>

#include "controls/BaseCombo.h"

class CBuySellCombo : public CBaseCombo {
public:
    // "BUY", "SELL", "SSHRT"; with more also "BUY-", "SELL+", "SSHRT EX", "BUY CVR".
    void FillSides(bool more);

protected:
    void OnWidgetCreated(const QString& text) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

class CBotSoldCombo : public CBaseCombo {
public:
    // "BOT", "SLD", "SLD SHRT"; with more also "BOT-", "SLD+", "SLD SHRT EX", "BOT CVR".
    void FillSides(bool more);

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

class CTypeCombo : public CBaseCombo {
public:
    void FillStopTypes(bool withSStops, bool sStopsOnly, bool withTStop, bool tStopOnly);

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

class CTifCombo : public CBaseCombo {
public:
    // The times in force by their codes; with shownDay the day word as the trader reads it.
    void FillTifs(bool shownDay = false);
    // The codes FillTifs offers, in its order.
    static const QStringList& TifCodes();

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};

class CCurrencyCombo : public CBaseCombo {
public:
    // An empty entry first, so that no currency may be chosen.
    void FillCurrencies();
};

class CDestCombo : public CBaseCombo {
protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    QString m_strSearch;
    quint32 m_nLastKeyTime = 0;
};
