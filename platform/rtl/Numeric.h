#pragma once

#include "platform/rtl/Exception.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Use this wherever the program means "Round"; qRound and std::round round halves away from zero.
std::int64_t Round(double value);

// Narrows a 64-bit count to 32 bits; a value that does not fit raises ERangeError.
std::int32_t CheckedNarrow(std::int64_t value);

// Integer division truncating toward zero; a zero divisor raises EDivByZero.
std::int64_t CheckedDiv(std::int64_t a, std::int64_t b);
// Remainder with the sign of the dividend; a zero divisor raises EDivByZero.
std::int64_t CheckedMod(std::int64_t a, std::int64_t b);
