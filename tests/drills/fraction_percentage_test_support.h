#pragma once
// Helpers of the fraction and percentage generator tests: exact rationals to
// recompute answers, draws that make a scripted source pick given values,
// and a source that gives up instead of letting a redraw loop spin.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/state/decimal.h"
#include "core/state/interfaces.h"
#include "drills/generator_test_support.h"
#include "drills/generators/random_sources.h"

namespace tolvan::testing {

// A rational number kept in lowest terms with a positive denominator.
struct Rational {
    std::int64_t num = 0;
    std::int64_t den = 1;

    Rational() = default;
    Rational(std::int64_t n, std::int64_t d = 1);

    friend Rational operator+(const Rational& a, const Rational& b);
    friend Rational operator-(const Rational& a, const Rational& b);
    friend bool operator==(const Rational&, const Rational&) = default;
    friend bool operator<(const Rational& a, const Rational& b) { return a.num * b.den < b.num * a.den; }
    friend bool operator>(const Rational& a, const Rational& b) { return b < a; }
    friend bool operator<=(const Rational& a, const Rational& b) { return !(b < a); }
    std::string text() const;
};

// The value of a whole-number Decimal; fails the test when it is not whole.
std::int64_t WholeValue(const Decimal& d);


// Pushes the draws that make DrawReducedFraction(M, ...) give n/d at once.
void PushTableFraction(ScriptedRandom& random, int numerator, int denominator, int largestDenominator);

// Plain decimal text of mantissa / 10^scale, written without Decimal.
std::string PlainText(std::int64_t mantissa, int scale);

// Passes draws through and throws once a question has used more than its
// budget, so a redraw loop that cannot end fails instead of hanging.
class BudgetRandom final : public Random {
public:
    BudgetRandom(Random& inner, std::uint64_t budget) : inner_(inner), budget_(budget) {}
    double next() override {
        if (++used_ > budget_) throw std::runtime_error("redraw loop exceeded its budget of draws");
        return inner_.next();
    }
    void resetBudget() { used_ = 0; }

private:
    Random& inner_;
    std::uint64_t budget_;
    std::uint64_t used_ = 0;
};

}  // namespace tolvan::testing
