#pragma once

#include "platform/widgets/deferred_window.h"
#include "platform/widgets/window_instance.h"
#include <QIcon>
#include <QWidget>
#include <memory>

class QFrame;
class QPushButton;
class QSlider;
class QToolBar;
class QToolButton;

namespace rep {
class PageStore;
class PreviewControl;
class PrintSettings;
} // namespace rep

// The print preview window: the pages of one report, zoomed, paged through and
// printed. Created anew for every preview, freed when it closes.
class TQuixPreview : public ui::Deferred<QWidget> {
    Q_OBJECT
public:
    explicit TQuixPreview(QWidget* parent = nullptr);

    // The report's pages and printer settings; the view shows page 1.
    void attach(std::shared_ptr<const rep::PageStore> pages, std::shared_ptr<rep::PrintSettings> settings);

    QFrame* CoolBar1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QToolButton* ToolButton5 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QToolButton* ToolButton8 = nullptr;
    QToolButton* ToolButton10 = nullptr;
    QToolButton* ToolButton11 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    rep::PreviewControl* QRPreview1 = nullptr;

public slots:
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void TrackBar1Change();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton10Click();
    void ToolButton11Click();
    void BitBtn1Click();

protected:
    void buildControls() override;

private:
    void FormCreate();
    QToolButton* addButton(const QString& name, const QString& hint, const QString& icon, const QIcon& fallback);
    void addDivider(const QString& name);

    std::shared_ptr<rep::PrintSettings> settings_;
};

// The instance start-up creates with the other windows; every preview is a new window.
extern WindowInstance<TQuixPreview> QuixPreview;

// The preview handler of every report form: a new preview window on the report's
// pages, shown modelessly and maximised. It belongs to the active modal dialog,
// when there is one, so that the dialog does not block it.
QWidget* QuickRep1Preview(std::shared_ptr<const rep::PageStore> pages, std::shared_ptr<rep::PrintSettings> settings);
