#pragma once

// Prescription numbers: recognising a number and its kind, its serial part,
// building numbers, the check digit, counting and stepping inside a pool,
// validating a pool's start and stop, decoding branch, availability category
// and contract kind; the health-fund branch names; division that never fails.
//
// A prescription number is a string of 19 to 22 decimal digits. A complete
// number ends with its check digit (20 digits for kinds 1 and 2, 22 digits for
// kinds 3 to 6); 19 or 21 digits are a number without its check digit.
// Positions in the comments below are counted from 1.
//
// Kinds: 1 (2007 format), 2 (Silesian 2007), 3 (2007 with prefix 00),
// 4 (Silesian with prefix 00), 5 (2012 format), 6 (Silesian 2012; never given
// by RecipeNumberKind, but handled by every other routine), 0 (unknown).

#include "platform/rtl/Exception.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

// Base of the program's own errors.
class ERecipeError : public Exception
{
public:
    using Exception::Exception;
};

// The message of a lookup that found no row: the table and column ("data_201.id")
// and the value looked for.
inline constexpr QStringView SRecordNotFound = u"nie można znaleźć rekordu o podanej wartości pola %1=%2";

// Raised when a lookup by key or by a column value finds no row.
class EValueNotFoundException : public ERecipeError
{
public:
    // field: the table name joined to the column, e.g. "data_201.id"; value: the value looked for.
    EValueNotFoundException(const QString &field, const QString &value);
    EValueNotFoundException(const QString &field, std::int64_t value);
};

// Weights of the check digit, applied from the first digit on and repeated every four digits.
inline constexpr std::array<std::uint8_t, 4> CheckDigitWeights2012{7, 9, 1, 3};
inline constexpr std::array<std::uint8_t, 4> CheckDigitWeights2007{1, 3, 7, 9};

// The 17 health-fund branches; the branch with code c (1..17) is NfzBranchNames[c - 1].
inline constexpr std::array<QStringView, 17> NfzBranchNames{
    u"01 Dolnośląski",
    u"02 Kujawsko-Pomorski",
    u"03 Lubelski",
    u"04 Lubuski",
    u"05 Łódzki",
    u"06 Małopolski",
    u"07 Mazowiecki",
    u"08 Opolski",
    u"09 Podkarpacki",
    u"10 Podlaski",
    u"11 Pomorski",
    u"12 Śląski",
    u"13 Świętokrzyski",
    u"14 Warmińsko-Mazurski",
    u"15 Wielkopolski",
    u"16 Zachodniopomorski",
    u"17 Departament d/s służb mundurowych",
};

// The most numbers a pool may hold: the print page counts a pool's numbers and sheets as
// 32-bit Integers (a pool's sheets at one blank a sheet are its numbers).
inline constexpr std::int64_t LargestPrintablePool = 2147483647;

// The results of ValidatePoolRange (and of the pool overlap check).
inline constexpr int PoolRangeOk = 0;
inline constexpr int PoolRangeRefused = 500;

