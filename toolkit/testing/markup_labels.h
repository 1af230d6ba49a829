#pragma once

#include <QLabel>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace toolkit {

// The texts of the labels below `root` that Qt draws as markup: set as rich
// text, or left to Qt to guess and guessed so.
inline QStringList labelsDrawnAsMarkup(const QWidget* root) {
  QStringList found;
  for (const QLabel* label : root->findChildren<QLabel*>()) {
    const Qt::TextFormat format = label->textFormat();
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
      found << label->text();
    }
  }
  return found;
}

}  // namespace toolkit
