#pragma once
// CAoeEditOrderDlg ("Edit Order"): the strategy parameters of one row in labelled fields, only those
// its template (by strategy and real destination) uses; Save writes them back into the row, Send
// writes them back and sends. The frame picks the template and moves the values (EditOrderRow).
#include <QMap>
#include <QString>

#include "controls/PageUtil.h"
#include "platformgui/Dialog.h"
#include "windows/algo/ClassicImportIds.h"

class CAoeEditOrderDlg : public CDialog {
public:
    static constexpr int SaveResult = 1691;
    static constexpr int SendResult = 96;

    CAoeEditOrderDlg(int templateId, CWnd* pParent = nullptr);

    // The template of a strategy and real destination; 0 when none fits.
    static int TemplateOf(const QString& strategy, const QString& realDest);
    // The pane columns the dialog edits, in its field order.
    static const QStringList& Columns();
    // Whether a template shows the column.
    static bool Shows(int templateId, const QString& column);

    // The row's texts by column, and the two times.
    QMap<QString, QString> m_texts;
    qint64 m_start = 0;
    qint64 m_end = 0;
    QString m_side;
    bool m_liveOrder = false;

    bool OnInitDialog() override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool Validate();
    // The price entry's list for the price, else the combo of the id.
    CComboBox* ComboOf(UINT id);
    int m_template;
    PageUtil::CPlacedControls m_placed;
};
