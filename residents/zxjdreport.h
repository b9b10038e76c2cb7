#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "咨询接待报表": the enquiries as the enquiry list shows them, filtered and in its order.
class TzxjdreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADODS_zxjd, as the window registry makes it.
    TzxjdreportForm();
    explicit TzxjdreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel15; // "记录数："
};

extern WindowInstance<TzxjdreportForm> zxjdreportForm;
