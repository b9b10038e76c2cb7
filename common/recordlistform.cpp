/*
 * Runs a modal list window whose grids, conditions and buttons are built from a description.
 * ShowFromMenu opens one or two datasets of the shared data module, resets the conditions and
 * shows the window; queries then reopen or filter those datasets, and the buttons lead to the
 * editor, the deletion or the report. filterControls_ follows description_.filters index by index,
 * and buttons_ pairs each described button with its declaration, so both must be filled while
 * building. The hooks for the editor, the report and the row rule are empty here, and closing the
 * window closes its datasets.
 */
#include "common/recordlistform.h"

#include "common/listreport.h"
#include "common/permissions.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using records::FilterField;
using Kind = records::FilterField::Kind;

// The values are action, object name, caption, editing flag and size. The flag is true for buttons
// that work only in a window opened as editable, here add, modify and delete. The empty size
// stands for the default of the place the button is put in.
RecordListForm::Button RecordListForm::Button::add(const QString& caption, const QString& name)
{
    return {Action::Add, name, caption, true, {}};
}

RecordListForm::Button RecordListForm::Button::modify(const QString& name)
{
    return {Action::Modify, name, QStringLiteral("修改"), true, {}};
}

RecordListForm::Button RecordListForm::Button::remove(const QString& name)
{
    return {Action::Delete, name, QStringLiteral("删除"), true, {}};
}

RecordListForm::Button RecordListForm::Button::print(const QString& name)
{
    return {Action::Print, name, QStringLiteral("打印"), false, {}};
}

RecordListForm::Button RecordListForm::Button::exit(const QString& name, const QString& caption)
{
    return {Action::Exit, name, caption, false, {}};
}

// createButton connects no click for such a button and ActionButton does not return it, so the
// window that declares it has to fetch it with NamedButton and connect it.
RecordListForm::Button RecordListForm::Button::own(const QString& name, const QString& caption)
{
    return {Action::Own, name, caption, false, {}};
}

// Returns a changed copy and leaves the original alone, so calls can be chained inside a
// description, as in Button::own(name, caption).editingOnly().sized(size).
RecordListForm::Button RecordListForm::Button::editingOnly() const
{
    Button b = *this;
    b.editing = true;
    return b;
}

RecordListForm::Button RecordListForm::Button::sized(QSize size) const
{
    Button b = *this;
    b.size = size;
    return b;
}

QList<RecordListForm::Button> RecordListForm::toolBar(const QString& addCaption)
{
    return {Button::add(addCaption), Button::modify(), Button::remove(), Button::print(), Button::exit()};
}

RecordListForm::RecordListForm(const Description& description, QWidget* parent) : Deferred(parent), description_(description)
{
    setObjectName(description_.name);
    setWindowTitle(description_.caption);
    setFixedSize(description_.size);
}

void RecordListForm::buildControls()
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    if (description_.buttonsAt == Place::ToolBar)
        rows->addWidget(createButtons(Place::ToolBar));
    // Only createFilterRow makes DateEdit1 and DateEdit2, which opening, querying and printing
    // read when dateRange is set, so a description with a date range must not choose Panel::Group.
    if (description_.panel == Panel::Group)
        rows->addWidget(createConditionGroup());
    else if (description_.dateRange || !description_.filters.isEmpty())
        rows->addWidget(createFilterRow());
    rows->addWidget(createGrids(), 1);
    if (description_.buttonsAt == Place::Bottom)
        rows->addWidget(createButtons(Place::Bottom));
}

// The description names its dataset as a pointer to a member of the data module, which is applied
// to wexarDMForm anew at each call.
db::Dataset& RecordListForm::Dataset() const { return wexarDMForm->*description_.dataset; }

db::Dataset* RecordListForm::SecondDataset() const
{
    return description_.secondDataset ? &(wexarDMForm->*description_.secondDataset) : nullptr;
}

db::Dataset& RecordListForm::ShownDataset() const
{
    // PageControl1 is made only when there is a second dataset, so the dereference cannot meet a
    // null. Printing follows the shown tab through this method, while HasRow and the deletion work
    // on the first dataset.
    return PageControl1 && PageControl1->currentIndex() == 1 ? *SecondDataset() : Dataset();
}

