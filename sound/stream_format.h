// sounds.dat: a component stream ("TPF0") whose root object has one property,
// "List", a collection of items with Name, Looped, MaxPlayingCount and a RIFF
// WAVE image. The reader checks every length against what is left, so no file
// makes it allocate more than the file's size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

// One item as the file holds it.
struct StreamItem {
  std::string name;  // cp1250
  bool looped = false;
  int max_playing_count = 0;
  std::optional<std::string> wave_image;  // the "Wave.WAVE" binary, if present
};

// Throws base::Error with the loader's messages: "Invalid stream format",
// "Property %s does not exist", "Invalid property value", "Stream read error".
std::vector<StreamItem> ReadSoundLibrary(std::string_view bytes);

// Writes the items the way the reader reads them.
std::string WriteSoundLibrary(const std::vector<StreamItem>& items);

// The stream's building blocks, for writing and for test fixtures.
namespace stream {
enum Type : std::uint8_t {
  kListItem = 1,
  kInt8 = 2,
  kInt16 = 3,
  kInt32 = 4,
  kString = 6,
  kFalse = 8,
  kTrue = 9,
  kBinary = 10,
  kLongString = 12,
  kCollection = 14,
  kWideString = 18,
  kUtf8String = 20,
};
void ShortString(std::string& out, std::string_view text);  // at most 255 characters
void Integer(std::string& out, std::int32_t value);         // the smallest integer type
void String(std::string& out, std::string_view text);       // type 6, or 12 when long
void Binary(std::string& out, std::string_view bytes);      // type 10
}  // namespace stream

}  // namespace sound
