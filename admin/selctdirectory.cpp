/*
 * Lets the user pick one folder from a tree. SelectFolder places the tree and forgets the previous
 * choice, the OK button copies the selection into ChosenFolder, and the caller reads that after
 * the dialog closes.
 */
#include "admin/selctdirectory.h"

#include "platform/widgets/dialog_parts.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

WindowInstance<TselctdirectoryForm> selctdirectoryForm;

TselctdirectoryForm::TselctdirectoryForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("selctdirectoryForm"));
    setWindowTitle(QStringLiteral("硬盘备份路径选择"));
    ui::setFixedBorder(this);
}

void TselctdirectoryForm::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("选择路径"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    FolderModel = new QFileSystemModel(this);
    FolderModel->setObjectName(QStringLiteral("FolderModel"));
    // Without the Files flag no file is listed, and the entries "." and ".." are dropped.
    FolderModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    FolderModel->setRootPath(QDir::rootPath());
    ShellTreeView1 = new QTreeView(GroupBox1);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setModel(FolderModel);
    ShellTreeView1->setHeaderHidden(true);
    // Column 0 holds the name; the loop hides the others, which carry size, type and date.
    for (int column = 1; column < FolderModel->columnCount(); ++column)
        ShellTreeView1->hideColumn(column);
    ShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ShellTreeView1->setFixedSize(360, 320);
    QHBoxLayout* buttons = ui::createOkCancelRow(this, BitBtn1, BitBtn2, ui::RowAlign::Centre);

    auto* tree = new QVBoxLayout(GroupBox1);
    tree->addWidget(ShellTreeView1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn2Click);
}

void TselctdirectoryForm::SelectFolder(const QString& folder)
{
    // Cleared first, so a cancelled dialog cannot hand back the folder of an earlier use.
    ChosenFolder.clear();
    // A missing path, an empty one and the path of a plain file all fail isDir() and lead to the
    // home folder.
    const QString start = QFileInfo(folder).isDir() ? folder : QDir::homePath();
    // The path is made absolute and tidied before the lookup: "C:/data/../backup/" becomes
    // "C:/backup".
    const QModelIndex index = FolderModel->index(QDir::cleanPath(QFileInfo(start).absoluteFilePath()));
    ShellTreeView1->setCurrentIndex(index);
    ShellTreeView1->scrollTo(index);
}

QString TselctdirectoryForm::SelectedFolder() const
{
    // One row at most can be selected, so the first index is enough to identify the folder.
    const QModelIndexList selected = ShellTreeView1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : QDir::toNativeSeparators(FolderModel->filePath(selected.first()));
}

void TselctdirectoryForm::BitBtn1Click()
{
    // Stored before accept(), since slots on the accepted signal may read it at once.
    ChosenFolder = SelectedFolder();
    accept();
}

void TselctdirectoryForm::BitBtn2Click() { reject(); }
