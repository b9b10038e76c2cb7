/*
 * Drives the print preview window through its buttons and track bar and checks page, zoom,
 * scrolling and printed output. In the fixture a ScriptedInteraction stands in for the user, so
 * preview() comes back while its window is still open and the test can work on it; the window's
 * name is noted in script.waited. The loop test does without the script and lets the request
 * really wait in a nested event loop. The last test starts the program's objects and checks that
 * the global preview gets its controls only on first use.
 */
#include "app/registry.h"
#include "common/listreport.h"
#include "common/quixpreview.h"
#include "platform/report/pdf.h"
#include "platform/report/preview_control.h"
#include "platform/report/printing.h"
#include "tests/platform/report_pdftext.h"
#include "tests/residents/report_fixture.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"

#include <QDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Only the name is left to the caller, so two reports previewed side by side differ in nothing
// else.
ListReportLayout rowsLayout(const QString& name)
{
    ListReportLayout layout;
    layout.name = name;
    layout.caption = QStringLiteral("测试报表");
    layout.title = QStringLiteral("测试清单");
    layout.columns = {
        {.caption = QStringLiteral("名称"), .field = QStringLiteral("名称"), .width = 40},
        {.caption = QStringLiteral("金额"), .field = QStringLiteral("金额"), .width = 30, .format = rep::Format::Money}};
    layout.countLabel = QStringLiteral("QRLabel5");
    return layout;
}

// The report keeps a pointer to the data set, so data is declared before it and destroyed after
// it. TearDown closes the previews while both still exist.
class QuixPreviewTest : public ::testing::Test {
protected:
    void TearDown() override { closePreviews(); }

    // Previews a report of that many rows (90 rows: three pages) and returns its window.
    TQuixPreview* previewRows(int rows)
    {
        // The rows must be in place before the preview, which lays out its pages from them. Zero
        // rows are allowed and still give one page.
        data.fill(rows);
        report.preview();
        const auto previews = openPreviews();
        // Null means that no window opened, which callers must assert against before using the
        // result.
        return previews.isEmpty() ? nullptr : previews.last();
    }

    ScriptedInteraction script;
    ReportRows data;
    ListReport report{rowsLayout(QStringLiteral("rowsreportForm")), &data.dataset};
};

TEST_F(QuixPreviewTest, ANewWindowStartsAtTrackBarOneThirdAndZoom66)
{
    TQuixPreview window;
    // The controls checked below don't exist until the window is built.
    window.ensureBuilt();
    EXPECT_EQ(window.objectName(), QStringLiteral("QuixPreview"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("打印预览"));
    // The track bar counts in steps of two percent, so 33 and a zoom of 66 agree.
    EXPECT_EQ(window.TrackBar1->value(), 33);
    EXPECT_EQ(window.QRPreview1->zoom(), 66);
    EXPECT_EQ(window.size(), QSize(700, 500));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    const std::pair<QToolButton*, const char*> hints[] = {
        {window.ToolButton1, "按页面高度显示"}, {window.ToolButton2, "按页面宽度显示"},
        {window.ToolButton3, "按实际大小显示"}, {window.ToolButton5, "第一页"},
        {window.ToolButton6, "前一页"},         {window.ToolButton7, "后一页"},
        {window.ToolButton8, "最后一页"},       {window.ToolButton10, "打印机和页面设置"},
        {window.ToolButton11, "打印"},
    };
    // The hints are UTF-8 in plain char literals and must be decoded as such to compare equal.
    for (const auto& [button, hint] : hints)
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint)) << button->objectName().toStdString();
    EXPECT_EQ(window.TrackBar1->toolTip(), QStringLiteral("任意比例调节"));
    EXPECT_EQ(window.BitBtn1->text(), QStringLiteral("关闭"));
    EXPECT_EQ(window.BitBtn1->size(), QSize(75, 22));
}

