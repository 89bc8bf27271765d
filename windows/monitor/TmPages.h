#pragma once
// The trading monitor's settings sheet: the "General" page (display, behaviour, theme and the
// alerts of new executions) and the "Columns" page (which columns each of the four column sets
// shows, in which order). The frame fills the pages from its settings and reads them after OK
// (RunTmSettings); the pages read and write no file.
#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "controls/PageUtil.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/PropertyPage.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmSettings.h"

// One list of the Columns page without the widget: the page's own descriptors (the set's, then
// one for each column not in it, width 70) and the entries shown, in list order.
struct CTmColumnChoice {
    struct Entry {
        int descriptor; // index into columns
        bool checked;
        QString title;
    };
    std::vector<CJuxColumn> columns;
    std::vector<Entry> entries;
    // The set's columns of the list's kind that the rights allow, checked; then every other column
    // of the kind (those that need a right only with it, Group, BO Group, Liq Flag and Liq Fee
    // always) unchecked, in the fixed order of the kind.
    void Fill(const CTmColumnSet& set, bool orders, const TmColumns::Rights& rights);
    // The checked entries from index 1 on, in list order; the rest empty.
    CTmColumnSet Rebuild() const;
    // The order in which columns not in a set are offered.
    static const std::vector<int>& OfferOrder(bool orders);
};

class CTmColumnPage : public CPropertyPage {
public:
    CTmColumnPage();
    // The four sets: all/prior orders, open orders, executions, prior executions.
    std::array<CTmColumnSet, 4> m_sets;
    TmColumns::Rights m_rights;
    CCheckListBox* List(int index) const;

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    void CheckAll(int index, bool check);
    std::array<CTmColumnChoice, 4> m_choices;
    PageUtil::CPlacedControls m_placed;
};

class CTmGeneralPage : public CPropertyPage {
public:
    CTmGeneralPage();
    CTmSettings m_settings; // the values shown and, after OK, chosen
    QFont m_font;           // the list font
    std::optional<QFont> m_defaultFont; // the font "Restore Defaults" gives back, when there is one

    // "Restore Defaults": every switch off but the quick action bar, the colours and font of the
    // defaults, no sounds, the first tab, the dark theme.
    void RestoreDefaults();
    // The theme code of a radio (0-7) and the radio of a code (unknown codes: Dark).
    static int ThemeOfRadio(int radio);
    static int RadioOfTheme(int theme);

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    void ShowValues();
    void ChooseFont();
    void ChooseSound(bool partial);
    PageUtil::CPlacedControls m_placed;
};

// Runs the sheet over the window with the settings, the four column sets and the list font;
// true when the trader chose OK (the values changed in place). With applied, Apply changes the
// values in place as OK does and calls it, the sheet staying open.
bool RunTmSettings(CWnd* parent, CTmSettings& settings, CTmColumnLayout& layout, QFont& font,
                   const TmColumns::Rights& rights, const std::function<void()>& applied = {});
