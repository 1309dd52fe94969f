// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and response of STELVAR against bare Qt windows on the same display, measured from outside.
//
//     startup_bench --program PATH --bare-window PATH --bare-dialogs PATH --out DIR
//                   [--runs N] [--callgrind-runs N] [--verbose]
//
// Runs the program and the bare windows in turn (program, bare, program, bare, ...) on the X display in
// DISPLAY, under whatever window manager runs there, and prints one table of medians, ranges and ratios
// against the goals. Only ratios within one run mean anything: the machine's load moves both sides.
//
// A window's first frame with content is found from its damage reports: the benchmark watches every
// top-level window for damage from the moment its creation is reported, reads the window's picture back
// at each report, and takes the first report whose picture already is the window's content (see
// Pictures.h) once the window has settled. Times run from just before the program is spawned, or from
// just before a synthetic click (XTEST) is sent, to the moment that report was read.
//
// Instructions are counted by running the program under callgrind: at each damage report of the window
// the program is stopped (SIGSTOP, waited for), the picture is read and compared with the settled
// picture of an earlier run; at the first with content the program gets SIGTERM, on which callgrind
// writes its totals. The count runs from the program's first instruction (the dynamic loader's) to that
// report, the same for both programs.
//
// Peak resident memory is VmHWM from /proc/PID/status once the first window has settled.

#include "Callgrind.h"
#include "Display.h"
#include "Pictures.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace startup {
namespace {

using namespace std::chrono_literals;

// A window counts as settled once nothing of it has been drawn for this long.
constexpr auto kQuiet = 500ms;
constexpr auto kShowTimeout = 20s;
constexpr auto kCallgrindTimeout = 300s;

struct TPoint {
    int X, Y;
};

// Client points of the main windows. Both main windows have the questionnaire's client size and put
// their two buttons at the questionnaire's places.
constexpr TPoint kCalculate{644, 152};
constexpr TPoint kPromote{644, 224};
// Nothing there but the window itself, in either main window.
constexpr TPoint kEmptySpot{645, 485};
// The caption of the questionnaire's first trait: ticking it changes the result.
constexpr TPoint kFirstTrait{60, 157};

// The windows of one side of the comparison.
struct TSubject {
    std::vector<std::string> Startup; // the program whose first window is timed
    std::string StartupTitle;
    std::vector<std::string> Dialogs; // the program whose buttons are pressed; empty: the one above
    std::string MainTitle, ResultTitle, PromotionTitle;
    // Clicked before the second «Вычислить», so that the press has something new to show.
    TPoint BeforeRefill;
};

// --- processes -------------------------------------------------------------------------------------

struct TChild {
    pid_t Pid = -1;
    Clock::time_point Started;
};

TChild Spawn(const std::vector<std::string>& command, const std::string& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    TChild child;
    child.Started = Clock::now();
    if (posix_spawnp(&child.Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        child.Pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    if (child.Pid < 0) {
        throw std::runtime_error("cannot start " + command[0]);
    }
    return child;
}

bool Ended(pid_t pid, Clock::duration wait) {
    const auto deadline = Clock::now() + wait;
    do {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    } while (Clock::now() < deadline);
    return false;
}

void Stop(TChild& child, Clock::duration grace = 3s) {
    if (child.Pid < 0) {
        return;
    }
    kill(child.Pid, SIGTERM);
    if (!Ended(child.Pid, grace)) {
        kill(child.Pid, SIGKILL);
        waitpid(child.Pid, nullptr, 0);
    }
    child.Pid = -1;
}

// VmHWM, in KiB.
std::optional<double> PeakResident(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6));
        }
    }
    return std::nullopt;
}

// --- watching windows ------------------------------------------------------------------------------