TEST_F(QuixPreviewTest, APreviewOpensMaximisedOnPageOneWithThePageWidthFitted)
{
    TQuixPreview* window = previewRows(90);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(script.waited, QStringList{"QuixPreview"});
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->QRPreview1->pageCount(), 3);
    EXPECT_EQ(window->QRPreview1->pageNumber(), 1);
    // Opening fits the zoom to the page width but leaves the track bar where a new window has it,
    // so the two no longer agree.
    EXPECT_EQ(window->TrackBar1->value(), 33);

    // The fitted zoom depends on the size of the screen, so it is remembered and compared rather
    // than written as a number.
    const int fitted = window->QRPreview1->zoom();
    window->ToolButton3Click();
    EXPECT_EQ(window->QRPreview1->zoom(), 100);
    window->ToolButton2Click();
    EXPECT_EQ(window->QRPreview1->zoom(), fitted);
    const int view = window->QRPreview1->viewport()->width();
    EXPECT_LE(window->QRPreview1->pageSizeOnScreen().width(), view);
    // The page must not only fit but also fill the view to within 40 pixels, or a tiny zoom would
    // pass.
    EXPECT_GT(window->QRPreview1->pageSizeOnScreen().width(), view - 40);
}

TEST_F(QuixPreviewTest, PagingStaysWithinThePages)
{
    TQuixPreview* window = previewRows(90);
    ASSERT_NE(window, nullptr);
    // Each step starts from the page the one before it reached, so the order matters. The refused
    // steps stand at both ends, where a missing check would go to page 0 or 4.
    const std::pair<void (TQuixPreview::*)(), int> steps[] = {
        {&TQuixPreview::ToolButton6Click, 1}, // page 0 is refused
        {&TQuixPreview::ToolButton7Click, 2}, {&TQuixPreview::ToolButton7Click, 3},
        {&TQuixPreview::ToolButton7Click, 3}, // beyond the last is refused
        {&TQuixPreview::ToolButton5Click, 1}, {&TQuixPreview::ToolButton8Click, 3},
        {&TQuixPreview::ToolButton6Click, 2}, {&TQuixPreview::ToolButton5Click, 1},
    };
    for (const auto& [click, page] : steps) {
        (window->*click)();
        EXPECT_EQ(window->QRPreview1->pageNumber(), page);
    }
    // A refused page is reported as false and leaves the current one in place.
    EXPECT_FALSE(window->QRPreview1->setPageNumber(0));
    EXPECT_FALSE(window->QRPreview1->setPageNumber(4));
    EXPECT_EQ(window->QRPreview1->pageNumber(), 1);
}

TEST_F(QuixPreviewTest, AOnePageReportStaysOnPageOne)
{
    TQuixPreview* window = previewRows(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->QRPreview1->pageCount(), 1);
    // On a single page the first is also the last, so all four buttons must leave it alone.
    for (auto click : {&TQuixPreview::ToolButton6Click, &TQuixPreview::ToolButton7Click, &TQuixPreview::ToolButton5Click,
                       &TQuixPreview::ToolButton8Click}) {
        (window->*click)();
        EXPECT_EQ(window->QRPreview1->pageNumber(), 1);
    }
}

TEST_F(QuixPreviewTest, TheTrackBarZoomsTwoPercentAStepAndPositionZeroLeavesTheZoom)
{
    TQuixPreview* window = previewRows(3);
    ASSERT_NE(window, nullptr);
    window->ToolButton3Click();
    // The zoom is twice the position, 50 giving 100, except that 0 changes nothing: it leaves 100
    // at the start and 200 after position 100. Each position differs from the one before, since a
    // slider given its present value sends no signal.
    const std::pair<int, int> positions[] = {{0, 100}, {1, 2}, {50, 100}, {100, 200}, {0, 200}, {33, 66}};
    for (const auto& [position, zoom] : positions) {
        window->TrackBar1->setValue(position);
        EXPECT_EQ(window->QRPreview1->zoom(), zoom) << position;
    }
}

