#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "待收费用报表": the selected resident's pending fees as the main window's
// pending-fees tab lists them ([临时缴费明细1]).
class TdsfyreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADODS_tmpjfmx1, as the window registry makes it.
    TdsfyreportForm();
    explicit TdsfyreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    // "打印明细" of the pending-fees tab: refuses when no resident is selected,
    // else fills the labels for the resident and previews the lines as they stand.
    void printFor(const QString& contractNo, const QString& residentName);

    rep::Label* const QRLabel1;
    rep::Label* const QRLabel2;
    rep::Label* const QRLabel3;
    rep::Label* const QRLabel9;
};

extern WindowInstance<TdsfyreportForm> dsfyreportForm;
