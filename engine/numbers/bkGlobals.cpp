#include "engine/numbers/bkGlobals.h"

#include "engine/util/vmStrProc.h"
#include "platform/ui/DialogService.h"

#include <algorithm>
#include <limits>

EValueNotFoundException::EValueNotFoundException(const QString &field, const QString &value)
    : ERecipeError(SRecordNotFound.toString().arg(field, value))
{
}

EValueNotFoundException::EValueNotFoundException(const QString &field, std::int64_t value)
    : EValueNotFoundException(field, QString::number(value))
{
}

namespace {

// Texts of the pool validation, in the order of its checks.
const char16_t SInvalidStartNumber[] = u"nieprawidłowy numer początkowy";
const char16_t SInvalidStopNumber[] = u"nieprawidłowy numer końcowy";
const char16_t SStartAfterStop[] = u"numer początkowy jest większy niż końcowy";
const char16_t SConstantPartsDiffer[] = u"niezgodność stałych części numerów";
const char16_t SBadCheckDigit[] = u"nieprawidłowy numer; zła cyfra kontrolna";
const char16_t SUnknownNumberKind[] = u"Nieznany typ numeru recepty";
const char16_t SPoolTooLarge[] =
    u"pula %1 - %2 jest za duża do wydruku: liczy %3 numerów recept, a jedna pula może liczyć najwyżej %4";

// Texts of the stepping errors.
const char16_t SNumberOutsidePool[] = u"złe parametry - numer spoza podanego zakresu początkowego i końcowego";
const char16_t SAdditionOutOfRange[] = u"złe parametry - dodawanie wykracza poza możliwy zakres";
const char16_t SSubtractionOutOfRange[] = u"złe parametry - odejmowanie wykracza poza możliwy zakres";

const char16_t SUnknown[] = u"??";

QString Text(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The routines below read the digits in place: pool-file imports test every number
// they meet, so nothing here builds intermediate strings.

// The character at 1-based position pos (callers have checked the length).
char16_t At(QStringView s, qsizetype pos)
{
    return s[pos - 1].unicode();
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool AllDigits(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return IsDigit(c.unicode()); });
}

// The value of the digit at 1-based position pos.
int DigitAt(QStringView s, qsizetype pos)
{
    return At(s, pos) - u'0';
}

// The kind of s, which holds digits only.
int KindOfDigits(QStringView s)
{
    const qsizetype length = s.size();
    if (length < 19 || length > 22)
        return 0;
    if (length <= 20)
        return At(s, 1) == u'1' && At(s, 2) == u'2' && At(s, 14) == u'9' && At(s, 19) == u'8' ? 2 : 1;
    if (At(s, 1) != u'0')
        return 0;
    switch (At(s, 2)) {
    case u'1':
    case u'2':
    case u'3':
    case u'4':
    case u'7':
        // 2012-format numbers stay kind 5 also when they carry the Silesian marks.
        return 5;
    case u'0':
        return At(s, 3) == u'1' && At(s, 4) == u'2' && At(s, 16) == u'9' && At(s, 21) == u'8' ? 4 : 3;
    default:
        return 0;
    }
}

// The kind of any string (0 when it is no number).
int KindOf(QStringView s)
{
    return s.size() >= 19 && s.size() <= 22 && AllDigits(s) ? KindOfDigits(s) : 0;
}

// The check digit of s, which holds digits only.
int CheckDigitOfDigits(QStringView s)
{
    const int kind = KindOfDigits(s);
    const bool weights2007 = !(s.size() >= 2 && At(s, 2) == u'3') && (kind == 1 || kind == 2);
    const auto &weights = weights2007 ? CheckDigitWeights2007 : CheckDigitWeights2012;
    std::int64_t sum = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        sum += (s[i].unicode() - u'0') * weights[i % 4];
    return static_cast<int>(sum % 10);
}

// Where a kind keeps its serial: the constant digits 1..prefix come first, then the
// serial field. A plain serial is followed by one more constant digit; a Silesian serial
// is split into two groups of four, each followed by its fixed mark ("9", then "8").
struct SerialLayout
{
    int prefix;
    int width;
    bool silesian;
};

// The layouts of kinds 0 to 6; width 0 for kind 0.
constexpr SerialLayout kSerialLayouts[] = {
    {0, 0, false}, {11, 7, false}, {9, 8, true}, {13, 7, false}, {11, 8, true}, {10, 10, false}, {11, 8, true},
};

SerialLayout LayoutOf(int kind)
{
    return kind >= 1 && kind <= 6 ? kSerialLayouts[kind] : kSerialLayouts[0];
}

std::int64_t LargestSerial(int kind)
{
    std::int64_t largest = 1;
    for (int i = 0; i < LayoutOf(kind).width; ++i)
        largest *= 10;
    return largest - 1;
}

// The serial of s, a number of the given kind (0 for kind 0).
std::int64_t SerialOf(QStringView s, int kind)
{
    const SerialLayout layout = LayoutOf(kind);
    const QStringView field = s.sliced(layout.prefix);
    // A Silesian serial skips the "9" mark after its first four digits.
    const int firstGroup = layout.silesian ? 4 : layout.width;
    std::int64_t serial = 0;
    for (int i = 0; i < firstGroup; ++i)
        serial = serial * 10 + (field[i].unicode() - u'0');
    for (int i = firstGroup + 1; i <= layout.width; ++i)
        serial = serial * 10 + (field[i].unicode() - u'0');
    return serial;
}

// How many leading digits a number of the kind has before its check digit.
int DigitsBeforeCheckDigit(int kind)
{
    return kind == 1 || kind == 2 ? 19 : 21;
}

// SameRecipeSeries for numbers whose kinds are known.
bool SameSeries(QStringView a, int kindOfA, QStringView b, int kindOfB)
{
    if (a.size() != 20 || b.size() != 20)
        return true;
    if (kindOfA != kindOfB)
        return false;
    // The constant part: digits 1-11 and 19 for kind 1, digits 1-9 and the mark at 14 for kind 2.
    if (kindOfA == 1)
        return a.first(11) == b.first(11) && At(a, 19) == At(b, 19);
    if (kindOfA == 2)
        return a.first(9) == b.first(9) && At(a, 14) == At(b, 14);
    return false;
}

// SameRecipeConstantPart for digit strings whose kinds are known.
bool SameConstantPart(QStringView a, int kindOfA, QStringView b, int kindOfB)
{
    if (kindOfA == 0 || kindOfA != kindOfB)
        return false;
    const SerialLayout layout = LayoutOf(kindOfA);
    if (a.first(layout.prefix) != b.first(layout.prefix))
        return false;
    // After the serial: a plain serial's one constant digit; a Silesian serial's marks,
    // fixed by the kind.
    const qsizetype after = layout.prefix + layout.width + (layout.silesian ? 2 : 1);
    return layout.silesian || At(a, after) == At(b, after);
}

void CheckPoolRange(const QString &Start, const QString &Stop)
{
    if (!IsRecipeNumber(Start))
        throw Exception(Text(SInvalidStartNumber));
    if (!IsRecipeNumber(Stop))
        throw Exception(Text(SInvalidStopNumber));
    const bool sameSeries = SameRecipeSeries(Start, Stop);
    if (sameSeries && RecipeSerialPart(Stop) < RecipeSerialPart(Start))
        throw Exception(Text(SStartAfterStop));
    // A pool never spans two series: stepping and counting stay inside one, and a pool
    // whose ends differ in their constant part would print numbers of the start's series only.
    const int kind = RecipeNumberKind(Start);
    const int kindOfStop = RecipeNumberKind(Stop);
    if (kind != kindOfStop || (kind != 0 && !SameConstantPart(Start, kind, Stop, kindOfStop)))
        throw Exception(Text(SConstantPartsDiffer));
    if (kind == 0)
        throw Exception(Text(SUnknownNumberKind));
    const int checked = DigitsBeforeCheckDigit(kind);
    const auto checkDigitOf = [checked](QStringView number, const char16_t *suffix) {
        // A number without its check digit fails here too.
        if (number.size() <= checked || CheckDigitOfDigits(number.first(checked)) != DigitAt(number, checked + 1))
            throw Exception(Text(SBadCheckDigit) + Text(suffix));
    };
    checkDigitOf(Start, u" w numerze początkowym");
    checkDigitOf(Stop, u" w numerze końcowym");
    const QString tooLarge = PoolSizeError(Start, Stop);
    if (!tooLarge.isEmpty())
        throw Exception(tooLarge);
}

} // namespace

