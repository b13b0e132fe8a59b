// A shared library loaded when it is first needed rather than at start-up
// (large libraries, and the libraries they bring, cost start-up time and
// memory that the first window does not need).
#pragma once

#include <string>

namespace base {

class SharedLibrary {
 public:
  // Loads it now; Loaded() says whether that worked. Never unloaded: its
  // threads and callbacks may outlive any owner.
  explicit SharedLibrary(const std::string& soname);

  bool Loaded() const { return handle_ != nullptr; }
  // The address of a function, or null.
  void* Symbol(const char* name) const;

  template <typename Pointer>
  bool Load(Pointer& function, const char* name) const {
    function = reinterpret_cast<Pointer>(Symbol(name));
    return function != nullptr;
  }

 private:
  void* handle_ = nullptr;
};

}  // namespace base
