#include "addons/slicer/app/dialogs/ParceloDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "addons/slicer/SlicerRules.h"

namespace Slicer {

namespace {
constexpr int DialogTwips = 15;
const QStringList PriceChoices{"(Bid)", "(Ask)", "(Last)", "MKT"};

QComboBox* ChoiceBox(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

QTimeEdit* TimePickerBox(QWidget* parent)
{
    auto* t = new QTimeEdit(parent);
    t->setDisplayFormat(QStringLiteral("h:mm:ss AP"));
    return t;
}

int ArrowKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Left: return int(ArrowKey::Left);
    case Qt::Key_Up: return int(ArrowKey::Up);
    case Qt::Key_Right: return int(ArrowKey::Right);
    case Qt::Key_Down: return int(ArrowKey::Down);
    default: return 0;
    }
}

QPushButton* PlainButton(QWidget* parent, const char* text)
{
    auto* b = new QPushButton(QLatin1String(text), parent);
    b->setAutoDefault(false);
    return b;
}
// The buttons right-aligned in one row.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}
} // namespace

QGridLayout* FieldGrid(QWidget* frame, const std::vector<std::pair<const char*, QWidget*>>& fields, int perRow)
{
    auto* grid = new QGridLayout(frame);
    int i = 0;
    for (const auto& [label, w] : fields) {
        auto* l = new QLabel(QLatin1String(label), frame);
        l->setBuddy(w);
        grid->addWidget(l, (i / perRow) * 2, i % perRow);
        grid->addWidget(w, (i / perRow) * 2 + 1, i % perRow);
        ++i;
    }
    for (int c = 0; c < perRow; ++c)
        grid->setColumnStretch(c, 1);
    return grid;
}

CSliceEditor::CSliceEditor(QWidget* parent, SliceEngine& engine, const QStringList& accounts,
                           const QStringList& destinations, std::function<void()> changed)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_engine(engine),
      m_changed(std::move(changed))
{
    setWindowTitle(QStringLiteral("Edit Slice"));
    auto* frame = new QGroupBox(this);
    m_side = ChoiceBox(frame, {"BUY", "SELL", "SHORT"});
    m_side->setEnabled(false);
    m_qty = new QLineEdit(frame);
    m_sym = new QLineEdit(frame);
    m_sym->setEnabled(false);
    m_price = ChoiceBox(frame, PriceChoices);
    m_mod = new QLineEdit(frame);
    m_dest = ChoiceBox(frame, destinations);
    m_acct = ChoiceBox(frame, accounts);
    m_time = TimePickerBox(frame);
    m_expTime = new QLineEdit(frame);
    m_expAct = ChoiceBox(frame, {"N - Do Nothing", "X - Cancel", "M - Change to MKT", "U - Update to Current Price"});
    FieldGrid(frame,
              {{"Side:", m_side},
               {"Quantity per slice:", m_qty},
               {"Symbol:", m_sym},
               {"Price:", m_price},
               {"Mod:", m_mod},
               {"Destination:", m_dest},
               {"Account:", m_acct},
               {"Slice Time:", m_time},
               {"Expiration Time:", m_expTime},
               {"Expiration Action:", m_expAct}},
              6);
    for (auto [box, chars] : {std::pair{m_price, 7}, std::pair{m_expAct, 16}}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(chars);
    }
    m_mod->setMinimumWidth(m_mod->fontMetrics().horizontalAdvance(QStringLiteral("-00.000")));
    auto* save = PlainButton(this, "&Save Changes");
    save->setDefault(true);
    auto* remove = PlainButton(this, "Cancel S&lice");
    auto* cancel = PlainButton(this, "Cancel");
    auto* v = new QVBoxLayout(this);
    v->addWidget(frame);
    v->addLayout(ButtonRow({save, remove, cancel}));
    connect(save, &QPushButton::clicked, this, &CSliceEditor::Save);
    connect(remove, &QPushButton::clicked, this, &CSliceEditor::CancelSlice);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* w : {static_cast<QWidget*>(m_expTime), static_cast<QWidget*>(m_mod), static_cast<QWidget*>(m_time)})
        w->installEventFilter(this);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(9615 / DialogTwips, 2445 / DialogTwips);
}

bool CSliceEditor::LoadOrder(int index)
{
    if (index < 0 || index >= m_engine.slices.size()) return false;
    const QStringList& c = m_engine.slices[index].cols;
    m_key = SliceKey(c);
    m_side->setCurrentText(c[SlSide]);
    m_qty->setText(c[SlQty]);
    m_sym->setText(c[SlSymbol]);
    m_price->setCurrentText(c[SlPrice]);
    m_mod->setText(c[SlMod]);
    m_acct->setCurrentText(c[SlAcct]);
    m_dest->setCurrentText(c[SlDest]);
    m_expTime->setText(c[SlExpTime]);
    m_expAct->setCurrentText(c[SlExpAction]);
    if (c[SlSendTime] != QLatin1String("ASAP")) {
        const QTime t = ReadTimeOfDay(c[SlSendTime]);
        if (t.isValid()) m_time->setTime(t);
    }
    return true;
}

