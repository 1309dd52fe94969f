// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeSystemFacts.h"
#include "QtControls.h"
#include "QtTestMain.h"
#include "lmd/TLMDInformationLabel.h"
#include "vcl/backend/WidgetSet.h"

#include <QAccessible>
#include <QTimerEvent>

#include <functional>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

using lmd::TInformationKind;
using lmd::TLMDInformationLabel;
using sys::FakeSystemFacts;
using sys::TRegistryText;

// Registers the enums with Qt's meta-type system, so that QTest::addColumn and QFETCH can carry
// them as column types. The macro specialises a Qt template and therefore stands at global scope,
// outside the namespaces that define the enums.
Q_DECLARE_METATYPE(lmd::TInformationKind)
Q_DECLARE_METATYPE(sys::TRegistryText::TStatus)

namespace {

// The registered owner and company are looked up under one of two keys. The fake facts choose
// between them with NtFamily: tests that leave it alone store under NtKey, and OlderKey is read
// once it is set to false.
constexpr const char* NtKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* OlderKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
using testsupport::Utf8;

// Hands out timers that tick only when told, and remembers what was asked, so no real timer runs; or,
// refusing, none at all.
class FakeTimers {
public:
    // With None the request is still recorded, but the starter returns a null timer.
    enum class TGive { Timers, None };
    // Puts a starter of its own in place of the installed one and keeps the old one for the
    // destructor. It must run before the label under test is created, because the label asks for
    // its timer during creation. The starter holds a pointer to this object, so the object has to
    // live as long as labels may still start timers.
    explicit FakeTimers(TGive give = TGive::Timers) {
        previous_ = vcl::backend::SetTimerStarter(
            [this, give](int intervalMs, std::function<void()> tick) -> std::unique_ptr<vcl::backend::ITimer> {
                // Recorded before the refusal, so a test can count requests that were turned down
                // as well.
                Intervals.push_back(intervalMs);
                if (give == TGive::None) {
                    return nullptr;
                }
                ticks_.push_back(std::move(tick));
                // The returned object has no link to the callback, which stays in ticks_.
                // Destroying the timer therefore does not stop Tick from calling it: do not call
                // Tick once a label that asked for a timer is gone.
                return std::make_unique<vcl::backend::ITimer>();
            });
    }
    // Gives back the starter that was in place before. If two of these are alive at once, they
    // must go in reverse order of creation, or the wrong starter stays installed.
    ~FakeTimers() { vcl::backend::SetTimerStarter(std::move(previous_)); }

    // Every timer handed out ticks once.
    void Tick() {
        // The callbacks run while the vector is being walked, so none of them may start another
        // timer: that would append to ticks_ and invalidate the iteration.
        for (const std::function<void()>& tick : ticks_) {
            tick();
        }
    }

    // The interval of each request in milliseconds, in the order asked, refused requests included.
    std::vector<int> Intervals;

private:
    std::vector<std::function<void()>> ticks_;
    vcl::backend::TTimerStarter previous_;
};

// A date-and-time label on the screen, and how often it has been painted since it settled there:
// a tick that changes the value shown repaints the label; one that changes nothing does not.
class ShownClock {
public:
    // Builds the window, shows it and waits until it has settled, so that later paints can be put
    // down to ticks. A FakeTimers meant to drive the label must exist before this runs. The facts
    // are passed on to the label and must outlive this object.
    explicit ShownClock(const sys::ISystemFacts& facts) {
        QWidget& window = form_.Window();
        window.resize(300, 40);
        Label = &form_.Add<TLMDInformationLabel>("Clock", lmd::itCurrentDateTime, facts);
        Label->SetBoundsRect({0, 0, 249, 25});
        // Installed before the window is shown; the paints of the first exposure are counted too
        // and wiped out below.
        vcl::qt::WidgetOf(*Label).installEventFilter(&counter_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Runs the event loop a little longer, so that paints trailing the exposure arrive before
        // the count goes back to zero.
        QTest::qWait(50);
        counter_.Paints = 0;
    }

    // Lets the label paint what it has asked for; returns its paints since it settled.
    int Paints() {
        // Qt delivers a requested update through the event loop, so pending events must run before
        // the count means anything. Reading the count before a tick likewise flushes earlier
        // requests.
        QCoreApplication::processEvents();
        return counter_.Paints;
    }

    TLMDInformationLabel* Label = nullptr;

private:
    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            // The comparison adds 1 for a paint event and 0 for any other.
            Paints += event->type() == QEvent::Paint;
            // False passes the event on, so the label still gets its paints and timer events.
            return false;
        }
    };
    // Declared before form_ and hence destroyed after it: the label's widget never outlives the
    // filter installed on it.
    PaintCounter counter_;
    testsupport::TTestForm form_;
};

