// Little-endian integers in byte strings.
#pragma once

#include <cstdint>
#include <string>

namespace sound {

// p must point at two readable bytes. Each byte is cast to unsigned char first so a byte above 127
// is not sign-extended; for example, bytes 0x34, 0x12 give 0x1234.
inline std::uint16_t ReadU16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) |
                                    static_cast<unsigned char>(p[1]) << 8);
}

inline std::uint32_t ReadU32(const char* p) {
  return static_cast<std::uint32_t>(ReadU16(p)) | static_cast<std::uint32_t>(ReadU16(p + 2)) << 16;
}

inline void AppendU16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// The low half is written first, so 0x12345678 appends 78 56 34 12.
inline void AppendU32(std::string& out, std::uint32_t value) {
  AppendU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  AppendU16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace sound
