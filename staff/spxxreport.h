#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "货品信息报表": the goods the archive shows, with the count and the sums of
// the stock and of its value.
class TspxxreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADODS_spxx, as the window registry makes it.
    TspxxreportForm();
    explicit TspxxreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel11;
};

extern WindowInstance<TspxxreportForm> spxxreportForm;
