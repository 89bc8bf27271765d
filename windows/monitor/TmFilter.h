#pragma once
// The trading monitor's row filter: at most one condition per column, twin columns of orders and
// executions kept alike, the value each row gives a condition, and the filter file.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "core/trading/FilterItem.h"
#include "windows/monitor/TmCells.h"

class CAcctItem;
class CTmOrderRow;
class CTmTradeRow;
class CTradeUpdateMsg;

// What the filter needs of its view: the header, the rows, the title and the trader's answers.
class CTmFilterHost {
public:
    enum Answer { Yes, No, Cancel };
    virtual ~CTmFilterHost() = default;
    virtual int ColumnPosOf(int columnId) const = 0;
    virtual int HeaderCount() const = 0;
    virtual QString HeaderText(int position) const = 0;
    virtual void SetHeaderText(int position, const QString& text) = 0;
    virtual void SetHeaderFiltered(int position, bool filtered) = 0;
    // Empties the list and fills it again through the filter.
    virtual void RefreshRows() = 0;
    // The frame's title: its base title, then " - [", the file's name and "] " when not empty.
    virtual void SetFilterTitle(const QString& fileName) = 0;
    // "Unable to open %s.".
    virtual void ShowFileError(const QString& path) = 0;
    virtual Answer AskSave(const QString& question, bool allowCancel) = 0;
    // The save-file dialog from an initial name; empty when cancelled.
    virtual QString AskSavePath(const QString& initialName) = 0;
};

// The monitor's filter files: the condition lines of the columns, with no heading line.
namespace TmFilterFile {

// A file over this size is refused unread.
constexpr qint64 MaxBytes = 4 * 1024 * 1024;

struct Content {
    QList<FilterFile::Condition> conditions; // in file order, each column (or twin) once
};
// Any bytes: a line before the first condition line (another writer's marker) is passed over.
Content Parse(const QByteArray& bytes);
// The file's lines: each condition's lines.
QStringList Lines(const std::map<int, std::unique_ptr<CFilterItem>>& conditions);

} // namespace TmFilterFile

class CTmFilter {
public:
    explicit CTmFilter(CTmFilterHost* host = nullptr) : m_host(host) {}
    virtual ~CTmFilter();
    CTmFilter(const CTmFilter&) = delete;
    CTmFilter& operator=(const CTmFilter&) = delete;

    void SetHost(CTmFilterHost* host) { m_host = host; }
    // The settings and rights the rows' values are made with (side texts, price decimals).
    void SetContext(const CTmCellContext& context) { m_context = context; }
    // The account records for the execution reports that have no row yet.
    void SetAccountLookup(std::function<const CAcctItem*(const QString&)> lookup) { m_accounts = std::move(lookup); }

    static int ConditionKind(int columnId); // 0: no condition on the column
    static int TwinColumn(int columnId);    // -1 when none
    // The list of values the filter dialog offers a value-set column; 0 for none.
    static int ValueList(int columnId);
    // The header text before its condition's "(...)", trailing blanks removed.
    static QString PlainTitle(const QString& headerText);

    // Ownership passes; the twin gets an equal copy. Returns the twin's copy or null.
    CFilterItem* AddCondition(int columnId, std::unique_ptr<CFilterItem> item);
    void ReplaceCondition(int columnId, const CFilterItem& item);
    void RemoveCondition(int columnId);
    void ClearConditions();
    CFilterItem* Condition(int columnId) const;
    const std::map<int, std::unique_ptr<CFilterItem>>& Conditions() const { return m_conditions; }

    // Every condition of the row's kind accepts it; the result goes to the row's Visible too.
    bool MatchOrderRow(CTmOrderRow& row) const;
    bool MatchTradeRow(CTmTradeRow& row) const;
    // An execution report with no row yet (the window's alerts).
    bool MatchExecution(const CTradeUpdateMsg& msg) const;

    enum class LoadResult { Loaded, NoPath, CannotOpen };
    LoadResult LoadFile(const QString& path);
    bool SaveFile(const QString& path);
    bool QuerySave(bool allowCancel, bool ask);
    void SaveFilters();
    void SaveFiltersAs();
    void RemoveAllFilters();
    // "Remove Filter" on the header column at a position.
    void RemoveFilterAt(int position);
    void ToggleFilter();
    // A condition made from a cell or a dialog for a column: stored (or replacing the one
    // there), marked in the header, the rows refilled.
    void PutCondition(int columnId, const CFilterItem& item);

    // "Add/Replace Filter": the condition a row's cell makes for its column (the short side
    // text made whole again, the record's date and time); false for an empty cell or a column
    // that takes no condition.
    static bool ConditionFromOrderCell(const CTmOrderRow& row, int columnId, const CTmCellContext& context,
                                       CFilterItem& item);
    static bool ConditionFromTradeCell(const CTmTradeRow& row, int columnId, const CTmCellContext& context,
                                       CFilterItem& item);

    void ClearHeaderMarks();
    void MarkFilteredHeaders();

    bool Modified = false;
    QString FileName;
    QString LastFileName;

private:
    void MarkColumn(int columnId, const CFilterItem& item);
    static QString FileNameOnly(const QString& path);

    CTmFilterHost* m_host;
    CTmCellContext m_context;
    std::function<const CAcctItem*(const QString&)> m_accounts;
    std::map<int, std::unique_ptr<CFilterItem>> m_conditions;
};
