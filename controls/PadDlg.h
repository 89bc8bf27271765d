#pragma once
// CPadDlg: what the on-screen pads share. A pad opens just below the button that opened it (the
// anchor, in screen coordinates; its right edge is not used), kept on the virtual screen: moved
// left by what passes the right edge, above the button when it would pass the bottom. Its keys
// append to the edit's text at once; OK takes the edit's text.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "platformgui/Dialog.h"

class CPadDlg : public CDialog {
public:
    bool OnInitDialog() override;
    void OnOK() override;

    // Where a pad of that size opens for the anchor on a virtual screen of that size.
    static QPoint Placement(const QRect& anchor, const QSize& pad, const QSize& screen);

    QString m_strText;

protected:
    CPadDlg(UINT templateId, UINT editId, int left, int top, int right, int bottom, CWnd* pParent);
    // A key that appends text; whenNotEmpty: only to a text that is not empty.
    void MapAppendKey(UINT id, const QString& keys, bool whenNotEmpty = false);
    QString EditText() const;
    void SetEditText(const QString& text);

private:
    UINT m_editId;
    QRect m_anchor;
};
