/*
 * Builds sample pages of the app's shared components, with their states side by side for
 * comparison. Each page builder sets the shot's language, makes a ShotPage, fills its titled
 * sections and ends with a stretch that keeps them at the top. The drawer shots go another way:
 * they wrap the real AppDrawer in a DrawerShot that owns the sign-in holder and the router it
 * needs. Registration hands over the builders uncalled, so the language has to be set inside them,
 * before the widgets are given their texts.
 */
#include "app/gallery/component_shots.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <memory>

#include "app/auth/auth_bloc.h"
#include "app/components/app_drawer.h"
#include "app/components/app_text_field.h"
#include "app/components/brand_logo.h"
#include "app/components/focusable_card.h"
#include "app/components/focusable_tap_target.h"
#include "app/components/primary_button.h"
#include "app/components/shield_logo.h"
#include "app/components/terms_checkbox_row.h"
#include "app/components/user_avatar.h"
#include "app/gallery/app_looks.h"
#include "app/l10n/current_app_l10n.h"
#include "app/theme/app_colors.h"
#include "toolkit/ui/gallery/gallery_widgets.h"
#include "toolkit/ui/navigation/router.h"

namespace morvane {
namespace {

using toolkit::ui::Caption;
using toolkit::ui::GallerySection;
using toolkit::ui::labelled;
using toolkit::ui::Shot;
using toolkit::ui::ShotContext;
using toolkit::ui::TextRoles;

namespace glyph {
inline constexpr toolkit::ui::Glyph mail{0xe158};
inline constexpr toolkit::ui::Glyph lock{0xe897};
inline constexpr toolkit::ui::Glyph login{0xea77};
inline constexpr toolkit::ui::Glyph public_{0xe80b};
}  // namespace glyph

const AppL10n& texts() { return CurrentAppL10n::instance().texts(); }

User sampleUser(const QString& first, const QString& last, const QString& email) {
  User user;
  user.id = QStringLiteral("u-%1").arg(email.size());
  user.email = email;
  user.firstName = first;
  user.lastName = last;
  return user;
}

// A page of sections, in the app's background.
class ShotPage final : public QWidget {
 public:
  // The layout is installed on the page, so sections added to it become the page's children and
  // are deleted with it.
  ShotPage() { column = new QVBoxLayout(this); column->setContentsMargins(20, 20, 20, 20); column->setSpacing(16); }
  GallerySection* section(const QString& title) {
    auto* section = new GallerySection(title);
    column->addWidget(section);
    return section;
  }
  QVBoxLayout* column;

