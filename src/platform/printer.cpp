/*
 * Printer's shared front end: orientation and colour mode are checked here before reaching the
 * backend, and drawing and document calls are passed to the backend's Do hooks with ForeColor as
 * the default colour. Each call then sets CurrentX and CurrentY to where it leaves off. One
 * process-wide slot holds an optional test printer, which takes precedence, and an owned printer
 * built on first use.
 */
#include "platform/printer.h"

#include <QCoreApplication>

#include "platform/base/vb_error.h"
#include "platform/common_dialog.h"
#include "platform/printer_qt.h"

namespace vesdra {

namespace {

// The toolkit's "Invalid property value".
constexpr int kInvalidPropertyValue = 380;

// forTests is not owned and wins over owned; setting it back to nullptr falls back to owned, which
// stays intact meanwhile.
struct PrinterSlot {
    std::unique_ptr<Printer> owned;
    Printer* forTests{nullptr};
};

PrinterSlot& Slot()
{
    static PrinterSlot slot;
    return slot;
}

} // namespace

void Printer::SetOrientation(int orientation)
{
    // The backend is called only on a real change, so setting the value already in force does
    // nothing.
    if (orientation != 1 && orientation != 2)
        throw VbError(kInvalidPropertyValue);
    if (orientation != Orientation())
        ApplyOrientation(orientation);
}

void Printer::SetColorMode(int mode)
{
    if (mode != 1 && mode != 2)
        throw VbError(kInvalidPropertyValue);
    if (mode != ColorMode())
        ApplyColorMode(mode);
}

void Printer::Line(double x1, double y1, double x2, double y2, std::optional<std::uint32_t> color,
                   LineForm form)
{
    DoLine(x1, y1, x2, y2, color.value_or(ForeColor), form);
    CurrentX = x2;
    CurrentY = y2;
}

void Printer::LineTo(double x2, double y2, std::optional<std::uint32_t> color)
{
    Line(CurrentX, CurrentY, x2, y2, color);
}

void Printer::Polyline(const QPointF* points, std::size_t n, std::optional<std::uint32_t> color)
{
    if (n == 0)
        return;
    // A single point draws nothing but still moves the current point to it.
    if (n >= 2)
        DoPolyline(points, n, color.value_or(ForeColor));
    CurrentX = points[n - 1].x();
    CurrentY = points[n - 1].y();
}

void Printer::Lines(const QLineF* lines, std::size_t n, std::optional<std::uint32_t> color)
{
    if (n == 0)
        return;
    DoLines(lines, n, color.value_or(ForeColor));
    CurrentX = lines[n - 1].x2();
    CurrentY = lines[n - 1].y2();
}

void Printer::Print(const QString& text)
{
    DoPrint(text);
    CurrentX = 0;
    // The advance is the height of this text in the printer's font, so successive Print calls
    // stack one line below another.
    CurrentY += TextHeight(text);
}

void Printer::NewPage()
{
    DoNewPage();
    ResetPosition();
}

void Printer::EndDoc()
{
    DoEndDoc();
    ResetPosition();
}

void Printer::KillDoc()
{
    DoKillDoc();
    ResetPosition();
}

void Printer::ResetDrawingState()
{
    DrawWidth = 1;
    DrawStyle = 0;
    ForeColor = 0;
    FontName = DefaultFontName();
    FontSize = kDefaultFontSize;
    FontBold = false;
    ResetPosition();
}

void Printer::ResetPosition()
{
    CurrentX = 0;
    CurrentY = 0;
}

Printer& CurrentPrinter()
{
    PrinterSlot& slot = Slot();
    if (slot.forTests)
        return *slot.forTests;
    // A printer installed by SetCurrentPrinter is kept; only an empty slot builds the default.
    if (!slot.owned) {
        slot.owned = std::make_unique<QtPrinter>(*DialogPrinter());
        // The dialog's device goes with the application; the printer object
        // on it must go first (post routines run last-added first).
        qAddPostRoutine([] { Slot().owned.reset(); });
    }
    return *slot.owned;
}

void SetCurrentPrinter(std::unique_ptr<Printer> printer)
{
    // Destroys the previous owned printer; while a test printer is set, CurrentPrinter still
    // returns that one.
    Slot().owned = std::move(printer);
}

void SetPrinterForTests(Printer* printer)
{
    Slot().forTests = printer;
}

Printer* PrinterForTests()
{
    return Slot().forTests;
}

} // namespace vesdra