QList<db::Dataset*> RecordListForm::datasets() const
{
    QList<db::Dataset*> all{&Dataset()};
    if (db::Dataset* second = SecondDataset())
        all.append(second);
    return all;
}

QWidget* RecordListForm::createGrids()
{
    // Both grids of a tabbed window share one column layout, so the two datasets need the same
    // fields for their columns.
    auto grid = [this](const QString& name, db::Dataset* dataset, QWidget* parent) {
        auto* g = new ui::DBGrid(parent);
        g->setObjectName(name);
        g->setDataset(dataset);
        g->setColumnLayout(description_.columns);
        return g;
    };
    QWidget* shown = nullptr;
    if (db::Dataset* second = SecondDataset()) {
        PageControl1 = new QTabWidget(this);
        PageControl1->setObjectName(QStringLiteral("PageControl1"));
        for (int tab = 0; tab < 2; ++tab) {
            auto* sheet = new QWidget(PageControl1);
            sheet->setObjectName(QStringLiteral("TabSheet%1").arg(tab + 1));
            auto* layout = new QVBoxLayout(sheet);
            layout->setContentsMargins(0, 0, 0, 0);
            ui::DBGrid* g = grid(QStringLiteral("DBGrid%1").arg(tab + 1), tab == 0 ? &Dataset() : second, sheet);
            layout->addWidget(g);
            (tab == 0 ? DBGrid1 : DBGrid2) = g;
            // If fewer than two captions are described, value() gives an empty one instead of
            // failing.
            PageControl1->addTab(sheet, description_.tabCaptions.value(tab));
        }
        shown = PageControl1;
    } else {
        DBGrid1 = grid(QStringLiteral("DBGrid1"), &Dataset(), this);
        shown = DBGrid1;
    }
    // Only the first grid is connected, in line with modifying and deleting, which also look at
    // the first dataset.
    connect(DBGrid1, &ui::DBGrid::cellDoubleClicked, this, &RecordListForm::DBGrid1DblClick);
    connect(DBGrid1, &ui::DBGrid::cellClicked, this, &RecordListForm::DBGrid1CellClick);
    return shown;
}

QAbstractButton* RecordListForm::createButton(const Button& b, Place place, QWidget* parent)
{
    QAbstractButton* button = nullptr;
    if (place == Place::ToolBar) {
        struct Glyph {
            Action action;
            QStyle::StandardPixmap pixmap;
        };
        static constexpr Glyph glyphs[] = {
            {Action::Add, QStyle::SP_FileIcon},           {Action::Modify, QStyle::SP_FileDialogDetailedView},
            {Action::Delete, QStyle::SP_TrashIcon},       {Action::Print, QStyle::SP_FileDialogContentsView},
            {Action::Exit, QStyle::SP_DialogCloseButton}, {Action::Own, QStyle::SP_FileDialogListView},
        };
        auto* tool = new QToolButton(parent);
        for (const Glyph& g : glyphs)
            if (g.action == b.action)
                tool->setIcon(style()->standardIcon(g.pixmap));
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tool->setAutoRaise(true);
        // An unset size counts as empty and gives 56 by 56 here, or 90 by 30 for a push button
        // below; a size set with sized() is used as it is.
        tool->setFixedSize(b.size.isEmpty() ? QSize(56, 56) : b.size);
        button = tool;
    } else {
        auto* push = new QPushButton(parent);
        // Otherwise Enter in a condition field could press this button, as push buttons in a
        // dialog are auto-default.
        push->setAutoDefault(false);
        push->setFixedSize(b.size.isEmpty() ? QSize(90, 30) : b.size);
        button = push;
    }
    button->setObjectName(b.name);
    button->setText(b.caption);
    void (RecordListForm::*click)() = nullptr;
    switch (b.action) {
    case Action::Add:
        click = &RecordListForm::AddClick;
        break;
    case Action::Modify:
        click = &RecordListForm::ModifyClick;
        break;
    case Action::Delete:
        click = &RecordListForm::DeleteClick;
        break;
    case Action::Print:
        click = &RecordListForm::PrintClick;
        break;
    case Action::Exit:
        click = &RecordListForm::ExitClick;
        break;
    case Action::Own:
        break;
    }
    if (click)
        connect(button, &QAbstractButton::clicked, this, click);
    // Enabling and looking up buttons both go through this list. QueryButton and ClearButton are
    // not in it, so they stay usable in a window opened only for viewing.
    buttons_.append({b, button});
    return button;
}