// Fills the fields as given, without carrying: a caller that counts seconds past 59 has to split
// them into minutes itself. Valid keeps its default, so assigning the result also ends a spell of
// unreadable time.
sys::TLocalTime Monday22December2025(int hour, int minute, int second) {
    return {.Year = 2025, .Month = 12, .Day = 22, .Hour = hour, .Minute = minute, .Second = second, .DayOfWeek = 1};
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name ending
// in _data. Such a test runs once per row, with its form, facts and timers built anew. The text is
// mostly checked through DisplayText, without painting; tests of the timer go through ShownClock
// and count paint events.
class TestInformationLabel : public QObject {
    Q_OBJECT

private slots:
    void standardCaptionTabAndValue_data();
    void standardCaptionTabAndValue();
    void colonAndTabs_data();
    void colonAndTabs();
    void ownCaptionWhenStandardIsOff();
    void memoryFigures_data();
    void memoryFigures();
    void registryStatuses_data();
    void registryStatuses();
    void registryKeyFollowsTheSystemFamily();
    void everyPaintReadsAfresh();
    void dateAndTimeRepaintsOncePerMinute();
    void unreadableClockShowsNothing();
    void repaintReachesThePaintEvent();
    void foreignTimerEventsAreNotTicks();
    void onlyTheDateAndTimeLabelHasATimer();
    void realTimerTicks();
    void noTimerFailsCreation();
    void accessibleNameIsCaptionAndValue();
};

// One row per kind of information. The memory sizes and the computer name are not set by the test,
// so they come from the defaults of FakeSystemFacts; changing those defaults breaks these rows.
// The three memory figures differ, which shows that each kind reads its own source.
void TestInformationLabel::standardCaptionTabAndValue_data() {
    QTest::addColumn<TInformationKind>("kind");
    QTest::addColumn<QString>("expected");
    QTest::addRow("date and time") << lmd::itCurrentDateTime
                                   << QStringLiteral("Date and time\tMonday, 22.12.2025 14:05");
    QTest::addRow("memory size") << lmd::itMemSize << QStringLiteral("Memory size\t536870912");
    QTest::addRow("total virtual") << lmd::itMemVirtTotal32 << QStringLiteral("Total virtual memory\t2147352576");
    QTest::addRow("free virtual") << lmd::itMemVirtFree32 << QStringLiteral("Free virtual memory\t2000000000");
    QTest::addRow("computer name") << lmd::itComputerName32 << QStringLiteral("Computername\tTESTHOST");
    QTest::addRow("owner") << lmd::itReg_Owner32 << QStringLiteral("Registered owner\tИгнат Звягин");
    QTest::addRow("company") << lmd::itReg_Company32 << QStringLiteral("Registered company\tBrantel");
}

void TestInformationLabel::standardCaptionTabAndValue() {
    testsupport::TTestForm form;
    QFETCH(TInformationKind, kind);
    QFETCH(QString, expected);
    // Needed for the date-and-time row, whose label asks for a timer when created.
    FakeTimers timers;
    FakeSystemFacts facts;
    // At 14:05:59 the label is expected to show 14:05: seconds are cut off, not rounded up to the
    // next minute.
    facts.Time = Monday22December2025(14, 5, 59);
    facts.SetText(NtKey, "RegisteredOwner", "Игнат Звягин");
    facts.SetText(NtKey, "RegisteredOrganization", "Brantel");
    TLMDInformationLabel& label = form.Add<TLMDInformationLabel>("label", kind, facts);
    // Must not appear in the result, because the standard caption is on by default and takes
    // precedence.
    label.SetCaption("own caption");
    QCOMPARE(Utf8(label.DisplayText()), expected);
}

// The colon's position is counted in tabs: 0 puts it right after the caption, 1 after the first
// tab, and a negative number leaves it out. A position beyond the last tab is held at the last:
// with 2 tabs, 5 gives the same text as 2. A negative number of tabs counts as none.
void TestInformationLabel::colonAndTabs_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("colon");
    QTest::addColumn<QString>("expected");
    QTest::addRow("one tab, no colon") << 1 << -1 << QStringLiteral("Computername\tTESTHOST");
    QTest::addRow("colon after caption") << 1 << 0 << QStringLiteral("Computername:\tTESTHOST");
    QTest::addRow("colon after first tab") << 1 << 1 << QStringLiteral("Computername\t:TESTHOST");
    QTest::addRow("colon between two tabs") << 2 << 1 << QStringLiteral("Computername\t:\tTESTHOST");
    QTest::addRow("colon after second tab") << 2 << 2 << QStringLiteral("Computername\t\t:TESTHOST");
    QTest::addRow("colon beyond the tabs") << 2 << 5 << QStringLiteral("Computername\t\t:TESTHOST");
    QTest::addRow("three tabs") << 3 << -1 << QStringLiteral("Computername\t\t\tTESTHOST");
    QTest::addRow("no tabs") << 0 << -1 << QStringLiteral("ComputernameTESTHOST");
    QTest::addRow("no tabs, colon") << 0 << 0 << QStringLiteral("Computername:TESTHOST");
    QTest::addRow("negative tabs") << -3 << -1 << QStringLiteral("ComputernameTESTHOST");
    QTest::addRow("other negative colon") << 1 << -7 << QStringLiteral("Computername\tTESTHOST");
}

