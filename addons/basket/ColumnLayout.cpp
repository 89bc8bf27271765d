/*
 * Defines the columns of two lists and turns their widths, positions and visibility into settings
 * text and back. RunUpgrades brings a stored layout forward: it walks the version keys in
 * ascending order and hands each pending one to UpgradeStep. Later steps append to the strings
 * that earlier ones left in the store, so the order matters. SaveWidths and LoadWidths move widths
 * through the store, while ApplyPositions, ApplyVisibility and the flag helpers work on plain
 * values. Columns count from 1 in stored keys and positions but from 0 in the vectors.
 */
#include "addons/basket/ColumnLayout.h"

#include <QLocale>
#include <algorithm>

#include "addons/common/util/AddonNumbers.h"

namespace ColumnLayout {

const std::vector<Column>& StockColumns()
{
    // A row's index ties it to the stored layout: row 0 is column1, row 19 is column20. Inserting
    // a row in the middle would shift the stored values of the columns behind it. Price starts
    // with width 0 and so begins hidden.
    static const std::vector<Column> columns{
        {"Symbol", 900, Qt::AlignLeft},   {"Bid", 900, Qt::AlignRight},       {"Ask", 900, Qt::AlignRight},
        {"Last", 900, Qt::AlignRight},    {"Bskt Qty", 900, Qt::AlignCenter}, {"Tot. Qty", 900, Qt::AlignCenter},
        {"Dest.", 900, Qt::AlignCenter},  {"Mod", 900, Qt::AlignRight},       {"TIF", 900, Qt::AlignCenter},
        {"Volume", 900, Qt::AlignRight},  {"Change", 900, Qt::AlignRight},    {"% Change", 900, Qt::AlignRight},
        {"Open", 900, Qt::AlignRight},    {"High", 900, Qt::AlignRight},      {"Low", 900, Qt::AlignRight},
        {"OpenChg", 900, Qt::AlignRight}, {"% OpenChg", 900, Qt::AlignRight}, {"Close", 900, Qt::AlignRight},
        {"VWAP", 900, Qt::AlignRight},    {"Price", 0, Qt::AlignRight},
    };
    return columns;
}

const std::vector<Column>& BasketColumns()
{
    static const std::vector<Column> columns{
        {"Bsk. Num.", 1000, Qt::AlignLeft},
        {"Basket", 1000, Qt::AlignLeft},
        {"Time", 1000, Qt::AlignCenter},
        {"Tot. Orders", 1000, Qt::AlignCenter},
        {"Open Orders", 1000, Qt::AlignCenter},
        {"Total Qty", 1000, Qt::AlignCenter},
        {"Open Qty", 1000, Qt::AlignCenter},
        {"Filled Qty", 1000, Qt::AlignCenter},
        {"Total $ Bot", 1000, Qt::AlignRight},
        {"Total $ Sld", 1000, Qt::AlignRight},
        {"% Filled", 1000, Qt::AlignRight},
        {"Index", 1000, Qt::AlignRight},
        {"Side", 0, Qt::AlignLeft},
    };
    return columns;
}

std::vector<double> InitialWidths(const std::vector<Column>& columns)
{
    std::vector<double> widths;
    for (const Column& c : columns)
        widths.push_back(c.width);
    return widths;
}

const std::vector<int>& UpgradeKeys()
{
    static const std::vector<int> keys{4010, 4011, 4013, 4016, 5010};
    return keys;
}

namespace {

const QString Install = QStringLiteral("Install");
const QString Display = QStringLiteral("ColumnDisplay");
const QString Positions = QStringLiteral("ColumnPositions");
const QString StockWidths = QStringLiteral("StockColumnWidths");
const QString BasketWidths = QStringLiteral("BasketColumnWidths");
const QString ItemsCols = QStringLiteral("BasketItemsCols");
const QString InfoCols = QStringLiteral("BasketInfoCols");
const QString ItemsPositions = QStringLiteral("ItemsPositions");
const QString InfoPositions = QStringLiteral("InfoPositions");
const QString NotThere = QStringLiteral("N/A");

QString ColumnKey(int k)
{
    return QStringLiteral("column") + QString::number(k);
}

// Both ends are included and the last number keeps its comma, so Numbers(1, 3) gives "1,2,3,". The
// upgrade steps can therefore append to such a text directly, and ApplyPositions accepts its final
// entry.
QString Numbers(int from, int to)
{
    QString text;
    for (int k = from; k <= to; ++k)
        text += QString::number(k) + u',';
    return text;
}

void Step4010(CStore& store, const std::vector<double>& stockWidths)
{
    // With 17 stored flags, left(6) keeps columns 1 to 6 and right(9) keeps 9 to 17; the two zeros
    // restore the length to 17 and hide the new last columns. Without stored flags all 17 columns
    // are shown.
    const QString flags = store.Read(Display, ItemsCols, NotThere);
    store.Write(Display, ItemsCols,
                flags != NotThere ? flags.left(6) + flags.right(9) + QStringLiteral("00") : QString(17, u'1'));

    const QString positions = store.Read(Positions, ItemsPositions, NotThere);
    if (positions != NotThere) {
        QString text = positions;
        static const std::pair<const char*, const char*> moves[] = {
            {",7", ""},     {",8", ""},     {",9", ",7"},   {",10", ",8"},  {",11", ",9"},  {",12", ",10"},
            {",13", ",11"}, {",14", ",12"}, {",15", ",13"}, {",16", ",14"}, {",17", ",15"},
        };
        // The pairs must run in ascending order: ",9" becomes ",7" only after the old ",7" is
        // gone, so no entry is changed twice. "1,2,3,4,5,6,7,8,9,10," ends as "1,2,3,4,5,6,7,8,".
        for (const auto& [from, to] : moves)
            text.replace(QLatin1String(from), QLatin1String(to));
        store.Write(Positions, ItemsPositions, text + QStringLiteral("16,17,"));
    } else {
        store.Write(Positions, ItemsPositions, Numbers(1, 17));
    }

    auto current = [&](int k) { return size_t(k - 1) < stockWidths.size() ? stockWidths[size_t(k - 1)] : 0.0; };
    // column17 stands for the whole set: if it is stored, the stored widths are shifted, otherwise
    // the current widths are written out unshifted.
    if (store.Read(StockWidths, ColumnKey(17), NotThere) != NotThere) {
        // Eighteen elements let old be indexed by column number, with element 0 unused. A width
        // that does not read as a number takes the list's current one. Afterwards column 7 gets
        // old 9 and column 15 gets old 17.
        std::vector<double> old(18);
        for (int k = 1; k <= 17; ++k) {
            const std::optional<double> v =
                AddonNumbers::StoredNumber(store.Read(StockWidths, ColumnKey(k), NotThere));
            old[size_t(k)] = AddonNumbers::RoundHalfEven(v.value_or(current(k)));
        }
        for (int k = 1; k <= 6; ++k)
            store.Write(StockWidths, ColumnKey(k), AddonNumbers::GeneralText(old[size_t(k)], QLocale::c()));
        for (int k = 7; k <= 15; ++k)
            store.Write(StockWidths, ColumnKey(k), AddonNumbers::GeneralText(old[size_t(k + 2)], QLocale::c()));
        store.Write(StockWidths, ColumnKey(16), QStringLiteral("0"));
        store.Write(StockWidths, ColumnKey(17), QStringLiteral("0"));
    } else {
        for (int k = 1; k <= 17; ++k)
            store.Write(StockWidths, ColumnKey(k), AddonNumbers::GeneralText(current(k), QLocale::c()));
    }
}

// The QString members are references, so they must name strings that outlive the static table in
// UpgradeStep, as the constants above do.
struct AddStep {
    int version;
    const QString& flagKey;
    int flagDefault;
    const char* appended;
    const QString& widthSection;
    std::vector<int> widthKeys;
    const QString& positionKey;
    int positionDefault;
    int firstAdded;
};

void RunAddStep(CStore& store, const AddStep& step)
{
    store.Write(Display, step.flagKey,
                store.Read(Display, step.flagKey, QString(step.flagDefault, u'1')) + QLatin1String(step.appended));
    for (int k : step.widthKeys)
        store.Write(step.widthSection, ColumnKey(k), QStringLiteral("0"));
    // The length of appended sets how many positions are added, which keeps flags and positions in
    // step. For 4013, "000" with firstAdded 9 appends "9,10,11,".
    const int added = int(qstrlen(step.appended));
    store.Write(Positions, step.positionKey,
                store.Read(Positions, step.positionKey, Numbers(1, step.positionDefault)) +
                    Numbers(step.firstAdded, step.firstAdded + added - 1));
}

} // namespace

void UpgradeStep(int version, CStore& store, const std::vector<double>& stockWidths)
{
    if (version == 4010) {
        Step4010(store, stockWidths);
    } else {
        // Both defaults are the column count before the step, and firstAdded is one more. They
        // matter when nothing is stored yet: 4011 then starts from 17 ones and positions 1 to 17.
        static const AddStep steps[] = {
            {4011, ItemsCols, 17, "0", StockWidths, {18}, ItemsPositions, 17, 18},
            {4013, InfoCols, 8, "000", BasketWidths, {9, 10, 11}, InfoPositions, 8, 9},
            {4016, ItemsCols, 18, "0", StockWidths, {19}, ItemsPositions, 18, 19},
            {5010, InfoCols, 11, "0", BasketWidths, {12}, InfoPositions, 11, 12},
        };
        const auto it = std::find_if(std::begin(steps), std::end(steps),
                                     [version](const AddStep& s) { return s.version == version; });
        // An unknown version leaves the store untouched, including its Install key.
        if (it == std::end(steps)) return;
        RunAddStep(store, *it);
    }
    // The key is set after the layout writes, so it reads 1 only once the step has run through.
    store.Write(Install, QString::number(version), QStringLiteral("1"));
}

void RunUpgrades(CStore& store, const std::vector<double>& stockWidths)
{
    for (int version : UpgradeKeys()) {
        // A missing key counts as 0 and runs the step; a text that gives no number skips it.
        const std::optional<double> done =
            AddonNumbers::StoredNumber(store.Read(Install, QString::number(version), QStringLiteral("0")));
        if (done && *done == 0) UpgradeStep(version, store, stockWidths);
    }
}

void SaveWidths(CStore& store, const QString& section, const std::vector<double>& widths, const QLocale& locale)
{
    for (size_t k = 0; k < widths.size(); ++k)
        store.Write(section, ColumnKey(int(k + 1)), AddonNumbers::GeneralText(widths[k], locale));
}

void LoadWidths(CStore& store, const QString& section, std::vector<double>& widths, const QLocale& locale)
{
    for (size_t k = 0; k < widths.size(); ++k) {
        const QString text = store.Read(section, ColumnKey(int(k + 1)), NotThere);
        if (text == NotThere) continue;
        // The caller's locale is tried first, matching what SaveWidths writes; StoredNumber is the
        // second attempt, for texts the locale does not accept.
        std::optional<double> v = AddonNumbers::StrictNumber(text, locale);
        if (!v) v = AddonNumbers::StoredNumber(text);
        // Zero is accepted because it means a hidden column. A negative or unreadable width leaves
        // the current one in place.
        if (v && *v >= 0) widths[k] = *v;
    }
}

QString PositionsText(const std::vector<int>& positions)
{
    QString text;
    for (int p : positions)
        text += QString::number(p) + u',';
    return text;
}

std::vector<int> ApplyPositions(const QString& stored, int count)
{
    const QStringList entries = stored.split(u',');
    // order[i]: the column shown at display place i.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    // Columns are moved one after another, so a later move can displace an earlier one. With count
    // 3, "2,2,3," first gives the order 1,0,2, then column 2 takes place 2 and the order is 0,1,2
    // again. The result is a permutation of 1 to count even when entries repeat.
    for (int k = 1; k <= count; ++k) {
        int target = k;
        // The text after the last comma is an entry too, so "3,1,2," splits into four and its
        // third entry counts, while in "3,1,2" it does not and column 3 goes to place 3.
        if (entries.size() > k) {
            bool ok = false;
            const int value = entries[k - 1].trimmed().toInt(&ok);
            if (ok) target = std::clamp(value, 1, count);
        }
        const auto from = std::find(order.begin(), order.end(), k - 1);
        // The column is taken out before it is put back, so target - 1 is its final place; the
        // clamp keeps that within the shortened vector or at its end.
        order.erase(from);
        order.insert(order.begin() + (target - 1), k - 1);
    }
    // Inverts the order from column by place to place by column: order 1,2,0 becomes positions
    // 3,1,2.
    std::vector<int> positions(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        positions[size_t(order[size_t(i)])] = i + 1;
    return positions;
}

void ApplyVisibility(const QString& flags, std::vector<double>& widths, double shownWidth)
{
    // The shorter of the two sets the end, so columns without a flag keep their width. A shown
    // column flagged "1" also keeps its own width instead of being reset to shownWidth.
    for (size_t k = 0; k < widths.size() && qsizetype(k) < flags.size(); ++k) {
        const QChar c = flags[qsizetype(k)];
        if (c == u'1' && widths[k] == 0)
            widths[k] = shownWidth;
        else if (c == u'0' && widths[k] != 0)
            widths[k] = 0;
    }
}

QString FlagsFromWidths(const std::vector<double>& widths)
{
    QString flags;
    for (double w : widths)
        flags += w > 0 ? u'1' : u'0';
    return flags;
}

QString ExtendFlags(const QString& flags, int count)
{
    // A longer string is returned whole, not cut to count.
    return flags.size() >= count ? flags : flags + QString(count - flags.size(), u'0');
}

} // namespace ColumnLayout
