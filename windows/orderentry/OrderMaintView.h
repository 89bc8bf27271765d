#pragma once
// COrderMaintView: the form of the Order Maintenance window. It shows one order's stored record as
// the data server sent it, lets the trader change its quantities, prices, price type, time in
// force, instructions, dates and times, commission schedule, account and trader, checks the form and
// builds the change (or close) request from the record and the form. The frame (COrderMaintFrame)
// asks for the traders and the record and sends the request.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "controls/JuxDateTimeCtrl.h"
#include "controls/PageUtil.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "platform/ColorRef.h"
#include "platformgui/ComboBox.h"
#include "platformgui/UpDown.h"
#include "platformgui/View.h"

class COrderMaintFrame;
class COrderMaintRqstMsg;
class COrderRecordRplyMsg;
class CPriceSpinCombo;

class COrderMaintView : public CFormView {
public:
    COrderMaintView();
    ~COrderMaintView() override;

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    void SetFrame(COrderMaintFrame* frame) { m_frame = frame; }

    // ---- the record
    // Shows a record (kept as the last loaded); the Quantity field takes the focus.
    void LoadRecord(const COrderRecordRplyMsg& record);
    const COrderRecordRplyMsg* Record() const { return m_record.get(); }
    // Empties the form: a record of another order is on its way.
    void ClearForm();

    // ---- the lists
    // The trader list: an empty entry, the stations of the account, the record's own station; the
    // text kept. The stations are remembered as the account's traders.
    void FillTraders(const QString& account, const QStringList& stations);
    // The accounts the trader may give the order: the station's accounts and the record's own.
    void FillAccounts();
    void FillCommSchedules();
    bool m_stationListArrived = false;
    // How long opening the Trader list waits for the station list it asked for.
    static constexpr int TraderWaitMs = 5000;

    // ---- sending
    // The checks before a send, each failing one shown with the focus on its field.
    bool CheckForm();
    // The change request from the loaded record and the form; false without a record.
    bool BuildRequest(COrderMaintRqstMsg& rqst);
    // Send (the button and the sending keys): checks, builds and hands the request to the frame.
    void SendChange();

    // The Side field's colour for a side text (blue buys, red sells, purple otherwise).
    static COLORREF SideColour(const QString& sideText);

    // ---- fields (the tests drive them)
    CComboBox& ActionBox() { return m_action; }
    CComboBox& AccountBox() { return m_account; }
    CComboBox& TraderBox() { return m_trader; }
    CComboBox& TifBox() { return m_tif; }
    CComboBox& PriceTypeBox() { return m_priceType; }
    CComboBox& CommBox() { return m_comm; }
    CQtyEdit& QtyField() { return m_qty; }
    CQtyEdit& LeavesField() { return m_leaves; }
    CQtyEdit& DisplayField() { return m_display; }
    CPriceEdit& StopPriceField() { return m_stopPrice; }
    CPriceSpinCombo* PriceBox() const { return m_price; }
    QString PriceText() const;
    void SetPriceText(const QString& text);

protected:
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void MapHandlers();
    void OnPriceTypeChosen();
    void OnPriceWordChosen();
    void OnTraderDropDown();
    void OnAccountChosen();
    bool Refuse(UINT text, CWnd* focus);
    bool RefuseText(const QString& text, CWnd* focus);
    bool HandleReturn(const MSG& msg);
    bool HasLetter(const QString& text) const;
    bool AllowsNegative() const;
    void SetSideText(const QString& text);

    COrderMaintFrame* m_frame = nullptr;
    std::unique_ptr<COrderRecordRplyMsg> m_record;
    QHash<QString, QStringList> m_traders; // by account, as the server or the cache gave them
    COLORREF m_sideColour = 0;
    bool m_sideColoured = false;
    bool m_waitingForTraders = false;

    CComboBox m_action, m_account, m_trader, m_tif, m_priceType, m_comm;
    CQtyEdit m_qty, m_leaves, m_display;
    CPriceEdit m_stopPrice;
    CJuxDateTimeCtrl m_orderDate, m_orderTime, m_rcvdTime;
    CSpinButtonCtrl m_spins[4];
    PageUtil::CPlacedControls m_placed;
    CPriceSpinCombo* m_price = nullptr;
};