double Milliseconds(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// Pumps until nothing at all has been drawn for the quiet span.
void WaitQuiet(TDisplay& x, Clock::duration timeout = 10s) {
    const auto deadline = Clock::now() + timeout;
    Clock::time_point last = Clock::now();
    while (Clock::now() < deadline && Clock::now() < last + kQuiet) {
        x.Pump(std::min(deadline, last + kQuiet), [&](const TDamage& damage) {
            last = damage.Seen;
            return true;
        });
    }
}

// The pictures of a window at each of its damage reports, from its first until it settled.
struct TShowing {
    xcb_window_t Window = XCB_WINDOW_NONE;
    std::vector<std::pair<Clock::time_point, TPicture>> Frames;
    std::optional<TPicture> Settled;
};

// Watches for the first window with this title to be drawn, and follows it until it has settled.
TShowing WatchShowing(TDisplay& x, const std::string& title) {
    TShowing showing;
    const auto deadline = Clock::now() + kShowTimeout;
    Clock::time_point last;
    for (;;) {
        const auto until = showing.Frames.empty() ? deadline : std::min(deadline, last + kQuiet);
        x.Pump(until, [&](const TDamage& damage) {
            if (showing.Window == XCB_WINDOW_NONE) {
                if (x.Title(damage.Window) != title) {
                    return false;
                }
                showing.Window = damage.Window;
            }
            if (damage.Window != showing.Window) {
                return false;
            }
            if (std::optional<TPicture> picture = x.Grab(damage.Window)) {
                showing.Frames.emplace_back(damage.Seen, std::move(*picture));
            }
            last = damage.Seen;
            return true;
        });
        const auto now = Clock::now();
        if (now >= deadline || (!showing.Frames.empty() && now >= last + kQuiet)) {
            break;
        }
    }
    if (showing.Window != XCB_WINDOW_NONE) {
        showing.Settled = x.Grab(showing.Window);
    }
    return showing;
}

struct TFirstContent {
    Clock::time_point Seen;
    std::size_t Index = 0; // damage reports before it
    TLikeness Likeness;
};

std::optional<TFirstContent> FirstContent(const TShowing& showing) {
    if (!showing.Settled) {
        return std::nullopt;
    }
    for (std::size_t n = 0; n < showing.Frames.size(); ++n) {
        const TLikeness likeness = Compare(showing.Frames[n].second, *showing.Settled);
        if (HasContent(likeness)) {
            return TFirstContent{showing.Frames[n].first, n, likeness};
        }
    }
    return std::nullopt;
}

// Moves the pointer to a client point of the window, lets everything settle (a button under the
// pointer lights up), then clicks; returns when the click was sent.
std::optional<Clock::time_point> ClickAt(TDisplay& x, xcb_window_t window, TPoint point) {
    const auto place = x.ToRoot(window, point.X, point.Y);
    if (!place) {
        return std::nullopt;
    }
    x.MovePointer(place->first, place->second);
    WaitQuiet(x);
    const Clock::time_point sent = Clock::now();
    x.Click();
    return sent;
}

// --- one run of each kind --------------------------------------------------------------------------

struct TRun {
    std::optional<double> FirstFrame, PeakResident, PeakAfterInteractions;
    std::optional<double> ResultFirst, Refill, PromotionFirst;
    std::size_t ReportsBeforeContent = 0;
    TLikeness Likeness;
    std::optional<TPicture> Settled;
    std::string Failure;
};

std::optional<double> TimeFirstShowing(TDisplay& x, const std::string& title, Clock::time_point from,
                                       TShowing* keep = nullptr) {
    TShowing showing = WatchShowing(x, title);
    const std::optional<TFirstContent> first = FirstContent(showing);
    std::optional<double> ms;
    if (first) {
        ms = Milliseconds(first->Seen - from);
    }
    if (keep) {
        *keep = std::move(showing);
    }
    return ms;
}

// Presses «Вычислить», then again after BeforeRefill, then «реклама», timing each to the target's
// first frame with content (a refill: its first change).
void Interact(TDisplay& x, const TSubject& subject, xcb_window_t main, TRun& run) {
    // The main window active, whatever the window manager did at start-up.
    ClickAt(x, main, kEmptySpot);
    WaitQuiet(x);
    TShowing result;
    if (auto sent = ClickAt(x, main, kCalculate)) {
        run.ResultFirst = TimeFirstShowing(x, subject.ResultTitle, *sent, &result);
    }
    if (!run.ResultFirst || result.Window == XCB_WINDOW_NONE) {
        run.Failure = "no result window";
        return;
    }
    ClickAt(x, main, subject.BeforeRefill);
    WaitQuiet(x);
    const std::optional<TPicture> before = x.Grab(result.Window);
    if (auto sent = ClickAt(x, main, kCalculate); sent && before) {
        x.Pump(*sent + kShowTimeout, [&](const TDamage& damage) {
            if (damage.Window != result.Window) {
                return false;
            }
            const std::optional<TPicture> now = x.Grab(result.Window);
            if (now && DifferingPixels(*now, *before) > 0) {
                run.Refill = Milliseconds(damage.Seen - *sent);
                return true;
            }
            return false;
        });
    }
    WaitQuiet(x);
    if (auto sent = ClickAt(x, main, kPromote)) {
        run.PromotionFirst = TimeFirstShowing(x, subject.PromotionTitle, *sent);
    }
}

// Out of every window's way, so that no button starts out lit under the pointer.
void ParkPointer(TDisplay& x) {
    const auto [width, height] = x.ScreenSize();
    x.MovePointer(width - 1, height - 1);
    WaitQuiet(x);
}

TRun RunOnce(TDisplay& x, const TSubject& subject, const std::string& log) {
    TRun run;
    ParkPointer(x);
    x.Forget();
    TChild child = Spawn(subject.Startup, log);
    TShowing first;
    run.FirstFrame = TimeFirstShowing(x, subject.StartupTitle, child.Started, &first);
    if (const std::optional<TFirstContent> content = FirstContent(first)) {
        run.ReportsBeforeContent = content->Index;
        run.Likeness = content->Likeness;
    }
    run.Settled = first.Settled;
    run.PeakResident = PeakResident(child.Pid);
    if (!run.FirstFrame) {
        run.Failure = "no first frame with content";
        Stop(child);
        return run;
    }
    // The bare side answers buttons in a program of its own; the program itself goes on from here.
    xcb_window_t main = first.Window;
    if (!subject.Dialogs.empty()) {
        Stop(child);
        x.Forget();
        ParkPointer(x);
        child = Spawn(subject.Dialogs, log);
        TShowing mainShowing = WatchShowing(x, subject.MainTitle);
        main = mainShowing.Window;
        if (main == XCB_WINDOW_NONE) {
            run.Failure = "the bare main window never showed";
            Stop(child);
            return run;
        }
    }
    Interact(x, subject, main, run);
    run.PeakAfterInteractions = PeakResident(child.Pid);
    Stop(child);
    return run;
}

// Instructions from exec to the first frame with content, under callgrind.
std::optional<std::uint64_t> CountInstructions(TDisplay& x, const TSubject& subject, const TPicture& reference,
                                               const std::string& profile, const std::string& log) {
    ParkPointer(x);
    x.Forget();
    std::remove(profile.c_str());
    std::vector<std::string> command{"valgrind", "--tool=callgrind", "--callgrind-out-file=" + profile};
    command.insert(command.end(), subject.Startup.begin(), subject.Startup.end());
    TChild child = Spawn(command, log);
    bool reached = false;
    x.Pump(Clock::now() + kCallgrindTimeout, [&](const TDamage& damage) {
        if (x.Title(damage.Window) != subject.StartupTitle) {
            return false;
        }
        // Held still while its picture is judged, so that nothing after the frame is counted.
        kill(child.Pid, SIGSTOP);
        int status = 0;
        waitpid(child.Pid, &status, WUNTRACED);
        const std::optional<TPicture> picture = x.Grab(damage.Window);
        reached = picture && HasContent(Compare(*picture, reference));
        if (reached) {
            kill(child.Pid, SIGTERM);
        }
        kill(child.Pid, SIGCONT);
        return reached;
    });
    if (!reached) {
        Stop(child);
        return std::nullopt;
    }
    // Callgrind writes its profile as the signal ends the program.
    if (!Ended(child.Pid, 60s)) {
        Stop(child);
        return std::nullopt;
    }
    child.Pid = -1;
    return TotalInstructions(profile);
}

// --- figures ---------------------------------------------------------------------------------------

struct TSummary {
    std::size_t Count = 0;
    double Median = 0, Low = 0, High = 0;
};

TSummary Summarise(std::vector<double> values) {
    TSummary summary;
    summary.Count = values.size();
    if (values.empty()) {
        return summary;
    }
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    summary.Median = values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
    summary.Low = values.front();
    summary.High = values.back();
    return summary;
}

std::vector<double> Collect(const std::vector<TRun>& runs, std::optional<double> TRun::*field) {
    std::vector<double> values;
    for (const TRun& run : runs) {
        if (run.*field) {
            values.push_back(*(run.*field));
        }
    }
    return values;
}

// Runs whose window showed something other than its content before its first frame with content: a
// blank or half-drawn frame, which the program's picture before mapping is there to prevent.
std::size_t BlankBeforeContent(const std::vector<TRun>& runs) {
    return std::size_t(std::count_if(runs.begin(), runs.end(),
                                     [](const TRun& run) { return run.FirstFrame && run.ReportsBeforeContent > 0; }));
}

std::string Format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

struct TRow {
    std::string Label;
    TSummary Program, Bare;
    // Scale and unit for the figures, and the goal on the ratio (0: none).
    double Scale;
    const char* Unit;
    const char* Pattern;
    double Goal;
};

std::string Cell(const TSummary& summary, const TRow& row) {
    if (summary.Count == 0) {
        return "—";
    }
    const auto f = [&](double v) { return Format(row.Pattern, v / row.Scale); };
    std::string cell = f(summary.Median) + " " + row.Unit;
    if (summary.Count > 1) {
        cell += " (" + f(summary.Low) + "–" + f(summary.High) + ", n=" + std::to_string(summary.Count) + ")";
    }
    return cell;
}

void PrintTable(const std::vector<TRow>& rows) {
    std::printf("| | this program | bare Qt | ratio | goal | met |\n|---|---|---|---|---|---|\n");
    for (const TRow& row : rows) {
        std::string ratio = "—", goal = row.Goal > 0 ? Format("≤ %.2f×", row.Goal) : "—", met = "—";
        if (row.Program.Count && row.Bare.Count && row.Bare.Median > 0) {
            const double value = row.Program.Median / row.Bare.Median;
            ratio = Format("%.2f×", value);
            if (row.Goal > 0) {
                met = value <= row.Goal ? "yes" : "no";
            }
        }
        std::printf("| %s | %s | %s | %s | %s | %s |\n", row.Label.c_str(), Cell(row.Program, row).c_str(),
                    Cell(row.Bare, row).c_str(), ratio.c_str(), goal.c_str(), met.c_str());
    }
}

std::string ShortObject(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the instructions to the first frame went, library by library, largest difference either way first.
void PrintByObject(const std::string& programProfile, const std::string& bareProfile, const std::string& program,
                   const std::string& bare) {
    std::map<std::string, std::pair<double, double>> objects;
    // The executables themselves share a row.
    const auto row = [](const std::string& object, const std::string& executable) {
        return ShortObject(object) == ShortObject(executable) ? std::string("(the executable)") : ShortObject(object);
    };
    for (const auto& [object, count] : InstructionsByObject(programProfile)) {
        objects[row(object, program)].first += double(count);
    }
    for (const auto& [object, count] : InstructionsByObject(bareProfile)) {
        objects[row(object, bare)].second += double(count);
    }
    std::vector<std::pair<std::string, std::pair<double, double>>> sorted(objects.begin(), objects.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return std::abs(a.second.first - a.second.second) > std::abs(b.second.first - b.second.second);
    });
    std::printf("\nInstructions to the first frame by shared object (self, millions), one profile each:\n\n");
    std::printf("| object | this program | bare Qt | difference |\n|---|---|---|---|\n");
    std::size_t shown = 0;
    for (const auto& [object, counts] : sorted) {
        if (shown++ == 15 || std::abs(counts.first - counts.second) < 0.05e6) {
            break;
        }
        std::printf("| %s | %.1f | %.1f | %+.1f |\n", object.c_str(), counts.first / 1e6, counts.second / 1e6,
                    (counts.first - counts.second) / 1e6);
    }
}

std::string CpuModel() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind("model name", 0) == 0) {
            return line.substr(line.find(':') + 2);
        }
    }
    return "unknown";
}