TEST_F(QuixPreviewTest, ZoomButtonsLeaveTheTrackBarAndZoomsOutsideTheRangeAreRefused)
{
    TQuixPreview* window = previewRows(3);
    ASSERT_NE(window, nullptr);
    // A position that neither a new window nor the fitting would produce, so it shows whether the
    // button moved the track bar.
    window->TrackBar1->setValue(10);
    window->ToolButton1Click();
    const QSize page = window->QRPreview1->pageSizeOnScreen();
    const QSize view = window->QRPreview1->viewport()->size();
    EXPECT_LE(page.width(), view.width());
    EXPECT_LE(page.height(), view.height());
    // Here the height decides the zoom: the page fills it to within 40 pixels, and the width only
    // has to fit.
    EXPECT_GT(page.height(), view.height() - 40);
    EXPECT_EQ(window->TrackBar1->value(), 10);

    rep::PreviewControl* control = window->QRPreview1;
    // The limits 2 and 2000 are themselves accepted, while 1 and 2001 are refused and leave the
    // last zoom.
    EXPECT_TRUE(control->setZoom(2000));
    EXPECT_FALSE(control->setZoom(2001));
    EXPECT_FALSE(control->setZoom(1));
    EXPECT_EQ(control->zoom(), 2000);
    EXPECT_TRUE(control->setZoom(2));
    EXPECT_EQ(control->zoom(), 2);
}

TEST_F(QuixPreviewTest, ChangingThePageScrollsBackToTheTopLeft)
{
    TQuixPreview* window = previewRows(90);
    ASSERT_NE(window, nullptr);
    window->ToolButton3Click();
    // Position 100 means 200 percent, which makes the page larger than the view so that there is
    // something to scroll.
    window->TrackBar1->setValue(100);
    QScrollBar* across = window->QRPreview1->horizontalScrollBar();
    QScrollBar* down = window->QRPreview1->verticalScrollBar();
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    // Without this the zeros below would hold even if paging never touched the scroll bars.
    ASSERT_GT(down->value(), 0);
    window->ToolButton7Click();
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(down->value(), 0);
}

TEST_F(QuixPreviewTest, AskingAgainWhileThePreviewIsOpenDoesNothing)
{
    TQuixPreview* first = previewRows(90);
    ASSERT_NE(first, nullptr);
    // Page 2 marks the window: had the second request reset or replaced it, page 1 would show.
    first->ToolButton7Click();
    report.preview();
    EXPECT_EQ(openPreviews().size(), 1);
    // The second request did not wait for a window either, so it came straight back.
    EXPECT_EQ(script.waited.size(), 1);
    EXPECT_EQ(first->QRPreview1->pageNumber(), 2);

    first->BitBtn1Click();
    EXPECT_TRUE(openPreviews().isEmpty());
    // Once the window is closed the same report can be previewed again, in a window that starts on
    // page 1.
    report.preview();
    ASSERT_EQ(openPreviews().size(), 1);
    EXPECT_EQ(openPreviews().first()->QRPreview1->pageNumber(), 1);
    EXPECT_EQ(script.waited.size(), 2);
}

TEST_F(QuixPreviewTest, TwoReportsPreviewAtOnceAndClosingOneLeavesTheOther)
{
    TQuixPreview* first = previewRows(90);
    ASSERT_NE(first, nullptr);
    ListReport other(rowsLayout(QStringLiteral("otherreportForm")), &data.dataset);
    other.preview();
    const auto previews = openPreviews();
    ASSERT_EQ(previews.size(), 2);
    // Picks the window that is not the first, without relying on the order of the list.
    TQuixPreview* second = previews.first() == first ? previews.last() : previews.first();

    second->ToolButton8Click();
    EXPECT_EQ(second->QRPreview1->pageNumber(), 3);
    EXPECT_EQ(first->QRPreview1->pageNumber(), 1);
    first->close();
    // Going from page 3 to 2 shows that the remaining window still works after the other was
    // closed.
    second->ToolButton6Click();
    EXPECT_EQ(second->QRPreview1->pageNumber(), 2);
    EXPECT_EQ(openPreviews(), QList<TQuixPreview*>{second});
}

TEST_F(QuixPreviewTest, APreviewFromAModalDialogBelongsToIt)
{
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // The preview takes the active modal widget as its parent, so the test means nothing unless
    // the dialog is that widget.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    TQuixPreview* window = previewRows(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &dialog);
    // Although it has a parent, it stays a window of its own and is not embedded in the dialog.
    EXPECT_TRUE(window->isWindow());
    window->close();
    dialog.close();
}

