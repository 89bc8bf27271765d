#pragma once
// Valumo's dialogs: the settings with their two add boxes, the fill details and the About box. None of them
// blocks the main window; the controls carry the names the rest of the add-on knows them by (objectName).
#include <QDialog>
#include <functional>

#include "addons/dollarorder/DollarRules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTreeWidget;

namespace Valumo {

// Places a dialog twips right of and below a point of its opener (15 twips a pixel), kept on the screen.
void PlaceInTwips(QWidget* dialog, QPoint origin, int rightTwips, int downTwips);

// frmSettings: vlo.ini's keys and the two lists, written only by OK, which then calls saved.
class CSettingsDialog : public QDialog {
    Q_OBJECT
public:
    CSettingsDialog(QWidget* parent, const Files& files, std::function<void()> saved);

private:
    void Save();
    void AddCommission();
    void AddExecAccount();

    const Files& m_files;
    std::function<void()> m_saved;
    QLineEdit *m_execDefault, *m_secFee, *m_comm, *m_minComm;
    QRadioButton *m_atLeast, *m_noMore, *m_sellAtLeast, *m_sellNoMore;
    QTreeWidget* m_commList;
    QListWidget* m_execList;
    QList<QCheckBox*> m_checks; // NOW, Symbol, Side, ConvNyOdd
};

// frmFillDetails: the quantity, price and destination to report; "Report Fill" hands them to report.
class CFillDetailsDialog : public QDialog {
    Q_OBJECT
public:
    using Report = std::function<void(qint32 qty, double price, const QString& dest)>;
    CFillDetailsDialog(QWidget* parent, qint32 qty, double price, const QString& dest, Report report);

private:
    QLineEdit *m_qty, *m_price;
    QComboBox* m_dest;
    Report m_report;
};

// frmAbout: "About Valumo", "Version 5.5.6".
class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent);
};

} // namespace Valumo
