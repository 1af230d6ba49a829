#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

#include "toolkit/ui/gallery/shot_registry.h"

namespace toolkit::ui {

// A top-level root view for a shot: themed with the look (a ThemeHost set to
// it), laid out in the direction, holding what the shot builds, at the shot's
// size. Not shown yet.
std::unique_ptr<QWidget> buildShotWindow(const Shot& shot, const Look& look,
                                         Qt::LayoutDirection direction);

// Draws a shot as a still picture: on a frozen frame clock, with every
// animation run to its end (spinners stand at a fixed frame), no text cursor
// blinking and no pointer over it, marked controls shown focused. The same
// inputs give the same pixels on every run.
QImage renderShot(const Shot& shot, const Look& look, Qt::LayoutDirection direction);

// Every shot in every look and both directions, as PNG files
// <shot>-<look>-<ltr|rtl>.png in the folder (made if missing). Returns the
// paths written, or throws std::runtime_error when a file cannot be written.
QStringList renderShots(const ShotRegistry& registry, const QString& folder);

}  // namespace toolkit::ui
