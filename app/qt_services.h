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
    void informTitled(const std::string& title, const std::string& text) override;
    std::optional<std::string> chooseSaveFile(const std::string& caption, const std::string& suggestedName,
                                              const std::string& filter) override;
};

}  // namespace tolvan
