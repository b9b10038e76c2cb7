#include "platform/widgets/interaction.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace ui {
namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QWidget* activeParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

class QtInteraction final : public Interaction {
public:
    void message(const QString& text, Icon icon) override
    {
        QMessageBox box(qtIcon(icon), QString::fromUtf8(kMessageTitle), text, QMessageBox::Ok, activeParent());
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.exec();
    }

    bool question(const QString& text, const QString& title) override
    {
        QMessageBox box(QMessageBox::Question, title, text,
                        QMessageBox::Ok | QMessageBox::Cancel, activeParent());
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
        return box.exec() == QMessageBox::Ok;
    }

    int showModal(QDialog* dialog) override { return dialog->exec(); }

    void waitUntilClosed(QWidget* window) override
    {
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

void setInteraction(Interaction* replacement) { current = replacement; }

} // namespace ui
