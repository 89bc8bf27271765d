#pragma once
// CAlgoView: the Algo Order Entry form. The trader picks a broker and one of its strategies, whose
// parameter panel the form hosts, fills side, quantity, symbol, price, account and time in force,
// and sends one order through the order road; in change mode the form holds an order being
// replaced and closes once its replace went.
#include <QString>
#include <functional>
#include <memory>

#include "controls/EditCombos.h"
#include "controls/PageUtil.h"
#include "controls/QtyEdit.h"
#include "platformgui/UpDown.h"
#include "platformgui/View.h"

class CSymbolDragList;

class CAlgoFrame;
class CAlgoOePanelDlg;
class CComboBox;
class COrderMsg;
class COrderUpdateItem;

class CAlgoView : public CFormView {
public:
    explicit CAlgoView(CAlgoFrame& frame);
    ~CAlgoView() override;

    // The form with its price entry: the template's price box becomes a price list, edit and spin.
    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;
    // The price and quantity steps of the order-entry settings ([OES-General] "PriceInc" and the
    // other three, "QtyInc") and the symbol field's completion ([General] "SymAutoComplete").
    void ApplySteps();
    // The symbol field: completes from its list of recent symbols when the setting says so.
    CSymbolCombo& SymbolBox() { return m_symbol; }
    // A price edit of the window (the form's, the settings dialog's) takes the four price steps.
    static void ApplyPriceSteps(class CPriceEdit& edit);

    void FillAccountList();
    void FillDestinationList();
    void FillStrategyList(const QString& broker);
    // "SWIPE" added to the destinations when shown and missing, taken out when not shown.
    void ShowSwipeDestination(bool shown);
    void FillTifList(const QString& strategy);
    void FillPriceList(const QString& strategy);
    // Shows the panel of broker and strategy (none without a template), loaded from the
    // strategy's defaults or from the order being changed.
    void ShowStrategyDialog(const QString& broker, const QString& strategy, const COrderUpdateItem* order);
    CAlgoOePanelDlg* Panel() const { return m_panel.get(); }

    // "Settings...": the window's defaults edited, applied and kept.
    void OnSettings();

    // The window defaults into the fields (not while an order is being changed).
    void ApplyDefaults();
    void LoadChangeOrder(const COrderUpdateItem& order);

    // Builds, checks and sends the order; true when the road took it.
    bool SendOrder();
    // The form's checks then the panel's; false: refused (the message shown, the focus moved).
    bool CheckOrder(const COrderMsg& order);
    // Builds the order from the fields and the panel (no checks); changing: the cached order
    // being replaced, whose fields the order already holds.
    void BuildOrder(COrderMsg& order, const COrderUpdateItem* changing) const;
    bool ShowWarning(const QString& text, UINT control);

    // A dropped text: a desk order row puts the window into desk-order mode on that order; any
    // other text is a symbol list whose first symbol is loaded.
    bool OnDropText(const QString& text);
    // The desk order by its record id into the desk list, selected and loaded; false when the
    // cache holds no such equity order (the message shown).
    bool AddDeskOrder(qint32 recordId);
    void LoadDeskOrder();
    // The quantity a desk order starts with ([OES-Desk] "DragQty"), never above its leaves.
    qint32 DeskOrderQty(const COrderUpdateItem& desk) const;
    // An order update: the desk list's item of that record follows it (gone without leaves).
    void DeskOrderUpdated(qint32 recordId, qint32 leaves);

    // Hot keys: a load-range id fills the window from its row, a send-range id (less the offset)
    // sends the row's order at once. A row for another symbol waits for that symbol's quote reply.
    void OnHotKey(UINT id);
    void OnSendHotKey(UINT id);
    void ApplyHotKey();
    void SendHotKeyOrder();
    // The frame's quote reply: a waiting hot key runs.
    void RunPendingHotKey();
    bool HotKeyPending() const { return m_pendingLoad || m_pendingSend; }
    bool CheckHotKeyOrder(const COrderMsg& order);

    // The symbol dragged out of its field (a left drag begun in it, while the field is enabled and
    // holds a symbol); tests take the list here, empty runs the drag. False when nothing was dragged.
    std::function<void(const CSymbolDragList&)> m_dragSymbols;
    bool DragSymbolOut();

    // Enter on Send sends; Enter in the symbol loads it. True when the key was used.
    bool TranslateKey(const MSG& msg);
    bool PreTranslateMessage(MSG* pMsg) override;

    CComboBox* Combo(UINT id) const;
    QString FieldText(UINT id) const;
    void SelectText(UINT id, const QString& text);
    // The side shown as its code ("BUY", "SELL", "SSHRT"); empty when none.
    QString SideCode() const;
    void SetSideCode(const QString& code);
    void ShowStatusLine(const QString& text);

    // The window defaults (edited by the settings, kept in the section).
    qint32 m_defQty = 100;
    QString m_defDest, m_defStrategy, m_defAccount, m_defTif = QStringLiteral("DAY"), m_defPrice;

private:
    void OnDestinationChanged();
    void OnDeskSelected();
    int DeskItemOf(qint32 recordId) const;
    static QString DeskItemText(const COrderUpdateItem& order);
    void OnStrategyChanged();

    CAlgoFrame& m_frame;
    std::unique_ptr<CAlgoOePanelDlg> m_panel;
    std::unique_ptr<class CDropTarget> m_dropTarget;
    PageUtil::CPlacedControls m_placed;
    CQtyEdit m_qtyEdit;
    CSpinButtonCtrl m_qtySpin;
    CSymbolCombo m_symbol;
    UINT m_lastHotKey = 0;
    bool m_pendingLoad = false;
    bool m_pendingSend = false;
    bool StartHotKey(UINT id, bool send);
    QString HotKeyPriceText(const class CHotKeyRow& row, bool evaluate) const;
};