QWidget* RecordListForm::createButtons(Place place)
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    if (place == Place::ToolBar) {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
    } else {
        bar->setFixedHeight(52);
        // Together with the stretch at the end this centres the bottom row; the tool bar has only
        // the one at the end and stays at the left.
        row->addStretch();
    }
    for (const Button& b : description_.buttons) {
        row->addWidget(createButton(b, place, bar));
        if (place == Place::Bottom)
            row->addSpacing(40);
    }
    // The quick search is kept out of filterControls_, so filterInputs and resetConditions pass it
    // over. It filters by itself at every change of its text.
    if (description_.quickSearch) {
        const FilterField& field = *description_.quickSearch;
        QuickSearch = new QLineEdit(bar);
        QuickSearch->setObjectName(field.control);
        QuickSearch->setFixedWidth(field.width);
        connect(QuickSearch, &QLineEdit::textChanged, this, &RecordListForm::QuickSearchChange);
        row->addSpacing(16);
        row->addWidget(new QLabel(field.caption, bar));
        row->addWidget(QuickSearch);
    }
    row->addStretch();
    return bar;
}

// Must be called once per filter and in the order of the filters, because filterControls_ is later
// read with the same index. The caller adds the label; a check box carries its own caption and
// keeps its natural width.
QWidget* RecordListForm::createControl(const FilterField& field, int index, QWidget* parent)
{
    QWidget* control = nullptr;
    switch (field.kind) {
    case Kind::Text:
        control = new QLineEdit(parent);
        break;
    case Kind::List: {
        auto* list = new ui::PickList(parent);
        list->fill(field.allItem, field.items);
        if (field.filtersAtOnce)
            connect(list, &ui::PickList::activated, this, [this, index] { filterListChosen(index); });
        control = list;
        break;
    }
    case Kind::DateFrom:
    case Kind::DateTo:
        control = new ui::DateEdit(parent);
        break;
    case Kind::Check:
        control = new QCheckBox(field.caption, parent);
        break;
    }
    control->setObjectName(field.control);
    if (field.kind != Kind::Check)
        control->setFixedWidth(field.width);
    filterControls_.append(control);
    return control;
}

QWidget* RecordListForm::createFilterRow()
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
        if (field.kind != Kind::Check)
            row->addWidget(new QLabel(field.caption, panel));
        row->addWidget(createControl(field, i, panel));
    }
    QueryButton = new QPushButton(QStringLiteral("查询"), panel);
    QueryButton->setObjectName(description_.queryButton);
    connect(QueryButton, &QPushButton::clicked, this, &RecordListForm::QueryClick);
    row->addWidget(QueryButton);
    // Place::Bottom only selects the push button form here; the button goes into this row.
    for (const Button& b : description_.panelButtons)
        row->addWidget(createButton(b, Place::Bottom, panel));
    row->addStretch();
    return panel;
}

QWidget* RecordListForm::createConditionGroup()
{
    auto* group = new QGroupBox(QStringLiteral("查询条件"), this);
    auto* outer = new QHBoxLayout(group);
    outer->setContentsMargins(6, 2, 6, 4);
    auto* cells = new QGridLayout;
    cells->setHorizontalSpacing(12);
    cells->setVerticalSpacing(3);
    QMap<std::pair<int, int>, QHBoxLayout*> cellRows;
    for (int i = 0; i < description_.filters.size(); ++i) {
        const FilterField& field = description_.filters[i];
        // Filters with the same row and cell share one horizontal layout. The map gives a null
        // entry at first use, and the reference lets the new layout be stored in it: of two
        // filters at row 0, cell 1, the first creates the layout and the second is placed beside
        // it.
        QHBoxLayout*& cell = cellRows[{field.row, field.cell}];
        if (!cell) {
            cell = new QHBoxLayout;
            cell->setSpacing(3);
            cells->addLayout(cell, field.row, field.cell);
        }
        if (field.kind != Kind::Check)
            cell->addWidget(new QLabel(field.caption, group));
        cell->addWidget(createControl(field, i, group));
    }
    // The stretch is added only after all filters are placed, or it would push apart the controls
    // of a shared cell.
    for (QHBoxLayout* cell : cellRows)
        cell->addStretch();
    outer->addLayout(cells, 1);

    auto* actions = new QVBoxLayout;
    ClearButton = new QPushButton(QStringLiteral("清除条件"), group);
    ClearButton->setObjectName(description_.clearButton);
    QueryButton = new QPushButton(QStringLiteral("条件查询"), group);
    QueryButton->setObjectName(description_.queryButton);
    connect(ClearButton, &QPushButton::clicked, this, &RecordListForm::ClearClick);
    connect(QueryButton, &QPushButton::clicked, this, &RecordListForm::QueryClick);
    actions->addWidget(ClearButton);
    actions->addWidget(QueryButton);
    outer->addLayout(actions);
    for (const Button& b : description_.panelButtons)
        outer->addWidget(createButton(b, Place::Bottom, group));
    return group;
}

