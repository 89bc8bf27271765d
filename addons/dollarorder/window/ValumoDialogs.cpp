/*
 * Builds the settings, fill-entry and About dialogs in code and handles their buttons. The
 * settings dialog fills its widgets from the ini file and the two lists; the add boxes change just
 * the list widgets, and OK gathers every value from the widgets for one write. Cancel therefore
 * drops edits to the lists along with the rest. The fill dialog hands checked numbers to a
 * callback instead of acting on them. Both stay open when the input or the write is refused, so
 * what was typed is kept.
 */
#include "addons/dollarorder/window/ValumoDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "addons/common/AddOnIni.h"
#include "addons/common/util/AddonForms.h"
#include "platform/UserNumber.h"
#include "platformgui/MessageBox.h"

namespace Valumo {

namespace {
// Divisions by this drop the remainder: 500 twips become 33 pixels, 1000 become 66.
constexpr int TwipsPerPixel = 15;

// The parent owns the field, so callers keep plain pointers and delete nothing.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& text = {})
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Hands the widget back in its own type, so that creating, naming and assigning fit in one
// expression.
template <class T> T* Named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A dialog's button box with its accepting button, the default (Enter); the caller adds the rejecting one.
QDialogButtonBox* DecisionButtons(QWidget* parent, const char* accept, const char* acceptName)
{
    auto* buttons = new QDialogButtonBox(parent);
    // The role makes a click arrive as the box's accepted signal. The button box closes nothing
    // itself, so each dialog has to connect accepted and rejected.
    QPushButton* ok = buttons->addButton(QLatin1String(accept), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QLatin1String(acceptName));
    ok->setDefault(true);
    return buttons;
}

// A frame's list above its Add and Delete buttons.
std::pair<QPushButton*, QPushButton*> ListButtons(QGroupBox* frame, QWidget* list, const char* add, const char* addName,
                                                  const char* del, const char* delName)
{
    auto* a = Named(new QPushButton(QLatin1String(add), frame), addName);
    auto* d = Named(new QPushButton(QLatin1String(del), frame), delName);
    auto* l = new QGridLayout(frame);
    // The list spans both columns, with one button under each half.
    l->addWidget(list, 0, 0, 1, 2);
    l->addWidget(a, 1, 0);
    l->addWidget(d, 1, 1);
    // The buttons come back unconnected; the caller decides what a click does.
    return {a, d};
}

// An "Add" box: its fields, then "Add" (Enter) and "Cancel" (Escape). The account is added in upper case.
struct AddBox {
    // The pointers hold as long as the box is open, since it deletes itself and its children on
    // closing. Handlers that copy this struct use the box as their context object and are
    // disconnected with it.
    QDialog* box;
    QFormLayout* form;
    QLineEdit* account;
    QDialogButtonBox* buttons;
};
AddBox MakeAddBox(QWidget* parent, const char* name, const QString& caption)
{
    AddBox a;
    a.box = new QDialog(parent);
    a.box->setObjectName(QLatin1String(name));
    a.box->setAttribute(Qt::WA_DeleteOnClose);
    a.box->setWindowTitle(caption);
    a.form = new QFormLayout(a.box);
    a.account = Edit(a.box, "txtAccount");
    // Room for twelve wide letters; this is a minimum width and no limit on the length typed.
    a.account->setMinimumWidth(a.account->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWWWW")));
    a.form->addRow(QStringLiteral("&Account:"), a.account);
    a.buttons = DecisionButtons(a.box, "Add", "cmdAdd");
    a.buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    QObject::connect(a.buttons, &QDialogButtonBox::rejected, a.box, &QDialog::reject);
    return a;
}
void ShowAddBox(const AddBox& a, QPoint at)
{
    // The button row is added here and not in MakeAddBox, so that the fields a caller adds in
    // between stand above it. A field added after this call would end up below the buttons.
    a.form->addRow(a.buttons);
    a.box->move(at);
    a.box->show();
    KeepOnScreen(a.box);
    a.box->activateWindow();
    // Typing starts in the account field, whatever the order in which the widgets were created.
    a.account->setFocus();
}
} // namespace

void PlaceInTwips(QWidget* dialog, QPoint origin, int rightTwips, int downTwips)
{
    dialog->move(origin + QPoint(rightTwips / TwipsPerPixel, downTwips / TwipsPerPixel));
    KeepOnScreen(dialog);
}

// files is kept by reference, so its owner must outlive the dialog's use of it. saved may be
// empty; Save tests it before calling.
CSettingsDialog::CSettingsDialog(QWidget* parent, const Files& files, std::function<void()> saved)
    : QDialog(parent), m_files(files), m_saved(std::move(saved))
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    // The text fields, check boxes and methods show what the file holds now, not the settings the
    // window has loaded.
    const QString ini = m_files.IniPath();
    const auto value = [&](const char* section, const char* key) {
        return AddOnIniValue(ini, QLatin1String(section), QLatin1String(key));
    };
    // Reads with a decimal point whatever the system's locale. An empty text or one that is no
    // number gives nullopt, which leaves the check box or method at its initial state instead of
    // counting as 0.
    const auto number = [](const QString& text) -> std::optional<double> {
        bool ok = false;
        const double v = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok ? std::optional(v) : std::nullopt;
    };

