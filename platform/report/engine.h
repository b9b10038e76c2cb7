#pragma once

#include "platform/report/page_store.h"

#include <memory>

namespace rep {

class Report;

// Lays the bands out into pages: the page header and column header on every
// page, the title on the first, one detail per row of the dataset as it shows
// them, the summary once after the last row, the page footer at the foot of every
// page. A report always has at least one page.
std::shared_ptr<const PageStore> layoutReport(const Report& report);

} // namespace rep
