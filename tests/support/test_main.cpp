#include "homedata/resources.h"
#include "platform/widgets/textwidth.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The program's dialog rules widen the layouts' widths for the interface font for
// the rest of the process. Each test starts from the layouts' own pixels, as when
// it runs alone, whatever a test before it in the same program turned on.
class LayoutPixelsForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ui::setWidthsFollowFont(false); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ensureResources();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LayoutPixelsForEachTest);
    return RUN_ALL_TESTS();
}
