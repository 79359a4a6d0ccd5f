/*
 * Helpers for the windows' designed font and for menu-style captions: a font at a pixel size, a
 * face set from a language line, a label drawn with its access key, and a caption with the marks
 * stripped.
 */
#include "ui/i18n/captions.h"

#include "core/i18n/languagefile.h"
#include "ui/shell/narrowtext.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace tessaly {

QFont DesignFont(int pixels, const QString& face) {
    QFont font(face);
    font.setPixelSize(pixels);
    return font;
}

void SetFontFace(QWidget* widget, const std::string& line) {
    if (line.empty()) {
        return;
    }
    const QStringList families{Wide(FontFaceName(line))};
    if (widget->font().families() == families) {
        return; // the face it has, perhaps from its parent: a change would only relayout
    }
    QFont font = widget->font();
    font.setFamilies(families);
    widget->setFont(font);
}

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(caption);
}

// Drawn as the style draws a button's caption: "&" handled, nothing else interpreted.
void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Qt::Alignment shown = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(shown) | Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), foregroundRole());
}

void SetLabelCaption(CaptionLabel* label, const std::string& line) {
    label->setText(Wide(line));
}

QString PlainCaption(QString caption) {
    static const QRegularExpression bracketedKey(QStringLiteral("\\(&[^&)]\\)"));
    caption.remove(bracketedKey);
    // "&&" is parked as \x01 first so that removing the single "&" does not eat it. Example:
    // "&File (&F)" loses "(&F)", becomes "File " and is trimmed to "File"; "A && B" ends as "A &
    // B".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    return caption.replace(QLatin1Char('\x01'), QLatin1Char('&')).trimmed();
}

} // namespace tessaly
