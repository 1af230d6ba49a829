#include "app/auth/password_rule.h"

namespace morvane {
namespace {

// Written out rather than as a regular expression: "$" there also matches
// before a final line break, and "." and "\d" differ between engines.
bool isLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

}  // namespace

bool passwordRule(const QString& password) {
  constexpr qsizetype kMinimumLength = 8;
  bool lower = false;
  bool upper = false;
  bool digit = false;
  for (const QChar c : password) {
    if (isLineBreak(c)) return false;
    lower = lower || (c >= u'a' && c <= u'z');
    upper = upper || (c >= u'A' && c <= u'Z');
    digit = digit || (c >= u'0' && c <= u'9');
  }
  return password.size() >= kMinimumLength && lower && upper && digit;
}

}  // namespace morvane
