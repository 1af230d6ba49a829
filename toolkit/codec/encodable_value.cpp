/*
 * Defines the equality and the order of EncodableValue, on which EncodableMap relies for its keys
 * and Find for its lookup. Both operators compare the variant index first, and SameAlternative
 * then passes the contents to Equal or Less. Nested lists and maps lead back into the same
 * operators, so the comparison recurses to the full depth of the values.
 */
#include "toolkit/codec/encodable_value.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace toolkit {
namespace {

// Values from the wire may hold NaN. IEEE comparison would make such a value
// unequal to itself and break the strict weak order that map keys rely on, so
// every NaN counts as one value that sorts after all numbers.
template <typename F>
bool FloatEqual(F a, F b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

template <typename F>
bool FloatLess(F a, F b) {
  // Testing a first puts NaN last: 1.0 is less than NaN, NaN is not less than 1.0, and two NaNs
  // are equivalent because neither is less.
  if (std::isnan(a)) return false;
  return std::isnan(b) || a < b;
}

template <typename T>
struct IsFloatList : std::false_type {};
template <typename F>
  requires std::is_floating_point_v<F>
struct IsFloatList<std::vector<F>> : std::true_type {};

struct Equal {
  template <typename T>
  bool operator()(const T& a, const T& b) const {
    if constexpr (std::is_floating_point_v<T>) {
      return FloatEqual(a, b);
    } else if constexpr (IsFloatList<T>::value) {
      // The vector's own comparison would apply IEEE rules to the elements, so a list holding NaN
      // would differ from itself.
      return std::equal(a.begin(), a.end(), b.begin(), b.end(), FloatEqual<typename T::value_type>);
    } else if constexpr (std::is_same_v<T, EncodableList>) {
      return std::equal(a.begin(), a.end(), b.begin(), b.end());
    } else if constexpr (std::is_same_v<T, EncodableMap>) {
      return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && x.second == y.second;
      });
    } else {
      return a == b;
    }
  }
};

struct Less {
  template <typename T>
  bool operator()(const T& a, const T& b) const {
    if constexpr (std::is_floating_point_v<T>) {
      return FloatLess(a, b);
    } else if constexpr (IsFloatList<T>::value) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                          FloatLess<typename T::value_type>);
    } else if constexpr (std::is_same_v<T, EncodableList>) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    } else if constexpr (std::is_same_v<T, EncodableMap>) {
      // Maps compare as sequences of entries in key order, and a value counts only when the keys
      // are equivalent: {"a": 2} sorts before {"b": 1}, and {"a": 1} before {"a": 2}.
      return std::lexicographical_compare(
          a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            if (x.first < y.first) return true;
            if (y.first < x.first) return false;
            return x.second < y.second;
          });
    } else if constexpr (std::is_same_v<T, std::monostate>) {
      // Null has a single state, so it is never less than another null.
      return false;
    } else {
      return a < b;
    }
  }
};

// Both variants must hold the same alternative, which the callers check by index; otherwise
// std::get throws std::bad_variant_access.
template <typename Compare>
bool SameAlternative(const EncodableVariant& a, const EncodableVariant& b, Compare compare) {
  return std::visit(
      [&b, &compare](const auto& left) {
        using T = std::decay_t<decltype(left)>;
        return compare(left, std::get<T>(b));
      },
      a);
}

}  // namespace

const EncodableValue* EncodableValue::Find(const std::string& key) const {
  const auto* entries = If<EncodableMap>();
  if (entries == nullptr) return nullptr;
  // Only a string key can match, since the lookup value holds the string alternative. The returned
  // pointer refers into the map and lasts as long as that entry.
  const auto found = entries->find(EncodableValue(key));
  return found == entries->end() ? nullptr : &found->second;
}

bool operator==(const EncodableValue& a, const EncodableValue& b) {
  return a.value_.index() == b.value_.index() && SameAlternative(a.value_, b.value_, Equal{});
}

bool operator<(const EncodableValue& a, const EncodableValue& b) {
  // Numbers of different types are not compared by magnitude: int32 5 sorts before int64 3, and
  // int32 5 and int64 5 are two distinct map keys.
  if (a.value_.index() != b.value_.index()) return a.value_.index() < b.value_.index();
  return SameAlternative(a.value_, b.value_, Less{});
}

}  // namespace toolkit
