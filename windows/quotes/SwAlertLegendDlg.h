#pragma once
// CAlertLegendDlg ("Alert Legend"): the modeless list that explains the icons of the watch list's
// "Alerts" cell, each drawn as the list draws it, with its meaning. A stock watch keeps at most one.
#include <QChar>
#include <QString>

#include "controls/LegendDlg.h"

class CAlertLegendDlg : public CLegendDlg {
public:
    struct Entry {
        QChar icon;  // the icon's letter (SwRowPaint::AlertIcons)
        int code;    // the indicator's code the icon is drawn with
        UINT text;   // its description
    };
    static constexpr int EntryCount = 18;
    static const Entry Entries[EntryCount];

    // The legend over the watch list; slot is the frame's reference to it.
    static CAlertLegendDlg* Open(CWnd* owner, CAlertLegendDlg*& slot);

protected:
    // No key text: the icon column is drawn.
    QList<QPair<QString, QString>> Rows() const override;

private:
    explicit CAlertLegendDlg(CWnd* owner);
    // Draws the icon column's cells itself.
    LRESULT OnCustomDraw(void* draw);
};
