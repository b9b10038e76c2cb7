/*
 * Checks the residents' arrears list from two sides. One fixture builds the list window and its
 * report over a test database with five fixed rows, then drives the search field, the printing and
 * the ways of closing. The other starts the whole program and triggers the menu command, looking
 * at the table, the wait window and the cursor at the moment the dialog comes up. Both reach the
 * list through the data module behind the global wexarDMForm, and printed output is read back as
 * the text of a PDF.
 */
#include "fees/lrqfqd.h"
#include "homedata/session.h"

#include "admin/login.h"
#include "common/ysgc.h"
#include "fees/lrqfqdreport.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "platform/report/pdf.h"
#include "platform/report/preview_control.h"
#include "platform/widgets/dbgrid.h"
#include "tests/admin/program_fixture.h"
#include "tests/fees/fee_fixtures.h"
#include "tests/platform/report_pdftext.h"
#include "tests/residents/report_fixture.h"
#include "tests/support/fit_check.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace feefixtures;

namespace {

struct Row {
    int number;
    const char* contractNo;
    const char* name;
    const char* building;
    const char* room;
    const char* bed;
    double amount;
    const char* text;
};

// The search cases depend on the quote in O'Neil, the underscore in room 1_1 and bed 8, which
// occurs in no other searched column. The first three rows share a building and add up to 1000 -
// 233 + 500 = 1267, the total expected on the filtered printout.
const Row kRows[] = {
    {1, "010001", "张三", "一号楼", "101", "1", 1000, "从2010年02月份至今1个月入住费"},
    {2, "010001", "张三", "一号楼", "101", "1", -233, "请假退入住费(2010.02.01 - 2010.02.10)"},
    {3, "010002", "O'Neil", "一号楼", "102", "2", 500, "护理费"},
    {4, "010003", "李四", "二号楼", "201", "1", 300, "特殊服务费"},
    {5, "010004", "赵六", "二号楼", "1_1", "8", 120.5, "其它"},
};

// The arrears list window and its report over a data module of their own,
// the list as the rebuild leaves it.
class ArrearsWindow : public ::testing::Test {
protected:
    ArrearsWindow()
    {
        // The connection and the globals are set before the window is made, so that it finds them
        // in place. ensureBuilt makes the controls exist before a test touches them.
        dm.mainADOC.open(database.path(), TestDatabase::kKey);
        wexarDMForm = &dm;
        report = std::make_unique<TlrqfqdreportForm>();
        lrqfqdreportForm = report.get();
        form = std::make_unique<TlrqfqdForm>();
        form->ensureBuilt();
        for (const Row& r : kRows)
            database.exec(QStringLiteral("insert into [老人欠费清单] values (:xh,:hth,:lr,'男',:ly,:fj,:cw,:qfje,:sm)"),
                          {{"xh", r.number},
                           {"hth", r.contractNo},
                           {"lr", QString::fromUtf8(r.name)},
                           {"ly", QString::fromUtf8(r.building)},
                           {"fj", r.room},
                           {"cw", r.bed},
                           {"qfje", r.amount},
                           {"sm", QString::fromUtf8(r.text)}});
        list.open();
    }
    ~ArrearsWindow() override
    {
        // Previews go first, then the window, then the report, and each global is cleared so that
        // it is not left pointing at a destroyed object. dm and database are members and outlive
        // this body.
        closePreviews();
        form.reset();
        lrqfqdreportForm = nullptr;
        report.reset();
        wexarDMForm = nullptr;
    }

    QList<int> shownNumbers()
    {
        QList<int> numbers;
        for (int row = 0; row < list.recordCount(); ++row)
            numbers.append(list.valueAt(row, 0).toInt());
        return numbers;
    }

    // The previewed report as pdftotext reads it.
    QString previewedText()
    {
        const auto previews = openPreviews();
        // Anything but exactly one preview gives an empty string, so a test that looks for a text
        // fails instead of reading a preview that is not there.
        if (previews.size() != 1)
            return QString();
        const QString file = dir.path() + QStringLiteral("/lrqfqd.pdf");
        rep::writePdf(*previews.first()->QRPreview1->pages(), file);
        return pdfText(file);
    }

