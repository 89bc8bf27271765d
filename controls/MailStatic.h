#pragma once
// The mail cell of the order windows' status bars: the mail picture (platformgui/MailPicture) on the
// cell's colours, the new-mail one with "M" while mail waits.
#include "controls/JuxStatic.h"

class CMailStatic : public CJuxStatic {
public:
    // Shows whether mail waits; false when the cell showed that already.
    bool ShowMail(bool mailWaiting);
    // -1 before the first ShowMail, else 1 while the cell shows waiting mail, 0 when not.
    int MailShown() const { return m_mail; }

protected:
    bool OnPaintEvent(QPaintEvent* e) override;

private:
    int m_mail = -1;
};
