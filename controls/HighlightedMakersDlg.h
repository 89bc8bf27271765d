#pragma once
// CSpecificEcnsDlg (dialog 444, "Highlighted Makers"): a list of maker codes handed in and handed back.
// The caller fills m_arrMakers, runs the dialog and, after IDOK, takes m_arrMakers back (in the list's
// alphabetical order); Cancel leaves it as it was. The options order window's Level II page opens it on
// its exchanges to highlight.
#include <QString>
#include <QStringList>

#include "controls/HighlightedMakersIds.h"
#include "platformgui/Dialog.h"

class CListBox;

class CSpecificEcnsDlg : public CDialog {
public:
    static constexpr UINT TemplateId = SpecificEcnsIds::IddSpecificEcns;
    enum Controls {
        IdMaker = SpecificEcnsIds::IdcSpeMaker,
        IdList = SpecificEcnsIds::IdcSpeList,
        IdAdd = SpecificEcnsIds::IdcSpeAdd,
        IdDelete = SpecificEcnsIds::IdcSpeDelete,
        IdDeleteAll = SpecificEcnsIds::IdcSpeDeleteAll,
        IdDestination = SpecificEcnsIds::IdcSpeDestination,
    };
    // A maker longer than this is cut.
    static constexpr int MaxMaker = 31;

    explicit CSpecificEcnsDlg(CWnd* parent = nullptr);

    QString m_strCaption; // the title and the messages' caption; "Highlighted Makers" when empty
    QStringList m_arrMakers;

    CListBox* List() const;
    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnOK() override;

protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG* pMsg) override;

private:
    QString Caption() const;
};
