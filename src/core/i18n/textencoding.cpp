#include "core/i18n/textencoding.h"

#include "core/base/platformerror.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace tessaly {
namespace {

const char* IconvName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::ShiftJis:
        return "CP932"; // not "SHIFT_JIS", which reads 0x5C as the yen sign
    case TextEncoding::Windows1252:
        return "WINDOWS-1252";
    case TextEncoding::Utf8:
        break;
    }
    return "UTF-8";
}

const std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the UTF-8 character at text[at], 1 to 4 bytes by the rules of UTF-8 (no
// overlong form, no surrogate, nothing beyond U+10FFFF); 0 when the bytes there are none.
// Lead bytes F5 to FF (the old five- and six-byte forms among them) start nothing.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || text.size() - at < length) {
        return 0;
    }
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// The character at text[at], or the one byte there when it starts none.
std::size_t CharacterOrByte(std::string_view text, std::size_t at) {
    return std::max<std::size_t>(CharacterLength(text, at), 1);
}

// The UTF-8 text with each byte that is no part of a character replaced; true when none
// was.
bool CheckUtf8(std::string_view text, std::string& out, std::string_view replacement) {
    bool whole = true;
    out.clear();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        if (length == 0) {
            out += replacement;
            whole = false;
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return whole;
}

// The length of the text's longest start that is UTF-8.
std::size_t Utf8Length(std::string_view text) {
    std::size_t at = 0;
    for (std::size_t length = 0; at < text.size(); at += length) {
        length = CharacterLength(text, at);
        if (length == 0) {
            break;
        }
    }
    return at;
}

// Each NUL of the decoded text marked as undecodable: a text field would drop it or show
// nothing, and the text's bytes keep it.
void MarkNuls(DecodedText& text) {
    for (std::size_t at = text.utf8.find('\0'); at != std::string::npos;
         at = text.utf8.find('\0', at + Replacement.size())) {
        text.utf8.replace(at, 1, Replacement);
        text.undecodable = true;
    }
}

// One iconv conversion, closed when it goes.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw PlatformError(std::string("The text conversion from ") + from + " to " + to +
                                " is not available");
        }
    }
    ~Converter() { ::iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts from in[read] on into out[written] up to out's size; returns 0 when all of
    // in was converted, else the errno that stopped it (E2BIG: out is full; EILSEQ or
    // EINVAL: the input at read cannot be converted). read and written move on.
    int Convert(std::string_view in, std::size_t& read, std::string& out, std::size_t& written) {
        char* inPointer = const_cast<char*>(in.data() + read);
        std::size_t inLeft = in.size() - read;
        char* outPointer = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t done = ::iconv(cd_, &inPointer, &inLeft, &outPointer, &outLeft);
        const int error = done == static_cast<std::size_t>(-1) ? errno : 0;
        read = in.size() - inLeft;
        written = out.size() - outLeft;
        if (error != 0) {
            ::iconv(cd_, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        }
        return error;
    }

  private:
    iconv_t cd_;
};

// Converts all of in, each piece that cannot be converted (found by skip: its length)
// replaced by the given bytes; true when nothing needed replacing.
bool ConvertAll(Converter& converter, std::string_view in, std::string& out,
                std::string_view replacement, std::size_t (*skip)(std::string_view, std::size_t)) {
    bool whole = true;
    std::size_t read = 0;
    std::size_t written = 0;
    out.resize(in.size() * 3 + 4);
    while (read < in.size()) {
        const int error = converter.Convert(in, read, out, written);
        if (error == E2BIG || (error != 0 && out.size() - written < replacement.size())) {
            out.resize(out.size() * 2);
        } else if (error != 0) {
            out.replace(written, replacement.size(), replacement);
            written += replacement.size();
            read += skip(in, read);
            whole = false;
        }
    }
    out.resize(written);
    return whole;
}

std::size_t OneByte(std::string_view, std::size_t) {
    return 1;
}

// ASCII reads and writes the same in all three encodings (CP932 keeps 0x5C and 0x7E as
// backslash and tilde): such a text needs no converter, whose opening loads a module.
bool IsAscii(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

// The UTF-8 text in the encoding, each byte that is no part of a character and each
// character the encoding cannot hold written as "?"; true when none was.
bool Encode(std::string_view utf8, TextEncoding encoding, std::string& bytes) {
    if (IsAscii(utf8)) {
        bytes = utf8;
        return true;
    }
    std::string checked;
    const bool wellFormed = CheckUtf8(utf8, checked, "?");
    if (encoding == TextEncoding::Utf8) {
        bytes = std::move(checked);
        return wellFormed;
    }
    Converter converter(IconvName(encoding), "UTF-8");
    return ConvertAll(converter, checked, bytes, "?", CharacterOrByte) && wellFormed;
}

// FitText for text known to be UTF-8.
TextFit FitUtf8(std::string_view utf8, TextEncoding encoding, std::size_t room) {
    Converter converter(IconvName(encoding), "UTF-8");
    std::string out(room, '\0');
    std::size_t written = 0;
    std::size_t read = 0;
    while (read < utf8.size()) {
        if (utf8[read] == '\n') {
            if (room - written < 2) {
                break;
            }
            written += 2; // stored as CR LF
            ++read;
            continue;
        }
        const std::size_t lineEnd = std::min(utf8.find('\n', read), utf8.size());
        const int error = converter.Convert(utf8.substr(0, lineEnd), read, out, written);
        if (error == EILSEQ || error == EINVAL) {
            return {read, std::string(utf8.substr(read, CharacterOrByte(utf8, read)))};
        }
        if (error != 0) {
            break;
        }
    }
    return {read, ""};
}

} // namespace

std::string_view TextEncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::ShiftJis:
        return "shift_jis";
    case TextEncoding::Windows1252:
        return "windows-1252";
    case TextEncoding::Utf8:
        break;
    }
    return "utf-8";
}

