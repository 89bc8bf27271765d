#pragma once
// CHotkeysPage (dialog 177, "Hot Keys"): hot keys on and off, their send mode and override
// key, and the list of hot keys of the hot-key file (core/global/HotKeyRow.h).
//
// The settings sheet fills the page state from the settings store and the hot-key table
// (LoadFrom) before the page is shown. The file is read only when the page's dialog is made
// (Initialised); opening it completes the hot-key file with the special hot keys it lacks.
// Every time the page is left its list goes to the working copy ".\$JuxHotKey.tmp"; after
// OK the sheet has the page write its keys and hand the mode and the override key to the
// hot-key table (SaveTo), and, when Initialised, copy the working copy over the hot-key
// file (CommitFile) before the console view rebuilds the accelerators. The sheet deletes
// the working copy in any case.
//
// The editors of the rows (order hot keys, special hot keys) use AddRowToList, IsKeyUsed,
// IsNameUsed and SortList. "Print..." prints the list (columns "Hot Key" to "Price Inc") as a
// report through the print dialog.
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/settings/SettingsBinding.h"
#include "core/global/HotKeyRow.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"

class CSettingsStore;
namespace ReportPrint {
struct CReport;
}
class CComboBox;
class CListCtrl;

class CHotkeysPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddHotkeysPage;
    static constexpr int ColumnCount = 17;
    // The command ids the page gives out to the rows it saves.
    static constexpr int FirstCommandId = 11000;
    static constexpr int LastCommandId = 12999;

    CHotkeysPage();
    ~CHotkeysPage() override;

    // ---- page state (the sheet fills it before the page is shown and reads it after OK)
    int Enable = 0;
    int LevelOne = 0;
    int Mode = 2;     // 1 "Load and Go", 2 "Load", 3 "Load Only"
    int Override = 1; // 1 "Ctrl +", 2 "Shift +", 3 "Alt +"
    bool CxlSeqLifo = true;
    bool Initialised = false; // the dialog was made: the hot keys were read and may have changed
    QSet<quint16> UsedIds;
    std::array<int, ColumnCount> ColumnOrder;
    std::array<int, ColumnCount> ColumnWidths;

    // Enable and LevelOne from the store, the mode and the override key from the hot-key
    // table, CxlSeqLifo from the store.
    void LoadFrom(const CSettingsStore& store);
    // Writes [OES-HotKeys] "Enable", "LevelOne", "Mode", "Override" and [OES-LevelTwo]
    // "CxlSeqLifo" to the desktop file, sets the store's members, and hands the mode and the
    // override key to the hot-key table. The hot-key file is the sheet's (CommitFile).
    void SaveTo(CSettingsStore& store);
    // Whether the sheet must copy the working copy over the hot-key file after OK.
    bool ChangedHotKeys() const { return Initialised; }
    // Copies ".\$JuxHotKey.tmp" over ".\$JuxHotKey.dat"; a missing working copy leaves the
    // hot-key file as it was (false then, and when the copy failed).
    bool CommitFile();

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnRestoreDefaults() override { OnDefaults(); }
    bool PreTranslateMessage(MSG* pMsg) override;

    // ---- the list (the editors' services)
    // Adds a copy of the row as a new item at the end and fills its columns; its index.
    int AddRowToList(const CHotKeyRow& row);
    bool IsKeyUsed(int virtualKey, int modifiers) const;
    bool IsNameUsed(const QString& name) const;
    void SortList();
    // The rows in list order.
    QList<const CHotKeyRow*> Rows() const;
    int GetRowCount() const { return int(m_rows.size()); }
    CHotKeyRow* GetRow(int item) const;
    // Refreshes the texts and colour of one item.
    void FillItem(int item);

    // ---- operations
    void LoadFile();
    void AddMissingSpecialKeys(int highestId);
    void FillDefaults();
    void OnEnableChanged();
    void OnModeSelected();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    void OnDefaults();
    void OnPrint();
    // The printed list: every row in list order, the columns "Hot Key" to "Price Inc" at the
    // list's widths, every cell ruled.
    ReportPrint::CReport MakeReport() const;
    void OnRestoreColumns();
    bool SaveFile();
    // The item selected when exactly one is, else -1.
    int GetSingleSelection() const;
    void SelectItem(int item);
    bool CanEdit() const;
    bool CanDelete() const;

    // The texts of a row's columns.
    static QString ColumnText(const CHotKeyRow& row, int column);
    // The list order: order hot keys first, then special hot keys by action name, then the
    // rest by modifiers and key.
    static bool SortsBefore(const CHotKeyRow& a, const CHotKeyRow& b);

    // Replacements of the editors the page runs, each returning true on OK. The order
    // hot-key editor is registered here by its owner (unset: "Add..." and "Edit..." of an
    // order hot key are disabled); unset special-key hooks run the page's own dialogs.
    struct CEditors {
        std::function<void(CHotkeysPage& page)> addOrderKey;
        std::function<bool(CHotkeysPage& page, CHotKeyRow& row)> editOrderKey;
        std::function<bool(CHotkeysPage& page, CHotKeyRow& row)> editSpecialKey;
        std::function<bool(CHotkeysPage& page, CHotKeyRow& row, bool& cxlSeqLifo)> editCxlLast;
    };
    static CEditors& Editors();

protected:
    void OnContextMenu(CWnd* pWnd, QPoint point) override;

private:
    void SetUpList();
    void ShowState();
    void UpdateButtons();
    void RefillList(const CHotKeyRow* select);
    void ReadColumns();
    void SaveColumns();
    void DeleteItem(int item);
    void ShowListMenu(QPoint screenPoint);
    int Box(const QString& text, UINT captionId, UINT type);
    CListCtrl* List() const;
    void SelectComboText(int id, const QString& text);

    std::vector<std::unique_ptr<CHotKeyRow>> m_rows; // in list order; each item's row
    CSettingsBinding m_binding;
    QString m_globalIni = QStringLiteral("./$JuxGlobal.ini");
    QString m_desktopFile;
};
