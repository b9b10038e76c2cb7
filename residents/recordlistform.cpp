/*
 * Runs a record list window from a Description: the toolbar, the filter panel, the grid and the
 * commands on the current row. The constructor builds the controls, OpenFromMenu loads the data
 * and resets the panel, and BitBtn2Click queries again with what the operator entered. The rows
 * live in a dataset of the data module, not in the window, so filter and open state are shared
 * with other users of that dataset; opening clears the filter, and done clears it and closes the
 * dataset. filterControls_ runs parallel to description_.filters, and several methods rely on
 * equal indexes.
 */
#include "residents/recordlistform.h"

#include "admin/permissions.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/picklist.h"
#include "residents/listreport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using records::FilterField;

RecordListForm::RecordListForm(const Description& description, QWidget* parent)
    : QDialog(parent), description_(description)
{
    setObjectName(description_.name);
    setWindowTitle(description_.caption);
    setFixedSize(description_.size);

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is bound here, before any query, so wexarDMForm must exist when the window is
    // constructed.
    DBGrid1->setDataset(&Dataset());
    DBGrid1->setColumnLayout(description_.columns);
    connect(DBGrid1, &ui::DBGrid::cellDoubleClicked, this, &RecordListForm::DBGrid1DblClick);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->addWidget(createToolBar());
    // A list with neither dates nor filters gets no panel, and with it no BitBtn2.
    if (description_.dateRange || !description_.filters.isEmpty())
        rows->addWidget(createFilterPanel());
    rows->addWidget(DBGrid1, 1);
}

// The description names the dataset as a pointer to a member of the data module; it is resolved on
// each call and nothing is cached.
db::Dataset& RecordListForm::Dataset() const { return wexarDMForm->*description_.dataset; }

QWidget* RecordListForm::createToolBar()
{
    struct Button {
        Action action;
        const char* name;
        QString caption;
        QStyle::StandardPixmap glyph;
        void (RecordListForm::*click)();
        QToolButton* RecordListForm::*member;
    };
    // This table holds what each action needs: caption, icon, slot and the member that receives
    // the button. A new Action needs an entry here, or the loop below silently creates no button
    // for it.
    const Button buttons[] = {
        {Action::Add, "SpeedButton4", description_.addCaption, QStyle::SP_FileIcon, &RecordListForm::SpeedButton4Click,
         &RecordListForm::SpeedButton4},
        {Action::Modify, "SpeedButton5", QStringLiteral("修改"), QStyle::SP_FileDialogDetailedView,
         &RecordListForm::SpeedButton5Click, &RecordListForm::SpeedButton5},
        {Action::Delete, "SpeedButton6", QStringLiteral("删除"), QStyle::SP_TrashIcon,
         &RecordListForm::SpeedButton6Click, &RecordListForm::SpeedButton6},
        {Action::Print, "SpeedButton1", QStringLiteral("打印"), QStyle::SP_FileDialogContentsView,
         &RecordListForm::SpeedButton1Click, &RecordListForm::SpeedButton1},
        {Action::Exit, "SpeedButton3", QStringLiteral("退出"), QStyle::SP_DialogCloseButton,
         &RecordListForm::SpeedButton3Click, &RecordListForm::SpeedButton3},
    };
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The outer loop follows the description, so its order of actions decides the order on the
    // bar, not the table's.
    for (Action action : description_.actions) {
        for (const Button& b : buttons) {
            if (b.action != action)
                continue;
            auto* button = new QToolButton(bar);
            button->setObjectName(QLatin1String(b.name));
            button->setText(b.caption);
            button->setIcon(style()->standardIcon(b.glyph));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setAutoRaise(true);
            button->setFixedSize(56, 56);
            connect(button, &QToolButton::clicked, this, b.click);
            this->*b.member = button;
            row->addWidget(button);
        }
    }
    row->addStretch();
    return bar;
}

