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

// Texts of the stepping errors.
const char16_t SNumberOutsidePool[] = u"złe parametry - numer spoza podanego zakresu początkowego i końcowego";
const char16_t SAdditionOutOfRange[] = u"złe parametry - dodawanie wykracza poza możliwy zakres";
const char16_t SSubtractionOutOfRange[] = u"złe parametry - odejmowanie wykracza poza możliwy zakres";

const char16_t SUnknown[] = u"??";

QString Text(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The character at 1-based position pos (callers have checked the length).
QChar At(const QString &s, int pos)
{
    return s[pos - 1];
}

// The digits from 1-based position from, count of them.
QString Digits(const QString &s, int from, int count)
{
    return s.mid(from - 1, count);
}

bool AllDigits(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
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

// The layout of a kind; width 0 for kind 0.
SerialLayout LayoutOf(int kind)
{
    switch (kind) {
    case 1:
        return {11, 7, false};
    case 2:
        return {9, 8, true};
    case 3:
        return {13, 7, false};
    case 4:
    case 6:
        return {11, 8, true};
    case 5:
        return {10, 10, false};
    default:
        return {0, 0, false};
    }
}

std::int64_t LargestSerial(int kind)
{
    std::int64_t largest = 1;
    for (int i = 0; i < LayoutOf(kind).width; ++i)
        largest *= 10;
    return largest - 1;
}

// How many leading digits a number of the kind has before its check digit.
int DigitsBeforeCheckDigit(int kind)
{
    return kind == 1 || kind == 2 ? 19 : 21;
}

// The constant part of a 20-digit number of kind 1 or 2; empty for any other kind.
QString ConstantPart20(const QString &s, int kind)
{
    if (kind == 1)
        return Digits(s, 1, 11) + At(s, 19);
    if (kind == 2)
        return Digits(s, 1, 9) + At(s, 14);
    return QString();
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
    // A pool never spans two series: stepping and counting stay inside one.
    const int kind = RecipeNumberKind(Start);
    if (kind != RecipeNumberKind(Stop) || !sameSeries)
        throw Exception(Text(SConstantPartsDiffer));
    if (kind == 0)
        throw Exception(Text(SUnknownNumberKind));
    const int checked = DigitsBeforeCheckDigit(kind);
    const auto checkDigitOf = [checked](const QString &number, const char16_t *suffix) {
        // A number without its check digit fails here too.
        if (number.size() <= checked || RecipeCheckDigit(number.left(checked)) != number[checked].digitValue())
            throw Exception(Text(SBadCheckDigit) + Text(suffix));
    };
    checkDigitOf(Start, u" w numerze początkowym");
    checkDigitOf(Stop, u" w numerze końcowym");
}

} // namespace

bool IsRecipeNumber(const QString &s)
{
    return s.size() >= 19 && s.size() <= 22 && AllDigits(s);
}

int RecipeNumberKind(const QString &s)
{
    if (!IsRecipeNumber(s))
        return 0;
    if (s.size() <= 20)
        return Digits(s, 1, 2) == u"12" && At(s, 14) == u'9' && At(s, 19) == u'8' ? 2 : 1;
    const QString prefix = Digits(s, 1, 2);
    // 2012-format numbers stay kind 5 also when they carry the Silesian marks.
    if (prefix == u"01" || prefix == u"02" || prefix == u"03" || prefix == u"04" || prefix == u"07")
        return 5;
    if (prefix == u"00")
        return Digits(s, 3, 2) == u"12" && At(s, 16) == u'9' && At(s, 21) == u'8' ? 4 : 3;
    return 0;
}

std::int64_t RecipeSerialPart(const QString &s)
{
    const SerialLayout layout = LayoutOf(RecipeNumberKind(s));
    if (layout.width == 0)
        return 0;
    if (layout.silesian)
        return StrToInt64Safe(Digits(s, layout.prefix + 1, 4) + Digits(s, layout.prefix + 6, 4));
    return StrToInt64Safe(Digits(s, layout.prefix + 1, layout.width));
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
    const QString digits =
        layout.silesian ? Digits(Template, 1, layout.prefix) + serial.left(4) + u'9' + serial.mid(4) + u'8'
                        : Digits(Template, 1, layout.prefix) + serial + At(Template, layout.prefix + layout.width + 1);
    return AppendCheckDigit(digits);
}

int RecipeCheckDigit(const QString &s)
{
    if (!AllDigits(s))
        return -1;
    const int kind = RecipeNumberKind(s);
    const bool weights2007 = !(s.size() >= 2 && s[1] == u'3') && (kind == 1 || kind == 2);
    const auto &weights = weights2007 ? CheckDigitWeights2007 : CheckDigitWeights2012;
    int sum = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        sum += s[i].digitValue() * weights[i % 4];
    return sum % 10;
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
    if (!AllDigits(n))
        return false;
    return n == AppendCheckDigit(n.left(DigitsBeforeCheckDigit(RecipeNumberKind(n))));
}

bool SameRecipeSeries(const QString &a, const QString &b)
{
    if (a.size() != 20 || b.size() != 20)
        return true;
    const int kind = RecipeNumberKind(a);
    if (kind != RecipeNumberKind(b) || (kind != 1 && kind != 2))
        return false;
    return ConstantPart20(a, kind) == ConstantPart20(b, kind);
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
    // A run never continues into another series.
    return SameRecipeSeries(a, b) && RecipeSerialPart(b) == RecipeSerialPart(a) + 1;
}

int ValidatePoolRange(const QString &Start, const QString &Stop, bool Silent)
{
    QString message;
    try {
        CheckPoolRange(TrimBlanks(Start), TrimBlanks(Stop));
        return PoolRangeOk;
    } catch (const Exception &e) {
        message = e.Message();
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    }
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
        const int code = Digits(s, 3, 2).toInt();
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
