#pragma once
// COesListingExchPg (dialog 1722, "Listing Exchanges"): per listing exchange and instrument,
// the destination and the cover destination that the order windows take for a symbol by
// default; one default record ("*") per instrument applies where an exchange has none.
//
// The page works on copies: LoadFrom copies the cache's listing-exchange map (and the
// destinations the combos offer); leaving the page (OnKillActive) rebuilds the page's map from
// the rows (the first row of a key wins, rows without a code are dropped). After the sheet's
// OK, SaveTo puts copies of the page's records into the cache's map (emptied first) under
// their keys "%s_%c" and saves ".\$JuxListExchInfo.dat".
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platformgui/PropertyPage.h"
#include "windows/hotkeys/HotkeysIds.h"

class CBaseCache;
class CGridCtrl;
class CListExchInfo;
class CSettingsStore;

class COesListingExchPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddOesListingExchPg;
    enum Controls {
        IdGrid = HotkeysIds::IdcOesListingExchPgGrid,
        IdAdd = HotkeysIds::IDC_OES_ADD,
        IdDelete = HotkeysIds::IDC_OES_DELETE,
        IdDeleteAll = HotkeysIds::IDC_OES_DELETE_ALL
    };
    enum Columns { ColListExch, ColInst, ColDest, ColCoverDest, ColumnCount };

    COesListingExchPg();
    ~COesListingExchPg() override;

    // The page's records under their keys.
    std::map<QString, std::unique_ptr<CListExchInfo>> m_listExch;
    // The destinations the combos offer: code, instrument, type.
    struct Destination {
        QString dest;
        char instrument;
        char type;
    };
    std::vector<Destination> m_dests;

    void LoadFrom(const CSettingsStore& store, const CBaseCache& cache);
    // Replaces the cache's listing-exchange map with copies of the page's records and saves
    // the file (a file that cannot be written is reported by the cache's saver).
    void SaveTo(CSettingsStore& store, CBaseCache& cache);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // The enable rules of Add and Delete (the sheet's idle pass asks them).
    bool CanAdd() const;
    bool CanDelete() const;
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    // An in-place edit of a row ended: warns of a second row with the same key.
    void OnEndEdit(int row, int col);

    CGridCtrl* Grid() const { return m_pGrid; }

private:
    void LayoutColumns();
    // A row for the record's values; appended (Add, or an empty grid) or put first.
    int BuildRow(const CListExchInfo& record, bool append);
    void SortRows();
    // The trimmed code of a row and the instrument its Inst text names (0: none).
    QString RowCode(int row) const;
    char RowInstrument(int row) const;

    std::unique_ptr<CGridCtrl> m_grid; // placed as the template's control IdGrid
    CGridCtrl* m_pGrid = nullptr;      // once the page is made
};