    TestDatabase database;
    TwexarDMForm dm;
    db::Dataset& list = dm.ADODS_lrqfqd;
    ScriptedInteraction script;
    std::unique_ptr<TlrqfqdreportForm> report;
    std::unique_ptr<TlrqfqdForm> form;
    QTemporaryDir dir;
};

TEST_F(ArrearsWindow, ItsToolBarSearchFieldAndGrid)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("lrqfqdForm"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("老人欠费清单"));
    EXPECT_EQ(form->NamedButton("SpeedButton1")->text(), QStringLiteral("打印"));
    EXPECT_EQ(form->NamedButton("SpeedButton3")->text(), QStringLiteral("退出"));
    EXPECT_EQ(form->NamedButton("SpeedButton1")->size(), QSize(56, 56));
    EXPECT_EQ(form->NamedButton("SpeedButton4"), nullptr);
    EXPECT_EQ(form->NamedButton("SpeedButton5"), nullptr);
    EXPECT_EQ(form->NamedButton("SpeedButton6"), nullptr);
    EXPECT_EQ(form->QueryButton, nullptr);
    EXPECT_EQ(form->DateEdit1, nullptr);
    QStringList labels;
    for (const QLabel* label : form->findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_EQ(labels, QStringList{"老人查询："});
    EXPECT_EQ(form->DBGrid1->dataset(), &list);
    QList<int> widths;
    // A hidden column counts as width 0, so one list checks both visibility and widths.
    for (int c = 0; c < form->DBGrid1->model()->columnCount(); ++c)
        widths.append(form->DBGrid1->isColumnHidden(c) ? 0 : form->DBGrid1->columnWidth(c));
    EXPECT_EQ(widths, (QList<int>{0, 80, 80, 50, 80, 70, 50, 80, 310}));
    EXPECT_EQ(form->DBGrid1->datasetModel()->displayText(1, 7), QStringLiteral("-233.00"));
    EXPECT_EQ(report->objectName(), QStringLiteral("lrqfqdreportForm"));
    EXPECT_EQ(report->caption(), QStringLiteral("老人欠费清单"));
}

// The list is read straight after the text is set, as the filter follows the field without a
// button. Part of a column is enough for a match. A pattern search would take _ for any one
// character and % for any run of them and hit many more rows; here _ finds only room 1_1 and %
// finds nothing.
TEST_F(ArrearsWindow, TheSearchLooksForTheTypedTextInFiveColumns)
{
    struct Case {
        const char* typed;
        QList<int> rows;
    };
    const Case cases[] = {
        {"010001", {1, 2}},    // contract number
        {"一号楼", {1, 2, 3}}, // building
        {"  李四 ", {4}},      // resident, trimmed
        {"201", {4}},          // room
        {"8", {5}},            // bed
        {"o'neil", {3}},       // a quote is a quote, in any case
        {"'", {3}},
        {"_", {5}}, // no wildcard either
        {"%", {}},
        {"护理", {}}, // the description is not searched
        {"", {1, 2, 3, 4, 5}},
        {"   ", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form->Edit1->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(shownNumbers(), c.rows);
    }
}

// The report takes the rows the filter leaves. Building 一号楼 keeps rows 1 to 3, so the count is 3
// and the sum 1267.00, while 李四 of row 4 must not appear.
TEST_F(ArrearsWindow, PrintingWhileFilteredCountsAndSumsTheShownRows)
{
    form->Edit1->setText(QStringLiteral("一号楼"));
    form->NamedButton("SpeedButton1")->click();

    EXPECT_EQ(report->QRLabel10->text(), QStringLiteral("记录数：3"));
    EXPECT_EQ(script.waited, QStringList{"QuixPreview"});
    const QString text = previewedText();
    // pdftotext ends each page with a form feed, so one of them means one page.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
    for (const char* shown : {"老人欠费清单", "合同号", "老人", "性别", "楼宇", "房间", "床位", "欠费金额", "说", "张三",
                              "O'Neil", "一号楼", "1000.00", "-233.00", "护理费", "记录数：3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(text.contains(QStringLiteral("李四")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("欠费合计：\\s*1267\\.00")))) << text.toStdString();
}

TEST_F(ArrearsWindow, TheListsFixedTextsFitTheirBoxes)
{
    form->PrintClick();
    const auto previews = openPreviews();
    ASSERT_EQ(previews.size(), 1);
    const rep::PageStore& pages = *previews.first()->QRPreview1->pages();
    keepLook(pages, QStringLiteral("lrqfqdreportForm"));
    const QStringList overrun = overrunLabels(pages);
    EXPECT_TRUE(overrun.isEmpty()) << overrun.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ArrearsWindow, AnEmptyListPrintsItsTitleHeaderAndSummary)
{
    form->Edit1->setText(QStringLiteral("无此人"));
    form->PrintClick();
    EXPECT_EQ(report->QRLabel10->text(), QStringLiteral("记录数：0"));
    const QString text = previewedText();
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("老人欠费清单")));
    EXPECT_TRUE(text.contains(QStringLiteral("欠费金额")));
    EXPECT_TRUE(text.contains(QStringLiteral("记录数：0")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("欠费合计：\\s*0\\.00"))));
}

TEST_F(ArrearsWindow, ExitAndTheCloseBoxSwitchTheFilterOffAndCloseTheList)
{
    for (bool viaExit : {true, false}) {
        SCOPED_TRACE(viaExit);
        list.open();
        form->Edit1->setText(QStringLiteral("李四"));
        form->show();
        if (viaExit)
            form->NamedButton("SpeedButton3")->click();
        else
            form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(list.filtered());
        EXPECT_FALSE(list.isOpen());
        // Setting a line edit to the text it already holds emits no textChanged, so the field is
        // emptied and the second round enters 李四 as a real change.
        form->Edit1->clear();
    }
}

// The menu command in the whole program: today 2010-03-10.
class ArrearsCommand : public ProgramTest {
protected:
    // The resident is paid up to 2010-02-01 and has a finished leave of 5 days, the figure the
    // refund threshold is tried against. The old row tells whether a rebuild took place: it is
    // gone after a successful one and still there after a refused or failed one. The event filter
    // goes on after start, when ysgcForm is there to take it.
    void SetUp() override
    {
        Resident resident;
        resident.paidUp = QStringLiteral("2010-02-01");
        addResident(database, resident);
        addLeave(database, resident.contractNo, QStringLiteral("已销假"), QStringLiteral("2010-02-01"),
                 QStringLiteral("2010-02-05"), QStringLiteral("5"));
        database.exec(QStringLiteral("insert into [老人欠费清单] ([序号],[说明]) values (1,'旧行')"));
        start();
        ysgcForm->installEventFilter(&watcher);
    }

