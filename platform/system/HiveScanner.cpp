// SPDX-License-Identifier: GPL-3.0-or-later

#include "HiveScanner.h"

#include "RegistryNames.h"
#include "Unicode.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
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
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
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
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) {
                ++end;
            }
            out += Utf8ToUtf16(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (c != '\\') {
            out.push_back(static_cast<char16_t>(c));
            ++i;
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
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
            for (; digits < 4 && i < text.size() && HexDigit(text[i]) >= 0; ++digits, ++i) {
                value = value * 16 + static_cast<unsigned>(HexDigit(text[i]));
            }
            out.push_back(digits ? static_cast<char16_t>(value) : u'x');
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = static_cast<unsigned>(e - '0');
                for (int digits = 1; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i) {
                    value = value * 8 + static_cast<unsigned>(text[i] - '0');
                }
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

// Reads "xx,xx,..." into bytes (none are kept when bytes is null). Returns whether the list is well
// formed; continues is set when the line ends with a backslash, announcing more bytes on the next line.
bool ReadHexBytes(std::string_view text, std::string* bytes, bool& continues) {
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
        if (high < 0) {
            return false;
        }
        text.remove_prefix(1);
        int value = high;
        if (!text.empty() && HexDigit(text.front()) >= 0) {
            value = value * 16 + HexDigit(text.front());
            text.remove_prefix(1);
        }
        if (bytes) {
            bytes->push_back(static_cast<char>(value));
        }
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

enum class TVerdict { No, Yes, Unknown };

// Whether the text after a line's '[' names the wanted key, told from the plain ASCII form with
// doubled backslashes in which nearly every key line is written, and read only as far as needed:
// most lines differ from the wanted key within their first characters. Unknown when the name is
// written otherwise (escapes, other characters), or when the text ends before it is clear. A line
// feed ends the line, and a line that ends before its ']' names no key.
TVerdict PlainKeyVerdict(std::string_view text, std::string_view wanted) {
    std::size_t w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ']') {
            return w == wanted.size() ? TVerdict::Yes : TVerdict::No;
        }
        if (c == '\n') {
            return TVerdict::No;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            return TVerdict::Unknown;
        }
        if (c == '\\') {
            if (i + 1 >= text.size() || text[i + 1] != '\\') {
                return TVerdict::Unknown;
            }
            ++i;
            // Leading and trailing backslashes do not change the key.
            if (w == 0 || w == wanted.size()) {
                continue;
            }
        }
        if (w == wanted.size() || FoldAscii(c) != FoldAscii(wanted[w])) {
            return TVerdict::No;
        }
        ++w;
    }
    return TVerdict::Unknown;
}

// The wanted key as a key line spells it in plain ASCII, backslashes doubled, each byte ORed with
// 0x20: the form in which the text after a '[' is first compared, eight bytes at a time. A byte
// that is the second of a doubled backslash is marked in secondHalves.
std::string SpelledFolded(std::string_view key, std::string& secondHalves) {
    std::string spelled;
    secondHalves.clear();
    for (const char c : key) {
        spelled += static_cast<char>(c | 0x20);
        secondHalves += '\0';
        if (c == '\\') {
            spelled += static_cast<char>(c | 0x20);
            secondHalves += '\1';
        }
    }
    return spelled;
}

// Whether the text after a '[' cannot name the wanted key, told from its first differing byte. ORing
// with 0x20 folds ASCII letters and never makes equal bytes differ; where it makes different ones
// equal, the byte is one that the plain form would reject anyway. A mismatch settles the matter
// only where it falls on a character that stands for itself: not a backslash, not where the second
// of a doubled backslash belongs (which makes an escape), not the ']' that ends the name; everything
// else goes the long way.
bool QuicklyNotTheKey(const char* text, std::size_t available, std::string_view spelled,
                      std::string_view secondHalves) {
    const std::size_t most = std::min(available, spelled.size());
    std::size_t i = 0;
    for (; std::endian::native == std::endian::little && i + 8 <= most; i += 8) {
        std::uint64_t got, want;
        std::memcpy(&got, text + i, 8);
        std::memcpy(&want, spelled.data() + i, 8);
        if (const std::uint64_t differ = (got | 0x2020202020202020u) ^ want) {
            i += static_cast<std::size_t>(std::countr_zero(differ)) / 8; // the first byte is the lowest
            break;
        }
    }
    while (i < most && static_cast<char>(text[i] | 0x20) == spelled[i]) {
        ++i;
    }
    if (i >= most) {
        return false;
    }
    const char c = text[i];
    return c != '\\' && c != ']' && secondHalves[i] == '\0';
}

std::string ToUtf8UpToNul(std::u16string text) {
    if (auto nul = text.find(u'\0'); nul != std::u16string::npos) {
        text.resize(nul);
    }
    return Utf16ToUtf8(text);
}

// Text data written as hex: UTF-16 code units, low byte first.
std::string HexText(const std::string& bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return ToUtf8UpToNul(std::move(text));
}

const TRegistryText HoldsNoText{TStatus::NotText, {}};

} // namespace

