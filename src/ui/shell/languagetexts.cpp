/*
 * Reloads the menu, label and message sets and Qt's translation for LanguageCode. It then applies
 * the captions, the title and the labels set's font face to the menus, main labels and the three
 * room text fields; message boxes take their caption from the same labels set.
 */
#include "core/i18n/languagelines.h"
#include "ui/shell/captions.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/mainformdesign.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/qttranslation.h"
#include "ui/shell/roomtextfield.h"
#include "ui/shell/tmainform.h"

#include <QAction>
#include <QLabel>

namespace tessaly {

void TMainForm::LoadLanguageTexts() {
    MenuTexts = LoadTextList(LanguageFilePath(ProgramDir, "menuitems", LanguageCode));
    LabelTexts = LoadTextList(LanguageFilePath(ProgramDir, "labels", LanguageCode));
    MessageTexts = LoadTextList(LanguageFilePath(ProgramDir, "messages", LanguageCode));
    LoadQtTranslation(LanguageCode);

    ShowMenuCaptions();
    const std::string& face = LabelTexts.Line(LabelLine::FontFace);
    SetApplicationTitle(Wide(LabelTexts.Line(LabelLine::Title)));
    SetFontFace(this, face);
    ShowDocumentTitle();
    for (int i = 0; i < MainLabelCount; ++i) {
        SetLabelCaption(MainLabels[i], LabelTexts.Line(MainLabelDesigns()[i].line));
        SetFontFace(MainLabels[i], face);
    }
    // Placed only after every label has its new caption and face.
    PlaceMainLabels();
    for (RoomTextField* field : {RoomName, Comment, Copyright}) {
        SetFontFace(field, face);
    }
}

void TMainForm::ShowMessageText(const std::string& text) {
    desktop_.ShowWarning(this, Wide(LabelTexts.Line(LabelLine::MessageCaption)), Wide(text));
}

void TMainForm::ShowAddedMessage(const AddedLine& line, const std::string& value) {
    // An added line falls back to its built-in text when the messages set lacks it, and then gets
    // the value filled in.
    ShowMessageText(FillLine(AddedLineText(MessageTexts, line), value));
}

} // namespace tessaly