// Gives the first button with the action. Several unrelated buttons can be Action::Own, so that
// action gives nullptr and they are found by name.
QAbstractButton* RecordListForm::ActionButton(Action action) const
{
    for (const auto& [declared, button] : buttons_)
        if (declared.action == action && action != Action::Own)
            return button;
    return nullptr;
}

QAbstractButton* RecordListForm::NamedButton(const QString& name) const
{
    for (const auto& entry : buttons_)
        if (entry.second->objectName() == name)
            return entry.second;
    return nullptr;
}

namespace {
// The cast gives nullptr when the named control is of another class, so asking for a text field as
// a list has the same result as an unknown name.
template <typename Control>
Control* controlNamed(const QList<QWidget*>& controls, const QString& name)
{
    for (QWidget* w : controls)
        if (w->objectName() == name)
            return qobject_cast<Control*>(w);
    return nullptr;
}
} // namespace

QLineEdit* RecordListForm::FilterEdit(const QString& control) const
{
    if (QuickSearch && QuickSearch->objectName() == control)
        return QuickSearch;
    return controlNamed<QLineEdit>(filterControls_, control);
}

ui::PickList* RecordListForm::FilterList(const QString& control) const
{
    return controlNamed<ui::PickList>(filterControls_, control);
}

ui::DateEdit* RecordListForm::FilterDate(const QString& control) const
{
    return controlNamed<ui::DateEdit>(filterControls_, control);
}

QCheckBox* RecordListForm::FilterCheck(const QString& control) const { return controlNamed<QCheckBox>(filterControls_, control); }

// Reads each control by its class, one entry per filter and in the same order. A list gives its
// text and index, a check box an empty text, index -1 and its state. The final cast relies on
// createControl making no class besides these and QLineEdit.
QList<records::FilterInput> RecordListForm::filterInputs() const
{
    QList<records::FilterInput> inputs;
    for (QWidget* control : filterControls_) {
        if (auto* list = qobject_cast<ui::PickList*>(control))
            inputs.append({list->text(), list->currentIndex()});
        else if (auto* date = qobject_cast<ui::DateEdit*>(control))
            inputs.append({date->text()});
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            inputs.append({QString(), -1, box->isChecked()});
        else
            inputs.append({static_cast<QLineEdit*>(control)->text()});
    }
    return inputs;
}

db::Filter RecordListForm::panelFilter() const { return records::panelFilter(description_.filters, filterInputs()); }

void RecordListForm::applyToDatasets(const db::Filter& filter)
{
    for (db::Dataset* dataset : datasets())
        records::applyFilter(*dataset, filter);
}

void RecordListForm::resetConditions()
{
    for (QWidget* control : filterControls_) {
        // A filled list returns to its first entry; an empty one has no entry 0, hence -1.
        if (auto* list = qobject_cast<ui::PickList*>(control))
            list->setCurrentIndex(list->count() > 0 ? 0 : -1);
        else if (auto* date = qobject_cast<ui::DateEdit*>(control))
            date->setText(QString());
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(false);
        else
            static_cast<QLineEdit*>(control)->clear();
    }
}

