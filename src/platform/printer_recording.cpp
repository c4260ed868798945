/*
 * Implements a printer that draws nothing. Each drawing call first asks MaybeFail whether a
 * failure is armed, then captures the printer's state with Snapshot, adds its own data, and
 * appends the result through Record, which also hands it to OnCall. Page size and text metrics
 * come from fixed numbers rather than a device, so results are the same on any machine.
 */
#include "platform/printer_recording.h"

#include <QStringList>
#include <algorithm>

#include "platform/base/vb_error.h"

namespace vesdra {

namespace {

// A4 in twips.
constexpr std::int32_t kShortSide = 11906;
// Width and Height swap these by Orientation: 2 gives 16838 x 11906, any other value 11906 x
// 16838.
constexpr std::int32_t kLongSide = 16838;

} // namespace

std::int32_t RecordingPrinter::Width() const
{
    return Orientation() == 2 ? kLongSide : kShortSide;
}
std::int32_t RecordingPrinter::Height() const
{
    return Orientation() == 2 ? kShortSide : kLongSide;
}

double RecordingPrinter::TextWidth(const QString& text) const
{
    qsizetype widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, line.size());
    // Only the longest line counts: "ab\ncdef" at FontSize 10 is 4 x 12 x 10 = 480 twips, and an
    // empty text gives 0.
    return static_cast<double>(widest) * 12.0 * FontSize;
}

double RecordingPrinter::TextHeight(const QString& text) const
{
    // Every line counts, an empty one too: "a\n" is two lines, 2 x 24 x 10 = 480 twips at size 10.
    return static_cast<double>(text.count(QLatin1Char('\n')) + 1) * 24.0 * FontSize;
}

std::vector<PrintCall> RecordingPrinter::OfKind(PrintCall::Kind kind) const
{
    std::vector<PrintCall> out;
    std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(out),
                 [kind](const PrintCall& c) { return c.What == kind; });
    return out;
}

std::vector<QString> RecordingPrinter::Texts() const
{
    std::vector<QString> out;
    for (const PrintCall& c : Calls)
        if (c.What == PrintCall::Kind::Print)
            out.push_back(c.Text);
    return out;
}

void RecordingPrinter::MaybeFail()
{
    // Calls.size() + 1 is the 1-based number this call would get once recorded: with FailAtCall 3
    // and two calls recorded, this call throws.
    const bool atCall = FailAtCall != 0 && Calls.size() + 1 == FailAtCall;
    if (!FailNextCall && !atCall)
        return;
    // FailNextCall is cleared whichever trigger fired, so a test that catches the error records
    // later calls normally.
    FailNextCall = false;
    if (atCall)
        FailAtCall = 0;
    throw VbError(482);
}

PrintCall RecordingPrinter::Snapshot(PrintCall::Kind kind, std::uint32_t color)
{
    PrintCall c;
    c.What = kind;
    c.Color = color;
    c.DrawWidth = DrawWidth;
    c.DrawStyle = DrawStyle;
    c.ForeColor = ForeColor;
    c.FontName = FontName;
    c.FontSize = FontSize;
    c.FontBold = FontBold;
    // Read through the virtual getters, so the snapshot shows what a print routine would see at
    // that moment.
    c.Orientation = Orientation();
    c.ColorMode = ColorMode();
    c.PageWidth = Width();
    c.PageHeight = Height();
    return c;
}

void RecordingPrinter::Record(PrintCall call)
{
    Calls.push_back(std::move(call));
    // OnCall runs once the call is in Calls, so it may change the printer's state before the next
    // call.
    if (OnCall)
        OnCall(Calls.back());
}

void RecordingPrinter::DoLine(double x1, double y1, double x2, double y2, std::uint32_t color, LineForm form)
{
    // The check comes before the snapshot, so a call that throws leaves no entry in Calls.
    MaybeFail();
    PrintCall c = Snapshot(PrintCall::Kind::Line, color);
    c.X1 = x1;
    c.Y1 = y1;
    c.X2 = x2;
    c.Y2 = y2;
    c.Form = form;
    Record(std::move(c));
}

void RecordingPrinter::DoPolyline(const QPointF* points, std::size_t n, std::uint32_t color)
{
    MaybeFail();
    PrintCall c = Snapshot(PrintCall::Kind::Polyline, color);
    c.Points.assign(points, points + n);
    Record(std::move(c));
}

void RecordingPrinter::DoLines(const QLineF* lines, std::size_t n, std::uint32_t color)
{
    MaybeFail();
    PrintCall c = Snapshot(PrintCall::Kind::Lines, color);
    c.Segments.assign(lines, lines + n);
    Record(std::move(c));
}

void RecordingPrinter::DoPrint(const QString& text)
{
    MaybeFail();
    PrintCall c = Snapshot(PrintCall::Kind::Print, ForeColor);
    c.X1 = CurrentX;
    c.Y1 = CurrentY;
    c.Text = text;
    Record(std::move(c));
}

void RecordingPrinter::DoNewPage()
{
    MaybeFail();
    Record(Snapshot(PrintCall::Kind::NewPage, 0));
}

void RecordingPrinter::DoEndDoc()
{
    MaybeFail();
    Record(Snapshot(PrintCall::Kind::EndDoc, 0));
}

// Abandoning a job cannot fail: it is what error paths call.
void RecordingPrinter::DoKillDoc()
{
    Record(Snapshot(PrintCall::Kind::KillDoc, 0));
}

} // namespace vesdra