bool IsRecipeNumber(const QString &s)
{
    return s.size() >= 19 && s.size() <= 22 && AllDigits(s);
}

int RecipeNumberKind(const QString &s)
{
    return KindOf(s);
}

std::int64_t RecipeSerialPart(const QString &s)
{
    return SerialOf(s, KindOf(s));
}

int RecipeSerialOffset(int kind)
{
    return LayoutOf(kind).prefix;
}

QString RecipeSerialKey(const QString &Template, std::int64_t Serial)
{
    const int kind = RecipeNumberKind(Template);
    if (kind == 0)
        return QString();
    const SerialLayout layout = LayoutOf(kind);
    // A Silesian serial's field holds its "9" mark between the two groups.
    const int fieldLength = layout.width + (layout.silesian ? 1 : 0);
    return BuildRecipeNumber(Template, std::clamp<std::int64_t>(Serial, 0, LargestSerial(kind)))
        .left(layout.prefix + fieldLength);
}

QString BuildRecipeNumber(const QString &Template, std::int64_t Serial)
{
    const int kind = RecipeNumberKind(Template);
    if (kind == 0)
        return QString();
    if (Serial < 0)
        throw Exception(Text(SSubtractionOutOfRange));
    if (Serial > LargestSerial(kind))
        throw Exception(Text(SAdditionOutOfRange));
    const SerialLayout layout = LayoutOf(kind);
    const QString serial = IntToZeroPadded(Serial, layout.width);
    QString digits = Template.left(layout.prefix);
    if (layout.silesian)
        digits += serial.left(4) + u'9' + serial.mid(4) + u'8';
    else
        digits += serial + QChar(At(Template, layout.prefix + layout.width + 1));
    return AppendCheckDigit(digits);
}