    auto* fields = new QFormLayout;
    m_execDefault = Edit(this, "txtDefault", value("ExecAcct", "Default"));
    // The three amounts go through FromPlain here and through ToPlain in Save; the two must stay
    // paired, or the file would receive the display form. The account above goes both ways
    // unchanged.
    m_secFee = Edit(this, "txtSecFee", UserNumber::FromPlain(value("Fees", "SEC")));
    m_comm = Edit(this, "txtComm", UserNumber::FromPlain(value("Fees", "DefaultComm")));
    m_minComm = Edit(this, "txtMinComm", UserNumber::FromPlain(value("Fees", "DefaultMinComm")));
    fields->addRow(QStringLiteral("Default &Execution Account"), m_execDefault);
    fields->addRow(QStringLiteral("SEC &Fee (per $1,000,000)"), m_secFee);
    fields->addRow(QStringLiteral("Default &Comm"), m_comm);
    fields->addRow(QStringLiteral("Default &Min Comm"), m_minComm);

    auto* checks = new QVBoxLayout;
    // Keys, texts and names belong together by index, and Save's list of targets follows the same
    // order. Another check box needs an entry in all four and a new bound in both loops.
    const std::pair<const char*, const char*> checkKeys[] = {
        {"Order", "NOW"}, {"EnabledFields", "Symbol"}, {"EnabledFields", "Side"}, {"Order", "ConvNyOdd"}};
    const char* checkTexts[] = {"Send ARCA orders as NOW", "Allow Symbol to be changed", "Allow Side to be changed",
                                "Convert NY Orders to DAY"};
    const char* checkNames[] = {"chkArcaNow", "chkEnableSymbol", "chkEnableSide", "chkOddLot"};
    for (int i = 0; i < 4; ++i) {
        auto* c = Named(new QCheckBox(QLatin1String(checkTexts[i]), this), checkNames[i]);
        if (const auto v = number(value(checkKeys[i].first, checkKeys[i].second))) {
            // The fraction is cut, so 1.9 counts as 1. The value 2 shows as partly checked, 1 as
            // checked, and others such as 0, 3 or -1 as unchecked.
            const int state = int(*v);
            // A box that starts at 2 can be clicked back to that state; one that starts at 0 or 1
            // just switches between those two.
            c->setTristate(state == 2);
            c->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
        }
        checks->addWidget(c);
        m_checks.append(c);
    }