void TestInformationLabel::colonAndTabs() {
    testsupport::TTestForm form;
    QFETCH(int, tabs);
    QFETCH(int, colon);
    QFETCH(QString, expected);
    FakeSystemFacts facts;
    TLMDInformationLabel& label = form.Add<TLMDInformationLabel>("label", lmd::itComputerName32, facts);
    // Checks the defaults before they are overwritten. One tab and no colon is the layout that the
    // other tests in this class rely on when they expect caption, tab, value.
    QCOMPARE(label.InsertTabs(), 1);
    QCOMPARE(label.InsertColon(), -1);
    label.SetInsertTabs(tabs);
    label.SetInsertColon(colon);
    QCOMPARE(Utf8(label.DisplayText()), expected);
}

void TestInformationLabel::ownCaptionWhenStandardIsOff() {
    testsupport::TTestForm form;
    FakeSystemFacts facts;
    TLMDInformationLabel& label = form.Add<TLMDInformationLabel>("label", lmd::itComputerName32, facts);
    // Set while the standard caption is still in use: the label must keep it unseen and bring it
    // out when the standard caption is switched off. Switching back must restore the standard one
    // without a new label.
    label.SetCaption("Имя");
    QVERIFY(label.UseStandardCaption());
    label.SetUseStandardCaption(false);
    QCOMPARE(Utf8(label.DisplayText()), QStringLiteral("Имя\tTESTHOST"));
    label.SetUseStandardCaption(true);
    QCOMPARE(Utf8(label.DisplayText()), QStringLiteral("Computername\tTESTHOST"));
}

