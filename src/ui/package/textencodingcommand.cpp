#include "core/i18n/languagelines.h"
#include "core/i18n/textencoding.h"
#include "ui/document/roomdocument.h"
#include "ui/shell/desktop.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/narrowtext.h"
#include "ui/shell/roomtextfield.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"

#include <QActionGroup>
#include <QMenu>
#include <algorithm>

namespace tessaly {
namespace {

// The menu line of each encoding's item, in the order of AllTextEncodings.
const AddedLine* const ItemLines[] = {&MenuLine::ShiftJisItem, &MenuLine::Windows1252Item,
                                      &MenuLine::Utf8Item};

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::size_t IndexOf(TextEncoding encoding) {
    return static_cast<std::size_t>(
        std::find(std::begin(AllTextEncodings), std::end(AllTextEncodings), encoding) -
        std::begin(AllTextEncodings));
}

// The encoding as its menu item names it, without the accelerator mark.
std::string EncodingCaption(const TextList& menuTexts, TextEncoding encoding) {
    std::string caption = AddedLineText(menuTexts, *ItemLines[IndexOf(encoding)]);
    std::erase(caption, '&');
    return caption;
}

} // namespace

// Config > Text encoding: one checkable item an encoding, the document's marked.
void TMainForm::CreateTextEncodingMenu() {
    TextEncodingSet = Config->addMenu(FromView(MenuLine::TextEncodingSet.fallback));
    auto* group = new QActionGroup(TextEncodingSet);
    for (TextEncoding encoding : AllTextEncodings) {
        QAction* item =
            TextEncodingSet->addAction(FromView(ItemLines[IndexOf(encoding)]->fallback));
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, encoding] {
            RunGuarded(desktop_, this, [this, encoding] { TextEncodingSetClick(encoding); });
        });
        TextEncodingItems[IndexOf(encoding)] = item;
    }
}

void TMainForm::ApplyTextEncodingCaptions() {
    TextEncodingSet->menuAction()->setText(
        Wide(AddedLineText(MenuTexts, MenuLine::TextEncodingSet)));
    for (TextEncoding encoding : AllTextEncodings) {
        TextEncodingItems[IndexOf(encoding)]->setText(
            Wide(AddedLineText(MenuTexts, *ItemLines[IndexOf(encoding)])));
    }
}

// The fields ask and tell through the window's boxes, in the language set's words.
void TMainForm::ConnectTextFields() {
    const RoomTextField::Questions questions{
        [this] {
            const std::string text =
                FillLine(AddedLineText(MessageTexts, MessageLine::ReplaceUndecodable),
                         EncodingCaption(MenuTexts, Document->Encoding()));
            return desktop_.AskYesNo(
                this, Wide(AddedLineText(LabelTexts, LabelLine::TextEncodingCaption)), Wide(text));
        },
        [this](const QString& character) {
            const std::string line =
                FillLine(AddedLineText(MessageTexts, MessageLine::CharacterNotInEncoding),
                         EncodingCaption(MenuTexts, Document->Encoding()));
            ShowMessageText(FillLine(line, Narrow(character)));
        }};
    for (RoomTextField* field : {RoomName, Comment, Copyright}) {
        field->SetQuestions(questions);
    }
}

TextEncoding TMainForm::DefaultTextEncoding() const {
    if (const std::optional<QString> stored = settings_.ReadString(TextEncodingSettingName)) {
        if (const std::optional<TextEncoding> named = TextEncodingNamed(Narrow(*stored))) {
            return *named;
        }
    }
    return LanguageCode == "ja" ? TextEncoding::ShiftJis : TextEncoding::Windows1252;
}

// The menu shows the document's encoding whatever set it; the text fields follow it too.
void TMainForm::SetPackageTextEncoding(TextEncoding encoding) {
    Document->SetEncoding(encoding);
}

void TMainForm::ShowTextEncodingChoice() {
    TextEncodingItems[IndexOf(Document->Encoding())]->setChecked(true);
}

// The choice becomes the default of texts that are not UTF-8, and the open texts are
// shown in it at once: the same bytes, nothing changed.
void TMainForm::TextEncodingSetClick(TextEncoding encoding) {
    settings_.WriteString(TextEncodingSettingName, FromView(TextEncodingName(encoding)));
    SetPackageTextEncoding(encoding);
}

} // namespace tessaly
