#pragma once
// CQuickOePage (dialog 184, "Quick OE"): the options of quick order entry (keys typed into an
// order window fill the order) and the list that maps a key to a destination.
// The settings sheet fills it from the settings store (LoadFrom) before it is shown and,
// after OK, has it write its keys and update the store (SaveTo). "DestMap" is written only
// when the page was opened during the run (SaveDestMap).
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"

class CSettingsStore;
class CComboBox;
class CListCtrl;

class CQuickOePage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 184;
    enum Controls {
        IdAutoEnable = 1538,
        IdExactQty = 1542,
        IdShiftThousands = 1543,
        IdAltDisplayQty = 1544,
        IdQtyUnits = 1296,
        IdDestList = 1558,
        IdHeadCategory = 1381,
        IdHeadKey = 1546,
        IdHeadAction = 1547,
        IdExactLabel = 1565,
        IdShiftLabel = 1566,
        IdAltLabel = 1567,
        IdAdd = 1090,
        IdEdit = 1091,
        IdDelete = 1561,
        IdDeleteAll = 1562,
        IdUp = 1191,
        IdDown = 1192
    };
    enum Texts : UINT {
        TextHundreds = 27105,
        TextThousands = 27106,
        TextTenThousands = 27107,
        TextExactQty = 27108,
        TextQtyHundreds = 27109,
        TextQtyThousands = 27110,
        TextDisplayHundreds = 27111,
        TextDisplayThousands = 27112,
        TextDisplayTenThousands = 27113,
        TextKey = 27114,
        TextDest = 27115,
        TextDeleteAll = 4612,        // "Are you sure you want to delete all of the destinations?"
        TextDeleteAllCaption = 4613, // "Delete All Destinations Confirmation"
    };

    CQuickOePage();

    // The values the page shows and returns ([OES-QuickOE]).
    bool m_bAutoEnable = false;
    bool m_bExactQty = false;
    bool m_bShiftThousands = false;
    bool m_bAltDisplayQty = false;
    int m_nQtyUnits = 0; // 0 hundreds, 1 thousands, 2 ten thousands
    // The destination keys in list order: key, destination.
    QList<QPair<QString, QString>> m_destKeys;
    // Whether the page was shown in this run: only then is "DestMap" written.
    bool m_bOpened = false;
    CSettingsBinding m_binding;

    void LoadFrom(const CSettingsStore& store);
    void SaveTo(CSettingsStore& store);
    // Writes "DestMap" from the rows and has the store read it again.
    void SaveDestMap(CSettingsStore& store);
    // The "DestMap" text of the rows: "%s_%s," per row with both a key and a destination.
    QString BuildDestMap() const;

    // Whether a row already has exactly that key (first column) or destination (second
    // column), case-sensitive; without adding the selected row does not count. The
    // destination-key editor asks them.
    bool KeyInList(const QString& key, bool adding) const;
    bool DestinationInList(const QString& dest, bool adding) const;

    // The destination-key editor (its owner registers it with the family): run in add or edit
    // mode with the key and destination (preset when editing); true on OK with both set.
    using DestKeyEditor = std::function<bool(CQuickOePage& owner, bool adding, QString& key, QString& dest)>;
    static void SetDestKeyEditor(DestKeyEditor editor);

    bool OnInitDialog() override;
    bool OnKillActive() override;

    // The labels that follow the quantity unit, the buttons that follow the list.
    void UpdateControls();
    int SelectedRow() const;

private:
    CListCtrl* List() const;
    void FillRows();
    void ReadRows();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    void OnMove(int delta);
    void SelectRow(int row);
};
