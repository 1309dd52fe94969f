#include "FakeSystemFacts.h"
#include "QtTestMain.h"
#include "lmd/TLMDInformationLabel.h"
#include "lmd/TimerSource.h"

#include <QAccessible>
#include <QTimerEvent>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

using lmd::TInformationKind;
using lmd::TLMDInformationLabel;
using sys::FakeSystemFacts;
using sys::TRegistryText;

Q_DECLARE_METATYPE(lmd::TInformationKind)
Q_DECLARE_METATYPE(sys::TRegistryText::TStatus)

namespace {

constexpr const char* NtKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* OlderKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr int FakeTimerId = 4711;

// Hands out a fixed timer id and remembers what was asked, so no real timer runs.
class FakeTimers {
public:
    explicit FakeTimers(int id = FakeTimerId) {
        previous_ = lmd::SetTimerStarter([this, id](QObject& owner, int intervalMs) {
            Owners.push_back(&owner);
            Intervals.push_back(intervalMs);
            return id;
        });
    }
    ~FakeTimers() { lmd::SetTimerStarter(std::move(previous_)); }

    std::vector<QObject*> Owners;
    std::vector<int> Intervals;

private:
    lmd::TTimerStarter previous_;
};

// A date-and-time label on the screen, and how often it has been painted since it settled there:
// a tick that changes the value shown repaints the label; one that changes nothing does not.
class ShownClock {
public:
    explicit ShownClock(const sys::ISystemFacts& facts) {
        window_.resize(300, 40);
        Label = new TLMDInformationLabel(&window_, lmd::itCurrentDateTime, facts);
        Label->setGeometry(0, 0, 249, 25);
        Label->installEventFilter(&counter_);
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
        QTest::qWait(50);
        counter_.Paints = 0;
    }

    // Lets the label paint what it has asked for; returns its paints since it settled.
    int Paints() {
        QCoreApplication::processEvents();
        return counter_.Paints;
    }

    TLMDInformationLabel* Label = nullptr;

private:
    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            Paints += event->type() == QEvent::Paint;
            return false;
        }
    };
    PaintCounter counter_;
    QWidget window_;
};

void SendTick(QObject& label, int id = FakeTimerId) {
    QTimerEvent tick(id);
    QCoreApplication::sendEvent(&label, &tick);
}

sys::TLocalTime Monday22December2025(int hour, int minute, int second) {
    return {.Year = 2025, .Month = 12, .Day = 22, .Hour = hour, .Minute = minute, .Second = second, .DayOfWeek = 1};
}

} // namespace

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
    QFETCH(TInformationKind, kind);
    QFETCH(QString, expected);
    FakeTimers timers;
    FakeSystemFacts facts;
    facts.Time = Monday22December2025(14, 5, 59);
    facts.SetText(NtKey, "RegisteredOwner", "Игнат Звягин");
    facts.SetText(NtKey, "RegisteredOrganization", "Brantel");
    TLMDInformationLabel label(nullptr, kind, facts);
    label.SetCaption(QStringLiteral("own caption"));
    QCOMPARE(label.DisplayText(), expected);
}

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
    QFETCH(int, tabs);
    QFETCH(int, colon);
    QFETCH(QString, expected);
    FakeSystemFacts facts;
    TLMDInformationLabel label(nullptr, lmd::itComputerName32, facts);
    QCOMPARE(label.InsertTabs(), 1);
    QCOMPARE(label.InsertColon(), -1);
    label.SetInsertTabs(tabs);
    label.SetInsertColon(colon);
    QCOMPARE(label.DisplayText(), expected);
}

void TestInformationLabel::ownCaptionWhenStandardIsOff() {
    FakeSystemFacts facts;
    TLMDInformationLabel label(nullptr, lmd::itComputerName32, facts);
    label.SetCaption(QStringLiteral("Имя"));
    QVERIFY(label.UseStandardCaption());
    label.SetUseStandardCaption(false);
    QCOMPARE(label.DisplayText(), QStringLiteral("Имя\tTESTHOST"));
    label.SetUseStandardCaption(true);
    QCOMPARE(label.DisplayText(), QStringLiteral("Computername\tTESTHOST"));
}

