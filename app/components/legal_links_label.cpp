/*
 * Builds the consent line as rich text with two links, and makes the plain label for a row without
 * links. setTexts() writes the markup and the accessible name together; the handler then compares
 * an activated link's target with the same constants that the markup was built from. ThemeFollower
 * callbacks restyle both kinds of label.
 */
#include "app/components/legal_links_label.h"

#include "app/auth/legal_pages.h"
#include "app/components/centred_label.h"
#include "app/components/component_colours.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/controls/plain_label.h"
#include "toolkit/ui/controls/theme_follower.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

// The text is escaped because the result is parsed as HTML; the target isn't, so it must be a
// plain constant. One arg() call fills all three places, so a "%1" within the text stays as it is.
QString link(const char* target, const QString& text) {
  return QStringLiteral("<a href=\"%1\" style=\"color:%2; font-weight:600; text-decoration:none\">%3</a>")
      .arg(QLatin1String(target), component_colours::accent.name(), text.toHtmlEscaped());
}

}  // namespace

LegalLinksLabel::LegalLinksLabel(const QString& prefix, const QString& termsOfUse, const QString& privacyPolicy,
                                 QWidget* parent)
    : QLabel(parent) {
  setTextFormat(Qt::RichText);
  setWordWrap(true);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  setTexts(prefix, termsOfUse, privacyPolicy);
  connect(this, &QLabel::linkActivated, this, [](const QString& target) {
    if (target == QLatin1String(kTermsLink)) openTermsOfUse();
    if (target == QLatin1String(kPrivacyLink)) openPrivacyPolicy();
  });
  new toolkit::ui::ThemeFollower(this, [this] { restyle(); });
  restyle();
}

void LegalLinksLabel::setTexts(const QString& prefix, const QString& termsOfUse, const QString& privacyPolicy) {
  // The joining words are English in every language.
  setText(prefix.toHtmlEscaped() + link(kTermsLink, termsOfUse) + QStringLiteral(" and ") +
          link(kPrivacyLink, privacyPolicy) + QStringLiteral("."));
  // Plain text for screen readers, so nothing is escaped here. Keep its wording in step with the
  // line above.
  setAccessibleName(prefix + termsOfUse + QStringLiteral(" and ") + privacyPolicy + QStringLiteral("."));
}

void LegalLinksLabel::restyle() {
  styleLabel(this, toolkit::ui::themeOf(this).text.bodyMedium, AppColors::of(this).textSecondary);
}

QLabel* consentRowLabel(const QString& text, QWidget* parent) {
  auto* label = toolkit::ui::plainLabel(text, parent);
  label->setWordWrap(true);
  new toolkit::ui::ThemeFollower(label, [label] {
    styleLabel(label, toolkit::ui::themeOf(label).text.bodyMedium, AppColors::of(label).textSecondary);
  });
  return label;
}

}  // namespace morvane

#include "moc_legal_links_label.cpp"
