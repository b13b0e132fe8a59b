/*
 * Reads and writes the sound library as a component stream: a "TPF0" signature, the root object's
 * class and object names, then a "List" collection of items, each a run of named properties ended
 * by an empty name. Reader hands out byte ranges from the input, moving a position forward, and
 * throws once a read would pass the end. ReadSoundLibrary drives ReadCollection, which calls
 * ReadItem for each item. The stream:: helpers and WriteSoundLibrary emit the same layout that the
 * reader accepts.
 */
#include "sound/stream_format.h"

#include "base/cp1250.h"
#include "base/error.h"
#include "sound/little_endian.h"

namespace sound {
namespace {

using namespace stream;

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (text::ToLowerCp1250(a[i]) != text::ToLowerCp1250(b[i])) return false;
  }
  return true;
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::string_view Take(std::uint64_t count) {
    // The position never exceeds the size, so the subtraction cannot wrap, and a count beyond what
    // is left throws instead of reading.
    if (count > bytes_.size() - position_) throw base::Error("Stream read error");
    const std::string_view taken = bytes_.substr(position_, count);
    position_ += count;
    return taken;
  }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Take(1)[0]); }
  std::uint8_t PeekByte() {
    if (position_ >= bytes_.size()) throw base::Error("Stream read error");
    return static_cast<std::uint8_t>(bytes_[position_]);
  }
  std::uint32_t U32() { return ReadU32(Take(4).data()); }
  // One length byte (0 to 255) followed by that many bytes; a zero length gives the empty name
  // that ends a property list.
  std::string_view ShortString() { return Take(Byte()); }

  // An integer value of type 2, 3 or 4, given its type byte.
  std::int32_t IntegerOfType(std::uint8_t type) {
    switch (type) {
      case kInt8: return static_cast<std::int8_t>(Byte());
      case kInt16: return static_cast<std::int16_t>(ReadU16(Take(2).data()));
      case kInt32: return static_cast<std::int32_t>(U32());
      default: throw base::Error("Invalid property value");
    }
  }

  std::string StringValue() {
    switch (const std::uint8_t type = Byte()) {
      case kString: return std::string(ShortString());
      case kLongString: return std::string(Take(U32()));
      // Each UTF-16 unit takes two bytes, and the count is widened before doubling so that a
      // length near 2^32 does not wrap in 32 bits.
      case kWideString: return WideToCp1250(Take(std::uint64_t{U32()} * 2));
      case kUtf8String: return text::Utf8ToCp1250(Take(U32()));
      default: (void)type; throw base::Error("Invalid property value");
    }
  }

  bool BooleanValue() {
    switch (Byte()) {
      case kFalse: return false;
      case kTrue: return true;
      default: throw base::Error("Invalid property value");
    }
  }

 private:
  static std::string WideToCp1250(std::string_view utf16) {
    std::string out;
    // An odd trailing byte has no partner and is dropped.
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) {
      out += text::CodePointToCp1250(ReadU16(utf16.data() + i));  // surrogates become '?'
    }
    return out;
  }

  std::string_view bytes_;
  std::uint64_t position_ = 0;
};

StreamItem ReadItem(Reader& in) {
  StreamItem item;
  while (true) {
    const std::string_view property = in.ShortString();
    // Properties may come in any order, and a repeated one overwrites the earlier value.
    if (property.empty()) return item;
    if (EqualNoCase(property, "Name")) {
      item.name = in.StringValue();
    } else if (EqualNoCase(property, "Looped")) {
      item.looped = in.BooleanValue();
    } else if (EqualNoCase(property, "MaxPlayingCount")) {
      // A negative count is clamped to 0.
      item.max_playing_count = std::max(0, in.IntegerOfType(in.Byte()));
    } else if (EqualNoCase(property, "Wave.WAVE")) {
      if (in.Byte() != kBinary) throw base::Error("Invalid property value");
      // The image is kept whole here, and TWave::FromRiffImage parses it when the collection
      // loads.
      item.wave_image = std::string(in.Take(in.U32()));
    } else {
      throw base::Error("Property " + std::string(property) + " does not exist");
    }
  }
}

