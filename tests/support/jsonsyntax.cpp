/*
 * Decides whether a text is exactly one JSON value, with optional whitespace around it, by
 * recursive descent with a single read position at_. Each method starts at the character it
 * expects, moves at_ past what it accepts and returns false at the first thing it does not;
 * callers then give up at once. Nesting is capped, strings must be well-formed UTF-8 with valid
 * escapes and surrogate pairs, and numbers follow JSON's grammar.
 */
#include "support/jsonsyntax.h"

#include <cstdint>
#include <string>

namespace tessaly::test {
namespace {

// Items get depth + 1 and a value at depth 64 is refused, so 64 nested arrays pass and 65 fail;
// the cap also bounds recursion.
constexpr int MaxDepth = 64;

class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool Document() {
        Space();
        if (!Value(0)) {
            return false;
        }
        Space();
        // Anything after the value but whitespace fails: "01" stops after the 0, "true x" after
        // true.
        return at_ == text_.size();
    }

  private:
    bool Value(int depth) {
        if (depth >= MaxDepth || at_ == text_.size()) {
            return false;
        }
        // The first character picks the kind; anything else goes to Number, which fails unless it
        // starts with '-' or a digit.
        switch (text_[at_]) {
        case '{':
            return Container(depth, '}', true);
        case '[':
            return Container(depth, ']', false);
        case '"':
            return String();
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number();
        }
    }

    // An object or an array: items parted by commas between the brackets; an object's
    // items are a string, a colon and a value.
    bool Container(int depth, char close, bool members) {
        ++at_;
        Space();
        if (Take(close)) {
            return true;
        }
        // After a comma an item must follow, so "[1,]" fails at the ']'.
        do {
            Space();
            if ((members && !Key()) || !Value(depth + 1)) {
                return false;
            }
            Space();
        } while (Take(','));
        return Take(close);
    }

    bool Key() {
        // String skips its first character unchecked, so the quote is tested here.
        if (Peek() != '"' || !String()) {
            return false;
        }
        Space();
        if (!Take(':')) {
            return false;
        }
        Space();
        return true;
    }

    bool String() {
        ++at_;
        while (at_ < text_.size()) {
            const auto byte = static_cast<unsigned char>(text_[at_]);
            if (byte == '"') {
                ++at_;
                return true;
            }
            // Raw bytes below 0x20 are refused; a backslash starts an escape, anything else must
            // be one whole UTF-8 character.
            if (byte < 0x20 || !(byte == '\\' ? Escape() : Character())) {
                return false;
            }
        }
        return false;
    }

    bool Escape() {
        ++at_;
        if (at_ == text_.size()) {
            return false;
        }
        const char c = text_[at_++];
        if (std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos) {
            return true;
        }
        if (c != 'u') {
            return false;
        }
        const long unit = Hex4();
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false; // a low surrogate alone
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (!Take('\\') || !Take('u')) {
                return false;
            }
            const long low = Hex4();
            return low >= 0xDC00 && low <= 0xDFFF;
        }
        return unit >= 0;
    }

    long Hex4() {
        if (text_.size() - at_ < 4) {
            return -1;
        }
        const std::string digits(text_.substr(at_, 4));
        at_ += 4;
        if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return -1;
        }
        return std::stol(digits, nullptr, 16);
    }

    // One UTF-8 character: its code point decoded, then judged by its value and length.
    bool Character() {
        const auto lead = static_cast<unsigned char>(text_[at_++]);
        int more = 0;
        std::uint32_t point = lead;
        // The lead byte sets how many continuation bytes follow and keeps its payload bits; bytes
        // 0x80-0xBF and 0xF8-0xFF cannot lead.
        if (lead >= 0xF0 && lead <= 0xF7) {
            more = 3;
            point = lead & 0x07u;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            point = lead & 0x0Fu;
        } else if (lead >= 0xC0 && lead <= 0xDF) {
            more = 1;
            point = lead & 0x1Fu;
        } else if (lead >= 0x80) {
            return false;
        }
        for (int i = 0; i < more; ++i) {
            const auto next = static_cast<unsigned char>(Peek());
            // Each follower must be 10xxxxxx; Peek's '\0' at the end fails this too.
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = point << 6 | (next & 0x3Fu);
            ++at_;
        }
        constexpr std::uint32_t Shortest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (C0 80 decodes to 0, below 0x80), points past 0x10FFFF (F4 90 80
        // 80) and surrogates (ED A0 80 gives 0xD800).
        return point >= Shortest[more] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    }

    bool Number() {
        Take('-');
        // A digit after a leading 0 is left unread, so the caller's next check fails on "01".
        if (Take('0')) {
            // no digit may follow a leading zero
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) {
            return false;
        }
        if (Take('e') || Take('E')) {
            if (!Take('+')) {
                Take('-');
            }
            return Digits();
        }
        return true;
    }

    bool Digits() {
        const std::size_t start = at_;
        while (Peek() >= '0' && Peek() <= '9') {
            ++at_;
        }
        return at_ > start;
    }

    bool Word(std::string_view word) {
        // substr stops at the end of the text, so a cut-off word fails the comparison.
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    void Space() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') {
            ++at_;
        }
    }

    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    bool Take(char c) {
        if (at_ == text_.size() || text_[at_] != c) {
            return false;
        }
        ++at_;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

bool IsJson(std::string_view text) {
    return JsonReader(text).Document();
}

} // namespace tessaly::test
