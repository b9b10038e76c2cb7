#pragma once

#include "platform/widgets/interaction.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <map>

// Records every message and question and answers from a script, so tests never
// block. Installed for its lifetime.
class ScriptedInteraction final : public ui::Interaction {
public:
    struct Message {
        QString text;
        ui::Icon icon;
    };

    ScriptedInteraction() { ui::setInteraction(this); }
    ~ScriptedInteraction() override { ui::setInteraction(nullptr); }

    void message(const QString& text, ui::Icon icon) override { messages.append({text, icon}); }
    bool question(const QString& text, const QString& title) override
    {
        questions.append(text);
        questionTitles.append(title);
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }
    int showModal(QDialog* dialog) override
    {
        shown.append(dialog->objectName());
        if (onModal)
            return onModal(dialog);
        const auto action = onShow.find(dialog->objectName());
        if (action == onShow.end())
            return QDialog::Rejected;
        action->second();
        return dialog->result();
    }
    void waitUntilClosed(QWidget* window) override { waited.append(window ? window->objectName() : QString()); }
    QString openFileName(const QString&, const QString&, const QString&) override { return fileAnswer; }
    QString existingFolder(const QString&, const QString&) override { return folderAnswer; }
    void openDocument(const QString& path) override { opened.append(path); }

    QStringList texts() const
    {
        QStringList out;
        for (const Message& m : messages)
            out.append(m.text);
        return out;
    }
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    ui::Icon lastIcon() const { return messages.isEmpty() ? ui::Icon::Information : messages.last().icon; }

    QList<Message> messages;
    QStringList questions;
    QStringList questionTitles;           // the title of each question, in order
    QList<bool> answers;                  // answers to the next questions, in order
    bool defaultAnswer = true;            // when the script runs out
    QStringList shown;                    // objectNames of the dialogs shown modally
    QStringList waited;                   // windows whose closing was awaited (previews)
    std::function<int(QDialog*)> onModal; // acts on a modal dialog instead of blocking
    // Without onModal: what happens while a dialog of that objectName is shown; the
    // dialog's own result is returned (Rejected for a dialog not listed).
    std::map<QString, std::function<void()>> onShow;
    QString fileAnswer;
    QString folderAnswer;
    QStringList opened; // files handed to the desktop to open
};
