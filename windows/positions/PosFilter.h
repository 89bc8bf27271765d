#pragma once
// CPsFilter: the position summary's row filter: at most one condition per column, all of
// which a row must meet, shown in the columns' headers and kept in filter files. What it needs
// of the window (the header, the title, the dialogs, refilling the list) goes through
// CPosFilterHost, which the view implements.
#include <QList>
#include <QString>
#include <map>
#include <memory>

#include "core/trading/FilterItem.h"
#include "windows/positions/PosColumns.h"

class CPositionRow;

class CPosFilterHost {
public:
    enum class Answer { Yes, No, Cancel };
    // The dialog a condition is edited in: the column dialog, or the symbol dialog.
    enum class Dialog { Column, Symbol };

    virtual ~CPosFilterHost() = default;
    virtual QString HeaderText(int item) = 0;
    virtual void SetHeaderText(int item, const QString& text) = 0;
    virtual void SetHeaderFiltered(int item, bool filtered) = 0;
    // The title text of the frame: the trader's name, with " - [file] " when a file is applied.
    virtual void SetTitleText(const QString& text) = 0;
    virtual QString TraderName() = 0;
    // Empties the list and inserts again every row the filter accepts.
    virtual void RefillList() = 0;
    // "Unable to open %s." with the path.
    virtual void ShowUnableToOpen(const QString& path) = 0;
    // "Do you want to save the changes you made to %s?" with fileName, or, when fileName is
    // empty, "Do you want to save the current filters?".
    virtual Answer AskSave(const QString& fileName, bool allowCancel) = 0;
    // The file dialogs; an empty path when the trader cancels.
    virtual QString ChooseSavePath(const QString& initialPath) = 0;
    virtual QString ChooseOpenPath(const QString& initialPath) = 0;
    // Runs a condition dialog on item; valueList is the values it offers (0 none, 1 accounts,
    // 2 groups, 5 BO groups, 6 instruments). True on OK.
    virtual bool EditCondition(Dialog dialog, PosColumns::Mode mode, int valueList, const QString& title,
                               CFilterItem& item) = 0;
};

class CPosRowFilter;

// What the window dialogs of a filter host share: the messages, the file dialogs and the
// condition dialogs, owned by the window FilterDialogParent gives; and the filter's texts and
// marks on the list's header (FilterHeader), its title on that window.
class CBaseFrame;
class CJuxHeaderCtrl;
class CPosFilterDialogHost : public CPosFilterHost {
public:
    QString HeaderText(int item) override;
    void SetHeaderText(int item, const QString& text) override;
    void SetHeaderFiltered(int item, bool filtered) override;
    void SetTitleText(const QString& text) override;
    void ShowUnableToOpen(const QString& path) override;
    Answer AskSave(const QString& fileName, bool allowCancel) override;
    QString ChooseSavePath(const QString& initialPath) override;
    QString ChooseOpenPath(const QString& initialPath) override;
    bool EditCondition(Dialog dialog, PosColumns::Mode mode, int valueList, const QString& title,
                       CFilterItem& item) override;

    // The filter as a list of its columns (CPosFilterListDlg), to add, edit or remove conditions.
    void EditFilters(CPosRowFilter& filter);

protected:
    virtual CBaseFrame* FilterDialogParent() = 0;
    virtual CJuxHeaderCtrl& FilterHeader() = 0;
    // The caption of the filter's messages: "Position Summary" in every position window.
    static QString FilterCaption();
};

// The row filter of a position window: the conditions, their header marks and the filter
// files. The window's filter says which columns it has, how a column maps to its header item
// and how a row is tested.
class CPosRowFilter {
public:
    // What asking to save gave: go on (saved or not), or stop.
    enum class PromptResult { Saved, NotSaved, Stop };

    explicit CPosRowFilter(CPosFilterHost& host) : m_host(host) {}
    virtual ~CPosRowFilter() = default;

    // The initial path of the file dialogs.
    static QString DefaultPath();

