#pragma once
// The rows of the order desk's staging list, widget-free: staged children (owned by the
// cache) and the desk child orders already sent (the cache's order records), which rows are
// shown (the "Staged", "Open" and "Closed" check boxes and the row filter), the cell texts of
// a staged row and which of them the trader changed, the buy and sell totals, the sort order,
// and the send of the selected rows, during which no row comes or goes.
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "core/global/DeskFilters.h"

class CDeskStageOrder;
class CDeskStaging;
class COrderUpdateItem;

class CDeskStageRows {
public:
    struct Row {
        CDeskStageOrder* staged = nullptr; // a staged row
        int stageId = 0;                   // its stage id
        COrderUpdateItem* child = nullptr; // a child-order row (not owned)
        qint32 childId = 0;                // its record id, which outlives the record
        QString userText;                  // a child row's user text (stays empty)
        bool visible = true;
        bool deleteMark = false;      // column "S": delete once the send has ended
        std::map<int, QString> edits; // a child row's edited texts by column type, until
                                      // its next update refills it
    };

    explicit CDeskStageRows(const CDeskStageFilter& filter) : m_filter(filter) {}

    bool m_showStaged = true;
    bool m_showOpen = true;
    bool m_showClosed = true;

    const std::vector<Row>& Rows() const { return m_rows; }
    void Clear() { m_rows.clear(); }
    // The cache frees its orders (a new login's list comes): the child-order rows let go of
    // their records (during a send they are marked to go once it has ended).
    void DropChildRows();

    // The cache's desk item changes 'A', 'C' and 'D'.
    void AddStagedRow(CDeskStageOrder* stage);
    void OnStagedOrderChanged(CDeskStageOrder* stage);
    void OnStagedOrderDeleted(CDeskStageOrder* stage);
    // A desk child order's record (others are ignored); held back while a send runs.
    void AddChildOrderRow(COrderUpdateItem* record);
    // A child order's update: 'D' deletes its row (marks it during a send); any other action
    // refills it (hidden when it no longer passes) or adds it.
    void OnChildOrderUpdate(COrderUpdateItem* record, char action);
    // Shows and hides every row by the check boxes and the filter.
    void ApplyVisibility();
    // Looks every row's record up again by its id (the cache frees its order records when a new
    // session or list starts, and its staged orders when it shuts down, without a word to the
    // rows): a row whose order is gone goes.
    void ResolveRecords(const std::function<COrderUpdateItem*(qint32 recordId)>& findOrder,
                        const std::function<CDeskStageOrder*(int stageId)>& findStage);

    int FindStagedRow(const CDeskStageOrder* stage) const;
    int FindChildRow(const COrderUpdateItem* record) const;

    // Column texts of a staged row, and whether the trader changed the column against the
    // saved copy.
    static QString StagedCellText(const CDeskStageOrder& stage, int columnType);
    // What the cells show that the program's language and settings decide (the desk window sets it):
    // the status text of a staged row and the decimals of "Avg Exe Prc" ([General] "AvgPricePrec").
    struct Display {
        QString stagedStatus = QStringLiteral("[STAGED]");
        int avgPricePrec = 4;
    };
    static Display& CellDisplay();
    // Column text of any row: a staged row's, or a child order's from its record.
    static QString RowCellText(const Row& row, int columnType);
    // The colour of a child order's status cell (the order colours' role 100).
    static quint32 ChildStatusColour(const COrderUpdateItem& record);
    static bool StagedCellChanged(const CDeskStageOrder& stage, int columnType);
    // Whether a child row's shown text of the column differs from its order record's.
    static bool ChildCellChanged(const Row& row, int columnType);
    // The columns a staged row edits: "Price Type" only for a price that takes one, "Stp Lmt Price"
    // only for "STP LMT", the locate fields only for a short side and a station that may use them.
    // A price that takes a price type: a number or a "(Bid)"-like word, not "MKT".
    static bool PriceTakesType(const QString& price);
    static bool StagedCellEditable(const CDeskStageOrder& stage, int columnType, bool locateFields);
    // Takes an edited cell's text into the staged order (false when the column is not editable or the
    // text is not a value of it); a price that takes no type empties the type, and a type other than
    // "STP LMT" the stop-limit price.
    static bool EditStagedCell(CDeskStageOrder& stage, int columnType, const QString& text, bool locateFields);
    // The columns a child row edits while its order is open (Qty, Price, Price Type, Stp Lmt Price,
    // TIF, Fwd Desk, Display).
    static bool ChildCellEditable(const Row& row, int columnType);
    // "Display"'s word for the order's quantity and "Fwd Desk"'s two values, in the language's texts;
    // the readers take the English words as well.
    static QString OrderQtyText();
    static QString FwdDeskText(bool on);
    static bool IsOrderQtyText(const QString& text);
    static bool IsFwdDeskOn(const QString& text);
    // Keeps an edited text of an open child row (false for another row or column).
    bool EditChildCell(int index, int columnType, const QString& text);

    struct Totals {
        qint64 buy = 0;
        qint64 sell = 0;
    };
    // Over the visible rows: sides whose English name holds a 'B' count as buys (in any language).
    Totals VisibleTotals() const;
    // The rows (indexes), hidden ones included, whose batch id equals the text exactly.
    std::vector<int> RowsOfBatch(const QString& batchId) const;
    // True when the text is not empty and some row's batch id equals it, hidden rows included.
    bool BatchIdExists(const QString& batchId) const;
    // Sorts by one column type (texts, integers or decimals as the column compares).
    void Sort(int columnType, bool ascending);

    // Sends the staged rows among rows (indexes, any order); rows that went out leave the list
    // afterwards, the others stay. A child row sends a replace of its open order from its shown
    // texts. The number that could not be sent.
    int SendRows(std::vector<int> rows, CDeskStaging& staging);
    bool SendInProgress() const { return m_sending; }

private:
    bool Passes(const Row& row) const;
    const CDeskStageFilter& m_filter;
    std::vector<Row> m_rows;
    bool m_sending = false;
    std::map<qint32, COrderUpdateItem*> m_heldBack;
};
