#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/rtl/Exception.h"

#include <QString>

#include <vector>

// The symbologies the printed blanks use.
enum TBarcodeType {
    bcCode128C,            // Code 128, subset C: digit pairs
    bcCode_2_5_interleaved // Interleaved 2 of 5, wide elements twice the narrow ones
};

// Raised for data the symbology cannot carry ("Barcode must be numeric").
class EBarcodeError : public Exception
{
public:
    using Exception::Exception;
};

// The bars and spaces of one barcode, left to right, starting with a bar, each as its
// width in modules. No quiet zone, no human-readable text.
struct TBarcodePattern
{
    std::vector<int> Elements;

    // The natural width: the sum of the module widths (one device unit per module).
    int Width() const;
};

// Encodes the text (trimmed of blanks; digits only, else EBarcodeError).
// Code 128 C puts a "0" in front of an odd count of digits and ends with the
// symbology's modulo-103 check character; Interleaved 2 of 5 encodes complete
// digit pairs only (a last odd digit gets no bars) and adds no check digit.
TBarcodePattern EncodeCode128C(const QString &text);
TBarcodePattern EncodeInterleaved2of5(const QString &text);
TBarcodePattern EncodeBarcode(TBarcodeType type, const QString &text);

// Fills the target rectangle white and scales the bars into it so that they fill it
// exactly (each module target.Width() / pattern.Width() units wide); bars in black.
// The canvas brush and pen are left as they were.
void DrawBarcode(TCanvas &canvas, const TRect &target, const TBarcodePattern &pattern);
// Encodes and draws; raises EBarcodeError before drawing anything when the text is not numeric.
void DrawBarcode(TCanvas &canvas, const TRect &target, TBarcodeType type, const QString &text);
