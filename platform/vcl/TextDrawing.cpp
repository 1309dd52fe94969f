/*
 * Turns a caption with accelerator marks and line breaks into a QTextLayout, which is then drawn
 * or measured. Drawing and measuring both go through Prepare(), which keeps the last layout and
 * rebuilds it when an input changes. Tab stops come from the font's average character width,
 * cached per font for the whole process. The free functions use a temporary layout object, so they
 * lay the caption out anew at each call.
 */
#include "vcl/TextDrawing.h"

#include "Accelerator.h"
#include "vcl/AccessibleText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vcl {
namespace {

constexpr int TabStopChars = 8;
// The width a caption that is neither wrapped nor aligned is laid out in: it never ends a line.
constexpr qreal Unbounded = 1e6;

// Average widths by font, kept until the font database changes: reading them means opening the
// face's tables, and every caption drawn asks for its tab stops.
QHash<QFont, int>& AverageWidths() {
    static QHash<QFont, int> widths;
    static bool watching = false;
    // Without an application there is nothing to connect to yet; the map still works and the next
    // call tries again.
    if (!watching && qGuiApp) {
        watching = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { AverageWidths().clear(); });
        // The static map outlives the application. Emptying it and resetting the flag lets a later
        // application object be watched in its turn.
        QObject::connect(qGuiApp, &QObject::destroyed, [] {
            AverageWidths().clear();
            watching = false;
        });
    }
    return widths;
}

int MeasureAverageCharWidth(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    // Bytes 2 and 3 of the OS/2 table hold the average width, a signed big-endian number in font
    // units. A missing or short table, or a value of zero or less, falls through to the width of
    // 'x'.
    if (os2.size() >= 4 && raw.unitsPerEm() > 0) {
        const auto hi = static_cast<unsigned char>(os2[2]);
        const auto lo = static_cast<unsigned char>(os2[3]);
        const auto avg = static_cast<std::int16_t>((hi << 8) | lo);
        if (avg > 0) {
            // Scales font units to pixels: 1024 units at 16 pixels with 2048 units per em give 8.
            return int(std::lround(avg * raw.pixelSize() / raw.unitsPerEm()));
        }
    }
    return QFontMetrics(font).horizontalAdvance(u'x');
}

// Line breaks become the separator QTextLayout breaks at (or vanish on a single line); the
// underline index follows the characters it moves with.
TAcceleratedText PrepareLines(const QString& caption, bool singleLine) {
    const TAcceleratedText parsed = ParseAccelerator(caption);
    TAcceleratedText result;
    result.Plain.reserve(parsed.Plain.size());
    for (qsizetype i = 0; i < parsed.Plain.size(); ++i) {
        // Taken before the character is copied, when the result's length is the index it will get.
        // In "a\r\nb" with b underlined, index 3 becomes 2, as the two break characters turn into
        // one separator.
        if (i == parsed.Underline) {
            result.Underline = result.Plain.size();
        }
        const QChar c = parsed.Plain[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < parsed.Plain.size() && parsed.Plain[i + 1] == u'\n') {
                ++i;
            }
            if (!singleLine) {
                result.Plain += QChar::LineSeparator;
            }
        } else {
            result.Plain += c;
        }
    }
    return result;
}

void LayOut(QTextLayout& layout, const TTextFlow& flow, qreal width) {
    QTextOption option(flow.Horizontal | Qt::AlignTop);
    option.setWrapMode(flow.WordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTabStopDistance(TabStopWidth(layout.font()));
    layout.setTextOption(option);
    // Lines are stepped by the font's whole-pixel height, not by each line's own; Extent()
    // multiplies by the same height, so measured and drawn heights agree.
    const int lineHeight = QFontMetrics(layout.font()).height();
    int y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += lineHeight;
    }
    layout.endLayout();
}

} // namespace

TCaptionLayout::TCaptionLayout() = default;
TCaptionLayout::~TCaptionLayout() = default;

