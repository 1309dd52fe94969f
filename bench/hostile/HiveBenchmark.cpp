// SPDX-License-Identifier: GPL-3.0-or-later
// Times what a paint of the promotional window costs with hostile and heavy registry files in the
// Wine prefix: the two registry labels' reads alone, through the machine's own facts as a paint makes
// them, and the whole window painted on Qt's offscreen platform. Also the memory that the reads take.
//
//   hive_bench [PAINTS]     (default 9; the median, fastest and slowest are shown)
#include "LargeHive.h"
#include "ProcessStatus.h"
#include "WidgetHandle.h"
#include "system/SystemFacts.h"
#include "system/WineRegistry.h"
#include "ui/Unit2.h"
#include "vcl/TApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Writes one registry file after another into a temporary Wine prefix and times reads and paints
// against each. The environment is set before the application object exists, and the form is shown
// once before any timing. Each fixture then replaces the same hive file, is read once for its
// statistics, and is timed first for the two label reads and then for a repaint. The heavy values
// follow on the same path and form, and the prefix is removed at the end.
constexpr std::string_view KeyLine = "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1797903716\n";
constexpr std::uint64_t MiB = 1 << 20;

struct TFixture {
    const char* Label;
    // Returns false if the file could not be made. The path must be free when it is called, since
    // symlink fails on an existing name; the main loop removes the previous file first.
    std::function<bool(const std::string& path)> Make;
};

// Sets the full size first and then writes only the given parts. The gaps are holes that read as
// zero bytes, so a file of 1 GiB is made without writing 1 GiB.
bool WriteSparse(const std::string& path, const std::vector<std::pair<std::uint64_t, std::string>>& parts,
                 std::uint64_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::ftruncate(fd, off_t(size)) == 0;
    for (const auto& [offset, bytes] : parts) {
        // After a failure the remaining writes are skipped, and a short write counts as a failure
        // too.
        ok = ok && ::pwrite(fd, bytes.data(), bytes.size(), off_t(offset)) == ssize_t(bytes.size());
    }
    // An opened file is closed even after a failed write, because ok is tested last.
    return fd >= 0 && ::close(fd) == 0 && ok;
}

std::string Header() {
    return std::string(hivefixture::Header);
}

const std::string Values = "\"RegisteredOrganization\"=\"Brantel\"\n\"RegisteredOwner\"=\"Игнат Звягин\"\n";

const TFixture Fixtures[] = {
    {"ordinary hive (Wine's own size, 2 MB)",
     [](const std::string& path) {
         return hivefixture::WriteLargeHive(path, 2 * MiB, std::string(KeyLine) + Values) != 0;
     }},
    {"400 MB hive, the key last",
     [](const std::string& path) {
         return hivefixture::WriteLargeHive(path, 400 * MiB, std::string(KeyLine) + Values) != 0;
     }},
    {"1 GiB sparse file, valid header",
     [](const std::string& path) {
         return WriteSparse(path, {{0, Header() + std::string(KeyLine) + Values}}, 1024 * MiB);
     }},
    {"/proc/self/pagemap as the hive",
     [](const std::string& path) { return ::symlink("/proc/self/pagemap", path.c_str()) == 0; }},
    {"300 MB comment line before the key",
     [](const std::string& path) {
         // The comment line runs from the semicolon through the hole up to 300 MiB, where this
         // leading newline ends it. The file size is that offset plus the tail, so nothing follows
         // the values.
         const std::string tail = "\n" + std::string(KeyLine) + Values;
         return WriteSparse(path, {{0, Header() + ";"}, {300 * MiB, tail}}, 300 * MiB + tail.size());
     }},
    {"200 MB file without a hive header",
     [](const std::string& path) {
         // The key and values are there, but the first line is not the one that Header() gives.
         return WriteSparse(path, {{0, "REGEDIT4\n" + std::string(KeyLine) + Values}}, 200 * MiB);
     }},
    {"256 MB value line that never ends",
     [](const std::string& path) {
         // The quote is never closed, and the zero bytes after it hold no newline up to the end of
         // the file.
         return WriteSparse(path, {{0, Header() + std::string(KeyLine) + "\"RegisteredOwner\"=\""}}, 256 * MiB);
     }},
};

