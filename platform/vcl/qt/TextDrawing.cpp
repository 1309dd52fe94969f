// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextDrawing.h"

#include "AccessibleText.h"
#include "CaptionExcerpt.h"
#include "Utf8Text.h"
#include "vcl/backend/Accelerator.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vcl::qt {
namespace {

constexpr int TabStopChars = 8;
// The width a caption that is neither wrapped nor aligned is laid out in: it never ends a line.
constexpr qreal Unbounded = 1e6;

// Has what a store keeps about fonts forgotten whenever the font database changes, and as the
// application goes (the fonts go with it); once for each application object.
void ForgetWithTheFonts(bool& watching, void (*forget)()) {
    if (watching || !qGuiApp) {
        return;
    }
    watching = true;
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, forget);
    QObject::connect(qGuiApp, &QObject::destroyed, [&watching, forget] {
        forget();
        watching = false;
    });
}

// Average widths by font, kept until the font database changes: reading them means opening the
// face's tables, and every caption drawn asks for its tab stops.
QHash<QFont, int>& AverageWidths() {
    static QHash<QFont, int> widths;
    static bool watching = false;
    ForgetWithTheFonts(watching, [] { AverageWidths().clear(); });
    return widths;
}

int MeasureAverageCharWidth(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    if (os2.size() >= 4 && raw.unitsPerEm() > 0) {
        const auto hi = static_cast<unsigned char>(os2[2]);
        const auto lo = static_cast<unsigned char>(os2[3]);
        const auto avg = static_cast<std::int16_t>((hi << 8) | lo);
        if (avg > 0) {
            return int(std::lround(avg * raw.pixelSize() / raw.unitsPerEm()));
        }
    }
    return QFontMetrics(font).horizontalAdvance(u'x');
}

struct TPreparedLines {
    QString Plain; // the text as laid out
    qsizetype Underline = -1;
};

// The caption as shown, its line breaks as the separator QTextLayout breaks at (or gone on a single
// line), written in place into one string; the underline follows the characters it moves with.
TPreparedLines PrepareLines(const QString& caption, bool singleLine) {
    TPreparedLines result{QString(caption.size(), Qt::Uninitialized)};
    auto* units = reinterpret_cast<char16_t*>(result.Plain.data());
    const backend::TShownLength shown = backend::WriteShownCaption(Utf16Units(caption), units);
    const auto length = qsizetype(shown.Length);
    qsizetype out = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (i == shown.Mark.Index) {
            result.Underline = out;
        }
        const char16_t c = units[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < length && units[i + 1] == u'\n') {
                ++i;
            }
            if (!singleLine) {
                units[out++] = QChar::LineSeparator;
            }
        } else {
            units[out++] = c;
        }
    }
    result.Plain.truncate(out);
    return result;
}

