// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace startup {
namespace {

// Both limits must hold in HasContent. For a 744 by 499 window, 371256 pixels, up to 3712 may
// differ.
constexpr double kAllowedDifference = 0.01;
constexpr double kForegroundNeeded = 0.95;

std::uint32_t MostCommon(const TPicture& picture) {
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (std::uint32_t pixel : picture.Pixels) {
        ++counts[pixel];
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

} // namespace

TLikeness Compare(const TPicture& frame, const TPicture& settled) {
    TLikeness likeness;
    // The defaults returned here fail HasContent. Leaving early also keeps the loop within both
    // pixel arrays and avoids dividing by zero.
    if (frame.Width != settled.Width || frame.Height != settled.Height || settled.Pixels.empty()) {
        return likeness;
    }
    likeness.SameSize = true;
    // Taken from the settled picture, so a blank frame is judged by what is still to be drawn. If
    // 4 of 100 settled pixels are drawing, a blank frame in the background colour scores 0.04
    // differing and 0 foreground there.
    const std::uint32_t background = MostCommon(settled);
    std::size_t differing = 0, foreground = 0, foregroundThere = 0;
    for (std::size_t n = 0; n < settled.Pixels.size(); ++n) {
        const bool same = frame.Pixels[n] == settled.Pixels[n];
        differing += !same;
        if (settled.Pixels[n] != background) {
            ++foreground;
            foregroundThere += same;
        }
    }
    likeness.Differing = double(differing) / double(settled.Pixels.size());
    // A settled picture of a single colour has no foreground, so only the differing share decides.
    likeness.ForegroundThere = foreground == 0 ? 1.0 : double(foregroundThere) / double(foreground);
    return likeness;
}

bool HasContent(const TLikeness& likeness) {
    return likeness.SameSize && likeness.Differing <= kAllowedDifference &&
           likeness.ForegroundThere >= kForegroundNeeded;
}

std::size_t DifferingPixels(const TPicture& a, const TPicture& b) {
    if (a.Width != b.Width || a.Height != b.Height) {
        // Another size counts as wholly different, so a caller testing for more than zero sees a
        // resize as a change.
        return std::max(a.Pixels.size(), b.Pixels.size());
    }
    std::size_t differing = 0;
    for (std::size_t n = 0; n < a.Pixels.size(); ++n) {
        differing += a.Pixels[n] != b.Pixels[n];
    }
    return differing;
}

} // namespace startup
