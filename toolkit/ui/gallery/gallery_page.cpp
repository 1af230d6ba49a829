/*
 * Builds the controls gallery as one widget tree and registers it, with its looks, for the screens
 * tool. Small helpers make one control each, a function per group fills a titled section with
 * them, and GalleryPage stacks the sections in two columns. Widgets are created without a parent;
 * adding them to a layout hands them to the page, which deletes them with itself. States such as
 * focus, error and busy are set by hand while building, so a picture needs no input. Each
 * interactive control needs an accessible name no other one has, which the gallery's test checks.
 */
#include "toolkit/ui/gallery/gallery_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "toolkit/ui/controls/check_box.h"
#include "toolkit/ui/controls/circular_progress.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/icon_button.h"
#include "toolkit/ui/controls/linear_progress.h"
#include "toolkit/ui/controls/list_row.h"
#include "toolkit/ui/controls/page_view.h"
#include "toolkit/ui/controls/switch.h"
#include "toolkit/ui/controls/tab_bar.h"
#include "toolkit/ui/controls/tabbed_pages.h"
#include "toolkit/ui/controls/text_button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/gallery/gallery_looks.h"
#include "toolkit/ui/gallery/gallery_widgets.h"

namespace toolkit::ui {
namespace {

namespace demo {
inline constexpr Glyph mail{0xe158};
inline constexpr Glyph lock{0xe897};
inline constexpr Glyph person{0xe7fd};
inline constexpr Glyph login{0xea77};
inline constexpr Glyph settings{0xe8b8};
inline constexpr Glyph menu{0xe5d2};
inline constexpr Glyph chevron{0xe5cc};
inline constexpr Glyph language{0xe894};
inline constexpr Glyph logout{0xe9ba};
inline constexpr Glyph shield{0xe9e0};
inline constexpr Glyph personOutline{0xe7ff};
inline constexpr Glyph search{0xe8b6};
}  // namespace demo

// The returned layout has no owner until addLayout() puts it into a section, so every caller must
// add it.
QHBoxLayout* row() {
  auto* layout = new QHBoxLayout;
  layout->setSpacing(16);
  return layout;
}

TextField* field(const QString& label, Glyph prefix = {}) {
  auto* field = new TextField;
  field->setLabel(label);
  field->setPrefixGlyph(prefix);
  return field;
}

GallerySection* textFields() {
  auto* section = new GallerySection(QStringLiteral("Text fields"));
  section->content()->addWidget(field(QStringLiteral("Email address"), demo::mail));

  TextField* focused = field(QStringLiteral("Full name"), demo::person);
  focused->setHint(QStringLiteral("Jane Doe"));
  // Marks the field instead of calling setFocus(): Qt gives keyboard focus to one widget at a
  // time, and this page has to show several focused controls in one picture.
  showFocusedInShot(focused);
  section->content()->addWidget(focused);

  TextField* password = field(QStringLiteral("Password"), demo::lock);
  password->setObscure(true);
  password->setText(QStringLiteral("hunter22"));
  section->content()->addWidget(password);

  TextField* invalid = field(QStringLiteral("Recovery email"), demo::mail);
  invalid->setText(QStringLiteral("someone.example.org"));
  // The error is set outright, not worked out from the text, so the sample address has to stay one
  // the message fits.
  invalid->setErrorText(QStringLiteral("Enter a valid email"));
  section->content()->addWidget(invalid);

  // With no label, the hint is what gives this field its accessible name, so it can't be dropped
  // or match another control's name.
  TextField* search = field(QString(), demo::search);
  search->setHint(QStringLiteral("Search countries or cities"));
  search->setClearable(true);
  search->setText(QStringLiteral("Amsterdam"));
  section->content()->addWidget(search);

  TextField* disabled = field(QStringLiteral("Disabled field"));
  disabled->setText(QStringLiteral("Not editable"));
  disabled->setEnabled(false);
  section->content()->addWidget(disabled);
  return section;
}

GallerySection* buttons() {
  auto* section = new GallerySection(QStringLiteral("Buttons"));
  auto* signIn = new FilledButton(QStringLiteral("Sign in"));
  signIn->setGlyph(demo::login);
  section->content()->addWidget(signIn);

  auto* busy = new FilledButton(QStringLiteral("Send reset link"));
  busy->setBusy(true);
  section->content()->addWidget(busy);

  auto* disabled = new FilledButton(QStringLiteral("Disabled button"));
  disabled->setEnabled(false);
  section->content()->addWidget(disabled);

  auto* focused = new FilledButton(QStringLiteral("Focused button"));
  showFocusedInShot(focused);
  section->content()->addWidget(focused);

  QHBoxLayout* texts = row();
  texts->addWidget(labelled(new TextButton(QStringLiteral("Forgot password?")), QStringLiteral("Enabled")));
  auto* unavailable = new TextButton(QStringLiteral("Unavailable"));
  unavailable->setEnabled(false);
  texts->addWidget(labelled(unavailable, QStringLiteral("Disabled")));
  auto* focusedText = new TextButton(QStringLiteral("Focused text button"));
  showFocusedInShot(focusedText);
  texts->addWidget(labelled(focusedText, QStringLiteral("Focused")));
  // The stretch takes the spare width, so the controls stay together at the start of the row.
  texts->addStretch();
  section->content()->addLayout(texts);

  QHBoxLayout* icons = row();
  icons->addWidget(labelled(new IconButton(demo::settings, QStringLiteral("Settings")),
                            QStringLiteral("Enabled")));
  icons->addWidget(
      labelled(new IconButton(demo::menu, QStringLiteral("Menu")), QStringLiteral("Enabled")));
  // Reuses the settings glyph, so its name must differ from the enabled button's "Settings".
  auto* disabledIcon = new IconButton(demo::settings, QStringLiteral("Disabled icon button"));
  disabledIcon->setEnabled(false);
  icons->addWidget(labelled(disabledIcon, QStringLiteral("Disabled")));
  auto* focusedIcon = new IconButton(demo::menu, QStringLiteral("Focused icon button"));
  showFocusedInShot(focusedIcon);
  icons->addWidget(labelled(focusedIcon, QStringLiteral("Focused")));
  icons->addStretch();
  section->content()->addLayout(icons);
  return section;
}

// Works for any control with a default constructor, an accessible name and a checked state. `name`
// is what assistive tools read and must be unique on the page; `state` is the visible caption and
// may repeat, as "Disabled" does.
template <class Toggle>
QWidget* toggle(const QString& name, const QString& state, bool checked, bool enabled,
                bool focused = false) {
  auto* control = new Toggle;
  control->setAccessibleName(name);
  control->setChecked(checked);
  control->setEnabled(enabled);
  if (focused) showFocusedInShot(control);
  return labelled(control, state);
}

GallerySection* selection() {
  auto* section = new GallerySection(QStringLiteral("Selection"));
  QHBoxLayout* switches = row();
  switches->addWidget(toggle<Switch>(QStringLiteral("Switch off"), QStringLiteral("Off"), false, true));
  switches->addWidget(toggle<Switch>(QStringLiteral("Switch on"), QStringLiteral("On"), true, true));
  // The flags are checked, enabled, focused: `false, false` is off and disabled, `true, false` is
  // on and disabled.
  switches->addWidget(toggle<Switch>(QStringLiteral("Disabled switch off"),
                                     QStringLiteral("Disabled"), false, false));
  switches->addWidget(toggle<Switch>(QStringLiteral("Disabled switch on"),
                                     QStringLiteral("Disabled on"), true, false));
  switches->addWidget(toggle<Switch>(QStringLiteral("Focused switch"), QStringLiteral("Focused"),
                                     true, true, true));
  switches->addStretch();
  section->content()->addLayout(switches);

  QHBoxLayout* boxes = row();
  boxes->addWidget(toggle<CheckBox>(QStringLiteral("Unchecked box"), QStringLiteral("Unchecked"),
                                    false, true));
  boxes->addWidget(
      toggle<CheckBox>(QStringLiteral("Checked box"), QStringLiteral("Checked"), true, true));
  boxes->addWidget(
      toggle<CheckBox>(QStringLiteral("Disabled box"), QStringLiteral("Disabled"), false, false));
  boxes->addWidget(toggle<CheckBox>(QStringLiteral("Disabled checked box"),
                                    QStringLiteral("Disabled on"), true, false));
  boxes->addWidget(toggle<CheckBox>(QStringLiteral("Focused box"), QStringLiteral("Focused"), false,
                                    true, true));
  boxes->addStretch();
  section->content()->addLayout(boxes);
  return section;
}

// An empty `value` stands for progress of unknown length. The typed pointer lets callers either
// wrap the control with labelled() or add it straight to a section.
template <class Indicator>
Indicator* indicator(const QString& name, std::optional<double> value) {
  auto* control = new Indicator;
  control->setAccessibleName(name);
  control->setValue(value);
  return control;
}

GallerySection* progress() {
  auto* section = new GallerySection(QStringLiteral("Progress"));
  QHBoxLayout* circles = row();
  // The fraction, the accessible name and the caption are written separately, so changing 0.3
  // means changing "Progress 30%" and "30 %" too.
  circles->addWidget(
      labelled(indicator<CircularProgress>(QStringLiteral("Progress 30%"), 0.3), QStringLiteral("30 %")));
  circles->addWidget(
      labelled(indicator<CircularProgress>(QStringLiteral("Progress 75%"), 0.75), QStringLiteral("75 %")));
  circles->addWidget(labelled(indicator<CircularProgress>(QStringLiteral("Loading"), std::nullopt),
                              QStringLiteral("Indeterminate")));
  circles->addStretch();
  section->content()->addLayout(circles);
  // Linear bars get a line of their own in the section, so their captions are added as separate
  // widgets above them. The pointer to member names a text role without fixing its value, so the
  // caption isn't bound to one look.
  section->content()->addWidget(new Caption(QStringLiteral("Determinate, 60 %"), &TextRoles::labelSmall));
  section->content()->addWidget(indicator<LinearProgress>(QStringLiteral("Download 60%"), 0.6));
  section->content()->addWidget(new Caption(QStringLiteral("Indeterminate"), &TextRoles::labelSmall));
  section->content()->addWidget(indicator<LinearProgress>(QStringLiteral("Connecting"), std::nullopt));
  return section;
}

QWidget* page(const QString& text) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new Caption(text, &TextRoles::bodyMedium), 0, Qt::AlignCenter);
  return page;
}

