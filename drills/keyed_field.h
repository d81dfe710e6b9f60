#pragma once
// One answer field of a drill as the pupil keys it: the text so far and the
// rules it is keyed by (the field limit, whether and how often a point is
// taken, whether a lone leading zero gives way to the next digit).

#include <string>

#include "core/state/decimal.h"

namespace tolvan {

// Keypad keys 0..9 are the digits; the point is key 10.
inline constexpr int kPointKey = 10;

// The wave file a key plays: "0.wav" .. "9.wav", "10.wav" for the point.
std::string KeySound(int key);

struct FieldRules {
    int limit = 9;                     // characters, the point included
    bool takesPoint = true;            // false: the point key is ignored
    bool onePoint = true;              // false: every point is appended
    bool leadingZeroGivesWay = true;   // "0" then "5" shows "5" ("0." stays)
};

class KeyedField {
public:
    explicit KeyedField(FieldRules rules = {}) : rules_(rules) {}

    // What a key did: a character was added (the caller plays its sound),
    // the field was full (the key still counts as keyed), or the key was
    // ignored altogether (a second point, a point where none is taken). A
    // point key marks the field as having its point even when the field
    // turns out to be full.
    enum class Result { Added, Full, Ignored };
    Result press(int key);
    void clear();

    // A value written from outside (a paper's worked answer), taken over by
    // settle() when the drill comes to the front again.
    void write(const std::string& text) { text_ = text; }
    // Takes over what was written: a value that is not 0 counts its
    // characters (true), 0 empties the field (false); a value with a
    // fractional part marks the point as keyed.
    bool settle();

    const std::string& text() const { return text_; }
    int length() const { return length_; }
    bool empty() const { return text_.empty(); }
    bool hasPoint() const { return hasPoint_; }
    // The decimal the text reads as; empty text and a lone point read as 0.
    Decimal value() const;
    const FieldRules& rules() const { return rules_; }

private:
    FieldRules rules_;
    std::string text_;
    int length_ = 0;
    bool hasPoint_ = false;
};

// The number an entry field's text reads as, up to a second point (a field
// that takes every point keyed reads "5.." as 5 and "1.2.3" as 1.2); empty
// text and a lone point read as 0.
Decimal FieldValue(const std::string& text);

}  // namespace tolvan
