#include "ui/shell/captions.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace tessaly {
namespace {

// What a label shows, drawn left-aligned on a fixed box.
QImage Shown(QLabel& label) {
    label.setGeometry(0, 0, 160, 20);
    return label.grab().toImage();
}

QImage ShownAsPlainText(const QString& text) {
    QLabel plain(text);
    plain.setTextFormat(Qt::PlainText);
    return Shown(plain);
}

// A caption is drawn as plain text, nothing trimmed or collapsed and no markup
// interpreted, but for "&": the access key, underlined, and "&&" one ampersand.
TEST(LabelCaption, PlainTextWithTheAccessKey) {
    const std::pair<const char*, const char*> sameAsPlain[] = {
        {"  two  spaces  ", "  two  spaces  "},
        {"<b>x</b><br>", "<b>x</b><br>"},
        {"R&&D", "R&D"},
    };
    for (const auto& [line, plain] : sameAsPlain) {
        CaptionLabel label(QString(), nullptr);
        SetLabelCaption(&label, line);
        EXPECT_EQ(label.text(), QString::fromUtf8(line));
        EXPECT_EQ(Shown(label), ShownAsPlainText(QString::fromUtf8(plain))) << line;
    }
    const std::pair<const char*, const char*> differ[] = {
        {"&Open", "Open"},  // the underline
        {"&Open", "&Open"}, // the ampersand
        {" a", "a"},        // a leading blank
        {"a  b", "a b"},    // a run of blanks
    };
    for (const auto& [line, plain] : differ) {
        CaptionLabel label(QString::fromUtf8(line), nullptr);
        EXPECT_NE(Shown(label), ShownAsPlainText(QString::fromUtf8(plain))) << line << " " << plain;
    }
}

TEST(FontFace, EmptyLineLeavesTheFont) {
    QLabel label;
    QFont font(QStringLiteral("Original"));
    font.setPixelSize(17);
    label.setFont(font);
    SetFontFace(&label, "");
    EXPECT_EQ(label.font().family(), QStringLiteral("Original"));
    SetFontFace(&label, "Other Face");
    EXPECT_EQ(label.font().family(), QStringLiteral("Other Face"));
    EXPECT_EQ(label.font().pixelSize(), 17);
}

// A window of two rows: a right-aligned label before a field, and a field before a
// button at the window's edge.
struct RowsWindow {
    QDialog window;
    CaptionLabel* label = new CaptionLabel(QStringLiteral("x"), &window);
    QLineEdit* field = new QLineEdit(&window);
    QLineEdit* path = new QLineEdit(&window);
    QPushButton* button = new QPushButton(QStringLiteral("x"), &window);

    RowsWindow() {
        window.setFixedSize(200, 70);
        label->setAlignment(Qt::AlignRight);
        label->setGeometry(60, 8, 40, 16);
        field->setGeometry(104, 8, 88, 20);
        path->setGeometry(8, 40, 120, 20);
        button->setGeometry(136, 40, 56, 24);
    }
};

// Captions that fit leave the design as it was; a label that does not grows into the
// free room its alignment points to; a button at the edge widens the window by what it
// lacks, keeping the margin.
TEST(FitCaptions, GrowWhereTheCaptionNeedsItOnly) {
    RowsWindow rows;
    const QRect labelBox = rows.label->geometry();
    const QRect buttonBox = rows.button->geometry();
    FitCaptions(&rows.window);
    EXPECT_EQ(rows.label->geometry(), labelBox);
    EXPECT_EQ(rows.button->geometry(), buttonBox);
    EXPECT_EQ(rows.window.width(), 200);

    rows.label->setText(QStringLiteral("longer caption"));
    rows.button->setText(QStringLiteral("a caption wider than the button"));
    FitCaptions(&rows.window);
    EXPECT_EQ(rows.label->geometry().right(), labelBox.right());
    EXPECT_EQ(rows.label->width(), CaptionWidth(rows.label));
    EXPECT_EQ(rows.field->x(), 104);
    EXPECT_EQ(rows.button->geometry().left(), buttonBox.left());
    EXPECT_EQ(rows.button->width(), CaptionWidth(rows.button));
    EXPECT_EQ(rows.window.width(), rows.button->geometry().right() + 1 + 8);
}

// A label with no free room on its side widens to the right, and what follows it in its
// row moves along by as much.
TEST(FitCaptions, TheRowMovesAlongWhenThereIsNoRoom) {
    RowsWindow rows;
    rows.label->setGeometry(8, 8, 40, 16);
    rows.field->setGeometry(52, 8, 88, 20);
    rows.label->setText(QStringLiteral("a longer caption than its box"));
    FitCaptions(&rows.window);
    const int extra = CaptionWidth(rows.label) - 40;
    EXPECT_EQ(rows.label->geometry(), QRect(8, 8, 40 + extra, 16));
    EXPECT_EQ(rows.field->x(), 52 + extra);
    EXPECT_EQ(rows.path->x(), 8);
    EXPECT_GE(rows.window.width(), rows.field->geometry().right() + 1 + 8);
}

} // namespace
} // namespace tessaly
