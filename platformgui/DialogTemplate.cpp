/*
 * Turns a dialog template into a font, pixel measures and live controls. DialogFont chooses the
 * face the text is drawn in, while DialogUnits may measure with another, so drawing and layout are
 * separate choices. CreateDialogControls makes the controls in template order, then goes over them
 * again for what needs them all to exist: radio groups, mnemonics and the stacking of group boxes.
 */
#include "platformgui/DialogTemplate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QWidget>

#include "platform/ResourceBundle.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/Edit.h"
#include "platformgui/ListBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/ProgressCtrl.h"
#include "platformgui/ResImages.h"
#include "platformgui/Static.h"
#include "platformgui/TreeCtrl.h"
#include "platformgui/UpDown.h"

namespace {

// Rounds to the nearest, halves away from zero, for a positive c: 10 * 7 / 4 gives (70 + 2) / 4 =
// 18 and -10 * 7 / 4 gives -18. The product is taken in 64 bits so that it cannot overflow.
int MulDiv(int a, int b, int c)
{
    const qint64 p = qint64(a) * b;
    return int(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

const QLatin1String kChineseDialogFamily("WenQuanYi Micro Hei");
const QLatin1String kWesternDialogFamily("DejaVu Sans");

// The size a template's face is drawn at: a Chinese face's a point below the template's.
int DialogPointSize(const CDialogTemplate& t)
{
    // Kept within 1 to 72 before the adjustment: a 9 point SimSun template is drawn at 8 points, a
    // 9 point Western one at 9.
    const int size = qBound(1, int(t.pointSize), 72);
    return DialogFontFamily(t.faceName) == kChineseDialogFamily ? qMax(1, size - 1) : size;
}

} // namespace

QString DialogFontFamily(const QString& faceName)
{
    static const char* const chinese[] = {"宋体",    "新宋体",   "黑体",    "微软雅黑", "仿宋",
                                          "楷体",    "SimSun",   "NSimSun", "SimHei",   "Microsoft YaHei",
                                          "MingLiU", "PMingLiU", "細明體",  "新細明體", "Microsoft JhengHei"};
    static const char* const fixed[] = {"Courier New", "Courier", "Lucida Console", "Consolas", "Fixedsys", "Terminal"};
    // Whole names are compared, ignoring case; a face in neither list gets the Western family.
    for (const char* f : chinese) {
        if (faceName.compare(QString::fromUtf8(f), Qt::CaseInsensitive) == 0) return kChineseDialogFamily;
    }
    for (const char* f : fixed) {
        if (faceName.compare(QLatin1String(f), Qt::CaseInsensitive) == 0) return QStringLiteral("DejaVu Sans Mono");
    }
    return kWesternDialogFamily;
}

QFont DialogFont(const CDialogTemplate& t)
{
    QFont font = QApplication::font();
    if (t.pointSize == 0) return font; // the system's dialog font
    // Qt tries the later families for characters the first one lacks, so Chinese text in a Western
    // face still finds its glyphs.
    font.setFamilies({DialogFontFamily(t.faceName), kWesternDialogFamily, kChineseDialogFamily});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(DialogPointSize(t));
    // A weight of 0 means the template gives none.
    font.setWeight(t.weight ? QFont::Weight(qBound(100, int(t.weight), 900)) : QFont::Normal);
    font.setItalic(t.italic);
    return font;
}

CDialogUnits::CDialogUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width of a letter, rounded: a width of 390 for the 52 letters gives 390 / 26 =
    // 15 and (15 + 1) / 2 = 8, for 7.5. The minimum of 1 keeps controls from collapsing to
    // nothing.
    m_baseX = qMax(1, (width / 26 + 1) / 2);
    m_baseY = qMax(1, fm.height());
}

CDialogUnits DialogUnits(const CDialogTemplate& t)
{
    QFont font = DialogFont(t);
    // A Chinese face is drawn, but the units are measured in the Western family at the same point
    // size. Measuring with the drawn face would change the size of the dialog and the place of
    // each control.
    if (t.pointSize != 0 && DialogFontFamily(t.faceName) == kChineseDialogFamily)
        font.setFamilies({kWesternDialogFamily});
    return CDialogUnits(font);
}

QRect CDialogUnits::MapRect(int x, int y, int cx, int cy) const
{
    // Both corners are mapped and the size is their difference, so controls that touch in the
    // template touch in pixels. With a base of 7, x 2 and cx 1 run from 4 to 5, a width of 1,
    // though 1 unit mapped alone gives 2.
    const QPoint p = MapPoint(x, y);
    const QPoint q = MapPoint(x + cx, y + cy);
    return QRect(p, QSize(q.x() - p.x(), q.y() - p.y()));
}

QSize CDialogUnits::MapSize(int cx, int cy) const
{
    return QSize(MulDiv(cx, m_baseX, 4), MulDiv(cy, m_baseY, 8));
}

QPoint CDialogUnits::MapPoint(int x, int y) const
{
    return QPoint(MulDiv(x, m_baseX, 4), MulDiv(y, m_baseY, 8));
}

CWnd* NewControlForClass(const QString& className)
{
    CWnd* w = nullptr;
    if (className.compare(QLatin1String("Button"), Qt::CaseInsensitive) == 0)
        w = new CButton;
    else if (className.compare(QLatin1String("Edit"), Qt::CaseInsensitive) == 0)
        w = new CEdit;
    else if (className.compare(QLatin1String("Static"), Qt::CaseInsensitive) == 0)
        w = new CStatic;
    else if (className.compare(QLatin1String("ListBox"), Qt::CaseInsensitive) == 0)
        w = new CListBox;
    else if (className.compare(QLatin1String("ComboBox"), Qt::CaseInsensitive) == 0)
        w = new CComboBox;
    else if (className.compare(QLatin1String("SysListView32"), Qt::CaseInsensitive) == 0)
        w = new CListCtrl;
    else if (className.compare(QLatin1String("msctls_progress32"), Qt::CaseInsensitive) == 0)
        w = new CProgressCtrl;
    else if (className.compare(QLatin1String("SysTreeView32"), Qt::CaseInsensitive) == 0)
        w = new CTreeCtrl;
    else if (className.compare(QLatin1String("SysDateTimePick32"), Qt::CaseInsensitive) == 0)
        w = new CDateTimeCtrl;
    else if (className.compare(QLatin1String("msctls_updown32"), Qt::CaseInsensitive) == 0)
        w = new CSpinButtonCtrl;
    else
        w = new CWnd;
    // Marks the control as one that no other code owns; CreateDialogControls looks at this mark
    // before deleting a control it failed to create.
    w->SetAutoDelete(true);
    return w;
}

bool CreateDialogControls(CWnd* pParent, const CDialogTemplate& t, const CDialogUnits& units)
{
    if (!pParent || !pParent->GetWidget()) return false;
    QList<CWnd*> made;
    for (const CDialogItemTemplate& item : t.items) {
        CWnd* ctl = nullptr;
        // A control object the dialog's code placed under this id is used instead of a new one,
        // whatever class the template names.
        if (CWnd* placed = pParent->PlacedControl(item.id)) ctl = placed;
        if (!ctl) ctl = NewControlForClass(item.className);
        QRect r = units.MapRect(item.x, item.y, item.cx, item.cy);
        const bool combo = dynamic_cast<CComboBox*>(ctl) != nullptr;
        // When the text is an image id there is no caption to show; the picture is set further
        // down.
        if (!ctl->CreateEx(item.exStyle, item.textIsId ? QString() : item.text, item.style | WS_CHILD, r, pParent,
                           item.id)) {
            // A placed control without the mark belongs to the code that placed it. Controls made
            // before the failure stay with the parent, and the caller deals with them, as CDialog
            // does by destroying the window.
            if (ctl->IsAutoDelete()) delete ctl;
            return false;
        }
        if (combo) {
            // The closed box has its own height; the template's is the open list's.
            auto* box = static_cast<CComboBox*>(ctl);
            const int height = box->GetWidget()->sizeHint().height();
            box->GetWidget()->resize(r.width(), qMin(height, qMax(r.height(), height)));
            box->SetDroppedHeight(r.height());
        }
        if (auto* picture = dynamic_cast<CStatic*>(ctl); picture && item.textIsId) {
            const quint32 type = item.style & SS_TYPEMASK;
            if (type == SS_ICON) picture->SetIcon(LoadResPixmap(ResTypes::Icon, item.imageId));
            if (type == SS_BITMAP) picture->SetBitmap(LoadResPixmap(ResTypes::Bitmap, item.imageId));
        }
        made.append(ctl);
    }
    // Automatic radio buttons are exclusive within their group (from a WS_GROUP control to the next).
    QButtonGroup* group = nullptr;
    // made[i] belongs to t.items[i], since each item either adds one control or ends the function.
    for (qsizetype i = 0; i < made.size(); ++i) {
        // Any control with WS_GROUP ends the current group, not just a radio button; the next
        // group is made when its first radio button turns up.
        if (t.items[i].style & WS_GROUP) group = nullptr;
        auto* button = dynamic_cast<CButton*>(made[i]);
        if (!button || (t.items[i].style & BS_TYPEMASK) != BS_AUTORADIOBUTTON || !button->GetButton()) continue;
        if (!group) {
            group = new QButtonGroup(pParent->GetClientWidget());
            group->setExclusive(true);
        }
        group->addButton(button->GetButton());
    }
    for (qsizetype i = 0; i < made.size(); ++i) {
        // A text's mnemonic leads to the next control that takes the focus.
        if (auto* text = dynamic_cast<CStatic*>(made[i])) {
            if (!(t.items[i].style & SS_NOPREFIX) && text->GetWindowText().contains(u'&')) {
                // Looks forward only, so the order of the template's items decides which control a
                // label leads to; with no tab stop after it, the label gets no buddy.
                for (qsizetype j = i + 1; j < made.size(); ++j) {
                    if (t.items[j].style & WS_TABSTOP) {
                        text->SetBuddy(made[j]);
                        break;
                    }
                }
            }
        }
        // Put beneath its siblings, so that a group box listed after the controls it surrounds
        // neither covers them nor takes their clicks.
        if (auto* button = dynamic_cast<CButton*>(made[i]); button && (t.items[i].style & BS_TYPEMASK) == BS_GROUPBOX)
            button->GetWidget()->lower();
    }
    return true;
}
