#pragma once
// Parcelo's dialogs: the slice editor, the general settings with their add-account and add-destination
// boxes, and the About box. All are modeless; they act on the main window's engine, database and settings.
#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

#include "addons/slicer/SliceEngine.h"
#include "addons/slicer/SlicerDb.h"
#include "addons/slicer/SlicerSettings.h"

class QCheckBox;
class QGridLayout;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTimeEdit;

namespace Slicer {

// Captions over their fields, perRow to a row (the entry panel's and the editor's layout).
QGridLayout* FieldGrid(QWidget* frame, const std::vector<std::pair<const char*, QWidget*>>& fields, int perRow);

class CSliceEditor : public QDialog {
    Q_OBJECT
public:
    // changed runs after a save or a removal.
    CSliceEditor(QWidget* parent, SliceEngine& engine, const QStringList& accounts, const QStringList& destinations,
                 std::function<void()> changed);
    // Loads the slice at that position (from 0); false when there is none.
    bool LoadOrder(int index);
    const QString& Key() const { return m_key; }
    void Save();
    void CancelSlice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SliceEngine& m_engine;
    std::function<void()> m_changed;
    QString m_key;
    QComboBox *m_side, *m_price, *m_acct, *m_dest, *m_expAct;
    QLineEdit *m_qty, *m_sym, *m_mod, *m_expTime;
    QTimeEdit* m_time;
};

class CSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // saved runs after OK wrote the settings and the lists.
    CSettingsDialog(QWidget* parent, const SlicerSettings& ini, SlicerDb& db, std::function<void()> saved);
    void AddAccount(const QString& text);
    void AddDestination(const QString& text);
    // False (with the database's error shown) when the lists could not be written.
    bool SaveAll();

private:
    void OpenAdd(bool account);

    const SlicerSettings& m_ini;
    SlicerDb& m_db;
    std::function<void()> m_saved;
    std::optional<QTime> m_loadedStart, m_loadedEnd;
    bool m_startTouched = false, m_endTouched = false;
    QComboBox *m_acct, *m_listed, *m_otc, *m_buy, *m_sell;
    QTimeEdit *m_start, *m_end;
    QLineEdit* m_interval;
    QCheckBox* m_ignore;
    QListWidget *m_accounts, *m_dests;
};

// One new name, typed in capitals: "Add Account" or "Add Destination".
class CAddNameDialog : public QDialog {
    Q_OBJECT
public:
    CAddNameDialog(QWidget* parent, bool account, std::function<void(const QString&)> add);
    QLineEdit* Edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent);
};

} // namespace Slicer
