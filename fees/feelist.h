#pragma once

#include "common/recordlistform.h"

#include <QString>

// A fee list: the residents of one data-module dataset laid out as every
// resident list, with a bottom panel of its payment button and "关闭". The
// payment button, or a double-click, settles the current row in the settlement
// dialog in the list's mode (1 to 4), with the same lines, totals and paid-up
// dates as the resident page's fee buttons. The window checks no permission:
// its menu command does.
class FeeListForm : public RecordListForm {
    Q_OBJECT
public:
    // What every fee list declares: its size, the dataset listed whole, and the
    // payment button (pressed by a double-click) beside "关闭" at the bottom.
    static Description Declared(const QString& name, const QString& caption, db::Dataset TwexarDMForm::*dataset,
                                const QString& payButton, const QString& payCaption, const QString& closeButton);

protected:
    FeeListForm(const Description& description, int feeMode, QWidget* parent);
    void buildControls() override;

    // Nothing on an empty list; the refusal's warning; otherwise the mode's lines
    // of the current row and the settlement dialog shown on them.
    void SettleCurrent();
    // A warning that refuses settling the current row; empty: none.
    virtual QString SettlementRefusal() const;

private:
    int feeMode_;
};
