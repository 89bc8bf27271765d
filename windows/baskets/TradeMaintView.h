#pragma once
// CTradeMaintView: the form of the trade maintenance window. In add mode it starts from the saved
// defaults; in change mode it shows the execution the data server sent (kept as the loaded record).
// Send checks the form in its order (TradeMaint::FirstFailedCheck), asks, builds the add, change or
// delete request from the record and the form and hands it to the frame. The contra lists come
// from the global settings file or a contra party file.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "controls/EditCombos.h"
#include "controls/JuxDateTimeCtrl.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "core/trading/TradeMaint.h"
#include "platformgui/ComboBox.h"
#include "platformgui/View.h"

class CNumpadDlg;
class CTradeMaintFrame;
class CTradeMaintRqstMsg;
class CTradeRecordRplyMsg;

class CTradeMaintView : public CFormView {
public:
    enum DateField { TradeDate, TradeTime, OrderDate, OrderTime, RcvdDate, RcvdTime, DateFieldCount };

    CTradeMaintView();
    ~CTradeMaintView() override;

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;
    void SetFrame(CTradeMaintFrame* frame) { m_frame = frame; }

    // The lists, the mode's actions and (add mode) the defaults.
    void InitControls(bool changeMode);

    // ---- the execution
    void LoadRecord(const CTradeRecordRplyMsg& record);
    const CTradeRecordRplyMsg* Record() const { return m_record.get(); }
    // The trader list: an empty entry, the names, then the record's station (or the own name).
    void FillTraders(const QStringList& stations);
    // The Trader list dropped down: the account's traders, asked for and waited on (at most
    // TraderWaitMs) when the cache has none.
    void OnTraderDropDown();
    static constexpr int TraderWaitMs = 5000;
    bool m_stationListLoaded = false;

    // ---- commands
    // Add mode only: the form to its defaults.
    void OnClear();
    void OnSaveAsDefault();
    void OnSettings();
    // The checks, the question, the request; after a send the contra lists are saved and (add mode)
    // the form cleared. Nothing sent without a data connection: said, and the form kept.
    void OnSend();
    // The form still holds the loaded execution.
    bool IsUnchanged() const;
    // The request of the form's action from the record and the form.
    void FillRequest(CTradeMaintRqstMsg& rqst, char action);
    // The action letter of the Action list: 'A', 'C' or 'D'.
    char ActionLetter() const;
    // The instrument letter chosen ('E' when none).
    char InstrumentCode() const { return InstrumentLetter() ? InstrumentLetter() : 'E'; }

    // ---- the contra lists (section "TradeMaint")
    void LoadContraLists();
    void SaveContraLists();
    void LoadDefaults();

    // ---- fields (the tests drive them)
    CComboBox& ActionBox() { return m_action; }
    CComboBox& AccountBox() { return m_account; }
    CComboBox& TraderBox() { return m_trader; }
    CComboBox& SideBox() { return m_side; }
    CComboBox& SymbolBox() { return m_symbol; }
    CComboBox& DestBox() { return m_dest; }
    CComboBox& CommBox() { return m_comm; }
    CComboBox& InstrumentBox() { return m_instrument; }
    CComboBox& ContraBox(int part) { return m_contra[size_t(part)]; }
    CQtyEdit& QtyField() { return m_qty; }
    CQtyEdit& CoverQtyField() { return m_coverQty; }
    CPriceEdit& PriceField() { return m_price; }
    // A spin's step of Quantity, Price or Cover quantity (by the spin's id).
    void OnSpin(UINT spinId, int delta);
    // The number pad under a "#" button; its text goes into the button's field on OK.
    void OnKeypad(UINT buttonId);
    // Tests answer the number pad here; null: the pad runs modally.
    std::function<int(CNumpadDlg&)> m_runPad;
    void SetPrice(const QString& text);
    bool m_loadContra = false;
    bool m_fileOneField = false;
    QString m_contraFile;
    QHash<QString, QString> m_contraMap; // name -> number of a two-field contra file

private:
    void MapHandlers();
    TradeMaint::CCheckedForm ReadForm() const;
    bool Refuse(UINT text, int focusId);
    void FillAccounts();
    void FillDestinations();
    // Carded checked: the AMEX destination of the form's instrument selected (none when it has none).
    void OnCarded();
    void FillCommSchedules();
    char InstrumentLetter() const;
    void SetInstrumentLetter(char letter);
    void SelectText(CComboBox& box, const QString& text, bool add);
    TradeMaint::ContraParts ContraTexts() const;
    void SetDates(const QDateTime& trade, const QDateTime& order, const QDateTime& rcvd);
    QDateTime Moment(DateField date, DateField time) const;

    // What a loaded execution showed, for the change test.
    struct CLoaded {
        int side = -1;
        QString seqNo, qty, coverQty, settAmt, symbol, price, account, dest, comm, liquidity, instrument, trader,
            acronym, locate, currency, settCurrency, openClose, coveredUn;
        TradeMaint::ContraParts contra;
        QDateTime trade, order;
        std::array<bool, 7> checks{};
    };
    CLoaded Current() const;

    CTradeMaintFrame* m_frame = nullptr;
    std::unique_ptr<CTradeRecordRplyMsg> m_record;
    CLoaded m_loaded;
    bool m_changeMode = false;
    CComboBox m_action, m_account, m_trader, m_instrument, m_side, m_dest, m_comm, m_liquidity, m_acronym, m_openClose,
        m_coveredUn;
    CSymbolCombo m_symbol;
    std::array<CComboBox, 4> m_contra;
    CQtyEdit m_qty, m_coverQty;
    CPriceEdit m_price;
    std::array<CJuxDateTimeCtrl, DateFieldCount> m_dates;
};
