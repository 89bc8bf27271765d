/*
 * Lets filter code run in a test without a window or a dialog: questions are answered at once from
 * what the test queued, and the calls that change or ask something leave a trace in public fields.
 * A test fills answers, savePaths, openPaths and editTo first, runs the filter code, then reads
 * the headers, marks, counts and recorded arguments. An empty queue acts as a user who declines:
 * No to a save question, an empty path from a chooser.
 */
#pragma once
// A position window's filter host for tests: headers in a map, answers and paths from queues.
#include <QString>
#include <QStringList>
#include <deque>
#include <map>

#include "windows/positions/PosFilter.h"

// A filter condition of the kind and operator with its number and text.
inline CFilterItem FilterCondition(int kind, int op, double number, const QString& text = QString())
{
    CFilterItem f;
    f.Kind = kind;
    f.Operator = op;
    f.Number = number;
    f.Text = text;
    return f;
}

class PosFakeFilterHost : public CPosFilterHost {
public:
    // Header items first to first + count - 1 titled "Col0", "Col1", ...
    explicit PosFakeFilterHost(int first = 1, int count = PosColumns::Count)
    {
        // Titles count from 0 whatever the first item is: with first 1, item 1 reads "Col0" and
        // item 2 "Col1".
        for (int c = 0; c < count; ++c)
            headers[c + first] = QStringLiteral("Col%1").arg(c);
    }
    // operator[] adds an empty title for an unknown item, so a mere read can grow the map.
    QString HeaderText(int item) override { return headers[item]; }
    void SetHeaderText(int item, const QString& text) override { headers[item] = text; }
    void SetHeaderFiltered(int item, bool filtered) override { marks[item] = filtered; }
    void SetTitleText(const QString& text) override { title = text; }
    QString TraderName() override { return QStringLiteral("trader"); }
    void RefillList() override { ++refills; }
    void ShowUnableToOpen(const QString& path) override { unableToOpen.append(path); }
    Answer AskSave(const QString& fileName, bool) override
    {
        asked.append(fileName);
        return answers.empty() ? Answer::No : Take(answers);
    }
    QString ChooseSavePath(const QString& initial) override
    {
        saveInitial.append(initial);
        return savePaths.empty() ? QString() : Take(savePaths);
    }
    QString ChooseOpenPath(const QString& initial) override
    {
        openInitial.append(initial);
        return openPaths.empty() ? QString() : Take(openPaths);
    }
    bool EditCondition(Dialog dialog, PosColumns::Mode mode, int valueList, const QString& title,
                       CFilterItem& item) override
    {
        lastDialog = dialog;
        lastMode = mode;
        lastValueList = valueList;
        lastTitle = title;
        // A null editTo acts as Cancel: item stays untouched, yet the last... fields above already
        // hold the call's arguments.
        if (!editTo) return false;
        item = *editTo;
        return true;
    }

    template <class T> static T Take(std::deque<T>& q)
    {
        // The value is copied out before pop_front destroys it. The queue must not be empty; the
        // callers check that first.
        T v = q.front();
        q.pop_front();
        return v;
    }

    std::map<int, QString> headers;
    std::map<int, bool> marks;
    QString title;
    int refills = 0;
    QStringList unableToOpen, asked, saveInitial, openInitial;
    std::deque<Answer> answers;
    std::deque<QString> savePaths, openPaths;
    // Not owned and not used up: the item must outlive the calls, and each EditCondition gives the
    // same one until the test changes it.
    const CFilterItem* editTo = nullptr;
    Dialog lastDialog = Dialog::Column;
    PosColumns::Mode lastMode = PosColumns::ModeNone;
    int lastValueList = -1;
    QString lastTitle;
};