int RecipeCheckDigit(const QString &s)
{
    return AllDigits(s) ? CheckDigitOfDigits(s) : -1;
}

QString AppendCheckDigit(const QString &s)
{
    const int digit = RecipeCheckDigit(s);
    if (digit < 0)
        return s;
    return s + QChar(u'0' + digit);
}

bool RecipeCheckDigitOk(const QString &n)
{
    // Only 20 digits (kinds 1 and 2) or 22 digits (every other kind) can end with their
    // check digit: the digits before it are the first 19 or 21.
    if ((n.size() != 20 && n.size() != 22) || !AllDigits(n))
        return false;
    const QStringView digits(n);
    return CheckDigitOfDigits(digits.first(n.size() - 1)) == DigitAt(digits, n.size());
}

bool SameRecipeConstantPart(const QString &a, const QString &b)
{
    return SameConstantPart(a, KindOf(a), b, KindOf(b));
}

bool SameRecipeSeries(const QString &a, const QString &b)
{
    if (a.size() != 20 || b.size() != 20)
        return true;
    return SameSeries(a, KindOf(a), b, KindOf(b));
}

std::int64_t RecipeCountInRange(const QString &Start, const QString &Stop)
{
    const int kind = RecipeNumberKind(Start);
    if (kind == 0 || (kind != 5 && !SameRecipeSeries(Start, Stop)))
        return 0;
    return RecipeSerialPart(Stop) - RecipeSerialPart(Start) + 1;
}

QString AddToRecipeNumber(const QString &Number, int Delta, const QString &Start, const QString &Stop, bool Clamp)
{
    const int kind = RecipeNumberKind(Number);
    if (kind == 0)
        return QString();
    if (kind != 5 && !SameRecipeSeries(Number, Start) && !SameRecipeSeries(Number, Stop))
        throw Exception(Text(SNumberOutsidePool));
    std::int64_t serial = RecipeSerialPart(Number) + Delta;
    QString templ = Number;
    if (Clamp) {
        if (kind == 1 || kind == 3) {
            if (SameRecipeSeries(Number, Stop) && serial > RecipeSerialPart(Stop)) {
                serial = RecipeSerialPart(Stop);
                templ = Stop;
            }
            if (SameRecipeSeries(Number, Start) && serial < RecipeSerialPart(Start)) {
                serial = RecipeSerialPart(Start);
                templ = Start;
            }
        } else {
            if (serial < RecipeSerialPart(Start))
                return Start;
            if (serial > RecipeSerialPart(Stop))
                return Stop;
        }
        // Never past the ends of the serial field (only a pool's ends outside the
        // number's series leave it unbounded above).
        serial = std::clamp<std::int64_t>(serial, 0, LargestSerial(RecipeNumberKind(templ)));
    }
    // Without Clamp a serial outside its field raises the stepping errors.
    return BuildRecipeNumber(templ, serial);
}

bool RecipeNumberBefore(const QString &a, const QString &b, const QString &Start, const QString &Stop)
{
    if (SameRecipeSeries(a, b))
        return RecipeSerialPart(a) < RecipeSerialPart(b);
    return SameRecipeSeries(a, Start) && SameRecipeSeries(b, Stop);
}

