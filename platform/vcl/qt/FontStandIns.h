// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/Graphics.h"
#include "vcl/backend/FontStandIns.h"

#include <QString>

#include <string_view>

namespace vcl::qt {

// The installed family to use for a layout's family name: the family itself when it is installed
// (and, for the Cyrillic character set, covers Cyrillic), else its first installed stand-in
// (vcl/backend/FontStandIns.h).
QString ResolveFontFamily(std::string_view name, TFontCharset charset);

} // namespace vcl::qt