TEST_F(QuixPreviewTest, CancelledPrinterSetupThenPrintGivesEveryPageOnce)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/printed.pdf");
    // Output is sent to a PDF in the temporary directory before the preview opens, so printing
    // leaves a file that can be read back.
    report.QuickRep1->printSettings()->printer({210, 297}).setOutputFileName(file);
    TQuixPreview* window = previewRows(90);
    ASSERT_NE(window, nullptr);
    // Answers the printer setup as a user pressing Cancel would. Cancelling must neither print nor
    // stop the later print.
    script.onModal = [](QDialog*) { return int(QDialog::Rejected); };
    window->ToolButton10Click();
    EXPECT_EQ(script.shown, QStringList{"PrintDialog"});
    window->ToolButton11Click();
    EXPECT_TRUE(window->isVisible());
    const QString text = pdfText(file);
    // The extracted text has a form feed for each page, so printing twice would give 6. The title
    // stands on the first page only, hence once.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3);
    EXPECT_EQ(text.count(QStringLiteral("测试清单")), 1);
}

// The real seam: the request returns only once its window is closed, and other
// windows, another preview among them, work meanwhile.
TEST(QuixPreviewLoop, APreviewRequestReturnsWhenItsWindowCloses)
{
    ReportRows data;
    data.fill(3);
    ListReport first(rowsLayout(QStringLiteral("firstreportForm")), &data.dataset);
    ListReport second(rowsLayout(QStringLiteral("secondreportForm")), &data.dataset);
    int seenTogether = 0;
    // Runs inside the event loop of first.preview(). It queues the inner timer before it opens the
    // second preview, because that call doesn't return until its window closes; the inner one then
    // fires in the second loop, with both windows open.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            seenTogether = int(openPreviews().size());
            // Closing both windows ends both loops, so second.preview() returns first and then
            // first.preview(). Without this the test would hang.
            closePreviews();
        });
        second.preview();
    });
    first.preview();
    EXPECT_EQ(seenTogether, 2);
    EXPECT_TRUE(openPreviews().isEmpty());
}

// The preview start-up creates has its name, caption and place only; reaching it
// builds its tool bar and page view as a new preview has them.
TEST(QuixPreviewAtStartUp, ItsControlsAreBuiltOnFirstUseAsBefore)
{
    TestDatabase database;
    ProgramObjects program(database.path(), TestDatabase::kKey);
    const struct {
        const char* control;
        // Reads the value through the global QuixPreview, and it is this access that builds the
        // window.
        std::function<QString()> held;
        const char* expected;
    } cases[] = {
        {"TrackBar1", [] { return QString::number(QuixPreview->TrackBar1->value()); }, "33"},
        {"QRPreview1", [] { return QString::number(QuixPreview->QRPreview1->zoom()); }, "66"},
        {"ToolButton11", [] { return QuixPreview->ToolButton11->toolTip(); }, "打印"},
        {"BitBtn1", [] { return QuixPreview->BitBtn1->text(); }, "关闭"},
    };
    // created() gives the window as start-up left it, so the checks up to the second loop don't
    // build it.
    TQuixPreview* created = QuixPreview.created();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->objectName(), QStringLiteral("QuixPreview"));
    EXPECT_EQ(created->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_EQ(created->size(), QSize(700, 500));
    EXPECT_FALSE(created->isBuilt());
    // All controls are looked up before any is used, because the first use builds the whole
    // window.
    for (const auto& c : cases)
        EXPECT_EQ(created->findChild<QWidget*>(QString::fromLatin1(c.control)), nullptr) << c.control;
    for (const auto& c : cases) {
        EXPECT_EQ(c.held(), QString::fromUtf8(c.expected)) << c.control;
        EXPECT_NE(created->findChild<QWidget*>(QString::fromLatin1(c.control)), nullptr) << c.control;
    }
    EXPECT_TRUE(created->isBuilt());
    // Building the controls must not change the size given at start-up.
    EXPECT_EQ(created->size(), QSize(700, 500));
}

} // namespace
