/*
 * Derives what an avatar shows from the user's data alone: initials from the display name, a
 * colour from the e-mail address and a darker shade of that colour. Nothing is stored, so each
 * place that draws the same user gets the same result.
 */
#include "app/components/avatar_identity.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <cstdint>

#include "app/auth/user_display_name.h"

namespace morvane {
namespace {

// The first count characters (code points, so a letter outside the basic
// plane stays whole).
QString leadingCharacters(const QString& word, int count) {
  const QList<uint> points = word.toUcs4();
  QString result;
  for (int index = 0; index < count && index < points.size(); ++index) {
    const char32_t point = points[index];
    result += QString::fromUcs4(&point, 1);
  }
  return result;
}

// 32-bit FNV-1a over the UTF-8 bytes: fixed, unlike Qt's seeded qHash.
std::uint32_t stableHash(const QString& text) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : text.toUtf8()) {
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash between platforms.
    hash ^= std::uint8_t(byte);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

QString userInitials(const User& user) {
  static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
  const QStringList words = userDisplayName(user).split(whiteSpace, Qt::SkipEmptyParts);
  if (words.isEmpty()) return QStringLiteral("?");
  // "Alpha" gives "AL". Upper-casing comes last and can lengthen the result, as "ß" becomes "SS".
  if (words.size() == 1) return leadingCharacters(words[0], 2).toUpper();
  return (leadingCharacters(words[0], 1) + leadingCharacters(words[1], 1)).toUpper();
}

QColor avatarColour(const QString& email) {
  static const std::array<QColor, 6> palette = {
      QColor::fromRgb(0x0EA5E9), QColor::fromRgb(0x7C3AED), QColor::fromRgb(0x059669),
      QColor::fromRgb(0xD97706), QColor::fromRgb(0xDC2626), QColor::fromRgb(0x0891B2),
  };
  // Reordering or resizing the palette gives existing users other colours. The address is hashed
  // as written, so a different letter case can change the colour.
  return palette[stableHash(email) % palette.size()];
}

QColor avatarShade(const QColor& colour) {
  constexpr double kKept = 0.75;
  return QColor::fromRgbF(float(colour.redF() * kKept), float(colour.greenF() * kKept),
                          float(colour.blueF() * kKept), colour.alphaF());
}

}  // namespace morvane
