/*
 * Lets the operator enter one relative and writes it to ADODS_tmplrqs. open loads the relation
 * list and the fields and sets AddMode; BitBtn1Click later checks the input and, by AddMode,
 * appends a row or edits the current one. The dialog does not remember which row it was filled
 * from, so ADODS_tmplrqs must still stand on that row when the operator confirms an edit. The
 * dialog is accepted only after the post has succeeded.
 */
#include "residents/qsxx.h"

#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/picklist.h"
#include "residents/lrxxsave.h"
#include "residents/picklists.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowInstance<TqsxxForm> qsxxForm;

TqsxxForm::TqsxxForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("qsxxForm"));
    setWindowTitle(QStringLiteral("亲属信息"));
    ui::setFixedBorder(this);
    setFixedSize(396, 266);
}

void TqsxxForm::buildControls()
{
    // The control pointers are null until this has run, and open uses them unchecked, so it must
    // run before the dialog is prepared.
    auto* group = new QGroupBox(this);
    Edit1 = ui::createLineEdit(QStringLiteral("Edit1"), group);
    ComboBox1 = new ui::PickList(group);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Edit2 = ui::createLineEdit(QStringLiteral("Edit2"), group);
    Edit3 = ui::createLineEdit(QStringLiteral("Edit3"), group);
    Edit4 = ui::createLineEdit(QStringLiteral("Edit4"), group);
    Edit5 = ui::createLineEdit(QStringLiteral("Edit5"), group);
    Edit6 = ui::createLineEdit(QStringLiteral("Edit6"), group);

    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("姓名："), group), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("关系："), group), 0, 2);
    grid->addWidget(ComboBox1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("联系电话："), group), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("身份证号："), group), 1, 2);
    grid->addWidget(Edit3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("工作单位："), group), 2, 0);
    grid->addWidget(Edit4, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("住址："), group), 3, 0);
    grid->addWidget(Edit5, 3, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("备注："), group), 4, 0);
    grid->addWidget(Edit6, 4, 1, 1, 3);

    QHBoxLayout* buttons = ui::createOkCancelRow(this, BitBtn1, BitBtn2, ui::RowAlign::Centre);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // Each call places its second widget right after its first, so the calls have to follow the
    // chain from the name to the buttons.
    setTabOrder(Edit1, ComboBox1);
    setTabOrder(ComboBox1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    ui::EnterMovesFocus::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TqsxxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TqsxxForm::BitBtn2Click);
}

bool TqsxxForm::OpenForAdd() { return open(nullptr); }

bool TqsxxForm::OpenForEdit(const db::Dataset& relative) { return open(&relative); }

bool TqsxxForm::open(const db::Dataset* relative)
{
    // The list is read before fill is called, so a DbError leaves the combo, the fields and
    // AddMode as they were.
    try {
        ComboBox1->fill({}, ReadPickListItems(QStringLiteral("select [内容] from [与老人关系] order by [编号]")));
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
    // The arrays pair by index, Edit3 with 身份证号 for example. Without a relative the edits are
    // emptied, which removes what an earlier use left in them.
    QLineEdit* fields[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    const char* columns[] = {"姓名", "联系电话", "身份证号", "工作单位", "住址", "备注"};
    for (int i = 0; i < 6; ++i)
        fields[i]->setText(relative ? relative->text(QString::fromUtf8(columns[i])) : QString());
    if (relative)
        ComboBox1->setStoredText(relative->text(QStringLiteral("关系")));
    AddMode = relative == nullptr;
    Edit1->setFocus();
    return true;
}

void TqsxxForm::BitBtn1Click()
{
    using residents::TrimmedText;
    // The test uses the trimmed text, the same that is stored below. Name and telephone are
    // required; a blank relation passes.
    if (TrimmedText(Edit1->text()).isEmpty()) {
        ui::showError(QStringLiteral("亲属姓名不能为空！"));
        Edit1->setFocus();
        return;
    }
    if (TrimmedText(Edit2->text()).isEmpty()) {
        ui::showError(QStringLiteral("联系电话不能为空！"));
        Edit2->setFocus();
        return;
    }
    db::Dataset& relatives = wexarDMForm->ADODS_tmplrqs;
    try {
        if (AddMode)
            relatives.append();
        else
            relatives.edit();
        // Values are written by position, so this order must match the first seven columns: the
        // relation is value 1, the telephone value 2. Column 7 then takes the time of saving.
        const QString values[] = {TrimmedText(Edit1->text()), TrimmedText(ComboBox1->text()), TrimmedText(Edit2->text()),
                                  TrimmedText(Edit3->text()), TrimmedText(Edit4->text()),     TrimmedText(Edit5->text()),
                                  TrimmedText(Edit6->text())};
        for (int i = 0; i < 7; ++i)
            relatives.setValue(i, values[i]);
        relatives.setValue(7, sys::dateTimeText(sys::now()));
        relatives.post();
    } catch (const db::DbError& e) {
        // A row still being added or edited is given up, so the next attempt starts from browsing;
        // the dialog stays open with the typed text.
        if (relatives.state() != db::Dataset::State::Browse && relatives.isOpen())
            relatives.cancel();
        ui::showError(e.message());
        return;
    }
    accept();
}

void TqsxxForm::BitBtn2Click() { reject(); }