// Nothing but position pairs a tab with its page, so both lists need the same length and order.
GallerySection* tabsAndPages() {
  auto* section = new GallerySection(QStringLiteral("Tabs and pages"));
  auto* tabs = new TabBar;
  tabs->setAccessibleName(QStringLiteral("Server lists"));
  tabs->setTabs({QStringLiteral("All"), QStringLiteral("Favorites"), QStringLiteral("Recent")});
  auto* pages = new PageView;
  pages->setAccessibleName(QStringLiteral("Server pages"));
  pages->addPage(page(QStringLiteral("Every location")));
  pages->addPage(page(QStringLiteral("Your favourite locations")));
  pages->addPage(page(QStringLiteral("Where you connected lately")));
  pages->setFixedHeight(72);
  // Index 1 is the second page, so this has to come after the pages are added. The tab bar is
  // given no selection of its own here: "Favorites" shows as selected because linking brings the
  // two together on this page.
  pages->jumpToPage(1);
  linkTabsToPages(*tabs, *pages);
  showFocusedInShot(tabs);
  section->content()->addWidget(tabs);
  section->content()->addWidget(pages);
  return section;
}

ListRow* listRow(const QString& title, Glyph glyph, const QString& subtitle = {}) {
  auto* row = new ListRow(title);
  row->setLeadingGlyph(glyph);
  row->setSubtitle(subtitle);
  return row;
}

