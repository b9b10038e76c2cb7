/*
 * Edits the facility's contact details in [用户信息]. LoadDetails copies the stored values into the
 * five fields and belongs before each showing; the OK button writes all five back and then passes
 * the new name to the session and the listeners. Reading goes through ADODS_list and writing
 * through ADOQ_change, both shared.
 */
#include "admin/userinfo.h"

#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

WindowInstance<TuserinfoForm> userinfoForm;

namespace {

// The order pairs these columns with Edit1 to Edit5, and they serve both as labels and as field
// names when loading. The update in BitBtn1Click spells out its own columns, so a change here has
// to be repeated there.
const std::array<const char*, 5> kColumns{"用户名称", "联系电话", "电子邮箱", "公司网址", "联系地址"};

} // namespace

TuserinfoForm::TuserinfoForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("userinfoForm"));
    setWindowTitle(QStringLiteral("用户信息设置"));
}

void TuserinfoForm::buildControls()
{
    auto* group = new QGroupBox(QStringLiteral("用户信息"), this);
    auto* fields = new QFormLayout(group);
    // Holds the addresses of the member pointers so that the loop can assign them: i = 0 creates
    // the edit named "Edit1", stores it in Edit1 and labels it "用户名称：".
    const std::array<QLineEdit**, 5> edits{&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    for (int i = 0; i < int(edits.size()); ++i) {
        *edits[i] = ui::createLineEdit(QStringLiteral("Edit%1").arg(i + 1), group, 260);
        fields->addRow(QString::fromUtf8(kColumns[i]) + QStringLiteral("："), *edits[i]);
    }
    QHBoxLayout* buttons = ui::createOkCancelRow(this, BitBtn1, BitBtn2, ui::RowAlign::Right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ui::EnterMovesFocus::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TuserinfoForm::LoadDetails()
{
    db::Dataset& list = wexarDMForm->ADODS_list;
    list.setSql(QStringLiteral("select * from [用户信息]"));
    list.open();
    const std::array<QLineEdit*, 5> edits{Edit1, Edit2, Edit3, Edit4, Edit5};
    // An empty table blanks the fields instead of leaving text from an earlier showing.
    for (int i = 0; i < int(edits.size()); ++i)
        edits[i]->setText(list.isEmpty() ? QString() : list.text(QString::fromUtf8(kColumns[i])));
    list.close();
}

void TuserinfoForm::BitBtn1Click()
try {
    const QString name = Edit1->text().trimmed();
    // The name alone is required; the other four may be saved empty.
    if (name.isEmpty()) {
        ui::showError(QStringLiteral("用户名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    db::Dataset& query = wexarDMForm->ADOQ_change;
    // There is no where clause, so the values go to the whole table, which LoadDetails likewise
    // reads without a filter.
    query.setSql(QStringLiteral("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[电子邮箱]=:dzyx,"
                                "[公司网址]=:gswz,[联系地址]=:lxdz"));
    query.setParam(QStringLiteral("yhmc"), name);
    query.setParam(QStringLiteral("lxdh"), Edit2->text().trimmed());
    query.setParam(QStringLiteral("dzyx"), Edit3->text().trimmed());
    query.setParam(QStringLiteral("gswz"), Edit4->text().trimmed());
    query.setParam(QStringLiteral("lxdz"), Edit5->text().trimmed());
    query.execute();
    // Follows the successful update, so a DbError leaves the old name in the session and the
    // dialog open. Directly connected slots of the signal already read the new name.
    session::SetFacilityName(name);
    emit FacilityNameChanged(name);
    accept();
} catch (const db::DbError& e) {
    ui::showError(e.message());
}
