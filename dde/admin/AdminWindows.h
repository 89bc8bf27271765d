#pragma once
// juxdde's windows: a small main window that stays minimised unless admin mode is on
// (Ctrl+Alt+Shift+F12), and its Admin menu's Links dialog, Monitor and Debug window. None of them
// changes what the server serves.
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "dde/server/JuxDdeServer.h"

#include <QMessageBox>

class QAction;
class QFrame;
class QListWidget;
class QPushButton;
class QResizeEvent;
class QTreeWidget;
class QTimer;

namespace JuxDde {

// The text of id from juxdde's bundle, english when no bundle is loaded.
QString Text(int id, const char* english);
// A message box of juxdde's, not yet shown: its one button "OK" from the bundle, deleted when closed.
QMessageBox* NewMessageBox(QMessageBox::Icon icon, const QString& caption, const QString& text);
// The Links tree's label of a field number.
QString FieldLabel(int field);
// Loads JuxDdeRes_CHI when orvix's language (General/Language of globalIni) is Chinese, else
// JuxDdeRes_ENG.
bool LoadLanguage(const QString& globalIni);

class CLinkDialog : public QDialog {
public:
    CLinkDialog(const CJuxDdeServer& server, QWidget* parent);
    void Refresh();
    QTreeWidget* Tree() const { return m_tree; }

private:
    const CJuxDdeServer& m_server;
    QTreeWidget* m_tree;
};

class CMonitor : public QDialog {
public:
    static constexpr int FlashMs = 500;
    explicit CMonitor(QWidget* parent);
    void FlashLamp(Lamp lamp);
    bool IsLit(Lamp lamp) const;

private:
    void Paint(int index, bool green);
    QFrame* m_lamps[6] = {};
    QTimer* m_timers[6] = {};
};

class CDebugWindow : public QDialog {
public:
    explicit CDebugWindow(QWidget* parent);
    void AddLine(const QString& line);
    QListWidget* List() const { return m_list; }
    QPushButton* ClearButton() const { return m_clear; }

protected:
    // The button across the top, one pixel narrower than the window; the list fills the rest.
    void resizeEvent(QResizeEvent* event) override;

private:
    QListWidget* m_list;
    QPushButton* m_clear;
};

class CJuxDdeFrame : public QMainWindow {
public:
    explicit CJuxDdeFrame(CJuxDdeServer& server, QWidget* parent = nullptr);
    ~CJuxDdeFrame() override;

    bool AdminMode() const { return m_admin; }
    // Ctrl+Alt+Shift+F12: a beep and admin mode on.
    void TurnAdminOn();
    // "Turn Admin OFF": admin mode off and the window minimised.
    void TurnAdminOff();
    // A later start asked this copy to come forward.
    void Raise();

    void OpenMonitor();
    void OpenLinks();
    void OpenDebug();
    CMonitor* Monitor() const { return m_monitor; }
    CLinkDialog* Links() const { return m_links; }
    CDebugWindow* Debug() const { return m_debug; }
    QAction* DebugAction() const { return m_debugAction; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CJuxDdeServer& m_server;
    bool m_admin = false;
    QPointer<CMonitor> m_monitor;
    QPointer<CLinkDialog> m_links;
    QPointer<CDebugWindow> m_debug;
    QAction* m_debugAction = nullptr;
    QAction* m_adminOn = nullptr;
};

} // namespace JuxDde