    // The methods: 1 selects "no more", another number "at least", no number neither.
    const auto method = [&](const char* title, const char* key, const char* atLeast, const char* noMore,
                            const char* atLeastName, const char* noMoreName, QRadioButton*& a, QRadioButton*& n) {
        auto* frame = new QGroupBox(QLatin1String(title), this);
        a = Named(new QRadioButton(QLatin1String(atLeast), frame), atLeastName);
        n = Named(new QRadioButton(QLatin1String(noMore), frame), noMoreName);
        // Each frame has a group of its own, so a choice for buying leaves the one for selling
        // alone.
        auto* group = new QButtonGroup(frame);
        group->addButton(a);
        group->addButton(n);
        // With 1 in the file n is checked, with 0 or 2 it is a. If neither is checked, Save finds
        // "no more" unchecked and stores false, the same as for "at least".
        if (const auto v = number(value("Quantity", key))) (*v == 1 ? n : a)->setChecked(true);
        auto* l = new QVBoxLayout(frame);
        l->addWidget(a);
        l->addWidget(n);
        return frame;
    };
    QGroupBox* buy = method("Buy Quantity Calculation Method", "CalcMethod", "Buy at least specified amount. ",
                            "Buy no more than spedified amount.", "optAtLeast", "optNoMore", m_atLeast, m_noMore);
    QGroupBox* sell =
        method("Sell Quantity Calculation Method", "SellCalcMethod", "Sell at least specified amount.",
               "Sell no more than spedified amount.", "optSellAtLeast", "optSellNoMore", m_sellAtLeast, m_sellNoMore);

    auto* commission = new QGroupBox(QStringLiteral("Commission"), this);
    m_commList = Named(new QTreeWidget(commission), "lvComm");
    m_commList->setRootIsDecorated(false);
    m_commList->setHeaderLabels({"Account", "$ / share", "$ Min"});
    // Widths are measured in the dialog's font, so the columns grow with a larger one.
    m_commList->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")));
    m_commList->setColumnWidth(1, fontMetrics().horizontalAdvance(QStringLiteral("$ / share000")));
    m_commList->setColumnWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("$ Min0")));
    for (const CommissionRow& r : m_files.CommissionRows()) {
        // Constructing the item with the list as its parent appends it and gives the list
        // ownership.
        auto* row = new QTreeWidgetItem(m_commList, {r.account, r.perShare, r.minimum});
        // The key rides along in the item's data; Save and the search for a duplicate account go
        // by the column texts instead.
        row->setData(0, Qt::UserRole, r.account + QStringLiteral("-Key"));
    }
    const auto [addComm, delComm] = ListButtons(commission, m_commList, "&Add", "cmdAdd", "&Delete", "cmdDelete");

    auto* execs = new QGroupBox(QStringLiteral("Execution Accounts"), this);
    m_execList = Named(new QListWidget(execs), "lstExecAccts");
    m_execList->addItems(m_files.ExecAccountList());
    const auto [addExec, delExec] =
        ListButtons(execs, m_execList, "A&dd", "cmdAddExecAcct", "De&lete", "cmdDelExeAcct");

    auto* buttons = DecisionButtons(this, "OK", "cmdOK");
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout(this);
    grid->addLayout(fields, 0, 0);
    grid->addLayout(checks, 0, 1);
    grid->addWidget(buy, 1, 0);
    grid->addWidget(sell, 1, 1);
    grid->addWidget(commission, 2, 0);
    grid->addWidget(execs, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);
    // Taken after the layout holds all its parts, because the size hint counts just what has been
    // added by then.
    setFixedSize(sizeHint());

    connect(addComm, &QPushButton::clicked, this, &CSettingsDialog::AddCommission);
    // Delete takes the selected row or entry; none selected, nothing.
    connect(delComm, &QPushButton::clicked, this, [this] { qDeleteAll(m_commList->selectedItems()); });
    connect(addExec, &QPushButton::clicked, this, &CSettingsDialog::AddExecAccount);
    // Deleting an item also takes it out of its list widget. The file keeps the entry until OK
    // writes the lists.
    connect(delExec, &QPushButton::clicked, this, [this] { qDeleteAll(m_execList->selectedItems()); });
    // Accepting goes to Save and not straight to accept, so a failed write can keep the dialog
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CSettingsDialog::Save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Returns as soon as the add box is shown. The row is written later by the handler, which holds
// its own copies of the pointers because the local ones are gone by then.
void CSettingsDialog::AddCommission()
{
    const AddBox a = MakeAddBox(this, "frmCommAcct", QStringLiteral("Add Customer Account"));
    QLineEdit* perShare = Edit(a.box, "txtComm");
    QLineEdit* minimum = Edit(a.box, "txtMin");
    a.form->addRow(QStringLiteral("&Commission ($ per share):"), perShare);
    a.form->addRow(QStringLiteral("&Minimum commission:"), minimum);
    // The row's key is the account as typed; another add of the same account (in upper case) replaces its
    // row, so the schedule names an account once.
    connect(a.buttons, &QDialogButtonBox::accepted, a.box, [this, a, perShare, minimum] {
        // Account and rate are required and the box stays open without them. The minimum may be
        // blank and is then stored as an empty text.
        if (a.account->text().isEmpty() || perShare->text().isEmpty()) return;
        // Taken before the change to upper case: "ab12" gets the key "ab12-Key" while its row
        // shows AB12.
        const QString key = a.account->text() + QStringLiteral("-Key");
        const QString account = a.account->text().toUpper();
        QTreeWidgetItem* row = nullptr;
        // The test of row in the loop's condition ends the search at the first match.
        for (int i = 0; i < m_commList->topLevelItemCount() && !row; ++i)
            if (m_commList->topLevelItem(i)->text(0) == account) row = m_commList->topLevelItem(i);
        // Without a match a new row is appended at the end; with one, the texts below overwrite
        // the row in place.
        if (!row) row = new QTreeWidgetItem(m_commList);
        row->setData(0, Qt::UserRole, key);
        row->setText(0, account);
        row->setText(1, perShare->text());
        row->setText(2, minimum->text());
        a.box->accept();
    });
    // For a dialog 600 wide at x 200 the box starts at x 400, and 1000 twips put it 66 pixels
    // below the dialog's top.
    ShowAddBox(a, QPoint((width() + x()) / 2, y() + 1000 / TwipsPerPixel));
}

