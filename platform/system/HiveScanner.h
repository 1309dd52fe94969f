#pragma once

#include "SystemFacts.h"

#include <string>
#include <string_view>

namespace sys {

// Looks up one value in a registry hive in Wine's text form, fed line by line so that the file is
// read only until the answer is known. Any bytes are accepted: a line that is not well formed is
// passed over, and the answer is whatever the well-formed part of the input says.
class THiveScanner {
public:
    // key is relative to the hive's root ("Software\\Microsoft\\Windows NT\\CurrentVersion");
    // an empty name asks for the key's default value.
    THiveScanner(std::string_view key, std::string_view name);

    // The next line, without its line feed (a trailing carriage return is ignored). Returns false
    // once the answer is known; further lines are then ignored.
    bool Feed(std::string_view line);

    // The answer for the lines fed so far, as if the input ended here.
    TRegistryText Result() const;

private:
    enum class TState { Header, Outside, InKey, Continuing, Done };

    void FeedKeyHeader(std::string_view line);
    void FeedValue(std::string_view line);
    void FeedContinuation(std::string_view line);
    void FinishText();

    std::string m_key;
    std::string m_name;
    TState m_state = TState::Header;
    bool m_keyFound = false;
    TRegistryText m_result;
    std::string m_hexBytes; // a text value written as hex, gathered over continuation lines
};

} // namespace sys
