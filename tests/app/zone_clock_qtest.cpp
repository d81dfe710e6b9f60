// The world clock on the system's time-zone database: the seven cities at
// two fixed instants, one in the northern winter and one in the northern
// summer, read against each zone's known offsets. The program's own zone
// plays no part: the test also runs with TZ=Europe/Berlin.

#include <QtTest>

#include <array>
#include <string>

#include "app/qt_services.h"
#include "menu/world_clock.h"

using namespace tolvan;

namespace {

// An instant given as a time of day in Tokyo (always 9 hours ahead of UTC).
QDateTime TokyoTime(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC).addSecs(-9 * 3600);
}

QStringList Texts(const SystemZoneClock& zones) {
    QStringList texts;
    for (const std::string& text : WorldClockTexts(zones)) texts << QString::fromStdString(text);
    return texts;
}

}  // namespace

class ZoneClockTest : public QObject {
    Q_OBJECT

private slots:
    void theProgramsZoneIsTheOneTheRunWasGiven();
    void eachCityInItsOwnZoneInJanuaryAndInJuly();
    void theDateAndSecondsOfTheZone();
    void anUnknownZoneGivesNothing();
    void withoutAnInstantTheClockReadsTheSystemClock();
};

void ZoneClockTest::theProgramsZoneIsTheOneTheRunWasGiven() {
    // The second run of this test sets TZ; make sure it reached the program.
    const QByteArray tz = qgetenv("TZ");
    if (!tz.isEmpty()) QCOMPARE(QTimeZone::systemTimeZoneId(), tz);
}

void ZoneClockTest::eachCityInItsOwnZoneInJanuaryAndInJuly() {
    // Japan +9, Singapore +8, London +0 / +1, Washington -5 / -4,
    // Hawaii -10, Canberra +11 / +10 (its summer is in January), Moscow +3.
    const SystemZoneClock january([] { return TokyoTime(2026, 1, 15, 0, 30, 15); });
    QCOMPARE(Texts(january), (QStringList{"12:30am", "11:30 pm", "3:30 pm", "10:30 am", "5:30 am", "2:30 am",
                                          "6:30 pm"}));
    const SystemZoneClock july([] { return TokyoTime(2026, 7, 15, 0, 30, 15); });
    QCOMPARE(Texts(july), (QStringList{"12:30am", "11:30 pm", "4:30 pm", "11:30 am", "5:30 am", "1:30 am",
                                       "6:30 pm"}));
}

void ZoneClockTest::theDateAndSecondsOfTheZone() {
    const SystemZoneClock zones([] { return TokyoTime(2026, 1, 15, 0, 30, 15).addMSecs(250); });
    const std::optional<LocalDateTime> london = zones.nowIn("Europe/London");
    QVERIFY(london);
    QVERIFY((*london == LocalDateTime{2026, 1, 14, 15, 30, 15, 250}));
    const std::optional<LocalDateTime> sydney = zones.nowIn("Australia/Sydney");
    QVERIFY(sydney);
    QVERIFY((*sydney == LocalDateTime{2026, 1, 15, 2, 30, 15, 250}));
}

void ZoneClockTest::anUnknownZoneGivesNothing() {
    const SystemZoneClock zones([] { return TokyoTime(2026, 1, 15, 0, 30, 15); });
    QVERIFY(!zones.nowIn("Atlantis/Poseidonia"));
    QVERIFY(!zones.nowIn(""));
    QVERIFY(zones.nowIn("Asia/Tokyo"));
}

void ZoneClockTest::withoutAnInstantTheClockReadsTheSystemClock() {
    const SystemZoneClock zones;
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const std::optional<LocalDateTime> tokyo = zones.nowIn("Asia/Tokyo");
    const QDateTime after = QDateTime::currentDateTimeUtc();
    QVERIFY(tokyo);
    const QDateTime read(QDate(tokyo->year, tokyo->month, tokyo->day),
                         QTime(tokyo->hour, tokyo->minute, tokyo->second, tokyo->millisecond), Qt::UTC);
    const QDateTime asUtc = read.addSecs(-9 * 3600);
    QVERIFY(asUtc >= before.addMSecs(-1) && asUtc <= after.addMSecs(1));
}

QTEST_MAIN(ZoneClockTest)
#include "zone_clock_qtest.moc"