// The returned reference and underline_ belong to this caption until the next Prepare() call that
// has to rebuild.
const QTextLayout& TCaptionLayout::Prepare(const QFont& font, QPaintDevice* device, const QString& caption,
                                           const TTextFlow& flow, qreal width) {
    // Where nothing wraps and everything starts at the left, the width changes nothing drawn.
    if (!flow.WordWrap && flow.Horizontal == Qt::AlignLeft) {
        width = Unbounded;
    }
    // The same device can change its resolution, which alters the pixel size of a font set in
    // points, so the pointer alone does not identify the layout.
    const int dpi = device ? device->logicalDpiY() : 0;
    if (layout_ && caption == caption_ && font == font_ && device == device_ && dpi == dpi_ && width == width_ &&
        flow.Horizontal == flow_.Horizontal && flow.WordWrap == flow_.WordWrap && flow.SingleLine == flow_.SingleLine &&
        font.resolveMask() == font_.resolveMask()) {
        return *layout_;
    }
    const TAcceleratedText text = PrepareLines(caption, flow.SingleLine);
    layout_ = std::make_unique<QTextLayout>(text.Plain, font, device);
    LayOut(*layout_, flow, width);
    underline_ = text.Underline;
    caption_ = caption;
    font_ = font;
    device_ = device;
    dpi_ = dpi;
    width_ = width;
    flow_ = flow;
    return *layout_;
}

void TCaptionLayout::Draw(QPainter& painter, const QRect& rect, const QString& caption, const TTextFlow& flow) {
    // Must come before underline_ is read, since it sets it for this caption.
    const QTextLayout& layout = Prepare(painter.font(), painter.device(), caption, flow, rect.width());
    QList<QTextLayout::FormatRange> formats;
    if (underline_ >= 0) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        // The underline is added at drawing time, so the cached layout stays plain.
        formats.append({int(underline_), 1, underline});
    }
    painter.save();
    // Intersecting keeps a clip the painter already has, and cuts off text that runs past the
    // rectangle.
    painter.setClipRect(rect, Qt::IntersectClip);
    layout.draw(&painter, rect.topLeft(), formats);
    painter.restore();
}

QSize TCaptionLayout::Extent(const QFont& font, const QString& caption, const TTextFlow& flow, QPaintDevice* device) {
    TTextFlow unwrapped = flow;
    unwrapped.WordWrap = false;
    // Left and unwrapped gives the same cache key as drawing with such a flow, so measuring and
    // then painting the same text, font and device share one layout.
    unwrapped.Horizontal = Qt::AlignLeft;
    const QTextLayout& layout = Prepare(font, device, caption, unwrapped, Unbounded);
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    }
    const int lines = std::max(1, layout.lineCount());
    // The widest line is rounded up so that no fraction of a pixel is lost: two lines, the wider
    // 40.2, at a height of 16 give 41 by 32. At least one line is counted, so an empty caption
    // keeps a line's height.
    return QSize(int(std::ceil(width)), lines * QFontMetrics(font).height());
}

void DrawAcceleratedText(QPainter& painter, const QRect& rect, const QString& caption, const TTextFlow& flow) {
    TCaptionLayout().Draw(painter, rect, caption, flow);
}

QSize AcceleratedTextExtent(const QFont& font, const QString& caption, const TTextFlow& flow) {
    return TCaptionLayout().Extent(font, caption, flow);
}

int AverageCharWidth(const QFont& font) {
    // A size in points gives pixels by the resolution of what is drawn on, which the font does not
    // tell apart: only pixel sizes are kept.
    if (font.pixelSize() <= 0) {
        return MeasureAverageCharWidth(font);
    }
    QHash<QFont, int>& widths = AverageWidths();
    const auto found = widths.constFind(font);
    if (found != widths.cend()) {
        return *found;
    }
    const int width = MeasureAverageCharWidth(font);
    AverageWidths().insert(font, width);
    return width;
}

int TabStopWidth(const QFont& font) {
    // The lower bound of 1 keeps the stop distance above zero: an average of 7 gives 56, an
    // average of 0 gives 8.
    return TabStopChars * std::max(1, AverageCharWidth(font));
}

} // namespace vcl