GallerySection* listRows() {
  auto* section = new GallerySection(QStringLiteral("List rows"));
  // No gap between rows, so they read as one list.
  section->content()->setSpacing(0);
  ListRow* profile = listRow(QStringLiteral("Edit Profile"), demo::personOutline);
  profile->setTrailing(new GlyphView(demo::chevron));
  section->content()->addWidget(profile);

  ListRow* killSwitch = listRow(QStringLiteral("Kill Switch"), demo::shield,
                                QStringLiteral("Block traffic if VPN drops"));
  auto* toggle = new Switch;
  toggle->setAccessibleName(QStringLiteral("Kill Switch toggle"));
  toggle->setChecked(true);
  killSwitch->setTrailing(toggle);
  // The switch inside the row does the work, so the row itself is not activatable and is presented
  // as a list item, not a button.
  killSwitch->setActivatable(false);
  section->content()->addWidget(killSwitch);

  ListRow* language = listRow(QStringLiteral("Language"), demo::language, QStringLiteral("English"));
  // Takes the primary colour of the look in use, unlike the fixed red of "Sign Out" below, which
  // is the same in both looks.
  language->setTrailing(new GlyphView(glyphs::check, 24, &ColourScheme::primary));
  section->content()->addWidget(language);

  ListRow* focused = listRow(QStringLiteral("Focused row"), demo::settings);
  showFocusedInShot(focused);
  section->content()->addWidget(focused);

  ListRow* disabled = listRow(QStringLiteral("Unavailable row"), demo::lock);
  disabled->setEnabled(false);
  section->content()->addWidget(disabled);

  ListRow* signOut = listRow(QStringLiteral("Sign Out"), demo::logout);
  const QColor destructive(0xEF, 0x44, 0x44);
  signOut->setGlyphColour(destructive);
  signOut->setTitleColour(destructive);
  section->content()->addWidget(signOut);
  return section;
}

