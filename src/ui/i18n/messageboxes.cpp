/*
 * The main form's message boxes, with captions and buttons taken from the loaded language texts: a
 * warning with a given text, a warning with a message line filled with a value, and the palette
 * question with three buttons.
 */
#include "core/i18n/languagelines.h"
#include "ui/shell/desktop.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/tmainform.h"

namespace tessaly {

void TMainForm::ShowMessageText(const std::string& text) {
    desktop_.ShowWarning(this, Wide(LabelTexts.Line(LabelLine::MessageCaption)), Wide(text));
}

void TMainForm::ShowAddedMessage(const AddedLine& line, const std::string& value) {
    ShowMessageText(FillLine(AddedLineText(MessageTexts, line), value));
}

PaletteAnswer TMainForm::AskPaletteQuestion() {
    const QStringList buttons{Wide(AddedLineText(LabelTexts, LabelLine::YesButton)),
                              Wide(AddedLineText(LabelTexts, LabelLine::ConvertButton)),
                              Wide(AddedLineText(LabelTexts, LabelLine::NoButton))};
    const int answer =
        desktop_.AskChoice(this, Wide(LabelTexts.Line(LabelLine::PaletteQuestionCaption)),
                           Wide(MessageTexts.Line(MessageLine::PaletteQuestion)), buttons);
    // The answer is the index of the button in the order of buttons; any value other than 0 or 1
    // is taken as No.
    return answer == 0   ? PaletteAnswer::Yes
           : answer == 1 ? PaletteAnswer::Convert
                         : PaletteAnswer::No;
}

} // namespace tessaly
