/*
 * Prints two characters and reads them back from the first row.
 */
#include <gtest/gtest.h>
#include "platform/screen.h"
TEST(Smoke, Builds) { pc::Screen s; s.Print("Hi"); EXPECT_EQ(s.TextAt(1, 1, 2), "Hi"); }
