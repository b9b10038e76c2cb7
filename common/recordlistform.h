#pragma once

#include "platform/widgets/deferred_window.h"

#include "common/recordlist.h"
#include "homedata/wexardm.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <optional>

class ListReport;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class DateEdit;
class PickList;
} // namespace ui

// A record list window: the rows of one data-module query, narrowed by
// conditions, with add, modify, delete, print and exit. A window declares what
// it lists in a Description and overrides the hooks it needs (ShowEditor,
// Report, FillReport, ApplyRowRule, DeleteRefusal, DeleteCurrent).
//
// A dated list (the default): the query's :time1/:time2 range in DateEdit1 and
// DateEdit2, its conditions in one row, "查询" reopens for the range and filters:
//
//   d.dataset = &TwexarDMForm::ADOQ_lrtsfw;  d.dateCaption = "服务日期：";
//   d.filters = {FilterField::text("Edit1", "老人姓名：", "老人"),
//                FilterField::list("ComboBox1", "状态：", "状态", "所有状态").withItems({...}).atOnce()};
//   d.columns = {GridColumn::hide(), GridColumn::hide(), 70, ...};
//   d.buttons = RecordListForm::toolBar("服务");
//   d.noun = "特殊服务";  d.recordWord = "服务记录";  d.settledLock = true;
//
// A whole-table list (dateRange false) only filters the open dataset, never
// reopens it. With panel Group its conditions stand in the group "查询条件"
// (placed by FilterField::at(row, cell)), with "清除条件" and "条件查询":
//
//   d.dateRange = false;  d.panel = Panel::Group;
//   d.filters = {FilterField::list("ComboBox1", "状态：", "状态", "所有").withItems({...}).at(0, 0),
//                FilterField::dateFrom("DateEdit1", "入院：", "入住日期").at(0, 3),
//                FilterField::dateTo("DateEdit2", "至", "入住日期").at(0, 3), ...};
//   d.buttons = {Button::add(), Button::modify(), Button::own("SpeedButton6", "作废").editingOnly(),
//                Button::remove("SpeedButton7"), Button::print(), Button::exit()};
//
// A fee list: d.buttonsAt = Place::Bottom; d.buttons = {Button::own("BitBtn1", "缴费"),
// Button::exit("BitBtn2", "关闭")}; d.doubleClick = "BitBtn1". A live search beside the
// tool bar: d.quickSearch = FilterField::text("Edit1", "老人查询：", "合同号").orIn({...}).
// The window connects its own buttons (NamedButton("BitBtn1")) to its slots.
//
// Its menu command calls ShowFromMenu() after the command's own permission check.
class RecordListForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    // Own: a window's own button, which the window connects itself.
    enum class Action { Add, Modify, Delete, Print, Exit, Own };
    // Where the conditions stand: one row with "查询", or the group "查询条件".
    enum class Panel { Row, Group };
    // Where the buttons stand: the tool bar at the top, or a bottom panel of push buttons.
    enum class Place { ToolBar, Bottom };

    struct Button {
        Action action = Action::Own;
        QString name; // objectName
        QString caption;
        bool editing = false; // disabled when the window is opened read-only
        QSize size{};         // empty: the usual size of its place

        static Button add(const QString& caption = QStringLiteral("增加"), const QString& name = QStringLiteral("SpeedButton4"));
        static Button modify(const QString& name = QStringLiteral("SpeedButton5"));
        static Button remove(const QString& name = QStringLiteral("SpeedButton6"));
        static Button print(const QString& name = QStringLiteral("SpeedButton1"));
        static Button exit(const QString& name = QStringLiteral("SpeedButton3"), const QString& caption = QStringLiteral("退出"));
        static Button own(const QString& name, const QString& caption);
        Button editingOnly() const;
        Button sized(QSize size) const;
    };
    // The usual tool bar: add (captioned `addCaption`), "修改", "删除", "打印", "退出".
    static QList<Button> toolBar(const QString& addCaption = QStringLiteral("增加"));

    struct Description {
        QString name;    // the window's objectName, "tsfwForm"
        QString caption; // "特殊服务"
        QSize size{780, 480};
        db::Dataset TwexarDMForm::*dataset = nullptr;
        // A second dataset shown on a second tab (TabSheet1/DBGrid1, TabSheet2/DBGrid2 of
        // PageControl1): queried and filtered with the first, the shown tab printed.
        db::Dataset TwexarDMForm::*secondDataset = nullptr;
        QStringList tabCaptions; // "入库货品", "出库货品"
        // The query's :time1/:time2 range and its date edits; false: a whole-table list.
        bool dateRange = true;
        records::DateForm dateForm = records::DateForm::Dates;
        QString dateCaption; // "服务日期："
        QList<records::FilterField> filters;
        Panel panel = Panel::Row;
        QString queryButton = QStringLiteral("BitBtn2"); // "查询" / "条件查询"
        QString clearButton = QStringLiteral("BitBtn1"); // "清除条件" (Group only)
        QList<Button> panelButtons;                      // own buttons at the right of the conditions ("咨询转入住")
        // A text field beside the tool bar that filters on every change.
        std::optional<records::FilterField> quickSearch;
        QList<ui::GridColumn> columns;
        QList<Button> buttons = toolBar();
        Place buttonsAt = Place::ToolBar;
        // The button a double-click presses, only while it is enabled; empty: none.
        QString doubleClick = QStringLiteral("SpeedButton5");
        // The noun of the permission functions ("特殊服务"); empty: the window checks none.
        QString noun;
        // The editor's opener checks the permission and the row itself: "修改" hands
        // over on an empty list too, so its refusal comes before the row test.
        bool openerChecksRow = false;
        QString recordWord;       // "服务记录", in the delete question and refusal
        bool settledLock = false; // rows in "已结算" cannot be deleted
        QString deleteQuestion;   // empty: "确定删除该<recordWord>吗？"
        QString deleteTitle = QString::fromUtf8(ui::kMessageTitle);
        // A delete by statements instead of through the dataset: each runs with :key bound
        // to the current row's `deleteKey`, all in one transaction, then the list reopens.
        QString deleteKey;
        QStringList deleteStatements;
    };

    explicit RecordListForm(const Description& description, QWidget* parent = nullptr);

    const Description& description() const { return description_; }
    db::Dataset& Dataset() const;
    db::Dataset* SecondDataset() const;
    // The dataset of the tab on show (the only one without tabs).
    db::Dataset& ShownDataset() const;

    // What the menu command does before it shows the window: the list opened
    // for the current month (a whole-table list simply opened), the table-driven
    // lists refilled, every condition reset and applied (so only a list without
    // an "all" item filters), the date edits set, the buttons enabled (editable)
    // or their editing ones disabled, and the row rule applied.
    void OpenFromMenu(bool editable = true);
    // OpenFromMenu, then the window shown modally; a database error is shown instead.
    void ShowFromMenu(bool editable = true);
    // After an editor's save: the list reopened (for the date edits' range), its
    // filter still in force, and the row rule applied.
    void Requery();

    // A button by its action or objectName; nullptr when the window lacks it.
    QAbstractButton* ActionButton(Action action) const;
    QAbstractButton* NamedButton(const QString& name) const;
    // A condition's control by its name; nullptr when there is none of that kind.
    QLineEdit* FilterEdit(const QString& control) const; // the quick search too
    ui::PickList* FilterList(const QString& control) const;
    ui::DateEdit* FilterDate(const QString& control) const;
    QCheckBox* FilterCheck(const QString& control) const;

    // The range (nullptr without a date range).
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* QueryButton = nullptr; // nullptr without conditions
    QPushButton* ClearButton = nullptr; // Group only
    QLineEdit* QuickSearch = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    QTabWidget* PageControl1 = nullptr;

