/*
 * Compares the texts of the language classes with each other and with fixed expectations. Texts
 * are named by pointers to AppL10n's accessors, so one loop can run a check over a whole list of
 * keys and languages. Some tests walk kAppL10nKeys for general rules such as no empty text, while
 * others hold exact wordings for chosen keys. The last test compares each translation with the
 * English one and accepts equality only where it is listed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/l10n/app_l10n_keys.h"
#include "app/l10n/app_l10n_tables.h"

namespace morvane {
namespace {

using Text = QString (AppL10n::*)() const;

// Pairs a code, used in failure messages and by languageOf, with a maker for that language's
// texts.
struct Language {
  const char* code;
  std::function<std::unique_ptr<AppL10n>()> make;
};

// The lambda returns a unique_ptr to the concrete class, which std::function converts to the base
// pointer that make promises.
template <class L>
Language language(const char* code) {
  return {code, [] { return std::make_unique<L>(); }};
}

// The order must match the columns of FixedText::texts, because the two are paired by index.
const Language kLanguages[] = {
    language<AppL10nAr>("ar"), language<AppL10nDe>("de"), language<AppL10nEn>("en"),
    language<AppL10nEs>("es"), language<AppL10nFr>("fr"), language<AppL10nHi>("hi"),
    language<AppL10nPt>("pt"), language<AppL10nRu>("ru"), language<AppL10nZh>("zh"),
};

// Makes a fresh object for each call. The temporary lives until the full expression ends, and the
// text is returned by value, so nothing refers to the object afterwards.
QString textOf(const Language& language, Text text) { return (*language.make().*text)(); }

TEST(AppL10nTextsTest, EveryKeyHasATextInEveryLanguage) {
  // The fixed count makes an added or dropped key show up here; change it together with the key
  // list.
  EXPECT_EQ(kAppL10nKeys.size(), 134u);
  for (const Language& language : kLanguages) {
    for (const AppL10nKey& key : kAppL10nKeys) {
      // Trimming first makes a text of nothing but spaces count as missing.
      EXPECT_FALSE(textOf(language, key.text).trimmed().isEmpty()) << language.code << " " << key.name;
    }
  }
}

// Columns in the order ar, de, en, es, fr, hi, pt, ru, zh.
struct FixedText {
  const char* name;
  Text text;
  // Nine columns for nine languages. A row with fewer strings still compiles, but its remaining
  // entries are null pointers, which read as empty texts and fail the comparison.
  std::array<const char*, 9> texts;
};

// The two password rules repeat the English sentence in each column on purpose, as they are not
// translated.
const FixedText kSharedTexts[] = {
    {"vpn", &AppL10n::vpn, {"VPN", "VPN", "VPN", "VPN", "VPN", "वीपीएन", "VPN", "VPN", "VPN"}},
    {"killSwitch",
     &AppL10n::killSwitch,
     {"مفتاح الإيقاف", "Kill Switch", "Kill Switch", "Kill Switch", "Kill Switch", "किल स्विच", "Kill Switch",
      "Kill Switch", "终止开关"}},
    {"ping", &AppL10n::ping, {"بينغ", "Ping", "Ping", "Ping", "Ping", "पिंग", "Ping", "Пинг", "延迟"}},
    {"upload", &AppL10n::upload, {"رفع", "Upload", "Upload", "Subida", "Envoi", "अपलोड", "Upload", "Отдача", "上传"}},
    {"download",
     &AppL10n::download,
     {"تنزيل", "Download", "Download", "Descarga", "Téléchargement", "डाउनलोड", "Download", "Загрузка", "下载"}},
    {"jitter",
     &AppL10n::jitter,
     {"التذبذب", "Jitter", "Jitter", "Inestabilidad", "Gigue", "जिटर", "Jitter", "Джиттер", "抖动"}},
    {"notifications",
     &AppL10n::notifications,
     {"الإشعارات", "Benachrichtigungen", "Notifications", "Notificaciones", "Notifications", "सूचनाएं", "Notificações",
      "Уведомления", "通知"}},
    {"passwordRuleError",
     &AppL10n::passwordRuleError,
     {"Use 8+ characters with an uppercase letter, a lowercase letter, and a number",
      "Use 8+ characters with an uppercase letter, a lowercase letter, and a number",
      "Use 8+ characters with an uppercase letter, a lowercase letter, and a number",
      "Use 8+ characters with an uppercase letter, a lowercase letter, and a number",
      "Use 8+ characters with an uppercase letter, a lowercase letter, and a number",
      "Use 8+ characters with an uppercase letter, a lowercase letter, and a number",
      "Use 8+ characters with an uppercase letter, a lowercase letter, and a number",
      "Use 8+ characters with an uppercase letter, a lowercase letter, and a number",
      "Use 8+ characters with an uppercase letter, a lowercase letter, and a number"}},
    {"passwordRuleHint",
     &AppL10n::passwordRuleHint,
     {"At least 8 characters, with one uppercase letter, one lowercase letter, and a number.",
      "At least 8 characters, with one uppercase letter, one lowercase letter, and a number.",
      "At least 8 characters, with one uppercase letter, one lowercase letter, and a number.",
      "At least 8 characters, with one uppercase letter, one lowercase letter, and a number.",
      "At least 8 characters, with one uppercase letter, one lowercase letter, and a number.",
      "At least 8 characters, with one uppercase letter, one lowercase letter, and a number.",
      "At least 8 characters, with one uppercase letter, one lowercase letter, and a number.",
      "At least 8 characters, with one uppercase letter, one lowercase letter, and a number.",
      "At least 8 characters, with one uppercase letter, one lowercase letter, and a number."}},
    {"backgroundPermissionBody",
     &AppL10n::backgroundPermissionBody,
     {"اسمح لـ Morvane VPN بالعمل في الخلفية لإعادة الاتصال بعد إعادة التشغيل أو تغيير الشبكة. وإلا قد يوقفه "
      "Android لتوفير البطارية.",
      "Erlaube Morvane VPN, im Hintergrund zu laufen, um sich nach einem Neustart oder Netzwerkwechsel neu zu "
      "verbinden. Andernfalls kann Android es zum Energiesparen pausieren.",
      "Allow Morvane VPN to run in the background so it can reconnect after a reboot or network change. Android "
      "may otherwise pause it to save battery.",
      "Permite que Morvane VPN se ejecute en segundo plano para reconectarse tras un reinicio o cambio de red. De "
      "lo contrario, Android puede pausarla para ahorrar batería.",
      "Autorisez Morvane VPN à s'exécuter en arrière-plan pour se reconnecter après un redémarrage ou un "
      "changement de réseau. Sinon, Android peut le suspendre pour économiser la batterie.",
      "Morvane VPN को बैकग्राउंड में चलने दें ताकि रीबूट या नेटवर्क बदलने के बाद पुनः कनेक्ट हो सके। अन्यथा Android इसे "
      "बैटरी बचाने के लिए रोक सकता है।",
      "Permita que o Morvane VPN seja executado em segundo plano para reconectar após reinício ou mudança de rede. "
      "Caso contrário, o Android pode pausá-lo para economizar bateria.",
      "Разрешите Morvane VPN работать в фоне, чтобы переподключаться после перезагрузки или смены сети. Иначе "
      "Android может приостановить его для экономии заряда.",
      "允许 Morvane VPN 在后台运行，以便在重启或网络更改后重新连接。否则 Android 可能会为省电而暂停它。"}},
};

TEST(AppL10nTextsTest, FixedTextsReadExactlyInEveryLanguage) {
  for (const FixedText& fixed : kSharedTexts) {
    // The index selects both the language and its column: i = 3 takes "es" and so expects "Subida"
    // for upload. A language added to kLanguages needs a column in FixedText too, or the index
    // would run past the array.
    for (size_t i = 0; i < std::size(kLanguages); ++i) {
      EXPECT_EQ(textOf(kLanguages[i], fixed.text), QString::fromUtf8(fixed.texts[i]))
          << kLanguages[i].code << " " << fixed.name;
    }
  }
}

struct OneText {
  const char* language;
  Text text;
  const char* expected;
};

// Expects a code that is in kLanguages, since the position found is dereferenced directly. qstrcmp
// compares the characters; == would compare the pointers.
const Language& languageOf(const char* code) {
  return *std::find_if(std::begin(kLanguages), std::end(kLanguages),
                       [&](const Language& language) { return qstrcmp(language.code, code) == 0; });
}

TEST(AppL10nTextsTest, SingleFixedTexts) {
  const OneText cases[] = {
      {"de", &AppL10n::themeSystem, "System"},
      {"pt", &AppL10n::signUp, "Cadastre-se"},
      {"en", &AppL10n::connecting, "Connecting\u2026"},
      {"en", &AppL10n::disconnecting, "Disconnecting\u2026"},
      {"en", &AppL10n::shareDiagnosticsDescription, "Anonymous crash reports \u2014 no personal data"},
      {"en", &AppL10n::agreeToTermsPrefix, "I agree to the "},
      {"en", &AppL10n::alreadyHaveAccount, "Already have an account? "},
      {"en", &AppL10n::dontHaveAccount, "Don't have an account? "},
  };
  for (const OneText& c : cases) {
    EXPECT_EQ(textOf(languageOf(c.language), c.text), QString::fromUtf8(c.expected)) << c.language << " " << c.expected;
  }
}

TEST(AppL10nTextsTest, ConnectingIsElevenCharactersWithOneEllipsis) {
  const QString connecting = AppL10nEn().connecting();
  // Ten letters and one ellipsis character; with three dots in its place the size would be 13.
  EXPECT_EQ(connecting.size(), 11);
  EXPECT_EQ(connecting.back(), QChar(0x2026));
}

TEST(AppL10nTextsTest, StatusTextsEndInTheEllipsisCharacterInEveryLanguage) {
  for (const Language& language : kLanguages) {
    for (const Text text : {&AppL10n::connecting, &AppL10n::disconnecting}) {
      const QString status = textOf(language, text);
      // back() needs a text that is not empty.
      EXPECT_EQ(status.back(), QChar(0x2026)) << language.code << " " << status.toStdString();
      // The check on the last character alone would miss three dots placed earlier in the text.
      EXPECT_FALSE(status.contains(u"...")) << language.code;
    }
  }
}

// These lead into a link on the same line; Chinese writes no space before the
// link to the legal pages.
TEST(AppL10nTextsTest, TextsBeforeALinkEndInOneSpace) {
  const std::pair<const char*, Text> leads[] = {
      {"agreeToTermsPrefix", &AppL10n::agreeToTermsPrefix},
      {"alreadyHaveAccount", &AppL10n::alreadyHaveAccount},
      {"dontHaveAccount", &AppL10n::dontHaveAccount},
  };
  for (const Language& language : kLanguages) {
    for (const auto& [name, text] : leads) {
      const QString lead = textOf(language, text);
      // The exception covers one text in one language; the other two Chinese leads must still end
      // in a space.
      const bool chineseTermsLead = qstrcmp(language.code, "zh") == 0 && text == &AppL10n::agreeToTermsPrefix;
      if (chineseTermsLead) {
        EXPECT_FALSE(lead.back().isSpace()) << lead.toStdString();
      } else {
        EXPECT_TRUE(lead.endsWith(u' ') && !lead.chopped(1).back().isSpace()) << language.code << " " << name;
      }
    }
  }
}

// No other text carries spaces at its ends: the translation files' layout
// never leaks into a text.
TEST(AppL10nTextsTest, NoOtherTextHasSpaceAtItsEnds) {
  for (const Language& language : kLanguages) {
    for (const AppL10nKey& key : kAppL10nKeys) {
      // These three end in a space by design and are checked by the test above.
      if (key.text == &AppL10n::agreeToTermsPrefix || key.text == &AppL10n::alreadyHaveAccount ||
          key.text == &AppL10n::dontHaveAccount) {
        continue;
      }
      const QString text = textOf(language, key.text);
      // trimmed() strips line breaks and tabs as well as spaces, at both ends, so an indented or
      // wrapped source text would differ here.
      EXPECT_EQ(text, text.trimmed()) << language.code << " " << key.name;
    }
  }
}

// Every other text is translated: a text left in English is a forgotten one.
TEST(AppL10nTextsTest, OnlyTheTextsKeptInEnglishReadAsInEnglish) {
  // Added to each language's expected set below, so the table lists only the words a language
  // shares with English.
  const std::set<std::string> rules = {"passwordRuleHint", "passwordRuleError"};
  // English has no row, since each of its texts would equal itself. Hindi's set is empty because
  // even "VPN" is written in its own script there, while French keeps "Notifications" as the same
  // word in both languages.
  const std::pair<const char*, std::set<std::string>> keptInEnglish[] = {
      {"ar", {"vpn"}},
      {"de", {"vpn", "killSwitch", "ping", "upload", "download", "jitter", "themeSystem"}},
      {"es", {"vpn", "killSwitch", "ping"}},
      {"fr", {"vpn", "killSwitch", "ping", "notifications"}},
      {"hi", {}},
      {"pt", {"vpn", "killSwitch", "ping", "upload", "download", "jitter"}},
      {"ru", {"vpn", "killSwitch"}},
      {"zh", {"vpn"}},
  };
  const AppL10nEn english;
  for (const auto& [code, kept] : keptInEnglish) {
    std::set<std::string> same;
    for (const AppL10nKey& key : kAppL10nKeys) {
      // Collects the names of the keys whose text is identical to the English one, letter for
      // letter.
      if (textOf(languageOf(code), key.text) == (english.*key.text)()) same.insert(key.name);
    }
    std::set<std::string> expected = kept;
    expected.insert(rules.begin(), rules.end());
    // Comparing whole sets works in both directions: a text newly equal to English fails, and so
    // does a listed one that has since been translated. For Russian the set must be exactly vpn,
    // killSwitch and the two password rules.
    EXPECT_EQ(same, expected) << code;
  }
}

}  // namespace
}  // namespace morvane