void LayOut(QTextLayout& layout, const TTextFlow& flow, qreal width,
            std::optional<Qt::LayoutDirection> direction = std::nullopt) {
    QTextOption option(flow.Horizontal | Qt::AlignTop);
    if (direction) {
        option.setTextDirection(*direction);
    }
    option.setWrapMode(flow.WordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTabStopDistance(TabStopWidth(layout.font()));
    layout.setTextOption(option);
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

// Captions laid out lately, shared by every control that shows one of them: a window refilled with
// the same words in another order, or with numbers seen before, lays none of them out again. Kept
// until the font database changes; the oldest goes when a new one would make too many.
class TRecentCaptions {
public:
    static TRecentCaptions& Instance() {
        static TRecentCaptions recent;
        static bool watching = false;
        ForgetWithTheFonts(watching, [] { Instance().Clear(); });
        return recent;
    }

    std::shared_ptr<const TLaidOutCaption> Find(const TCaptionKey& key) {
        for (TEntry& entry : entries_) {
            if (entry.Caption->Key == key) {
                entry.LastUse = ++uses_;
                return entry.Caption;
            }
        }
        return nullptr;
    }

    void Keep(std::shared_ptr<const TLaidOutCaption> caption) {
        if (caption->Key.Caption.size() > WholeCaptionLength) {
            return;
        }
        if (entries_.size() >= Capacity) {
            const auto oldest =
                std::min_element(entries_.begin(), entries_.end(),
                                 [](const TEntry& a, const TEntry& b) { return a.LastUse < b.LastUse; });
            entries_.erase(oldest);
        }
        entries_.push_back({std::move(caption), ++uses_});
    }

    void Clear() { entries_.clear(); }

private:
    // More than the program's busiest window shows at once.
    static constexpr std::size_t Capacity = 64;
    struct TEntry {
        std::shared_ptr<const TLaidOutCaption> Caption;
        std::uint64_t LastUse = 0;
    };
    std::vector<TEntry> entries_;
    std::uint64_t uses_ = 0;
};

} // namespace

bool TCaptionKey::operator==(const TCaptionKey& other) const {
    // The same text is often the same string: a long one is then not compared character by character.
    const bool sameCaption = Caption.size() == other.Caption.size() &&
                             (Caption.constData() == other.Caption.constData() || Caption == other.Caption);
    return sameCaption && Height == other.Height && Font == other.Font &&
           Font.resolveMask() == other.Font.resolveMask() && Dpi == other.Dpi && Width == other.Width &&
           Flow.Horizontal == other.Flow.Horizontal && Flow.WordWrap == other.Flow.WordWrap &&
           Flow.SingleLine == other.Flow.SingleLine;
}

TLaidOutCaption::TLaidOutCaption(TCaptionKey key, QPaintDevice* device) : Key(std::move(key)) {
    if (Key.Height > 0) {
        LayOutWhatShows(device);
        return;
    }
    const TPreparedLines text = PrepareLines(Key.Caption, Key.Flow.SingleLine);
    Layout = std::make_unique<QTextLayout>(text.Plain, Key.Font, device);
    LayOut(*Layout, Key.Flow, Key.Width);
    Underline = text.Underline;
}

// A long caption is laid out only as far as it can show in its rectangle, in the direction that the
// whole caption has.
void TLaidOutCaption::LayOutWhatShows(QPaintDevice* device) {
    const TLayOutCaption layOut = [this, device](const QString& caption, const TTextFlow& flow, qreal width,
                                                 Qt::LayoutDirection direction) {
        const TPreparedLines text = PrepareLines(caption, flow.SingleLine);
        auto layout = std::make_unique<QTextLayout>(text.Plain, Key.Font, device);
        // Told outright, the direction places a line otherwise than when Qt finds it in the text itself.
        const bool found = text.Plain.isRightToLeft() == (direction == Qt::RightToLeft);
        LayOut(*layout, flow, width, found ? std::nullopt : std::optional(direction));
        return layout;
    };
    const QSize area(int(std::min<qreal>(Key.Width, Unbounded)), Key.Height);
    const qreal width = !Key.Flow.WordWrap && Key.Flow.Horizontal == Qt::AlignLeft ? Unbounded : Key.Width;
    TCaptionExcerpt excerpt =
        ExcerptToShow(Key.Caption, Key.Flow, area, width, QFontMetrics(Key.Font).height(), layOut);
    Layout = std::move(excerpt.Layout);
    if (excerpt.KeepsUnderline) {
        Underline = PrepareLines(excerpt.Caption, Key.Flow.SingleLine).Underline;
    }
}

TLaidOutCaption::~TLaidOutCaption() = default;

TCaptionLayout::TCaptionLayout() = default;
TCaptionLayout::~TCaptionLayout() = default;

const TLaidOutCaption& TCaptionLayout::Prepare(const QFont& font, QPaintDevice* device, const QString& caption,
                                               const TTextFlow& flow, qreal width, int height,
                                               std::shared_ptr<const TLaidOutCaption>& kept) {
    // Where nothing wraps and everything starts at the left, the width changes nothing drawn, unless
    // the caption is laid out only as far as it shows.
    if (caption.size() <= WholeCaptionLength) {
        height = 0;
    }
    if (!flow.WordWrap && flow.Horizontal == Qt::AlignLeft && height == 0) {
        width = Unbounded;
    }
    TCaptionKey key{caption, font, device ? device->logicalDpiY() : 0, width, height, flow};
    if (kept && kept->Key == key) {
        return *kept;
    }
    // A caption kept for the control's earlier text goes before the new one is laid out.
    kept.reset();
    TRecentCaptions& recent = TRecentCaptions::Instance();
    kept = recent.Find(key);
    if (!kept) {
        auto made = std::make_shared<const TLaidOutCaption>(std::move(key), device);
        recent.Keep(made);
        kept = std::move(made);
    }
    return *kept;
}

void TCaptionLayout::Draw(QPainter& painter, const QRect& rect, const QString& caption, const TTextFlow& flow) {
    const TLaidOutCaption& laidOut =
        Prepare(painter.font(), painter.device(), caption, flow, rect.width(), std::max(1, rect.height()), drawn_);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    if (laidOut.Underline >= 0) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        laidOut.Layout->draw(&painter, rect.topLeft(), {{int(laidOut.Underline), 1, underline}});
    } else if (laidOut.Runs || ++laidOut.Drawings > 1) {
        // Finding the glyphs and their places costs about as much as drawing the layout once, and
        // drawing them then costs half as much: worth it for a caption drawn a second time, which
        // is likely to be drawn again, not for one drawn once.
        if (!laidOut.Runs) {
            laidOut.Runs = laidOut.Layout->glyphRuns();
        }
        for (const QGlyphRun& run : *laidOut.Runs) {
            painter.drawGlyphRun(rect.topLeft(), run);
        }
    } else {
        laidOut.Layout->draw(&painter, rect.topLeft());
    }
    painter.restore();
}

QSize TCaptionLayout::Extent(const QFont& font, const QString& caption, const TTextFlow& flow, QPaintDevice* device) {
    TTextFlow unwrapped = flow;
    unwrapped.WordWrap = false;
    unwrapped.Horizontal = Qt::AlignLeft;
    const QTextLayout& layout = *Prepare(font, device, caption, unwrapped, Unbounded, 0, measured_).Layout;
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    }
    const int lines = std::max(1, layout.lineCount());
    return QSize(int(std::ceil(width)), lines * QFontMetrics(font).height());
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
    return TabStopChars * std::max(1, AverageCharWidth(font));
}

} // namespace vcl::qt
