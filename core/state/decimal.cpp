/*
 * Implements a decimal stored as a 64-bit mantissa and a scale, meaning mantissa / 10^scale. Every
 * result passes through fromScaled or make, which strip trailing zero decimals so each value has
 * one form, and throw std::overflow_error for a scale above kMaxScale or a mantissa outside 64
 * bits. Intermediate arithmetic widens to a 128-bit integer so that products and aligned sums can
 * be checked before narrowing. Parsing, rounding, formatting and division with remainder all build
 * on these two constructors.
 */
#include "core/state/decimal.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace tolvan {

namespace {

using Wide = __int128;

// Holds the powers 10^0 through 10^18, every power of ten that fits a signed 64-bit integer, built
// at compile time.
constexpr std::array<std::int64_t, 19> kPow10 = [] {
    std::array<std::int64_t, 19> p{};
    p[0] = 1;
    for (int k = 1; k < 19; ++k) p[k] = p[k - 1] * 10;
    return p;
}();

[[noreturn]] void overflow(const char* what) { throw std::overflow_error(what); }

// Builds the canonical form of m / 10^s from a wide mantissa.
Decimal make(Wide m, int s) {
    // Strips trailing zero decimals first: 1200 at scale 3 becomes 12 at scale 1.
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    // A negative scale means a whole number times a power of ten. Each multiplication is
    // range-checked, so the wide mantissa cannot grow unbounded.
    if (s < 0) {
        // Only reached from shifted(); scale the mantissa up.
        while (s < 0) {
            m *= 10;
            ++s;
            if (m > std::numeric_limits<std::int64_t>::max() || m < std::numeric_limits<std::int64_t>::min())
                overflow("decimal out of range");
        }
    }
    if (s > Decimal::kMaxScale) overflow("decimal has too many decimals");
    if (m > std::numeric_limits<std::int64_t>::max() || m < std::numeric_limits<std::int64_t>::min())
        overflow("decimal out of range");
    return Decimal::fromScaled(static_cast<std::int64_t>(m), s);
}

Wide wpow10(int k) {
    Wide p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

// Rounds toward minus infinity, where / truncates toward zero: floorDiv(-7, 2) is -4, not -3.
Wide floorDiv(Wide a, Wide b) {
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Quotient of num / den (den > 0) rounded as asked.
Wide roundedQuotient(Wide num, Wide den, Rounding mode) {
    switch (mode) {
    case Rounding::Truncate:
        return num / den;
    case Rounding::Floor:
        return floorDiv(num, den);
    case Rounding::HalfUp: {
        // floor(num / den + 1/2) without doubling num, which may be near the limit.
        Wide q = floorDiv(num, den);
        Wide r = num - q * den;  // 0 <= r < den
        // num 25 and den 10 give q 2, r 5, and 2·5 >= 10 rounds up to 3. num -25 gives q -3, r 5,
        // so -2: halves go toward plus infinity.
        return 2 * r >= den ? q + 1 : q;
    }
    }
    return num / den;
}

// Zero counts as one digit.
int digitCount(std::uint64_t v) noexcept {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Only spaces and tabs are trimmed.
std::string_view trimBlanks(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// Digits with at most one point (no sign); nullopt when the text is not that
// or has more digits than a mantissa holds.
std::optional<Decimal> parseUnsigned(std::string_view t, bool negative) {
    // Text with a second point is rejected. Text with no point is all whole part.
    std::size_t point = t.find('.');
    if (point != std::string_view::npos && t.find('.', point + 1) != std::string_view::npos)
        return std::nullopt;
    std::string_view whole = t.substr(0, point);
    std::string_view frac = point == std::string_view::npos ? std::string_view{} : t.substr(point + 1);
    for (char c : whole)
        if (c < '0' || c > '9') return std::nullopt;
    for (char c : frac)
        if (c < '0' || c > '9') return std::nullopt;
    while (!frac.empty() && frac.back() == '0') frac.remove_suffix(1);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    // Counted after dropping trailing fraction zeros and leading whole zeros, so "007.500" gives
    // whole "7" and fraction "5".
    if (static_cast<int>(frac.size()) > Decimal::kMaxScale) return std::nullopt;
    // Eighteen digits always fit in int64, so the accumulation below cannot overflow.
    if (whole.size() + frac.size() > 18) return std::nullopt;
    std::int64_t m = 0;
    for (char c : whole) m = m * 10 + (c - '0');
    for (char c : frac) m = m * 10 + (c - '0');
    return Decimal::fromScaled(negative ? -m : m, static_cast<int>(frac.size()));
}

}  // namespace

// This is the range-checked public form of the table: k outside 0..18 throws std::out_of_range.
std::int64_t pow10(int k) {
    if (k < 0 || k > 18) throw std::out_of_range("pow10");
    return kPow10[k];
}

// A negative scale is handed to make, which multiplies it out. A non-negative one is normalised
// here without widening.
Decimal Decimal::fromScaled(std::int64_t mantissa, int scale) {
    if (scale < 0) return make(mantissa, scale);
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    if (scale > kMaxScale) overflow("decimal has too many decimals");
    Decimal d;
    d.mantissa_ = mantissa;
    d.scale_ = scale;
    return d;
}

// Takes an optional leading minus after trimming and requires at least one digit, so "-" or "."
// give nothing. "-0.50" gives mantissa -5 at scale 1.
std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::string_view t = trimBlanks(text);
    bool negative = false;
    if (!t.empty() && t.front() == '-') {
        negative = true;
        t.remove_prefix(1);
    }
    bool hasDigit = false;
    for (char c : t) hasDigit = hasDigit || (c >= '0' && c <= '9');
    if (!hasDigit) return std::nullopt;
    return parseUnsigned(t, negative);
}

// Typed answers take no sign: a leading minus fails the digit check in parseUnsigned.
std::optional<Decimal> Decimal::fromTyped(std::string_view text) {
    return parseUnsigned(trimBlanks(text), false);
}

Decimal Decimal::floor() const {
    if (scale_ == 0) return *this;
    // Floors toward minus infinity: -1.5 (mantissa -15, scale 1) gives floorDiv(-15, 10) = -2.
    Wide q = floorDiv(mantissa_, kPow10[scale_]);
    return make(q, 0);
}

Decimal Decimal::truncated() const {
    if (scale_ == 0) return *this;
    // Truncates toward zero, so -1.5 gives -1. wholePart below does the same without building a
    // Decimal.
    return Decimal(mantissa_ / kPow10[scale_]);
}

std::int64_t Decimal::wholePart() const noexcept {
    return scale_ == 0 ? mantissa_ : mantissa_ / kPow10[scale_];
}

Decimal Decimal::shifted(int k) const {
    // A non-negative k lowers the scale. Once the scale would drop below zero, the mantissa is
    // multiplied out with an overflow check: 1.25 shifted by 3 is 125 × 10 = 1250.
    if (k >= 0) {
        // A k above 36 is refused before wpow10, so the 128-bit power itself cannot overflow.
        if (k > 36) overflow("decimal out of range");
        int s = scale_ - k;
        if (s >= 0) return fromScaled(mantissa_, s);
        Wide m;
        if (__builtin_mul_overflow(static_cast<Wide>(mantissa_), wpow10(-s), &m)) overflow("decimal out of range");
        return make(m, 0);
    }
    // A negative k raises the scale instead, and make throws if that passes kMaxScale.
    return make(mantissa_, scale_ - k);
}

Decimal Decimal::rounded(int places, Rounding mode) const {
    // Keeps `places` decimals and returns a value that already has no more as it is. 2.345 to 2
    // places HalfUp: den 10, q 234, r 5, 2r >= 10, so 235 at scale 2, which is 2.35.
    if (places >= scale_) return *this;
    Wide den = kPow10[scale_ - places];
    Wide q;
    if (mode == Rounding::HalfUp && mantissa_ < 0) {
        // Half away from zero is what the fixed formats need for negatives;
        // generators never round negatives.
        q = -roundedQuotient(-static_cast<Wide>(mantissa_), den, mode);
    } else {
        q = roundedQuotient(mantissa_, den, mode);
    }
    return make(q, places);
}

Decimal Decimal::roundedToSignificant(int digits) const {
    if (mantissa_ == 0) return *this;
    std::uint64_t a = mantissa_ < 0 ? 0 - static_cast<std::uint64_t>(mantissa_) : static_cast<std::uint64_t>(mantissa_);
    int n = digitCount(a);
    if (n <= digits) return *this;
    int drop = n - digits;
    Wide den = wpow10(drop);
    Wide m = static_cast<Wide>(a);
    // Works on the magnitude, so halves round away from zero. (2m + den) / (2den) is floor(m/den +
    // 1/2). 123.456 to 3 digits: drop 3, q = 247912/2000 = 123, which gives 123.
    Wide q = (2 * m + den) / (2 * den);
    if (mantissa_ < 0) q = -q;
    // The dropped digits may reach into the whole part.
    int s = scale_ - drop;
    if (s >= 0) return make(q, s);
    // 98765 to 2 digits gives q 99 and s -3, so the result is 99 × 1000 = 99000.
    return make(q * wpow10(-s), 0);
}

Decimal Decimal::operator-() const {
    // Negating the smallest int64 mantissa has no int64 result, so it throws.
    if (mantissa_ == std::numeric_limits<std::int64_t>::min()) overflow("decimal out of range");
    return fromScaled(-mantissa_, scale_);
}

// Equal scales add directly when the int64 sum fits. Otherwise both mantissas are aligned to the
// larger scale in 128 bits: 1.5 + 0.25 is 150 + 25 at scale 2, which is 1.75.
Decimal operator+(Decimal a, Decimal b) {
    if (a.scale_ == b.scale_) {
        std::int64_t m;
        if (!__builtin_add_overflow(a.mantissa_, b.mantissa_, &m)) return Decimal::fromScaled(m, a.scale_);
    }
    int s = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    Wide m = static_cast<Wide>(a.mantissa_) * kPow10[s - a.scale_] + static_cast<Wide>(b.mantissa_) * kPow10[s - b.scale_];
    return make(m, s);
}

// Subtraction follows the same path as addition: 1.5 − 0.25 is 150 − 25 at scale 2, which is 1.25.
Decimal operator-(Decimal a, Decimal b) {
    if (a.scale_ == b.scale_) {
        std::int64_t m;
        if (!__builtin_sub_overflow(a.mantissa_, b.mantissa_, &m)) return Decimal::fromScaled(m, a.scale_);
    }
    int s = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    Wide m = static_cast<Wide>(a.mantissa_) * kPow10[s - a.scale_] - static_cast<Wide>(b.mantissa_) * kPow10[s - b.scale_];
    return make(m, s);
}

// Scales add. The 64-bit product is used only when it fits and the scale is within kMaxScale;
// otherwise make normalises and range-checks the 128-bit product. 0.5 × 0.4 is 20 at scale 2,
// normalised to 0.2.
Decimal operator*(Decimal a, Decimal b) {
    std::int64_t m;
    int s = a.scale_ + b.scale_;
    if (!__builtin_mul_overflow(a.mantissa_, b.mantissa_, &m) && s <= Decimal::kMaxScale)
        return Decimal::fromScaled(m, s);
    return make(static_cast<Wide>(a.mantissa_) * b.mantissa_, s);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    // Otherwise both mantissas are aligned to the larger scale in 128 bits before comparing, so
    // 1.5 and 1.50 compare equal.
    if (a.scale_ == b.scale_) return a.mantissa_ <=> b.mantissa_;
    int s = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    Wide x = static_cast<Wide>(a.mantissa_) * kPow10[s - a.scale_];
    Wide y = static_cast<Wide>(b.mantissa_) * kPow10[s - b.scale_];
    return x < y ? std::strong_ordering::less : (x > y ? std::strong_ordering::greater : std::strong_ordering::equal);
}

void Decimal::appendText(std::string& out) const {
    // Writes right to left: exactly scale_ fraction digits, a point, then at least one whole
    // digit, so -5 at scale 2 prints "-0.05". The unsigned negation also covers the smallest
    // int64.
    std::uint64_t a = mantissa_ < 0 ? 0 - static_cast<std::uint64_t>(mantissa_) : static_cast<std::uint64_t>(mantissa_);
    char buf[48];
    int pos = sizeof buf;
    int s = scale_;
    for (int k = 0; k < s; ++k) {
        buf[--pos] = static_cast<char>('0' + a % 10);
        a /= 10;
    }
    if (s > 0) buf[--pos] = '.';
    do {
        buf[--pos] = static_cast<char>('0' + a % 10);
        a /= 10;
    } while (a != 0);
    if (mantissa_ < 0) buf[--pos] = '-';
    out.append(buf + pos, sizeof buf - pos);
}

std::string Decimal::text() const {
    std::string s;
    appendText(s);
    return s;
}

// Counts what appendText writes without building it: for -0.05 the digit count 1 is raised to
// scale+1 = 3, then the point and the sign make 5.
int Decimal::textLength() const noexcept {
    std::uint64_t a = mantissa_ < 0 ? 0 - static_cast<std::uint64_t>(mantissa_) : static_cast<std::uint64_t>(mantissa_);
    int digits = digitCount(a);
    int n = digits > scale_ ? digits : scale_ + 1;  // "0." before small values
    if (scale_ > 0) ++n;
    if (mantissa_ < 0) ++n;
    return n;
}

void Decimal::appendFormat(std::string& out, std::string_view pattern) const {
    // Every '0' or '#' after the point is a decimal place, and each '0' before it a minimum whole
    // digit. 2.5 with "0.00" gives "2.50", and 0.5 with "#.0" gives ".5".
    std::size_t point = pattern.find('.');
    std::string_view before = pattern.substr(0, point);
    int places = 0;
    if (point != std::string_view::npos)
        for (char c : pattern.substr(point + 1))
            if (c == '0' || c == '#') ++places;
    if (places > kMaxScale) throw std::out_of_range("format has too many decimals");
    int minWhole = 0;
    for (char c : before)
        if (c == '0') ++minWhole;

    // Rounds half away from zero to the pattern's places, then pads the fraction to exactly that
    // many digits.
    Decimal r = rounded(places, Rounding::HalfUp);
    std::uint64_t a = r.mantissa_ < 0 ? 0 - static_cast<std::uint64_t>(r.mantissa_) : static_cast<std::uint64_t>(r.mantissa_);
    // Bring the mantissa to exactly `places` decimals.
    Wide m = static_cast<Wide>(a) * wpow10(places - r.scale_);
    Wide unit = wpow10(places);
    Wide whole = m / unit;
    Wide frac = m % unit;

    // Caps the zero padding written into the fixed 96-character buffer.
    if (minWhole > 40) throw std::out_of_range("format has too many digits");
    char buf[96];
    int pos = sizeof buf;
    for (int k = 0; k < places; ++k) {
        buf[--pos] = static_cast<char>('0' + static_cast<int>(frac % 10));
        frac /= 10;
    }
    if (places > 0) buf[--pos] = '.';
    int written = 0;
    while (whole != 0 || written < minWhole) {
        buf[--pos] = static_cast<char>('0' + static_cast<int>(whole % 10));
        whole /= 10;
        ++written;
    }
    if (r.mantissa_ < 0) buf[--pos] = '-';
    out.append(buf + pos, sizeof buf - pos);
}

std::string Decimal::format(std::string_view pattern) const {
    std::string s;
    appendFormat(s, pattern);
    return s;
}

// Scales both sides to integers. 1 ÷ 3 to 2 places gives num 100, den 3, quotient 33 at scale 2
// (0.33) and remainder 1 − 3 × 0.33 = 0.01, so a = b × quotient + remainder holds exactly.
DivisionResult divide(Decimal a, Decimal b, int decimals, Rounding mode) {
    if (b.isZero()) throw std::domain_error("division by zero");
    if (decimals < 0 || decimals > Decimal::kMaxScale) throw std::out_of_range("decimals");
    // a / b × 10^decimals = a.m × 10^(decimals + b.s) / (b.m × 10^a.s)
    Wide num;
    Wide den;
    if (__builtin_mul_overflow(static_cast<Wide>(a.mantissa()), wpow10(decimals + b.scale()), &num) ||
        __builtin_mul_overflow(static_cast<Wide>(b.mantissa()), wpow10(a.scale()), &den))
        overflow("division out of range");
    // Moves the sign into the numerator, so roundedQuotient gets the positive divisor it needs.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Decimal q = make(roundedQuotient(num, den, mode), decimals);
    return {q, a - b * q};
}

// Succeeds only when truncating to maxDecimals leaves no remainder: 1 ÷ 8 with 3 decimals gives
// 0.125, while 1 ÷ 3 gives nothing.
std::optional<Decimal> exactQuotient(Decimal a, Decimal b, int maxDecimals) {
    DivisionResult r = divide(a, b, maxDecimals, Rounding::Truncate);
    if (!r.remainder.isZero()) return std::nullopt;
    return r.quotient;
}

}  // namespace tolvan