std::vector<StreamItem> ReadCollection(Reader& in) {
  std::vector<StreamItem> items;
  while (true) {
    // A 0 byte ends the collection; otherwise an integer index may come before each item's
    // list-item marker.
    std::uint8_t marker = in.Byte();
    if (marker == 0) return items;
    if (marker == kInt8 || marker == kInt16 || marker == kInt32) {
      in.IntegerOfType(marker);  // an item index, not used
      marker = in.Byte();
    }
    if (marker != kListItem) throw base::Error("Invalid property value");
    items.push_back(ReadItem(in));
  }
}

}  // namespace

std::vector<StreamItem> ReadSoundLibrary(std::string_view bytes) {
  Reader in(bytes);
  // The size check makes a short file report a bad format rather than a read error from Take.
  if (bytes.size() < 4 || in.Take(4) != "TPF0") throw base::Error("Invalid stream format");
  const std::uint8_t prefix = in.PeekByte();
  // When all four high bits are set, this byte is a flags byte rather than the class name's
  // length, so it is skipped; if its bit of value 2 is set, an integer follows and is skipped too.
  if ((prefix & 0xF0) == 0xF0) {
    in.Byte();
    if ((prefix & 2) != 0) in.IntegerOfType(in.Byte());
  }
  in.ShortString();  // class name
  in.ShortString();  // object name
  std::vector<StreamItem> items;
  while (true) {
    const std::string_view property = in.ShortString();
    if (property.empty()) break;
    if (!EqualNoCase(property, "List")) {
      throw base::Error("Property " + std::string(property) + " does not exist");
    }
    if (in.Byte() != kCollection) throw base::Error("Invalid property value");
    // A second "List" property replaces the items read from the first.
    items = ReadCollection(in);
  }
  in.Byte();  // the end of the child objects
  return items;
}

namespace stream {

void ShortString(std::string& out, std::string_view text) {
  const std::size_t length = std::min<std::size_t>(text.size(), 255);
  out += static_cast<char>(length);
  out.append(text.substr(0, length));
}

// The narrowest type that holds the value is chosen: 100 is type 2 with one byte, 200 is type 3
// with two bytes, 40000 is type 4 with four bytes.
void Integer(std::string& out, std::int32_t value) {
  if (value >= -128 && value <= 127) {
    out += static_cast<char>(kInt8);
    out += static_cast<char>(value);
  } else if (value >= -32768 && value <= 32767) {
    out += static_cast<char>(kInt16);
    AppendU16(out, static_cast<std::uint16_t>(value));
  } else {
    out += static_cast<char>(kInt32);
    AppendU32(out, static_cast<std::uint32_t>(value));
  }
}

void String(std::string& out, std::string_view text) {
  // A 255-byte text still fits a length byte; 256 bytes switch to type 12 with a four-byte length.
  if (text.size() <= 255) {
    out += static_cast<char>(kString);
    ShortString(out, text);
  } else {
    out += static_cast<char>(kLongString);
    AppendU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
  }
}

void Binary(std::string& out, std::string_view bytes) {
  out += static_cast<char>(kBinary);
  AppendU32(out, static_cast<std::uint32_t>(bytes.size()));
  out.append(bytes);
}

}  // namespace stream

std::string WriteSoundLibrary(const std::vector<StreamItem>& items) {
  std::string out = "TPF0";
  stream::ShortString(out, "TWaveCollectionComponent");
  stream::ShortString(out, "");
  stream::ShortString(out, "List");
  out += static_cast<char>(stream::kCollection);
  // Each item writes Name, Looped and MaxPlayingCount, and writes Wave.WAVE only when an image is
  // present, just as the reader treats it as optional.
  for (const StreamItem& item : items) {
    out += static_cast<char>(stream::kListItem);
    stream::ShortString(out, "Name");
    stream::String(out, item.name);
    stream::ShortString(out, "Looped");
    out += static_cast<char>(item.looped ? stream::kTrue : stream::kFalse);
    stream::ShortString(out, "MaxPlayingCount");
    stream::Integer(out, item.max_playing_count);
    if (item.wave_image) {
      stream::ShortString(out, "Wave.WAVE");
      stream::Binary(out, *item.wave_image);
    }
    out += '\0';  // end of the item's properties
  }
  out += '\0';  // end of the collection
  out += '\0';  // end of the root's properties
  out += '\0';  // no child objects
  return out;
}

}  // namespace sound
