/*
 * Fills a folder with two files of known size and a subfolder, opens Qt's own file dialog on it in
 * detail view and reads the cells as the operator would see them. The folder is read in the
 * background, so the test keeps the event loop running and polls for rows and for the end of
 * loading. The Chinese texts are installed before the dialog is built.
 */
#include "platform/widgets/interaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The row of `name` once the dialog's folder has been read (it is read in the background).
QModelIndex rowOf(const QTreeView* view, const QString& name)
{
    // Tries for about five seconds, 500 times 10 ms, and then returns an invalid index. Its data
    // is empty, so a missing row fails a check instead of hanging the test.
    for (int attempt = 0; attempt < 500; ++attempt) {
        // The reader's results arrive through the event loop; without this call the model would
        // gain no rows.
        QCoreApplication::processEvents();
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            if (index.data().toString() == name)
                return index;
        }
        QThread::msleep(10);
    }
    return {};
}

TEST(FileDialogs, ShowTheirTimesInChineseAndFitTheirColumns)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wex20240510.bak"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3 * 1024 * 1024, 'x'));
    // Set after the write, which would move the time, and before close, as setFileTime needs an
    // open file.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 5, 10), QTime(9, 30)), QFileDevice::FileModificationTime));
    file.close();
    QFile small(folder.filePath(QStringLiteral("说明.txt")));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(QByteArray(300, 'x'));
    small.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("旧备份")));

    ui::installChineseFileDialogs();
    QFileDialog dialog(nullptr, QStringLiteral("打开"), folder.path());
    // A native dialog has no Qt widgets inside, and findChild below would find nothing.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    bool loaded = false;
    QObject::connect(dialog.findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded, [&] { loaded = true; });
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // Rows move while the folder is read: each is looked up where it is used.
    const QModelIndex row = rowOf(view, QStringLiteral("wex20240510.bak"));
    ASSERT_TRUE(row.isValid());

    // The model's columns are name, size, kind and time, counted from 0.
    EXPECT_EQ(row.siblingAtColumn(3).data().toString(), QStringLiteral("2024/5/10 09:30"));
    EXPECT_EQ(row.siblingAtColumn(1).data().toString(), QStringLiteral("3.00 MiB"));
    EXPECT_EQ(rowOf(view, QStringLiteral("说明.txt")).siblingAtColumn(1).data().toString(), QStringLiteral("300 字节"));
    const QModelIndex subfolder = rowOf(view, QStringLiteral("旧备份"));
    EXPECT_EQ(subfolder.siblingAtColumn(1).data().toString(), QString());
    EXPECT_EQ(subfolder.siblingAtColumn(2).data().toString(), QStringLiteral("文件夹"));
    // A row still to come could be wider, so the column widths are compared only after the whole
    // folder is read.
    for (int attempt = 0; attempt < 500 && !loaded; ++attempt) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_TRUE(loaded);
    // QTreeView makes sizeHintForColumn protected, so it is called through the base class, where
    // it is public.
    const QAbstractItemView* cells = view;
    for (int column = 1; column <= 3; ++column)
        EXPECT_GE(view->header()->sectionSize(column), cells->sizeHintForColumn(column)) << column;
    // Choosing the row still chooses the file.
    view->selectionModel()->setCurrentIndex(rowOf(view, QStringLiteral("wex20240510.bak")),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{path});
}

} // namespace
