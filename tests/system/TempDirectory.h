// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

// A directory of its own under $TMPDIR for one test, removed with everything in it afterwards.
class TTempDirectory {
public:
    // mkdtemp replaces the X's in the string itself, so pattern holds the real name afterwards. If
    // it fails, path_ stays empty, which callers can check.
    TTempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stelvar-system-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~TTempDirectory() {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    // A copy would remove the same directory a second time, while the other still used it.
    TTempDirectory(const TTempDirectory&) = delete;
    TTempDirectory& operator=(const TTempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Creates no directories: those in name must already exist. Binary mode keeps the bytes as
    // given.
    std::string Write(std::string_view name, std::string_view content) const {
        const auto path = path_ / name;
        std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
        return path.string();
    }

private:
    std::filesystem::path path_;
};