std::optional<TextEncoding> TextEncodingNamed(std::string_view name) {
    for (TextEncoding encoding : AllTextEncodings) {
        if (TextEncodingName(encoding) == name) {
            return encoding;
        }
    }
    return std::nullopt;
}

bool IsUtf8(std::string_view bytes) {
    return Utf8Length(bytes) == bytes.size();
}

DecodedText DecodeText(std::string_view bytes, TextEncoding encoding) {
    DecodedText text;
    if (IsAscii(bytes)) {
        text.utf8 = bytes;
    } else if (encoding == TextEncoding::Utf8) {
        text.undecodable = !CheckUtf8(bytes, text.utf8, Replacement);
    } else {
        Converter converter("UTF-8", IconvName(encoding));
        text.undecodable = !ConvertAll(converter, bytes, text.utf8, Replacement, OneByte);
    }
    MarkNuls(text);
    return text;
}

TextEncoding EncodingOfTexts(std::initializer_list<std::string_view> texts, TextEncoding fallback) {
    bool beyondAscii = false;
    for (std::string_view text : texts) {
        if (!IsUtf8(text)) {
            return fallback;
        }
        beyondAscii = beyondAscii || !IsAscii(text);
    }
    return beyondAscii ? TextEncoding::Utf8 : fallback;
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding) {
    std::string bytes;
    Encode(utf8, encoding, bytes);
    return bytes;
}

bool CanEncode(std::string_view character, TextEncoding encoding) {
    std::string bytes;
    return Encode(character, encoding, bytes);
}

TextFit FitText(std::string_view given, TextEncoding encoding, std::size_t room) {
    // The converter is not trusted with what is no UTF-8: it gets the start that is, and
    // the byte after it is refused once all of that start fits.
    const std::string_view utf8 = given.substr(0, Utf8Length(given));
    TextFit fit = FitUtf8(utf8, encoding, room);
    if (fit.refused.empty() && fit.length == utf8.size() && utf8.size() < given.size()) {
        fit.refused = given.substr(utf8.size(), 1);
    }
    return fit;
}

} // namespace tessaly
