#pragma once
// Quillon's window: one status line per service connection (red, yellow, green) and, in Admin
// mode, the log lines, newest on top. Without Admin it is as wide as the status lines.
#include <QWidget>

class QLabel;
class QListWidget;

class CQuillonWindow : public QWidget {
public:
    explicit CQuillonWindow(bool admin);

    // conn in the frame's order (L1, L2, Tick, InterTick, History, News); icon 312, 313 or 314.
    void SetStatusIcon(int conn, int icon);
    void AddLogLine(const QString& line);
    void ShowAlert(const QString& caption, const QString& text);
    QListWidget* LogList() const { return m_list; }

private:
    QLabel* m_lights[6] = {};
    int m_icons[6] = {312, 312, 312, 312, 312, 312};
    QListWidget* m_list = nullptr;
};
