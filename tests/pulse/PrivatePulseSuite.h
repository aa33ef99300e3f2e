#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/pulse/PrivatePulse.h"

namespace mirelda::test {

// A suite that plays through one private server, started once for the
// whole suite; a folder of the suite's own holds its sound files. Each test
// is skipped when no server could be started.
template <class Base = ::testing::Test>
class PrivatePulseSuite : public Base {
 protected:
  static void SetUpTestSuite() {
    unsetenv("MIRELDA_AUDIO_SINK");
    pulse_ = new PrivatePulse;
    dir_ = new TempDir;
  }
  static void TearDownTestSuite() {
    delete dir_;
    delete pulse_;
  }
  void SetUp() override {
    if (!pulse_->Running()) GTEST_SKIP() << "no private sound server: " << pulse_->WhyNot();
  }

  inline static PrivatePulse* pulse_ = nullptr;
  inline static TempDir* dir_ = nullptr;
};

}  // namespace mirelda::test
