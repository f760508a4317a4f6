#include <gtest/gtest.h>

#include "NoWindowLeft.h"
#include "app/ShellApplication.h"

int main(int argc, char** argv) {
    // Tests run without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    app::ShellApplication application(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoWindowLeftListener);
    return RUN_ALL_TESTS();
}
