/*
 * Builds and sizes the windows' captions: fonts that take their face from a language line, a label
 * that draws "&" access keys the way a button's caption is drawn, filled and plain caption texts,
 * and the width each kind of control needs for its caption. FitCaptions puts these widths to use.
 * It collects the container's visible direct children and measures the right margin they leave. It
 * then fits the captioned ones from left to right, where each fit may push controls further along
 * its row. Last, it widens a window container so that the margin it measured at the start is kept.
 */
#include "ui/shell/captions.h"

#include "core/i18n/languagefile.h"
#include "core/i18n/languagelines.h"
#include "ui/shell/narrowtext.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>
#include <vector>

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
    // Plain text keeps a caption that looks like markup from being read as rich text when the
    // label sizes itself; paintEvent does the drawing.
    setTextFormat(Qt::PlainText);
    setText(caption);
}

// Drawn as the style draws a button's caption: "&" handled, nothing else interpreted.
void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // visualAlignment mirrors left and right for a right-to-left layout, and TextShowMnemonic
    // makes drawItemText underline the character after "&" and show "&&" as one ampersand.
    const Qt::Alignment shown = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(shown) | Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), foregroundRole());
}

void SetLabelCaption(CaptionLabel* label, const std::string& line) {
    label->setText(Wide(line));
}

QString FilledCaption(const TextList& list, const AddedLine& line, const QString& value) {
    // FillLine puts the value where the line has "%s"; trimming removes the blank an empty value
    // leaves at either end, so a line "%s saved" with an empty value gives "saved", not " saved".
    return Wide(FillLine(AddedLineText(list, line), Narrow(value))).trimmed();
}

QString PlainCaption(QString caption) {
    // Worked example: "Save (&S)" loses "(&S)" and its trailing blank and becomes "Save"; in "Fish
    // && &Chips" each "&&" is set aside while single "&" are removed, then restored, giving "Fish
    // & Chips".
    static const QRegularExpression bracketedKey(QStringLiteral("\\(&[^&)]\\)"));
    caption.remove(bracketedKey);
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    return caption.replace(QLatin1Char('\x01'), QLatin1Char('&')).trimmed();
}

int CaptionWidth(const QWidget* control) {
    const auto textWidth = [control](const QString& text) {
        // Measured with the mnemonic flag so that "&" counts as it is drawn: "&File" is as wide as
        // "File".
        return QFontMetrics(control->font()).size(Qt::TextShowMnemonic, text).width();
    };
    if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
        // A check box's size hint already holds its indicator, the spacing and the caption.
        return box->sizeHint().width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        // The style's room around a caption, without the least width it gives buttons.
        const QStyle* style = button->style();
        return textWidth(button->text()) + style->pixelMetric(QStyle::PM_ButtonMargin) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // A label showing a pixmap has no caption to fit; 0 makes FitCaption leave it alone.
        return label->pixmap().isNull() ? textWidth(label->text()) : 0;
    }
    return 0;
}

namespace {

bool Captioned(const QWidget* control) {
    // Labels and every kind of button are fitted; any other child only takes room and moves along
    // with its row.
    return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLabel*>(control);
}

// The box grown by extra pixels on the side a label's alignment leaves free.
QRect GrownToTheFreeSide(const QWidget* control, int extra) {
    const QRect box = control->geometry();
    const auto* label = qobject_cast<const QLabel*>(control);
    const Qt::Alignment alignment =
        label ? QStyle::visualAlignment(label->layoutDirection(), label->alignment())
              : Qt::AlignLeft;
    if (alignment & Qt::AlignRight) {
        return box.adjusted(-extra, 0, 0, 0);
    }
    if (alignment & Qt::AlignHCenter) {
        // A centered label splits the extra pixels, the odd one going right: 5 extra gives 2 on
        // the left and 3 on the right.
        return box.adjusted(-(extra / 2), 0, extra - extra / 2, 0);
    }
    return box.adjusted(0, 0, extra, 0);
}

// Whether the box stays in its container and off the controls beside it (a frame the
// control lies on by design does not count).
bool Free(const QRect& box, const QWidget* control, const std::vector<QWidget*>& controls) {
    // Only a window parent limits the right edge; inside a plain container the box may pass its
    // right side, since only windows are widened afterwards.
    if (box.left() < 0 ||
        (control->parentWidget()->isWindow() && box.right() >= control->parentWidget()->width())) {
        return false;
    }
    return std::none_of(controls.begin(), controls.end(), [&](const QWidget* other) {
        // A control that already overlaps this one before it grows, such as a frame it sits on,
        // never blocks it.
        return other != control && !other->geometry().intersects(control->geometry()) &&
               other->geometry().intersects(box);
    });
}

bool InRowToTheRight(const QWidget* other, const QRect& box) {
    const QRect place = other->geometry();
    // In the row means starting right of the box and sharing at least one pixel row with it.
    return place.left() > box.right() && place.top() <= box.bottom() && place.bottom() >= box.top();
}

// Widens the control to its caption, on its free side or else moving its row along.
void FitCaption(QWidget* control, const std::vector<QWidget*>& controls) {
    // The pixels missing for the caption: a caption 80 wide in a control 75 wide gives 5.
    const int extra = CaptionWidth(control) - control->width();
    if (extra <= 0) {
        return;
    }
    const QRect box = control->geometry();
    if (const QRect grown = GrownToTheFreeSide(control, extra); Free(grown, control, controls)) {
        control->setGeometry(grown);
        return;
    }
    // Every control to its right in the row shifts by the same amount, so the gaps between them
    // keep their size, and the control then grows right into the space it gained.
    for (QWidget* other : controls) {
        if (InRowToTheRight(other, box)) {
            other->move(other->pos() + QPoint(extra, 0));
        }
    }
    control->setGeometry(box.adjusted(0, 0, extra, 0));
}

int RightEdge(const std::vector<QWidget*>& controls) {
    // Starting at 0 means that with no controls the whole width counts as margin; right() + 1 is
    // the exclusive edge, so x 10 and width 50 give 60.
    int right = 0;
    for (const QWidget* control : controls) {
        right = std::max(right, control->geometry().right() + 1);
    }
    return right;
}

} // namespace

void FitCaptions(QWidget* container) {
    std::vector<QWidget*> controls;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Top-level children such as dialogs, and hidden ones, take no room in the container and
        // are left out.
        if (!child->isWindow() && !child->isHidden()) {
            controls.push_back(child);
        }
    }
    // Measured before anything widens: a container 300 wide whose rightmost control ends at 290
    // keeps a margin of 10; it is 0 when controls already stick out.
    const int margin = std::max(0, container->width() - RightEdge(controls));
    std::vector<QWidget*> captioned;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(captioned), Captioned);
    // Fitting from left to right means a control pushed along its row is measured at its new
    // place; the stable sort keeps the children's order for controls at the same x.
    std::stable_sort(captioned.begin(), captioned.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    for (QWidget* control : captioned) {
        FitCaption(control, controls);
    }
    const int width = RightEdge(controls) + margin;
    if (container->isWindow() && width > container->width()) {
        // A fixed-width window (minimum equals maximum) cannot be resized past its maximum, so its
        // fixed width is set anew instead.
        if (container->minimumWidth() == container->maximumWidth()) {
            container->setFixedWidth(width);
        } else {
            container->resize(width, container->height());
        }
    }
}

} // namespace tessaly
