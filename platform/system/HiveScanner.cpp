#include "HiveScanner.h"

#include "RegistryNames.h"
#include "Unicode.h"

#include <charconv>
#include <optional>

namespace sys {
namespace {

using TStatus = TRegistryText::TStatus;

constexpr std::string_view HiveSignature = "WINE REGISTRY Version 2";

// Registry value types that hold text (REG_SZ, REG_EXPAND_SZ).
bool IsTextType(unsigned type) {
    return type == 1 || type == 2;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
}

// Reads an escaped string up to its terminator, which is consumed. Returns nothing when the
// terminator is missing or the line ends inside an escape.
std::optional<std::u16string> ReadEscaped(std::string_view& text, char terminator) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == terminator) {
            text.remove_prefix(i + 1);
            return out;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::size_t end = i;
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80)
                ++end;
            out += Utf8ToUtf16(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (c != '\\') {
            out.push_back(static_cast<char16_t>(c));
            ++i;
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        const char e = text[i++];
        switch (e) {
        case 'a':
            out.push_back(u'\a');
            break;
        case 'b':
            out.push_back(u'\b');
            break;
        case 'e':
            out.push_back(char16_t(27));
            break;
        case 'f':
            out.push_back(u'\f');
            break;
        case 'n':
            out.push_back(u'\n');
            break;
        case 'r':
            out.push_back(u'\r');
            break;
        case 't':
            out.push_back(u'\t');
            break;
        case 'v':
            out.push_back(u'\v');
            break;
        case 'x': {
            unsigned value = 0;
            int digits = 0;
            for (; digits < 4 && i < text.size() && HexDigit(text[i]) >= 0; ++digits, ++i)
                value = value * 16 + static_cast<unsigned>(HexDigit(text[i]));
            out.push_back(digits ? static_cast<char16_t>(value) : u'x');
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = static_cast<unsigned>(e - '0');
                for (int digits = 1; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i)
                    value = value * 8 + static_cast<unsigned>(text[i] - '0');
                out.push_back(static_cast<char16_t>(value));
            } else if (static_cast<unsigned char>(e) >= 0x80) {
                --i; // an escaped non-ASCII character stands for itself; decode it as such
            } else {
                out.push_back(static_cast<char16_t>(e));
            }
        }
    }
    return std::nullopt;
}

// Reads "xx,xx,..." into bytes. Returns whether the list is well formed; continues is set when the
// line ends with a backslash, announcing more bytes on the next line.
bool ReadHexBytes(std::string_view text, std::string& bytes, bool& continues) {
    continues = false;
    SkipBlanks(text);
    while (!text.empty()) {
        if (text.front() == '\\') {
            text.remove_prefix(1);
            SkipBlanks(text);
            continues = true;
            return text.empty();
        }
        const int high = HexDigit(text.front());
        if (high < 0)
            return false;
        text.remove_prefix(1);
        int value = high;
        if (!text.empty() && HexDigit(text.front()) >= 0) {
            value = value * 16 + HexDigit(text.front());
            text.remove_prefix(1);
        }
        bytes.push_back(static_cast<char>(value));
        SkipBlanks(text);
        if (!text.empty() && text.front() == ',') {
            text.remove_prefix(1);
            SkipBlanks(text);
        } else if (!text.empty() && text.front() != '\\') {
            return false;
        }
    }
    return true;
}

char FoldAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Most key lines in a hive are plain ASCII with doubled backslashes; those are compared with the
// wanted key as they stand, so that only the rest are decoded. Nothing when the line is not plain.
std::optional<bool> PlainKeyMatches(std::string_view line, std::string_view wanted) {
    if (StartsWith(line, "\\\\"))
        return std::nullopt;
    std::size_t w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ']')
            return w == wanted.size();
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
        if (c == '\\') {
            if (i + 1 >= line.size() || line[i + 1] != '\\')
                return std::nullopt;
            ++i;
            if (w == wanted.size())
                return std::nullopt; // a trailing backslash, which does not change the key
        }
        if (w == wanted.size() || FoldAscii(c) != FoldAscii(wanted[w]))
            return false;
        ++w;
    }
    return std::nullopt;
}

std::string ToUtf8UpToNul(std::u16string text) {
    if (auto nul = text.find(u'\0'); nul != std::u16string::npos)
        text.resize(nul);
    return Utf16ToUtf8(text);
}

} // namespace

THiveScanner::THiveScanner(std::string_view key, std::string_view name) : m_key(NormalisedKeyPath(key)), m_name(name) {}

