#pragma once
// The bridges' window texts: from the bundle of orvix's language (BridgeRes_ENG or BridgeRes_CHI),
// English without one; and the About box both bridges offer on their window's pop-up menu.
#include <QString>

class QWidget;

namespace BridgeTexts {
// The workstation's release, which the bridges are shipped with.
inline constexpr const char* Version = "10.10.1";

// Loads BridgeRes_CHI when orvix's language (General/Language of globalIni) is Chinese, else
// BridgeRes_ENG; false when the bundle is not found.
bool LoadLanguage(const QString& globalIni);
// The text of id, or english when no bundle holds it.
QString Text(int id, const char* english);

// A message box that does not block the event loop that serves orvix and the service.
void ShowMessage(QWidget* parent, bool error, const QString& caption, const QString& text);
// "About NAME..." on the window's pop-up menu (right button or the menu key).
void AddAboutAction(QWidget* window, const QString& name, int serviceId, const char* service);
QString AboutText(const QString& name, int serviceId, const char* service);
} // namespace BridgeTexts
