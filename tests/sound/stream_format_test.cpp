// Reading sounds.dat: the stream's typed values, the items, the RIFF images,
// and the loader's messages for damaged files.
#include "sound/stream_format.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "sound/little_endian.h"
#include "sound/wave.h"

namespace {

using namespace sound;

// Wraps chunk bytes in a RIFF header whose size field counts "WAVE" plus the chunks, so Image("")
// is 12 bytes with a size of 4.
std::string Image(std::string_view chunks) {
  std::string image = "RIFF";
  AppendU32(image, static_cast<std::uint32_t>(4 + chunks.size()));
  image += "WAVE";
  image += chunks;
  return image;
}

// Builds one chunk as its id, a 4-byte payload size and the payload, with no pad byte after an odd
// payload: Chunk("LIST", "abc") is 11 bytes, which the odd-chunk case below relies on.
std::string Chunk(std::string_view id, std::string_view payload) {
  std::string chunk(id);
  AppendU32(chunk, static_cast<std::uint32_t>(payload.size()));
  chunk += payload;
  return chunk;
}

// A stream whose root holds the given raw list of items.
std::string Library(std::string_view raw_items, std::string_view prefix = "") {
  // The root object is written as the signature, the optional prefix, the class name, an empty
  // object name and the "List" property whose collection value holds the items, and three zero
  // bytes follow the items as terminators.
  std::string out = "TPF0";
  out += prefix;
  stream::ShortString(out, "TWaveCollectionComponent");
  stream::ShortString(out, "");
  stream::ShortString(out, "List");
  out += static_cast<char>(stream::kCollection);
  out += raw_items;
  out += std::string("\0\0\0", 3);
  return out;
}

// A property is its name as a short string, followed by a type byte and a value built with Typed.
std::string Property(std::string_view name, std::string_view typed_value) {
  std::string out;
  stream::ShortString(out, name);
  out += typed_value;
  return out;
}

std::string Typed(stream::Type type, std::string_view payload = "") {
  return static_cast<char>(type) + std::string(payload);
}

// Turns the loader's base::Error into its text so the cases can compare messages. A stream that
// loads gives "no error", and an exception of any other type escapes to the test.
std::string Message(std::string_view bytes) {
  try {
    ReadSoundLibrary(bytes);
  } catch (const base::Error& error) {
    return error.what();
  }
  return "no error";
}

TEST(SoundLibraryFile, TheWriterAndReaderAgree) {
  const TWave wave{PcmFormatBlock(1, 8000, 16), std::string("\x01\x02\x03\x04", 4)};
  const std::vector<StreamItem> items = {
      {"beep", false, 0, wave.ToRiffImage()},
      {"loop", true, 3, wave.ToRiffImage()},
      {std::string(300, 'n'), false, 100000, std::nullopt},  // long name: type 12; int32
  };
  // Writing and reading back exposes any field the two sides encode differently. The third name is
  // longer than the 255 bytes a one-byte length can hold, and 100000 does not fit in 16 bits.
  const auto read = ReadSoundLibrary(WriteSoundLibrary(items));
  ASSERT_EQ(read.size(), 3u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(read[i].name, items[i].name);
    EXPECT_EQ(read[i].looped, items[i].looped);
    EXPECT_EQ(read[i].max_playing_count, items[i].max_playing_count);
    EXPECT_EQ(read[i].wave_image, items[i].wave_image);
  }
}

TEST(SoundLibraryFile, ReadsEveryStringTypePrefixesIndexesAndPropertiesInAnyOrder) {
  std::string utf16;
  for (char16_t c : std::u16string(u"snd\u010D")) AppendU16(utf16, c);  // "sndč"
  std::string wide_name = Typed(stream::kWideString);
  // The wide string's count is in UTF-16 units, so "sndč" gives 4 followed by 8 bytes. The UTF-8
  // count below is in bytes: 5 for four characters, because "š" takes two bytes.
  AppendU32(wide_name, 4);
  wide_name += utf16;
  std::string utf8_name = Typed(stream::kUtf8String);
  AppendU32(utf8_name, 5);
  utf8_name += "k\xC5\xA1x" "a";  // "kšxa"

  std::string items;
  // An item index before the item, properties in another order, a negative count.
  items += Typed(stream::kInt16, std::string("\x05\x00", 2)) + Typed(stream::kListItem) +
           Property("MaxPlayingCount", Typed(stream::kInt8, "\xFF")) +
           Property("looped", Typed(stream::kTrue)) + Property("NAME", wide_name) + '\0';
  items += Typed(stream::kListItem) + Property("Name", utf8_name) + '\0';
  items += Typed(stream::kListItem) + '\0';  // every property missing
  // A prefix byte with bit 1 set carries an integer.
  const auto read = ReadSoundLibrary(Library(items, "\xF2\x02\x07"));
  // Property names match whatever their case, and the int8 count of -1 is read as 0. Names come
  // back one byte per character, and the item with no properties gets an empty name and no wave.
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].name, "snd\xE8");
  EXPECT_TRUE(read[0].looped);
  EXPECT_EQ(read[0].max_playing_count, 0);
  EXPECT_EQ(read[1].name, "k\x9Axa");
  EXPECT_EQ(read[2].name, "");
  EXPECT_FALSE(read[2].wave_image.has_value());
}

