// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the program's own windows, made as the program makes them, through many calculations and
// clock ticks, and shows how the resident memory moves.
//
//   stelvar_soak [CALCULATIONS] [TICKS]     (default 100000 each)
//
// Each calculation ticks or unticks a few traits with mouse clicks on their captions, selects the
// name with Ctrl+A and types a new one key by key (every thousandth a long one, pasted with Ctrl+V),
// and clicks «Вычислить»; the result window then shows it and is painted. The promotional window is
// open throughout; its date-and-time label gets a tick after every calculation from a clock that
// moves a minute per tick, so that every tick changes the label and repaints it, and its registry
// labels read a real hive on every full paint, which comes every hundredth tick. Qt runs on its
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "ProcessStatus.h"
#include "WidgetHandle.h"
#include "lmd/TLMDCheckBox.h"
#include "lmd/TLMDInformationLabel.h"
#include "system/SystemFacts.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "vcl/TApplication.h"
#include "vcl/TButton.h"
#include "vcl/TEdit.h"
#include "vcl/TStaticText.h"
#include "vcl/backend/WidgetSet.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The machine's own facts, but for a clock that moves one minute each time it is read.
class TSoakFacts final : public sys::ISystemFacts {
public:
    std::uint64_t PhysicalMemory() const override { return sys::RealSystemFacts().PhysicalMemory(); }
    std::uint64_t TotalVirtualMemory() const override { return sys::RealSystemFacts().TotalVirtualMemory(); }
    std::uint64_t FreeVirtualMemory() const override { return sys::RealSystemFacts().FreeVirtualMemory(); }
    std::string ComputerName() const override { return sys::RealSystemFacts().ComputerName(); }
    sys::TRegistryText ReadMachineText(std::string_view key, std::string_view name) const override {
        return sys::RealSystemFacts().ReadMachineText(key, name);
    }
    sys::TLocalTime Now() const override {
        const long minutes = minutes_++;
        sys::TLocalTime time;
        time.Year = 2025 + int(minutes / (60 * 24 * 365));
        time.Month = 1 + int(minutes / (60 * 24 * 28) % 12);
        time.Day = 1 + int(minutes / (60 * 24) % 28);
        time.Hour = int(minutes / 60 % 24);
        time.Minute = int(minutes % 60);
        time.DayOfWeek = int((minutes / (60 * 24) + 4) % 7);
        return time;
    }

private:
    mutable long minutes_ = 0;
};

void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

QString NameFor(long n) {
    static const QString first[] = {QStringLiteral("Игнат"), QStringLiteral("Тимур"), QStringLiteral("Ольга"),
                                    QStringLiteral("Lev"), QStringLiteral("Анна")};
    return first[n % 5] + QLatin1Char(' ') + QString::number(n);
}

// A hive with the owner and organisation, in a prefix of its own.
std::filesystem::path MakePrefix() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stelvar-soak-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        return {};
    }
    std::ofstream(std::filesystem::path(pattern) / "system.reg")
        << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
           "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1797936032\n"
           "\"RegisteredOrganization\"=\"Brantel\"\n\"RegisteredOwner\"=\"Игнат Звягин\"\n";
    return pattern;
}

// How often the date-and-time label has been painted: a tick that changes what it shows repaints it.
struct TPaintCounter : QObject {
    long Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    const long calculations = argc > 1 ? std::atol(argv[1]) : 100000;
    const long ticks = argc > 2 ? std::atol(argv[2]) : calculations;
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    const std::filesystem::path prefix = MakePrefix();
    if (prefix.empty()) {
        std::fprintf(stderr, "stelvar_soak: cannot make a Wine prefix\n");
        return 1;
    }
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    // The clock ticks when the run says, not by itself.
    std::function<void()> clockTick;
    vcl::backend::SetTimerStarter([&clockTick](int, std::function<void()> tick) {
        clockTick = std::move(tick);
        return std::make_unique<vcl::backend::ITimer>();
    });

    int qtArgc = 1;
    vcl::TApplication application(qtArgc, argv);
    application.Initialize({.Version = "2.1", .ApplicationId = "org.example.stelvar"});
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    const TSoakFacts facts;
    for (const std::unique_ptr<vcl::TControl>& control : Form2->Controls()) {
        if (auto* label = dynamic_cast<lmd::TLMDInformationLabel*>(control.get())) {
            label->SetFacts(facts);
        }
    }
    Form1->Show();
    Form2->Show();
    QCoreApplication::processEvents();
    const QString longName = QString(1 << 20, QChar(u'я'));

    std::printf("%12s %12s %10s %10s %8s\n", "calculation", "clock ticks", "RSS KiB", "peak KiB", "seconds");
    std::vector<long> samples;
    QElapsedTimer clock;
    clock.start();
    long ticked = 0;
    long wrongNames = 0;
    TPaintCounter clockPaints;
    vcl::qt::WidgetOf(*Form2->LMDInformationLabel2).installEventFilter(&clockPaints);
    QWidget* const edit = &vcl::qt::WidgetOf(*Form1->Edit1);
    const long step = std::max(1L, std::max(calculations, ticks) / 20);
    for (long n = 0; n < std::max(calculations, ticks); ++n) {
        if (n < calculations) {
            for (int k = 0; k < 1 + n % 3; ++k) {
                QWidget* box = &vcl::qt::WidgetOf(*Form1->LMDCheckBoxes[std::size_t((n * 7 + k * 11) % 27)]);
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(40, box->height() / 2));
            }
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QString name = NameFor(n);
            if (n % 1000 == 999) {
                name = longName + name;
                QGuiApplication::clipboard()->setText(name);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                Type(edit, name);
            }
            QTest::mouseClick(&vcl::qt::WidgetOf(*Form1->Button1), Qt::LeftButton);
            QCoreApplication::processEvents();
            if (QString::fromStdString(Form3->StaticText27->Caption()) != name) {
                ++wrongNames;
            }
        }
        if (n < ticks) {
            clockTick();
            ++ticked;
            if (n % 100 == 0) {
                vcl::qt::WidgetOf(*Form2).update(); // a full paint reads the registry and the memory figures afresh
            }
            QCoreApplication::processEvents();
        }
        if ((n + 1) % step == 0) {
            const long rss = StatusKiB("VmRSS:");
            samples.push_back(rss);
            std::printf("%12ld %12ld %10ld %10ld %8.1f\n", std::min(n + 1, calculations), ticked, rss,
                        StatusKiB("VmHWM:"), clock.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }

    // The first quarter of the run warms the caches up; from then on the resident set should stay
    // within a megabyte.
    long low = 0, high = 0;
    const std::size_t settled = samples.size() / 4;
    for (std::size_t i = settled; i < samples.size(); ++i) {
        low = i == settled ? samples[i] : std::min(low, samples[i]);
        high = i == settled ? samples[i] : std::max(high, samples[i]);
    }
    const bool flat = !samples.empty() && high - low <= 1024;
    std::printf("\nafter the first quarter: resident set between %ld and %ld KiB, a spread of %ld KiB: %s\n", low, high,
                high - low, flat ? "flat within 1 MiB" : "NOT flat within 1 MiB");
    std::printf("result window showed the typed name %ld of %ld times; the clock label was painted %ld times in %ld "
                "ticks\n",
                calculations - wrongNames, calculations, clockPaints.Paints, ticked);
    std::error_code ignored;
    std::filesystem::remove_all(prefix, ignored);
    return flat && wrongNames == 0 && clockPaints.Paints >= ticked ? 0 : 1;
}
