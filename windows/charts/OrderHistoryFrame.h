#pragma once
// COrderHistoryFrame: the log of one order or one basket, the day's stored records followed by the
// live ones of that order or basket. Every open call makes a new window; all share one section.
#include <QString>

#include "app/frames/BaseFrame.h"
#include "windows/charts/LogRows.h"

class CListCtrl;
class CLogListRplyMsg;
class CMenu;
class CRightDrag;

class COrderHistoryFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 109;

    COrderHistoryFrame();
    ~COrderHistoryFrame() override;

    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void SaveStateAndClose(int instance) override;
    void SaveState(int instance) override;
    void OnOrderSettingsChanged(int, const QString&) override {}
    void WriteSection() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // The message types the window subscribes besides the log entries (25), by instrument letter.
    static QList<int> UpdateTypes(char instrument);

    qint32 OrderRecordId() const { return m_orderRecordId; }
    qint32 BasketRecordId() const { return m_basketRecordId; }
    char Instrument() const { return m_instrument; }
    const CLogRows& Rows() const { return m_rows; }
    CListCtrl* List() const { return m_list; }
    CRightDrag* Drag() const { return m_drag; }
    // The selected rows (all when none is selected) as the clipboard takes them.
    QString CopyText() const;

protected:
    int OnCreate() override;
    void OnClose() override;

private:
    QString SectionFile() const;
    void ReadBars();
    void Register(bool registering);
    void RequestHistory();
    void LoadReply(CLogListRplyMsg& reply);
    void AddLogEvent(CBaseMsg& msg);
    void AddLogItem(const CLogItem& item);
    void ShowRows();
    void ToggleMenuBar();
    void ShowListMenu(QPoint at);

    qint32 m_orderRecordId = 0;
    qint32 m_basketRecordId = 0;
    char m_instrument = 0;
    bool m_firstOfType = false;
    bool m_closingBusy = false;
    bool m_registered = false;
    CLogRows m_rows;
    CListCtrl* m_list = nullptr;
    CRightDrag* m_drag = nullptr; // owned by the list's viewport
    int m_timeWidth = 150;
    int m_msgWidth = 400;
};