QWidget* RecordListForm::createFilterPanel()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    if (description_.dateRange) {
        DateEdit1 = new ui::DateEdit(panel);
        DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
        DateEdit2 = new ui::DateEdit(panel);
        DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
        row->addWidget(new QLabel(description_.dateCaption, panel));
        row->addWidget(DateEdit1);
        row->addWidget(new QLabel(QStringLiteral("至"), panel));
        row->addWidget(DateEdit2);
    }
    for (int i = 0; i < description_.filters.size(); ++i) {
        const FilterField& field = description_.filters[i];
        QWidget* control = nullptr;
        // Kinds other than Text get a PickList, so this panel serves Text and List fields.
        if (field.kind == FilterField::Kind::Text) {
            control = new QLineEdit(panel);
        } else {
            auto* list = new ui::PickList(panel);
            list->fill(field.allItem, field.items);
            if (field.filtersAtOnce)
                connect(list, &ui::PickList::activated, this, [this, i] { filterListChosen(i); });
            control = list;
        }
        control->setObjectName(field.control);
        control->setFixedWidth(field.width);
        // Exactly one control is appended per filter, in order. Skipping one would shift every
        // later condition to the wrong input.
        filterControls_.append(control);
        row->addWidget(new QLabel(field.caption, panel));
        row->addWidget(control);
    }
    BitBtn2 = new QPushButton(QStringLiteral("查询"), panel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn2, &QPushButton::clicked, this, &RecordListForm::BitBtn2Click);
    row->addWidget(BitBtn2);
    row->addStretch();
    return panel;
}

QLineEdit* RecordListForm::FilterEdit(const QString& control) const
{
    for (QWidget* w : filterControls_)
        if (w->objectName() == control)
            return qobject_cast<QLineEdit*>(w);
    return nullptr;
}

ui::PickList* RecordListForm::FilterList(const QString& control) const
{
    for (QWidget* w : filterControls_)
        if (w->objectName() == control)
            return qobject_cast<ui::PickList*>(w);
    return nullptr;
}

QList<records::FilterInput> RecordListForm::filterInputs() const
{
    QList<records::FilterInput> inputs;
    for (QWidget* control : filterControls_) {
        if (auto* list = qobject_cast<ui::PickList*>(control))
            inputs.append({list->text(), list->currentIndex()});
        else
            inputs.append({static_cast<QLineEdit*>(control)->text()});
    }
    return inputs;
}

void RecordListForm::OpenFromMenu()
{
    db::Dataset& dataset = Dataset();
    // A filter left on the shared dataset would hide rows of the fresh list, while the panel is
    // reset to show no conditions.
    dataset.setFiltered(false);
    // The range is computed once and used for both the query and the date edits below, so they
    // agree even if midnight passes in between.
    const records::DateRange month = records::monthRange(sys::today());
    if (description_.dateRange)
        records::openRange(dataset, description_.dateForm, month);
    else
        dataset.open();

    for (int i = 0; i < description_.filters.size(); ++i) {
        const FilterField& field = description_.filters[i];
        if (auto* list = qobject_cast<ui::PickList*>(filterControls_[i])) {
            if (!field.itemsSql.isEmpty()) {
                // ADODS_list is borrowed for one list at a time. The column name is taken from the
                // open result because each select may name its column differently, and the dataset
                // is closed before the next list needs it.
                db::Dataset& items = wexarDMForm->ADODS_list;
                items.setSql(field.itemsSql);
                items.open();
                list->fillFromDataset(field.allItem, items, items.fieldName(0));
                items.close();
            }
            // The first entry is the "all" item where the list has one; -1 leaves an empty list
            // without a choice.
            list->setCurrentIndex(list->count() > 0 ? 0 : -1);
        } else {
            static_cast<QLineEdit*>(filterControls_[i])->clear();
        }
    }
    if (description_.dateRange) {
        DateEdit1->setText(month.from);
        DateEdit2->setText(month.to);
    }
}