void CSliceEditor::Save()
{
    SliceEngine::SliceEdit e;
    e.sendTime = m_time->time().toString(QStringLiteral("hh:mm:ss"));
    e.side = m_side->currentText();
    e.qty = m_qty->text();
    e.symbol = m_sym->text();
    e.price = m_price->currentText();
    e.mod = m_mod->text();
    e.acct = m_acct->currentText();
    e.dest = m_dest->currentText();
    e.expTime = m_expTime->text();
    e.expAction = m_expAct->currentText();
    if (m_engine.EditSlice(m_key, e) && m_changed) m_changed();
    accept();
}

void CSliceEditor::CancelSlice()
{
    if (m_engine.RemoveSliceByKey(m_key) && m_changed) m_changed();
    accept();
}

bool CSliceEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only a key event is read as one.
    const bool press = event->type() == QEvent::KeyPress;
    const int key = press || event->type() == QEvent::KeyRelease ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (press && watched == m_expTime) {
        const int vk = ArrowKeyCode(key);
        if (const auto next = StepClock(vk, m_expTime->text(), QTime::currentTime())) {
            const bool wasEmpty = m_expTime->text().trimmed().isEmpty();
            m_expTime->setText(*next);
            return !wasEmpty;
        }
    } else if (press && watched == m_time) {
        const int vk = ArrowKeyCode(key);
        if (vk) {
            if (const auto next = StepClock(vk, m_time->time().toString(QStringLiteral("hh:mm:ss")), QTime()))
                m_time->setTime(ReadTimeOfDay(*next));
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && watched == m_mod) {
        if (const auto next = StepField(NumField::Mod, ArrowKeyCode(key), m_mod->text())) m_mod->setText(*next);
    }
    return QDialog::eventFilter(watched, event);
}