void CSettingsDialog::AddExecAccount()
{
    const AddBox a = MakeAddBox(this, "frmExecAcct", QStringLiteral("Add Execution Account"));
    connect(a.buttons, &QDialogButtonBox::accepted, a.box, [this, a] {
        // Trimmed before the test, so blanks alone count as empty and leave the box open.
        const QString account = a.account->text().trimmed().toUpper();
        if (account.isEmpty()) return;
        m_execList->addItem(account);
        a.box->accept();
    });
    ShowAddBox(a, QPoint((width() + x()) / 2, y()));
}

void CSettingsDialog::Save()
{
    Files::DialogValues v;
    v.execDefault = m_execDefault->text();
    v.secFee = UserNumber::ToPlain(m_secFee->text());
    v.defaultComm = UserNumber::ToPlain(m_comm->text());
    v.defaultMinComm = UserNumber::ToPlain(m_minComm->text());
    v.noMore = m_noMore->isChecked();
    v.sellNoMore = m_sellNoMore->isChecked();
    // Pointers in the order of m_checks, so that the loop can fill four separate fields by index.
    int* values[] = {&v.arcaNow, &v.enableSymbol, &v.enableSide, &v.convNyOdd};
    // The reverse of the constructor's mapping: a box shown as partly checked and left alone is
    // written back as 2.
    for (int i = 0; i < 4; ++i)
        *values[i] = m_checks[i]->checkState() == Qt::Checked            ? 1
                     : m_checks[i]->checkState() == Qt::PartiallyChecked ? 2
                                                                         : 0;
    QList<CommissionRow> rows;
    // Rows are taken in the order shown, which is the order Files::Save receives them in.
    for (int i = 0; i < m_commList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = m_commList->topLevelItem(i);
        rows.append({it->text(0), it->text(1), it->text(2)});
    }
    QStringList execs;
    for (int i = 0; i < m_execList->count(); ++i)
        execs << m_execList->item(i)->text();
    if (!m_files.Save(v, rows, execs)) {
        ShowMessageBox(nullptr, QStringLiteral("The settings could not be saved."), QStringLiteral("Settings"),
                       MB_OK | MB_ICONWARNING);
        // Leaves before the callback and accept: the window does not reload, and the edits stay on
        // screen for another try.
        return;
    }
    // Runs after the write has succeeded, because the window's callback reads the settings back
    // from the file.
    if (m_saved) m_saved();
    accept();
}

