#pragma once

#include "platform/canvas/Canvas.h"

#include <QStringList>

// Geometry and text routines shared by every drawing of the engine. Text heights are
// character-cell heights in device units; a height of 0 or below draws nothing.

// Start coordinate that centres Size between Lo and Hi: Lo + (Hi - Lo - Size) div 2.
int CenterOffset(int Size, int Lo, int Hi);

// True when all four edges are 0.
bool RectIsZero(const TRect &R);

// Draws one line of text as high as the rectangle (capped by MaxHeight when above 0),
// shrunk one unit at a time until it fits the width; HAlign 0 left, 1 centre, 2 right;
// VAlign 0 top, 1 centre, 2 bottom. The font's height is restored afterwards.
void DrawFittedText(TCanvas &Canvas, TRect R, const QString &Text, int MaxHeight, int HAlign, int VAlign);

// Draws the lines centred in R, each in its own style. With Heights empty all lines take
// one common height fitted into R (capped by MaxHeight); otherwise line i takes Heights[i]
// (0 or below: not drawn). Missing style or height entries count as plain and 0.
// The font's height and style are restored afterwards.
void DrawTextBlock(TCanvas &Canvas, TRect R, const QStringList &Lines, const TFontStyleArr &Styles, int MaxHeight,
                   const TIntArray &Heights = {});
