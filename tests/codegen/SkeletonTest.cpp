/*
 * Checks that the codegen header compiles and names six button sets.
 */
#include <gtest/gtest.h>

#include "codegen/MsgboxSetting.h"

TEST(Skeleton, Builds) { EXPECT_EQ(codegen::kButtonNames.size(), 6u); }
