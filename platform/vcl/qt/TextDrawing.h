// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace vcl::qt {

// How a caption is laid out in its rectangle. Text always starts at the top; lines break at
// CR LF (or a lone CR or LF) unless the text is a single line.
struct TTextFlow {
    Qt::Alignment Horizontal = Qt::AlignLeft;
    bool WordWrap = false;   // wrap at word boundaries within the width; a longer word runs on
    bool SingleLine = false; // line breaks are not drawn and do not start a new line
};

// What a caption's layout depends on.
struct TCaptionKey {
    QString Caption;
    QFont Font;
    int Dpi = 0; // of the paint device laid out for
    qreal Width = 0;
    int Height = 0; // of the rectangle a long caption is drawn in; 0 when laid out whole
    TTextFlow Flow;
    bool operator==(const TCaptionKey& other) const;
};

// A caption laid out (a long one only as far as it can show in its rectangle) and, once it is drawn a second time and
// where it has no accelerator to underline, the glyphs that drawing it puts down.
struct TLaidOutCaption {
    TLaidOutCaption(TCaptionKey key, QPaintDevice* device);
    ~TLaidOutCaption();
    TLaidOutCaption(const TLaidOutCaption&) = delete;
    TLaidOutCaption& operator=(const TLaidOutCaption&) = delete;

    TCaptionKey Key;
    std::unique_ptr<QTextLayout> Layout;
    qsizetype Underline = -1;
    mutable std::optional<QList<QGlyphRun>> Runs;
    mutable int Drawings = 0;

private:
    void LayOutWhatShows(QPaintDevice* device);
};

// A caption with accelerator marks (a lone '&' is not drawn and underlines the next character, "&&"
// draws one '&'), drawn in the painter's pen and clipped to its rectangle, tabs advancing to the
// font's default tab stops counted from the rectangle's left edge; measured unwrapped, the widest
// line by the number of lines. It is laid out once
// and kept while its text, font, flow, width and resolution stay the same: a control that is
// measured and then painted, or painted again, shapes its text only once, and a caption laid out
// lately for any control is taken as it is. A caption that neither wraps nor aligns is laid out
// alike for measuring and drawing.
class TCaptionLayout {
public:
    TCaptionLayout();
    ~TCaptionLayout();
    TCaptionLayout(const TCaptionLayout&) = delete;
    TCaptionLayout& operator=(const TCaptionLayout&) = delete;

    void Draw(QPainter& painter, const QRect& rect, const QString& caption, const TTextFlow& flow);
    // The size the caption covers drawn unwrapped; with the paint device that the caption will be
    // drawn on, the layout measured is the one drawn.
    QSize Extent(const QFont& font, const QString& caption, const TTextFlow& flow, QPaintDevice* device = nullptr);

private:
    const TLaidOutCaption& Prepare(const QFont& font, QPaintDevice* device, const QString& caption,
                                   const TTextFlow& flow, qreal width, int height,
                                   std::shared_ptr<const TLaidOutCaption>& kept);

    // What was drawn last and what was measured last: the same for a short caption that neither wraps
    // nor aligns, a whole layout and a part of it for a long one.
    std::shared_ptr<const TLaidOutCaption> drawn_;
    std::shared_ptr<const TLaidOutCaption> measured_;
};

// A font's average character width, which sets the tab stops: the OS/2 table's
// xAvgCharWidth scaled to the pixel size, or the width of 'x' for fonts without that table.
int AverageCharWidth(const QFont& font);

// A default tab stop: eight average character widths.
int TabStopWidth(const QFont& font);

} // namespace vcl::qt
