#pragma once
// CDomeSettingsDlg ("Futures Order Entry Settings"): the ladder window's columns, quantity buttons,
// default quantity, sound, broker columns, theme and its colours, grid colours, level-1
// highlighting and font. One code serves two templates: the ladder layout's and the book layout's;
// each shows the groups of its layout, and the hidden ones pass their values through unchanged.
// The dialog only edits the values: the view fills them before the run and takes them after OK.
#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/frames/JuxColumn.h"
#include "controls/PageUtil.h"
#include "platformgui/Dialog.h"
#include "platformgui/DragCheckListBox.h"
#include "windows/futures/DomeSettings.h"

class CDomeView;

class CDomeSettingsDlg : public CDialog {
public:
    // templateId: DomeDlgsIds::IddDomeSettingsLadder or IddDomeSettingsBook.
    CDomeSettingsDlg(UINT templateId, CDomeView* view, CWnd* parent);

    // The theme table's rows: Custom, then the stored themes in their key order.
    static constexpr int ThemeRowCount = 1 + CDomeSettings::StoredThemeCount;
    using ThemeTable = std::array<CDomeSettings::ThemeRow, ThemeRowCount>;
    // The built-in rows (Custom with Soft's values).
    static ThemeTable BuiltInThemes();
    // The combo's names in order, and the theme index of each.
    static constexpr int ThemeNameCount = 11;
    static QString ThemeName(int entry);
    static int ThemeIndexOfEntry(int entry);
    // The index of a theme name (4 for a name of none); the combo entry of an index (outside 0..10: Soft's).
    static int ThemeIndexOfName(const QString& name);
    static int EntryOfThemeIndex(int index);
    // The table row of a theme name; -1 for Neon and unknown names.
    static int ThemeRowOfName(const QString& name);
    // The grid colours' built-in defaults (back, text, lines, last back/text, bid back/text, ask back/text).
    static const std::array<COLORREF, 9>& GridDefaults();
    // "%s %d pt", then " Bold" for weight 700 and " Italic".
    static QString FontText(const QFont& font);

    // ---- the fields
    CDomeView* m_pView = nullptr;
    std::vector<CJuxColumn> m_columns;                // ladder columns in grid order: kind, width
    std::array<int, CDomeSettings::LadderKindCount> m_gridWidths{}; // current grid width of each kind
    std::array<int, 6> m_qtyButtons{};
    int m_nDefQty = 0;
    QString m_strDefQty;
    bool m_bPlaySound = false;
    QString m_strSoundFile;
    bool m_bBrokerCode = false;
    bool m_bBrokerName = false;
    bool m_bAutosize = false;
    int m_nTheme = CDomeSettings::Soft;
    QString m_strTheme;
    ThemeTable m_themes;
    std::array<COLORREF, 9> m_gridColours{};
    std::array<bool, 5> m_hilite{};
    bool m_bShowGrid = false;
    std::optional<QFont> m_font;

    // Tests answer the font dialog here; empty runs it.
    static std::function<bool(const QFont& initial, QFont& chosen)> s_fontDialog;

    bool OnInitDialog() override;
    void OnOK() override;
    void ApplyTheme();
    void StoreThemeColours();
    void ForceMandatoryColumns();
    void OnBrowseSound();
    void OnChooseFont();

    UINT TemplateId() const { return m_nTemplate; }
    CDragCheckListBox& ColumnsList() { return m_list; }

private:
    void ShowFields();
    void TakeFields();
    void ShowControlsOfLayout();

    UINT m_nTemplate;
    CDragCheckListBox m_list;
    PageUtil::CPlacedControls m_placed;
};
