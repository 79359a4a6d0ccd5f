#include "core/i18n/languagelines.h"
#include "core/i18n/textencoding.h"
#include "ui/document/roomdocument.h"
#include "ui/package/packagecommands.h"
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

// The questions of the text fields name the document's encoding, in the language set's
// words.
void ConnectTextFields(TMainForm& form) {
    const RoomTextField::Questions questions{
        [&form] {
            const std::string text =
                FillLine(AddedLineText(form.MessageTexts, MessageLine::ReplaceUndecodable),
                         EncodingCaption(form.MenuTexts, form.Document->Encoding()));
            return form.DesktopSeam().AskYesNo(
                &form, Wide(AddedLineText(form.LabelTexts, LabelLine::TextEncodingCaption)),
                Wide(text));
        },
        [&form](const QString& character) {
            const std::string line =
                FillLine(AddedLineText(form.MessageTexts, MessageLine::CharacterNotInEncoding),
                         EncodingCaption(form.MenuTexts, form.Document->Encoding()));
            form.ShowMessageText(FillLine(line, Narrow(character)));
        }};
    for (RoomTextField* field : {form.RoomName, form.Comment, form.Copyright}) {
        field->SetQuestions(questions);
    }
}

// The choice becomes the default of texts that are not UTF-8, and the open texts are
// shown in it at once: the same bytes, nothing changed.
void ChooseEncoding(TMainForm& form, TextEncoding encoding) {
    form.Settings().WriteString(TextEncodingSettingName, FromView(TextEncodingName(encoding)));
    form.Document->SetEncoding(encoding);
}

// The document's encoding checked, whatever set it.
void ShowEncodingChoice(TMainForm& form) {
    TextEncodingItem(form, form.Document->Encoding())->setChecked(true);
}

// One checkable item an encoding; the text fields ask through the window's boxes.
void CreateEncodingItems(TMainForm& form, QAction& item) {
    QMenu* menu = item.menu();
    auto* group = new QActionGroup(menu);
    for (TextEncoding encoding : AllTextEncodings) {
        QAction* choice = menu->addAction(FromView(ItemLines[IndexOf(encoding)]->fallback));
        choice->setCheckable(true);
        group->addAction(choice);
        QObject::connect(choice, &QAction::triggered, &form, [&form, encoding] {
            RunGuarded(form.DesktopSeam(), &form,
                       [&form, encoding] { ChooseEncoding(form, encoding); });
        });
    }
    QObject::connect(form.Document, &RoomDocument::RoomReplaced, menu,
                     [&form] { ShowEncodingChoice(form); });
    ConnectTextFields(form);
}

void ShowEncodingCaptions(TMainForm& form, QAction& /*item*/) {
    for (TextEncoding encoding : AllTextEncodings) {
        TextEncodingItem(form, encoding)
            ->setText(Wide(AddedLineText(form.MenuTexts, *ItemLines[IndexOf(encoding)])));
    }
    ShowEncodingChoice(form);
}

} // namespace

QAction* TextEncodingItem(const TMainForm& form, TextEncoding encoding) {
    return form.Item(Command::TextEncodingSet)
        ->menu()
        ->actions()
        .value(static_cast<qsizetype>(IndexOf(encoding)));
}

const MainCommand Command::TextEncodingSet{
    .name = "TextEncodingSet",
    .menu = CommandMenu::Config,
    .caption = MenuLine::TextEncodingSet,
    .setup = CreateEncodingItems,
    .update = ShowEncodingCaptions,
    .submenu = true,
};

} // namespace tessaly
