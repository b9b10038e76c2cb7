/*
 * Shows a fixed text about the system in a read-only box, under a heading and above a close
 * button. The constructor sets only the window's name, title and size; the control pointers stay
 * null until buildControls has run.
 */
#include "admin/xtjs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowInstance<TxtjsForm> xtjsForm;

TxtjsForm::TxtjsForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("xtjsForm"));
    setWindowTitle(QStringLiteral("软件简介"));
    setFixedSize(520, 380);
}

void TxtjsForm::buildControls()
{
    Label1 = new QLabel(QStringLiteral("澄岳养老院管理系统介绍"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    // font() and palette() are changed here as copies, so nothing shows until setFont and
    // setPalette hand them back.
    QFont title = Label1->font();
    title.setPointSize(20);
    title.setBold(true);
    Label1->setFont(title);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box borrows the tooltip colours from its own palette, so it follows the current style
    // instead of fixed colours.
    QPalette tip = Memo1->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    Memo1->setPalette(tip);
    Memo1->setPlainText(QStringLiteral(
        "\n    澄岳养老院管理系统是专门针对养老机构日常管理而开发的一套管理软件，软件界面设计简洁美观，"
        "可大幅提升服务质量，提高工作效率。系统主要包括接待管理、费用管理、老人管理、员工管理、床位管理、"
        "护理管理、事故处理、库存管理等管理组件为一体，涵盖了养老院整个运作流程。系统设计以具体的业务对象为目标，"
        "以老人为中心，以业务为主线，充分重视客户的管理特色和风格。系统中行政管理、养老护理、计费按实际业务相互关联，"
        "又相对独立，可分别由多个岗位有不同权限办理业务，便于各位相互监督、制约，及实现养老院岗位专业化。"
        "澄岳养老院管理系统是为数不多的，真正从管理层角度设计的养老院精品软件。不仅仅实现业务功能，"
        "重在体现监督、控制与协调管理。为老年公寓的规范化管理，提供有力的执行手段。"));

    BitBtn1 = new QPushButton(QStringLiteral("关闭"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    // Stretch 1 gives the memo the height that the heading and the button leave over.
    layout->addWidget(Memo1, 1);
    layout->addWidget(BitBtn1, 0, Qt::AlignCenter);
}
