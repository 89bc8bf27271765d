#pragma once
// The filter commands of a desk list ("Add/Edit Filter...", "Remove Filter", "Remove All Filters",
// "Load Filters...", "Save Filters", "Save Filters As..."), on its filter set: the column filter
// dialogs, the heading of a filtered column with the condition's description, the filter files
// and the question whether to save changes before they would be lost.
#include <QString>
#include <functional>

#include "platform/ColorRef.h"

class CDeskFilterSet;
class CGridCtrl;
class CWnd;

class CDeskFilterCommands {
public:
    CDeskFilterCommands(CDeskFilterSet& set, CWnd& owner) : m_set(set), m_owner(owner) {}

    // The list: refills its rows; the plain heading of a column type; the value list a value-set
    // column offers in the filter dialog; the title when a filter file is opened or forgotten
    // (empty: none); the desk order list's only, the staging list leaves the title alone.
    std::function<void()> m_refill;
    std::function<QString(int type)> m_heading;
    std::function<int(int type)> m_valueList;
    std::function<void(const QString& fileName)> m_fileTitle;
    // The column type whose filter is the symbol dialog's ("Sym").
    int m_symbolType = -1;
    // Asked for a file name (open: an existing one); empty when cancelled. Tests replace them.
    std::function<QString(bool open, const QString& initial)> m_askPath;

    // The heading of a column: its caption, and the condition's description when it has one.
    QString HeadingText(int type) const;
    // The heading cell of a column: that text, and the filtered mark (0xC67200) while the column
    // type has a condition.
    void PutHeading(CGridCtrl& grid, int col, int type) const;
    static constexpr COLORREF FilteredHeadingBack = 0xC67200;
    void AddEdit(int type);
    void Remove(int type);
    void RemoveAll();
    void Load();
    void Save();
    void SaveAs();
    // False when the trader cancelled.
    bool PromptSaveChanges(bool allowCancel, bool askWhenFileKnown);

private:
    QString AskPath(bool open, const QString& initial) const;
    bool SaveTo(const QString& path);
    // "Unable to open %s." for a filter file that could not be read or written.
    void ShowUnableToOpen(const QString& path) const;
    void Changed();

    CDeskFilterSet& m_set;
    CWnd& m_owner;
};
