// The spoken-names table: for 256 slots, a character code and the words that
// are spoken for it. The key file of the chosen language fills it at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace speech {

class SpokenNames {
 public:
  static constexpr int kSlots = 256;

  void Set(std::uint8_t slot, std::uint8_t code, std::string spoken) {
    slots_[slot] = {code, std::move(spoken)};
  }
  // The text of the lowest-numbered slot holding the code; empty when none does
  // (slots the file did not fill hold code 0 and an empty text).
  const std::string& Lookup(std::uint8_t code) const {
    for (const Slot& slot : slots_) {
      if (slot.code == code) return slot.spoken;
    }
    return empty_;
  }
  void Clear() { slots_ = {}; }

 private:
  struct Slot {
    std::uint8_t code = 0;
    std::string spoken;
  };
  std::array<Slot, kSlots> slots_{};
  std::string empty_;
};

}  // namespace speech
