#pragma once

#include "ui/shell/maincommand.h"

#include <QAction>

// The commands of the package file: open, save, the recent files, the pictures of a
// folder, the text encoding.
namespace tessaly::Command {

extern const MainCommand OpenRoomFile;
extern const MainCommand RecentFiles;
extern const MainCommand SaveFile;
extern const MainCommand SaveRoomFile;
extern const MainCommand ExportPictures;
extern const MainCommand ImportPictures;
extern const MainCommand TextEncodingSet;

} // namespace tessaly::Command

namespace tessaly {

enum class TextEncoding;
class TMainForm;

// The item of Config > Text encoding that chooses the encoding.
QAction* TextEncodingItem(const TMainForm& form, TextEncoding encoding);

} // namespace tessaly
