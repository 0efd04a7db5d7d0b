#pragma once
// The bytes of a member or free function pointer, for identity: events compare handlers by them,
// method tables find a method by its member pointer.

#include <cstring>
#include <type_traits>

namespace engine {

namespace detail {

// The bytes of a member or free function pointer, compared for handler identity. Two words
// hold any member function pointer in the Itanium C++ ABI.
struct CallableBytes {
  alignas(void*) unsigned char bytes[2 * sizeof(void*)] = {};

  template <typename P>
  static CallableBytes Of(P pointer) {
    static_assert(sizeof(P) <= sizeof(bytes) && std::is_trivially_copyable_v<P>);
    CallableBytes out;
    std::memcpy(out.bytes, &pointer, sizeof(P));
    return out;
  }
  template <typename P>
  P As() const {
    P pointer;
    std::memcpy(&pointer, bytes, sizeof(P));
    return pointer;
  }
  friend bool operator==(const CallableBytes& a, const CallableBytes& b) {
    return std::memcmp(a.bytes, b.bytes, sizeof(a.bytes)) == 0;
  }
};

}  // namespace detail

}  // namespace engine
