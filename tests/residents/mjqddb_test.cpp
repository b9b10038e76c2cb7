/*
 * Checks the window that counts records per 媒介渠道 within a date range and draws the counts as a
 * pie. The tests insert admissions or enquiries, open the window with command N15, choose the
 * source by radio button and compute with BitBtn1; the static helpers then read the title and
 * slices back from the chart. Two tests skip the window and call the channels functions directly.
 * The expected dates assume that the program's current day is 2024-05-17.
 */
#include "mainwin/main.h"
#include "platform/widgets/dateedit.h"
#include "residents/mjqddb.h"
#include "tests/common/recordlist_fixture.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ChannelChart : public ProgramTest {
protected:
    void admitted(const char* contract, const char* state, const char* date, const QVariant& channel)
    {
        database.exec("insert into [老人信息] ([合同号],[状态],[姓名],[入住日期],[媒介渠道]) values (:h,:z,'某人',:r,:q)",
                      {{"h", contract}, {"z", QString::fromUtf8(state)}, {"r", date}, {"q", channel}});
    }
    void enquiry(const char* date, const QVariant& channel)
    {
        database.exec("insert into [咨询接待] ([状态],[咨询日期],[咨询人],[媒介渠道]) values ('咨询',:r,'家属',:q)",
                      {{"r", date}, {"q", channel}});
    }

    // The window as the menu command prepares it; the chart computed for the range when given.
    void open(const QString& from = {}, const QString& to = {})
    {
        mainForm->MenuItem(QStringLiteral("N15"))->trigger();
        // Without arguments the strings are null and the command's own range stays. An empty but
        // non-null string, as fromUtf8("") gives, does go into the edits, which is how the tests
        // clear a date. The texts are set after the trigger because the command resets both.
        if (!from.isNull()) {
            mjqddbForm->DateEdit1->setText(from);
            mjqddbForm->DateEdit2->setText(to);
        }
    }
    // The chart the window shows (not the reason it cannot show one).
    static QChart* chart()
    {
        // The cast gives null when the widget in this place is not a chart view. That is recorded
        // as a failure and null is returned, so callers test the result before using it.
        auto* view = qobject_cast<QChartView*>(mjqddbForm->DBChart1);
        if (!view)
            ADD_FAILURE() << "the window shows no chart";
        return view ? view->chart() : nullptr;
    }
    static QString title() { return chart() ? chart()->title() : QString(); }
    // "label=value" of every slice of every series the chart shows.
    static QStringList slices()
    {
        QStringList out;
        if (!chart())
            return out;
        // The cast to QPieSeries is unchecked, so this holds only while the chart contains nothing
        // but pies.
        for (QAbstractSeries* series : chart()->series())
            for (QPieSlice* slice : static_cast<QPieSeries*>(series)->slices())
                out.append(QStringLiteral("%1=%2").arg(slice->label()).arg(slice->value()));
        return out;
    }
    // -1 tells a missing chart from a chart without series, which gives 0.
    static int seriesCount() { return chart() ? int(chart()->series().size()) : -1; }
};

TEST_F(ChannelChart, TheMenuCommandSetsTheMonthAndAdmissionsAndLeavesTheChartEmpty)
{
    // Values the command has to overwrite: a foreign start date and the other radio button.
    mjqddbForm->DateEdit1->setText("2020-01-01");
    mjqddbForm->RadioButton2->setChecked(true);
    open();
    EXPECT_EQ(script.shown, QStringList{"mjqddbForm"});
    EXPECT_EQ(mjqddbForm->windowTitle(), "媒介渠道对比");
    EXPECT_EQ(mjqddbForm->DateEdit1->text(), "2024-05-01");
    EXPECT_EQ(mjqddbForm->DateEdit2->text(), "2024-05-17");
    EXPECT_TRUE(mjqddbForm->RadioButton1->isChecked());
    EXPECT_FALSE(mjqddbForm->RadioButton2->isChecked());
    // Opening computes nothing; a series appears with the first BitBtn1 click.
    EXPECT_EQ(seriesCount(), 0);
    EXPECT_EQ(mjqddbForm->channelSeries(), nullptr);
}

TEST_F(ChannelChart, AdmissionsOfThePeriodWhateverTheirStateMakeOneSlicePerChannel)
{
    // Four of these count: two for A and one each for B and C, so 50%, 25% and 25%. The next two
    // rows lie one day before and one day after the range, and the enquiry for D belongs to the
    // other source.
    admitted("010001", "入住", "2024-05-01", "A");
    admitted("010002", "退住", "2024-05-17", "A"); // left since; the last day counts
    admitted("010003", "请假", "2024-05-10", "B");
    admitted("010004", "试住", "2024-05-03", "C");
    admitted("010005", "入住", "2024-04-30", "B");
    admitted("010006", "入住", "2024-05-18", "C");
    enquiry("2024-05-05", "D");
    open();

    mjqddbForm->BitBtn1->click();

    EXPECT_EQ(slices(), (QStringList{"A 50%=2", "B 25%=1", "C 25%=1"}));
    EXPECT_EQ(title(), "媒介渠道对比图");
    ASSERT_NE(mjqddbForm->channelSeries(), nullptr);
    const QList<QPieSlice*> shown = mjqddbForm->channelSeries()->slices();
    for (QPieSlice* slice : shown)
        EXPECT_TRUE(slice->isLabelVisible()) << slice->label().toStdString();
    // Three comparisons are needed, since two differing neighbours could still leave the first and
    // third slice alike.
    EXPECT_NE(shown[0]->color(), shown[1]->color());
    EXPECT_NE(shown[1]->color(), shown[2]->color());
    EXPECT_NE(shown[0]->color(), shown[2]->color());

    // Computing again must replace the pie; adding to the chart would give two series and each
    // slice twice.
    mjqddbForm->BitBtn1->click();
    EXPECT_EQ(seriesCount(), 1);
    EXPECT_EQ(slices(), (QStringList{"A 50%=2", "B 25%=1", "C 25%=1"}));
}