// The figure shown is the byte count divided by the divider in unsigned 64-bit whole numbers, with
// no grouping and no unit.
void TestInformationLabel::memoryFigures_data() {
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<quint64>("divider");
    QTest::addColumn<QString>("expected");
    constexpr quint64 Max = std::numeric_limits<quint64>::max();
    QTest::addRow("divider 0 counts as 1") << quint64(536870912) << quint64(0) << QStringLiteral("536870912");
    QTest::addRow("divider 1") << quint64(536870912) << quint64(1) << QStringLiteral("536870912");
    // 2047 / 1024 is just under 2 and shows as 1, so the division never rounds up.
    QTest::addRow("remainder dropped") << quint64(2047) << quint64(1024) << QStringLiteral("1");
    QTest::addRow("less than the divider") << quint64(1023) << quint64(1024) << QStringLiteral("0");
    // Both are zero: the divider is taken as 1 first, and 0 / 1 gives 0.
    QTest::addRow("zero bytes") << quint64(0) << quint64(0) << QStringLiteral("0");
    QTest::addRow("ten digits, no separators") << quint64(2147352576) << quint64(0) << QStringLiteral("2147352576");
    QTest::addRow("top of 32 bits") << quint64(4294967295u) << quint64(0) << QStringLiteral("4294967295");
    QTest::addRow("beyond 32 bits in full") << quint64(17179869184) << quint64(0) << QStringLiteral("17179869184");
    // All 64 bits set: formatted as a signed number this would come out as -1.
    QTest::addRow("top of 64 bits, unsigned") << Max << quint64(0) << QStringLiteral("18446744073709551615");
    // The divider is 2 to the power 32 and does not fit in 32 bits itself; (2^64 - 1) / 2^32 drops
    // its remainder and leaves 2^32 - 1.
    QTest::addRow("large divider") << Max << quint64(4294967296) << QStringLiteral("4294967295");
    QTest::addRow("megabytes") << quint64(8589934592) << quint64(1048576) << QStringLiteral("8192");
}

// The same byte count is given to all three sources, so every row proves the arithmetic for all
// three memory kinds.
void TestInformationLabel::memoryFigures() {
    testsupport::TTestForm form;
    QFETCH(quint64, bytes);
    QFETCH(quint64, divider);
    QFETCH(QString, expected);
    FakeSystemFacts facts;
    facts.Physical = bytes;
    facts.VirtualTotal = bytes;
    facts.VirtualFree = bytes;
    const std::vector<std::pair<TInformationKind, QString>> kinds{
        {lmd::itMemSize, QStringLiteral("Memory size\t")},
        {lmd::itMemVirtTotal32, QStringLiteral("Total virtual memory\t")},
        {lmd::itMemVirtFree32, QStringLiteral("Free virtual memory\t")},
    };
    for (const auto& [kind, caption] : kinds) {
        TLMDInformationLabel& label = form.Add<TLMDInformationLabel>("label", kind, facts);
        label.SetDividerValue(divider);
        QCOMPARE(Utf8(label.DisplayText()), caption + expected);
    }
}

// Tells two failures apart: a key that cannot be opened shows "(Unknown)", whereas a key that
// opens but holds no usable text leaves the value empty. In the first row nothing is stored, so
// its status column only describes the case.
void TestInformationLabel::registryStatuses_data() {
    QTest::addColumn<bool>("keyExists");
    QTest::addColumn<TRegistryText::TStatus>("status");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addRow("no key") << false << TRegistryText::TStatus::KeyNotOpened << QString()
                            << QStringLiteral("(Unknown)");
    QTest::addRow("key without the value") << true << TRegistryText::TStatus::NoValue << QString() << QString();
    QTest::addRow("value that is not text") << true << TRegistryText::TStatus::NotText << QString() << QString();
    QTest::addRow("text") << true << TRegistryText::TStatus::Text << QStringLiteral("Тимур Ольхов")
                          << QStringLiteral("Тимур Ольхов");
    QTest::addRow("empty text") << true << TRegistryText::TStatus::Text << QString() << QString();
    // DisplayText hands the ampersand on undoubled and unstripped.
    QTest::addRow("ampersand kept for the painter")
        << true << TRegistryText::TStatus::Text << QStringLiteral("Smith & Sons") << QStringLiteral("Smith & Sons");
}

