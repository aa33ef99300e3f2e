/*
 * Checks the spelling rules without a window or a real dictionary. Lines go in as UTF-16, and
 * Texts cuts the returned spans out of the same line as UTF-8, so that expectations can be plain
 * literals. WordsOf splits a line, WordsToCheck drops what a dictionary should not be asked about,
 * and Misspellings puts the rest to CachedVerdicts, which asks the ListChecker behind it.
 * CheckTracker and LanguageToUse are tested on their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "spelling/CheckTracker.h"
#include "spelling/LanguageChoice.h"
#include "spelling/Misspellings.h"
#include "spelling/WordsToCheck.h"

namespace mirelda {
namespace {

// Takes well-formed UTF-8 only: the lead byte tells how many bytes follow, and those are read
// without a check.
std::u16string U16(std::string_view utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    // The mask keeps the lead byte's payload bits: for é, C3 A9, extra is 1 and the mask 0x1F, so
    // c goes from 3 to (3 << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    // Beyond 0xFFFF a character takes two units: U+1F600 leaves 0xF600, whose upper bits 0x3D give
    // 0xD83D and lower bits 0x200 give 0xDE00.
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::vector<std::string> Texts(std::u16string_view line, const std::vector<WordSpan>& spans) {
  std::vector<std::string> texts;
  for (const WordSpan& span : spans) texts.push_back(ToUtf8(line.substr(span.begin, span.end - span.begin)));
  return texts;
}

using Words = std::vector<std::string>;

// WordsOf only splits: mp3, 2nd and 42 are words here and are dropped later, by WordsToCheck.
TEST(SpellingWords, AreRunsOfLettersJoinedByInnerApostrophesAndHyphens) {
  const std::pair<const char*, Words> cases[] = {
      {"", {}},
      {"  ,. ", {}},
      {"Hello, world!", {"Hello", "world"}},
      {"don't rock'n'roll l’homme", {"don't", "rock'n'roll", "l’homme"}},
      // Quotes and dashes around a word are not part of it.
      {"'quoted' ‘curly’ students' -dash- a--b", {"quoted", "curly", "students", "dash", "a", "b"}},
      {"well-known self‐made", {"well-known", "self‐made"}},
      {"café naïve Übergröße", {"café", "naïve", "Übergröße"}},
      // A decomposed accent stays with its letter; Greek and Cyrillic are letters.
      {"cafe\u0301 λόγος слово", {"cafe\u0301", "λόγος", "слово"}},
      // Signs, no-break spaces, typographic punctuation and emoji part words.
      {"a\u00A0b«c»—d…e×f😀g", {"a", "b", "c", "d", "e", "f", "g"}},
      {"mp3 2nd 42", {"mp3", "2nd", "42"}},
  };

  for (const auto& [line, expected] : cases) {
    const std::u16string text = U16(line);
    EXPECT_EQ(Texts(text, WordsOf(text)), expected) << line;
  }
}

TEST(SpellingWords, TheWordBeingTypedIsTheOneTheCursorIsInOrTouches) {
  // '|' marks the cursor; the expected word, or "" for none.
  const std::pair<const char*, const char*> cases[] = {
      {"|hello world", "hello"}, {"hel|lo world", "hello"}, {"hello| world", "hello"},
      {"hello |world", "world"}, {"hello  |  world", ""},   {"don'|", "don'"},
      {"well-|", "well-"},       {"(quote|)", "quote"},     {"|", ""},
  };
  for (const auto& [marked, expected] : cases) {
    std::u16string line = U16(marked);
    const std::size_t cursor = line.find(u'|');
    // With the bar taken out, its index is the cursor's offset: hel|lo gives 3. A trailing
    // apostrophe or hyphen stays in the word here, as in don'|, though WordsOf leaves it out.
    line.erase(cursor, 1);
    const auto word = WordAround(line, cursor);
    EXPECT_EQ(word ? ToUtf8(std::u16string_view(line).substr(word->begin, word->end - word->begin)) : "", expected)
        << marked;
  }
}

// A digit rules out the whole joined word, so COVID-19 leaves no COVID behind. A timestamp takes
// only itself out: so and said remain on either side. Mr.Smith is not taken for an address, unlike
// exmaple.com.
TEST(SpellingWords, NumbersTimestampsAddressesAndLabelsAreNotChecked) {
  const std::pair<const char*, Words> cases[] = {
      {"mp3 2nd 42 3.14 COVID-19 tenth", {"tenth"}},
      // Every timestamp format that is read, and one glued to a word.
      {"[01:02:03] (01:02:03) [01:02:03.4] #01:02:03-4# 01:02:03 12:34 then", {"then"}},
      {"so#00:00:05-2#said", {"so", "said"}},
      {"see https://example.org/some-page?q=wrods, or www.exmaple.com.", {"see", "or"}},
      {"mail jon.doe@exmaple.org or <mailto:jon@exmaple.org> now", {"mail", "or", "now"}},
      {"visit mirelda.org/dowload and exmaple.com, e.g. Mr.Smith", {"visit", "and", "e", "g", "Mr", "Smith"}},
  };
  const WordsToCheck rules;
  for (const auto& [line, expected] : cases) {
    const std::u16string text = U16(line);
    EXPECT_EQ(Texts(text, rules.In(text)), expected) << line;
  }
}

TEST(SpellingWords, ChosenLabelsAndWordsCutAtALineEdgeAreNotChecked) {
  WordsToCheck rules;
  rules.SetSkippedLabels({u"Intervewer:", u"Q:", u""});
  const std::u16string labelled = u"Intervewer: so Q: then Intervewer said";
  // Labels match as typed: the name in running text is a word as any.
  EXPECT_EQ(Texts(labelled, rules.In(labelled)), (Words{"so", "then", "Intervewer", "said"}));
  const std::u16string lower = u"intervewer: hi";
  EXPECT_EQ(Texts(lower, rules.In(lower)), (Words{"intervewer", "hi"}));

  const std::u16string piece = u"ing in the midd";
  // The flags say that the line was cut inside a word, so the word at that edge is a fragment: ing
  // goes with the first flag, midd with the second.
  EXPECT_EQ(Texts(piece, rules.In(piece, {.wordGoesOnBefore = true})), (Words{"in", "the", "midd"}));
  EXPECT_EQ(Texts(piece, rules.In(piece, {.wordGoesOnAfter = true})), (Words{"ing", "in", "the"}));
  EXPECT_EQ(Texts(piece, rules.In(piece, {true, true})), (Words{"in", "the"}));
}

// A dictionary held in memory that counts its lookups, which shows whether the cache answered
// instead. Only the keys of known matter; adding and ignoring have the same effect.
class ListChecker : public SpellChecker {
 public:
  bool IsCorrect(std::string_view word) override {
    ++lookups;
    return known.count(std::string(word)) > 0;
  }
  std::vector<std::string> Suggestions(std::string_view) override { return {}; }
  void AddToPersonalList(std::string_view word) override { known.emplace(word, true); }
  void Ignore(std::string_view word) override { known.emplace(word, true); }

  std::map<std::string, bool> known{{"the", true}, {"café", true}, {"said", true}};
  int lookups = 0;
};

TEST(SpellingMisspellings, AreTheCheckedWordsTheDictionaryRefusesButNotTheOneBeingTyped) {
  ListChecker checker;
  CachedVerdicts verdicts(checker);
  const WordsToCheck rules;
  const std::u16string line = U16("the café sayd [00:01:02] teh mp3 said teh");
  // The timestamp and mp3 never reach the checker. Six words remain, but teh comes twice, hence
  // five lookups.
  EXPECT_EQ(Texts(line, Misspellings(line, rules, verdicts)), (Words{"sayd", "teh", "teh"}));
  // Each word went to the dictionary once.
  EXPECT_EQ(checker.lookups, 5);

  const std::size_t lastTeh = line.rfind(u"teh");
  EXPECT_EQ(Texts(line, Misspellings(line, rules, verdicts, {}, WordSpan{lastTeh, lastTeh + 3})),
            (Words{"sayd", "teh"}));

  checker.AddToPersonalList("teh");
  // The refusal of teh is still cached from the calls above, so the added word counts only after
  // Forget.
  verdicts.Forget();
  EXPECT_EQ(Texts(line, Misspellings(line, rules, verdicts)), (Words{"sayd"}));
}

// The last case is half a surrogate pair: it becomes U+FFFD, EF BF BD, and the x after it
// survives.
TEST(SpellingMisspellings, ReachTheDictionaryAsUtf8) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"abc", "abc"},
      {u"caf\u00E9", "caf\xC3\xA9"},
      {u"\u20AC", "\xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string(1, char16_t{0xD800}) + u"x", "\xEF\xBF\xBDx"},
  };
  for (const auto& [text, utf8] : cases) EXPECT_EQ(ToUtf8(text), utf8);
}

TEST(SpellingCheckTracker, KeepsEachLinesMarkAcrossLinesAddedAndRemovedBeforeIt) {
  CheckTracker tracker;
  tracker.Reset(6);
  for (std::size_t line : {0u, 2u, 4u, 5u}) tracker.MarkChecked(line);
  const auto marks = [&] {
    std::string text;
    for (std::size_t i = 0; i < tracker.Count(); ++i) text += tracker.IsChecked(i) ? 'x' : '.';
    return text;
  };
  ASSERT_EQ(marks(), "x.x.xx");
  // The arguments are the first line, the number removed and the number added. New lines start
  // unchecked, and the marks behind them move from 2, 4 and 5 to 4, 6 and 7.
  tracker.Replace(1, 1, 3);  // line 1 split into three
  EXPECT_EQ(marks(), "x...x.xx");
  tracker.Replace(3, 2, 1);  // two lines joined
  EXPECT_EQ(marks(), "x....xx");
  tracker.Replace(5, 100, 0);  // past the end: clamped
  EXPECT_EQ(marks(), "x....");
  tracker.Replace(99, 0, 1);
  EXPECT_EQ(marks(), "x.....");
  tracker.MarkChecked(99);  // ignored
  tracker.ForgetAll();
  EXPECT_EQ(marks(), "......");
}

TEST(SpellingLanguage, IsTheChosenOneElseTheSystemsElseEnglishElseTheFirst) {
  struct Case {
    std::vector<std::string> installed;
    const char* chosen;
    const char* system;
    std::optional<std::string> expected;
  };
  // Among several countries of the system's language the first listed wins, de_AT for de_CH. When
  // it comes to English, en_US goes before en_GB even where en_GB is listed earlier; with no
  // English installed the first entry is taken.
  const Case cases[] = {
      {{}, "en_US", "en_US", std::nullopt},
      {{"de_DE", "en_US"}, "de_DE", "en_US", "de_DE"},
      {{"de_DE", "en_US"}, "fr_FR", "en_US", "en_US"},  // the chosen one is gone
      {{"de_DE", "en_GB", "en_US"}, "", "de_DE", "de_DE"},
      {{"de_AT", "de_DE", "en_US"}, "", "de_CH", "de_AT"},  // the system's language, another country
      {{"de_DE", "en_GB", "en_US"}, "", "fr_FR", "en_US"},
      {{"de_DE", "en_GB"}, "", "C", "en_GB"},
      {{"de_DE", "fr_FR"}, "", "it_IT", "de_DE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageToUse(c.installed, c.chosen, c.system), c.expected) << c.chosen << " / " << c.system;
  }
}

}  // namespace
}  // namespace mirelda
