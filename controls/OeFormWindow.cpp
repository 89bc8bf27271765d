/*
 * Builds and serves windows that hold one form of fixed size. CreateWithStatusBar puts frame,
 * status bar and form together and ends in PlaceFixed, which locks the size and can restore the
 * saved corner. The station functions cover one round trip: RequestStationList sends the question,
 * StationNames unpacks the answer, CachedStationList finds an earlier one and FillTraderList puts
 * the names in a box. ReturnSends and TakeKeypadDigit judge a key press by the order-entry
 * settings, which they read through Settings() at each call.
 */
#include "controls/OeFormWindow.h"

#include <QMainWindow>
#include <iterator>

#include "app/frames/BaseFrame.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/JuxStatusBar.h"
#include "controls/QtyEdit.h"
#include "core/cache/BaseCache.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/View.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace OeFormWindow {

const CSettingsStore& Settings()
{
    return CSettingsStore::CurrentOrDefaults();
}

void PlaceFixed(CBaseFrame& frame, CFormView& form, bool takePlace)
{
    QMainWindow* window = frame.GetMainWindow();
    // The form's size goes in as a minimum, so the window's size hint, which counts the other
    // parts of the window too, cannot fall below it. That hint then becomes the fixed size.
    form.GetWidget()->setMinimumSize(form.GetFormSize());
    window->adjustSize();
    window->setFixedSize(window->sizeHint());
    if (!takePlace) return;
    // At most 80 characters are read and split at blanks: "120 80 640 480" moves the window to
    // (120, 80). With fewer than two entries, or a first or second one that is not a whole number,
    // the window stays where it is.
    const QStringList n =
        Ini::ReadString(frame.m_strSection, QStringLiteral("WindowPos"), {}, SettingsFiles().m_desktopFile)
            .left(80)
            .split(u' ', Qt::SkipEmptyParts);
    bool okX = false, okY = false;
    const int x = n.size() >= 2 ? n[0].toInt(&okX) : 0;
    const int y = n.size() >= 2 ? n[1].toInt(&okY) : 0;
    if (okX && okY) frame.MoveTopLeft(QPoint(x, y));
}

bool CreateWithStatusBar(CBaseFrame& frame, CFormView& form, CStatusBar*& bar, bool takePlace)
{
    static const UINT indicators[] = {ID_SEPARATOR};
    frame.ModifyStyle(WS_MAXIMIZEBOX | WS_THICKFRAME, 0);
    auto* status = new CJuxStatusBar;
    status->SetAutoDelete(true);
    if (!status->Create(&frame) || !status->SetIndicators(indicators, int(std::size(indicators)))) return false;
    status->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    bar = status;
    if (!form.Create(&frame)) return false;
    frame.SetClient(&form);
    frame.SetMenu(nullptr);
    form.OnInitialUpdate();
    // Measured last, because the client set and the menu removed above both count in the window's
    // size hint.
    PlaceFixed(frame, form, takePlace);
    return true;
}

bool RequestStationList(const QString& account, qint32 requester)
{
    CStationListRqstMsg request;
    request.m_Acct = account;
    request.m_FullRecord = false;
    const char type = StationRights().m_stationType;
    // Another station type sets no kind, and the request keeps the one it was constructed with.
    if (type == 'T' || type == 'M' || type == 'S') request.SetStationKind(type);
    request.m_SourceThreadId = requester;
    return OrderEntryWindowOps().SendToServer(request);
}

QStringList StationNames(const CStationListRplyMsg& reply)
{
    QStringList stations;
    for (const CStationItem* item : reply.m_items)
        if (item) stations << item->m_Station;
    return stations;
}

const QStringList* CachedStationList(const QString& account)
{
    const CBaseCache& cache = GlobalCache();
    const auto it = cache.m_stationLists.find(account);
    // The pointer leads into the cache's own map, so it must not be kept beyond the life of that
    // entry.
    return it != cache.m_stationLists.end() ? &it->second : nullptr;
}

void FillTraderList(CComboBox& box, const QStringList& stations, const QString& also)
{
    // The box is emptied first, so a refill does not pile up names. Stations A, B, A with C as the
    // extra name give an empty entry, A, B, C.
    box.ResetContent();
    box.AddString(QString());
    for (const QString& station : stations)
        if (!station.isEmpty() && box.FindStringExact(-1, station) < 0) box.AddString(station);
    if (!also.isEmpty() && box.FindStringExact(-1, also) < 0) box.AddString(also);
}

bool IsFormPriceWord(const QString& text)
{
    return IsPriceWord(text);
}

char DestinationTifOrDay(const QString& destination)
{
    const QString tif = OrderEntryOps().GetDestinationTif(destination, 'E');
    return char(ParseTifText(tif.isEmpty() ? QStringLiteral("DAY") : tif));
}

bool ReturnSends(const MSG& msg, bool inSymbol)
{
    const CSettingsStore& s = Settings();
    const auto key = quint32(msg.wParam);
    // The keypad's Enter is settled here by its own setting and does not reach the Ctrl and
    // "EnterXmit" tests below.
    if (IsKeypadEnter(msg.message, key, qint64(msg.lParam))) return s.m_TransmitKey;
    if (IsCtrlEnter(msg.message, key, qint64(msg.lParam)) || Keys::IsKeyDown(VK_CONTROL)) return true;
    return s.m_EnterXmit && !(s.m_EnterXmitSymbol && inSymbol);
}

bool TakeKeypadDigit(WPARAM key, CEdit& qty, const CWnd* focus)
{
    const CSettingsStore& s = Settings();
    if (!s.m_NumPadQty || key < WPARAM(VK_NUMPAD0) || key > WPARAM(VK_NUMPAD9) || !qty.IsWindowEnabled()) return false;
    const int digit = int(key - VK_NUMPAD0);
    // In this mode the key is taken wherever the focus is, even in the field itself, because the
    // digit stands for a quantity and must not also be typed.
    if (s.m_QuickOeQty) {
        if (s.m_ExactQty && Keys::IsKeyDown(VK_CONTROL))
            qty.SetWindowText(qty.GetWindowText() + QString::number(digit));
        else
            qty.SetWindowText(OrderEntryWindowOps().KeypadQtyText(digit ? digit : 10,
                                                                  s.m_ShiftThousands && Keys::IsKeyDown(VK_SHIFT)));
        return true;
    }
    // With the focus already in the field the key is left to the edit, which types the digit at
    // the caret itself.
    if (focus == &qty) return false;
    qty.SetFocus();
    qty.SetWindowText(QString::number(digit));
    qty.SetSel(-1, -1);
    return true;
}

QString StationTitle()
{
    const CStationRights& rights = StationRights();
    const QString pid = rights.m_cmdInfo.m_strPid;
    const QString label = rights.m_cmdInfo.m_strLabel;
    return label.isEmpty() ? pid : label + QStringLiteral(" - ") + pid;
}

QString CQtyKeyFields::QuantityText() const
{
    return m_qty.GetWindowText();
}

void CQtyKeyFields::SetQuantityText(const QString& text)
{
    m_qty.SetWindowText(text);
}

} // namespace OeFormWindow
