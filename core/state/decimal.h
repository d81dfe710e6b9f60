#pragma once
// Exact decimal numbers for questions, answers and typed values.
//
// A value is mantissa / 10^scale with a 64-bit mantissa, kept canonical (no
// trailing zero digits in the fraction, scale 0 for whole numbers), so equal
// values have equal representations and copying costs two words. Arithmetic
// is exact; a result that cannot be held exactly throws std::overflow_error
// rather than silently rounding.

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

enum class Rounding {
    Truncate,  // toward zero
    Floor,     // toward minus infinity
    HalfUp,    // floor(x + 1/2): halves go up
};

class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() noexcept = default;
    template <std::integral T>
    constexpr Decimal(T whole) noexcept : mantissa_(static_cast<std::int64_t>(whole)) {}

    // mantissa / 10^scale, e.g. fromScaled(1250, 3) is 1.25.
    static Decimal fromScaled(std::int64_t mantissa, int scale);

    // Plain decimal text: optional "-", digits, at most one point, at least
    // one digit ("12", "-0.5", ".5", "3."). Surrounding blanks are ignored.
    static std::optional<Decimal> parse(std::string_view text);

    // What a pupil keys: digits with at most one point. Empty text and a lone
    // point read as 0. Anything else (signs, letters, a second point) is not
    // a typed value.
    static std::optional<Decimal> fromTyped(std::string_view text);

    std::int64_t mantissa() const noexcept { return mantissa_; }
    int scale() const noexcept { return scale_; }

    bool isZero() const noexcept { return mantissa_ == 0; }
    bool isNegative() const noexcept { return mantissa_ < 0; }
    bool isWhole() const noexcept { return scale_ == 0; }
    // The last digit of the plain text is 0 (whole multiples of 10, and 0).
    bool lastDigitIsZero() const noexcept { return scale_ == 0 && mantissa_ % 10 == 0; }
    // Number of digits after the point in the plain text.
    int decimals() const noexcept { return scale_; }

    Decimal floor() const;
    Decimal truncated() const;
    // The whole part toward zero as an integer.
    std::int64_t wholePart() const noexcept;
    // this × 10^k exactly (k may be negative).
    Decimal shifted(int k) const;
    // Rounded half away from zero to `digits` significant digits.
    Decimal roundedToSignificant(int digits) const;
    // Rounded to `places` decimals.
    Decimal rounded(int places, Rounding mode) const;

    // Plain text: optional minus, digits without separators, and for a
    // non-whole value a point and its decimals without trailing zeros; a
    // value below 1 starts with "0.".
    std::string text() const;
    void appendText(std::string& out) const;
    int textLength() const noexcept;

    // Fixed-decimal format such as "#####.0" or "##0.00": as many decimals
    // as the pattern has placeholders after the point, and before the point
    // at least as many digits as the pattern has "0"s there (none for "#"
    // only, so 0.5 in "#.0" is ".5"). Values are rounded half away from zero.
    std::string format(std::string_view pattern) const;
    void appendFormat(std::string& out, std::string_view pattern) const;

    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    Decimal operator-() const;
    Decimal& operator+=(Decimal b) { return *this = *this + b; }
    Decimal& operator-=(Decimal b) { return *this = *this - b; }
    Decimal& operator*=(Decimal b) { return *this = *this * b; }

    friend bool operator==(const Decimal&, const Decimal&) noexcept = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;

private:
    std::int64_t mantissa_ = 0;
    std::int32_t scale_ = 0;
};

// Quotient to a fixed number of decimals and what is left over:
// dividend = divisor × quotient + remainder, exactly.
struct DivisionResult {
    Decimal quotient;
    Decimal remainder;
};

// Divides a by b (b not 0) to `decimals` places, rounding as asked.
DivisionResult divide(Decimal a, Decimal b, int decimals, Rounding mode = Rounding::Truncate);

// Exact quotient when a / b has at most `maxDecimals` decimals.
std::optional<Decimal> exactQuotient(Decimal a, Decimal b, int maxDecimals = Decimal::kMaxScale);

// 10^k for 0 <= k <= 18.
std::int64_t pow10(int k);

}  // namespace tolvan