void TestInformationLabel::memoryFigures_data() {
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<quint64>("divider");
    QTest::addColumn<QString>("expected");
    constexpr quint64 Max = std::numeric_limits<quint64>::max();
    QTest::addRow("divider 0 counts as 1") << quint64(536870912) << quint64(0) << QStringLiteral("536870912");
    QTest::addRow("divider 1") << quint64(536870912) << quint64(1) << QStringLiteral("536870912");
    QTest::addRow("remainder dropped") << quint64(2047) << quint64(1024) << QStringLiteral("1");
    QTest::addRow("less than the divider") << quint64(1023) << quint64(1024) << QStringLiteral("0");
    QTest::addRow("zero bytes") << quint64(0) << quint64(0) << QStringLiteral("0");
    QTest::addRow("ten digits, no separators") << quint64(2147352576) << quint64(0) << QStringLiteral("2147352576");
    QTest::addRow("top of 32 bits") << quint64(4294967295u) << quint64(0) << QStringLiteral("4294967295");
    QTest::addRow("beyond 32 bits in full") << quint64(17179869184) << quint64(0) << QStringLiteral("17179869184");
    QTest::addRow("top of 64 bits, unsigned") << Max << quint64(0) << QStringLiteral("18446744073709551615");
    QTest::addRow("large divider") << Max << quint64(4294967296) << QStringLiteral("4294967295");
    QTest::addRow("megabytes") << quint64(8589934592) << quint64(1048576) << QStringLiteral("8192");
}

void TestInformationLabel::memoryFigures() {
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
        TLMDInformationLabel label(nullptr, kind, facts);
        label.SetDividerValue(divider);
        QCOMPARE(label.DisplayText(), caption + expected);
    }
}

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
    QTest::addRow("ampersand kept for the painter")
        << true << TRegistryText::TStatus::Text << QStringLiteral("Smith & Sons") << QStringLiteral("Smith & Sons");
}

void TestInformationLabel::registryStatuses() {
    QFETCH(bool, keyExists);
    QFETCH(TRegistryText::TStatus, status);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    const std::vector<std::pair<TInformationKind, std::pair<const char*, QString>>> kinds{
        {lmd::itReg_Owner32, {"RegisteredOwner", QStringLiteral("Registered owner\t")}},
        {lmd::itReg_Company32, {"RegisteredOrganization", QStringLiteral("Registered company\t")}},
    };
    for (const auto& [kind, nameAndCaption] : kinds) {
        FakeSystemFacts facts;
        if (keyExists) {
            auto& values = facts.Registry[NtKey];
            values["SomethingElse"] = {TRegistryText::TStatus::Text, "decoy"};
            if (status != TRegistryText::TStatus::NoValue) {
                values[nameAndCaption.first] = {status, stored.toStdString()};
            }
        }
        TLMDInformationLabel label(nullptr, kind, facts);
        QCOMPARE(label.DisplayText(), nameAndCaption.second + shown);
    }
}

void TestInformationLabel::registryKeyFollowsTheSystemFamily() {
    FakeSystemFacts facts;
    facts.SetText(NtKey, "RegisteredOwner", "nt owner");
    facts.SetText(OlderKey, "RegisteredOwner", "older owner");
    TLMDInformationLabel label(nullptr, lmd::itReg_Owner32, facts);
    QCOMPARE(label.DisplayText(), QStringLiteral("Registered owner\tnt owner"));
    facts.NtFamily = false;
    QCOMPARE(label.DisplayText(), QStringLiteral("Registered owner\tolder owner"));
}

void TestInformationLabel::everyPaintReadsAfresh() {
    FakeTimers timers;
    FakeSystemFacts facts;
    TLMDInformationLabel free(nullptr, lmd::itMemVirtFree32, facts);
    TLMDInformationLabel name(nullptr, lmd::itComputerName32, facts);
    TLMDInformationLabel owner(nullptr, lmd::itReg_Owner32, facts);
    TLMDInformationLabel clock(nullptr, lmd::itCurrentDateTime, facts);
    facts.Time = Monday22December2025(9, 3, 0);

    QCOMPARE(free.DisplayText(), QStringLiteral("Free virtual memory\t2000000000"));
    QCOMPARE(name.DisplayText(), QStringLiteral("Computername\tTESTHOST"));
    QCOMPARE(owner.DisplayText(), QStringLiteral("Registered owner\t(Unknown)"));
    QCOMPARE(clock.DisplayText(), QStringLiteral("Date and time\tMonday, 22.12.2025 09:03"));

    const int registryReads = facts.RegistryReads;
    facts.VirtualFree = 1234;
    facts.Name.clear();
    facts.SetText(NtKey, "RegisteredOwner", "new owner");
    facts.Time = Monday22December2025(23, 59, 0);
    QCOMPARE(free.DisplayText(), QStringLiteral("Free virtual memory\t1234"));
    QCOMPARE(name.DisplayText(), QStringLiteral("Computername\t"));
    QCOMPARE(owner.DisplayText(), QStringLiteral("Registered owner\tnew owner"));
    QCOMPARE(clock.DisplayText(), QStringLiteral("Date and time\tMonday, 22.12.2025 23:59"));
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
        const int total = 30 + elapsed;
        facts.Time = Monday22December2025(14, 5 + total / 60, total % 60);
        const int before = clock.Paints();
        SendTick(label);
        if (clock.Paints() != before) {
            QCOMPARE(clock.Paints(), before + 1);
            repaintedAt.push_back(elapsed);
        }
    }
    QCOMPARE(repaintedAt, (std::vector<int>{0, 30, 90, 150}));
    QCOMPARE(label.DisplayText(), QStringLiteral("Date and time\tMonday, 22.12.2025 14:08"));
}

