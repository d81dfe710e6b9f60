/*
 * Turns digit and point key presses into field text under the field's FieldRules and reads that
 * text back as a Decimal; settle tidies a field once its entry is finished.
 */
#include "drills/keyed_field.h"

#include <optional>

namespace tolvan {

std::string KeySound(int key) { return std::to_string(key) + ".wav"; }

Decimal FieldValue(const std::string& text) {
    const std::size_t first = text.find('.');
    const std::size_t second = first == std::string::npos ? std::string::npos : text.find('.', first + 1);
    // Text from a second point on is ignored: "1.2.3" reads as 1.2. Text that does not parse reads
    // as 0.
    if (std::optional<Decimal> v = Decimal::fromTyped(std::string_view(text).substr(0, second))) return *v;
    return Decimal(0);
}

KeyedField::Result KeyedField::press(int key) {
    if (key < 0 || key > kPointKey) return Result::Ignored;
    const bool point = key == kPointKey;
    if (point) {
        if (!rules_.takesPoint) return Result::Ignored;
        if (rules_.onePoint) {
            if (hasPoint_) return Result::Ignored;
            hasPoint_ = true;
        }
    }
    // A lone "0" gives way to the next digit: "0" and then 5 becomes "5", not "05".
    if (rules_.leadingZeroGivesWay && !point && text_ == "0") {
        text_.clear();
        length_ = 0;
    }
    if (length_ >= rules_.limit) return Result::Full;
    text_ += point ? '.' : static_cast<char>('0' + key);
    ++length_;
    return Result::Added;
}

void KeyedField::clear() {
    text_.clear();
    length_ = 0;
    hasPoint_ = false;
}

bool KeyedField::settle() {
    const Decimal v = value();
    // A value that is not whole marks the field as pointed, so no second point is taken. A zero
    // value empties the field and returns false.
    if (!v.isWhole()) hasPoint_ = true;
    if (v.isZero()) {
        text_.clear();
        length_ = 0;
        return false;
    }
    length_ = static_cast<int>(text_.size());
    return true;
}

Decimal KeyedField::value() const { return FieldValue(text_); }

}  // namespace tolvan
