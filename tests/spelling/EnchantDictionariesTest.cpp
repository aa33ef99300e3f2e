/*
 * Runs EnchantDictionaries on a temporary folder that serves as Enchant's configuration folder.
 * The fixture writes the dictionary files and points ENCHANT_CONFIG_DIR at them before a test
 * builds its EnchantDictionaries, and takes both away afterwards. The tests go from the installed
 * list to Open, which gives null for a tag that is not there, and then question the checker it
 * returns. A second object on the same folder stands for a later run.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "spelling/enchant/EnchantDictionaries.h"

namespace mirelda {
namespace {

namespace fs = std::filesystem;

// Enchant's folder for the test alone: a two-file Hunspell dictionary in
// it, and there the personal word lists go.
class EnchantFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mirelda-enchant-XXXXXX").string();
    // mkdtemp writes the name it made over the six X's, so it needs the string's own buffer, and
    // folder_ can be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ / "hunspell");
    std::ofstream(folder_ / "hunspell" / "xx_XX.aff") << "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n";
    // Hunspell expects the word count on the first line, so it changes with the list: 5 for these
    // five words.
    std::ofstream(folder_ / "hunspell" / "xx_XX.dic") << "5\nhello\nworld\nwell\nknown\ncaf\xC3\xA9\n";
    setenv("ENCHANT_CONFIG_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ENCHANT_CONFIG_DIR");
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(EnchantFolder, ADictionaryMadeByTheTestIsFoundAndChecksAndSuggests) {
  const EnchantDictionaries dictionaries;
  EXPECT_TRUE(Contains(dictionaries.Installed(), "xx_XX"));
  EXPECT_EQ(dictionaries.Open("zz_ZZ"), nullptr);
  const auto checker = dictionaries.Open("xx_XX");
  ASSERT_NE(checker, nullptr);
  // well-known is not an entry of the list; only its two halves are.
  for (const char* word : {"hello", "world", "caf\xC3\xA9", "well-known"})
    EXPECT_TRUE(checker->IsCorrect(word)) << word;
  for (const char* word : {"helo", "cafe", "wrold"}) EXPECT_FALSE(checker->IsCorrect(word)) << word;
  const auto suggestions = checker->Suggestions("helo");
  ASSERT_FALSE(suggestions.empty());
  EXPECT_EQ(suggestions.front(), "hello");
}

TEST_F(EnchantFolder, AnAddedWordIsKeptForOtherRunsAndAnIgnoredOneIsNot) {
  {
    // This pair must be gone before the next is opened, so that the second has to get the added
    // word from disk.
    const EnchantDictionaries dictionaries;
    const auto checker = dictionaries.Open("xx_XX");
    ASSERT_NE(checker, nullptr);
    checker->AddToPersonalList("Mirelda");
    checker->Ignore("zorp");
    EXPECT_TRUE(checker->IsCorrect("Mirelda"));
    EXPECT_TRUE(checker->IsCorrect("zorp"));
  }
  const EnchantDictionaries dictionaries;
  const auto checker = dictionaries.Open("xx_XX");
  ASSERT_NE(checker, nullptr);
  EXPECT_TRUE(checker->IsCorrect("Mirelda"));
  EXPECT_FALSE(checker->IsCorrect("zorp"));
  // Kept where Enchant keeps the user's words, not in a list of our own.
  EXPECT_TRUE(fs::exists(folder_ / "xx_XX.dic"));
}

TEST_F(EnchantFolder, TheInstalledAmericanDictionaryKnowsEnglish) {
  const EnchantDictionaries dictionaries;
  ASSERT_TRUE(Contains(dictionaries.Installed(), "en_US")) << "hunspell-en-us is installed by install-deps.sh --tests";
  const auto checker = dictionaries.Open("en_US");
  ASSERT_NE(checker, nullptr);
  for (const char* word : {"transcript", "don't", "well-known", "Monday"}) {
    EXPECT_TRUE(checker->IsCorrect(word)) << word;
  }
  // Case counts: Monday passes above and monday is refused.
  for (const char* word : {"recieve", "teh", "monday"}) EXPECT_FALSE(checker->IsCorrect(word)) << word;
  EXPECT_TRUE(Contains(checker->Suggestions("recieve"), "receive"));
}

}  // namespace
}  // namespace mirelda