void RecordListForm::OpenFromMenu(bool editable)
{
    // One range serves both to open the datasets and, further down, to fill the date fields, so
    // the dates on screen match the rows read.
    const records::DateRange month = records::monthRange(sys::today());
    for (db::Dataset* dataset : datasets()) {
        // The datasets are shared through the data module, so a filter left on one would hide rows
        // of this opening.
        dataset->setFiltered(false);
        if (description_.dateRange)
            records::openRange(*dataset, description_.dateForm, month);
        else
            dataset->open();
    }

    // Lists with a query are filled anew at every opening, so they follow changes in their table.
    // This precedes resetConditions, which can select the first entry only once it exists. The
    // scratch dataset is closed after each list, ready for the next one's query.
    for (int i = 0; i < description_.filters.size(); ++i) {
        const FilterField& field = description_.filters[i];
        auto* list = qobject_cast<ui::PickList*>(filterControls_[i]);
        if (list && !field.itemsSql.isEmpty()) {
            db::Dataset& items = wexarDMForm->ADODS_list;
            items.setSql(field.itemsSql);
            items.open();
            list->fillFromDataset(field.allItem, items, items.fieldName(0));
            items.close();
        }
    }
    resetConditions();
    if (QuickSearch) {
        // Clearing the text emits textChanged, and QuickSearchChange would then filter the
        // datasets in the middle of the opening. The signals are blocked to the end of this block.
        const QSignalBlocker quiet(QuickSearch);
        QuickSearch->clear();
    }
    if (description_.dateRange) {
        DateEdit1->setText(month.from);
        DateEdit2->setText(month.to);
    }
    if (PageControl1)
        PageControl1->setCurrentIndex(0);
    // Typing begins in the search or the first condition.
    if (QuickSearch)
        QuickSearch->setFocus();
    else if (!filterControls_.isEmpty())
        filterControls_.first()->setFocus();
    // With every condition reset only a list without an "all" item applies.
    applyToDatasets(panelFilter());
    // The flag is stored because EnableButton needs it later. ApplyRowRule comes after the loop,
    // so that a window's rule for the current row can still switch off what the loop switched on.
    editable_ = editable;
    for (const auto& [declared, button] : buttons_)
        button->setEnabled(!declared.editing || editable_);
    ApplyRowRule();
}

