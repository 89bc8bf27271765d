/*
 * Shows fired price alerts in modeless popups, at most one registered per alert, and keeps a stack
 * of the values of each firing. ShowFiring either reuses the alert's popup or creates one; both
 * ways lead to FillValues, which appends one text to every line's history and shows the newest.
 * OnCancel pops one firing from all the histories, and OnOK closes regardless of how many are
 * left. The popups share a table of open popups, the widget last shown, from which a new popup is
 * cascaded, and the places of closed ones.
 */
#include "controls/AlertTriggeredDlg.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "core/cache/Alert.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/SpreadInfo.h"
#include "core/global/Global.h"
#include "core/global/NumberFormat.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/Static.h"

using namespace TradeDialogsIds;

namespace {
QHash<const CAlert*, CAlertTriggeredDlg*> g_alertPopups;
// A QPointer turns null when its widget is deleted, so Place can test it after that popup has
// gone.
QPointer<QWidget> g_lastAlertPopup;

constexpr UINT kAlertLabels[CAlertTriggeredDlg::Lines] = {IdcAlertLabel1, IdcAlertLabel2, IdcAlertLabel3};
constexpr UINT kAlertValues[CAlertTriggeredDlg::Lines] = {IdcAlertValue1, IdcAlertValue2, IdcAlertValue3};

// The callers use -1 for no price. Zero counts as a price, and NaN fails the comparison and so
// counts as none.
bool AlertPopupHasPrice(double price)
{
    return price >= 0;
}

QString AlertPopupPrice(double price)
{
    return AlertPopupHasPrice(price) ? NumberFormat().FormatPriceDefault(price) : QString();
}

UINT AlertFieldLabel(qint32 field)
{
    switch (field) {
    case CAlert::SourceBid: return IdsAlertBidPrice;
    case CAlert::SourceAsk: return IdsAlertAskPrice;
    default: return IdsAlertLastPrice;
    }
}
} // namespace

// The alert is kept by pointer and has to outlive the popup: OnDestroy still reads its id to file
// the popup's place.
CAlertTriggeredDlg::CAlertTriggeredDlg(CAlert& alert, CQuoteInfo* quote, CSpreadInfo* spread, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_pAlert(&alert), m_pQuote(quote), m_pSpread(spread)
{
    SetAutoDelete(true);
}

CAlertTriggeredDlg::~CAlertTriggeredDlg()
{
    // The comparison keeps a popup that was never registered, such as one whose Create failed,
    // from removing another popup's entry.
    if (g_alertPopups.value(m_pAlert) == this) g_alertPopups.remove(m_pAlert);
}

QHash<qint32, QRect>& CAlertTriggeredDlg::RememberedRects()
{
    static QHash<qint32, QRect> rects;
    return rects;
}

CAlertTriggeredDlg* CAlertTriggeredDlg::OpenPopup(const CAlert* alert)
{
    return g_alertPopups.value(alert);
}

QList<CAlertTriggeredDlg*> CAlertTriggeredDlg::OpenPopups()
{
    return g_alertPopups.values();
}

HWND CAlertTriggeredDlg::ShowFiring(CAlert& alert, CQuoteInfo* quote, CSpreadInfo* spread, HWND existing)
{
    // The cast gives null when the handle belongs to some other kind of window; the popup is then
    // looked up by its alert.
    CAlertTriggeredDlg* popup = existing ? dynamic_cast<CAlertTriggeredDlg*>(CWnd::FromHandle(existing)) : nullptr;
    if (!popup) popup = OpenPopup(&alert);
    if (popup) {
        QWidget* w = popup->GetWidget();
        // The popup shown last is not raised again when its alert fires repeatedly; a different
        // one is brought to the front.
        if (w && w != g_lastAlertPopup) w->raise();
        popup->FillValues(quote, spread);
        popup->ShowWindow(SW_SHOWNOACTIVATE);
        g_lastAlertPopup = w;
        return popup->GetSafeHwnd();
    }
    popup = new CAlertTriggeredDlg(alert, quote, spread, CWnd::GetMainWnd());
    if (!popup->Create(TemplateId, CWnd::GetMainWnd())) {
        delete popup;
        return 0;
    }
    if (QWidget* w = popup->GetWidget()) w->setAttribute(Qt::WA_ShowWithoutActivating);
    popup->ShowWindow(SW_SHOWNOACTIVATE);
    // Registered only once the window exists, so a failed Create leaves no entry behind.
    g_alertPopups.insert(&alert, popup);
    g_lastAlertPopup = popup->GetWidget();
    return popup->GetSafeHwnd();
}

QString CAlertTriggeredDlg::Caption() const
{
    // A spread alert is named by its own symbol, as is an alert that has no quote; otherwise the
    // quote's symbol is used.
    const QString symbol = m_pAlert->m_spreadAlert || !m_pQuote ? m_pAlert->m_symbol : m_pQuote->m_Symbol;
    if (m_pAlert->m_comment.isEmpty()) return symbol;
    return symbol + QStringLiteral(" - ") + m_pAlert->m_comment;
}

bool CAlertTriggeredDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (UINT id : kAlertValues) {
        if (CWnd* value = GetDlgItem(id); value && value->GetWidget()) {
            QFont bold = value->GetWidget()->font();
            bold.setBold(true);
            value->GetWidget()->setFont(bold);
        }
    }
    if (auto* icon = GetDlgItemAs<CStatic>(IdcAlertIcon))
        icon->SetIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    SetWindowText(Caption());
    // FillValues appends, so the histories have to be empty before it stacks the first firing.
    for (QStringList& history : m_history)
        history.clear();
    Place();
    FillValues(m_pQuote, m_pSpread);
    return false;
}

