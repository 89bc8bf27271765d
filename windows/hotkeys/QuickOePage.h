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
#include "windows/hotkeys/HotkeysIds.h"

class CSettingsStore;
class CComboBox;
class CListCtrl;

class CQuickOePage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddQuickOePage;
    enum Controls {
        IdAutoEnable = HotkeysIds::IdcQuickOePageAutoEnable,
        IdExactQty = HotkeysIds::IdcQuickOePageExactQty,
        IdShiftThousands = HotkeysIds::IdcQuickOePageShiftThousands,
        IdAltDisplayQty = HotkeysIds::IdcQuickOePageAltDisplayQty,
        IdQtyUnits = HotkeysIds::IdcQuickOePageQtyUnits,
        IdDestList = HotkeysIds::IdcQuickOePageDestList,
        IdHeadCategory = HotkeysIds::IdcQuickOePageHeadCategory,
        IdHeadKey = HotkeysIds::IdcQuickOePageHeadKey,
        IdHeadAction = HotkeysIds::IdcQuickOePageHeadAction,
        IdExactLabel = HotkeysIds::IdcQuickOePageExactLabel,
        IdShiftLabel = HotkeysIds::IdcQuickOePageShiftLabel,
        IdAltLabel = HotkeysIds::IdcQuickOePageAltLabel,
        IdAdd = HotkeysIds::IdcQuickOePageAdd,
        IdEdit = HotkeysIds::IdcQuickOePageEdit,
        IdDelete = HotkeysIds::IdcQuickOePageDelete,
        IdDeleteAll = HotkeysIds::IdcQuickOePageDeleteAll,
        IdUp = HotkeysIds::IdcQuickOePageUp,
        IdDown = HotkeysIds::IdcQuickOePageDown
    };
    enum Texts : UINT {
        TextHundreds = HotkeysIds::IdsQuickOePageHundreds,
        TextThousands = HotkeysIds::IdsQuickOePageThousands,
        TextTenThousands = HotkeysIds::IdsQuickOePageTenThousands,
        TextExactQty = HotkeysIds::IdsQuickOePageExactQty,
        TextQtyHundreds = HotkeysIds::IdsQuickOePageQtyHundreds,
        TextQtyThousands = HotkeysIds::IdsQuickOePageQtyThousands,
        TextDisplayHundreds = HotkeysIds::IdsQuickOePageDisplayHundreds,
        TextDisplayThousands = HotkeysIds::IdsQuickOePageDisplayThousands,
        TextDisplayTenThousands = HotkeysIds::IdsQuickOePageDisplayTenThousands,
        TextKey = HotkeysIds::IdsQuickOePageKey,
        TextDest = HotkeysIds::IdsQuickOePageDest,
        TextDeleteAll =
            HotkeysIds::IdsQuickOePageDeleteAll, // "Are you sure you want to delete all of the destinations?"
        TextDeleteAllCaption = HotkeysIds::IdsQuickOePageDeleteAllCaption, // "Delete All Destinations Confirmation"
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
    // KeyInList (column 0) and DestinationInList (column 1).
    bool ColumnHolds(int column, const QString& text, bool adding) const;
    void FillRows();
    void ReadRows();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    using CPropertyPage::OnMove;
    void OnMove(int delta);
    void SelectRow(int row);
};
