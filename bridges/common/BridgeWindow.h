#pragma once
// A bridge's small window: "Quote Server:" and the light of the vendor connection (red, yellow,
// green) and, in Admin mode, the log lines, newest on top. Messages show without blocking the
// event loop that serves orvix.
#include <QWidget>

class QLabel;
class QListWidget;

class CBridgeWindow : public QWidget {
public:
    enum class Light { Red, Yellow, Green };
    static constexpr int MaxLogRows = 5000;

    CBridgeWindow(const QString& name, bool admin);

    void SetLight(Light light);
    Light CurrentLight() const { return m_light; }
    void AddLogLine(const QString& line);
    // The line on top of a bridge's log list (none without one); the oldest lines go past MaxLogRows.
    static void AddLogLine(QListWidget* list, const QString& line);
    void ShowAlert(const QString& caption, const QString& text);
    // The title once the link is up: "PID - Name", or the bridge's name alone without a pid.
    void ShowConnected(const QString& pid);
    QListWidget* LogList() const { return m_list; }

private:
    QString m_name;
    QLabel* m_lightLabel;
    QListWidget* m_list = nullptr;
    Light m_light = Light::Red;
};
