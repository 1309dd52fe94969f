// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace vcl::qt {

// A control whose text assistive technology reads as the text on screen, without accelerator
// marks, asked afresh at every query rather than taken from a stored property.
class TShownText {
public:
    virtual ~TShownText() = default;
    virtual QString ShownText() const = 0;
    // The text as a listener is to hear it, still with its accelerator marks; the shown text
    // unless a control knows better (a caption and a value read with a pause between them).
    virtual QString SpokenText() const { return ShownText(); }
};

// Makes the accessibility layer describe TShownText controls by their spoken text. Idempotent.
void InstallShownTextAccessibility();

// Text fit for assistive technology: accelerator marks resolved as drawn, line breaks as plain
// line feeds, tabs as spaces, so that no raw control character reaches a listener.
QString ForListeners(const QString& markedText);

} // namespace vcl::qt
