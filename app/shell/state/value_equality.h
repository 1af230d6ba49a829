#pragma once

// Value equality for models, events and states. A type compares by its
// equality fields, an ordered list of some or all of its members:
//
//   struct LoginRequested {
//     std::string email;
//     std::string password;
//     bool operator==(const LoginRequested&) const = default;  // or explicit, over those fields
//     std::size_t hash() const { return morvane::hashFields(email, password); }
//   };
//   template <> struct std::hash<LoginRequested> : morvane::ValueHash {};
//
// Equal values have equal hashes as long as hash() lists exactly the fields
// that operator== compares. A type with no fields (`hashFields()`) equals every
// value of its type. Alternatives of one family are a std::variant: two values
// are equal when they are of the same alternative with equal fields.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

namespace morvane {

template <typename T>
std::size_t hashValue(const T& value);

namespace detail {

template <typename T>
concept HasHashMember = requires(const T& value) {
  { value.hash() } -> std::convertible_to<std::size_t>;
};

template <typename T>
concept StdHashable = requires(const T& value) {
  { std::hash<T>{}(value) } -> std::convertible_to<std::size_t>;
};

template <typename T>
concept QtHashable = requires(const T& value) {
  { qHash(value, std::size_t{0}) } -> std::convertible_to<std::size_t>;
};

template <typename T>
inline constexpr bool isOptional = false;
template <typename T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <typename T>
inline constexpr bool isVariant = false;
template <typename... Alternatives>
inline constexpr bool isVariant<std::variant<Alternatives...>> = true;

template <typename T>
concept TupleLike = requires { std::tuple_size<T>::value; };

// Unordered containers compare by contents whatever their iteration order.
template <typename T>
concept UnorderedRange = std::ranges::input_range<T> && requires { typename T::hasher; };

inline std::size_t mix(std::size_t value) {
  std::uint64_t x = value;
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return static_cast<std::size_t>(x);
}

inline void combine(std::size_t& seed, std::size_t value) {
  seed ^= mix(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace detail

// The hash of several fields in order; std::hash-able values, types with a
// hash() member, optionals, variants, pairs, tuples and containers (by
// contents) all count as fields.
template <typename... Fields>
std::size_t hashFields(const Fields&... fields) {
  std::size_t seed = sizeof...(Fields);
  (detail::combine(seed, hashValue(fields)), ...);
  return seed;
}

template <typename T>
std::size_t hashValue(const T& value) {
  if constexpr (detail::HasHashMember<T>) {
    return value.hash();
  } else if constexpr (detail::StdHashable<T>) {
    return std::hash<T>{}(value);
  } else if constexpr (detail::isOptional<T>) {
    return value ? hashFields(true, *value) : hashFields(false);
  } else if constexpr (detail::isVariant<T>) {
    return std::visit([&](const auto& alternative) { return hashFields(value.index(), alternative); },
                      value);
  } else if constexpr (detail::TupleLike<T>) {
    return std::apply([](const auto&... items) { return hashFields(items...); }, value);
  } else if constexpr (detail::UnorderedRange<T>) {
    std::size_t sum = 0;
    std::size_t count = 0;
    for (const auto& item : value) {
      sum += detail::mix(hashValue(item));
      ++count;
    }
    return hashFields(count, sum);
  } else if constexpr (std::ranges::input_range<T>) {
    std::size_t seed = 0;
    std::size_t count = 0;
    for (const auto& item : value) {
      detail::combine(seed, hashValue(item));
      ++count;
    }
    return hashFields(count, seed);
  } else if constexpr (detail::QtHashable<T>) {
    return qHash(value, std::size_t{0});
  } else {
    static_assert(sizeof(T) == 0, "no hash for this field type: give it a hash() member");
  }
}

// A hasher for unordered containers and std::hash specialisations.
struct ValueHash {
  template <typename T>
  std::size_t operator()(const T& value) const {
    return hashValue(value);
  }
};

}  // namespace morvane