// A clock that cannot be read as a local time (far out of range) leaves the value empty, and
// the label shows the time again once the clock reads well.
void TestInformationLabel::unreadableClockShowsNothing() {
    FakeTimers timers;
    FakeSystemFacts facts;
    facts.Time = Monday22December2025(14, 5, 0);
    ShownClock clock(facts);
    TLMDInformationLabel& label = *clock.Label;
    SendTick(label);
    QCOMPARE(clock.Paints(), 1);
    QCOMPARE(label.DisplayText(), QStringLiteral("Date and time\tMonday, 22.12.2025 14:05"));
    facts.Time.Valid = false;
    QCOMPARE(label.DisplayText(), QStringLiteral("Date and time\t"));
    SendTick(label);
    QCOMPARE(clock.Paints(), 2);
    facts.Time = Monday22December2025(14, 6, 0);
    SendTick(label);
    QCOMPARE(clock.Paints(), 3);
    QCOMPARE(label.DisplayText(), QStringLiteral("Date and time\tMonday, 22.12.2025 14:06"));
}

void TestInformationLabel::repaintReachesThePaintEvent() {
    FakeTimers timers;
    FakeSystemFacts facts;
    facts.Time = Monday22December2025(14, 5, 0);
    QWidget window;
    window.resize(300, 40);
    auto* label = new TLMDInformationLabel(&window, lmd::itCurrentDateTime, facts);
    label->setGeometry(0, 0, 249, 25);

    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            Paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    label->installEventFilter(&counter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SendTick(*label);
    QTRY_VERIFY(counter.Paints > 0);

    const int paints = counter.Paints;
    facts.Time = Monday22December2025(14, 6, 0);
    SendTick(*label);
    QTRY_VERIFY(counter.Paints > paints);
}

void TestInformationLabel::foreignTimerEventsAreNotTicks() {
    FakeTimers timers;
    FakeSystemFacts facts;
    ShownClock clock(facts);
    TLMDInformationLabel& label = *clock.Label;
    SendTick(label, FakeTimerId + 1);
    QCOMPARE(clock.Paints(), 0);
    SendTick(label);
    QCOMPARE(clock.Paints(), 1);
}

void TestInformationLabel::onlyTheDateAndTimeLabelHasATimer() {
    FakeTimers timers;
    FakeSystemFacts facts;
    const std::vector<TInformationKind> kinds{lmd::itMemSize,        lmd::itMemVirtTotal32, lmd::itMemVirtFree32,
                                              lmd::itComputerName32, lmd::itReg_Owner32,    lmd::itReg_Company32};
    std::vector<std::unique_ptr<TLMDInformationLabel>> labels;
    for (TInformationKind kind : kinds) {
        labels.push_back(std::make_unique<TLMDInformationLabel>(nullptr, kind, facts));
    }
    QVERIFY(timers.Owners.empty());

    TLMDInformationLabel clock(nullptr, lmd::itCurrentDateTime, facts);
    QCOMPARE(timers.Owners, (std::vector<QObject*>{&clock}));
    QCOMPARE(timers.Intervals, (std::vector<int>{1000}));
}

void TestInformationLabel::realTimerTicks() {
    FakeSystemFacts facts;
    facts.Time = Monday22December2025(7, 30, 0);
    ShownClock clock(facts);
    QTRY_COMPARE_WITH_TIMEOUT(clock.Paints(), 1, 5000);
    facts.Time = Monday22December2025(7, 31, 0);
    QTRY_COMPARE_WITH_TIMEOUT(clock.Paints(), 2, 5000);
}

void TestInformationLabel::noTimerFailsCreation() {
    FakeTimers noTimers(0);
    FakeSystemFacts facts;
    QWidget parent;
    try {
        new TLMDInformationLabel(&parent, lmd::itCurrentDateTime, facts);
        QFAIL("no exception");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Not enough timers available"));
    }
    QCOMPARE(noTimers.Owners.size(), std::size_t(1));
    QVERIFY(parent.findChildren<TLMDInformationLabel*>().isEmpty());
}

void TestInformationLabel::accessibleNameIsCaptionAndValue() {
    FakeSystemFacts facts;
    QWidget window;
    auto* label = new TLMDInformationLabel(&window, lmd::itComputerName32, facts);
    window.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible);
    // Caption and value with a pause a listener hears, where the label draws a tab.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Computername: TESTHOST"));
    facts.Name = "OTHER";
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Computername: OTHER"));
    facts.Name.clear();
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Computername:"));
    QCOMPARE(label->DisplayText(), QStringLiteral("Computername\t"));
}

STELVAR_QTEST_MAIN(TestInformationLabel)
#include "InformationLabelTest.moc"
