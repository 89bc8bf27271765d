#pragma once
// CSwipeListDlg (dialog 390): all destination lists of one family, smart swipe lists or multi
// destination lists, opened from the Miscellaneous page. It reads the page's lists when it
// opens and replaces them on OK; in smart swipe mode it also edits the two default list names
// (the opener copies them in and out). Each list is edited in CSwipeDestDlg.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

#include "platformgui/Dialog.h"
#include "windows/hotkeys/HotkeysIds.h"

class CMiscOesPage;
class CListCtrl;

class CSwipeListDlg : public CDialog {
public:
    static constexpr UINT TemplateId = HotkeysIds::IddSwipeListDlg;
    enum class Mode { Swipe, Multi };
    enum Controls {
        IdList = HotkeysIds::IdcSwipeListDlgList,
        IdAdd = HotkeysIds::IdcSwipeListDlgAdd,
        IdEdit = HotkeysIds::IdcSwipeListDlgEdit,
        IdDelete = HotkeysIds::IdcSwipeListDlgDelete,
        IdDeleteAll = HotkeysIds::IdcSwipeListDlgDeleteAll,
        IdSetEquityDefault = HotkeysIds::IdcSwipeListDlgSetEquityDefault,
        IdSetOptionsDefault = HotkeysIds::IdcSwipeListDlgSetOptionsDefault
    };
    enum Columns { ColDef, ColName, ColInst, ColDests };
    static constexpr UINT MenuId = HotkeysIds::IdmSwipeListDlg;
    enum Texts : UINT {
        TextDef = HotkeysIds::IdsSwipeListDlgDef,
        TextInst = HotkeysIds::IDS_OES_COL_INST,
        TextDeleteAll = HotkeysIds::IdsSwipeListDlgDeleteAll,
        TextDeleteAllCaption = HotkeysIds::IdsSwipeListDlgDeleteAllCaption,
        TextNoEquityDefault = HotkeysIds::IdsSwipeListDlgNoEquityDefault,
        TextNoEquityDefaultCaption = HotkeysIds::IdsSwipeListDlgNoEquityDefaultCaption,
        TextNoOptionsDefaultCaption = HotkeysIds::IdsSwipeListDlgNoOptionsDefaultCaption,
        TextNoOptionsDefault = HotkeysIds::IdsSwipeListDlgNoOptionsDefault,
        TextMultiTitle = HotkeysIds::IdsSwipeListDlgMultiTitle,
        TextName = HotkeysIds::IdsSwipeListDlgName,
        TextDestinations = HotkeysIds::IdsSwipeListDlgDestinations,
    };

    CSwipeListDlg(CMiscOesPage* page, Mode mode);

    Mode m_mode;
    // The default list names (smart swipe mode), bare.
    QString m_strDefSwipe;
    QString m_strDefSwipeOpt;

    // Whether a row has exactly that name (multi mode: the bracketed name) and instrument text.
    bool RowExists(const QString& name, const QString& instrument) const;

    // The list dialog: run in add or edit mode. A seam for tests, which answer it themselves.
    using ListEditor =
        std::function<bool(CSwipeListDlg& owner, bool adding, QString& name, QString& instrument, QStringList& dests)>;
    void SetListEditor(ListEditor editor) { m_editor = std::move(editor); }

    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // The list's popup menu: a right click, or the menu key and Shift+F10 (at the list's corner).
    void OnContextMenu(CWnd* pWnd, QPoint point) override;

    // The buttons' enabling (idle time) and the commands, public for the popup menu and tests.
    void UpdateControls();
    int SelectedRow() const;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    void OnSetDefault(bool options);
    void ShowContextMenu(const QPoint& screen);
    CListCtrl* List() const;

private:
    void LayOutColumns();
    int AddRow(const QString& name, bool options, const QStringList& dests);
    void SortRows();
    void MarkDefaults();
    bool RunEditor(bool adding, QString& name, QString& instrument, QStringList& dests);

    CMiscOesPage* m_pPage;
    ListEditor m_editor;
};
