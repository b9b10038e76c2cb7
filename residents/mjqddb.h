#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QFrame;
class QLabel;
class QPieSeries;
class QPushButton;
class QRadioButton;

namespace db {
class Dataset;
}
namespace ui {
class DateEdit;
class PieChart;
} // namespace ui

namespace channels {

// One slice: a referral channel and its number of admissions or enquiries.
struct ChannelCount {
    QString channel;
    int count = 0;
};

// The rows of a statistic query ([媒介渠道], [人数]) in their order; a Null and
// an empty channel are the one channel without a name.
QList<ChannelCount> countsPerChannel(const db::Dataset& query);

// The channel and its share of the total in percent, two decimals at most: "A 50%".
QString sliceLabel(const QString& channel, int count, int total);

} // namespace channels

// "媒介渠道对比": how the admissions or the enquiries of a period divide among the
// referral channels, as a pie. It only reads.
class TmjqddbForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TmjqddbForm(QWidget* parent = nullptr);
    ~TmjqddbForm() override;

    // The menu command's preparation: the month range and "入住情况"; the chart
    // stays empty until "统计".
    void OpenFromMenu();

    QFrame* Panel1 = nullptr; // header
    QLabel* Image1 = nullptr;
    QFrame* Panel2 = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "入住情况"
    QRadioButton* RadioButton2 = nullptr; // "咨询情况"
    QPushButton* BitBtn1 = nullptr;       // "统计"
    QPushButton* BitBtn2 = nullptr;       // "关闭"
    QWidget* DBChart1 = nullptr;          // the chart, or the reason it cannot be shown

    // The pie of the last "统计"; nullptr before it and after closing.
    QPieSeries* channelSeries() const;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void buildControls() override;
    void done(int result) override;

private:
    void clearChart();

    std::unique_ptr<ui::PieChart> Chart;
};

extern WindowInstance<TmjqddbForm> mjqddbForm;
