#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "pedals/PedalModels.h"

namespace mirelda {
namespace {

// The package's udev rule gives the user at the desktop exactly the pedals
// the program reads: a pedal left out could not be read, a device added
// would be readable for nothing.
TEST(PedalRule, TagsExactlyThePedalsOfTheTableForTheDesktopUser) {
  std::ifstream rule(MIRELDA_PEDAL_RULE);
  ASSERT_TRUE(rule) << MIRELDA_PEDAL_RULE;
  const std::regex tagged(
      R"re(^ATTRS\{idVendor\}=="([0-9a-f]{4})", ATTRS\{idProduct\}=="([0-9a-f]{4})", TAG\+="uaccess"$)re");
  std::set<std::pair<unsigned long, unsigned long>> inRule;
  std::string line;
  while (std::getline(rule, line)) {
    EXPECT_EQ(line.find("MODE"), std::string::npos) << line;
    EXPECT_EQ(line.find("GROUP"), std::string::npos) << line;
    std::smatch ids;
    if (std::regex_match(line, ids, tagged)) {
      inRule.emplace(std::stoul(ids[1], nullptr, 16), std::stoul(ids[2], nullptr, 16));
    }
  }
  std::set<std::pair<unsigned long, unsigned long>> inTable;
  for (const PedalModel& model : kPedalModels) inTable.emplace(model.vendor, model.product);
  EXPECT_EQ(inRule, inTable);
}

}  // namespace
}  // namespace mirelda