bool RecipeFollows(const QString &a, const QString &b)
{
    const int kindOfA = KindOf(a);
    const int kindOfB = KindOf(b);
    // A run never continues into another series, nor past a change of any constant digit.
    return SameConstantPart(a, kindOfA, b, kindOfB) && SerialOf(b, kindOfB) == SerialOf(a, kindOfA) + 1;
}

std::vector<TRecipeStack> RecipeStacks(const QString &Start, const QString &Stop, std::int64_t Size)
{
    std::vector<TRecipeStack> stacks;
    const std::int64_t count = RecipeCountInRange(Start, Stop);
    if (count <= 0 || Size < 1)
        return stacks;
    // Counting is by the start's kind; the numbers are built in the start's series.
    const std::int64_t first = RecipeSerialPart(Start);
    for (std::int64_t offset = 0; offset < count; offset += Size) {
        const std::int64_t length = std::min(Size, count - offset);
        const std::int64_t lastOffset = offset + length - 1;
        TRecipeStack stack;
        stack.First = offset == 0 ? Start : BuildRecipeNumber(Start, first + offset);
        stack.Last = lastOffset == count - 1 ? Stop : BuildRecipeNumber(Start, first + lastOffset);
        stack.Count = length;
        stacks.push_back(std::move(stack));
    }
    return stacks;
}

std::int64_t StackCount(std::int64_t Count, std::int64_t Size)
{
    if (Count <= 0 || Size < 1)
        return 0;
    return Count / Size + (Count % Size > 0 ? 1 : 0);
}

QString PoolSizeError(const QString &Start, const QString &Stop)
{
    const std::int64_t count = RecipeCountInRange(Start, Stop);
    if (count <= LargestPrintablePool)
        return {};
    return Text(SPoolTooLarge).arg(Start, Stop).arg(count).arg(LargestPrintablePool);
}

QString PoolRangeError(const QString &Start, const QString &Stop)
{
    return StoredPoolRangeError(TrimBlanks(Start), TrimBlanks(Stop));
}

QString StoredPoolRangeError(const QString &Start, const QString &Stop)
{
    try {
        CheckPoolRange(Start, Stop);
        return {};
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    }
}

int ValidatePoolRange(const QString &Start, const QString &Stop, bool Silent)
{
    const QString message = PoolRangeError(Start, Stop);
    if (message.isEmpty())
        return PoolRangeOk;
    if (!Silent)
        MessageDlg(QStringLiteral("Błąd"), message, MsgIcon::Error, mbOK);
    return PoolRangeRefused;
}

QString RecipeBranchName(const QString &s)
{
    switch (RecipeNumberKind(s)) {
    case 2:
    case 4:
    case 6:
        return NfzBranchNames[11].toString();
    case 5: {
        const int code = DigitAt(s, 3) * 10 + DigitAt(s, 4);
        if (code >= 1 && code <= static_cast<int>(NfzBranchNames.size()))
            return NfzBranchNames[code - 1].toString();
        return Text(SUnknown);
    }
    default:
        return Text(SUnknown);
    }
}

QString RecipeAvailabilityCategory(const QString &s)
{
    const int kind = RecipeNumberKind(s);
    if (kind == 4 || kind == 5 || kind == 6) {
        if (At(s, 21) == u'8')
            return QStringLiteral("Rp");
        if (At(s, 21) == u'9')
            return QStringLiteral("Rpw");
    }
    return Text(SUnknown);
}

QString RecipeContractKind(const QString &s)
{
    if (RecipeNumberKind(s) == 5) {
        if (At(s, 6) == u'0')
            return QStringLiteral("0 - Opieka zdrowotna");
        if (At(s, 6) == u'9')
            return QStringLiteral("9 - Lecznictwo uzdrowiskowe");
    }
    return Text(SUnknown);
}

void FillBranchList(QStringList &strings)
{
    strings.clear();
    strings.append(QString());
    for (const QStringView name : NfzBranchNames)
        strings.append(name.toString());
}

int SafeDiv(int a, int b)
{
    if (b == 0)
        return 0;
    // The one quotient that does not fit: keep the nearest value that does.
    if (b == -1 && a == std::numeric_limits<int>::min())
        return std::numeric_limits<int>::max();
    return a / b;
}

int SafeMod(int a, int b)
{
    if (b == 0 || b == -1)
        return 0;
    return a % b;
}
