// SPDX-License-Identifier: GPL-3.0-or-later

#include "CaptionExcerpt.h"

#include "Utf8Text.h"
#include "vcl/backend/Accelerator.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <vector>

// How much of a line can show. Left-aligned and unwrapped, a line shows what lies at its visual left:
// in a left-to-right caption the beginning, and of a right-to-left run that starts there, the run's
// end (the run is drawn reversed); in a right-to-left caption the line's end. A part is cut where its
// characters keep the directions they have in the whole caption, between clusters and outside
// accelerator marks, and taken once it reaches some lines' height beyond the rectangle's right edge:
// shaping and kerning at the cut then change only glyphs that are not shown. Wrapped, a paragraph is
// taken until it makes one line more than can show. Centred and right-aligned unwrapped lines are
// placed by their whole width and are laid out whole.

namespace vcl::qt {
namespace {

// The part tried first; it doubles until it is enough. Past the most, the part is taken as it is: only
// a line of hundreds of thousands of characters with no place to break comes there.
constexpr qsizetype FirstStep = 256;
constexpr qsizetype MostLaidOut = qsizetype(1) << 18;

struct TRange {
    qsizetype Start = 0;
    qsizetype End = 0;
};
using TRanges = std::vector<TRange>;

char32_t CodePointAt(QStringView s, qsizetype i) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        return QChar::surrogateToUcs4(s[i], s[i + 1]);
    }
    return s[i].unicode();
}

qsizetype CharLength(QStringView s, qsizetype i) {
    return CodePointAt(s, i) > 0xFFFF ? 2 : 1;
}

QChar::Direction DirectionAt(QStringView s, qsizetype i) {
    return QChar::direction(CodePointAt(s, i));
}

bool IsRightToLeft(QChar::Direction d) {
    return d == QChar::DirR || d == QChar::DirAL;
}

// Opens a run drawn right to left within a left-to-right caption.
bool OpensRun(QChar::Direction d) {
    return IsRightToLeft(d) || d == QChar::DirAN;
}

bool StaysInRun(QChar::Direction d) {
    return OpensRun(d) || d == QChar::DirEN;
}

// A place where the caption may be cut: not inside a character or a cluster, nor after an '&'.
bool IsCut(QStringView s, qsizetype i) {
    if (i <= 0 || i >= s.size()) {
        return true;
    }
    if (s[i - 1] == u'&') {
        return false;
    }
    const qsizetype from = std::max<qsizetype>(0, i - 16);
    const qsizetype to = std::min(s.size(), i + 16);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, s.mid(from, to - from));
    clusters.setPosition(i - from);
    return clusters.isAtBoundary();
}

qsizetype CutAtOrAfter(QStringView s, qsizetype i, qsizetype end) {
    while (i < end && !IsCut(s, i)) {
        ++i;
    }
    return std::min(i, end);
}

// The first right-to-left character at or after i, before end, where the caption may be cut.
qsizetype RightToLeftCutAtOrAfter(QStringView s, qsizetype i, qsizetype end) {
    while (i < end && !(IsRightToLeft(DirectionAt(s, i)) && IsCut(s, i))) {
        ++i;
    }
    return i;
}

qsizetype FirstStrong(QStringView s) {
    for (qsizetype i = 0; i < s.size(); i += CharLength(s, i)) {
        const QChar::Direction d = DirectionAt(s, i);
        if (d == QChar::DirL || IsRightToLeft(d)) {
            return i;
        }
    }
    return -1;
}

// Where the run that opens at start ends: after its last character drawn right to left, before the
// next left-to-right one. What follows up to there is neutral and drawn left to right.
qsizetype RunEnd(QStringView s, qsizetype start, qsizetype end) {
    qsizetype runEnd = start;
    for (qsizetype i = start; i < end; i += CharLength(s, i)) {
        const QChar::Direction d = DirectionAt(s, i);
        if (d == QChar::DirL) {
            break;
        }
        if (StaysInRun(d) || (d == QChar::DirNSM && i == runEnd)) {
            runEnd = i + CharLength(s, i);
        }
    }
    return runEnd;
}

class TExcerptFinder {
public:
    TExcerptFinder(QStringView caption, const TTextFlow& flow, QSize area, qreal layoutWidth, int lineHeight,
                   Qt::LayoutDirection direction, const TLayOutCaption& layOut)
        : s_(caption), flow_(flow), layoutWidth_(layoutWidth), wanted_(area.width() + 4 * lineHeight),
          direction_(direction), layOut_(layOut) {}

    QString Join(const TRanges& ranges) const {
        QString joined;
        for (const TRange& range : ranges) {
            joined += s_.sliced(range.Start, range.End - range.Start);
        }
        return joined;
    }

    // An unwrapped line from start to end.
    TRanges Line(qsizetype start, qsizetype end) const {
        if (flow_.Horizontal != Qt::AlignLeft && end - start <= MostLaidOut) {
            return {{start, end}};
        }
        return direction_ == Qt::RightToLeft ? LineEnd(start, end) : LineStart(start, end);
    }

    // The beginning of a wrapped paragraph that makes more than lines lines, or the whole paragraph;
    // lines becomes the number of lines it makes.
    TRanges Head(qsizetype start, qsizetype end, int& lines) const {
        // The character that sets the whole caption's direction sets the excerpt's too.
        const qsizetype strong = FirstStrong(s_);
        const qsizetype least = strong >= start && strong < end && strong - start < MostLaidOut ? strong + 1 : start;
        for (qsizetype step = FirstStep;; step *= 2) {
            const qsizetype from = std::max(start + step, least);
            const qsizetype cut = from >= end ? end : CutAtOrAfter(s_, from, end);
            const int made = Lines({{start, cut}});
            if (cut == end || made > lines || step >= MostLaidOut) {
                lines = made;
                return {{start, cut}};
            }
        }
    }

private:
    std::unique_ptr<QTextLayout> LayOut(const TRanges& ranges) const {
        return layOut_(Join(ranges), flow_, layoutWidth_, direction_);
    }

