/*
 * Prints the pending fees of one resident as a list report. The layout function fixes columns,
 * total and labels when the form is constructed; printFor then fills in the texts for the resident
 * and opens the preview. The printed rows come from the dataset given to the constructor.
 */
#include "fees/dsfyreport.h"

#include "homedata/wexardm.h"
#include "platform/widgets/interaction.h"

WindowInstance<TdsfyreportForm> dsfyreportForm;

namespace {

ListReportLayout pendingFeeLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("dsfyreportForm");
    layout.caption = QStringLiteral("待收费用报表");
    layout.title = QStringLiteral("老人待收费用表");
    layout.margins = {20, 10, 20, 10};
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 16, true};
    // Captions and values stand where the printed form has them in their boxes.
    layout.columns = {
        {.caption = QStringLiteral("序号"), .field = QStringLiteral("序号"), .width = 15.9, .captionAt = 4.2, .valueAt = 5.8},
        {.caption = QStringLiteral("类型"), .field = QStringLiteral("类型"), .width = 31.8, .captionAt = 11.6, .valueAt = 3.2},
        {.caption = QStringLiteral("状态"), .field = QStringLiteral("状态"), .width = 21.2, .captionAt = 6.9, .valueAt = 6.9},
        {.caption = QStringLiteral("金额"),
         .field = QStringLiteral("金额"),
         .width = 21.2,
         .format = rep::Format::Money,
         .captionAt = 6.9,
         .valueAt = 6.9},
        {.caption = QStringLiteral("说    明"),
         .field = QStringLiteral("说明"),
         .width = 79.4,
         .captionAt = 32.8,
         .valueAt = 2.6},
    };
    // The constructor looks up a label by this same name for QRLabel9, so the two must change
    // together.
    layout.countLabel = QStringLiteral("QRLabel9");
    layout.sums = {{QStringLiteral("金额"), QStringLiteral("金额合计：")}};
    layout.summaryWidth = 169.3;
    return layout;
}

} // namespace

// Without a data module the form is built on a null dataset instead of reading a member through a
// null pointer.
TdsfyreportForm::TdsfyreportForm() : TdsfyreportForm(wexarDMForm ? &wexarDMForm->ADODS_tmpjfmx1 : nullptr) {}

TdsfyreportForm::TdsfyreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(pendingFeeLayout(), dataset, parent), QRLabel1(label(QStringLiteral("QRLabel1"))),
      QRLabel2(label(QStringLiteral("QRLabel2"))), QRLabel3(label(QStringLiteral("QRLabel3"))),
      QRLabel9(label(QStringLiteral("QRLabel9")))
{}

// The contract number and name only feed the label text and do not select rows, so the dataset
// must already stand on the same resident.
void TdsfyreportForm::printFor(const QString& contractNo, const QString& residentName)
{
    if (contractNo.isEmpty()) {
        ui::showWarning(QStringLiteral("请首先选择老人！"));
        return;
    }
    // The texts and the count are set before preview(), which comes last.
    QRLabel2->setText(residentText(contractNo, residentName));
    QRLabel3->setText(printTimeText());
    fillCount();
    preview();
}
