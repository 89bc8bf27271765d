#pragma once
// COesDestPg (dialog 1721, "Destinations"): the trader's destination records in a grid: which
// destinations the order windows offer (View), their order, and the order properties each one
// gives (account, time in force, quantities, sweep reserve, peg, discretion, keep on book).
//
// The page works on copies: LoadFrom copies the cache's destination list (in its order) and the
// store's "HideDests"; leaving the page (OnKillActive) reads every row back into its record and
// puts the records in the grid's order. After the sheet's OK, SaveTo writes "HideDests", hands
// the records to the cache (in the page's order; the page's list is then empty) and saves
// ".\$JuxDestInfo.dat". Nothing of the page reaches the cache or the files before that.
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "app/settings/SettingsBinding.h"
#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"

class CBaseCache;
class CGridCtrl;
class CPropDestItemEx;
class CSettingsStore;

class COesDestPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddOesDestPg;
    enum Controls {
        IdHideDests = HotkeysIds::IdcOesDestPgHideDests,
        IdGrid = HotkeysIds::IdcOesDestPgGrid,
        IdMoveUp = HotkeysIds::IdcOesDestPgMoveUp,
        IdMoveDown = HotkeysIds::IdcOesDestPgMoveDown
    };
    enum Columns {
        ColView,
        ColDest,
        ColInst,
        ColAccount,
        ColTif,
        ColMinQty,
        ColDisplayQty,
        ColSweepReserve,
        ColPegType,
        ColPegDiff,
        ColPegLmt,
        ColPriceDisc,
        ColAllDisc,
        ColKeepOnBook,
        ColumnCount
    };

    COesDestPg();
    ~COesDestPg() override;

    // The working list: the page's own copies, in display order.
    std::vector<std::unique_ptr<CPropDestItemEx>> m_destList;
    bool m_bHideDests = false;
    // What the option lists offer: the station's accounts (name, instrument), the station's
    // limited account kind ('L': day orders only) and the equity price steps of the keyboard
    // settings (plain, left/right, Shift, left/right with Shift).
    std::vector<std::pair<QString, char>> m_accounts;
    char m_cLimitedKind = 0;
    double m_priceSteps[4] = {0, 0, 0, 0};

    // Copies of the cache's destination records, "HideDests" and the option lists' sources.
    void LoadFrom(const CSettingsStore& store, const CBaseCache& cache);
    // Writes [OES-Dests] "HideDests" and the store's member, moves the records into the
    // cache's destination list (emptied first) in the page's order and saves the file. A file
    // that cannot be written is reported by the cache's saver; the records stay in the cache.
    void SaveTo(CSettingsStore& store, CBaseCache& cache);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // The enable rules of the move buttons (the sheet's idle pass asks them).
    bool CanMoveUp() const;
    bool CanMoveDown() const;
    void OnMoveUp();
    void OnMoveDown();
    // The "Hide unselected destinations" box was clicked.
    void OnHideToggle();
    // A click on a cell: the View check of a data row toggles its row's state.
    void OnGridClick(int row, int col);

    CGridCtrl* Grid() const { return m_pGrid; }

    // The row's record (each data row holds its record).
    CPropDestItemEx* RowRecord(int row) const;
    // The texts of a PegLmt cell and back: "(Bid) + .05" is the reference (Bid) and 0.05.
    static QString FormatPegLimit(const QString& reference, double offset);
    static void ParsePegLimit(const QString& text, QString& reference, double& offset);

private:
    // "HideDests"; the check box is read where the grid follows it.
    CSettingsBinding m_binding;
    void LayoutColumns();
    void BuildRow(int row, CPropDestItemEx* record);
    void ReadRow(int row, CPropDestItemEx& record) const;
    void ApplyViewState(int row, bool view);
    bool IsStarRow(int row) const;
    bool IsMovableFocus(int& focusRow) const;
    int NextRow(int row) const;
    int PreviousRow(int row) const;
    void MoveRow(int from, int to);

    std::unique_ptr<CGridCtrl> m_grid; // placed as the template's control IdGrid
    CGridCtrl* m_pGrid = nullptr;      // once the page is made
    int m_nRowHeight = 0;
    bool m_bHandedOver = false;
};
