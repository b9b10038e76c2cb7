/*
 * Offers the system's input methods in a small dialog and writes the chosen name to the INI file.
 * The constructor sets only the name, title and border; the controls are made in buildControls(),
 * and their pointers are null until then. OK closes the dialog only when the write succeeds, and
 * Cancel closes it without writing.
 */
#include "app/srf.h"

#include "platform/system/inifile.h"
#include "platform/system/inputmethod.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/interaction.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WindowInstance<TsrfForm> srfForm;

TsrfForm::TsrfForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("srfForm"));
    setWindowTitle(QStringLiteral("设置输入法"));
    ui::setFixedBorder(this);
}

void TsrfForm::buildControls()
{
    Label1 = new QLabel(QStringLiteral("请选择输入法："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(220);
    // Fills in both button pointers, so it must come before the default button is set and the
    // clicks are connected.
    QHBoxLayout* buttons = ui::createOkCancelRow(this, BitBtn1, BitBtn2, ui::RowAlign::Centre);
    BitBtn1->setDefault(true);
    Label2 = new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: red;"));

    auto* choice = new QHBoxLayout;
    choice->addWidget(Label1);
    choice->addWidget(ComboBox1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(buttons);
    layout->addWidget(Label2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The installed input methods as the system lists them; the current setting is not shown.
    ComboBox1->addItems(sys::inputMethods().names());
    // With nothing selected the current text is empty, so OK without a choice stores an empty
    // name.
    ComboBox1->setCurrentIndex(-1);

    connect(BitBtn1, &QPushButton::clicked, this, &TsrfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TsrfForm::BitBtn2Click);
}

void TsrfForm::BitBtn1Click()
{
    // When the write fails the dialog stays open with the choice intact, so the operator can try
    // again or cancel.
    if (!sys::writeIniText(QStringLiteral("wexar"), QStringLiteral("Input"), ComboBox1->currentText().trimmed())) {
        ui::showError(QStringLiteral("输入法设置无法保存：配置文件“%1”不能写入。").arg(sys::iniFilePath()));
        return;
    }
    accept();
}

void TsrfForm::BitBtn2Click() { reject(); }
