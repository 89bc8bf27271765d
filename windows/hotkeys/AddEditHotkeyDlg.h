#pragma once
// CAddEditHotkeyDlg (dialog 178): the editor of the order hot keys of the Hot Keys page.
//
// In add mode ("Add Hot Key", buttons "Add" and "Close") every accepted entry becomes a new row
// of the page's list and the dialog stays open for the next one; it ends only with "Close". In
// edit mode ("Edit Hot Key", "OK" and "Cancel") the accepted values are written into the row it
// was given. OK checks the entry in a fixed order and refuses the first fault with a warning,
// the focus on the control concerned; nothing is stored before every check has passed.
//
// The lists follow the station: the destinations of the cache (algorithmic brokers with a "*"
// after the name when the station may send algorithmic orders), the multi-destination lists,
// "SWIPE", the stop types it allows. The enabling and the labels follow the chosen values on
// every idle pass (UpdateControls).
#include <QColor>
#include <QString>
#include <QStringList>

#include "platformgui/Dialog.h"
#include "platformgui/HotKeyCtrl.h"
#include "windows/hotkeys/OePageUtil.h"
#include "windows/hotkeys/HotkeysIds.h"

class CComboBox;
class CHotKeyRow;
class CHotkeysPage;

class CAddEditHotkeyDlg : public CDialog {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddHkAddEdit;

    // row: the row to edit, null in add mode.
    CAddEditHotkeyDlg(CHotKeyRow* row, CHotkeysPage& page, CWnd* pParent = nullptr);

    // Set by the page before the dialog runs.
    bool m_bAdding = false;

    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    void SetUpControls();
    void LoadValues();
    void FillDestinations();
    // Peg types when the price is "PEG", else the stop types the station allows; the list is
    // refilled only when it lacks the first entry of the kind needed.
    void FillPriceTypes(bool peg);
    void FillStrategies(const QString& destination, bool algo);
    void ShowAlgoFields(bool algo);
    void UpdateSideColours();
    // The idle pass: enabling and labels from the chosen values.
    void UpdateControls();
    void OnPriceTextChanged();
    void OnDestinationSelected();
    void OnPriceTypeSelected();

    // The strategies offered for an algorithmic broker (none for another name).
    static QStringList StrategiesOf(const QString& broker);
    // The background of the side list for a side text; invalid for the system colours.
    static QColor SideColour(const QString& side);

private:
    QString Text(int id) const;
    bool Refuse(UINT textId, int focusId);
    bool IsCloseSide(const QString& side) const;
    bool TakeValues();
    void StoreInto(CHotKeyRow& row) const;

    CHotKeyRow* m_row;
    CHotkeysPage& m_page;
    CHotKeyCtrl m_hotKey;
    OePage::CPlacedControls m_placed;
    bool m_currencyAllowed = false;
    bool m_repeatAllowed = false;

    // The values OK took from the controls, stored into a row once every check has passed.
    struct CValues {
        int action = 0;
        int quantity = 0;
        int displayQty = 0;
        QString symbol;
        QString price;
        double priceOffset = 0;
        QString stopPrice;
        double stopOffset = 0;
        QString account;
        QString destination;
        bool algo = false;
        QString tif;
        QString currency;
        int priceType = 0;
        int mode = 0;
        double priceInc = 0;
        QString preference;
        QString name;
        int repeatCount = 1;
        quint16 key = 0;
        quint16 modifiers = 0;
    } m_values;
};
