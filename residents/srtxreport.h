#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "生日提醒报表": the birthday list of the month the birthday window shows.
class TsrtxreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADODS_srtx, as the window registry makes it.
    TsrtxreportForm();
    explicit TsrtxreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel1; // "<month>月份生日提醒"
    rep::Label* const QRLabel7; // "记录数："
};

extern WindowInstance<TsrtxreportForm> srtxreportForm;
