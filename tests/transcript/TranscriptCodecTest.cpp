/*
 * Checks the way from file bytes to text and back. Decoding cuts at the first zero byte, turns
 * line breaks into LF, and gives UTF-8 text together with the encoding it found, either UTF-8 or,
 * when the bytes are not valid UTF-8, Latin-1. Encoding takes that text and encoding and writes CR
 * LF breaks, in one call or piece by piece through an encoder that remembers a CR at the end of a
 * piece. Fixed rows cover the rules one at a time, and random bytes are then compared with a
 * simple model of what a save must give.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "transcript/TranscriptCodec.h"

namespace mirelda {
namespace {

using namespace std::string_literals;

// File bytes, the text they decode to, and the bytes a save writes. The last differ from the first
// where a break was a lone CR or LF, or where a zero byte cut the text.
struct RoundTripCase {
  const char* name;
  std::string bytes;
  std::string text;
  TextEncoding encoding;
  std::string savedBytes;
};

TEST(TranscriptCodecTest, FileBytesBecomeTextAndTextBecomesTheSameBytes) {
  const auto U = TextEncoding::Utf8;
  const auto L = TextEncoding::Latin1;
  // Rows holding a zero byte need the s suffix, since a plain literal would end there. One byte
  // that is not valid UTF-8 makes the whole text Latin-1, so in "\xC3\xA9 \xE9" even the valid
  // pair becomes two characters.
  const RoundTripCase cases[] = {
      {"CR LF", "a\r\nb", "a\nb", U, "a\r\nb"},
      {"lone CR", "a\rb", "a\nb", U, "a\r\nb"},
      {"lone LF", "a\nb", "a\nb", U, "a\r\nb"},
      {"LF CR is two breaks", "a\n\rb", "a\n\nb", U, "a\r\n\r\nb"},
      {"mixed", "\r\r\na\n\n\r\n\rb\r", "\n\na\n\n\n\nb\n", U, "\r\n\r\na\r\n\r\n\r\n\r\nb\r\n"},
      {"final break kept, none added", "a\r\n", "a\n", U, "a\r\n"},
      {"no final break", "a\r\nb", "a\nb", U, "a\r\nb"},
      {"empty", "", "", U, ""},
      {"zero byte ends the text", "ab\0c\xFF\xFE"s, "ab", U, "ab"},
      {"zero byte first", "\0abc"s, "", U, ""},
      {"UTF-8", "zo\xC3\xAB \xE2\x82\xAC\r\n\xF0\x9F\x8E\xA4", "zo\xC3\xAB \xE2\x82\xAC\n\xF0\x9F\x8E\xA4", U,
       "zo\xC3\xAB \xE2\x82\xAC\r\n\xF0\x9F\x8E\xA4"},
      {"UTF-8 byte-order mark is a character", "\xEF\xBB\xBFhi\n", "\xEF\xBB\xBFhi\n", U, "\xEF\xBB\xBFhi\r\n"},
      {"Latin-1", "caf\xE9\r\n\xA0\x85\xFF", "caf\xC3\xA9\n\xC2\xA0\xC2\x85\xC3\xBF", L, "caf\xE9\r\n\xA0\x85\xFF"},
      {"invalid UTF-8 is Latin-1 throughout", "\xC3\xA9 \xE9", "\xC3\x83\xC2\xA9 \xC3\xA9", L, "\xC3\xA9 \xE9"},
      {"Latin-1 only before the zero byte", "\xE9\0\xC3\xA9"s, "\xC3\xA9", L, "\xE9"},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedTranscript decoded = DecodeTranscript(c.bytes);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.encoding, c.encoding);
    const EncodedTranscript encoded = EncodeTranscript(decoded.text, decoded.encoding);
    EXPECT_EQ(encoded.bytes, c.savedBytes);
    EXPECT_EQ(encoded.encoding, c.encoding);

    // Passes a temporary string instead of a named one. Both ways must give the same text and
    // encoding.
    const DecodedTranscript inPlace = DecodeTranscript(std::string(c.bytes));
    EXPECT_EQ(inPlace.text, c.text);
    EXPECT_EQ(inPlace.encoding, c.encoding);
    // Saved in two pieces, cut anywhere between characters: the same bytes.
    const std::string& text = decoded.text;
    // Runs up to and including the size, so an empty first piece and an empty last piece are both
    // tried.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      // Bytes of the form 10xxxxxx continue a character. The encoder is given whole characters, so
      // a cut before such a byte, as at 1 in "\xC3\xA9", is left out.
      if (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) continue;
      // A new encoder for each cut, because it carries state from one piece to the next.
      TranscriptEncoder encoder(decoded.encoding);
      std::string pieces;
      encoder.Encode(std::string_view(text).substr(0, cut), pieces);
      encoder.Encode(std::string_view(text).substr(cut), pieces);
      EXPECT_EQ(pieces, c.savedBytes) << "cut at " << cut;
    }
  }
  // An empty view may carry no data pointer at all.
  EXPECT_EQ(DecodeTranscript(std::string_view()).text, "");
  EXPECT_EQ(EncodeTranscript(std::string_view(), TextEncoding::Latin1).bytes, "");
}

TEST(TranscriptCodecTest, ACrLfSplitBetweenPiecesIsOneLineBreak) {
  TranscriptEncoder encoder(TextEncoding::Utf8);
  std::string bytes;
  // "a\r" writes a full CR LF at once, and the LF that starts the next piece is swallowed. The
  // second "\n" is then a break of its own. The empty piece after "b\r" must not make the encoder
  // forget the CR, or "\nc\r" would add a break.
  for (const char* piece : {"a\r", "\n", "\n", "b\r", "", "\nc\r"}) encoder.Encode(piece, bytes);
  EXPECT_EQ(bytes, "a\r\n\r\nb\r\nc\r\n");
}

TEST(TranscriptCodecTest, Utf8IsValidatedStrictly) {
  // The rows sit at the edges of what UTF-8 allows. An overlong form uses more bytes than the
  // character needs: E0 9F BF would be U+07FF, which fits in two. ED A0 80 would be the surrogate
  // U+D800, and F4 90 80 80 would be U+110000.
  const struct {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"highest two-byte", "\xDF\xBF", true},
      {"last before surrogates", "\xED\x9F\xBF", true},
      {"first after surrogates", "\xEE\x80\x80", true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"overlong two-byte", "\xC0\xAF", false},
      {"overlong C1", "\xC1\xBF", false},
      {"overlong three-byte", "\xE0\x9F\xBF", false},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"F5 lead", "\xF5\x80\x80\x80", false},
      {"lone continuation", "a\x80", false},
      {"truncated at the end", "\xE2\x82", false},
      {"truncated by ASCII", "\xE2\x82x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    // Decoding must draw the same line as the validator, with Latin-1 for everything it refuses.
    EXPECT_EQ(DecodeTranscript(c.bytes).encoding, c.valid ? TextEncoding::Utf8 : TextEncoding::Latin1);
  }
}

TEST(TranscriptCodecTest, TextIsWrittenInThePreferredEncodingOnlyWhenEveryCharacterFits) {
  // The encoding is chosen for the text as a whole. The euro sign, U+20AC, lies above Latin-1's
  // last character, U+00FF, so the accented letter beside it is written as two UTF-8 bytes too.
  const struct {
    const char* name;
    std::string text;
    TextEncoding preferred;
    std::string bytes;
    TextEncoding written;
  } cases[] = {
      {"Latin-1 fits", "\xC3\xA9\xC2\xA0", TextEncoding::Latin1, "\xE9\xA0", TextEncoding::Latin1},
      {"euro sign does not fit Latin-1", "\xC3\xA9\xE2\x82\xAC", TextEncoding::Latin1, "\xC3\xA9\xE2\x82\xAC",
       TextEncoding::Utf8},
      {"UTF-8 stays UTF-8", "\xC3\xA9", TextEncoding::Utf8, "\xC3\xA9", TextEncoding::Utf8},
      {"carriage returns in the text are line breaks", "a\r\nb\rc", TextEncoding::Utf8, "a\r\nb\r\nc",
       TextEncoding::Utf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EncodedTranscript encoded = EncodeTranscript(c.text, c.preferred);
    EXPECT_EQ(encoded.bytes, c.bytes);
    // The result names the encoding really used, which may not be the preferred one.
    EXPECT_EQ(encoded.encoding, c.written);
  }
}

// What an unedited save must give back: the bytes before the first zero byte,
// every CR LF, lone CR and lone LF written as CR LF.
std::string ExpectedSavedBytes(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      out += "\r\n";
      // Skips the LF of a pair so that it counts once: "a\r\n\nb\r" becomes "a\r\n\r\nb\r\n". In
      // "\n\r" nothing is skipped, which gives two breaks.
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      out += bytes[i];
    }
  }
  return out;
}

TEST(TranscriptCodecTest, OpeningAndSavingUneditedGivesBackTheSameBytes) {
  // Bytes that make line breaks, zero bytes, and pieces of valid and broken
  // UTF-8 sequences common, so both encodings are reached often.
  const std::string alphabet = "\r\n\0a \xC3\xA9\xE2\x82\xAC\xF0\x9F\x80\xFF\xED\xA0\xC0\xEF\xBB\xBF"s;
  // The fixed seed makes a failing round come up again at the next run with the same standard
  // library.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> length(0, 40);
  // The alphabet has 20 bytes and the range runs from 0 to 40, so 20 of the 41 values pick from it
  // and the other 21 ask for a random byte.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() * 2);
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int round = 0; round < 5000; ++round) {
    std::string bytes(static_cast<std::size_t>(length(random)), ' ');
    for (char& b : bytes) {
      const std::size_t i = pick(random);
      b = i < alphabet.size() ? alphabet[i] : static_cast<char>(anyByte(random));
    }
    SCOPED_TRACE(::testing::PrintToString(bytes));
    const DecodedTranscript decoded = DecodeTranscript(bytes);
    // This holds for either encoding: a Latin-1 byte becomes one character and goes back to the
    // same byte.
    ASSERT_EQ(EncodeTranscript(decoded.text, decoded.encoding).bytes, ExpectedSavedBytes(bytes));
    // The text handed to the text area is always valid UTF-8.
    ASSERT_TRUE(IsValidUtf8(decoded.text));
  }
}

}  // namespace
}  // namespace mirelda
