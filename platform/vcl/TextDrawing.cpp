#include "TextDrawing.h"

#include "Accelerator.h"
#include "AccessibleText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vcl {
namespace {

constexpr int kTabStopChars = 8;

// Line breaks become the separator QTextLayout breaks at (or vanish on a single line); the
// underline index follows the characters it moves with.
TAcceleratedText PrepareLines(const QString& caption, bool singleLine) {
    const TAcceleratedText parsed = ParseAccelerator(caption);
    TAcceleratedText result;
    result.Plain.reserve(parsed.Plain.size());
    for (qsizetype i = 0; i < parsed.Plain.size(); ++i) {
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

void DrawAcceleratedText(QPainter& painter, const QRect& rect, const QString& caption, const TTextFlow& flow) {
    const TAcceleratedText text = PrepareLines(caption, flow.SingleLine);
    QTextLayout layout(text.Plain, painter.font(), painter.device());
    LayOut(layout, flow, rect.width());
    QList<QTextLayout::FormatRange> formats;
    if (text.Underline >= 0) {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        formats.append({int(text.Underline), 1, underline});
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    layout.draw(&painter, rect.topLeft(), formats);
    painter.restore();
}

QSize AcceleratedTextExtent(const QFont& font, const QString& caption, const TTextFlow& flow) {
    const TAcceleratedText text = PrepareLines(caption, flow.SingleLine);
    QTextLayout layout(text.Plain, font);
    TTextFlow unwrapped = flow;
    unwrapped.WordWrap = false;
    unwrapped.Horizontal = Qt::AlignLeft;
    LayOut(layout, unwrapped, 1e6);
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        width = std::max(width, layout.lineAt(i).naturalTextWidth());
    }
    const int lines = std::max(1, layout.lineCount());
    return QSize(int(std::ceil(width)), lines * QFontMetrics(font).height());
}

int AverageCharWidth(const QFont& font) {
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

int TabStopWidth(const QFont& font) {
    return kTabStopChars * std::max(1, AverageCharWidth(font));
}

void SetUpStaticTextControl(QLabel& label) {
    InstallShownTextAccessibility();
    label.setFocusPolicy(Qt::NoFocus);
    label.setFrameShape(QFrame::NoFrame);
    label.setTextFormat(Qt::PlainText);
    label.setBackgroundRole(QPalette::Button);
    label.setAutoFillBackground(true);
}

} // namespace vcl
