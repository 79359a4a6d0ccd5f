#pragma once

#include "core/i18n/languagefile.h"
#include "core/i18n/languagelines.h"

#include <QKeySequence>
#include <QList>
#include <string>

class QAction;

namespace tessaly {

class TMainForm;

// The menus an item can be in, the menu bar's in its order; Slots is the context menu of
// the slot pictures.
enum class CommandMenu { File, Edit, View, Config, Help, Slots };

// A command of the main window, registered once: where its item goes, its caption line
// and keys, and what it does. The window makes the item from it and runs the handler
// inside the command guard. A command acts on the window's document and services and on
// the Desktop seam, never on another command's item.
struct MainCommand {
    // The item's object name.
    const char* name;
    CommandMenu menu;
    // The menu line: one of the language set's base lines as the set has it, or an added
    // line with its fallback.
    AddedLine caption;
    QList<QKeySequence> (*keys)() = nullptr;
    void (*run)(TMainForm& form) = nullptr;
    // Once, after the item is made: a check mark, a submenu, the signals it follows.
    void (*setup)(TMainForm& form, QAction& item) = nullptr;
    // After the language changes and whenever the item's menu is about to show: what of
    // the item follows the room, the slot or the settings.
    void (*update)(TMainForm& form, QAction& item) = nullptr;
    // The item opens a submenu, which setup or update fills, instead of running.
    bool submenu = false;
    bool separatorBefore = false;
};

// A menu line as the language set has it: a base line must be there, an added line falls
// back to its built-in text.
std::string MenuLineText(const TextList& menuTexts, const AddedLine& line);

// The command's caption in the language set.
std::string CommandCaption(const TextList& menuTexts, const MainCommand& command);

// One key combination as a list of keys.
QList<QKeySequence> KeysOf(QKeyCombination key);

} // namespace tessaly
