#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

class QLabel;
class QStackedWidget;

namespace toolkit::ui {
class FilledButton;
class IconButton;
class Router;
}  // namespace toolkit::ui

namespace morvane {

// "Export My Data": everything the service holds about the user as JSON
// text to read and copy, fetched when the page opens; a failure offers
// "Retry".
class ExportDataScreen final : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kFailureText = "Could not generate your export. Please try again.";

  // Asks the backend for the export (requestDataExport); throws on failure.
  using Fetch = std::function<QCoro::Task<nlohmann::ordered_json>()>;

  ExportDataScreen(Fetch fetch, toolkit::ui::Router& router, QWidget* parent = nullptr);
  ~ExportDataScreen() override;

  bool isLoading() const { return loading_; }
  const std::optional<QString>& json() const { return json_; }
  const std::optional<QString>& error() const { return error_; }
  // What the body shows now: the spinner, the error or the text.
  bool showsProgress() const;
  bool showsError() const;
  QString shownText() const;
  toolkit::ui::IconButton* copyButton() const { return copy_; }
  toolkit::ui::FilledButton* retryButton() const { return retry_; }

  // Asks again; results that arrive after the page closed are dropped.
  void exportMyData();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static QCoro::Task<> load(QPointer<ExportDataScreen> screen, Fetch fetch);
  void copyToClipboard();
  void showState();

  Fetch fetch_;
  bool loading_ = true;
  std::optional<QString> json_;
  std::optional<QString> error_;
  toolkit::ui::IconButton* copy_;
  QStackedWidget* body_;
  QLabel* errorText_;
  toolkit::ui::FilledButton* retry_;
  QLabel* jsonText_;
};

}  // namespace morvane