    // Sees the wait window come up: its texts and the cursor at that moment.
    struct Watcher : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // The entry is made at the Show event, since the window is hidden again by the time
            // run returns. The cast holds because the filter is installed on ysgcForm alone.
            if (event->type() == QEvent::Show) {
                auto* wait = static_cast<TysgcForm*>(watched);
                const QCursor* cursor = QApplication::overrideCursor();
                seen.append(wait->windowTitle() + QLatin1Char('|') + wait->Panel1->text() + QLatin1Char('|')
                            + (cursor && cursor->shape() == Qt::WaitCursor ? QStringLiteral("hourglass") : QString()));
            }
            return false;
        }
        QStringList seen;
    } watcher;

    // Runs N29 for the operator; what the window holds when it is shown.
    struct Shown {
        QStringList rows;
        int current = -1;
        QString search;
        bool waitVisible = true;
        bool cursorBack = false;
    };
    // The hook runs while the dialog is up and copies what the tests compare into shown before it
    // answers Rejected. The result is empty when no dialog came up, which is how the tests see a
    // refusal or a failure. The search field gets an old text first, so that a test can see the
    // command clear it. The hook refers to a local variable and so serves only dialogs opened
    // during this call.
    std::optional<Shown> run(const QString& operatorName)
    {
        session::SetCurrentOperator(operatorName);
        lrqfqdForm->Edit1->setText(QStringLiteral("旧的查询"));
        std::optional<Shown> shown;
        script.onModal = [&](QDialog* dialog) {
            EXPECT_EQ(dialog, lrqfqdForm);
            shown = Shown{tableRows(database, QStringLiteral("[老人欠费清单]")), wexarDMForm->ADODS_lrqfqd.recNo(),
                          lrqfqdForm->Edit1->text(), ysgcForm->isVisible(), QApplication::overrideCursor() == nullptr};
            return int(QDialog::Rejected);
        };
        mainForm->MenuItem(QStringLiteral("N29"))->trigger();
        return shown;
    }

    FixedToday today{"2010-03-10"};
};

