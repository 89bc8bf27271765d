/*
 * Keeps at most one condition per column, tests rows against them and shows each in its column's
 * header text and mark through the host. An edit changes the conditions first, then the header,
 * and then has the host refill the list; it also sets the modified flag, which PromptSave reads
 * before the remove-all and load commands go on. A file is read or written through PosFilterFile,
 * and success sets the current file and its title and clears the flag. The shared class works out
 * columns from header items, while CPsFilter supplies the columns, their modes and the row test.
 */
#include "windows/positions/PosFilter.h"

#include <QDir>
#include <QFileInfo>

#include "windows/positions/PosFilterFile.h"
#include "windows/positions/PositionRow.h"

int CPsFilter::ValueListOf(int column) const
{
    switch (column) {
    case PosColumns::Acct: return 1;
    case PosColumns::Group: return 2;
    case PosColumns::BoGroup: return 5;
    case PosColumns::Inst: return 6;
    default: return 0;
    }
}

bool CPsFilter::IsSymbolColumn(int column) const
{
    return column == PosColumns::Sym || column == PosColumns::Underlying;
}

QString CPosRowFilter::DefaultPath()
{
    // The path is built from the working directory at the time of the call.
    return QDir::current().filePath(QStringLiteral("Filters/.ftr"));
}

