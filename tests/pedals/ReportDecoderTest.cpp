/*
 * Feeds raw pedal reports to the decoder and compares the presses and releases it returns, written
 * as short strings such as "+left -right". Rows name a device by its ids; the ids find the model,
 * and the model sets up a decoder that keeps its state from one read to the next. Further tests
 * cover releasing whatever is held and the consistency of the model table itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pedals/PedalModels.h"
#include "pedals/ReportDecoder.h"

namespace mirelda {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Events keep the order the decoder gave them, so the expected strings check order as well as
// content.
std::string Describe(const std::vector<PedalEvent>& events) {
  static const char* const kNames[] = {"left", "middle", "right", "fourth"};
  std::string text;
  for (const PedalEvent& event : events) {
    if (!text.empty()) text += ' ';
    text += (event.pressed ? '+' : '-');
    text += kNames[IndexOf(event.place)];
  }
  return text;
}

// One row: the reads a device gives, one after another, and the presses and
// releases they make, read by read ("|" between reads).
struct DecoderCase {
  const char* name;
  std::uint16_t vendor;
  std::uint16_t product;
  std::vector<Bytes> reads;
  const char* events;
};

std::string Decode(const DecoderCase& c) {
  const PedalModel* model = FindPedalModel(c.vendor, c.product);
  // An unknown device gets a text of its own, which lets the keyboard row expect it.
  if (model == nullptr) return "no model";
  // One decoder serves all reads of a row, since an event is a difference from the report before.
  ReportDecoder decoder(*model);
  std::string text;
  for (std::size_t i = 0; i < c.reads.size(); ++i) {
    // The bar is added even where a read makes no event, so silence shows: three equal reads and a
    // release give "+middle|||-middle".
    if (i > 0) text += '|';
    text += Describe(decoder.Read(c.reads[i]));
  }
  return text;
}

TEST(ReportDecoder, ChangesFromTheReportBeforeArePressesAndReleases) {
  // In the chord row, 5 is left and right (1 + 4). Going to 4 releases left, going to 6 adds
  // middle (2), and 0 releases middle and right. Reads of a wrong length leave the state alone, so
  // the {2, 0} after them is a plain press.
  const DecoderCase cases[] = {
      // VEC Infinity: two bytes, the pedals in the low bits of the first.
      {"vec each pedal", 0x05f3, 0x00ff, {{1, 0}, {0, 0}, {2, 0}, {0, 0}, {4, 0}, {0, 0}},
       "+left|-left|+middle|-middle|+right|-right"},
      {"vec held repeats nothing", 0x05f3, 0x00ff, {{2, 0}, {2, 0}, {2, 0}, {0, 0}}, "+middle|||-middle"},
      {"vec chord and roll", 0x05f3, 0x00ff, {{5, 0}, {4, 0}, {6, 0}, {0, 0}},
       "+left +right|-left|+middle|-middle -right"},
      {"vec several reports in one read", 0x05f3, 0x00ff, {{1, 0, 0, 0, 2, 0}, {0, 0}}, "+left -left +middle|-middle"},
      {"vec other lengths ignored whole", 0x05f3, 0x00ff, {{1}, {1, 0, 0}, {}, {2, 0}}, "|||+middle"},
      {"vec bits of no pedal", 0x05f3, 0x00ff, {{0xf8, 0xff}, {0xfa, 0x00}}, "|+middle"},
      // Philips and Grundig: one report a read, the pedals in byte 0.
      {"philips four pedals", 0x0911, 0x1844, {{0x01}, {0x03}, {0x0f}, {0x08}, {0x00}},
       "+left|+middle|+right +fourth|-left -middle -right|-fourth"},
      {"philips 2330 longer report", 0x0911, 0x091a, {{0x04, 0x00, 0x00}, {0x00, 0x00, 0x00}}, "+right|-right"},
      {"grundig three pedals", 0x15d8, 0x0024, {{0x02}, {0x0a}, {0x00}}, "+middle||-middle"},
      {"a keyboard", 0x046d, 0xc31c, {{1, 0}}, "no model"},
  };
  for (const DecoderCase& c : cases) EXPECT_EQ(Decode(c), c.events) << c.name;
}

TEST(ReportDecoder, LettingGoReleasesEveryPedalStillDownOnce) {
  ReportDecoder decoder(*FindPedalModel(0x05f3, 0x00ff));
  decoder.Read(Bytes{0x05, 0x00});
  EXPECT_EQ(Describe(decoder.ReleaseAll()), "-left -right");
  // The first call cleared the held state, so a second has nothing to release; this is also why
  // the same pedal counts as newly pressed below.
  EXPECT_EQ(Describe(decoder.ReleaseAll()), "");
  EXPECT_FALSE(decoder.IsDown(PedalPlace::Left));
  // Pressed again after a replug, it is a press.
  EXPECT_EQ(Describe(decoder.Read(Bytes{0x01, 0x00})), "+left");
}

TEST(PedalModels, EveryModelHasItsOwnIdsAndItsPedalsInsideItsReport) {
  for (const PedalModel& model : kPedalModels) {
    SCOPED_TRACE(std::string(model.name));
    // Compares addresses: if two entries shared their ids, the lookup could return just one of
    // them and the other would fail here.
    EXPECT_EQ(FindPedalModel(model.vendor, model.product), &model);
    EXPECT_LE(model.pedalCount, kPedalPlaces);
    for (std::size_t i = 0; i < model.pedalCount; ++i) {
      // A mask of 0 selects no bit, so such a pedal could not register a press.
      EXPECT_NE(model.pedals.at(i).mask, 0);
      // A length of 0 sets no bound to check the byte against. Otherwise the index must be below
      // the length: a two-byte report has bytes 0 and 1.
      if (model.reportLength != 0) {
        EXPECT_LT(model.pedals.at(i).byte, model.reportLength);
      }
    }
  }
}

}  // namespace
}  // namespace mirelda
