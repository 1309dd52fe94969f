// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A window's contents as the X server's screen holds them, read from outside the program: what the
// tools that watch a window's first frames (the end-to-end watcher, the start-up benchmark) compare.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

struct TWindowPicture {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels; // 0x00RRGGBB, row by row
};

// Nothing while the window cannot be seen, or when its depth is not the screen's 24 bits.
inline std::optional<TWindowPicture> GrabWindowPicture(xcb_connection_t* connection, xcb_window_t window) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    if (!geometry || geometry->depth != 24) {
        return std::nullopt;
    }
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
            nullptr),
        &std::free);
    if (!image) {
        return std::nullopt;
    }
    TWindowPicture picture{geometry->width, geometry->height, {}};
    const auto count = std::size_t(picture.Width) * std::size_t(picture.Height);
    if (std::size_t(xcb_get_image_data_length(image.get())) < count * 4) {
        return std::nullopt;
    }
    picture.Pixels.resize(count);
    std::memcpy(picture.Pixels.data(), xcb_get_image_data(image.get()), count * 4);
    for (std::uint32_t& pixel : picture.Pixels) {
        pixel &= 0x00ffffff;
    }
    return picture;
}
