#pragma once
// Qt implementations of the logic layer's clock and message boxes.

#include <QDateTime>
#include <QTimeZone>

#include <functional>
#include <map>

#include "core/state/interfaces.h"

class QWidget;

namespace tolvan {

inline constexpr const char* kMessageTitle = "めざせ　トルバン";

class SystemClock : public Clock {
public:
    LocalDateTime now() const override;
};

// The local time of a zone from the system's time-zone database, at the
// current instant or at the one `utcNow` gives (for tests).
class SystemZoneClock : public ZoneClock {
public:
    explicit SystemZoneClock(std::function<QDateTime()> utcNow = {}) : utcNow_(std::move(utcNow)) {}
    std::optional<LocalDateTime> nowIn(const std::string& ianaZone) const override;

private:
    std::function<QDateTime()> utcNow_;
    mutable std::map<std::string, QTimeZone> zones_;
};

// Modal boxes titled "めざせ　トルバン" over the active window.
class MessageDialogs : public Dialogs {
public:
    void inform(const std::string& text) override;
    bool ask(const std::string& text) override;
    void informTitled(const std::string& title, const std::string& text) override;
    std::optional<std::string> chooseSaveFile(const std::string& caption, const std::string& suggestedName,
                                              const std::string& filter) override;
};

}  // namespace tolvan