THiveScanner::THiveScanner(std::string_view key, std::string_view name)
    : key_(NormalisedKeyPath(key)), spelledKey_(SpelledFolded(key_, secondHalves_)), name_(name) {}

bool THiveScanner::Feed(std::string_view bytes) {
    if (state_ == TState::GaveUp) {
        return false;
    }
    taken_ += bytes.size();
    if (taken_ > HiveByteLimit) {
        GiveUp();
        return false;
    }
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    if (state_ == TState::Header) {
        p = FeedHeader(p, end);
        if (state_ == TState::GaveUp) {
            return false;
        }
    }
    while (p < end) {
        if (skipping_) {
            p = SkipLine(p, end);
        } else if (gathering_) {
            p = GatherLine(p, end);
        } else if (state_ == TState::Outside) {
            p = SeekKeyLine(p, end);
        } else {
            p = TakeLine(p, end);
        }
    }
    return true;
}

TRegistryText THiveScanner::Finish() {
    if (state_ == TState::Header || state_ == TState::GaveUp) {
        return {};
    }
    if (gathering_) {
        gathering_ = false;
        FeedWholeLine(line_);
    } else if (skipping_) {
        skipping_ = false;
        FeedOverlongLine(skipFirst_, TailEndsWithBackslash());
    }
    if (state_ == TState::Continuing) {
        // The hive ended inside a value's data, which Wine does not take.
        if (pendingOurs_) {
            Settle(HoldsNoText);
        }
        EndPending();
    }
    if (value_) {
        return *value_;
    }
    if (keyFound_) {
        return {TStatus::NoValue, {}};
    }
    return {};
}

// The first line must begin with the signature; a hive that does not is rejected at once.
const char* THiveScanner::FeedHeader(const char* p, const char* end) {
    while (p < end && headerMatched_ < HiveSignature.size()) {
        if (*p != HiveSignature[headerMatched_]) {
            GiveUp();
            return end;
        }
        ++p;
        ++headerMatched_;
    }
    if (headerMatched_ == HiveSignature.size()) {
        state_ = TState::Outside; // the rest of the signature's line is passed over
        lineStart_ = false;
    }
    return p;
}

// Outside the wanted key, a '[' that begins a line is the only thing to look for.
const char* THiveScanner::SeekKeyLine(const char* p, const char* end) {
    for (const char* from = p; from < end;) {
        const auto* bracket = static_cast<const char*>(std::memchr(from, '[', static_cast<std::size_t>(end - from)));
        if (!bracket) {
            break;
        }
        const bool beginsLine = bracket == p ? lineStart_ : bracket[-1] == '\n';
        const auto after = static_cast<std::size_t>(end - bracket - 1);
        if (beginsLine && !QuicklyNotTheKey(bracket + 1, after, spelledKey_, secondHalves_) &&
            PlainKeyVerdict(std::string_view(bracket + 1, after), key_) != TVerdict::No) {
            return TakeLine(bracket, end);
        }
        from = bracket + 1;
    }
    lineStart_ = end[-1] == '\n';
    return end;
}

