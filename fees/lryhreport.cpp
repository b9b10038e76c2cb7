/*
 * Builds the voucher slip once, as twelve empty labels in a single band, and refills their texts
 * for each movement. FillFor has to run before preview, or the slip shows blank or earlier text.
 */
#include "fees/lryhreport.h"

#include "common/quixpreview.h"

WindowInstance<TlryhreportForm> lryhreportForm;

namespace {

// The tops of the twelve lines, in pixels below the band's top.
constexpr int kLineTops[] = {6, 28, 56, 78, 100, 122, 144, 166, 188, 210, 238, 260};
// The amount moved and the balance: printed whole, smaller when long.
constexpr int kAmountLines[] = {6, 7};

} // namespace

TlryhreportForm::TlryhreportForm(QWidget* parent)
    : QWidget(parent), QuickRep1(std::make_unique<rep::Report>(rep::PageSetup::custom(58, 84.8, {3, 5, 3, 5})))
{
    setObjectName(QStringLiteral("lryhreportForm"));
    setWindowTitle(QStringLiteral("老人银行单据"));
    const qreal width = QuickRep1->page().contentWidth();
    // The band fills the page between the margins: 84.8 less 5 above and 5 below leaves 74.8 mm.
    rep::Band& title = QuickRep1->band(rep::BandKind::Title, 84.8 - 10);
    const rep::Font text = rep::Font::pixels(QStringLiteral("宋体"), 15);
    const rep::Font heading = rep::Font::pixels(QStringLiteral("宋体"), 16, true);
    for (int i = 0; i < int(QRLabels.size()); ++i) {
        const rep::Font& font = i == 0 ? heading : text;
        const rep::Align align = i < 2 ? rep::Align::Center : rep::Align::Left;
        QRLabels[i] = title.addLabel(QStringLiteral("QRLabel%1").arg(i + 1), QString(),
                                     {0, rep::px(kLineTops[i]), width, font.heightMm() * 1.3}, font, align);
    }
    for (int line : kAmountLines)
        QRLabels[line]->overflow = rep::Overflow::Shrink;
    QuickRep1->setPreviewHandler(&QuickRep1Preview);
}

TlryhreportForm::~TlryhreportForm() = default;

void TlryhreportForm::FillFor(const QStringList& lines)
{
    // value gives an empty string past the end of the list, so a short list blanks the remaining
    // labels.
    for (int i = 0; i < int(QRLabels.size()); ++i)
        QRLabels[i]->setText(lines.value(i));
}
