#pragma once
// The process's local time zone set for a test's span: TZ named and read again by the C library (Qt
// asks it on every local time), the zone before given back at the end.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace lumora::stock::fixture {

class LocalZone {
public:
    explicit LocalZone(const char *zone) : had_(qEnvironmentVariableIsSet("TZ")), before_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        if (had_)
            qputenv("TZ", before_);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    bool had_;
    QByteArray before_;
};

// Europe/Berlin's clock in 2024: 02:00 to 02:59:59 of 31 March skipped, of 27 October twice.
inline constexpr const char *kZoneWithClockChanges = "Europe/Berlin";

} // namespace lumora::stock::fixture
