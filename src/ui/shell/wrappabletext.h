#pragma once

#include <QString>

namespace tessaly {

// A message as a box shows it: every run without a blank (a path, mostly) that is longer
// than a line may break after each "/" and at least every 60 characters, by a zero-width
// space, and a run of more than 600 characters keeps only its first and last 300 with
// "…" between, so that no text makes a box wider or taller than a screen.
QString WrappableText(const QString& text);

} // namespace tessaly