 protected:
  // The colour is looked up at paint time, so the background follows the theme in force when the
  // picture is drawn.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), AppColors::of(this).background); }
};

QWidget* buildButtons(const ShotContext& context) {
  useShotLanguage(context);
  auto* page = new ShotPage;
  GallerySection* section = page->section(QStringLiteral("PrimaryButton"));
  section->content()->addWidget(new PrimaryButton({.label = texts().signIn(), .onPressed = [] {}, .icon = glyph::login}));
  section->content()->addWidget(new PrimaryButton({.label = texts().createAccount(), .onPressed = [] {}}));
  // Same label and icon as the first button, so only the loading state sets it apart.
  section->content()->addWidget(
      new PrimaryButton({.label = texts().signIn(), .onPressed = [] {}, .loading = true, .icon = glyph::login}));
  auto* focused = new PrimaryButton({.label = texts().signIn(), .onPressed = [] {}, .icon = glyph::login});
  toolkit::ui::showFocusedInShot(focused);
  section->content()->addWidget(focused);
  // The only button here without onPressed, to set beside the ones that have a handler.
  section->content()->addWidget(new PrimaryButton({.label = texts().signUp(), .icon = glyph::login}));
  page->column->addStretch();
  return page;
}

QWidget* buildForm(const ShotContext& context) {
  useShotLanguage(context);
  auto* page = new ShotPage;
  GallerySection* section = page->section(QStringLiteral("AppTextField"));
  section->content()->addWidget(new AppTextField({.label = texts().emailAddress(),
                                                  .hint = QStringLiteral("you@example.com"),
                                                  .keyboardType = AppTextField::KeyboardType::EmailAddress,
                                                  .prefixIcon = glyph::mail}));
  auto* password = new AppTextField({.label = texts().password(), .obscure = true, .prefixIcon = glyph::lock});
  // This field and the next hold the same text, so the pair shows the masked and the plain form of
  // one value.
  password->setText(QStringLiteral("correct horse"));
  section->content()->addWidget(password);
  auto* shown = new AppTextField({.label = texts().password(), .obscure = true, .prefixIcon = glyph::lock});
  shown->setText(QStringLiteral("correct horse"));
  shown->setObscured(false);
  section->content()->addWidget(shown);
  auto* wrong = new AppTextField({.label = texts().emailAddress(), .prefixIcon = glyph::mail});
  wrong->setText(QStringLiteral("ada"));
  // The error text is set directly, so it shows without a form being submitted.
  wrong->setErrorText(texts().enterValidEmail());
  section->content()->addWidget(wrong);
  auto* focused = new AppTextField({.label = texts().firstName(), .hint = QStringLiteral("Ada")});
  toolkit::ui::showFocusedInShot(focused);
  section->content()->addWidget(focused);

  GallerySection* terms = page->section(QStringLiteral("TermsCheckboxRow"));
  for (const bool checked : {false, true}) {
    // A widget can have only one parent, so each row needs a label of its own.
    auto* label = new Caption(texts().agreeToTermsPrefix() + texts().termsOfUse(),
                              &TextRoles::bodyMedium);
    label->setWordWrap(true);
    terms->content()->addWidget(new TermsCheckboxRow(checked, [](bool) {}, label));
  }
  page->column->addStretch();
  return page;
}

QWidget* buildLogos(const ShotContext& context) {
  useShotLanguage(context);
  auto* page = new ShotPage;
  GallerySection* logos = page->section(QStringLiteral("BrandLogo, ShieldLogo"));
  // Created without a parent: addLayout below hands the row and its widgets to the section.
  auto* logoRow = new QHBoxLayout;
  logoRow->addWidget(labelled(new BrandLogo(188), QStringLiteral("BrandLogo 188")));
  // Passes an empty byte array and a null image explicitly, for the look without an animation.
  logoRow->addWidget(labelled(new BrandLogo(188, QByteArray(), QImage()), QStringLiteral("no animation")));
  logos->content()->addLayout(logoRow);
  auto* shieldRow = new QHBoxLayout;
  for (const double size : {38.0, 40.0, 96.0}) {
    // QString::arg prints a whole double without decimals, so 38.0 gives "ShieldLogo 38".
    shieldRow->addWidget(labelled(new ShieldLogo(size), QStringLiteral("ShieldLogo %1").arg(size)));
  }
  logos->content()->addLayout(shieldRow);

  GallerySection* avatars = page->section(QStringLiteral("UserAvatar"));
  auto* avatarRow = new QHBoxLayout;
  // The users step down through what an avatar can draw on: both names, a first name only, no name
  // but an address, and an address with nothing before the @. The last one has Arabic names,
  // decoded from UTF-8.
  const User users[] = {
      sampleUser("Ada", "Lovelace", "ada@example.com"),
      sampleUser("Grace", "", "grace@example.org"),
      sampleUser("", "", "x@example.net"),
      sampleUser("", "", "@example.net"),
      sampleUser(QString::fromUtf8("ليلى"), QString::fromUtf8("حسن"), "layla@example.com"),
  };
  for (const User& user : users) avatarRow->addWidget(labelled(new UserAvatar(user, 52), user.email));
  avatars->content()->addLayout(avatarRow);
  page->column->addStretch();
  return page;
}

QWidget* buildFocus(const ShotContext& context) {
  useShotLanguage(context);
  auto* page = new ShotPage;
  GallerySection* targets = page->section(QStringLiteral("FocusableTapTarget"));
  auto* targetRow = new QHBoxLayout;
  targetRow->addWidget(new FocusableTapTarget(new Caption(texts().forgotPassword(), &TextRoles::bodyMedium), [] {}));
  auto* focusedTarget =
      new FocusableTapTarget(new Caption(texts().privacyPolicy(), &TextRoles::bodyMedium), [] {});
  toolkit::ui::showFocusedInShot(focusedTarget);
  targetRow->addWidget(focusedTarget);
  targetRow->addStretch();
  targets->content()->addLayout(targetRow);

  GallerySection* cards = page->section(QStringLiteral("FocusableCard"));
  auto* cardRow = new QHBoxLayout;
  for (const bool focused : {false, true}) {
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(new toolkit::ui::GlyphView(glyph::public_, 32));
    bodyLayout->addWidget(new Caption(focused ? QStringLiteral("Oslo") : QStringLiteral("Paris"), &TextRoles::titleMedium));
    auto* card = new FocusableCard(body, [] {});
    // Only the second card, Oslo, is shown focused; the first, Paris, shows the card at rest.
    if (focused) toolkit::ui::showFocusedInShot(card);
    cardRow->addWidget(card);
  }
  cardRow->addStretch();
  cards->content()->addLayout(cardRow);
  page->column->addStretch();
  return page;
}

// The drawer's panel as the side drawer shows it, with the holders it reads.
class DrawerShot final : public QWidget {
 public:
  // The holder and the router are members initialised before the body runs, so both exist when the
  // drawer is made. The router's error builder returns a blank page, as it is given no routes.
  explicit DrawerShot(std::optional<User> user)
      : auth_(std::make_shared<ShownAuthBloc>()), router_([](toolkit::ui::Route&, const toolkit::ui::RouteError&) {
          return std::make_unique<QWidget>();
        }) {
    // Without a user nothing is emitted, so the drawer reads the holder's initial state. With one,
    // the state is set before the drawer is built.
    if (user) auth_->show(Authenticated{*user});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* drawer = new AppDrawer(auth_, router_, [] {});
    drawer->setFixedWidth(AppDrawer::kMaxWidth);
    layout->addWidget(drawer);
    layout->addStretch();
  }
  // Closes the holder while the drawer still exists, which the QWidget destructor deletes
  // afterwards.
  ~DrawerShot() override { auth_->close(); }

