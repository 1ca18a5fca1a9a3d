#pragma once

#include "platform/canvas/Canvas.h"

#include <QImage>
#include <QPicture>
#include <QString>

#include <cstdlib>
#include <vector>

// A canvas for tests that records every drawing call with the font, pen and brush in
// force at that moment.
// Without a target it measures text with fixed metrics: a text is
// (characters x cell height) div 2 units wide and one cell height high.
// With a target (e.g. a TPainterCanvas on a QImage) it measures with the target and
// draws there as well, so a test can both check coordinates and look at the picture.
class RecordingCanvas : public TCanvas
{
public:
    enum Kind { Line, Rect, Fill, Frame, Text, Picture, Clip, Unclip };

    struct Call
    {
        Kind kind;
        TRect rect; // Line: (from.x, from.y, to.x, to.y); Text: (x, y, x + width, y + height)
        QString text;
        TCanvasFont font;
        TCanvasPen pen;
        TCanvasBrush brush;
    };

    explicit RecordingCanvas(TCanvas *target = nullptr) : m_target(target) {}

    const std::vector<Call> &Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }

    // The recorded calls of one kind, in order.
    std::vector<Call> Of(Kind kind) const
    {
        std::vector<Call> result;
        for (const Call &c : m_calls)
            if (c.kind == kind)
                result.push_back(c);
        return result;
    }
    // The texts drawn, in order.
    QStringList Texts() const
    {
        QStringList result;
        for (const Call &c : m_calls)
            if (c.kind == Text)
                result << c.text;
        return result;
    }
    // The first text call drawing exactly this text, or nullptr.
    const Call *FindText(const QString &text) const
    {
        for (const Call &c : m_calls)
            if (c.kind == Text && c.text == text)
                return &c;
        return nullptr;
    }

    // The fixed metrics used without a target.
    static int FixedWidth(const QString &text, int height)
    {
        return height == 0 ? 0 : int(text.size()) * std::abs(height) / 2;
    }

protected:
    void DoLine(QPoint from, QPoint to) override
    {
        Record(Line, TRect{from.x(), from.y(), to.x(), to.y()});
        if (Sync()) {
            m_target->MoveTo(from.x(), from.y());
            m_target->LineTo(to.x(), to.y());
        }
    }
    void DoRectangle(const TRect &r) override
    {
        Record(Rect, r);
        if (Sync())
            m_target->Rectangle(r);
    }
    void DoFillRect(const TRect &r) override
    {
        Record(Fill, r);
        if (Sync())
            m_target->FillRect(r);
    }
    void DoFrameRect(const TRect &r) override
    {
        Record(Frame, r);
        if (Sync())
            m_target->FrameRect(r);
    }
    void DoTextOut(int x, int y, const QString &text) override
    {
        const QSize size = DoTextExtent(text);
        Record(Text, TRect{x, y, x + size.width(), y + size.height()}, text);
        if (Sync())
            m_target->TextOut(x, y, text);
    }
    QSize DoTextExtent(const QString &text) override
    {
        if (Sync())
            return m_target->TextExtent(text);
        return QSize(FixedWidth(text, Font.Height), std::abs(Font.Height));
    }
    void DoStretchDraw(const TRect &r, const QImage &image) override
    {
        Record(Picture, r);
        if (Sync())
            m_target->StretchDraw(r, image);
    }
    void DoStretchDraw(const TRect &r, const QPicture &picture) override
    {
        Record(Picture, r);
        if (Sync())
            m_target->StretchDraw(r, picture);
    }
    void DoSetClip(const TRect *r) override
    {
        Record(r ? Clip : Unclip, r ? *r : TRect{});
        if (Sync()) {
            if (r)
                m_target->SetClipRect(*r);
            else
                m_target->ClearClipRect();
        }
    }

private:
    void Record(Kind kind, const TRect &rect, const QString &text = QString())
    {
        m_calls.push_back(Call{kind, rect, text, Font, Pen, Brush});
    }
    // Hands the current font, pen and brush to the target; false without one.
    bool Sync()
    {
        if (!m_target)
            return false;
        m_target->Font = Font;
        m_target->Pen = Pen;
        m_target->Brush = Brush;
        return true;
    }

    TCanvas *m_target;
    std::vector<Call> m_calls;
};
