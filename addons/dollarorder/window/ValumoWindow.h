#pragma once
// Valumo's window: one desk order worked by dollar amount. The quote of the symbol, the quantity of the
// remaining amount, one limit order at a time through orvix, its fills, and the report back to the desk order.
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

#include "addons/dollarorder/DollarRules.h"

class CJuxClient;
class CJuxEvents;
class CJuxQuote;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
struct JuxQuoteUpdate;

class CValumoWindow : public QMainWindow {
    Q_OBJECT
public:
    CValumoWindow(CJuxClient& client, QString folder, const QStringList& args);
    ~CValumoWindow() override;

    void CalcQty();
    void Send();

protected:
    void showEvent(QShowEvent* e) override;
    // The symbol box is a drag source: a drag from it carries its whole text.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // LoadIni and the execution accounts (a list that cannot be read says so); false, the accounts not
    // read, when LoadIni failed (m_loadError says why).
    bool LoadSettings();
    // The commission of the desk account from its list (a list that cannot be read says so).
    void ReadComm();
    void FillCommValues();
    void ShowQuote(const JuxQuoteUpdate& q, bool snapshot, double close);
    void ShowOriginal();
    void ShowDetails();
    void OfferFill();
    void ReportFill(qint32 qty, double price, const QString& dest);
    QString NextId(const QString& account);
    QString Cell(int col) const;
    void OpenSettings();
    void OpenAbout();

    CJuxClient& m_client;
    QString m_folder;
    Valumo::Files m_files;
    Valumo::Settings m_settings;
    QString m_loadError;
    Valumo::DeskOrder m_desk;
    Valumo::FillTotals m_fills;
    double m_prevClose = 0;
    QString m_sentId;
    qint32 m_sentRecord = 0;
    bool m_offered = false;
    bool m_serverEnded = false; // orvix's shutdown notice came
    bool m_placed = false;      // kept on the screen at its first showing
    std::optional<QPoint> m_dragFrom;
    QPointer<QWidget> m_settingsDlg, m_aboutDlg; // one of each
    std::unique_ptr<CJuxQuote> m_quote;
    std::unique_ptr<CJuxEvents> m_events;

    QComboBox *m_side, *m_price, *m_acct, *m_dest, *m_tif;
    QLineEdit *m_qty, *m_sym, *m_commName, *m_comm, *m_minComm, *m_secFee;
    QCheckBox* m_update;
    QPushButton* m_send;
    QTreeWidget *m_quotes, *m_details;
};
