#pragma once

#include <QStringList>

class QTableView;
class QWidget;

namespace rep {
class PageStore;
}

// The texts of the shown labels, buttons, check boxes, group titles, tab titles
// and grid headers of `window` that are wider than their control, or controls
// that stand out of their parent, each as "objectName «text» needs n, has m".
QStringList cutTexts(QWidget* window);

// The width the column of `grid` needs for its header text and, with
// `withValues`, for each shown value.
int neededColumnWidth(const QTableView* grid, int column, bool withValues = true);

// The fixed texts of laid-out report pages (labels, which print at full size)
// that run past their rectangle or the paper, as "«text» needs n mm, has m mm".
QStringList overrunLabels(const rep::PageStore& pages);

// A picture of the window (PNG) or the pages (PDF) in the folder that WEXAR_SHOTS
// names, for looking at them under a given locale; nothing without it.
void keepLook(QWidget* window);
void keepLook(const rep::PageStore& pages, const QString& name);
