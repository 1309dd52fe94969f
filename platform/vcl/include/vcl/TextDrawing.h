#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace vcl {

// How a caption is laid out in its rectangle. Text always starts at the top; lines break at
// CR LF (or a lone CR or LF) unless the text is a single line.
struct TTextFlow {
    Qt::Alignment Horizontal = Qt::AlignLeft;
    bool WordWrap = false;   // wrap at word boundaries within the width; a longer word runs on
    bool SingleLine = false; // line breaks are not drawn and do not start a new line
};

// Draws a caption with accelerator marks: a lone '&' is not drawn and underlines the next
// character, "&&" draws one '&'. Text is drawn in the painter's pen and clipped to rect; tabs
// advance to the font's default tab stops, counted from rect's left edge.
void DrawAcceleratedText(QPainter& painter, const QRect& rect, const QString& caption, const TTextFlow& flow);

// The size that a caption covers when drawn unwrapped: the widest line by the number of lines.
QSize AcceleratedTextExtent(const QFont& font, const QString& caption, const TTextFlow& flow);

// A caption as DrawAcceleratedText draws it and AcceleratedTextExtent measures it, laid out once
// and kept while its text, font, flow, width and paint device stay the same: a control that is
// measured and then painted, or painted again, shapes its text only once. A caption that neither
// wraps nor aligns is laid out alike for measuring and drawing.
class TCaptionLayout {
public:
    TCaptionLayout();
    ~TCaptionLayout();
    TCaptionLayout(const TCaptionLayout&) = delete;
    TCaptionLayout& operator=(const TCaptionLayout&) = delete;

    void Draw(QPainter& painter, const QRect& rect, const QString& caption, const TTextFlow& flow);
    // As AcceleratedTextExtent; with the paint device that the caption will be drawn on, the layout
    // measured is the one drawn.
    QSize Extent(const QFont& font, const QString& caption, const TTextFlow& flow, QPaintDevice* device = nullptr);

private:
    const QTextLayout& Prepare(const QFont& font, QPaintDevice* device, const QString& caption, const TTextFlow& flow,
                               qreal width);

    std::unique_ptr<QTextLayout> layout_;
    QString caption_;
    QFont font_;
    QPaintDevice* device_ = nullptr;
    int dpi_ = 0;
    qreal width_ = 0;
    TTextFlow flow_;
    qsizetype underline_ = -1;
};

// A font's average character width, which sets the tab stops: the OS/2 table's
// xAvgCharWidth scaled to the pixel size, or the width of 'x' for fonts without that table.
int AverageCharWidth(const QFont& font);

// A default tab stop: eight average character widths.
int TabStopWidth(const QFont& font);

} // namespace vcl