TEST_F(ChannelChart, EnquiriesWithoutAChannelMakeOneSliceWithoutAName)
{
    enquiry("2024-05-02", "");
    enquiry("2024-05-09", "");
    enquiry("2024-05-10", "报纸");
    enquiry("2024-05-17", "网络");
    // A single admission among four enquiries: the first click must show it alone, the second must
    // leave it out.
    admitted("010001", "入住", "2024-05-02", "A");
    open();
    mjqddbForm->BitBtn1->click();
    ASSERT_EQ(slices(), QStringList{"A 100%=1"});

    mjqddbForm->RadioButton2->setChecked(true);
    mjqddbForm->BitBtn1->click();

    EXPECT_EQ(seriesCount(), 1);
    // Two of four enquiries have no channel, so their label is the bare share, without a leading
    // space.
    EXPECT_EQ(slices(), (QStringList{"50%=2", "报纸 25%=1", "网络 25%=1"}));
}

TEST_F(ChannelChart, ANullAndAnEmptyChannelAreOneChannel)
{
    // A hand-made result with counts already in it. The NULL row (1) and the '' row (2) must merge
    // into one entry of 3, although SQL grouping would keep them apart.
    database.exec("create table [渠道] ([媒介渠道] TEXT, [人数] INTEGER)");
    database.exec("insert into [渠道] values (NULL,1), ('',2), ('A',1)");
    db::Dataset rows{&database.connection};
    rows.setSql(QStringLiteral("select * from [渠道]"));
    rows.open();

    const QList<channels::ChannelCount> counts = channels::countsPerChannel(rows);

    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[0].channel, "");
    EXPECT_EQ(counts[0].count, 3);
    EXPECT_EQ(counts[1].channel, "A");
    EXPECT_EQ(counts[1].count, 1);
}

TEST_F(ChannelChart, SliceLabelsShowTheShareWithTwoDecimalsAtMost)
{
    struct Case {
        const char* channel;
        int count, total;
        const char* label;
    };
    // 2 of 3 is 66.666…, rounded to 66.67; 50% and 12.5% show that trailing zeros are dropped. The
    // empty channel gives the share alone.
    for (const Case& c : {Case{"A", 2, 4, "A 50%"}, Case{"A", 1, 3, "A 33.33%"}, Case{"B", 2, 3, "B 66.67%"},
                          Case{"C", 1, 8, "C 12.5%"}, Case{"", 1, 1, "100%"}})
        EXPECT_EQ(channels::sliceLabel(QString::fromUtf8(c.channel), c.count, c.total), QString::fromUtf8(c.label));
}

TEST_F(ChannelChart, AnEmptyOrReversedRangeGivesTheTitleAndNoSlices)
{
    admitted("010001", "入住", "2024-05-10", "A");
    admitted("010002", "入住", "", "B"); // an empty admission date must not count either
    // A range after the data, three with an empty end, and a reversed one. With an empty start, a
    // plain text comparison would let in both admissions, since '' >= '' holds as well, yet no
    // slice may appear.
    const std::pair<const char*, const char*> ranges[] = {
        {"2024-06-01", "2024-06-30"}, {"", "2024-05-17"}, {"2024-05-01", ""}, {"", ""}, {"2024-05-17", "2024-05-01"}};
    for (const auto& [from, to] : ranges) {
        SCOPED_TRACE(std::string(from) + " - " + to);
        open(QString::fromUtf8(from), QString::fromUtf8(to));
        mjqddbForm->BitBtn1->click();
        // One series without slices: the pie was computed and is empty, unlike the 0 of a window
        // just opened.
        EXPECT_EQ(seriesCount(), 1);
        EXPECT_TRUE(slices().isEmpty()) << slices().join(',').toStdString();
        EXPECT_EQ(title(), "媒介渠道对比图");
        EXPECT_TRUE(script.messages.isEmpty());
    }
}

TEST_F(ChannelChart, ClosingFreesThePieAndTheNextOpeningStartsEmpty)
{
    admitted("010001", "入住", "2024-05-10", "A");
    open();
    mjqddbForm->BitBtn1->click();
    ASSERT_EQ(seriesCount(), 1);

    // Closing by this button and by close() further down must both free the series.
    mjqddbForm->BitBtn2->click();
    EXPECT_EQ(mjqddbForm->channelSeries(), nullptr);
    EXPECT_EQ(seriesCount(), 0);

    // Shown directly and not through N15, so the command's preparation plays no part in this
    // round.
    mjqddbForm->show();
    mjqddbForm->BitBtn1->click();
    mjqddbForm->close(); // the close box
    EXPECT_EQ(mjqddbForm->channelSeries(), nullptr);
    EXPECT_EQ(seriesCount(), 0);
}

} // namespace
