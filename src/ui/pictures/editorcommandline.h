#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tessaly {

// The image editor setting's text split into words as a shell splits them: blanks
// separate words; single quotes keep everything up to the next single quote; double
// quotes keep everything up to the next double quote, where a backslash escapes only
// $, `, ", \ and a line break; outside quotes a backslash keeps the next character (a
// backslash before a line break joins the lines). No variables, globbing or other shell
// features. Nothing when a quote or a final backslash is left open.
std::optional<QStringList> SplitShellWords(const QString& text);

// The program to start and its arguments before the picture's path.
struct EditorCall {
    QString program;
    QStringList arguments;
};

// The image editor setting as a call: the path of an existing file whole (spaces and
// all), else the text's words with the first as the program. Nothing when the words
// cannot be split or there are none.
std::optional<EditorCall> EditorCallOf(const QString& setting);

} // namespace tessaly