 private:
  // A holder put in a state for the picture; it runs no events.
  class ShownAuthBloc final : public AuthBloc {
   public:
    ShownAuthBloc() : AuthBloc(nullptr) {}
    void show(AuthState state) { emitState(std::move(state)); }
  };

  std::shared_ptr<ShownAuthBloc> auth_;
  toolkit::ui::Router router_;
};

// The flag is copied into the builder, which runs after this function has returned.
Shot drawerShot(const QString& name, bool signedIn) {
  return {name, QSize(420, 640), [signedIn](const ShotContext& context) -> QWidget* {
            useShotLanguage(context);
            return new DrawerShot(signedIn ? std::optional<User>(sampleUser(
                                                 "Ada", "Lovelace", "ada.lovelace@analytical-engine.example"))
                                           : std::nullopt);
          }};
}

}  // namespace

void registerComponentShots(toolkit::ui::ShotRegistry& registry) {
  // Each page has a size of its own; a ShotPage doesn't scroll, so a section added to a builder
  // may need a taller shot here.
  registry.addShot({QStringLiteral("components-buttons"), QSize(520, 520), buildButtons});
  registry.addShot({QStringLiteral("components-form"), QSize(520, 700), buildForm});
  registry.addShot({QStringLiteral("components-logos"), QSize(640, 620), buildLogos});
  registry.addShot({QStringLiteral("components-focus"), QSize(520, 420), buildFocus});
  registry.addShot(drawerShot(QStringLiteral("drawer-signed-in"), true));
  registry.addShot(drawerShot(QStringLiteral("drawer-signed-out"), false));
}

}  // namespace morvane