void TestInformationLabel::registryStatuses() {
    testsupport::TTestForm form;
    QFETCH(bool, keyExists);
    QFETCH(TRegistryText::TStatus, status);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const std::vector<std::pair<TInformationKind, std::pair<const char*, QString>>> kinds{
        {lmd::itReg_Owner32, {"RegisteredOwner", QStringLiteral("Registered owner\t")}},
        {lmd::itReg_Company32, {"RegisteredOrganization", QStringLiteral("Registered company\t")}},
    };
    for (const auto& [kind, nameAndCaption] : kinds) {
        // Fresh facts for each kind, so the owner's entry is not there when the company is looked
        // up.
        FakeSystemFacts facts;
        if (keyExists) {
            auto& values = facts.Registry[NtKey];
            // Makes the key exist even in the NoValue row. Showing this text would mean that the
            // label took a value under the wrong name.
            values["SomethingElse"] = {TRegistryText::TStatus::Text, "decoy"};
            // A missing value is modelled by leaving the entry out; the other statuses are stored
            // with the entry.
            if (status != TRegistryText::TStatus::NoValue) {
                values[nameAndCaption.first] = {status, stored.toStdString()};
            }
        }
        TLMDInformationLabel& label = form.Add<TLMDInformationLabel>("label", kind, facts);
        QCOMPARE(Utf8(label.DisplayText()), nameAndCaption.second + shown);
    }
}

// Both keys hold an owner, so the text shown tells which one was read. The family is switched on
// the living label, which must choose the key at each composition and not once at creation.
void TestInformationLabel::registryKeyFollowsTheSystemFamily() {
    testsupport::TTestForm form;
    FakeSystemFacts facts;
    facts.SetText(NtKey, "RegisteredOwner", "nt owner");
    facts.SetText(OlderKey, "RegisteredOwner", "older owner");
    TLMDInformationLabel& label = form.Add<TLMDInformationLabel>("label", lmd::itReg_Owner32, facts);
    QCOMPARE(Utf8(label.DisplayText()), QStringLiteral("Registered owner\tnt owner"));
    facts.NtFamily = false;
    QCOMPARE(Utf8(label.DisplayText()), QStringLiteral("Registered owner\tolder owner"));
}

void TestInformationLabel::everyPaintReadsAfresh() {
    testsupport::TTestForm form;
    FakeTimers timers;
    FakeSystemFacts facts;
    TLMDInformationLabel& free = form.Add<TLMDInformationLabel>("free", lmd::itMemVirtFree32, facts);
    TLMDInformationLabel& name = form.Add<TLMDInformationLabel>("name", lmd::itComputerName32, facts);
    TLMDInformationLabel& owner = form.Add<TLMDInformationLabel>("owner", lmd::itReg_Owner32, facts);
    TLMDInformationLabel& clock = form.Add<TLMDInformationLabel>("clock", lmd::itCurrentDateTime, facts);
    // Set after the clock label was created: the first text must already use this time, so nothing
    // may be captured at creation.
    facts.Time = Monday22December2025(9, 3, 0);

    QCOMPARE(Utf8(free.DisplayText()), QStringLiteral("Free virtual memory\t2000000000"));
    QCOMPARE(Utf8(name.DisplayText()), QStringLiteral("Computername\tTESTHOST"));
    QCOMPARE(Utf8(owner.DisplayText()), QStringLiteral("Registered owner\t(Unknown)"));
    QCOMPARE(Utf8(clock.DisplayText()), QStringLiteral("Date and time\tMonday, 22.12.2025 09:03"));

    // Taken after the first round. Composing all four texts again may add exactly one read, the
    // owner's: the other kinds do not touch the registry, and the owner is read once per
    // composition.
    const int registryReads = facts.RegistryReads;
    facts.VirtualFree = 1234;
    // An empty name is no error: caption and tab remain, with nothing after them.
    facts.Name.clear();
    facts.SetText(NtKey, "RegisteredOwner", "new owner");
    facts.Time = Monday22December2025(23, 59, 0);
    QCOMPARE(Utf8(free.DisplayText()), QStringLiteral("Free virtual memory\t1234"));
    QCOMPARE(Utf8(name.DisplayText()), QStringLiteral("Computername\t"));
    QCOMPARE(Utf8(owner.DisplayText()), QStringLiteral("Registered owner\tnew owner"));
    QCOMPARE(Utf8(clock.DisplayText()), QStringLiteral("Date and time\tMonday, 22.12.2025 23:59"));
    QCOMPARE(facts.RegistryReads, registryReads + 1);
}

