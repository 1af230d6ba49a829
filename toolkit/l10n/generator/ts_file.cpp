/*
 * Parses a Qt Linguist XML file into a TsFile in one forward pass and throws TsError at the first
 * thing a finished table cannot use. Reader descends from TS through context to message, and each
 * level consumes its whole element before returning to the one above. A Reader serves a single
 * read, because its stream position and the ids it has seen are kept in its fields.
 */
#include "toolkit/l10n/generator/ts_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace toolkit::l10n_gen {
namespace {

using namespace Qt::Literals::StringLiterals;

class Reader {
 public:
  Reader(QIODevice& device, const QString& path) : xml_(&device), path_(path) {}

  TsFile read() {
    TsFile file{path_, {}, {}};
    if (!nextChild() || xml_.name() != u"TS") fail(QStringLiteral("not a Qt Linguist file"));
    file.language = xml_.attributes().value("language"_L1).toString();
    if (file.language.isEmpty()) fail(QStringLiteral("the file names no language"));
    while (nextChild()) {
      if (xml_.name() == u"context") {
        readContext(file);
      } else {
        // Without this the next nextChild() would step into the unknown element's children instead
        // of on to its sibling.
        xml_.skipCurrentElement();
      }
    }
    return file;
  }

 private:
  void readContext(TsFile& file) {
    while (nextChild()) {
      if (xml_.name() == u"message") {
        file.messages.push_back(readMessage());
      } else {
        xml_.skipCurrentElement();
      }
    }
  }

  TsMessage readMessage() {
    TsMessage message;
    // Taken before the children are read, so that errors found later, when files are lined up,
    // point at the start of the message.
    message.line = xml_.lineNumber();
    message.id = xml_.attributes().value("id"_L1).toString();
    // The id becomes a C++ method name in the generated classes: "go" passes, "go now" does not. A
    // missing attribute reads as an empty string and fails too.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(message.id).hasMatch()) {
      fail(QStringLiteral("a message needs an id that is a name, not \"%1\"").arg(message.id));
    }
    // ids_ spans the whole file, so the same id in two contexts is also refused.
    if (ids_.contains(message.id)) fail(QStringLiteral("\"%1\" appears twice").arg(message.id));
    ids_.insert(message.id);
    if (xml_.attributes().value("numerus"_L1) == u"yes") {
      fail(QStringLiteral("\"%1\": plural forms are not supported").arg(message.id));
    }

    bool hasSource = false;
    bool hasTranslation = false;
    while (nextChild()) {
      if (xml_.name() == u"source") {
        message.source = readText(message.id);
        hasSource = true;
      } else if (xml_.name() == u"translation") {
        const QString type = xml_.attributes().value("type"_L1).toString();
        // A finished translation has no type attribute; "unfinished", "vanished" or "obsolete" is
        // refused before the text is looked at.
        if (!type.isEmpty()) fail(QStringLiteral("\"%1\": the translation is %2").arg(message.id, type));
        message.translation = readText(message.id);
        hasTranslation = true;
      } else {
        xml_.skipCurrentElement();
      }
    }
    if (!hasSource || message.source.isEmpty()) fail(QStringLiteral("\"%1\" has no source text").arg(message.id));
    // A missing element and a blank one give the same error. trimmed() serves only this test; the
    // stored text keeps its spaces.
    if (!hasTranslation || message.translation.trimmed().isEmpty()) {
      fail(QStringLiteral("\"%1\" has an empty translation").arg(message.id));
    }
    return message;
  }

  // The next child of the current element; a broken file is reported as such,
  // not as a missing element.
  bool nextChild() {
    if (xml_.readNextStartElement()) return true;
    // readNextStartElement() returns false both at the parent's end tag and on a parse error; only
    // the error state tells them apart.
    if (xml_.hasError()) fail(xml_.errorString());
    return false;
  }

  // Length variants and <byte> elements are not plain text.
  QString readText(const QString& id) {
    const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml_.hasError()) fail(QStringLiteral("\"%1\": only plain text is supported (%2)").arg(id, xml_.errorString()));
    return text;
  }

  [[noreturn]] void fail(const QString& what) {
    throw TsError(QStringLiteral("%1:%2: %3").arg(path_).arg(xml_.lineNumber()).arg(what).toStdString());
  }

  QXmlStreamReader xml_;
  QString path_;
  QSet<QString> ids_;
};

}  // namespace

TsFile readTsFile(QIODevice& device, const QString& path) { return Reader(device, path).read(); }

TsFile readTsFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw TsError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
  }
  return readTsFile(file, path);
}

}  // namespace toolkit::l10n_gen
