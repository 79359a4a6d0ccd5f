/*
 * Turns the image editor setting into a program and its arguments. EditorCallOf takes an existing
 * file's path whole; otherwise it splits the text with SplitShellWords, which walks the characters
 * once, building the current word and handing quoted parts to ReadQuoted.
 */
#include "ui/pictures/editorcommandline.h"

#include <QFileInfo>

namespace tessaly {
namespace {

// Carriage returns and other whitespace are not blanks here, so they stay inside words.
bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// The characters a backslash escapes inside double quotes.
bool EscapedInDoubleQuotes(QChar c) {
    return c == QLatin1Char('$') || c == QLatin1Char('`') || c == QLatin1Char('"') ||
           c == QLatin1Char('\\') || c == QLatin1Char('\n');
}

// Reads a quoted part starting after its opening quote into word; returns the index
// after its closing quote, or -1 when the quote is left open.
qsizetype ReadQuoted(const QString& text, qsizetype at, QChar quote, QString& word) {
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == quote) {
            return at + 1;
        }
        if (quote == QLatin1Char('"') && c == QLatin1Char('\\') && at + 1 < text.size() &&
            EscapedInDoubleQuotes(text[at + 1])) {
            // An escaped line break is dropped, joining the lines; any other escaped character is
            // kept alone, so "a\"b" gives a"b.
            ++at;
            if (text[at] != QLatin1Char('\n')) {
                word += text[at];
            }
            continue;
        }
        word += c;
    }
    return -1;
}

} // namespace

std::optional<QStringList> SplitShellWords(const QString& text) {
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text[at];
        if (IsBlank(c)) {
            if (inWord) {
                words << word;
                word.clear();
                inWord = false;
            }
            ++at;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted part continues the current word, so ab'c d' gives the one word abc d.
            // inWord is set even for empty quotes, so '' gives an empty word.
            at = ReadQuoted(text, at + 1, c, word);
            if (at < 0) {
                return std::nullopt;
            }
            inWord = true;
        } else if (c == QLatin1Char('\\')) {
            // A backslash as the last character has nothing to escape.
            if (at + 1 >= text.size()) {
                return std::nullopt;
            }
            if (text[at + 1] != QLatin1Char('\n')) {
                word += text[at + 1];
                inWord = true;
            }
            at += 2;
        } else {
            word += c;
            inWord = true;
            ++at;
        }
    }
    if (inWord) {
        words << word;
    }
    return words;
}

std::optional<EditorCall> EditorCallOf(const QString& setting) {
    if (QFileInfo(setting).isFile()) {
        return EditorCall{setting, {}};
    }
    std::optional<QStringList> words = SplitShellWords(setting);
    if (!words || words->isEmpty()) {
        return std::nullopt;
    }
    // For editor -n x the program is editor and the arguments are -n and x.
    const QString program = words->takeFirst();
    return EditorCall{program, *words};
}

} // namespace tessaly
