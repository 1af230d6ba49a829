/*
 * Tests readTsFile on small documents held in memory, plus one path that cannot be opened. read()
 * wraps message elements in a complete file and parses it, and message() builds one such element.
 * The tests cover texts that must survive unchanged, extra elements that must be ignored, and
 * input that must end in a TsError.
 */
#include "toolkit/l10n/generator/ts_file.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace toolkit::l10n_gen {
namespace {

TsFile read(const QString& messages, const QString& language = QStringLiteral("de")) {
  // Passing both values in one arg() call replaces them in a single pass, so a "%1" within the
  // messages would stay as it is.
  QByteArray xml = QStringLiteral(
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                       "<TS version=\"2.1\" language=\"%1\" sourcelanguage=\"en\">\n<context>\n"
                       "    <name>AppL10n</name>\n%2</context>\n</TS>\n")
                       .arg(language, messages)
                       .toUtf8();
  // The buffer works on `xml` itself and does not own it, so `xml` has to outlive the read.
  QBuffer buffer(&xml);
  buffer.open(QIODevice::ReadOnly);
  return readTsFile(buffer, QStringLiteral("morvane_de.ts"));
}

// `translation` is the whole element with its tags, so a case can add attributes, leave it
// unclosed or omit it. Values go in unescaped: an ampersand in a text must be written as an
// entity.
QString message(const QString& id, const QString& source, const QString& translation) {
  return QStringLiteral("    <message id=\"%1\">\n        <source>%2</source>\n        %3\n    </message>\n")
      .arg(id, source, translation);
}

// Covers trailing spaces, named entities, characters written directly and a numeric reference: the
// a0 reference before the question mark must arrive as U+00A0, not as an ordinary space.
TEST(TsFileTest, KeepsTextsExactlyAsWritten) {
  const TsFile file = read(
      message("noAccount", "Don&apos;t have an account? ", "<translation>Noch kein Konto? </translation>") +
      message("connecting", "Connecting…", "<translation>Verbinden…</translation>") +
      message("adBlocking", "Ad &amp; Tracker Blocking", "<translation>Werbe- &amp; Tracker-Blocker</translation>") +
      message("forgot", "Forgot password?", "<translation>Mot de passe oublié&#xa0;?</translation>"));
  EXPECT_EQ(file.language, QStringLiteral("de"));
  // ASSERT ends the test here on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(file.messages.size(), 4u);
  EXPECT_EQ(file.messages[0].id, QStringLiteral("noAccount"));
  EXPECT_EQ(file.messages[0].source, QStringLiteral("Don't have an account? "));
  EXPECT_EQ(file.messages[0].translation, QStringLiteral("Noch kein Konto? "));
  EXPECT_EQ(file.messages[1].translation, QString::fromUtf8("Verbinden\u2026"));
  EXPECT_EQ(file.messages[2].source, QStringLiteral("Ad & Tracker Blocking"));
  EXPECT_EQ(file.messages[3].translation, QString::fromUtf8("Mot de passe oubli\u00e9\u00a0?"));
}

// Places the extra elements before, between and after the ones that matter, so skipping has to
// work at each position and resume at the right sibling.
TEST(TsFileTest, IgnoresWhatLinguistAddsAroundTheTexts) {
  const TsFile file =
      read(QStringLiteral("    <message id=\"go\">\n"
                          "        <location filename=\"speed_test.cpp\" line=\"12\"/>\n"
                          "        <source>Go</source>\n"
                          "        <comment>start button</comment>\n"
                          "        <extracomment>Shown in capitals.</extracomment>\n"
                          "        <translatorcomment>kurz halten</translatorcomment>\n"
                          "        <translation>Los</translation>\n"
                          "    </message>\n"));
  ASSERT_EQ(file.messages.size(), 1u);
  EXPECT_EQ(file.messages[0].source, QStringLiteral("Go"));
  EXPECT_EQ(file.messages[0].translation, QStringLiteral("Los"));
}

TEST(TsFileTest, RefusesWhatCannotBecomeAFinishedTable) {
  // Expected texts are fragments, so most cases need not spell out path and line. The empty
  // unfinished translation must be reported as unfinished, which holds because the type is checked
  // before the text. The last case leaves its element open; the XML reader's own wording is not
  // pinned, and only the path is expected.
  const std::pair<QString, const char*> cases[] = {
      {message("go", "Go", "<translation type=\"unfinished\">Los</translation>"), "the translation is unfinished"},
      {message("go", "Go", "<translation type=\"unfinished\"></translation>"), "the translation is unfinished"},
      {message("go", "Go", "<translation type=\"vanished\">Los</translation>"), "the translation is vanished"},
      {message("go", "Go", "<translation type=\"obsolete\">Los</translation>"), "the translation is obsolete"},
      {message("go", "Go", "<translation></translation>"), "\"go\" has an empty translation"},
      {message("go", "Go", "<translation>   </translation>"), "\"go\" has an empty translation"},
      {message("go", "Go", ""), "\"go\" has an empty translation"},
      {message("go", "", "<translation>Los</translation>"), "\"go\" has no source text"},
      {QStringLiteral("<message><source>Go</source><translation>Los</translation></message>"), "needs an id"},
      {message("go now", "Go", "<translation>Los</translation>"), "needs an id that is a name"},
      {message("go", "Go", "<translation>Los</translation>") + message("go", "Go", "<translation>Los</translation>"),
       "\"go\" appears twice"},
      {QStringLiteral("<message id=\"go\" numerus=\"yes\"><source>Go</source>"
                      "<translation><numerusform>Los</numerusform></translation></message>"),
       "plural forms are not supported"},
      {message("go", "Go", "<translation variants=\"yes\"><lengthvariant>Los</lengthvariant></translation>"),
       "only plain text is supported"},
      {message("go", "Go", "<translation>Los"), "morvane_de.ts:"},
  };
  for (const auto& [messages, expected] : cases) {
    try {
      read(messages);
      // Reached only when read() accepts the input. Without it such a case would pass unnoticed,
      // since the checks sit in the catch block. ADD_FAILURE does not stop the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "read: " << messages.toStdString();
    } catch (const TsError& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos)
          << error.what() << "\nexpected: " << expected;
    }
  }
}

// The fixture then holds an empty language attribute, which the reader treats just like a missing
// one.
TEST(TsFileTest, RefusesAFileWithoutItsLanguage) {
  EXPECT_THROW(read(message("go", "Go", "<translation>Los</translation>"), QString()), TsError);
}

TEST(TsFileTest, RefusesAnotherKindOfFile) {
  // This is well-formed XML, so the refusal must come from the check of the root element's name
  // and not from a parse error.
  QByteArray xml = "<?xml version=\"1.0\"?><resources><string name=\"go\">Go</string></resources>";
  QBuffer buffer(&xml);
  buffer.open(QIODevice::ReadOnly);
  EXPECT_THROW(readTsFile(buffer, QStringLiteral("strings.xml")), TsError);
}

// Opening fails before any XML is read, so this error comes from the overload that takes a path
// and has no line number.
TEST(TsFileTest, NamesTheFileItCannotOpen) {
  try {
    readTsFile(QStringLiteral("/nonexistent/morvane_xx.ts"));
    ADD_FAILURE();
  } catch (const TsError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/morvane_xx.ts"), std::string::npos);
  }
}

}  // namespace
}  // namespace toolkit::l10n_gen
