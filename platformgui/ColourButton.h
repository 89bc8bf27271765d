#pragma once
// CColourButton: a push button that shows a colour as a swatch with a drop-down arrow. A click
// opens CColourPopup under it: 40 named colours in 8 columns, "Automatic" above them (the
// button's default colour) and "More Colors..." below (the colour dialog). The popup follows the
// mouse and the arrow keys and ends on Enter or Space (a choice), Escape, a click outside it or
// the program losing activation (a cancel). The button tells its parent, by messages sent (not
// posted) with the colour in wParam and its id in lParam: CPN_DROPDOWN when clicked, CPN_SELCHANGE
// for each move in the popup, then CPN_CLOSEUP and CPN_SELENDOK or CPN_SELENDCANCEL, and
// CPN_SELCHANGE again after a choice that changed its colour. The parent does not hear BN_CLICKED.
#include <QPointer>
#include <QRect>
#include <functional>

#include "platform/ColorRef.h"
#include "platformgui/Button.h"

constexpr UINT CPN_SELCHANGE = 2025;
constexpr UINT CPN_DROPDOWN = 2026;
constexpr UINT CPN_CLOSEUP = 2027;
constexpr UINT CPN_SELENDOK = 2028;
constexpr UINT CPN_SELENDCANCEL = 2029;

// The colour that stands for the button's default colour.
constexpr COLORREF CLR_AUTOMATIC = 0xFF000000;

// The captions of the popup's two text choices (resource strings, built-in English without a library).
constexpr UINT IDS_COLOUR_AUTOMATIC = 5510;
constexpr UINT IDS_COLOUR_MORE_COLORS = 5511;

class CColourPopup;

class CColourButton : public CButton {
public:
    CColourButton();

    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour);
    COLORREF GetDefaultColour() const { return m_default; }
    void SetDefaultColour(COLORREF colour) { m_default = colour; }
    void SetDefaultText(const QString& text) { m_defaultText = text; }
    QString GetDefaultText() const { return m_defaultText; }
    void SetCustomText(const QString& text) { m_customText = text; }
    QString GetCustomText() const { return m_customText; }
    void SetTrackSelection(bool on) { m_trackSelection = on; }
    bool GetTrackSelection() const { return m_trackSelection; }
    bool IsActive() const { return m_active; }
    // Opens the popup under the button (a click does so).
    void ChooseColour();
    // The popup now open, if any.
    CColourPopup* GetPopup() const;

protected:
    void OnWidgetCreated(const QString& text) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool OnPaintEvent(QPaintEvent* e) override;

private:
    void Redraw();
    void TellParent(UINT message, COLORREF colour);

    COLORREF m_colour = CLR_AUTOMATIC;
    COLORREF m_default = 0x2D2D2D;
    QString m_defaultText;
    QString m_customText;
    bool m_trackSelection = false;
    bool m_active = false;
    COLORREF m_colourBefore = CLR_AUTOMATIC;
    HWND m_hPopup = 0;
};

// Data exchange of a colour button: saving puts its colour into colour, loading shows colour.
void ExchangeColourButton(bool saveAndValidate, CWnd* dialog, int id, COLORREF& colour);

// The platform's colour dialog (CColourPopup::s_colourDialog answers in its place when set): true and
// the colour when the user took one.
bool RunColourDialog(COLORREF initial, COLORREF& chosen);

class CColourPopup : public CWnd {
public:
    struct Entry {
        COLORREF colour;
        const char* name;
    };
    static constexpr int ColourCount = 40;
    static constexpr int Columns = 8;
    static constexpr int Automatic = -3;
    static constexpr int Custom = -2;
    static constexpr int NoChoice = -1;
    static const Entry* Table();

    // Builds and shows the popup with its top-left corner at the screen point; it deletes itself
    // when its window is destroyed.
    CColourPopup(QPoint topLeft, COLORREF colour, CColourButton* parent, const QString& defaultText,
                 const QString& customText);

    int GetCurrent() const { return m_current; }
    int GetChosen() const { return m_chosen; }
    COLORREF GetChosenColour() const { return m_chosenColour; }
    QRect CellRect(int index) const;
    QRect DefaultRect() const { return m_defaultRect; }
    QRect CustomRect() const { return m_customRect; }
    int HitTest(QPoint client) const;
    // The program lost (false) or gained activation.
    void OnActivateApp(bool active);

    // The colour dialog of "More Colors...": true and the colour when the user took one. Tests
    // put their answer here; empty runs the dialog.
    static std::function<bool(COLORREF initial, COLORREF& chosen)> s_colourDialog;

protected:
    void PostNcDestroy() override;
    bool OnPaintEvent(QPaintEvent* e) override;
    void OnMouseMove(UINT nFlags, QPoint point) override;
    void OnLButtonUp(UINT nFlags, QPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnClose() override;

private:
    void Layout(QPoint topLeft, const QRect& buttonRect);
    void Select(int choice);
    void MoveBy(int key);
    void EndSelection(bool cancel);
    void Send(UINT message, COLORREF colour);

    int m_rows = 5;
    int m_box = 18;
    int m_margin = 2;
    int m_current = NoChoice;
    int m_chosen = NoChoice;
    QString m_defaultText;
    QString m_customText;
    QRect m_customRect;
    QRect m_defaultRect;
    int m_cellShift = 0;
    COLORREF m_initial = CLR_AUTOMATIC;
    COLORREF m_chosenColour = CLR_AUTOMATIC;
    HWND m_hButton = 0;
    bool m_dialogOpen = false;
    bool m_ended = false;
};
