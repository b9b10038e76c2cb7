/*
 * Checks that the payment grid draws receipt numbers and dates whole under an 11-point font. The
 * fixture sets the dialog rules and the font before the base set-up runs, and puts the font back
 * after the base tear-down. The test grabs the grid as an image and compares the dark pixels of
 * two cells with the width the text needs.
 */
#include "platform/widgets/dialog_rules.h"
#include "tests/mainwin/residentpage_fixture.h"

#include <QApplication>
#include <QImage>
#include <QTabWidget>

namespace {

// The page under an interface font wider than the original's, as on a desktop
// whose font is 11 points.
class PaymentColumns : public ResidentPageTest {
protected:
    void SetUp() override
    {
        ui::installDialogRules(*qApp);
        QFont desktop = QApplication::font();
        desktop.setPointSize(11);
        QApplication::setFont(desktop);
        ResidentPageTest::SetUp();
    }
    void TearDown() override
    {
        ResidentPageTest::TearDown();
        // The font belongs to the whole application, so later tests in this process would
        // otherwise run with 11 points.
        QApplication::setFont(original);
    }
    void addPayment(const QString& receipt, const QString& day)
    {
        database.exec(QStringLiteral("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],"
                                     "[说明]) values ('010001',:dh,:rq,'月费用','交款','张三',1500,'超级用户','')"),
                      {{QStringLiteral("dh"), receipt}, {QStringLiteral("rq"), day}});
    }
    // The first and last pixel columns of ink in a cell, relative to the cell's left edge.
    static std::pair<int, int> inkSpan(const QImage& image, const QRect& cell)
    {
        // A cell without ink returns {-1, -1}, a span of one pixel, which is far too short for the
        // text expected.
        int first = -1;
        int last = -1;
        // The outermost pixels are left out so that grid lines do not count as ink.
        for (int x = cell.left() + 1; x < cell.right() - 1; ++x)
            for (int y = cell.top() + 1; y < cell.bottom() - 1; ++y)
                if (qGray(image.pixel(x, y)) < 200) {
                    if (first < 0)
                        first = x - cell.left();
                    last = x - cell.left();
                    break;
                }
        return {first, last};
    }

    // Read when the fixture object is built, which is before SetUp changes the font.
    QFont original = QApplication::font();
};

TEST_F(PaymentColumns, AReceiptNumberAndADateAreDrawnWhole)
{
    addResident("010001", "入住", {{"姓名", "张三"}});
    addPayment(QStringLiteral("2612270001"), QStringLiteral("2026-12-27"));
    addPayment(QStringLiteral("2612260001"), QStringLiteral("2026-12-26"));
    mainForm->show();
    select("010001");
    // The grid is visible only while its tab is the current one.
    page->PageControl1->setCurrentWidget(page->DBGrid8->parentWidget());
    QApplication::processEvents();
    ui::DBGrid* grid = page->DBGrid8;
    ASSERT_TRUE(grid->isVisible());
    const QImage image = grid->viewport()->grab().toImage();

    // Row 1 is not the selected one, so it is drawn in its ordinary look.
    for (const auto& [column, text] : {std::pair{2, QStringLiteral("2612260001")}, std::pair{3, QStringLiteral("2026-12-26")}}) {
        const QRect cell = grid->visualRect(grid->model()->index(1, column));
        ASSERT_EQ(grid->model()->index(1, column).data().toString(), text);
        const auto [first, last] = inkSpan(image, cell);
        const int inked = grid->fontMetrics().tightBoundingRect(text).width();
        // Two pixels of tolerance: a text 70 pixels wide must show ink across at least 68.
        EXPECT_GE(last - first + 1, inked - 2) << text.toStdString() << ": the whole text, not cut";
        EXPECT_LT(last, cell.width() - 2) << text.toStdString() << ": inside the cell";
    }
    mainForm->hide();
}

} // namespace
