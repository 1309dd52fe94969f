// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TextDrawing.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QTextLayout;

namespace vcl::qt {

// Captions up to this many UTF-16 code units are laid out whole; longer ones only as far as they can
// show in the rectangle they are drawn in.
constexpr qsizetype WholeCaptionLength = 4096;

// Lays out caption text (accelerator marks and line breaks still in it) as a caption is drawn, in
// the given paragraph direction.
using TLayOutCaption = std::function<std::unique_ptr<QTextLayout>(const QString& caption, const TTextFlow& flow,
                                                                  qreal width, Qt::LayoutDirection direction)>;

// The parts of a long caption that can fall inside a rectangle, joined into a caption of their own that
// is drawn as the whole caption would be drawn there: the same glyphs in the same places, wherever the
// rectangle shows any.
struct TCaptionExcerpt {
    QString Caption;
    Qt::LayoutDirection Direction = Qt::LeftToRight; // the whole caption's
    bool KeepsUnderline = false;                     // the whole caption's accelerator mark is in the excerpt
    std::unique_ptr<QTextLayout> Layout;
};

// area: the rectangle's size; layoutWidth: the width the caption is laid out in.
TCaptionExcerpt ExcerptToShow(const QString& caption, const TTextFlow& flow, QSize area, qreal layoutWidth,
                              int lineHeight, const TLayOutCaption& layOut);

} // namespace vcl::qt
