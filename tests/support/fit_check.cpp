/*
 * Measures laid-out windows and report pages, and lists in plain strings the places where a text
 * or control has too little room. For a window, cutTexts() first gathers overlapping siblings,
 * then walks the child widgets and compares the text width from textWidth() with the room the
 * control's kind leaves, taking its figures from the live style and fonts. Both steps append to
 * one list, so an empty result means nothing was found. Sizes are read as they stand, so the
 * layout must be settled before the call. Report pages are measured separately, in millimetres,
 * from their stored items.
 */
#include "tests/support/fit_check.h"

#include "platform/report/font.h"
#include "platform/report/page_store.h"
#include "platform/report/pdf.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

namespace {

// The widest line of a text, without the mnemonic marks of buttons.
int textWidth(const QFontMetrics& metrics, QString text, bool mnemonic)
{
    // A doubled ampersand is drawn as one and a single one only marks the shortcut key, so the
    // pairs are parked as character 1 while the single marks go. "Save && &Close" is thus measured
    // as "Save & Close".
    if (mnemonic)
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Falls back to the class name, since an unnamed widget would otherwise leave a report that points
// nowhere.
QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString describe(const QWidget* w, const QString& text, int needed, int available)
{
    return QStringLiteral("%1 «%2» needs %3, has %4").arg(nameOf(w), text).arg(needed).arg(available);
}

// Room for the text of a button beside its icon and indicator, as the style lays it out.
int buttonRoom(const QAbstractButton* button)
{
    QStyleOptionButton option;
    // The style computes its sub-rectangles from the option's rectangle and state, so these must
    // be taken from the button before any room is asked for.
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle* style = button->style();
    // The full width is the starting point for buttons of other kinds, such as tool buttons. They
    // lose the style's margin plus 2 pixels: a margin of 6 gives 2 * 6 / 2 + 2 = 8.
    int room = button->width();
    if (qobject_cast<const QCheckBox*>(button))
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width();
    else if (qobject_cast<const QRadioButton*>(button))
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
    else if (qobject_cast<const QPushButton*>(button))
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    else
        room -= 2 * style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2 + 2;
    const auto* tool = qobject_cast<const QToolButton*>(button);
    const bool iconBeside = tool ? tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon
                                 : !qobject_cast<const QCheckBox*>(button) && !qobject_cast<const QRadioButton*>(button);
    // The icon takes its own width and a 4 pixel gap from the text, so a 16 pixel icon costs 20. A
    // tool button pays this only when its style puts the text beside the icon.
    if (!button->icon().isNull() && iconBeside)
        room -= button->iconSize().width() + 4;
    return room;
}

void checkHeader(const QTableView* grid, QStringList& cut)
{
    const QHeaderView* header = grid->horizontalHeader();
    // isVisible() holds only while the window itself is on show, unlike the isVisibleTo() test in
    // cutTexts(), so headers are compared only in a shown window. The model test guards
    // neededColumnWidth(), which uses the model unchecked.
    if (!header->isVisible() || !grid->model())
        return;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || header->sectionSize(c) == 0)
            continue;
        const int needed = neededColumnWidth(grid, c, false);
        if (needed > header->sectionSize(c))
            cut.append(describe(grid, grid->model()->headerData(c, Qt::Horizontal).toString(), needed, header->sectionSize(c)));
    }
}

} // namespace

int neededColumnWidth(const QTableView* grid, int column, bool withValues)
{
    const QHeaderView* header = grid->horizontalHeader();
    const int headerMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The margin counts on both sides: a 50 pixel title with a margin of 4 needs 58.
    int needed = textWidth(header->fontMetrics(), grid->model()->headerData(column, Qt::Horizontal).toString(), false)
                 + 2 * headerMargin;
    if (!withValues)
        return needed;
    // The item view's text margin on either side of a cell's text.
    const int cellMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QString value = grid->model()->index(row, column).data().toString();
        // The widest of header and values wins. With a header need of 58 and a cell margin of 3, a
        // 70 pixel value raises the result to 76.
        needed = qMax(needed, textWidth(grid->fontMetrics(), value, false) + 2 * cellMargin);
    }
    return needed;
}

// Shown controls of one parent laid over each other.
void checkOverlaps(QWidget* window, QStringList& cut)
{
    // findChildren() returns descendants but not the window itself, which is added so that its
    // direct children are compared too.
    QList<QWidget*> parents = window->findChildren<QWidget*>();
    parents.append(window);
    for (QWidget* parent : parents) {
        if (!parent->isVisibleTo(window) || parent->inherits("QAbstractScrollArea") || qobject_cast<QTabBar*>(parent))
            continue;
        QList<QWidget*> shown;
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(window) && !child->isWindow() && !child->inherits("QStackedWidget")
                && !child->inherits("QStatusBar") && !child->inherits("QMenuBar") && !child->inherits("QSplitterHandle"))
                shown.append(child);
        // Starting at i + 1 reports each pair once. The geometries share the parent's coordinates,
        // and controls that merely touch do not intersect: one at x 0 with width 50 is clear of
        // one at x 50.
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    cut.append(QStringLiteral("%1 lies over %2").arg(nameOf(shown[i]), nameOf(shown[j])));
    }
}

QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    checkOverlaps(window, cut);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        // The geometry is relative to the parent, so it can be held against the parent's own
        // rectangle. A child that is a window has screen coordinates instead and is left out.
        if (QWidget* parent = w->parentWidget(); parent && !w->isWindow() && !qobject_cast<QTabBar*>(parent)
                                                 && !parent->inherits("QAbstractScrollArea")
                                                 && !parent->rect().contains(w->geometry()))
            cut.append(QStringLiteral("%1 stands out of %2").arg(nameOf(w), nameOf(parent)));
        // A field or button lower than its text needs shows it cut at the top or bottom (the
        // edit inside a combo box or spin box is the box's to size).
        const bool inBox = qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        if (!inBox
            && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                || qobject_cast<QPushButton*>(w))
            && w->height() < w->minimumSizeHint().height())
            cut.append(
                QStringLiteral("%1 is %2 high, needs %3").arg(nameOf(w)).arg(w->height()).arg(w->minimumSizeHint().height()));
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Wrapped text may take further lines, and markup would be measured as if its tags
            // were printed, so neither can be judged by a single line's width.
            if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text()))
                continue;
            const int needed = textWidth(label->fontMetrics(), label->text(), false);
            // indent() is -1 unless set, and qMax keeps that from adding room. Contents 100 wide
            // with a margin of 2 leave 96.
            const int available = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
            if (needed > available)
                cut.append(describe(label, label->text(), needed, available));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty() || qobject_cast<QTabBar*>(button->parentWidget()))
                continue;
            const int needed = textWidth(button->fontMetrics(), button->text(), true);
            const int available = buttonRoom(button);
            if (needed > available)
                cut.append(describe(button, button->text(), needed, available));
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // Two font heights are allowed beyond the title: 80 pixels of text at height 16 needs
            // a group 112 wide.
            const int needed = textWidth(group->fontMetrics(), group->title(), true) + 2 * group->fontMetrics().height();
            if (!group->title().isEmpty() && needed > group->width())
                cut.append(describe(group, group->title(), needed, group->width()));
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const int needed = textWidth(tabs->fontMetrics(), tabs->tabText(i), true);
                if (needed > tabs->tabRect(i).width())
                    cut.append(describe(tabs, tabs->tabText(i), needed, tabs->tabRect(i).width()));
            }
        } else if (auto* grid = qobject_cast<QTableView*>(w)) {
            checkHeader(grid, cut);
        }
    }
    return cut;
}

QStringList overrunLabels(const rep::PageStore& pages)
{
    // Measured large, 10 pixels to the millimetre, so that hinting hardly counts.
    constexpr qreal kPixelsPerMm = 10;
    QStringList overrun;
    for (int index = 0; index < pages.pageCount(); ++index) {
        for (const rep::PageItem& item : pages.page(index).items) {
            const auto* text = std::get_if<rep::TextItem>(&item);
            if (!text || text->overflow != rep::Overflow::RunOver || text->text.isEmpty())
                continue;
            // The font is built at the same scale the next line divides by; the two must stay
            // equal for the result to be in millimetres. An advance of 253 pixels is 25.3 mm.
            const QFontMetricsF metrics(rep::qtFont(text->font, kPixelsPerMm, 96));
            const qreal needed = metrics.horizontalAdvance(text->text) / kPixelsPerMm;
            // The nearer of the rectangle's end and the paper's edge sets the limit. A 40 mm
            // rectangle starting at 180 on paper 210 wide leaves 30.
            const qreal available = qMin(text->rect.width(), pages.paperSize().width() - text->rect.left());
            if (needed > available)
                overrun.append(QStringLiteral("«%1» needs %2 mm, has %3 mm")
                                   .arg(text->text)
                                   .arg(needed, 0, 'f', 1)
                                   .arg(available, 0, 'f', 1));
        }
    }
    return overrun;
}

void keepLook(QWidget* window)
{
    // The object name becomes the file name, so windows sharing a name overwrite each other's
    // picture. The folder must already exist, because save() does not create it and its result is
    // not checked.
    if (const QString folder = qEnvironmentVariable("WEXAR_SHOTS"); !folder.isEmpty())
        window->grab().save(QDir(folder).filePath(window->objectName() + QStringLiteral(".png")));
}

void keepLook(const rep::PageStore& pages, const QString& name)
{
    if (const QString folder = qEnvironmentVariable("WEXAR_SHOTS"); !folder.isEmpty())
        rep::writePdf(pages, QDir(folder).filePath(name + QStringLiteral(".pdf")));
}