TEST_F(ArrearsCommand, RebuildsTheListUnderTheWaitWindowAndShowsIt)
{
    // The leave of 5 days earns a refund when the threshold is 5 and none when it is 6. With 5 the
    // refund of -116.00 is row 1 and the monthly fee row 2; with 6 the fee alone is left and
    // becomes row 1. The second round starts from the rows of the first, which must be gone.
    for (const char* threshold : {"5", "6"}) {
        SCOPED_TRACE(threshold);
        database.exec(QStringLiteral("update [系统参数] set [退费天数]=:tfts"), {{"tfts", QString::fromUtf8(threshold)}});
        watcher.seen.clear();

        const std::optional<Shown> shown = run(QStringLiteral("超级用户"));

        ASSERT_TRUE(shown);
        const QString monthly = QStringLiteral("|010001|张三|男|一号楼|101|1|1000.00|从2010年02月份至今1个月入住费");
        if (QLatin1String(threshold) == QLatin1String("5")) {
            ASSERT_EQ(shown->rows.size(), 2);
            EXPECT_TRUE(shown->rows[0].startsWith(QStringLiteral("1|010001|张三|男|一号楼|101|1|-116.00|")))
                << shown->rows[0].toStdString();
            EXPECT_EQ(shown->rows[1], QStringLiteral("2") + monthly);
        } else {
            EXPECT_EQ(shown->rows, QStringList{QStringLiteral("1") + monthly});
        }
        EXPECT_EQ(shown->current, 0);
        EXPECT_TRUE(shown->search.isEmpty());
        EXPECT_FALSE(shown->waitVisible);
        EXPECT_TRUE(shown->cursorBack);
        EXPECT_EQ(watcher.seen, QStringList{"正在统计|正在统计，请稍候......|hourglass"});
    }
    EXPECT_EQ(script.shown, (QStringList{"lrqfqdForm", "lrqfqdForm"}));
}

TEST_F(ArrearsCommand, ShowsTheWindowAlsoWhenNobodyOwesAnything)
{
    // With every resident set to 结算 the rebuild finds no one to charge, but the old row is still
    // removed and the empty list shown.
    database.exec(QStringLiteral("update [老人信息] set [状态]='结算'"));
    const std::optional<Shown> shown = run(QStringLiteral("超级用户"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->rows.isEmpty());
    EXPECT_EQ(script.shown, QStringList{"lrqfqdForm"});
}

// The surviving old row and the empty watcher show that the permission is checked before the
// rebuild and before the wait window. Granting it to the same operator is enough to let the
// command through.
TEST_F(ArrearsCommand, ChecksThePermissionFirst)
{
    addPlainOperator(QStringLiteral("张会计"), QStringLiteral("1"));
    EXPECT_FALSE(run(QStringLiteral("张会计")));
    EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行老人欠费清单操作！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_EQ(tableRows(database, QStringLiteral("[老人欠费清单]")), QStringList{"1|||||||0.00|旧行"});
    EXPECT_TRUE(watcher.seen.isEmpty());

    setPermission(QStringLiteral("张会计"), QStringLiteral("老人欠费清单"), true);
    EXPECT_TRUE(run(QStringLiteral("张会计")));
}

// The trigger aborts an insert into the list. The old row must survive, so clearing and refilling
// have to succeed or be undone together. The hourglass must be taken back on this path too, as an
// override cursor stays until it is restored.
TEST_F(ArrearsCommand, AFailedRebuildIsShownWithoutTheWindow)
{
    failOn(QStringLiteral("create temp trigger [stop] before insert on [老人欠费清单] "
                          "begin select raise(abort,'磁盘已满'); end"));
    EXPECT_FALSE(run(QStringLiteral("超级用户")));
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("磁盘已满")));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_FALSE(ysgcForm->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(tableRows(database, QStringLiteral("[老人欠费清单]")), QStringList{"1|||||||0.00|旧行"});
}

} // namespace