CFillDetailsDialog::CFillDetailsDialog(QWidget* parent, qint32 qty, double price, const QString& dest, Report report)
    : QDialog(parent, Qt::Tool), m_report(std::move(report))
{
    setObjectName(QStringLiteral("frmFillDetails"));
    setWindowTitle(QStringLiteral("Fill Details"));
    auto* form = new QFormLayout(this);
    m_qty = Edit(this, "txtQty", QString::number(qty));
    // Up to 15 significant digits without trailing zeros, so 12.5 shows as 12.5 and not 12.500000.
    m_price = Edit(this, "txtPrice", QString::number(price, 'g', 15));
    m_dest = Named(new QComboBox(this), "cboFillDest");
    // Editable, since a list-only box would ignore setCurrentText for a destination it does not
    // hold, such as the window's preset CTDL.
    m_dest->setEditable(true);
    m_dest->addItems({"AMEX", "ARCA", "INET", "NITE", "NY/AM", "NYSE", "NYSE+"});
    m_dest->setCurrentText(dest);
    form->addRow(QStringLiteral("&Qty:"), m_qty);
    form->addRow(QStringLiteral("&Price:"), m_price);
    form->addRow(QStringLiteral("&Dest:"), m_dest);
    auto* buttons = DecisionButtons(this, "&Report Fill", "cmdReport");
    buttons->addButton(QStringLiteral("Do &Not Report Fill"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cmdDoNotReport"));
    form->addRow(buttons);
    setFixedSize(sizeHint());
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        bool okQ = false;
        // The whole text must be an integer: "100" passes, while "100.5" and "100 shares" are
        // refused.
        const int q = m_qty->text().trimmed().toInt(&okQ);
        double p = 0;
        const bool okP = UserNumber::Read(m_price->text(), p);
        // Written as !(p > 0) so that a NaN is refused too; p <= 0 would let it through.
        if (!okQ || !okP || q < 1 || !(p > 0)) {
            ShowMessageBox(nullptr, QStringLiteral("Enter a quantity and a price."), QStringLiteral("Fill Details"),
                           MB_OK | MB_ICONWARNING);
            return;
        }
        // Read as the box shows it in single precision, then rounded to 5 decimals by the report.
        m_report(q, double(float(p)), m_dest->currentText());
        // The callback returns nothing, so the dialog closes whether or not the fill was accepted;
        // the window shows refusals itself.
        accept();
    });
}

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Valumo"));
    auto* title = Named(new QLabel(QStringLiteral("Valumo"), this), "lblTitle");
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    title->setFont(f);
    auto* version = Named(new QLabel(QStringLiteral("Version 5.5.6"), this), "lblVersion");
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* ok = Named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    ok->setDefault(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(title);
    v->addWidget(version);
    v->addWidget(line);
    v->addWidget(ok, 0, Qt::AlignRight);
    // At least 260 pixels wide, more if the contents ask for it; the height follows the contents.
    setFixedSize(qMax(sizeHint().width(), 260), sizeHint().height());
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace Valumo
