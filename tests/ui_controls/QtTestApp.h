#pragma once

#include <gtest/gtest.h>

namespace mirelda::test {

// One QApplication for the whole test executable, made on first use, named
// as main() names the program, and deleted when the tests are done.
void EnsureQtApp();

// A fixture base whose widgets, as members, find the application made.
class QtTest : public ::testing::Test {
 protected:
  QtTest() { EnsureQtApp(); }
};

}  // namespace mirelda::test
