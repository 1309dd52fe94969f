// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system/SystemFacts.h"
#include "system/WineRegistry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// Looks up one value in a registry hive in Wine's text form, fed in pieces of any size so that a
// file can be read in fixed-size reads. The answer is the one Wine would load: every section of the
// key counts, and a later line that sets the value replaces what an earlier one set. Any bytes are
// accepted; a line that is not well formed is passed over, except that a value of the wanted name
// whose data cannot be read holds no text, as in Wine.
//
// Input that does not begin with the hive signature is rejected at its first differing byte. Of a
// line, at most HiveLineLimit bytes are ever held. Outside the wanted key, only lines that open a
// key are looked at, found by a byte search.
class THiveScanner {
public:
    // key is relative to the hive's root ("Software\\Microsoft\\Windows NT\\CurrentVersion");
    // an empty name asks for the key's default value.
    THiveScanner(std::string_view key, std::string_view name);

    // The next bytes of the hive. Returns false once no further byte can change the answer: the
    // input is not a hive, or it has grown past HiveByteLimit.
    bool Feed(std::string_view bytes);

    // The answer, the input having ended after the bytes fed so far. Call once.
    TRegistryText Finish();

    // Bytes fed so far, and the most bytes that the scanner's own buffers held at once.
    std::uint64_t BytesTaken() const { return taken_; }
    std::size_t PeakHeldBytes() const { return peakHeld_; }

private:
    enum class TState { Header, Outside, InKey, Continuing, GaveUp };

    const char* FeedHeader(const char* p, const char* end);
    const char* SeekKeyLine(const char* p, const char* end);
    const char* TakeLine(const char* p, const char* end);
    const char* GatherLine(const char* p, const char* end);
    const char* SkipLine(const char* p, const char* end);
    void StartSkipping(char first, std::string_view seen);
    void KeepTail(std::string_view seen);
    bool TailEndsWithBackslash() const;

    void FeedWholeLine(std::string_view line);
    void FeedLine(std::string_view line);
    void FeedOverlongLine(char first, bool endsWithBackslash);
    void FeedKeyLine(std::string_view line);
    void FeedValue(std::string_view line);
    void FeedContinuation(std::string_view line);
    void Settle(TRegistryText value);
    void EndPending();
    void GiveUp();
    void NoteHeld();

    std::string key_;
    std::string secondHalves_;
    std::string spelledKey_;
    std::string name_;
    TState state_ = TState::Header;
    std::size_t headerMatched_ = 0;

    // Where the input stands within its current line.
    bool lineStart_ = false; // the next byte begins a line (only tracked outside the key)
    bool gathering_ = false; // m_line holds the beginning of a line that goes on in the next piece
    bool skipping_ = false;  // the current line is too long and is passed over to its end
    std::string line_;
    char skipFirst_ = 0;
    char tail_[2] = {};
    int tailLength_ = 0;

    bool keyFound_ = false;
    std::optional<TRegistryText> value_; // what the latest line that set the value gave it

    // A value written as hex whose data goes on over continuation lines.
    bool pendingOurs_ = false; // it is the wanted value, so its outcome settles the answer
    bool pendingText_ = false; // and it is of a text type, so its bytes are gathered
    std::string hexBytes_;

    std::uint64_t taken_ = 0;
    std::size_t peakHeld_ = 0;
};

} // namespace sys
