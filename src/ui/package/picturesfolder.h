#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tessaly {

struct MainCommand;
class TMainForm;

// The folder for a command on all pictures, the dialog titled with its caption; none when
// the user cancels.
std::optional<std::string> ChoosePicturesFolder(TMainForm& form, const MainCommand& command);

// Runs a step on one file of the folder: an error that does not name its file (a refused
// picture, too many pixels) is told with the file's path in front.
void NamedStep(const std::string& path, const std::function<void()>& action);

} // namespace tessaly
