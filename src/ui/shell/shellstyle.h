#pragma once

#include <QProxyStyle>

namespace tessaly {

// The platform's style with one change: the menu bar's overflow button gets an icon drawn
// here. The style's own is read from an image file when the menu bar is made, and reading
// it loads every image-format plug-in: a good part of the editor's start.
class ShellStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace tessaly
