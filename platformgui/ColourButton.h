#pragma once
// CColourButton: a push button that shows a colour and lets the user choose another. A click
// opens a small menu with the default choice (its caption set by SetDefaultText, the colour
// set by SetDefaultColour) and "More Colors...", the colour chooser; a choice tells the parent
// BN_CLICKED as any click does.
#include "platform/ColorRef.h"
#include "platformgui/Button.h"

class CColourButton : public CButton {
public:
    CColourButton() = default;

    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    void SetDefaultColour(COLORREF colour) { m_default = colour; }
    COLORREF GetDefaultColour() const { return m_default; }
    void SetDefaultText(const QString& text) { m_defaultText = text; }
    QString GetDefaultText() const { return m_defaultText; }
    // Shows the choices under the button (the click does so).
    void ChooseColour();

protected:
    void OnWidgetCreated(const QString& text) override;

private:
    void ShowSwatch();

    COLORREF m_colour = 0;
    COLORREF m_default = 0;
    QString m_defaultText = QStringLiteral("Default");
};
