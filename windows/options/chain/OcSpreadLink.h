#pragma once
// The options chain's link to the spread monitor in its lower pane: the monitor's side of the chain's
// spread commands and messages, and the chain's neighbours of an option for the monitor's templates.
#include <QString>
#include <functional>

#include "windows/options/chain/OptionsChainFrame.h"
#include "windows/options/spreadmonitor/SpreadTemplates.h"

class COptionsChainView;
class COcCustomSpreadDlg;
class COcSpreadView;

class COcSpreadLink : public IOcSpreadMonitor, public IOcSpreadChain {
public:
    COcSpreadLink(COptionsChainView& chain, COcSpreadView& monitor);

    // ---- IOcSpreadMonitor
    bool UsesSymbol(const QString& symbol) const override;
    int SpreadCount() const override;
    void NewSpreadFromChain(int typeId, int legs, bool equityLeg, CSwRow& option) override;
    void OnLegQuoteUpdate(const CQuoteMsg& quote) override;
    void OnLegQuoteReply(CQuoteRplyMsg& reply) override;
    void RefreshAccountSpreads(const QString& account) override;
    void RefreshDirtySpreads() override;
    void FilterByChainSymbol(const QString& symbol) override;
    void RefreshDestinationLists() override;

    // ---- IOcSpreadChain
    const CSwRow* NextStrikeSameExpiry(const CSwRow* from, bool call) const override;
    const CSwRow* PrevStrikeSameExpiry(const CSwRow* from, bool call) const override;
    const CSwRow* SameStrikeLaterExpiry(const CSwRow* from, bool call) const override;
    const CSwRow* NextHigherStrikeLaterExpiry(const CSwRow* from, bool call) const override;
    const CSwRow* OtherSide(const CSwRow* option) const override;
    const CSwRow* UnderlyingStock() const override;

    // Runs the dialog of a new spread's name and legs: true for OK (tests put their own).
    std::function<bool(COcCustomSpreadDlg& dlg)> m_runSpreadDialog;

private:
    COptionsChainView& m_chain;
    COcSpreadView& m_monitor;
};
