#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

// The encodings a package's texts are written in: the code pages of the systems packages
// are made for, and UTF-8. A text is kept as its bytes; these say how to show and write
// them. The code pages are converted by the C library's iconv; UTF-8 is read by its own
// rules (no overlong form, no surrogate, nothing beyond U+10FFFF).
enum class TextEncoding { ShiftJis, Windows1252, Utf8 };

inline constexpr TextEncoding AllTextEncodings[] = {TextEncoding::ShiftJis,
                                                    TextEncoding::Windows1252, TextEncoding::Utf8};

// The encoding's name for people and the settings ("shift_jis", "windows-1252", "utf-8"),
// and back; nothing for any other name.
std::string_view TextEncodingName(TextEncoding encoding);
std::optional<TextEncoding> TextEncodingNamed(std::string_view name);

// Whether the bytes are UTF-8 by its own rules: each character in its shortest form, no
// surrogate (U+D800 to U+DFFF), nothing beyond U+10FFFF, no sequence cut short. The one
// check of the program; the C library's converter lets code points past U+10FFFF through.
bool IsUtf8(std::string_view bytes);

// A text's bytes as UTF-8. Each byte the encoding cannot decode becomes U+FFFD, and so
// does each NUL byte, which no text field can show; undecodable says that one did.
struct DecodedText {
    std::string utf8;
    bool undecodable = false;
};
DecodedText DecodeText(std::string_view bytes, TextEncoding encoding);

// The encoding a package's texts are shown in when it is opened: UTF-8 when every text is
// valid UTF-8 and one of them holds a character beyond ASCII (such packages were written
// as UTF-8), otherwise the fallback.
TextEncoding EncodingOfTexts(std::initializer_list<std::string_view> texts, TextEncoding fallback);

// UTF-8 text in the encoding; a character the encoding cannot hold is written as "?", and
// so is each byte that is no part of a UTF-8 character (the bytes after it are kept).
std::string EncodeText(std::string_view utf8, TextEncoding encoding);

// Whether the encoding holds the character (one UTF-8 sequence); false for bytes that
// are no UTF-8 character.
bool CanEncode(std::string_view character, TextEncoding encoding);

// How much of a UTF-8 insertion fits into room bytes once encoded, a line break ("\n")
// counting as the CR LF it is stored as: the length of the longest start that fits, in
// UTF-8 bytes, whole characters only. refused is the first character within that start
// that the encoding cannot hold, or the first byte that is no part of a UTF-8 character
// (the start then ends before it); empty when there is none.
// One pass over the insertion, however long it is.
struct TextFit {
    std::size_t length = 0;
    std::string refused;
};
TextFit FitText(std::string_view utf8, TextEncoding encoding, std::size_t room);

} // namespace tessaly