void TestInformationLabel::dateAndTimeRepaintsOncePerMinute() {
    FakeTimers timers;
    FakeSystemFacts facts;
    facts.Time = Monday22December2025(14, 5, 30);
    ShownClock clock(facts);
    TLMDInformationLabel& label = *clock.Label;

    // Three and a half minutes, second by second; the label changes at the first tick (nothing was
    // seen before it) and at each change of the minute, never in between.
    std::vector<int> repaintedAt;
    for (int elapsed = 0; elapsed < 210; ++elapsed) {
        // Seconds since 14:05:00, split into minutes and seconds below. At elapsed 30 the total is
        // 60, giving 14:06:00; the last step, 209, gives 239 and so 14:08:59.
        const int total = 30 + elapsed;
        facts.Time = Monday22December2025(14, 5 + total / 60, total % 60);
        // Reading the count first delivers paints still pending, so a rise after the tick belongs
        // to this tick.
        const int before = clock.Paints();
        timers.Tick();
        if (clock.Paints() != before) {
            // One change of the text must cost one paint, not several.
            QCOMPARE(clock.Paints(), before + 1);
            repaintedAt.push_back(elapsed);
        }
    }
    // Tick 0 is the first the label sees; 30, 90 and 150 are where the time turns to 14:06, 14:07
    // and 14:08.
    QCOMPARE(repaintedAt, (std::vector<int>{0, 30, 90, 150}));
    QCOMPARE(Utf8(label.DisplayText()), QStringLiteral("Date and time\tMonday, 22.12.2025 14:08"));
}

// A clock that cannot be read as a local time (far out of range) leaves the value empty, and
// the label shows the time again once the clock reads well.
void TestInformationLabel::unreadableClockShowsNothing() {
    FakeTimers timers;
    FakeSystemFacts facts;
    facts.Time = Monday22December2025(14, 5, 0);
    ShownClock clock(facts);
    TLMDInformationLabel& label = *clock.Label;
    timers.Tick();
    QCOMPARE(clock.Paints(), 1);
    QCOMPARE(Utf8(label.DisplayText()), QStringLiteral("Date and time\tMonday, 22.12.2025 14:05"));
    // The text goes empty at once, as DisplayText reads the clock itself, but the screen follows
    // at the next tick. Reading the text in between must not count as showing it, or that tick
    // would find nothing changed and skip its repaint.
    facts.Time.Valid = false;
    QCOMPARE(Utf8(label.DisplayText()), QStringLiteral("Date and time\t"));
    timers.Tick();
    QCOMPARE(clock.Paints(), 2);
    facts.Time = Monday22December2025(14, 6, 0);
    timers.Tick();
    QCOMPARE(clock.Paints(), 3);
    QCOMPARE(Utf8(label.DisplayText()), QStringLiteral("Date and time\tMonday, 22.12.2025 14:06"));
}

