/*
 * Shows the program's message boxes, questions, modal dialogs and file pickers through Qt, and
 * makes Qt's own file dialogs write their columns in Chinese. Callers go through interaction(),
 * which gives the replacement set by setInteraction() or else a real object built on first use.
 * Building that object installs an application-wide event filter; when a file dialog is shown, the
 * filter puts a proxy model over its file system model. The proxy rewrites just the displayed
 * size, type and date, so everything else still comes from Qt's model.
 */
#include "platform/widgets/interaction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>

namespace ui {
namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The columns of Qt's file dialog: name, size, type, and last the date modified.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kModifiedColumn = 3;
// Set on a dialog once it has been changed, so that showing it again does not put a second proxy
// on it.
const char* const kChineseProperty = "chineseColumns";

// Qt writes sizes, the folder type and times in the desktop's language; this
// writes them in Chinese.
class ChineseFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Other roles go through untouched, so icons and alignment still come from the source
        // model; without a file system model below it the proxy changes nothing.
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        switch (index.column()) {
        case kSizeColumn:
            return files->isDir(file) ? QString() : chinese.formattedDataSize(files->size(file));
        case kTypeColumn:
            return files->isDir(file) ? QStringLiteral("文件夹") : QIdentityProxyModel::data(index, role);
        case kModifiedColumn:
            return chinese.toString(files->lastModified(file), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

// Sits on the application object and so sees the events of its widgets; the event type is tested
// first, which keeps the cast to the few Show events. It returns false, so the dialog still
// handles its own Show.
class FileDialogWatcher final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                showFileDialogTheChineseWay(dialog);
        return false;
    }
};

QWidget* activeParent()
{
    // A box opened over a modal dialog must belong to that dialog, not to the window behind it.
    // The active window serves when nothing is modal, and the result is null when the program has
    // no active window.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

class QtInteraction final : public Interaction {
public:
    QtInteraction() { installChineseFileDialogs(); }

    void message(const QString& text, Icon icon) override
    {
        QMessageBox box(qtIcon(icon), QString::fromUtf8(kMessageTitle), text, QMessageBox::Ok, activeParent());
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.exec();
    }

    bool question(const QString& text, const QString& title) override
    {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, activeParent());
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
        return box.exec() == QMessageBox::Ok;
    }

    int showModal(QDialog* dialog) override { return dialog->exec(); }

    void waitUntilClosed(QWidget* window) override
    {
        // The window may be deleted while its events are processed; the guard then turns null and
        // the loop ends without touching it.
        QPointer<QWidget> guard(window);
        QEventLoop loop;
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        // A window that is only hidden also ends the wait.
        while (guard && guard->isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    }

    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(activeParent(), caption, folder, filter);
    }

    QString existingFolder(const QString& caption, const QString& folder) override
    {
        return QFileDialog::getExistingDirectory(activeParent(), caption, folder);
    }
};

QtInteraction& realInteraction()
{
    static QtInteraction real;
    return real;
}

Interaction* current = nullptr;

} // namespace

Interaction& interaction() { return current ? *current : realInteraction(); }

void Interaction::openDocument(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

void installChineseFileDialogs()
{
    static FileDialogWatcher* watcher = nullptr;
    // Without an application object there is nothing to filter; the watcher stays null, so a later
    // call can still install it.
    if (watcher || !qApp)
        return;
    watcher = new FileDialogWatcher; // lives as long as the program
    qApp->installEventFilter(watcher);
}

void showFileDialogTheChineseWay(QFileDialog* dialog)
{
    // A native dialog has no views of its own and speaks the desktop's language.
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = qobject_cast<QFileSystemModel*>(dialog->proxyModel() ? nullptr : dialog->findChild<QFileSystemModel*>());
    if (!view || !files || dialog->property(kChineseProperty).toBool())
        return;
    dialog->setProperty(kChineseProperty, true);
    dialog->setProxyModel(new ChineseFileColumns(dialog));
    auto fit = [view] {
        for (int column = kSizeColumn; column <= kModifiedColumn; ++column)
            view->resizeColumnToContents(column);
    };
    // Folders are read in the background, so the widths are fitted again each time one has loaded;
    // with the view as context the connection ends with it.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, fit);
    fit();
}

void setInteraction(Interaction* replacement) { current = replacement; }

} // namespace ui
