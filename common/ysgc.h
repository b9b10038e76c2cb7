#pragma once

#include "platform/widgets/window_instance.h"
#include <QString>
#include <QWidget>

class QLabel;

// The small wait window shown while a long piece of work runs (compaction,
// clean-up, the arrears count): borderless, centred on the screen, one panel
// with a text, never modal.
class TysgcForm : public ui::Deferred<QWidget> {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget* parent = nullptr);

    // Sets the caption and the panel's text, shows the window and paints it at
    // once, before the caller's work keeps the event loop from doing so.
    void showWaiting(const QString& caption, const QString& text);
    void finish();

    // Shows the window for its lifetime and closes it on every way out, an
    // error included. Does nothing without a window.
    class Scope {
    public:
        Scope(TysgcForm* form, const QString& caption, const QString& text);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TysgcForm* form_;
    };

    QLabel* Panel1 = nullptr;

protected:
    void buildControls() override;
};

extern WindowInstance<TysgcForm> ysgcForm;
