#include "fees/sfreport.h"
#include "platform/db/dataset.h"
#include "platform/report/pdf.h"
#include "tests/platform/report_pdftext.h"
#include "tests/support/test_database.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

ReceiptDetails details(Money paid)
{
    return {QStringLiteral("澄岳养老院"), QStringLiteral("一号楼"), QStringLiteral("101"), QStringLiteral("张三"),
            QStringLiteral("010001"), QStringLiteral("王会计"), paid, QDate(2024, 3, 5)};
}

class Receipt : public ::testing::Test {
protected:
    void SetUp() override { lines.setSql(QStringLiteral("select * from [临时缴费明细] ")); }

    QString pdf()
    {
        lines.open();
        report.setDataset(&lines);
        const auto pages = report.QuickRep1->layout();
        pageCount = pages->pageCount();
        const QString file = t.folder() + QStringLiteral("receipt.pdf");
        rep::writePdf(*pages, file);
        return pdfText(file);
    }

    TestDatabase t;
    db::Dataset lines{&t.connection};
    TsfreportForm report;
    int pageCount = 0;
};

TEST(ReceivedText, TheAmountInFiguresAndCapitals)
{
    const std::pair<qint64, const char*> cases[] = {
        {140000, "实收：￥1400.00（壹仟肆佰元整）"},
        {0, "实收：￥0.00（零元整）"},
        {-300, "实收：￥-3.00（负叁元整）"},
        {1005, "实收：￥10.05（拾元零伍分）"},
    };
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(ReceivedText(Money::fromCents(cents)), QString::fromUtf8(text));
}

TEST_F(Receipt, NamesTheHomeTheResidentAndTheOperator)
{
    EXPECT_EQ(report.objectName(), "sfreportForm");
    EXPECT_EQ(report.windowTitle(), "收费单据");
    report.FillFor(details(Money::fromYuan(1400)));
    EXPECT_EQ(report.QRLabel1->text(), "澄岳养老院专用收据");
    EXPECT_EQ(report.QRLabel2->text(), "楼宇名称：一号楼");
    EXPECT_EQ(report.QRLabel3->text(), "老人姓名：张三");
    EXPECT_EQ(report.QRLabel4->text(), "房间号：101");
    EXPECT_EQ(report.QRLabel5->text(), "合同号：010001");
    EXPECT_EQ(report.QRLabel12->text(), "实收：￥1400.00（壹仟肆佰元整）");
    EXPECT_EQ(report.QRLabel14->text(), "收款人：王会计");
    EXPECT_EQ(report.QRLabel15->text(), "收款日期：2024年3月5日");
}

TEST_F(Receipt, PrintsEveryLineWhateverItsStateOnOneSmallPage)
{
    t.exec("insert into [临时缴费明细] values (1,'入住费','交款',1000,'2024年3月份入住费',0,'2024年3月份入住费')");
    t.exec("insert into [临时缴费明细] values (2,'特殊服务费','挂账',35.5,'理发 每月一次',0,'特殊服务费')");
    t.exec("insert into [临时缴费明细] values (3,'请假退款','免除',-233,'请假退入住费(2024.02.01 - 2024.02.10)',0,'请假退入住费')");
    report.FillFor(details(Money::fromYuan(1000)));
    const QString text = pdf();
    EXPECT_EQ(pageCount, 1);
    EXPECT_EQ(report.QuickRep1->page().paper, QSizeF(210, 93));
    for (const char* expected : {"澄岳养老院专用收据", "序号", "状态", "收费项目", "金额", "入住费", "特殊服务费", "请假退款",
                                 "挂账", "免除", "2024年3月份入住费", "理发 每月一次", "1000.00", "35.50", "-233.00",
                                 "802.50", "实收：￥1000.00（壹仟元整）", "交款人：", "收款人：王会计"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("合\\s+计"))));
}

TEST_F(Receipt, APaymentWithoutLinesStillPrints)
{
    report.FillFor(details(Money()));
    const QString text = pdf();
    EXPECT_EQ(pageCount, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("实收：￥0.00（零元整）")));
    EXPECT_TRUE(text.contains(QStringLiteral("收费项目")));
}

} // namespace
