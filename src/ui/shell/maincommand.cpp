/*
 * Reads a command's caption from the menu set and wraps one key combination as a key list.
 */
#include "ui/shell/maincommand.h"

namespace tessaly {

std::string MenuLineText(const TextList& menuTexts, const AddedLine& line) {
    // Indexes below BaseCount are base lines; the rest use the added-line lookup and its fallback.
    return line.index < MenuLine::BaseCount ? menuTexts.Line(line.index)
                                            : AddedLineText(menuTexts, line);
}

std::string CommandCaption(const TextList& menuTexts, const MainCommand& command) {
    return MenuLineText(menuTexts, command.caption);
}

QList<QKeySequence> KeysOf(QKeyCombination key) {
    return {QKeySequence(key)};
}

} // namespace tessaly
