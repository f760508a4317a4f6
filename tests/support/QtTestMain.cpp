#include <gtest/gtest.h>

#include <QApplication>

#include "NoWindowLeft.h"

int main(int argc, char** argv) {
    // Tests run without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoWindowLeftListener);
    return RUN_ALL_TESTS();
}