// A line from its first byte: read where it lies when it ends in this piece, else kept (or, when
// already too long, passed over) until it ends in a later one.
const char* THiveScanner::TakeLine(const char* p, const char* end) {
    const std::size_t available = static_cast<std::size_t>(end - p);
    if (const auto* newline = static_cast<const char*>(std::memchr(p, '\n', available))) {
        FeedWholeLine(std::string_view(p, static_cast<std::size_t>(newline - p)));
        lineStart_ = true;
        return newline + 1;
    }
    // One byte more than the limit, for a carriage return before the line feed.
    if (available > HiveLineLimit + 1) {
        StartSkipping(*p, std::string_view(p, available));
        return end;
    }
    if (line_.capacity() < HiveLineLimit + 1) {
        line_.reserve(HiveLineLimit + 1);
    }
    line_.assign(p, available);
    gathering_ = true;
    NoteHeld();
    return end;
}

const char* THiveScanner::GatherLine(const char* p, const char* end) {
    const auto* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const std::string_view more(p, static_cast<std::size_t>((newline ? newline : end) - p));
    if (line_.size() + more.size() > HiveLineLimit + 1) {
        gathering_ = false;
        StartSkipping(line_.front(), line_);
        line_.clear();
        return SkipLine(p, end);
    }
    line_.append(more);
    if (!newline) {
        return end;
    }
    gathering_ = false;
    FeedWholeLine(line_);
    line_.clear();
    lineStart_ = true;
    return newline + 1;
}

const char* THiveScanner::SkipLine(const char* p, const char* end) {
    const auto* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    KeepTail(std::string_view(p, static_cast<std::size_t>((newline ? newline : end) - p)));
    if (!newline) {
        return end;
    }
    skipping_ = false;
    FeedOverlongLine(skipFirst_, TailEndsWithBackslash());
    lineStart_ = true;
    return newline + 1;
}

// Of a line passed over, only its first byte and its last two are kept: enough to tell whether it
// opened a key and whether it announced a continuation.
void THiveScanner::StartSkipping(char first, std::string_view seen) {
    skipping_ = true;
    skipFirst_ = first;
    tailLength_ = 0;
    KeepTail(seen);
}

void THiveScanner::KeepTail(std::string_view seen) {
    for (std::size_t i = seen.size() > 2 ? seen.size() - 2 : 0; i < seen.size(); ++i) {
        if (tailLength_ == 2) {
            tail_[0] = tail_[1];
        }
        tail_[tailLength_ == 2 ? 1 : tailLength_++] = seen[i];
    }
}

bool THiveScanner::TailEndsWithBackslash() const {
    int last = tailLength_ - 1;
    if (last >= 0 && tail_[last] == '\r') {
        --last;
    }
    return last >= 0 && tail_[last] == '\\';
}

void THiveScanner::FeedWholeLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.size() > HiveLineLimit) {
        FeedOverlongLine(line.front(), line.back() == '\\');
    } else {
        FeedLine(line);
    }
}

void THiveScanner::FeedLine(std::string_view line) {
    switch (state_) {
    case TState::Outside:
        if (StartsWith(line, "[")) {
            FeedKeyLine(line);
        }
        break;
    case TState::InKey:
        if (StartsWith(line, "[")) {
            FeedKeyLine(line);
        } else if (StartsWith(line, "\"") || StartsWith(line, "@")) {
            FeedValue(line);
        }
        break;
    case TState::Continuing:
        FeedContinuation(line);
        break;
    case TState::Header:
    case TState::GaveUp:
        break;
    }
}

// A line too long to read: no key has so long a name, so one that opens a key opens another; a
// continuation of the wanted value makes it too long, and it keeps what it had.
void THiveScanner::FeedOverlongLine(char first, bool endsWithBackslash) {
    if (state_ == TState::InKey && first == '[') {
        state_ = TState::Outside;
    } else if (state_ == TState::Continuing) {
        pendingOurs_ = pendingText_ = false;
        hexBytes_.clear();
        if (!endsWithBackslash) {
            EndPending();
        }
    }
}

// Another section of the wanted key (Wine merges them all), or another key.
void THiveScanner::FeedKeyLine(std::string_view line) {
    line.remove_prefix(1);
    bool matches = false;
    const TVerdict plain = PlainKeyVerdict(line, key_);
    if (plain != TVerdict::Unknown) {
        matches = plain == TVerdict::Yes;
    } else {
        const auto name = ReadEscaped(line, ']');
        matches = name && RegistryNamesEqual(NormalisedKeyPath(Utf16ToUtf8(*name)), key_);
    }
    if (matches) {
        keyFound_ = true;
    }
    state_ = matches ? TState::InKey : TState::Outside;
}