    void EditColumnFilter(int headerItem);
    void RemoveColumnFilter(int headerItem);
    // The same by column.
    void EditColumn(int column) { EditColumnFilter(ItemOfColumn(column)); }
    void RemoveColumn(int column) { RemoveColumnFilter(ItemOfColumn(column)); }
    // Every column a condition can be set on, in column order: its title, and its condition's
    // description when it has one.
    struct ColumnLine {
        int column;
        QString text;
    };
    QList<ColumnLine> ColumnLines();
    void RemoveAllFilters();
    // The load command: ask to save, then the open dialog, then the file.
    void LoadCommand();
    void Save();
    void SaveAs();
    void Toggle();
    // False when the file did not open or is not a filter file of these windows; nothing changes then.
    bool LoadFile(const QString& path);
    bool WriteFile(const QString& path);
    // Stop only when Cancel is allowed and chosen. A save the trader cancels, or one that fails,
    // leaves the filter modified and answers NotSaved.
    PromptResult PromptSave(bool allowCancel, bool ask);

    // A condition on the column from a cell: reset to the column's mode and the cell's text; a
    // number column takes the number, a list column the text as its one value.
    void ReplaceFromCell(int column, const QString& text, double number);

    void MarkHeaders();
    void ClearHeaderMarks();
    void DeleteConditions() { m_conditions.clear(); }
    // The title text: the trader's name, with the applied file's name.
    void ShowTitle();

    // A condition for the column (replacing one there); for the window's own use and tests.
    void SetCondition(int column, const CFilterItem& item);
    // A condition the window was opened with, shown in its header; the filter stays unmodified.
    void SetOpenerCondition(int column, const CFilterItem& item);
    const CFilterItem* Condition(int column) const;
    int ConditionCount() const { return int(m_conditions.size()); }

    bool IsModified() const { return m_modified; }
    const QString& CurrentFile() const { return m_currentFile; }
    const QString& LastFile() const { return m_lastFile; }
    void SetLastFile(const QString& path) { m_lastFile = path; }

protected:
    // The window's columns.
    virtual int ColumnCount() const = 0;
    virtual int ItemOfColumn(int column) const = 0;
    virtual PosColumns::Mode ModeOf(int column) const = 0;
    // Columns edited in the symbol dialog.
    virtual bool IsSymbolColumn(int column) const = 0;
    // The values a list column's dialog offers (0 none, 1 accounts, 2 groups, 5 BO groups, 6 instruments).
    virtual int ValueListOf(int column) const = 0;

    const std::map<int, std::unique_ptr<CFilterItem>>& Conditions() const { return m_conditions; }

private:
    int ColumnOfItem(int item) const { return item - ItemOfColumn(0); }
    QString ColumnTitle(int headerItem);
    void SetFileTitle(const QString& path);
    void SetHeaderCondition(int headerItem, const QString& title, const CFilterItem& item, bool mark);

    CPosFilterHost& m_host;
    bool m_modified = false;
    QString m_currentFile;
    QString m_lastFile;
    std::map<int, std::unique_ptr<CFilterItem>> m_conditions;
};

class CPsFilter : public CPosRowFilter {
public:
    explicit CPsFilter(CPosFilterHost& host) : CPosRowFilter(host) {}

    // The header item of a column (item 0 is the expand column).
    static int HeaderItem(int column) { return column + 1; }

    // The verdict, stored in the row's shown flag.
    bool Accepts(CPositionRow& row) const;
    // The verdict alone.
    bool Test(const CPositionRow& row) const;

    PosColumns::Options m_options;

protected:
    int ColumnCount() const override { return PosColumns::Count; }
    int ItemOfColumn(int column) const override { return HeaderItem(column); }
    PosColumns::Mode ModeOf(int column) const override { return PosColumns::FilterMode(column); }
    bool IsSymbolColumn(int column) const override;
    int ValueListOf(int column) const override;
};