class GalleryPage : public QWidget {
 public:
  GalleryPage() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 32);
    layout->setSpacing(20);
    layout->addWidget(new Caption(QStringLiteral("Controls"), &TextRoles::headlineSmall));
    layout->addWidget(
        new Caption(QStringLiteral("Every control in its states"), &TextRoles::bodyMedium));
    // Both columns are added with stretch 1, so at the shot's width of 1040 each gets (1040 - 32 -
    // 32 - 24) / 2 = 476, as long as no section needs more. The stretch ending each column takes
    // the leftover height and keeps the sections at the top.
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    auto* left = new QVBoxLayout;
    left->setSpacing(24);
    left->addWidget(textFields());
    left->addWidget(buttons());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->setSpacing(24);
    right->addWidget(selection());
    right->addWidget(progress());
    right->addWidget(tabsAndPages());
    right->addWidget(listRows());
    right->addStretch();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    layout->addLayout(columns);
  }
};

}  // namespace

// The page has no parent, so the caller owns it until it is placed in one.
QWidget* buildGalleryPage() { return new GalleryPage; }

// The lambda builds a new page on each call, so pictures share no widgets, and it ignores the
// context: the page is put together the same way for each picture.
Shot galleryShot() {
  return {.name = QStringLiteral("controls"),
          .size = QSize(1040, 1300),
          .build = [](const ShotContext&) { return buildGalleryPage(); }};
}

// One shot in two looks and two directions gives four pictures.
void registerGallery(ShotRegistry& registry) {
  registry.addLook(galleryDarkLook());
  registry.addLook(galleryLightLook());
  registry.addShot(galleryShot());
}

}  // namespace toolkit::ui
