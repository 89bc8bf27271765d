#pragma once
// Where the rows come from: a source attaches to a workbook, names it and reads a block of A to I. Its
// failures carry the numbers the poller reacts to (as the spreadsheet's automation would raise them).
#include <QDateTime>
#include <QString>

#include "addons/sheetquotes/SheetReaders.h"

namespace Tabulon {

struct SourceError {
    int number = 0; // 0: none
    QString description;
    explicit operator bool() const { return number != 0; }
};

namespace Errors {
constexpr int Overflow = 6;             // a size beyond 32 bits
constexpr int SubscriptOutOfRange = 9; // no worksheet of that name
constexpr int TypeMismatch = 13;
constexpr int ObjectNotSet = 91; // the workbook went away
constexpr int ObjectRequired = 424;
constexpr int CannotCreate = 429;      // no workbook to attach to
constexpr int ServerUnavailable = 462; // orvix is gone
constexpr int IndexOutOfBounds = 35600;
constexpr int CallRejected = -2147418111; // busy: a save under way
constexpr int Unavailable = -2147221080;
constexpr int ApplicationDefined = 1004; // a block outside the worksheet
} // namespace Errors

class SheetSource {
public:
    virtual ~SheetSource() = default;
    virtual SourceError Attach(const QString& sheet) = 0;
    virtual QString WorkbookName() const = 0;
    // The block's rows (first to last), Columns cells each; unchanged (rows left as they are) when the
    // source knows nothing changed since the last read into the same block.
    struct Block {
        QList<QList<Cell>> rows;
        bool unchanged = false;
    };
    virtual SourceError ReadBlock(int firstRow, int lastRow, Block& block) = 0;
};

// A workbook saved as .csv, .xlsx or .ods, looked at with one stat a read and parsed again only when its size
// or time changed. Values the spreadsheet has not saved are not seen.
class SavedWorkbook : public SheetSource {
public:
    explicit SavedWorkbook(QString path) : m_path(std::move(path)) {}
    SourceError Attach(const QString& sheet) override;
    QString WorkbookName() const override;
    SourceError ReadBlock(int firstRow, int lastRow, Block& block) override;

    int Parses() const { return m_parses; }
    int Stats() const { return m_stats; }

private:
    SourceError Parse(RowRange rows);

    QString m_path, m_sheet;
    bool m_attached = false;
    qint64 m_size = -1;
    QDateTime m_time;
    // The size and time of the file the last read found damaged (-1: none).
    qint64 m_damagedSize = -1;
    QDateTime m_damagedTime;
    RowRange m_range{0, 0};
    ParsedSheet m_parsed;
    int m_parses = 0, m_stats = 0;
};

} // namespace Tabulon