void CAlertTriggeredDlg::Place()
{
    QWidget* w = GetWidget();
    if (!w) return;
    // Places are kept by alert id, not by pointer. Only the corner is restored; the remembered
    // size is not applied.
    const auto remembered = RememberedRects().constFind(m_pAlert->m_id);
    if (remembered != RememberedRects().constEnd()) {
        w->move(remembered->topLeft());
        return;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint centred =
        primary ? primary->availableGeometry().center() - QPoint(w->width() / 2, w->height() / 2) : QPoint(0, 0);
    const bool othersOpen = std::any_of(g_alertPopups.cbegin(), g_alertPopups.cend(),
                                        [this](const CAlertTriggeredDlg* p) { return p != this; });
    // The new popup is centred when no other is open, and also when others are open but the widget
    // shown last is gone.
    if (!othersOpen || !g_lastAlertPopup) {
        w->move(centred);
        return;
    }
    // With the last popup at (100, 100) the new one goes to (130, 130). If that corner lies on no
    // screen, the popup starts again from the centre.
    const QPoint next = g_lastAlertPopup->pos() + QPoint(CascadeOffset, CascadeOffset);
    w->move(QGuiApplication::screenAt(next) ? next : centred);
}

void CAlertTriggeredDlg::FillValues(CQuoteInfo* quote, CSpreadInfo* spread)
{
    m_pQuote = quote;
    m_pSpread = spread;
    const CAlert& alert = *m_pAlert;
    QString label[Lines], value[Lines];
    double last = -1, change = 0, bid = -1, ask = -1;
    bool hasChange = false;
    if (alert.m_spreadAlert && spread && spread->m_item1 && spread->m_item2) {
        const CQuoteInfo& a = *spread->m_item1;
        const CQuoteInfo& b = *spread->m_item2;
        if (AlertPopupHasPrice(a.m_LastPrice) && AlertPopupHasPrice(b.m_LastPrice)) {
            last = a.m_LastPrice - b.m_LastPrice;
            hasChange = AlertPopupHasPrice(a.m_ClosePrice) && AlertPopupHasPrice(b.m_ClosePrice);
            // The change compares the spread now with the spread of the closes: lasts of 50 and 30
            // with closes of 48 and 29 give 20 - 19 = 1. hasChange keeps the result from being
            // shown when a close is missing.
            change = last - (a.m_ClosePrice - b.m_ClosePrice);
        }
    } else if (!alert.m_spreadAlert && quote) {
        last = quote->m_LastPrice;
        bid = quote->m_BidPrice;
        ask = quote->m_AskPrice;
        hasChange = AlertPopupHasPrice(last) && AlertPopupHasPrice(quote->m_ClosePrice);
        change = last - quote->m_ClosePrice;
    }
    const bool haveValues = alert.m_spreadAlert ? spread != nullptr : quote != nullptr;
    const auto field = [&](qint32 f, QString& l, QString& v) {
        // Only a last value is worked out for a spread, so its lines show that whichever source
        // the alert names.
        const qint32 shown = alert.m_spreadAlert ? CAlert::SourceLast : f;
        l = LoadResString(AlertFieldLabel(shown));
        v = shown == CAlert::SourceBid   ? AlertPopupPrice(bid)
            : shown == CAlert::SourceAsk ? AlertPopupPrice(ask)
                                         : AlertPopupPrice(last);
    };
    const QString changeText =
        hasChange ? NumberFormat().FormatPrice(change, NumberFormat().m_numberSettings.precision) : QString();
    field(alert.m_source1, label[0], value[0]);
    // Without a second condition on a different source, the change moves up to the second line and
    // the third is hidden.
    const bool twoLines = !alert.HasSecondCondition() || alert.m_source2 == alert.m_source1;
    if (twoLines) {
        label[1] = LoadResString(IdsAlertChange);
        value[1] = changeText;
    } else {
        field(alert.m_source2, label[1], value[1]);
        label[2] = LoadResString(IdsAlertChange);
        value[2] = changeText;
    }
    for (int i = 0; i < Lines; ++i) {
        // Every line gets an entry at each firing, an empty one if need be, so the three histories
        // stay equally long. OnCancel relies on this when it pops them together and tests only the
        // first.
        m_history[i].append(haveValues ? value[i] : QString());
        if (CWnd* l = GetDlgItem(kAlertLabels[i])) l->ShowWindow(i == 2 && twoLines ? SW_HIDE : SW_SHOW);
        if (CWnd* v = GetDlgItem(kAlertValues[i])) v->ShowWindow(i == 2 && twoLines ? SW_HIDE : SW_SHOW);
        SetDlgItemText(kAlertLabels[i], label[i]);
    }
    ShowNewest();
}

void CAlertTriggeredDlg::ShowNewest()
{
    for (int i = 0; i < Lines; ++i)
        SetDlgItemText(kAlertValues[i], m_history[i].isEmpty() ? QString() : m_history[i].last());
}

// After two firings the first call drops the newer values and shows the older ones; the second
// call empties the histories and closes the popup.
void CAlertTriggeredDlg::OnCancel()
{
    for (QStringList& history : m_history)
        if (!history.isEmpty()) history.removeLast();
    if (!m_history[0].isEmpty()) {
        ShowNewest();
        return;
    }
    DestroyWindow();
}

void CAlertTriggeredDlg::OnOK()
{
    const bool dismissAll =
        GetDlgItemAs<CButton>(IdcAlertDismissAll) && GetDlgItemAs<CButton>(IdcAlertDismissAll)->GetCheck() == 1;
    // The alerts are saved only when this click really turns the alert off.
    if (auto* disable = GetDlgItemAs<CButton>(IdcAlertDisable);
        disable && disable->GetCheck() == 1 && m_pAlert->m_enabled) {
        m_pAlert->m_enabled = 0;
        Global().GetCache().SaveAlerts();
    }
    if (dismissAll) {
        // OpenPopups returns a list of its own, so the entries that OnDestroy removes from the
        // table do not disturb the loop. This popup is left for last because the method is still
        // running on it.
        for (CAlertTriggeredDlg* popup : OpenPopups())
            if (popup != this) popup->DestroyWindow();
    }
    DestroyWindow();
}

void CAlertTriggeredDlg::OnDestroy()
{
    if (QWidget* w = GetWidget()) RememberedRects().insert(m_pAlert->m_id, QRect(w->pos(), w->size()));
    if (g_alertPopups.value(m_pAlert) == this) g_alertPopups.remove(m_pAlert);
    CDialog::OnDestroy();
}
