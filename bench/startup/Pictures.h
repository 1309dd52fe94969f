// SPDX-License-Identifier: GPL-3.0-or-later
// When a window's picture on the screen counts as its contents rather than a blank or half-drawn one.
#pragma once

#include "Display.h"

#include <cstddef>

namespace startup {

struct TLikeness {
    bool SameSize = false;
    // The share of all pixels that differ from the settled picture.
    double Differing = 1;
    // Of the settled picture's pixels that are not its background (its most common colour), the share
    // already there: text, frames, check boxes.
    double ForegroundThere = 0;
};

TLikeness Compare(const TPicture& frame, const TPicture& settled);

// All but a few pixels as settled (a focus mark drawn once the window is active may be missing), and
// nearly all of what is drawn over the background: a blank window of the right colour does not pass,
// even where the drawing covers less than the allowed difference.
bool HasContent(const TLikeness& likeness);

std::size_t DifferingPixels(const TPicture& a, const TPicture& b);

} // namespace startup
