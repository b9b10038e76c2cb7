/*
 * Shows a report's pages in a window of their own, with zooming, paging and printing.
 * QuickRep1Preview creates the window, hands it the pages and printer settings through attach and
 * shows it; attach has the controls built first, because they do not exist after construction.
 * From then on the buttons and the slider mostly forward to the preview control, which holds the
 * pages, the page number and the zoom. The settings are kept here, for printer setup and printing.
 */
#include "common/quixpreview.h"

#include "platform/report/page_store.h"
#include "platform/report/preview_control.h"
#include "platform/report/printing.h"
#include "platform/widgets/icons.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

WindowInstance<TQuixPreview> QuixPreview;

// Sets up only the window itself; the tool bar and the view wait for buildControls, and their
// pointers stay null until then. CustomizeWindowHint drops the default title bar buttons, so the
// wanted ones are listed one by one, and there is none to minimise.
TQuixPreview::TQuixPreview(QWidget* parent)
    : Deferred(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("QuixPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    // The window deletes itself once it is closed, so a plain pointer to it, such as the one
    // QuickRep1Preview returns, must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(700, 500);
    // The centring uses rect(), so the resize has to come before it. Without a screen the pointer
    // is null and the window keeps its default position.
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TQuixPreview::buildControls()
{
    CoolBar1 = new QFrame(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setFixedHeight(30);
    CoolBar1->setFrameShape(QFrame::StyledPanel);
    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    auto* barLayout = new QHBoxLayout(CoolBar1);
    barLayout->setContentsMargins(2, 0, 2, 0);
    barLayout->addWidget(ToolBar1);

    ToolButton1 = addButton(QStringLiteral("ToolButton1"), QStringLiteral("按页面高度显示"), QStringLiteral("zoom-fit-best"),
                            style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    ToolButton2 = addButton(QStringLiteral("ToolButton2"), QStringLiteral("按页面宽度显示"), QStringLiteral("zoom-fit-width"),
                            style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    ToolButton3 = addButton(QStringLiteral("ToolButton3"), QStringLiteral("按实际大小显示"), QStringLiteral("zoom-original"),
                            style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    TrackBar1 = new QSlider(Qt::Horizontal, ToolBar1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setFixedWidth(100);
    // The slider holds half the zoom percentage, because TrackBar1Change doubles it: its range of
    // 0 to 100 stands for a zoom of 0 to 200.
    TrackBar1->setRange(0, 100);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setToolTip(QStringLiteral("任意比例调节"));
    ToolBar1->addWidget(TrackBar1);
    addDivider(QStringLiteral("ToolButton4"));
    ToolButton5 = addButton(QStringLiteral("ToolButton5"), QStringLiteral("第一页"), QStringLiteral("go-first"),
                            style()->standardIcon(QStyle::SP_MediaSkipBackward));
    ToolButton6 = addButton(QStringLiteral("ToolButton6"), QStringLiteral("前一页"), QStringLiteral("go-previous"),
                            style()->standardIcon(QStyle::SP_ArrowLeft));
    ToolButton7 = addButton(QStringLiteral("ToolButton7"), QStringLiteral("后一页"), QStringLiteral("go-next"),
                            style()->standardIcon(QStyle::SP_ArrowRight));
    ToolButton8 = addButton(QStringLiteral("ToolButton8"), QStringLiteral("最后一页"), QStringLiteral("go-last"),
                            style()->standardIcon(QStyle::SP_MediaSkipForward));
    addDivider(QStringLiteral("ToolButton9"));
    ToolButton10 = addButton(QStringLiteral("ToolButton10"), QStringLiteral("打印机和页面设置"),
                             QStringLiteral("document-properties"), style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ToolButton11 = addButton(QStringLiteral("ToolButton11"), QStringLiteral("打印"), QStringLiteral("document-print"),
                             ui::printerIcon());
    addDivider(QStringLiteral("ToolButton12"));
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("关闭"), ToolBar1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedSize(75, 22);
    ToolBar1->addWidget(BitBtn1);

    QRPreview1 = new rep::PreviewControl(this);
    QRPreview1->setObjectName(QStringLiteral("QRPreview1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CoolBar1);
    // The stretch of 1 gives the view all the height left under the bar, which is fixed at 30
    // pixels.
    layout->addWidget(QRPreview1, 1);

    connect(ToolButton1, &QToolButton::clicked, this, &TQuixPreview::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TQuixPreview::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TQuixPreview::ToolButton3Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TQuixPreview::TrackBar1Change);
    connect(ToolButton5, &QToolButton::clicked, this, &TQuixPreview::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TQuixPreview::ToolButton6Click);
    connect(ToolButton7, &QToolButton::clicked, this, &TQuixPreview::ToolButton7Click);
    connect(ToolButton8, &QToolButton::clicked, this, &TQuixPreview::ToolButton8Click);
    connect(ToolButton10, &QToolButton::clicked, this, &TQuixPreview::ToolButton10Click);
    connect(ToolButton11, &QToolButton::clicked, this, &TQuixPreview::ToolButton11Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TQuixPreview::BitBtn1Click);

    // This comes last because moving the slider emits valueChanged, which needs both its
    // connection and QRPreview1 in place to give the view its first zoom.
    FormCreate();
}

// Takes the icon from the desktop's icon theme and uses the fallback where the theme has none by
// that name. Buttons appear in the bar in the order of these calls.
QToolButton* TQuixPreview::addButton(const QString& name, const QString& hint, const QString& icon, const QIcon& fallback)
{
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setIcon(QIcon::fromTheme(icon, fallback));
    ToolBar1->addWidget(button);
    return button;
}

void TQuixPreview::addDivider(const QString& name)
{
    // The tool bar makes the separator's widget itself, so the widget has to be looked up through
    // its action before it can be named.
    if (QWidget* divider = ToolBar1->widgetForAction(ToolBar1->addSeparator()))
        divider->setObjectName(name);
}

// In whole numbers 100 / 3 is 33, so the preview starts at a zoom of 66. A new slider stands at 0,
// so this counts as a change and the signal is sent.
void TQuixPreview::FormCreate() { TrackBar1->setValue(TrackBar1->maximum() / 3); }

void TQuixPreview::attach(std::shared_ptr<const rep::PageStore> pages, std::shared_ptr<rep::PrintSettings> settings)
{
    // QRPreview1 is null until the controls are built, so this has to precede setPages. The
    // settings are shared with the caller, so setup and printing work on the caller's own object.
    ensureBuilt();
    settings_ = std::move(settings);
    QRPreview1->setPages(std::move(pages));
}

void TQuixPreview::ToolButton1Click() { QRPreview1->zoomToFit(); }

void TQuixPreview::ToolButton2Click() { QRPreview1->zoomToWidth(); }

void TQuixPreview::ToolButton3Click() { QRPreview1->setZoom(100); }

// The middle of the slider, 50, gives a zoom of 100, the same as ToolButton3.
void TQuixPreview::TrackBar1Change() { QRPreview1->setZoom(TrackBar1->value() * 2); }

void TQuixPreview::ToolButton5Click() { QRPreview1->setPageNumber(1); }

// No bound is checked here: on page 1 this asks for page 0, and what becomes of that is up to
// setPageNumber. The next-page button likewise asks for one past the last page.
void TQuixPreview::ToolButton6Click() { QRPreview1->setPageNumber(QRPreview1->pageNumber() - 1); }

void TQuixPreview::ToolButton7Click() { QRPreview1->setPageNumber(QRPreview1->pageNumber() + 1); }

// Pages are numbered from 1, so the count is also the number of the last page.
void TQuixPreview::ToolButton8Click() { QRPreview1->setPageNumber(QRPreview1->pageCount()); }

void TQuixPreview::ToolButton10Click()
{
    // Settings or pages can be null, as they are before attach, and the button then does nothing.
    // Printing has the same condition.
    if (settings_ && QRPreview1->pages())
        rep::setupPrinter(*settings_, *QRPreview1->pages(), this);
}

void TQuixPreview::ToolButton11Click()
{
    if (settings_ && QRPreview1->pages())
        rep::printPages(*QRPreview1->pages(), *settings_);
}

void TQuixPreview::BitBtn1Click() { close(); }

QWidget* QuickRep1Preview(std::shared_ptr<const rep::PageStore> pages, std::shared_ptr<rep::PrintSettings> settings)
{
    // With no modal dialog open this is null and the preview has no parent. With one, the dialog
    // owns the preview, which is destroyed along with it if still open.
    auto* window = new TQuixPreview(QApplication::activeModalWidget());
    window->attach(std::move(pages), std::move(settings));
    window->showMaximized();
    return window;
}
