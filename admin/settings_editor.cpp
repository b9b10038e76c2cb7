/*
 * Gives the settings editors their common frame, their checks and their database helpers. A
 * derived editor builds the frame first and then adds fields, which addRow links into one tab
 * chain. For fee items the save runs from codeAndNameGiven to store, which writes the row, emits
 * Saved and closes. Lookups borrow the data module's shared datasets, ADODS_list for dictionaries
 * and ADOQ_change for the duplicate check, so neither may be in use by a caller at that moment.
 */
#include "admin/settings_editor.h"

#include "admin/facility.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/picklist.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

void AcceptCountOnly(QLineEdit* edit)
{
    // The pattern has to match empty text too: QLineEdit holds back editingFinished while its
    // validator finds the input unacceptable, and the handler below would then not get to fill in
    // the 1. The edit owns the validator as its parent.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // Nine digits give at most 999999999, which fits a 32-bit int; ten digits could exceed
    // 2147483647.
    edit->setMaxLength(9);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        // A typed 0 is kept; just the empty field is replaced.
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("1"));
    });
}

bool RunShowingErrors(const std::function<void()>& work)
{
    try {
        work();
        // True means that the work threw nothing, not that it saved: store() returns early from
        // its work after a duplicate code and still gets true. Exceptions other than DbError pass
        // through to the caller.
        return true;
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
}

void FillBuildings(ui::PickList* list)
{
    list->clear();
    for (const Building& b : ReadBuildings(wexarDMForm->mainADOC))
        list->addItem(b.name, b.code);
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void FillBuildings(ui::PickList* list, const QString& code)
{
    FillBuildings(list);
    // Overrides the first-entry selection made by the other overload; a code that is not listed
    // gives -1 and so clears it.
    list->setCurrentIndex(list->findData(code));
}

void FillFromDictionary(ui::PickList* list, const QString& table)
{
    db::Dataset& scratch = wexarDMForm->ADODS_list;
    scratch.setSql(DictionarySql(table));
    scratch.open();
    list->fillFromDataset(QString(), scratch, QStringLiteral("内容"));
    scratch.close();
}

SettingsEditor::SettingsEditor(const QString& name, const QString& caption, QWidget* parent)
    : Deferred(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
}

void SettingsEditor::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize); // shrinks when a field is hidden
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignRight);
    outer->addLayout(form_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Buttons in a QDialog are auto-default, so Enter in a field would press one. Switching that
    // off leaves Enter to EnterMovesFocus.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    outer->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &SettingsEditor::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &SettingsEditor::BitBtn2Click);
    ui::EnterMovesFocus::install(this);
}

void SettingsEditor::BitBtn2Click() { reject(); }

// Needs SettingsEditor::buildControls() to have run, because form_ and both buttons are null
// before it.
void SettingsEditor::addRow(const QString& label, QWidget* field)
{
    field->setMinimumWidth(200);
    if (label.isEmpty())
        form_->addRow(field);
    else
        form_->addRow(label, field);
    fields_.append(field);
    // Fields in the order added, then the two buttons.
    QWidget* previous = nullptr;
    // The whole chain is set again on each call, since a new field has to come between the last
    // field and BitBtn1. After Edit1 and Edit2 the order is Edit1, Edit2, BitBtn1, BitBtn2.
    for (QWidget* w : fields_ + QList<QWidget*>{BitBtn1, BitBtn2}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

// The constant false lets a check be written as "condition or refuse": a met condition gives true
// without a message, a failed one shows the message and gives false.
bool SettingsEditor::refuse(const QString& text, QWidget* field)
{
    ui::showError(text);
    field->setFocus();
    return false;
}

bool SettingsEditor::refuse(const Refusal& refusal, QWidget* field)
{
    ui::interaction().message(refusal.text, refusal.icon);
    field->setFocus();
    return false;
}

bool SettingsEditor::required(QLineEdit* edit, const QString& message)
{
    // Text made of blanks counts as missing.
    return !edit->text().trimmed().isEmpty() || refuse(message, edit);
}

bool SettingsEditor::unused(const QString& sql, const QString& param, const QString& value, const QString& message,
                            QWidget* field)
{
    db::Dataset& query = wexarDMForm->ADOQ_change;
    query.setSql(sql);
    query.setParam(param, value);
    query.open();
    // The answer is kept in a variable so that the shared query is closed before refuse() shows
    // its message.
    const bool taken = !query.isEmpty();
    query.close();
    return !taken || refuse(message, field);
}

db::Connection& SettingsEditor::connection() { return wexarDMForm->mainADOC; }

// The label is stored because the fields are built later than the constructor runs.
FeeItemEditor::FeeItemEditor(const QString& name, const QString& caption, const QString& nameLabel, QWidget* parent)
    : SettingsEditor(name, caption, parent), nameLabel_(nameLabel)
{}

void FeeItemEditor::buildControls()
{
    SettingsEditor::buildControls();
    Edit1 = addField<QLineEdit>(QStringLiteral("编码："), QStringLiteral("Edit1"));
    Edit2 = addField<QLineEdit>(nameLabel_, QStringLiteral("Edit2"));
}

// Kept apart from buildControls() so that a kind can put its own fields in between. It must still
// be called there, because prepareNew, prepareRow and store use CurrencyEdit1 and Edit3.
void FeeItemEditor::addAmountAndRemark(const QString& amountLabel)
{
    CurrencyEdit1 = addField<ui::CurrencyEdit>(amountLabel, QStringLiteral("CurrencyEdit1"));
    Edit3 = addField<QLineEdit>(QStringLiteral("说明："), QStringLiteral("Edit3"));
}

bool FeeItemEditor::codeAndNameGiven()
{
    // The second check is skipped once the first refuses, so two empty fields bring one message,
    // about the code.
    return required(Edit1, QStringLiteral("费用编码不能为空！")) && required(Edit2, QStringLiteral("费用名称不能为空！"));
}

void FeeItemEditor::prepareNew()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        e->clear();
    CurrencyEdit1->setValue(0);
    // Undoes the lock that prepareRow leaves on the code when the same editor was last used to
    // modify.
    Edit1->setEnabled(true);
    AddMode = true;
}

void FeeItemEditor::prepareRow(const db::Dataset& row, const QString& nameField, const QString& amountField)
{
    Edit1->setText(row.text(QStringLiteral("编码")));
    // The code selects the row in the update statement; were it editable, the save could miss the
    // loaded row or hit another.
    Edit1->setEnabled(false);
    Edit2->setText(row.text(nameField));
    Edit3->setText(row.text(QStringLiteral("说明")));
    CurrencyEdit1->setValue(row.value(amountField).toDouble());
    AddMode = false;
}

void FeeItemEditor::store(const QString& table, const QString& insertSql, const QString& updateSql, db::Params params)
{
    const QString code = Edit1->text().trimmed();
    params.insert(QStringLiteral("bm"), code);
    params.insert(QStringLiteral("sm"), Edit3->text().trimmed());
    RunShowingErrors([&] {
        // Checked for inserts alone, because a modified row would find its own code and be
        // refused. The return leaves just the lambda, so the editor stays open with the focus on
        // the code.
        if (AddMode
            && !unused(QStringLiteral("select * from %1 where [编码]=:bm").arg(table), QStringLiteral("bm"), code,
                       QStringLiteral("费用编码不能重复！"), Edit1))
            return;
        connection().execute(AddMode ? insertSql : updateSql, params);
        // Reached after the statement succeeded; a DbError skips both the signal and the closing,
        // and the typed values stay.
        emit Saved(AddMode);
        accept();
    });
}
