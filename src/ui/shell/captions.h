#pragma once

#include <QFont>
#include <QLabel>
#include <string>

class QWidget;

namespace tessaly {

struct AddedLine;
class TextList;

// The windows' font as designed, before a language sets its face: "MS Sans Serif" (or
// the given face) at the given pixel height.
QFont DesignFont(int pixels = 12, const QString& face = QStringLiteral("MS Sans Serif"));

// Sets the face name of the widget's font from a language line, leaving size, style
// and the rest as they are. An empty line changes nothing; a longer name than the
// platform takes is cut to its first 31 bytes.
void SetFontFace(QWidget* widget, const std::string& line);

// A label that shows its caption as plain text, every blank kept (runs of spaces,
// leading and trailing ones), where, as in menus, "&" marks the next character as the
// access key (drawn underlined) and "&&" shows one ampersand. text() is the caption as
// given.
class CaptionLabel : public QLabel {
  public:
    CaptionLabel(const QString& caption, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// An added line with its "%s" filled, without the blanks an empty value leaves.
QString FilledCaption(const TextList& list, const AddedLine& line, const QString& value);

// A menu caption as plain text: without its access key, whether marked "&F" or "(&F)".
QString PlainCaption(QString caption);

// Sets a label's caption to a language line, unchanged.
void SetLabelCaption(CaptionLabel* label, const std::string& line);

// The width a button, check box or label needs to show its caption whole in its font.
int CaptionWidth(const QWidget* control);

// Widens each button, check box and label among the container's children whose box cuts
// its caption, whatever fonts the system has: a label grows on the side its alignment
// leaves free when there is room there, anything else to the right, and the controls to
// its right in its row move along. A window container widens as far as its controls
// passed its right edge, keeping the design's margin. Where every caption fits, nothing
// moves. Call it after setting the captions, on the design geometry.
void FitCaptions(QWidget* container);

} // namespace tessaly
