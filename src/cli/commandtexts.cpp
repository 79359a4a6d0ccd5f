#include "cli/commandtexts.h"

#include <algorithm>

namespace tessaly::cli {
namespace {

const char* const EncodingChoices = "shift_jis, windows-1252 or utf-8";

bool BeyondAscii(const std::string& text) {
    // A set high bit marks any byte of a multi-byte UTF-8 sequence, and also a stray byte that is
    // not UTF-8.
    return std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

// A text given on the command line (UTF-8) in the encoding of the package.
std::string Encoded(const std::string& option, const std::string& text,
                    std::optional<TextEncoding> encoding) {
    if (!BeyondAscii(text)) {
        return text;
    }
    if (!encoding) {
        throw Failure(option,
                      std::string("a text beyond ASCII needs --encoding ") + EncodingChoices);
    }
    if (!IsUtf8(text)) {
        throw Failure(option, "is not UTF-8");
    }
    // Only the character the fit refused is used here. The text is then encoded whole by
    // EncodeText.
    const TextFit fit = FitText(text, *encoding, text.size() * 2);
    if (!fit.refused.empty()) {
        throw Failure(option, "the text encoding " + std::string(TextEncodingName(*encoding)) +
                                  " cannot hold the character \"" + fit.refused + "\"");
    }
    return EncodeText(text, *encoding);
}

} // namespace

std::optional<TextEncoding> EncodingGiven(const Arguments& arguments) {
    const std::optional<std::string> name = arguments.Value("--encoding");
    if (!name) {
        return std::nullopt;
    }
    const std::optional<TextEncoding> encoding = TextEncodingNamed(*name);
    if (!encoding) {
        throw Failure("--encoding", "must be " + std::string(EncodingChoices));
    }
    return encoding;
}

RoomTexts TextsGiven(const Arguments& arguments, RoomTexts texts) {
    // The encoding is read even when no text option is given, so a bad --encoding value fails in
    // every case.
    const std::optional<TextEncoding> encoding = EncodingGiven(arguments);
    const std::pair<const char*, std::string*> fields[] = {
        {"--name", &texts.name}, {"--comment", &texts.comment}, {"--copyright", &texts.copyright}};
    // Options that were not given leave the caller's text in that field untouched.
    for (const auto& [option, text] : fields) {
        if (const std::optional<std::string> given = arguments.Value(option)) {
            *text = Encoded(option, *given, encoding);
        }
    }
    return texts;
}

} // namespace tessaly::cli
