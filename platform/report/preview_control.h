#pragma once

#include <QAbstractScrollArea>
#include <memory>

namespace rep {

class PageStore;

// Shows one stored page at a zoom in percent on a coloured background, with
// scroll bars when the page is larger than the view.
class PreviewControl : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 2;
    static constexpr int kMaxZoom = 2000;

    explicit PreviewControl(QWidget* parent = nullptr);

    // Attaches the pages and shows page 1; the first layout of the view fits the page width.
    void setPages(std::shared_ptr<const PageStore> pages);
    const std::shared_ptr<const PageStore>& pages() const { return pages_; }
    int pageCount() const;

    int pageNumber() const { return page_; }
    // 1 to the page count; any other page is refused and the view stays.
    bool setPageNumber(int page);

    int zoom() const { return zoom_; }
    // 2 to 2000 percent; any other zoom is refused and the view stays.
    bool setZoom(int percent);
    void zoomToFit();   // the whole page in the view
    void zoomToWidth(); // the page width across the view

    // Size of the page on screen at the current zoom, in pixels.
    QSize pageSizeOnScreen() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kGap = 10; // background around the page, in pixels

    qreal pixelsPerMm(int percent) const;
    int zoomFor(qreal viewPixels, qreal paperMm) const;
    void updateScrollBars();

    std::shared_ptr<const PageStore> pages_;
    int page_ = 0;
    int zoom_ = 100;
    bool fitWidthPending_ = false;
};

} // namespace rep
