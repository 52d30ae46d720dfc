/*
 * Checks that a default Calculator shows zero with six comma decimals.
 */
#include <gtest/gtest.h>
#include "core/calculator.h"
TEST(Smoke, Builds) { orvane::Calculator c; EXPECT_EQ(c.Display(), "0,000000"); }
