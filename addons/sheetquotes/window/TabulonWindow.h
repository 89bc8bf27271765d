#pragma once
// Tabulon's main window: the polling and connection lights, Start and Stop, the workbook's name and the
// message list; the two timers; the quote object that injects the changed rows.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "addons/sheetquotes/SheetPoller.h"

class CJuxClient;
class CJuxQuote;
class QLabel;
class QListWidget;

class CTabulonWindow : public QMainWindow {
    Q_OBJECT
public:
    CTabulonWindow(CJuxClient& client, QString folder);
    ~CTabulonWindow() override;

    void StartQuotes();
    void StopQuotes();
    void ShutDown();
    Tabulon::SheetPoller& Poller() { return *m_poller; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ShowLights();
    // Tabulon.ini's keys with the window's place as it is now.
    void SaveSettings();
    void ShowMessages();
    void OpenSettings();
    void ApplySource();
    Tabulon::InjectOutcome Inject(const Tabulon::QuoteRow& row);
    QString IniPath() const;

    CJuxClient& m_client;
    QString m_folder;
    QString m_key;
    std::unique_ptr<Tabulon::SavedWorkbook> m_source;
    std::unique_ptr<Tabulon::SheetPoller> m_poller;
    std::unique_ptr<CJuxQuote> m_quote;
    QLabel* m_quotesLight = nullptr;
    QLabel* m_bookLight = nullptr;
    QLabel* m_bookName = nullptr;
    QListWidget* m_messages = nullptr;
    QTimer m_update, m_connect;
    QPointer<QWidget> m_settingsDlg;
};
