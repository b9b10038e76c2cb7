/*
 * Builds the controls of two kinds of maintenance dialog, one with a path to choose and one with a
 * note. Each constructor sets only the title and border and keeps its texts; buildControls() turns
 * them into widgets later. The command buttons are left unconnected here, so a derived window has
 * to wire them once the base has built them.
 */
#include "admin/maintenance_windows.h"

#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace maintenance {
namespace {

QLabel* createTitle(QWidget* parent, const QString& text)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("Label1"));
    // The caption grows from the font the label already has: 9 points would become 15, in bold.
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 6);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

QPlainTextEdit* createNote(QWidget* parent, const QString& text)
{
    auto* note = new QPlainTextEdit(parent);
    note->setObjectName(QStringLiteral("Memo1"));
    note->setReadOnly(true);
    note->setPlainText(QStringLiteral("\n    ") + text);
    QPalette colours = note->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::Text, colours.color(QPalette::ToolTipText));
    note->setPalette(colours);
    ui::keepPlatformStyle(note); // the skin would paint it white
    note->setFixedSize(300, 150);
    return note;
}

} // namespace

// The captions are copied because buildControls() reads them after this constructor has returned.
PathWindow::PathWindow(QWidget* parent, const Captions& captions) : Deferred(parent), captions_(captions)
{
    setWindowTitle(captions.title);
    ui::setFixedBorder(this);
}

void PathWindow::buildControls()
{
    Label1 = createTitle(this, captions_.title);
    Label2 = new QLabel(captions_.path, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = ui::createLineEdit(QStringLiteral("Edit1"), this, 320);
    BitBtn2 = ui::createButton(captions_.choose, QStringLiteral("BitBtn2"), this);
    BitBtn1 = ui::createButton(captions_.command, QStringLiteral("BitBtn1"), this);
    BitBtn3 = ui::createButton(QStringLiteral("取消"), QStringLiteral("BitBtn3"), this);

    auto* path = new QGridLayout;
    path->addWidget(Label2, 0, 0, 1, 2);
    path->addWidget(Edit1, 1, 0);
    path->addWidget(BitBtn2, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(path);
    layout->addLayout(ui::createButtonRow({BitBtn1, BitBtn3}, ui::RowAlign::Centre));
    // The window keeps to the layout's size hint, so longer captions widen it and the user can't
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn3, &QPushButton::clicked, this, &PathWindow::BitBtn3Click);
}

// Edit1 is null until buildControls() has run, so the controls must exist before this call.
void PathWindow::OpenOnPath(const QString& path) { Edit1->setText(path); }

void PathWindow::BitBtn3Click() { reject(); }

NoteWindow::NoteWindow(QWidget* parent, const QString& title, const QString& command, const QString& note)
    : Deferred(parent), command_(command), note_(note)
{
    setWindowTitle(title);
    ui::setFixedBorder(this);
}

void NoteWindow::buildControls()
{
    BitBtn1 = ui::createButton(command_, QStringLiteral("BitBtn1"), this);
    Memo1 = createNote(this, note_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    layout->addWidget(Memo1);
    // Memo1 has a fixed size, so a long note scrolls inside it instead of enlarging the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace maintenance
