#pragma once
// The column layout of the basket window's two lists as basket.ini keeps it: widths in twips
// (0 hides a column), display positions, visibility flags, and the steps that convert the layout
// an earlier version stored.
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>
#include <vector>

class QLocale;

namespace ColumnLayout {

constexpr int StockCount = 20;
constexpr int BasketCount = 13;
constexpr double StockShownWidth = 900;
constexpr double BasketShownWidth = 1000;

struct Column {
    const char* header;
    double width; // initial, twips
    Qt::Alignment alignment;
};
// The stock list's and the basket-order list's columns, in column order.
const std::vector<Column>& StockColumns();
const std::vector<Column>& BasketColumns();
std::vector<double> InitialWidths(const std::vector<Column>& columns);

// The settings file as the layout code reads and writes it.
class CStore {
public:
    virtual ~CStore() = default;
    virtual QString Read(const QString& section, const QString& key, const QString& def) = 0;
    virtual void Write(const QString& section, const QString& key, const QString& value) = 0;
};

// The versions whose layout step has a key in [Install], in the order they run.
const std::vector<int>& UpgradeKeys();
// Runs the step of every [Install] key that reads 0; stockWidths are the list's current widths.
void RunUpgrades(CStore& store, const std::vector<double>& stockWidths);
void UpgradeStep(int version, CStore& store, const std::vector<double>& stockWidths);

// [StockColumnWidths] / [BasketColumnWidths] column1..N.
void SaveWidths(CStore& store, const QString& section, const std::vector<double>& widths, const QLocale& locale);
// Each stored width that reads as a number replaces the current one.
void LoadWidths(CStore& store, const QString& section, std::vector<double>& widths, const QLocale& locale);

// Each column's display position (1-based, in column order) as "p1,p2,...,".
QString PositionsText(const std::vector<int>& positions);
// The display positions from a stored text: column k moves to entry k when another entry follows
// it, else to k; moving shifts the columns between. Positions outside 1..N are pulled within.
std::vector<int> ApplyPositions(const QString& stored, int count);

// The widths after the flags: "1" shows a hidden column at shownWidth, "0" hides a shown one.
void ApplyVisibility(const QString& flags, std::vector<double>& widths, double shownWidth);
// "1" for every column with a width, "0" for the others.
QString FlagsFromWidths(const std::vector<double>& widths);
// The flag string extended with "0" to count characters.
QString ExtendFlags(const QString& flags, int count);

} // namespace ColumnLayout