// An error while opening is shown and the window does not appear.
void RecordListForm::ShowFromMenu(bool editable)
{
    try {
        OpenFromMenu(editable);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    ui::showModal(this);
}

// Reads the rows again for the dates now in the fields and leaves the conditions alone. A database
// error goes on to the caller; RecordEditor::BitBtn1Click handles it together with the errors of
// its save.
void RecordListForm::Requery()
{
    for (db::Dataset* dataset : datasets()) {
        if (description_.dateRange)
            records::openRange(*dataset, description_.dateForm, {DateEdit1->text(), DateEdit2->text()});
        else
            dataset->reopen();
    }
    ApplyRowRule();
}

// Only a date range makes the datasets reopen; otherwise just the filter changes. If reopening
// fails, the method ends before the new filter is set.
void RecordListForm::QueryClick()
{
    if (description_.dateRange) {
        try {
            for (db::Dataset* dataset : datasets())
                records::openRange(*dataset, description_.dateForm, {DateEdit1->text(), DateEdit2->text()});
        } catch (const db::DbError& e) {
            ui::showError(e.message());
            return;
        }
    }
    applyToDatasets(panelFilter());
    ApplyRowRule();
}

// Only the controls are reset. The rows stay filtered as they were until the next query.
void RecordListForm::ClearClick() { resetConditions(); }

// The filter holds this one condition alone, so what stands in the panel plays no part until the
// next query.
void RecordListForm::QuickSearchChange()
{
    applyToDatasets(records::condition(*description_.quickSearch, {QuickSearch->text()}));
}

// A list chosen at once keeps only its own condition: the name typed for the
// last query no longer applies.
void RecordListForm::filterListChosen(int field)
{
    // Index 0 passes an empty filter and so shows all rows, while index 2, say, passes the
    // condition of the third entry. A list that filters at once therefore needs its "all" item in
    // first place.
    const records::FilterInput input = filterInputs().value(field);
    applyToDatasets(input.index != 0 ? records::condition(description_.filters[field], input) : db::Filter());
    ApplyRowRule();
}

// An empty noun means that the window has no permission check. CheckPermission shows the refusal
// itself, so callers just stop on false.
bool RecordListForm::permitted(const records::Permission& permission) const
{
    return description_.noun.isEmpty() || CheckPermission(permission.function, permission.refusal);
}

bool RecordListForm::HasRow() const { return Dataset().isOpen() && !Dataset().isEmpty(); }

// The rule can only narrow what the opening allowed: in a window opened for viewing, an editing
// button stays off even when on is true.
void RecordListForm::EnableButton(const QString& name, bool on)
{
    for (const auto& [declared, button] : buttons_)
        if (button->objectName() == name)
            button->setEnabled(on && (editable_ || !declared.editing));
}

void RecordListForm::AddClick()
{
    if (permitted(records::addPermission(description_.noun)))
        ShowEditor(true);
}

void RecordListForm::ModifyClick()
{
    // With openerChecksRow both checks are left to ShowEditor. Otherwise the permission comes
    // first, so a refusal appears even on an empty list, whereas a permitted operator without a
    // row gets no message.
    if (description_.openerChecksRow || (permitted(records::modifyPermission(description_.noun)) && HasRow()))
        ShowEditor(false);
}

// A double click acts as a press of the button the description names, and so goes through the same
// checks as that button.
void RecordListForm::DBGrid1DblClick()
{
    // click() does nothing on a disabled button.
    if (QAbstractButton* button = NamedButton(description_.doubleClick))
        button->click();
}

void RecordListForm::DBGrid1CellClick() { ApplyRowRule(); }

// Permission, row, refusal and question come in this order, so nothing is deleted before the user
// agrees. The row rule runs after a failed deletion as well, as the current row may have changed.
void RecordListForm::DeleteClick()
{
    if (!permitted(records::deletePermission(description_.noun)) || !HasRow())
        return;
    if (const QString refusal = DeleteRefusal(); !refusal.isEmpty()) {
        ui::showWarning(refusal);
        return;
    }
    const QString question = description_.deleteQuestion.isEmpty() ? records::deleteQuestion(description_.recordWord)
                                                                   : description_.deleteQuestion;
    if (!ui::ask(question, description_.deleteTitle))
        return;
    try {
        DeleteCurrent();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    ApplyRowRule();
}

QString RecordListForm::DeleteRefusal() const
{
    // An empty text means that the row may go. isSettled is asked only under the lock, so lists
    // without one do not depend on the settled state.
    return description_.settledLock && records::isSettled(Dataset()) ? records::settledRefusal(description_.recordWord)
                                                                     : QString();
}

void RecordListForm::DeleteCurrent()
{
    db::Dataset& list = Dataset();
    // Without statements the dataset removes its current row itself. Otherwise the statements run
    // in the order described, each with the row's key bound as :key.
    if (description_.deleteStatements.isEmpty()) {
        list.remove();
        return;
    }
    const QVariant key = list.value(description_.deleteKey);
    {
        // The commit is reached only if every statement succeeded; an exception leaves the block
        // before it. The block also ends the transaction object before the list is reopened.
        db::Transaction transaction(wexarDMForm->mainADOC);
        for (const QString& statement : description_.deleteStatements)
            wexarDMForm->mainADOC.execute(statement, {{QStringLiteral("key"), key}});
        transaction.commit();
    }
    list.reopen();
}

void RecordListForm::PrintClick()
{
    ListReport* report = Report();
    if (!report)
        return;
    // Set at every print, as another tab may be showing by now, and before the labels are filled,
    // because the count is taken from this dataset.
    report->setDataset(&ShownDataset());
    try {
        if (description_.dateRange)
            report->fillListLabels(DateEdit1->text(), DateEdit2->text());
        else
            report->fillCount();
        // Runs after the standard labels, so a window can add to them or replace them.
        FillReport(*report);
        report->preview();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void RecordListForm::ExitClick() { reject(); }

// Gets true from AddClick for a new record and false from ModifyClick for the current one.
void RecordListForm::ShowEditor(bool) {}

ListReport* RecordListForm::Report() const { return nullptr; }

void RecordListForm::FillReport(ListReport&) {}

// Called after opening, requerying, a query, a list choice that filters at once, a confirmed
// deletion and a click in the first grid; a window's own version can adjust its buttons there with
// EnableButton.
void RecordListForm::ApplyRowRule() {}

// Accepting and rejecting a dialog both end here, so the datasets are released in one place. They
// belong to the data module and not to this window, so the filter is taken off before they are
// left to others.
void RecordListForm::done(int result)
{
    for (db::Dataset* dataset : datasets()) {
        dataset->setFiltered(false);
        dataset->close();
    }
    QDialog::done(result);
}
