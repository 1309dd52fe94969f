#pragma once

#include <QString>

namespace vcl {

// A control whose text assistive technology reads as the text on screen, without accelerator
// marks, asked afresh at every query rather than taken from a stored property.
class TShownText {
public:
    virtual ~TShownText() = default;
    virtual QString ShownText() const = 0;
};

// Makes the accessibility layer describe TShownText controls by their shown text. Idempotent.
void InstallShownTextAccessibility();

} // namespace vcl