public slots:
    void AddClick();
    void ModifyClick();
    void DeleteClick();
    void PrintClick();
    void ExitClick();
    void QueryClick(); // "查询" / "条件查询"
    void ClearClick(); // "清除条件": the controls reset, the filter left in force
    void QuickSearchChange();
    void DBGrid1DblClick();
    void DBGrid1CellClick();

protected:
    // Prepares the window's editor (from the current row when modifying) and
    // shows it; called after the permission check, and for a modify only on a row.
    virtual void ShowEditor(bool adding);
    // The warning that refuses deleting the current row before the question;
    // empty: no refusal. By default the settled lock's.
    virtual QString DeleteRefusal() const;
    // Deletes the current row once the operator has confirmed.
    virtual void DeleteCurrent();
    // The report "打印" fills and previews; nullptr: nothing to print.
    virtual ListReport* Report() const;
    // The window's own labels and totals, after the range, print time and count.
    virtual void FillReport(ListReport& report);
    // Enables the buttons for the current row (through EnableButton): on opening,
    // after every query and save, and on every cell click.
    virtual void ApplyRowRule();
    // Enables a button; an editing button stays off in a read-only window.
    void EnableButton(const QString& name, bool on);
    bool Editable() const { return editable_; }
    bool HasRow() const;

    void done(int result) override;
    // The buttons, conditions and grids of the description; a window with
    // controls of its own adds them after calling this.
    void buildControls() override;

private:
    QWidget* createButtons(Place place);
    QAbstractButton* createButton(const Button& button, Place place, QWidget* parent);
    QWidget* createFilterRow();
    QWidget* createConditionGroup();
    QWidget* createControl(const records::FilterField& field, int index, QWidget* parent);
    QWidget* createGrids();
    QList<records::FilterInput> filterInputs() const;
    db::Filter panelFilter() const;
    void applyToDatasets(const db::Filter& filter);
    void resetConditions();
    void filterListChosen(int field);
    bool permitted(const records::Permission& permission) const;
    QList<db::Dataset*> datasets() const;

    Description description_;
    QList<QWidget*> filterControls_; // in the order of description_.filters
    QList<std::pair<Button, QAbstractButton*>> buttons_;
    bool editable_ = true;
};