    int Lines(const TRanges& ranges) const { return LayOut(ranges)->lineCount(); }

    bool WideEnough(const TRanges& ranges) const {
        const auto layout = LayOut(ranges);
        return layout->lineCount() > 0 && layout->lineAt(0).naturalTextWidth() >= wanted_;
    }

    // A left-to-right line: its beginning, and where a right-to-left run reaches past what is
    // taken, the run's end instead of its beginning.
    TRanges LineStart(qsizetype start, qsizetype end) const {
        TRanges kept;
        qsizetype from = start;
        qsizetype step = FirstStep;
        while (true) {
            bool inRun = false;
            qsizetype runStart = -1;
            qsizetype i = from;
            for (; i < end && i < from + step; i += CharLength(s_, i)) {
                const QChar::Direction d = DirectionAt(s_, i);
                if (d == QChar::DirL) {
                    inRun = false;
                } else if (OpensRun(d) && !inRun) {
                    inRun = true;
                    runStart = i;
                }
            }
            if (i >= end) {
                kept.push_back({from, end});
                return kept;
            }
            if (!inRun) {
                const qsizetype cut = CutAtOrAfter(s_, i, end);
                TRanges tried = kept;
                tried.push_back({from, cut});
                if (cut == end || step >= MostLaidOut || WideEnough(tried)) {
                    return tried;
                }
                step *= 2;
                continue;
            }
            const qsizetype runEnd = RunEnd(s_, runStart, end);
            // A mark before the run underlines its first character, which is drawn at its far end.
            qsizetype before = runStart;
            while (before > from && s_[before - 1] == u'&') {
                --before;
            }
            const qsizetype beforeRun = (runStart - before) % 2 == 1 ? runStart - 1 : runStart;
            for (qsizetype tail = FirstStep; runEnd - tail > runStart; tail *= 2) {
                const qsizetype cut = RightToLeftCutAtOrAfter(s_, runEnd - tail, runEnd);
                TRanges tried = kept;
                tried.push_back({from, beforeRun});
                tried.push_back({cut, runEnd});
                if (tail >= MostLaidOut || WideEnough(tried)) {
                    return tried;
                }
            }
            // The whole run is narrower than what can show: what follows it shows too.
            kept.push_back({from, runEnd});
            from = runEnd;
        }
    }

    // A right-to-left line: its end, from a right-to-left character on.
    TRanges LineEnd(qsizetype start, qsizetype end) const {
        for (qsizetype step = FirstStep;; step *= 2) {
            if (end - step <= start) {
                return {{start, end}};
            }
            const qsizetype cut = RightToLeftCutAtOrAfter(s_, end - step, end);
            if (cut < end && (step >= MostLaidOut || WideEnough({{cut, end}}))) {
                return {{cut, end}};
            }
            if (step >= MostLaidOut) {
                return {{CutAtOrAfter(s_, end - step, end), end}};
            }
        }
    }

    QStringView s_;
    TTextFlow flow_;
    qreal layoutWidth_;
    qreal wanted_;
    Qt::LayoutDirection direction_;
    const TLayOutCaption& layOut_;
};

qsizetype LineBreakAt(QStringView s, qsizetype from) {
    for (qsizetype i = from; i < s.size(); ++i) {
        if (s[i] == u'\r' || s[i] == u'\n') {
            return i;
        }
    }
    return s.size();
}

} // namespace

TCaptionExcerpt ExcerptToShow(const QString& caption, const TTextFlow& flow, QSize area, qreal layoutWidth,
                              int lineHeight, const TLayOutCaption& layOut) {
    const QStringView s = caption;
    TCaptionExcerpt excerpt;
    excerpt.Direction = caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const TExcerptFinder finder(s, flow, area, layoutWidth, lineHeight, excerpt.Direction, layOut);
    // The raw index of the '&' whose character the whole caption underlines.
    const qsizetype mark = backend::AcceleratorMarkIndex(Utf16Units(s));
    // Every line that reaches into the rectangle, and one more.
    const int wanted = std::max(1, area.height() / std::max(1, lineHeight)) + 2;
    int lines = 0;
    for (qsizetype start = 0; lines < wanted;) {
        const qsizetype end = flow.SingleLine ? s.size() : LineBreakAt(s, start);
        int made = wanted - lines;
        const TRanges ranges = flow.WordWrap ? finder.Head(start, end, made) : finder.Line(start, end);
        lines += flow.WordWrap ? made : 1;
        if (start > 0) {
            excerpt.Caption += u'\n';
        }
        excerpt.Caption += finder.Join(ranges);
        for (const TRange& range : ranges) {
            excerpt.KeepsUnderline = excerpt.KeepsUnderline || (mark >= range.Start && mark + 1 < range.End);
        }
        if (end >= s.size()) {
            break;
        }
        start = end + (s[end] == u'\r' && end + 1 < s.size() && s[end + 1] == u'\n' ? 2 : 1);
    }
    excerpt.Layout = layOut(excerpt.Caption, flow, layoutWidth, excerpt.Direction);
    return excerpt;
}

} // namespace vcl::qt
