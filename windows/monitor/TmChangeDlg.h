#pragma once
// CTmOrderChangeDlg: the trading monitor's modal "Order Change" dialog. It shows one working
// order's values, lets the trader change quantity, price, stop type and stop-limit price, time in
// force with its good-till date, display quantity, AON/DNI/DNR and the automatic trailing stop,
// refuses bad entries and a change that changes nothing, and sends nothing itself: on IDOK the
// opener builds the replace (MakeReplace) from the order as the cache holds it then.
#include <QDateTime>
#include <QPoint>
#include <QString>

#include "controls/EditCombos.h"
#include "controls/JuxDateTimeCtrl.h"
#include "controls/ListCombos.h"
#include "controls/PageUtil.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "platformgui/Dialog.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/UpDown.h"
#include "windows/monitor/MonitorDlgsIds.h"

class COrderMsg;
class COrderUpdateItem;
class CPriceSpinCombo;
class CSettingsStore;

class CTmOrderChangeDlg : public CDialog {
public:
    static constexpr UINT TemplateId = MonitorDlgsIds::IddTmOrderChange;
    // The price spin combo, in the template's price box.
    static constexpr int IdPriceCombo = MonitorDlgsIds::IdcOcPrice;

    // What the station allows, read once when the dialog is made (StationNow).
    struct Station {
        quint32 features = 0;
        int regionFlags = 0;
        qint32 loginFlags = 0;
        bool lite = false;
        bool japanSymbol = false;
        bool ServerStops() const { return (features & 0x100) && (loginFlags & 0x1); }
        bool AutoTrail() const { return (features & 0x10000) != 0; }
        bool GtdRegion() const { return (regionFlags & 0x8) != 0; }
    };
    // Steps of the quantity and the four price keys; the keyboard settings of the order dialogs.
    struct Keys {
        int qtyStep = 1;
        int minQty = 1;
        double price[4] = {0.01, 0.01, 0.01, 0.01}; // Up/Down, Left/Right, Shift+Up/Down, Shift+Left/Right
        bool transmitKey = false;
        bool enterXmit = false;
        bool numPadQty = false;
        bool quickOeQty = false;
        bool exactQty = false;
        bool shiftThousands = false;
        int qtyUnits = 0;
        int qtyToOpen = 0;
    };

    CTmOrderChangeDlg(int focusPrice, CWnd* parent);
    ~CTmOrderChangeDlg() override;

    static Station StationNow(const QString& symbol);
    static Keys KeysFor(const COrderUpdateItem& order, const CSettingsStore& settings);
    // The dialog's values from the order; the dialog keeps no pointer to it.
    void SetOrder(const COrderUpdateItem& order);
    void RememberOldValues();
    // Ends the dialog as Cancel when it is that order's.
    void CloseForOrder(int recordId);
    int RecordId() const { return m_nRecordId; }
    bool IsQtyIncreaseOnly() const;
    // Blue for a buy, red for a sell, purple for anything else.
    static COLORREF SideColour(const QString& side);
    static bool PricesEqual(const QString& oldText, const QString& newText);
    // Send's checks; true lets the dialog end with IDOK.
    bool CheckChanges();
    // The replace of the order (as the cache holds it when the dialog has ended) by the values.
    void MakeReplace(const COrderUpdateItem& order, COrderMsg& msg) const;
    // The price, stop type and stop-limit price texts of an order.
    static void PriceTexts(const COrderUpdateItem& order, QString& price, QString& stopType, QString& stopPrice);

    Station m_station;
    Keys m_keys;
    // Where the dialog stood when it last closed; (-1, -1) centres it. The opener keeps it.
    QPoint* m_pSavedPos = nullptr;

    // The values (shown and read back).
    char m_cInstrument = 'E';
    QString m_strSide, m_strSymbol, m_strAccount, m_strDest;
    int m_nQty = 0;
    int m_nLeaves = 0;
    int m_nDisplay = 0;
    QString m_strPrice, m_strStopType, m_strStopPrice, m_strTif;
    bool m_bAon = false, m_bDni = false, m_bDnr = false, m_bAutoTrail = false;
    double m_dTrailAmt = 0, m_dTrailInc = 0;
    QDate m_gtd;
    qint32 m_nOrderFlags = 0, m_nOrderFlags2 = 0;
    qint32 m_nPositionQty = 0;
    int m_nClampedDisplay = 0;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // The quantity of the order's symbol held in the account (0 when none); looked up again
    // when the account changes.
    void UpdatePosition(const QString& account);

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;

private:
    struct Old {
        int qty = 0, display = 0;
        QString price, account, stopType, tif;
        double stopPrice = 0, trailAmt = 0, trailInc = 0;
        bool aon = false, dni = false, dnr = false, autoTrail = false;
        QDate gtd;
    };
    bool IsComplex() const { return (m_nOrderFlags2 & 0x8) != 0; }
    bool IsTrailStop() const;
    static bool IsStopLimitType(const QString& type);
    static bool HasNumber(const QString& text);
    void SetupControls();
    void FillChoices();
    void ShowValues();
    bool ReadValues();
    void UpdateLabels();
    bool SameAsOld(bool qtyGreater) const;
    bool Refuse(UINT text, CWnd* focus);
    void SavePosition();
    void OnSend();
    void OnStopTypeChosen();
    void OnTifChosen();
    void OnPriceChosen();
    QString PriceText() const;
    bool HandleKeypad(const MSG& msg, CWnd* focus);
    bool ActivateNeighbour(WPARAM key);

    int m_nFocusPrice;
    int m_nRecordId = 0;
    QString m_strPositionAccount;
    Old m_old;
    CQtyEdit m_qty;
    CQtyCombo m_display;
    CTypeCombo m_stopType;
    CPriceEdit m_stopPrice;
    CTifCombo m_tif;
    CJuxDateTimeCtrl m_gtdCtrl;
    CDoubleEdit m_trailAmt;
    CDoubleEdit m_trailInc;
    CSpinButtonCtrl m_spins[4];
    CPriceSpinCombo* m_pPrice = nullptr;
    PageUtil::CPlacedControls m_placed;
};