bool THiveScanner::Feed(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    switch (m_state) {
    case TState::Header:
        m_state = StartsWith(line, HiveSignature) ? TState::Outside : TState::Done;
        break;
    case TState::Outside:
        if (StartsWith(line, "["))
            FeedKeyHeader(line);
        break;
    case TState::InKey:
        if (StartsWith(line, "["))
            m_state = TState::Done; // the key ended without the value
        else if (StartsWith(line, "\"") || StartsWith(line, "@"))
            FeedValue(line);
        break;
    case TState::Continuing:
        FeedContinuation(line);
        break;
    case TState::Done:
        break;
    }
    return m_state != TState::Done;
}

TRegistryText THiveScanner::Result() const {
    if (m_result.Status != TStatus::KeyNotOpened)
        return m_result;
    if (m_state == TState::Continuing) {
        // The file ended inside a hex list: take the bytes gathered so far.
        THiveScanner copy = *this;
        copy.FinishText();
        return copy.m_result;
    }
    if (m_keyFound)
        return {TStatus::NoValue, {}};
    return {};
}

void THiveScanner::FeedKeyHeader(std::string_view line) {
    line.remove_prefix(1);
    bool matches = false;
    if (const auto plain = PlainKeyMatches(line, m_key)) {
        matches = *plain;
    } else {
        const auto name = ReadEscaped(line, ']');
        matches = name && RegistryNamesEqual(NormalisedKeyPath(Utf16ToUtf8(*name)), m_key);
    }
    if (matches) {
        m_keyFound = true;
        m_state = TState::InKey;
    }
}

void THiveScanner::FeedValue(std::string_view line) {
    std::u16string name;
    if (line.front() == '@') {
        line.remove_prefix(1);
    } else {
        line.remove_prefix(1);
        auto quoted = ReadEscaped(line, '"');
        if (!quoted)
            return;
        name = std::move(*quoted);
    }
    SkipBlanks(line);
    if (!StartsWith(line, "="))
        return;
    line.remove_prefix(1);
    SkipBlanks(line);
    if (!RegistryNamesEqual(Utf16ToUtf8(name), m_name))
        return;

    unsigned type = 0;
    if (StartsWith(line, "\"")) {
        type = 1;
    } else if (StartsWith(line, "str(") || StartsWith(line, "hex(")) {
        const bool hex = line.front() == 'h';
        const char* first = line.data() + 4;
        const char* last = line.data() + line.size();
        auto [end, error] = std::from_chars(first, last, type, 16);
        if (error != std::errc() || end == first || last - end < 2 || end[0] != ')' || end[1] != ':')
            return;
        line.remove_prefix(static_cast<std::size_t>(end + 2 - line.data()));
        if (hex) {
            bool continues = false;
            if (!ReadHexBytes(line, m_hexBytes, continues)) {
                m_hexBytes.clear();
                return;
            }
            if (!IsTextType(type)) {
                m_result = {TStatus::NotText, {}};
                m_state = TState::Done;
            } else if (continues) {
                m_state = TState::Continuing;
            } else {
                FinishText();
            }
            return;
        }
        if (!StartsWith(line, "\""))
            return;
    } else if (StartsWith(line, "dword:")) {
        line.remove_prefix(6);
        unsigned value = 0;
        auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value, 16);
        if (error != std::errc() || end == line.data())
            return;
        m_result = {TStatus::NotText, {}};
        m_state = TState::Done;
        return;
    } else if (StartsWith(line, "hex:")) {
        std::string ignored;
        bool continues = false;
        if (!ReadHexBytes(line.substr(4), ignored, continues))
            return;
        m_result = {TStatus::NotText, {}};
        m_state = TState::Done;
        return;
    } else {
        return;
    }

    line.remove_prefix(1);
    auto text = ReadEscaped(line, '"');
    if (!text)
        return;
    m_result = IsTextType(type) ? TRegistryText{TStatus::Text, ToUtf8UpToNul(std::move(*text))}
                                : TRegistryText{TStatus::NotText, {}};
    m_state = TState::Done;
}

void THiveScanner::FeedContinuation(std::string_view line) {
    bool continues = false;
    const std::size_t before = m_hexBytes.size();
    if (!ReadHexBytes(line, m_hexBytes, continues)) {
        m_hexBytes.resize(before);
        continues = false;
    }
    if (!continues)
        FinishText();
}

void THiveScanner::FinishText() {
    std::u16string text;
    text.reserve(m_hexBytes.size() / 2);
    for (std::size_t i = 0; i + 1 < m_hexBytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(m_hexBytes[i]) |
                                             static_cast<unsigned char>(m_hexBytes[i + 1]) << 8));
    m_result = {TStatus::Text, ToUtf8UpToNul(std::move(text))};
    m_state = TState::Done;
    m_hexBytes.clear();
}

} // namespace sys