std::string LoadAverage() {
    std::ifstream load("/proc/loadavg");
    std::string one, five, fifteen;
    load >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct TOptions {
    std::string Program, BareWindow, BareDialogs, Out;
    int Runs = 20, CallgrindRuns = 3;
    bool Verbose = false;
};

TOptions Parse(int argc, char** argv) {
    TOptions options;
    for (int n = 1; n < argc; ++n) {
        const std::string word = argv[n];
        const auto value = [&]() -> std::string {
            if (n + 1 >= argc) {
                throw std::runtime_error(word + " needs a value");
            }
            return argv[++n];
        };
        if (word == "--program") {
            options.Program = value();
        } else if (word == "--bare-window") {
            options.BareWindow = value();
        } else if (word == "--bare-dialogs") {
            options.BareDialogs = value();
        } else if (word == "--out") {
            options.Out = value();
        } else if (word == "--runs") {
            options.Runs = std::stoi(value());
        } else if (word == "--callgrind-runs") {
            options.CallgrindRuns = std::stoi(value());
        } else if (word == "--verbose") {
            options.Verbose = true;
        } else {
            throw std::runtime_error("unknown option " + word);
        }
    }
    if (options.Program.empty() || options.BareWindow.empty() || options.BareDialogs.empty() || options.Out.empty()) {
        throw std::runtime_error("usage: startup_bench --program PATH --bare-window PATH --bare-dialogs PATH --out "
                                 "DIR [--runs N] [--callgrind-runs N] [--verbose]");
    }
    return options;
}

void Describe(const char* side, int number, const TRun& run) {
    const auto f = [](const std::optional<double>& v) { return v ? Format("%.1f", *v) : std::string("—"); };
    std::fprintf(stderr,
                 "%-7s %2d: first frame %s ms (after %zu reports; %.2f%% differ, %.1f%% of the drawing there), "
                 "peak %s KiB; result %s ms, refill %s ms, promotion %s ms%s%s\n",
                 side, number, f(run.FirstFrame).c_str(), run.ReportsBeforeContent, run.Likeness.Differing * 100,
                 run.Likeness.ForegroundThere * 100, f(run.PeakResident).c_str(), f(run.ResultFirst).c_str(),
                 f(run.Refill).c_str(), f(run.PromotionFirst).c_str(), run.Failure.empty() ? "" : "; ",
                 run.Failure.c_str());
}

void WriteRuns(const std::string& path, const std::vector<TRun>& program, const std::vector<TRun>& bare) {
    std::ofstream out(path);
    out << "side\trun\tfirst_frame_ms\tpeak_kib\tresult_ms\trefill_ms\tpromotion_ms\tpeak_after_kib\n";
    const auto f = [](const std::optional<double>& v) { return v ? Format("%.3f", *v) : std::string(); };
    for (const auto& [side, runs] : {std::pair{"program", &program}, std::pair{"bare", &bare}}) {
        for (std::size_t n = 0; n < runs->size(); ++n) {
            const TRun& run = (*runs)[n];
            out << side << '\t' << n + 1 << '\t' << f(run.FirstFrame) << '\t' << f(run.PeakResident) << '\t'
                << f(run.ResultFirst) << '\t' << f(run.Refill) << '\t' << f(run.PromotionFirst) << '\t'
                << f(run.PeakAfterInteractions) << '\n';
        }
    }
}

int Main(int argc, char** argv) {
    const TOptions options = Parse(argc, argv);
    TDisplay x;
    const std::string log = options.Out + "/programs.log";
    const TSubject program{{options.Program},      "STELVAR 2.1", {},         "STELVAR 2.1",
                           "Результат вычислений", "Реклама",     kFirstTrait};
    const TSubject bare{{options.BareWindow}, "Привет",  {options.BareDialogs}, "Главное окно", "Итог",
                        "Окно с фактами",     kEmptySpot};

    const std::string loadBefore = LoadAverage();
    // One run of each first, not counted: it warms the caches of files and fonts, and its settled
    // windows are what the callgrind runs compare with.
    const TRun warmProgram = RunOnce(x, program, log);
    const TRun warmBare = RunOnce(x, bare, log);
    if (!warmProgram.Settled || !warmBare.Settled) {
        throw std::runtime_error("the warm-up runs did not show their windows: " + warmProgram.Failure + " " +
                                 warmBare.Failure);
    }
    if (options.Verbose) {
        Describe("warm-up", 0, warmProgram);
        Describe("warm-up", 0, warmBare);
    }

    std::vector<TRun> programRuns, bareRuns;
    for (int n = 1; n <= options.Runs; ++n) {
        programRuns.push_back(RunOnce(x, program, log));
        bareRuns.push_back(RunOnce(x, bare, log));
        if (options.Verbose) {
            Describe("program", n, programRuns.back());
            Describe("bare", n, bareRuns.back());
        } else {
            std::fprintf(stderr, "\rrun %d of %d", n, options.Runs);
        }
    }
    if (!options.Verbose) {
        std::fputc('\n', stderr);
    }

    std::vector<double> programCounts, bareCounts;
    std::string programProfile, bareProfile;
    for (int n = 1; n <= options.CallgrindRuns; ++n) {
        const std::string p = options.Out + "/callgrind.program." + std::to_string(n);
        const std::string b = options.Out + "/callgrind.bare." + std::to_string(n);
        if (const auto count = CountInstructions(x, program, *warmProgram.Settled, p, log)) {
            programCounts.push_back(double(*count));
            programProfile = p;
        }
        if (const auto count = CountInstructions(x, bare, *warmBare.Settled, b, log)) {
            bareCounts.push_back(double(*count));
            bareProfile = b;
        }
        std::fprintf(stderr, "callgrind run %d of %d: program %.1f M, bare %.1f M\n", n, options.CallgrindRuns,
                     programCounts.empty() ? 0.0 : programCounts.back() / 1e6,
                     bareCounts.empty() ? 0.0 : bareCounts.back() / 1e6);
    }
    WriteRuns(options.Out + "/runs.tsv", programRuns, bareRuns);

    const char* wm = std::getenv("STELVAR_WM");
    std::printf("Machine: %u processors (nproc), %s; load average %s before, %s after.\n",
                std::thread::hardware_concurrency(), CpuModel().c_str(), loadBefore.c_str(), LoadAverage().c_str());
    std::printf("Window manager: %s. %d runs of each, interleaved; %d callgrind runs of each.\n\n", wm ? wm : "unknown",
                options.Runs, options.CallgrindRuns);
    const auto ms = [](const char* label, TSummary p, TSummary b, double goal) {
        return TRow{label, p, b, 1, "ms", "%.1f", goal};
    };
    std::vector<TRow> rows{
        ms("exec → first frame with content", Summarise(Collect(programRuns, &TRun::FirstFrame)),
           Summarise(Collect(bareRuns, &TRun::FirstFrame)), 1.2),
        TRow{"instructions to that frame (callgrind)", Summarise(programCounts), Summarise(bareCounts), 1e6, "M",
             "%.1f", 1.25},
        TRow{"peak resident memory (VmHWM, start-up settled)", Summarise(Collect(programRuns, &TRun::PeakResident)),
             Summarise(Collect(bareRuns, &TRun::PeakResident)), 1024, "MiB", "%.1f", 1.1},
        ms("«Вычислить» → result window, first time", Summarise(Collect(programRuns, &TRun::ResultFirst)),
           Summarise(Collect(bareRuns, &TRun::ResultFirst)), 1.2),
        ms("«Вычислить» again → result refilled", Summarise(Collect(programRuns, &TRun::Refill)),
           Summarise(Collect(bareRuns, &TRun::Refill)), 1.1),
        ms("«реклама» → promotional window, first time", Summarise(Collect(programRuns, &TRun::PromotionFirst)),
           Summarise(Collect(bareRuns, &TRun::PromotionFirst)), 1.3),
        TRow{"peak resident memory after the three presses",
             Summarise(Collect(programRuns, &TRun::PeakAfterInteractions)),
             Summarise(Collect(bareRuns, &TRun::PeakAfterInteractions)), 1024, "MiB", "%.1f", 0},
    };
    PrintTable(rows);
    std::printf("\nFirst frames that were not yet the content (blank or half-drawn): this program %zu of %zu runs, "
                "bare Qt %zu of %zu.\n",
                BlankBeforeContent(programRuns), programRuns.size(), BlankBeforeContent(bareRuns), bareRuns.size());
    std::printf("\nMedians, with the range and the number of runs that gave a figure. The bare side is a window of "
                "one label\nfor the start-up rows and a main window with two buttons and two dialogs for the "
                "presses.\nThe program's first frame is the picture it gives a window as its background before "
                "mapping it;\nthe bare windows' is Qt's first painting once the window is exposed.\n"
                "Runs, profiles and the programs' output: %s\n",
                options.Out.c_str());
    if (!programProfile.empty() && !bareProfile.empty()) {
        PrintByObject(programProfile, bareProfile, options.Program, options.BareWindow);
    }
    return 0;
}

} // namespace
} // namespace startup

int main(int argc, char** argv) {
    try {
        return startup::Main(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 1;
    }
}