void THiveScanner::FeedValue(std::string_view line) {
    std::u16string name;
    if (line.front() == '@') {
        line.remove_prefix(1);
    } else {
        line.remove_prefix(1);
        auto quoted = ReadEscaped(line, '"');
        if (!quoted) {
            return;
        }
        name = std::move(*quoted);
    }
    SkipBlanks(line);
    if (!StartsWith(line, "=")) {
        return;
    }
    line.remove_prefix(1);
    SkipBlanks(line);
    // From here on the line sets the value, well formed or not: Wine keeps a value whose data it
    // cannot read, with no data and no type.
    const bool ours = RegistryNamesEqual(Utf16ToUtf8(name), name_);

    unsigned type = 1; // REG_SZ, a quoted string
    bool hex = false;
    if (StartsWith(line, "hex:")) {
        type = 3; // REG_BINARY
        hex = true;
        line.remove_prefix(4);
    } else if (StartsWith(line, "str(") || StartsWith(line, "hex(")) {
        hex = line.front() == 'h';
        const char* first = line.data() + 4;
        const char* last = line.data() + line.size();
        auto [end, error] = std::from_chars(first, last, type, 16);
        if (error != std::errc() || end == first || last - end < 2 || end[0] != ')' || end[1] != ':') {
            if (ours) {
                Settle(HoldsNoText);
            }
            return;
        }
        line.remove_prefix(static_cast<std::size_t>(end + 2 - line.data()));
    } else if (StartsWith(line, "dword:")) {
        if (ours) {
            Settle(HoldsNoText); // a number, whether or not its digits can be read
        }
        return;
    }

    if (hex) {
        const bool gather = ours && IsTextType(type);
        hexBytes_.clear();
        bool continues = false;
        if (!ReadHexBytes(line, gather ? &hexBytes_ : nullptr, continues)) {
            if (ours) {
                Settle(HoldsNoText);
            }
            hexBytes_.clear();
            return;
        }
        if (continues) {
            pendingOurs_ = ours;
            pendingText_ = gather;
            state_ = TState::Continuing;
            NoteHeld();
        } else if (ours) {
            Settle(gather ? TRegistryText{TStatus::Text, HexText(hexBytes_)} : HoldsNoText);
            hexBytes_.clear();
        }
        return;
    }
    if (!ours) {
        return;
    }
    if (!StartsWith(line, "\"")) {
        Settle(HoldsNoText);
        return;
    }
    line.remove_prefix(1);
    auto text = ReadEscaped(line, '"');
    Settle(text && IsTextType(type) ? TRegistryText{TStatus::Text, ToUtf8UpToNul(std::move(*text))} : HoldsNoText);
}

// A line after one that ended with a backslash in hex data goes on with that data, whatever it
// holds, as in Wine.
void THiveScanner::FeedContinuation(std::string_view line) {
    bool continues = false;
    if (!ReadHexBytes(line, pendingText_ ? &hexBytes_ : nullptr, continues)) {
        if (pendingOurs_) {
            Settle(HoldsNoText);
        }
        EndPending();
        return;
    }
    if (hexBytes_.size() > HiveValueLimit) {
        pendingOurs_ = pendingText_ = false; // too long to take: the value keeps what it had
        hexBytes_.clear();
    }
    NoteHeld();
    if (continues) {
        return;
    }
    if (pendingOurs_) {
        Settle(pendingText_ ? TRegistryText{TStatus::Text, HexText(hexBytes_)} : HoldsNoText);
    }
    EndPending();
}

void THiveScanner::Settle(TRegistryText value) {
    value_ = std::move(value);
    NoteHeld();
}

void THiveScanner::EndPending() {
    pendingOurs_ = pendingText_ = false;
    hexBytes_.clear();
    state_ = TState::InKey;
}

void THiveScanner::GiveUp() {
    state_ = TState::GaveUp;
    gathering_ = skipping_ = false;
    line_ = std::string();
    hexBytes_ = std::string();
    value_.reset();
}

void THiveScanner::NoteHeld() {
    const std::size_t held = line_.capacity() + hexBytes_.capacity() + (value_ ? value_->Value.capacity() : 0);
    if (held > peakHeld_) {
        peakHeld_ = held;
    }
}

} // namespace sys