// Checks with a window of its own that ticks end in paint events. Unlike the tests built on
// ShownClock it waits for more paints than before and not for an exact number, so additional
// paints from the window system do no harm.
void TestInformationLabel::repaintReachesThePaintEvent() {
    FakeTimers timers;
    FakeSystemFacts facts;
    facts.Time = Monday22December2025(14, 5, 0);
    testsupport::TTestForm form;
    QWidget& window = form.Window();
    window.resize(300, 40);
    auto* label = &form.Add<TLMDInformationLabel>("Clock", lmd::itCurrentDateTime, facts);
    label->SetBoundsRect({0, 0, 249, 25});

    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            Paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    vcl::qt::WidgetOf(*label).installEventFilter(&counter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    timers.Tick();
    QTRY_VERIFY(counter.Paints > 0);

    const int paints = counter.Paints;
    // The minute has to change here; a tick at the same time would ask for no repaint, and the
    // wait below would run out.
    facts.Time = Monday22December2025(14, 6, 0);
    timers.Tick();
    QTRY_VERIFY(counter.Paints > paints);
}

namespace {

// A timer event that is none of the label's own: Qt sends widgets such events of their own.
void StrayTimerEvent(const vcl::TControl& label) {
    QTimerEvent tick(4711);
    // sendEvent delivers at once and bypasses the timer starter, so the widget sees a timer event
    // for which no callback was registered.
    QCoreApplication::sendEvent(&vcl::qt::WidgetOf(label), &tick);
}

} // namespace

void TestInformationLabel::foreignTimerEventsAreNotTicks() {
    FakeTimers timers;
    FakeSystemFacts facts;
    ShownClock clock(facts);
    TLMDInformationLabel& label = *clock.Label;
    // Sent before the first real tick, when the label would repaint at any tick. No paint now and
    // one after Tick show that the stray event neither repainted the label nor used up that first
    // tick.
    StrayTimerEvent(label);
    QCOMPARE(clock.Paints(), 0);
    timers.Tick();
    QCOMPARE(clock.Paints(), 1);
}

void TestInformationLabel::onlyTheDateAndTimeLabelHasATimer() {
    testsupport::TTestForm form;
    FakeTimers timers;
    FakeSystemFacts facts;
    const std::vector<TInformationKind> kinds{lmd::itMemSize,        lmd::itMemVirtTotal32, lmd::itMemVirtFree32,
                                              lmd::itComputerName32, lmd::itReg_Owner32,    lmd::itReg_Company32};
    for (TInformationKind kind : kinds) {
        // The number of the kind makes each control's name unique on the form.
        form.Add<TLMDInformationLabel>("Label" + std::to_string(int(kind)), kind, facts);
    }
    QVERIFY(timers.Intervals.empty());

    form.Add<TLMDInformationLabel>("clock", lmd::itCurrentDateTime, facts);
    // Comparing the whole vector checks both the interval, 1000 ms, and that a single timer was
    // asked for.
    QCOMPARE(timers.Intervals, (std::vector<int>{1000}));
}

// The one ShownClock test without FakeTimers, so the ticks come from the starter normally
// installed. The facts stay fake and the time moves only when set here, which keeps the counts
// exact. With a tick each second, the five-second limits leave room for a slow machine.
void TestInformationLabel::realTimerTicks() {
    FakeSystemFacts facts;
    facts.Time = Monday22December2025(7, 30, 0);
    ShownClock clock(facts);
    QTRY_COMPARE_WITH_TIMEOUT(clock.Paints(), 1, 5000);
    facts.Time = Monday22December2025(7, 31, 0);
    QTRY_COMPARE_WITH_TIMEOUT(clock.Paints(), 2, 5000);
}

void TestInformationLabel::noTimerFailsCreation() {
    FakeTimers noTimers(FakeTimers::TGive::None);
    FakeSystemFacts facts;
    testsupport::TTestForm form;
    // Caught by hand, because the message is checked as well as the type.
    try {
        form.Add<TLMDInformationLabel>("Clock", lmd::itCurrentDateTime, facts);
        QFAIL("no exception");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Not enough timers available"));
    }
    // The label must ask once and then give up, not try again.
    QCOMPARE(noTimers.Intervals.size(), std::size_t(1));
    // The failed label must leave nothing behind, neither a control listed on the form nor a
    // widget in its client area.
    QVERIFY(form.Form().Controls().empty());
    QVERIFY(form.Client()->findChildren<QWidget*>().isEmpty());
}

void TestInformationLabel::accessibleNameIsCaptionAndValue() {
    FakeSystemFacts facts;
    testsupport::TTestForm form;
    auto* label = &form.Add<TLMDInformationLabel>("Name", lmd::itComputerName32, facts);
    form.Window().show();
    // Queried once and kept: the later changes to the name show that the text is composed at each
    // request and not stored in the interface.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&vcl::qt::WidgetOf(*label));
    QVERIFY(accessible);
    // Caption and value with a pause a listener hears, where the label draws a tab.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Computername: TESTHOST"));
    facts.Name = "OTHER";
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Computername: OTHER"));
    facts.Name.clear();
    // With an empty value the colon stays but the space after it goes, while the displayed text
    // below keeps its tab.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Computername:"));
    QCOMPARE(Utf8(label->DisplayText()), QStringLiteral("Computername\t"));
}

STELVAR_QTEST_MAIN(TestInformationLabel)
#include "InformationLabelTest.moc"