// True when s has 19 to 22 characters, every one a digit (no trimming).
bool IsRecipeNumber(const QString &s);
// The kind of s, 0 to 5 (0: no number or an unknown prefix).
int RecipeNumberKind(const QString &s);
// The serial digits of s read as an integer; 0 for kind 0.
std::int64_t RecipeSerialPart(const QString &s);
// How many leading digits of a number of the kind come before its serial: every number of
// one series begins with them (0 for kind 0).
int RecipeSerialOffset(int kind);
// The leading digits of the number of Template's series with the given serial (kept within
// the serial field), up to the end of its serial field: numbers of one series sort by
// serial as these keys sort, as text. Empty for a template of kind 0.
QString RecipeSerialKey(const QString &Template, std::int64_t Serial);
// The complete number of Template's kind and constant part with the given serial and a
// freshly computed check digit (Template may have 19 to 22 digits); empty for a template
// of kind 0. A serial below 0 or wider than the kind's serial field raises Exception.
QString BuildRecipeNumber(const QString &Template, std::int64_t Serial);
// The check digit (0-9) of s, a number without its check digit; -1 when s holds a
// character that is not a digit.
int RecipeCheckDigit(const QString &s);
// s followed by its check digit; s unchanged when it holds a character that is not a digit.
QString AppendCheckDigit(const QString &s);
// True when n is a complete number whose last digit is its check digit. Never throws.
bool RecipeCheckDigitOk(const QString &n);
// True when a and b belong to one series. Only two 20-character strings can differ in
// series; any other pair counts as one series.
bool SameRecipeSeries(const QString &a, const QString &b);
// True when a and b are numbers (with or without their check digits) of one kind and one
// constant part: every digit but the serial and the check digit alike (for 2012-format
// numbers the prefix, the branch, the digits up to the serial and digit 21, "Rp" or "Rpw").
// Numbers that differ here never belong to one pool.
bool SameRecipeConstantPart(const QString &a, const QString &b);
// How many numbers the pool Start..Stop holds (by the kind of Start); 0 for a pool whose
// ends lie in different series or for kind 0. A stop before the start gives 0 or less.
std::int64_t RecipeCountInRange(const QString &Start, const QString &Stop);
// The number Delta places after (before, for a negative Delta) Number inside the pool
// Start..Stop. With Clamp the result stays inside the pool. Raises Exception for a Number
// outside the pool's series and, without Clamp, for a serial that leaves its field.
QString AddToRecipeNumber(const QString &Number, int Delta, const QString &Start, const QString &Stop, bool Clamp);
// True when a lies before b inside the pool Start..Stop.
bool RecipeNumberBefore(const QString &a, const QString &b, const QString &Start, const QString &Stop);
// True when b directly follows a (same kind and constant part, serial one greater).
bool RecipeFollows(const QString &a, const QString &b);

// One stack of a pool: its first and last number and how many numbers it holds.
struct TRecipeStack
{
    QString First;
    QString Last;
    std::int64_t Count = 0;
    bool operator==(const TRecipeStack &) const = default;
};
// The pool Start..Stop cut, from its start, into stacks of Size numbers; the last stack
// ends at Stop and may be shorter. Never steps past Stop, so a pool that ends at the last
// serial of its field is cut like any other. Empty when the pool holds no number (a stop
// before the start, ends in two series, no number) or Size is below 1.
std::vector<TRecipeStack> RecipeStacks(const QString &Start, const QString &Stop, std::int64_t Size);
// How many stacks of Size hold Count numbers (or sheets), the last one perhaps shorter: the
// number of stacks RecipeStacks cuts, without cutting them. 0 when Count is not positive or
// Size is below 1.
std::int64_t StackCount(std::int64_t Count, std::int64_t Size);
// Why a pool is too large to be printed (more numbers than LargestPrintablePool): the text,
// naming the pool's range; empty for a pool that is not. Never throws.
QString PoolSizeError(const QString &Start, const QString &Stop);
// Checks a pool's start and stop (blanks at both ends ignored), the last check being that the
// pool is not too large to be printed (PoolSizeError): PoolRangeOk, or
// PoolRangeRefused after showing the reason in an error box (no box when Silent).
// Never throws.
int ValidatePoolRange(const QString &Start, const QString &Stop, bool Silent);
// Why ValidatePoolRange refuses the pool: the text it shows, or an empty string for a pool
// it accepts. Never throws.
QString PoolRangeError(const QString &Start, const QString &Stop);
// The same check of ends taken as they are, blanks included (a stored pool prints its ends as
// stored): the text, or an empty string. Never throws.
QString StoredPoolRangeError(const QString &Start, const QString &Stop);
// The health-fund branch a number carries ("??" when it carries none).
QString RecipeBranchName(const QString &s);
// "Rp", "Rpw" or "??".
QString RecipeAvailabilityCategory(const QString &s);
// The contract kind of a 2012-format number, or "??".
QString RecipeContractKind(const QString &s);
// Clears strings, then adds an empty item and the 17 branch names, so that an item's
// index is its branch code.
void FillBranchList(QStringList &strings);
// a / b truncated toward zero, 0 when b is 0.
int SafeDiv(int a, int b);
// The remainder of a / b (sign of a), 0 when b is 0.
int SafeMod(int a, int b);
