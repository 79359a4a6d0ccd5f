#pragma once

#include "core/slots/slotpicture.h"

#include <QWidget>
#include <cstdint>
#include <vector>

namespace tessaly {

// A slot's colour table as swatches, 16 to a row, under the first and the second colour.
// A left click on a swatch chooses the first colour, a right click the second.
class PalettePanel : public QWidget {
    Q_OBJECT

  public:
    explicit PalettePanel(QWidget* parent);

    void SetTable(std::vector<Rgb> table);
    void SetColours(std::uint8_t first, std::uint8_t second);
    int Count() const { return static_cast<int>(table_.size()); }
    // Where the swatch of the entry lies.
    QRect SwatchOf(int index) const;
    QSize sizeHint() const override;
    // Tooltips of the two colours shown above the swatches.
    void SetColourTips(const QString& first, const QString& second);

  signals:
    void Chosen(std::uint8_t index, bool second);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QRect ColourBox(bool second) const;

    std::vector<Rgb> table_;
    std::uint8_t first_ = 0;
    std::uint8_t second_ = 0;
    QString firstTip_;
    QString secondTip_;
};

} // namespace tessaly
