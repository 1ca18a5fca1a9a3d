/*
 * Rounding and 64-bit integer arithmetic that raise ERangeError or EDivByZero instead of
 * overflowing, leaving undefined results or following a changed rounding mode.
 */
#include "platform/rtl/Numeric.h"

#include <cfenv>

std::int64_t Round(double value)
{
    // The bound is 2^63: any value at or above it does not fit, while -2^63 itself does, hence the
    // strict comparison on the low side.
    if (!std::isfinite(value) || value >= 9.2233720368547758e18 || value < -9.2233720368547758e18)
        throw ERangeError(QStringLiteral("Wartość poza zakresem liczb całkowitych"));
    // std::nearbyint follows the current rounding mode; make sure it is to-nearest-even.
    const int previous = std::fegetround();
    // The caller's mode is put back after rounding, so the change is not seen outside.
    if (previous != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    if (previous != FE_TONEAREST)
        std::fesetround(previous);
    return static_cast<std::int64_t>(r);
}

std::int32_t CheckedNarrow(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw ERangeError(QStringLiteral("Wartość %1 nie mieści się w zakresie liczb 32-bitowych").arg(value));
    return static_cast<std::int32_t>(value);
}

std::int64_t CheckedDiv(std::int64_t a, std::int64_t b)
{
    if (b == 0)
        throw EDivByZero(QStringLiteral("Dzielenie przez zero"));
    // INT64_MIN / -1 overflows; any other dividend is simply negated.
    if (b == -1) {
        if (a == std::numeric_limits<std::int64_t>::min())
            throw ERangeError(QStringLiteral("Przepełnienie przy dzieleniu"));
        return -a;
    }
    return a / b;
}

std::int64_t CheckedMod(std::int64_t a, std::int64_t b)
{
    if (b == 0)
        throw EDivByZero(QStringLiteral("Dzielenie przez zero"));
    // Any dividend modulo -1 is 0, so INT64_MIN % -1 is never computed.
    if (b == -1)
        return 0;
    return a % b;
}