// On Linux, writing 5 here sets the process's peak resident size, VmHWM, back to its current size.
// Without it the peak would only ever rise, and a light fixture would show the peak of a heavier
// one before it.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct TTimes {
    double Median, Fastest, Slowest;
};

// Needs at least one paint, which main ensures, as the median and both ends are read from the
// sorted times. Nine paints give index 4 as the median; eight give index 4 too, the upper of the
// two middle ones.
TTimes Time(int paints, const std::function<void()>& paint) {
    std::vector<double> ms;
    for (int i = 0; i < paints; ++i) {
        const auto start = std::chrono::steady_clock::now();
        paint();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// Organisation values of about 200 KB in the hive, in scripts that are costly to lay out.
struct THeavyValue {
    const char* Label;
    const char* Piece; // repeated to the size
};

const THeavyValue HeavyValues[] = {
    {"200 KB of emoji", "😀👍👍🏽"},
    {"200 KB of Arabic", "مرحبا بكم في شركتنا "},
    {"200 KB of mixed scripts", "Brantel Кириллица عربي 2025 עברית, 😀 "},
};

constexpr std::size_t HeavyValueBytes = 200 * 1024;

// Adds whole pieces only, so no UTF-8 character is cut in half: a piece of 3 bytes and a limit of
// 10 give 9 bytes. The piece must not be empty, or the loop would not end.
std::string Repeated(std::string_view piece, std::size_t bytes) {
    std::string text;
    while (text.size() + piece.size() <= bytes) {
        text += piece;
    }
    return text;
}

// The promotional window's first showing with each value: its two paints (one ahead of time, one
// as it is shown), each drawn into a picture, against a bare QLabel of the organisation label's size
// given the same text, in a window of the promotional window's size, drawn once the same way. Peak
// memory is the growth over both paints. The figures are medians.
void PaintHeavyValues(const std::string& hive, int paints) {
    std::printf("\n%-28s %-14s %-14s %-18s %-8s %s\n", "organisation", "first paint, ms", "second, ms",
                "bare QLabel, ms", "ratio", "peak RSS +KiB");
    for (const THeavyValue& heavy : HeavyValues) {
        std::vector<double> first, second, bare;
        std::vector<long> growths;
        for (int i = 0; i < paints; ++i) {
            // A value not shown before, so that it is laid out afresh.
            const std::string value = Repeated(heavy.Piece, HeavyValueBytes) + std::to_string(i);
            std::filesystem::remove(hive);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the window is painted.
            std::ofstream(hive) << Header() << KeyLine << "\"RegisteredOrganization\"=\"" << value << "\"\n"
                                << "\"RegisteredOwner\"=\"Игнат Звягин\"\n";
            ResetPeak();
            // Taken after the reset and before the first paint, so that the peak read after the
            // second paint, less this, is the growth over both.
            const long before = StatusKiB("VmRSS:");
            QElapsedTimer timer;
            timer.start();
            vcl::qt::WidgetOf(*Form2).grab();
            first.push_back(timer.nsecsElapsed() / 1e6);
            timer.restart();
            vcl::qt::WidgetOf(*Form2).grab();
            second.push_back(timer.nsecsElapsed() / 1e6);
            growths.push_back(StatusKiB("VmHWM:") - before);

            // Restarted before the window is built, so the reference time includes making the
            // window and label and converting the text, not just the drawing.
            timer.restart();
            QWidget window;
            window.resize(538, 440);
            QLabel label(&window);
            label.setGeometry(16, 344, 209, 15);
            label.setText(QStringLiteral("Registered company\t") + QString::fromStdString(value));
            window.grab();
            bare.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::sort(first.begin(), first.end());
        std::sort(second.begin(), second.end());
        std::sort(bare.begin(), bare.end());
        std::sort(growths.begin(), growths.end());
        // Adds the medians of the two paints, since the bare label is drawn once: 30 ms and 10 ms
        // against 20 ms give a ratio of 2.00.
        const double ours = first[first.size() / 2] + second[second.size() / 2];
        const double reference = bare[bare.size() / 2];
        std::printf("%-28s %-14.1f %-14.1f %-18.1f %-8.2f %ld\n", heavy.Label, first[first.size() / 2],
                    second[second.size() / 2], reference, ours / reference, growths[growths.size() / 2]);
    }
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, which becomes one paint.
    const int paints = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    // A platform already chosen in the environment is kept. Qt picks its platform when the
    // application object is made, so this has to come before it.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "stelvar-hive-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here on pattern holds the name of the
    // new directory.
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "hive_bench: cannot make a directory\n");
        return 1;
    }
    const std::filesystem::path prefix = pattern;
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    const std::string hive = (prefix / "system.reg").string();

    // Only the program's name is counted, so the number of paints is not handed on as an argument
    // of the application.
    int qtArgc = 1;
    vcl::TApplication application(qtArgc, argv);
    application.CreateForm(Form2);
    Form2->Show();
    // Handles the events pending from Show before the first fixture, to keep them out of its
    // times.
    QCoreApplication::processEvents();

    const sys::ISystemFacts& facts = sys::RealSystemFacts();
    const std::string key(sys::CurrentVersionKey(facts.IsNtFamily()));
    std::printf("%-40s %-24s %-24s %-26s %s\n", "registry file", "both labels, ms", "whole window, ms",
                "bytes read per label", "peak RSS +KiB");
    std::printf("%-40s %-24s %-24s %-26s\n", "", "median (fastest-slowest)", "median (fastest-slowest)", "");
    for (const TFixture& fixture : Fixtures) {
        // Removes a symbolic link itself, not what it points to, so the fixture after the pagemap
        // one starts with a free path.
        std::filesystem::remove(hive);
        if (!fixture.Make(hive)) {
            std::printf("%-40s could not be made\n", fixture.Label);
            continue;
        }
        sys::THiveReadStatistics stats;
        // An untimed read, made before the memory baseline. It supplies the byte count and the
        // owner's status and text for the table.
        const sys::TRegistryText owner =
            sys::ReadHiveFileText(sys::WineMachineHivePath(), key, "RegisteredOwner", &stats);
        ResetPeak();
        const long before = StatusKiB("VmRSS:");
        const TTimes labels = Time(paints, [&] {
            facts.ReadMachineText(key, "RegisteredOwner");
            facts.ReadMachineText(key, "RegisteredOrganization");
        });
        // Read before the window is repainted, so it covers the label reads alone.
        const long growth = StatusKiB("VmHWM:") - before;
        // repaint draws before it returns; update would only queue a paint, and the timer would
        // measure next to nothing.
        const TTimes window = Time(paints, [] { vcl::qt::WidgetOf(*Form2).repaint(); });
        char labelsText[64], windowText[64];
        std::snprintf(labelsText, sizeof labelsText, "%.1f (%.1f-%.1f)", labels.Median, labels.Fastest, labels.Slowest);
        std::snprintf(windowText, sizeof windowText, "%.1f (%.1f-%.1f)", window.Median, window.Fastest, window.Slowest);
        // Indexed by the number of the status, so the order has to follow that of its enumerators.
        static const char* const statuses[] = {"(Unknown)", "no value", "no text", "text"};
        std::printf("%-40s %-24s %-24s %-26llu %ld   owner: %s %s\n", fixture.Label, labelsText, windowText,
                    static_cast<unsigned long long>(stats.BytesRead), growth, statuses[int(owner.Status)],
                    owner.Value.c_str());
    }
    PaintHeavyValues(hive, paints);
    // With an error code, remove_all reports a failure there instead of throwing, so a failed
    // removal does not change the exit code.
    std::error_code ignored;
    std::filesystem::remove_all(prefix, ignored);
    return 0;
}