CSettingsDialog::CSettingsDialog(QWidget* parent, const SlicerSettings& ini, SlicerDb& db, std::function<void()> saved)
    : QDialog(parent), m_ini(ini), m_db(db), m_saved(std::move(saved))
{
    setWindowTitle(QStringLiteral("General Settings"));
    auto* defaults = new QGroupBox(QStringLiteral("Defaults"), this);
    const QStringList accounts = m_db.Accounts();
    const QStringList dests = m_db.Destinations(false);
    m_acct = ChoiceBox(defaults, accounts);
    m_listed = ChoiceBox(defaults, dests);
    m_otc = ChoiceBox(defaults, dests);
    m_start = TimePickerBox(defaults);
    m_end = TimePickerBox(defaults);
    m_interval = new QLineEdit(defaults);
    m_buy = ChoiceBox(defaults, PriceChoices);
    m_sell = ChoiceBox(defaults, PriceChoices);
    m_ignore = new QCheckBox(QStringLiteral("Ignore total qty when slicing Desk orders"), defaults);
    auto* grid = new QGridLayout(defaults);
    int row = 0;
    const std::pair<const char*, QWidget*> fields[] = {{"Account:", m_acct},        {"Listed destination:", m_listed},
                                                       {"OTC destination:", m_otc}, {"Start time:", m_start},
                                                       {"End time:", m_end},        {"Interval (minutes):", m_interval},
                                                       {"Price if buying:", m_buy}, {"Price if selling:", m_sell}};
    for (const auto& [label, w] : fields) {
        auto* l = new QLabel(QLatin1String(label), defaults);
        l->setBuddy(w);
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row++, 1);
    }
    grid->addWidget(m_ignore, row, 0, 1, 2);

    const auto listFrame = [this](const char* title, QListWidget*& list, const QStringList& items, const char* add,
                                  const char* del) {
        auto* box = new QGroupBox(QLatin1String(title), this);
        list = new QListWidget(box);
        list->addItems(items);
        auto* a = PlainButton(box, add);
        auto* d = PlainButton(box, del);
        auto* v = new QVBoxLayout(box);
        v->addWidget(list, 1);
        v->addWidget(a);
        v->addWidget(d);
        QListWidget* l = list;
        connect(d, &QPushButton::clicked, box, [l] {
            if (QListWidgetItem* item = l->currentItem(); item && item->isSelected()) delete item;
        });
        return std::pair{box, a};
    };
    auto [accountBox, addAccount] =
        listFrame("Accounts", m_accounts, accounts, "Add Account", "Delete Selected Account");
    auto [destBox, addDest] =
        listFrame("Destinations", m_dests, dests, "Add Destination", "Delete Selected Destination");
    addDest->setDefault(true);
    connect(addAccount, &QPushButton::clicked, this, [this] { OpenAdd(true); });
    connect(addDest, &QPushButton::clicked, this, [this] { OpenAdd(false); });

    auto* ok = PlainButton(this, "&OK");
    auto* cancel = PlainButton(this, "&Cancel");
    connect(ok, &QPushButton::clicked, this, [this] {
        if (SaveAll()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* frames = new QHBoxLayout;
    frames->addWidget(defaults, 2);
    frames->addWidget(accountBox, 1);
    frames->addWidget(destBox, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(frames);
    v->addLayout(ButtonRow({ok, cancel}));

    const DefaultsForm f = m_ini.LoadDefaultsForm();
    m_acct->setCurrentText(f.acct);
    m_listed->setCurrentText(f.listedDest);
    m_otc->setCurrentText(f.otcDest);
    m_loadedStart = f.start;
    m_loadedEnd = f.end;
    m_start->setTime(f.start.value_or(QTime(8, 30)));
    m_end->setTime(f.end.value_or(QTime(15, 0)));
    connect(m_start, &QTimeEdit::timeChanged, this, [this] { m_startTouched = true; });
    connect(m_end, &QTimeEdit::timeChanged, this, [this] { m_endTouched = true; });
    m_interval->setText(f.interval);
    m_buy->setCurrentText(f.buyPrice);
    m_sell->setCurrentText(f.sellPrice);
    m_ignore->setChecked(f.ignoreTotalQty);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(10095 / DialogTwips, 5280 / DialogTwips);
}

void CSettingsDialog::OpenAdd(bool account)
{
    auto* d = new CAddNameDialog(this, account, [this, account](const QString& text) {
        if (account)
            AddAccount(text);
        else
            AddDestination(text);
    });
    d->move(pos() + QPoint(500, 500) / DialogTwips);
    d->show();
    d->Edit()->setFocus();
}

void CSettingsDialog::AddAccount(const QString& text)
{
    m_accounts->addItem(text);
    m_acct->addItem(text);
}

void CSettingsDialog::AddDestination(const QString& text)
{
    m_dests->addItem(text);
    m_listed->addItem(text);
    m_otc->addItem(text);
}

bool CSettingsDialog::SaveAll()
{
    DefaultsForm f;
    f.acct = m_acct->currentText();
    f.listedDest = m_listed->currentText();
    f.otcDest = m_otc->currentText();
    if (m_loadedStart || m_startTouched) f.start = m_start->time();
    if (m_loadedEnd || m_endTouched) f.end = m_end->time();
    f.interval = m_interval->text();
    f.buyPrice = m_buy->currentText();
    f.sellPrice = m_sell->currentText();
    f.ignoreTotalQty = m_ignore->isChecked();
    m_ini.SaveDefaultsForm(f);
    const auto texts = [](QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    };
    const bool ok = m_db.ReplaceLists(texts(m_accounts), texts(m_dests));
    if (!ok) QMessageBox::warning(this, QStringLiteral("Parcelo"), m_db.LastError());
    if (m_saved) m_saved();
    return ok;
}

CAddNameDialog::CAddNameDialog(QWidget* parent, bool account, std::function<void(const QString&)> add)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(account ? QStringLiteral("Add Account") : QStringLiteral("Add Destination"));
    auto* label = new QLabel(account ? QStringLiteral("New Account Name") : QStringLiteral("New Destination"), this);
    m_edit = new QLineEdit(this);
    label->setBuddy(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int cursor = m_edit->cursorPosition();
        m_edit->setText(upper);
        m_edit->setCursorPosition(cursor);
    });
    auto* addButton = new QPushButton(QStringLiteral("&Add"), this);
    addButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setAutoDefault(false);
    connect(addButton, &QPushButton::clicked, this, [this, add = std::move(add)] {
        if (!m_edit->text().isEmpty() && add) add(m_edit->text().trimmed());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    v->addWidget(label);
    v->addWidget(m_edit);
    v->addLayout(ButtonRow({addButton, cancel}));
    setAttribute(Qt::WA_DeleteOnClose);
}

CAboutDialog::CAboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    const QString title = QStringLiteral("Parcelo");
    setWindowTitle(QStringLiteral("About ") + title);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* name = new QLabel(title, this);
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    name->setFont(big);
    auto* version = new QLabel(QStringLiteral("Version 5.5.0"), this);
    auto* description =
        new QLabel(QStringLiteral("Cuts a parent order into timed slices and sends them to Orvix."), this);
    description->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* sysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    sysInfo->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // No system-information program is registered on this platform.
    connect(sysInfo, &QPushButton::clicked, this, [this] {
        QMessageBox::information(this, windowTitle(), QStringLiteral("System Information Is Unavailable At This Time"),
                                 QMessageBox::Ok);
    });
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addWidget(description);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addLayout(ButtonRow({ok, sysInfo}));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(360, 160);
}

} // namespace Slicer