// Cuts the header text at its first '(' and drops the spaces before it, so "Qty (> 5)" gives
// "Qty". The title comes back bare only while descriptions start with '(' and column names hold
// none.
QString CPosRowFilter::ColumnTitle(int headerItem)
{
    QString text = m_host.HeaderText(headerItem);
    const qsizetype paren = text.indexOf(u'(');
    if (paren >= 0) text.truncate(paren);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The description is added to whatever title holds, so pass the bare title or an old description
// stays in front of the new one. Pass mark as false only when the header is already marked.
void CPosRowFilter::SetHeaderCondition(int headerItem, const QString& title, const CFilterItem& item, bool mark)
{
    if (mark) m_host.SetHeaderFiltered(headerItem, true);
    m_host.SetHeaderText(headerItem, title + u' ' + item.GetDescription());
}

void CPosRowFilter::SetFileTitle(const QString& path)
{
    m_host.SetTitleText(m_host.TraderName() + QStringLiteral(" - [") + QFileInfo(path).fileName() +
                        QStringLiteral("] "));
}

void CPosRowFilter::EditColumnFilter(int headerItem)
{
    // The item of column 0 is the offset: in CPsFilter that is 1, so header item 3 is column 2.
    const int column = ColumnOfItem(headerItem);
    const PosColumns::Mode mode = ModeOf(column);
    const bool symbol = IsSymbolColumn(column);
    const QString title = ColumnTitle(headerItem);
    // The dialog works on a copy, so Cancel leaves the stored condition, the header and the
    // modified flag untouched.
    CFilterItem work;
    work.Kind = mode;
    const auto found = m_conditions.find(column);
    // The whole condition is copied, so its stored Kind takes the place of the mode set above.
    if (found != m_conditions.end()) work = *found->second;
    const int values = !symbol && mode == PosColumns::ModeValueList ? ValueListOf(column) : 0;
    if (!m_host.EditCondition(symbol ? CPosFilterHost::Dialog::Symbol : CPosFilterHost::Dialog::Column, mode, values,
                              title, work))
        return;
    if (found != m_conditions.end()) {
        *found->second = work;
        SetHeaderCondition(headerItem, title, work, false);
    } else {
        m_conditions[column] = std::make_unique<CFilterItem>(work);
        SetHeaderCondition(headerItem, title, work, true);
    }
    m_host.RefillList();
    m_modified = true;
}

QList<CPosRowFilter::ColumnLine> CPosRowFilter::ColumnLines()
{
    QList<ColumnLine> lines;
    for (int c = 0; c < ColumnCount(); ++c) {
        if (ModeOf(c) == PosColumns::ModeNone) continue;
        // The header may already show the description, so it is cut off before the current one is
        // added.
        QString text = ColumnTitle(ItemOfColumn(c));
        if (const CFilterItem* item = Condition(c)) text += u' ' + item->GetDescription();
        lines.append(ColumnLine{c, text});
    }
    return lines;
}

void CPosRowFilter::RemoveColumnFilter(int headerItem)
{
    const auto found = m_conditions.find(ColumnOfItem(headerItem));
    if (found == m_conditions.end()) return;
    const QString title = ColumnTitle(headerItem);
    m_conditions.erase(found);
    m_host.SetHeaderText(headerItem, title);
    m_host.SetHeaderFiltered(headerItem, false);
    m_host.RefillList();
    m_modified = true;
    // With the last condition gone no file counts as applied. m_lastFile stays, so Toggle can load
    // it again.
    if (m_conditions.empty()) {
        m_currentFile.clear();
        m_host.SetTitleText(m_host.TraderName());
    }
}

void CPosRowFilter::RemoveAllFilters()
{
    // Only Stop ends the command here; after a No or a failed save the filters are still removed.
    if (PromptSave(true, true) == PromptResult::Stop) return;
    m_currentFile.clear();
    m_host.SetTitleText(m_host.TraderName());
    ClearHeaderMarks();
    DeleteConditions();
    m_host.RefillList();
    // The flag may stay set with nothing left to save: PromptSave asks nothing while there is
    // neither a file nor a condition.
    m_modified = true;
}

void CPosRowFilter::LoadCommand()
{
    // The question about saving comes before the open dialog, so cancelling that dialog keeps the
    // filter but does not undo a save.
    if (PromptSave(true, true) == PromptResult::Stop) return;
    const QString path = m_host.ChooseOpenPath(DefaultPath());
    if (!path.isEmpty()) LoadFile(path);
}

void CPosRowFilter::Save()
{
    if (m_currentFile.isEmpty())
        SaveAs();
    else
        WriteFile(m_currentFile);
}

void CPosRowFilter::SaveAs()
{
    const QString path = m_host.ChooseSavePath(m_currentFile.isEmpty() ? DefaultPath() : m_currentFile);
    if (!path.isEmpty()) WriteFile(path);
}

// An applied file means the filter is on, and it is removed, which may first ask to save.
// Otherwise the last file is loaded, and without one nothing happens.
void CPosRowFilter::Toggle()
{
    if (!m_currentFile.isEmpty())
        RemoveAllFilters();
    else if (!m_lastFile.isEmpty())
        LoadFile(m_lastFile);
}

bool CPosRowFilter::LoadFile(const QString& path)
{
    if (path.isEmpty()) return false;
    // The file is read into a local list first, so a failed read leaves the conditions, header and
    // title as they were.
    QList<FilterFile::Condition> read;
    if (PosFilterFile::ReadFile(path, read) != PosFilterFile::ReadResult::Read) {
        m_host.ShowUnableToOpen(path);
        return false;
    }
    m_currentFile = m_lastFile = path;
    SetFileTitle(path);
    // The headers must be bare before MarkHeaders runs, because it adds to the text it finds. This
    // also unmarks columns that the new file has no condition for.
    ClearHeaderMarks();
    DeleteConditions();
    // A later line for a column replaces an earlier one.
    for (const FilterFile::Condition& c : read)
        m_conditions[c.ColumnKey] = std::make_unique<CFilterItem>(c.Item);
    MarkHeaders();
    m_modified = false;
    m_host.RefillList();
    return true;
}

bool CPosRowFilter::WriteFile(const QString& path)
{
    QList<FilterFile::Condition> out;
    for (const auto& [column, item] : m_conditions)
        out.append(FilterFile::Condition{column, *item});
    if (!PosFilterFile::WriteFile(path, out)) {
        m_host.ShowUnableToOpen(path);
        return false;
    }
    m_currentFile = path;
    SetFileTitle(path);
    m_modified = false;
    return true;
}

CPosRowFilter::PromptResult CPosRowFilter::PromptSave(bool allowCancel, bool ask)
{
    if (!m_modified) return PromptResult::Saved;
    // Without ask, changes to an applied file are written with no question.
    if (!m_currentFile.isEmpty() && !ask) return WriteFile(m_currentFile) ? PromptResult::Saved : PromptResult::NotSaved;
    if (m_currentFile.isEmpty() && m_conditions.empty()) return PromptResult::Saved;
    const QString name = m_currentFile.isEmpty() ? QString() : QFileInfo(m_currentFile).fileName();
    switch (m_host.AskSave(name, allowCancel)) {
    case CPosFilterHost::Answer::Yes:
        if (!m_currentFile.isEmpty()) return WriteFile(m_currentFile) ? PromptResult::Saved : PromptResult::NotSaved;
        SaveAs();
        // SaveAs returns nothing, so the flag tells the outcome: only a successful write clears
        // it.
        return m_modified ? PromptResult::NotSaved : PromptResult::Saved;
    case CPosFilterHost::Answer::No: return PromptResult::NotSaved;
    case CPosFilterHost::Answer::Cancel: return allowCancel ? PromptResult::Stop : PromptResult::NotSaved;
    }
    return PromptResult::NotSaved;
}

bool CPsFilter::Test(const CPositionRow& row) const
{
    if (!row.m_position) return false;
    // Leg rows pass whatever the conditions are; only a missing position, checked first, keeps one
    // out.
    if (row.m_leg) return true;
    for (const auto& [column, item] : Conditions()) {
        // Columns without a value to test let every row pass.
        if (PosColumns::FilterMode(column) == PosColumns::ModeNone || column == PosColumns::Conver ||
            column == PosColumns::Hedges)
            continue;
        const PosColumns::CellData v = PosColumns::CellValue(row, column, m_options);
        if (!item->Matches(v.text, v.number, v.matchCase)) return false;
        // While the back office option is off, a condition on one of its columns rejects the row
        // even when the value matched.
        if (PosColumns::IsBackOfficeColumn(column) && !m_options.backOffice) return false;
    }
    return true;
}

bool CPsFilter::Accepts(CPositionRow& row) const
{
    row.m_shown = Test(row);
    return row.m_shown;
}

void CPosRowFilter::ReplaceFromCell(int column, const QString& text, double number)
{
    const PosColumns::Mode mode = ModeOf(column);
    // An empty cell, or a column that takes no condition, leaves any existing condition in place.
    if (text.isEmpty() || mode == PosColumns::ModeNone) return;
    // The lookup adds a null entry for a new column. It must be filled at once, since Test and
    // WriteFile use each stored pointer unchecked.
    auto& slot = m_conditions[column];
    if (!slot) slot = std::make_unique<CFilterItem>();
    CFilterItem& item = *slot;
    // Reset has to come before the fields are set, or it would undo them.
    item.Reset();
    item.Kind = mode;
    item.Text = text;
    if (mode == PosColumns::ModeNumber) item.Number = number;
    if (mode == PosColumns::ModeValueList) item.AddValue(text);
    const int h = ItemOfColumn(column);
    SetHeaderCondition(h, ColumnTitle(h), item, true);
    m_modified = true;
    m_host.RefillList();
}

void CPosRowFilter::ShowTitle()
{
    if (m_currentFile.isEmpty())
        m_host.SetTitleText(m_host.TraderName());
    else
        SetFileTitle(m_currentFile);
}

// Adds each description to the full header text, not to the bare title. Call it only on cleared
// headers, as LoadFile does.
void CPosRowFilter::MarkHeaders()
{
    for (const auto& [column, item] : m_conditions)
        if (column >= 0 && column < ColumnCount()) {
            // Column keys can come from a file, so one outside the window's range gets no header
            // mark, though its condition stays stored.
            const int h = ItemOfColumn(column);
            SetHeaderCondition(h, m_host.HeaderText(h), *item, true);
        }
}

void CPosRowFilter::ClearHeaderMarks()
{
    for (int c = 0; c < ColumnCount(); ++c) {
        const int h = ItemOfColumn(c);
        const QString text = m_host.HeaderText(h);
        const QString title = ColumnTitle(h);
        if (text != title) m_host.SetHeaderText(h, title);
        m_host.SetHeaderFiltered(h, false);
    }
}

void CPosRowFilter::SetCondition(int column, const CFilterItem& item)
{
    m_conditions[column] = std::make_unique<CFilterItem>(item);
}

void CPosRowFilter::SetOpenerCondition(int column, const CFilterItem& item)
{
    SetCondition(column, item);
    const int h = ItemOfColumn(column);
    SetHeaderCondition(h, ColumnTitle(h), item, true);
}

// The pointer belongs to the filter. It ends when the condition is removed or replaced through
// SetCondition, while an edit changes the same object in place.
const CFilterItem* CPosRowFilter::Condition(int column) const
{
    const auto found = m_conditions.find(column);
    return found == m_conditions.end() ? nullptr : found->second.get();
}
