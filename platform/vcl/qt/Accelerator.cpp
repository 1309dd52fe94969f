// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accelerator.h"

namespace vcl::qt {

TAcceleratedText ParseAccelerator(const QString& text) {
    TAcceleratedText result;
    result.Plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            result.Plain += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            result.Plain += u'&';
            ++i;
        } else if (i + 1 < text.size()) {
            // With several marks the last one wins.
            result.Underline = result.Plain.size();
        }
        // A lone '&' at the very end marks nothing and is not drawn.
    }
    return result;
}

} // namespace vcl::qt
