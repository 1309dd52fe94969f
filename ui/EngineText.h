#pragma once

#include <QString>

namespace ui {

// The engine's texts are UTF-8, held as std::string or std::string_view.
template <class Text> QString FromEngineText(const Text& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace ui
