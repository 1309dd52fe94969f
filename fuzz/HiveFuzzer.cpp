// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the hive reader as a hive and checks what it answers.
#include "system/WineRegistry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Walks the text one sequence at a time, taking each length from the lead byte and then requiring
// that many bytes less one of the form 10xxxxxx. Empty text passes.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 matches no case and gets 0.
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        // A length of 0 has to stop here, or i would never advance; the second test keeps the
        // inner loop within the text.
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

void Check(std::string_view hive, std::string_view key, std::string_view name) {
    const sys::TRegistryText result = sys::ReadHiveText(hive, key, name);
    const bool text = result.Status == sys::TRegistryText::TStatus::Text;
    // Only the Text status may carry a value. Aborting is how a broken promise reaches the fuzzer
    // as a crash.
    if ((!text && !result.Value.empty()) || result.Value.find('\0') != std::string::npos || !IsUtf8(result.Value))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view hive(reinterpret_cast<const char*>(data), size);
    Check(hive, "Software\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOwner");
    Check(hive, "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOrganization");
    Check(hive, "A", "");
    return 0;
}
