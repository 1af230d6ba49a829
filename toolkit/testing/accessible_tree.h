#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace toolkit {

// Whether the text holds a code point of a private-use area, as an icon
// font's glyphs are: read aloud, it means nothing.
inline bool holdsPrivateUse(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) return true;
  }
  return false;
}

// Every node of the accessible tree below `node` (itself included), depth
// first, as assistive tools walk it.
template <typename Visit>
void visitAccessibleTree(QAccessibleInterface* node, const Visit& visit, int depth = 0) {
  if (node == nullptr || !node->isValid() || depth > 64) return;
  visit(*node);
  for (int i = 0; i < node->childCount(); ++i) visitAccessibleTree(node->child(i), visit, depth + 1);
}

// "role: name" of each node below `root` whose name, description or value
// holds a private-use code point.
inline QStringList privateUseTextsIn(QWidget* root) {
  QStringList found;
  visitAccessibleTree(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface& node) {
    for (const QAccessible::Text text : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
      if (holdsPrivateUse(node.text(text))) {
        const QObject* object = node.object();
        found << QStringLiteral("%1 %2: %3")
                     .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QString())
                     .arg(int(node.role()))
                     .arg(node.text(text));
      }
    }
  });
  return found;
}

// The class names of the nodes below `root` that assistive tools would read
// as something there (not hidden) without a name to say: leaves, such as a
// glyph painted beside a text.
inline QStringList unnamedLeavesIn(QWidget* root) {
  QStringList found;
  visitAccessibleTree(QAccessible::queryAccessibleInterface(root), [&](QAccessibleInterface& node) {
    const QObject* object = node.object();
    const auto* widget = qobject_cast<const QWidget*>(object);
    if (node.childCount() > 0 || node.state().invisible || (widget && !widget->isVisible())) return;
    // A scroll bar says its role and position.
    if (node.role() == QAccessible::ScrollBar) return;
    if (node.text(QAccessible::Name).trimmed().isEmpty()) {
      found << (object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"));
    }
  });
  return found;
}

}  // namespace toolkit
