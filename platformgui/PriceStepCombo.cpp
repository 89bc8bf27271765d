/*
 * Builds an editable combo for prices whose up and down keys step a typed number. Once the widget
 * exists, a key filter is put on its line edit; the filter finds the control again through its
 * window handle and calls Step, which rewrites the text and tells the parent. Refilling the list
 * leaves the text alone.
 */
#include "platformgui/PriceStepCombo.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace {
// Up and down step the number instead of walking the list.
class CStepFilter : public QObject {
public:
    CStepFilter(HWND combo, QObject* parent) : QObject(parent), m_combo(combo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                // When the handle leads to no CPriceStepCombo, the key goes on to the base class.
                if (auto* combo = dynamic_cast<CPriceStepCombo*>(CWnd::FromHandle(m_combo))) {
                    bool number = false;
                    combo->GetWindowText().trimmed().toDouble(&number);
                    if (number) {
                        combo->Step(key == Qt::Key_Up ? 1 : -1);
                        // Eats the key, so that the combo does not also move in its list. With a
                        // text such as "MKT" this is not reached and the arrows walk the list as
                        // usual.
                        return true;
                    }
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HWND m_combo;
};
} // namespace

bool CPriceStepCombo::Create(const QRect& rect, CWnd* pParent, int nID)
{
    return CreateEx(0, QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                    rect, pParent, nID);
}

void CPriceStepCombo::OnWidgetCreated(const QString& text)
{
    CComboBox::OnWidgetCreated(text);
    if (QComboBox* box = GetComboBox()) {
        box->setInsertPolicy(QComboBox::NoInsert);
        // The edit owns the filter, which is deleted with it.
        if (QLineEdit* edit = box->lineEdit()) edit->installEventFilter(new CStepFilter(GetSafeHwnd(), edit));
    }
}

void CPriceStepCombo::FillStandard(bool extended)
{
    QStringList entries = {LoadResString(IDS_WORD_LAST_PAREN), LoadResString(IDS_WORD_BID_PAREN),
                           LoadResString(IDS_WORD_ASK_PAREN),  LoadResString(IDS_PRICE_MKT),
                           LoadResString(IDS_PRICE_MKT_CLO),   LoadResString(IDS_PRICE_PEG)};
    if (extended)
        entries << LoadResString(IDS_WORD_YCLO_PAREN) << LoadResString(IDS_WORD_OPB_PAREN)
                << LoadResString(IDS_WORD_OPA_PAREN);
    Fill(entries);
}

void CPriceStepCombo::Fill(const QStringList& entries)
{
    const QString text = GetWindowText();
    ResetContent();
    for (const QString& entry : entries)
        AddString(entry);
    SetWindowText(text);
}

void CPriceStepCombo::Step(int direction)
{
    bool number = false;
    const double value = GetWindowText().trimmed().toDouble(&number);
    if (!number || m_step <= 0) return;
    // Stops at zero: 0.005 stepped down by 0.01 gives 0.00. The decimals follow the step: 12.34
    // plus 0.01 reads "12.35", plus 0.005 reads "12.3450".
    const double next = qMax(0.0, value + direction * m_step);
    SetWindowText(QString::number(next, 'f', m_step < 0.01 ? 4 : 2));
    NotifyParent(CBN_EDITCHANGE);
}
