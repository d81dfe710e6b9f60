#pragma once
// Qt implementations of the logic layer's clock and message boxes.

#include "core/interfaces.h"

class QWidget;

namespace tolvan {

inline constexpr const char* kMessageTitle = "めざせ　トルバン";

class SystemClock : public Clock {
public:
    LocalDateTime now() const override;
};

// Modal boxes titled "めざせ　トルバン" over the active window.
class MessageDialogs : public Dialogs {
public:
    void inform(const std::string& text) override;
    bool ask(const std::string& text) override;
};

}  // namespace tolvan