void RecordListForm::ShowFromMenu()
{
    // OpenFromMenu lets a DbError through; it is shown here and the window is then not opened.
    try {
        OpenFromMenu();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    ui::showModal(this);
}

void RecordListForm::Requery()
{
    // Uses the dates now standing in the edits and sets no filter from the panel. A DbError is
    // left to the caller.
    if (description_.dateRange)
        records::openRange(Dataset(), description_.dateForm, {DateEdit1->text(), DateEdit2->text()});
    else
        Dataset().reopen();
}

void RecordListForm::BitBtn2Click()
{
    db::Dataset& dataset = Dataset();
    try {
        // The rows are fetched first and the panel's conditions applied after; when the query
        // fails, the method ends before the filter is changed.
        records::openRange(dataset, description_.dateForm, {DateEdit1->text(), DateEdit2->text()});
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    records::applyFilter(dataset, records::panelFilter(description_.filters, filterInputs()));
}

// A list chosen at once keeps only its own condition: the name typed for the
// last query no longer applies.
void RecordListForm::filterListChosen(int field)
{
    db::Dataset& dataset = Dataset();
    // The old filter is switched off first, so choosing the "all" item at index 0 needs nothing
    // more and shows all rows of the loaded period.
    dataset.setFiltered(false);
    const records::FilterInput input = filterInputs().value(field);
    if (input.index != 0)
        records::applyFilter(dataset, records::condition(description_.filters[field], input));
}

bool RecordListForm::permitted(const records::Permission& permission) const
{
    // An empty noun means the list has no permission of its own: the check is skipped and the
    // command allowed.
    return description_.noun.isEmpty() || CheckPermission(permission.function, permission.refusal);
}

bool RecordListForm::hasRow() const { return Dataset().isOpen() && !Dataset().isEmpty(); }

void RecordListForm::SpeedButton4Click()
{
    if (permitted(records::addPermission(description_.noun)))
        ShowEditor(true);
}

void RecordListForm::SpeedButton5Click()
{
    // Permission is checked before the row, so an operator without the right is refused even on an
    // empty list.
    if (permitted(records::modifyPermission(description_.noun)) && hasRow())
        ShowEditor(false);
}

void RecordListForm::DBGrid1DblClick()
{
    // A double click must not open the editor in a list that offers no Modify button; otherwise it
    // takes the same path as the button, permission included.
    if (description_.actions.contains(Action::Modify))
        SpeedButton5Click();
}

void RecordListForm::SpeedButton6Click()
{
    if (!permitted(records::deletePermission(description_.noun)) || !hasRow())
        return;
    // The lock comes before the question, so nobody is asked to confirm a deletion that would then
    // be refused. It applies only where the description sets settledLock.
    if (description_.settledLock && records::isSettled(Dataset())) {
        ui::showWarning(records::settledRefusal(description_.recordWord));
        return;
    }
    if (!ui::ask(records::deleteQuestion(description_.recordWord)))
        return;
    try {
        DeleteCurrent();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void RecordListForm::SpeedButton1Click()
{
    // A null report ends the command quietly. The pointer is not deleted here, so its owner must
    // keep it alive through the preview.
    ListReport* report = Report();
    if (!report)
        return;
    report->setDataset(&Dataset());
    if (description_.dateRange)
        report->fillListLabels(DateEdit1->text(), DateEdit2->text());
    else
        report->fillCount();
    try {
        report->preview();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void RecordListForm::SpeedButton3Click() { reject(); }

void RecordListForm::ShowEditor(bool) {}

// Removes the current row, so the dataset must stand on one; SpeedButton6Click has made sure of
// that and shows a DbError raised here.
void RecordListForm::DeleteCurrent() { Dataset().remove(); }

ListReport* RecordListForm::Report() const { return nullptr; }

void RecordListForm::done(int result)
{
    // accept and reject both end in done, so the shared dataset is released whichever way the
    // dialog is closed. The base call comes last because it hides the window and reports the
    // result.
    Dataset().setFiltered(false);
    Dataset().close();
    QDialog::done(result);
}
