#pragma once
// Parcelo's window: the entry panel of one parent order, the parent, slice and quote lists, the 500-ms tick,
// and the automation objects through which the slices go to orvix.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "addons/slicer/SliceBus.h"
#include "addons/slicer/SliceEngine.h"
#include "addons/slicer/SlicerDb.h"
#include "addons/slicer/SlicerSettings.h"

class CJuxClient;
namespace Slicer {
class CSliceEditor;
class CSettingsDialog;
} // namespace Slicer
class QComboBox;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QTreeWidget;

class CParceloWindow : public QMainWindow {
    Q_OBJECT
public:
    CParceloWindow(CJuxClient& client, QString folder);
    ~CParceloWindow() override;
    // False when the database or orvix's objects could not be had (the reason was shown).
    bool Ready() const { return m_ready; }

    void SendParent();
    bool Drop(const QString& text);
    Slicer::SliceEngine& Engine() { return *m_engine; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void BuildPanel(QWidget* panel);
    void CalcSliceCount();
    // A field and its label, enabled or not together.
    static void EnableField(QWidget* field, bool on);
    void SymbolLeft();
    void ShowLists();
    void EditSlice(int index);
    void OpenSettings();
    void Message(const QString& caption, const QString& text);

    CJuxClient& m_client;
    QString m_folder;
    Slicer::SlicerSettings m_ini;
    Slicer::SlicerConfig m_cfg;
    Slicer::SlicerDb m_db;
    std::unique_ptr<Slicer::SliceEngine> m_engine;
    Slicer::CSliceBus m_bus;
    QTimer m_timer;
    bool m_ready = false;
    bool m_option = false;
    qint32 m_deskQty = 0, m_deskRecordId = 0;
    bool m_fwdDesk = false;

    QComboBox *m_side, *m_price, *m_dest, *m_acct, *m_strike, *m_exp, *m_pc, *m_covered, *m_oc, *m_expAct;
    QLineEdit *m_qty, *m_sym, *m_mod, *m_inter, *m_slices, *m_total;
    QTimeEdit *m_start, *m_end;
    QLabel *m_desk, *m_clock;
    QTreeWidget *m_parents, *m_pending, *m_quotes;
    QAction* m_quotesShown = nullptr;
    QPointer<Slicer::CSliceEditor> m_editor;
    QPointer<Slicer::CSettingsDialog> m_settings;
};