TEST(SoundLibraryFile, DamagedStreamsGiveTheLoadersMessages) {
  const std::string good = WriteSoundLibrary({{"beep", false, 0, Image("")}});
  // Both of these items declare a length far beyond the bytes that follow, and the loader has to
  // report each one as a read error.
  std::string huge_binary = Typed(stream::kListItem) + Property("Wave.WAVE", Typed(stream::kBinary));
  AppendU32(huge_binary, 0xFFFFFFF0u);
  std::string huge_wide = Typed(stream::kListItem) + Property("Name", Typed(stream::kWideString));
  AppendU32(huge_wide, 0x7FFFFFFFu);
  // The cases: an empty input and a wrong signature give a format error, and a lone signature
  // gives a read error. Then come an unknown property name, each known property given a value of
  // the wrong type, and a second int8 where the item marker should follow an index.
  const struct {
    std::string bytes;
    const char* message;
  } cases[] = {
      {"", "Invalid stream format"},
      {"TPF1" + good.substr(4), "Invalid stream format"},
      {"TPF0", "Stream read error"},
      {Library(Typed(stream::kListItem) + Property("Colour", Typed(stream::kInt8, "\x01")) + '\0'),
       "Property Colour does not exist"},
      {Library(Typed(stream::kListItem) + Property("Name", Typed(stream::kInt8, "\x01")) + '\0'),
       "Invalid property value"},
      {Library(Typed(stream::kListItem) + Property("Looped", Typed(stream::kInt8, "\x01")) + '\0'),
       "Invalid property value"},
      {Library(Typed(stream::kListItem) + Property("MaxPlayingCount", Typed(stream::kTrue)) + '\0'),
       "Invalid property value"},
      {Library(Typed(stream::kListItem) + Property("Wave.WAVE", Typed(stream::kString, "\x01x")) +
               '\0'),
       "Invalid property value"},
      {Library(Typed(stream::kInt8, "\x01") + Typed(stream::kInt8)), "Invalid property value"},
      {Library(huge_binary), "Stream read error"},
      {Library(huge_wide), "Stream read error"},
  };
  for (const auto& c : cases) EXPECT_EQ(Message(c.bytes), c.message) << testing::PrintToString(c.bytes);
  // Cut off anywhere, the good file is a read error (or, at the start, a bad signature).
  for (std::size_t length = 0; length < good.size(); ++length) {
    // Every proper prefix of a valid file, from 0 bytes up, has to fail. Prefixes shorter than the
    // signature may be rejected as a bad format instead of a short read.
    const std::string message = Message(good.substr(0, length));
    EXPECT_TRUE(message == "Stream read error" || message == "Invalid stream format") << length;
  }
}

TEST(WaveImage, ChunksAreReadAsTheyStand) {
  const std::string format = PcmFormatBlock(1, 8000, 8);
  // An odd-sized chunk before "data" is followed directly by the next one.
  const TWave odd = TWave::FromRiffImage(
      Image(Chunk("LIST", "abc") + Chunk("fmt ", format) + Chunk("data", "12345")));
  // The 3-byte "LIST" payload has no padding, so the reader must find "fmt " at the very next
  // byte. Skipping a pad byte would misplace every later chunk.
  EXPECT_EQ(odd.format_block, format);
  EXPECT_EQ(odd.samples, "12345");
  // A trailing partial header ends the chunks.
  EXPECT_EQ(TWave::FromRiffImage(Image(Chunk("fmt ", format) + Chunk("data", "xy") + "dat")).samples,
            "xy");
  // The last of several chunks counts.
  EXPECT_EQ(TWave::FromRiffImage(Image(Chunk("data", "1") + Chunk("data", "22"))).samples, "22");
  // No data chunk: no samples.
  EXPECT_TRUE(TWave::FromRiffImage(Image(Chunk("fmt ", format))).samples.empty());
  // Format() parses the stored format block back into the channel count, rate and sample width
  // that PcmFormatBlock was given.
  const auto parsed = odd.Format();
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->channels, 1);
  EXPECT_EQ(parsed->samples_per_second, 8000u);
  EXPECT_EQ(parsed->bits_per_sample, 8);
}

TEST(WaveImage, BadImagesAreRefused) {
  const struct {
    std::string image;
    const char* message;
  } cases[] = {
      {std::string("RIFF\0\0\0\0WAVX", 12), "Wave is invalid"},
      {std::string("RIFX\0\0\0\0WAVE", 12), "Wave is invalid"},
      {"RIFF", "Wave is invalid"},
      {Image(Chunk("data", "abc").substr(0, 10)), "Stream read error"},  // data past the end
      {Image(Chunk("fmt ", "abcdef").substr(0, 12)), "Stream read error"},
  };
  for (const auto& c : cases) {
    try {
      // The last two images are built with Image around truncated chunks. The RIFF size therefore
      // matches the bytes present, and only the inner chunk size runs past the end (3 with 2 bytes
      // left, 6 with 4 left), so the error is a read error and not "Wave is invalid".
      TWave::FromRiffImage(c.image);
      // Reached only when the image was accepted without an exception.
      ADD_FAILURE() << "accepted " << testing::PrintToString(c.image);
    } catch (const base::Error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
