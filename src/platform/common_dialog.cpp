/*
 * Runs the common dialog's Open and Printer requests. Each Show call goes through Ask, which takes
 * the answer from a test handler when one is set, or else from a real modal Qt dialog, and turns a
 * Cancel into a throw or a plain return. The answer is then written back into the dialog's
 * properties. The handler and the registered printer are function-local statics shared by every
 * dialog, and ScopedDialogAnswers swaps the handler for its lifetime. DialogPrinter falls back to
 * a printer of its own, made on first use and deleted by a post routine.
 */
#include "platform/common_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>

#include "platform/base/screen.h"
#include "platform/base/vb_error.h"
#include "platform/mdi_forms.h"
#include "platform/modal_loops.h"

namespace vesdra {

namespace {

// A dialog's own loop, counted as a loop the handler waits in.
int Ejecutar(QDialog& dialog)
{
    const NestedLoopGuard bucle;
    PrepararCajaModal(dialog);
    return dialog.exec();
}

CommonDialogHandler& Handler()
{
    // Empty until a test sets one, so the real dialogs run by default.
    static CommonDialogHandler handler;
    return handler;
}

QPrinter*& RegisteredPrinter()
{
    // Null until SetDialogPrinter registers one; DialogPrinter then returns it instead of its own
    // printer.
    static QPrinter* printer = nullptr;
    return printer;
}

bool HasWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

QPoint ScreenPosition(const CommonDialog& d)
{
    const ScreenInfo& s = Screen();
    // Twips to pixels; a screen reporting no scale (0 or less) falls back to 15 twips per pixel,
    // so Left 3000 gives x 200.
    return {d.Left / (s.TwipsPerPixelX > 0 ? s.TwipsPerPixelX : 15),
            d.Top / (s.TwipsPerPixelY > 0 ? s.TwipsPerPixelY : 15)};
}

DialogAnswer RunOpenDialog(const CommonDialog& d)
{
    QFileDialog dialog(VentanaDuena(), d.DialogTitle);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Without cdlOFNFileMustExist the user may also type a name that does not exist yet.
    dialog.setFileMode((d.Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = QtFilters(d.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex is 1-based: index 2 with three filters selects filters[1]; 0, or 5 with
        // three filters, selects the first.
        const int index = d.FilterIndex >= 1 && d.FilterIndex <= filters.size() ? d.FilterIndex - 1 : 0;
        dialog.selectNameFilter(filters[index]);
    }
    QString ext = d.DefaultExt;
    // DefaultExt ".dat" and "dat" both give the suffix "dat".
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    if (!ext.isEmpty())
        dialog.setDefaultSuffix(ext);
    // A starting name built with the old separator still names its folder.
    QString startName = d.FileName;
    startName.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo start(startName);
    if (!d.FileName.isEmpty()) {
        if (HasWildcard(start.fileName()) || start.isDir()) {
            dialog.setDirectory(start.isDir() ? start.filePath() : start.path());
        } else {
            dialog.setDirectory(start.path());
            dialog.selectFile(start.fileName());
        }
    }
    dialog.move(ScreenPosition(d));
    DialogAnswer answer;
    // An accept that leaves no selected file counts as a Cancel too.
    if (Ejecutar(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        answer.Cancelled = true;
        return answer;
    }
    answer.FileName = dialog.selectedFiles().front();
    return answer;
}

DialogAnswer RunPrinterDialog(const CommonDialog& d)
{
    QPrinter* printer = DialogPrinter();
    // A count of 0 or less is shown as 1.
    printer->setCopyCount(d.Copies > 0 ? d.Copies : 1);
    QPrintDialog dialog(printer, VentanaDuena());
    dialog.move(ScreenPosition(d));
    DialogAnswer answer;
    if (Ejecutar(dialog) != QDialog::Accepted) {
        answer.Cancelled = true;
        return answer;
    }
    answer.Copies = printer->copyCount();
    // A "print to file" choice leaves the printer pointed at that file, now at 600 dots per inch.
    if (printer->outputFormat() == QPrinter::PdfFormat)
        PrintToPdf(*printer, printer->outputFileName());
    return answer;
}

} // namespace

QStringList QtFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are taken in description/pattern pairs; a trailing description without a pattern is
    // dropped, so "A|*.a|B" gives one filter and "" gives none.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        // Qt separates globs with blanks: "*.dat;*.txt" becomes "(*.dat *.txt)".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString bracket = QLatin1Char('(') + patterns + QLatin1Char(')');
        // "Data (*.dat)|*.dat" keeps its description as it is instead of doubling the bracket.
        out.append(description.endsWith(bracket) ? description : description + QLatin1Char(' ') + bracket);
    }
    return out;
}

namespace {

// The answer of the test handler or of the real dialog; nothing on a Cancel
// (VbError 32755 with CancelError). Once the program is ending nothing more
// is asked: a Cancel.
std::optional<DialogAnswer> Ask(DialogKind kind, const CommonDialog& d,
                                DialogAnswer (*run)(const CommonDialog&))
{
    // A program that is ending is checked first, so neither the handler nor a dialog runs then; a
    // set handler is preferred to the real dialog.
    const DialogAnswer answer = ProgramEnding() ? DialogAnswer{.Cancelled = true, .FileName = {}, .Copies = 1}
                                : Handler()     ? Handler()(kind, d)
                                                : run(d);
    if (!answer.Cancelled)
        return answer;
    // Nothing has been written to the properties yet, so a Cancel leaves them as they were.
    if (d.CancelError)
        throw VbError(vberr::DialogCancel);
    return std::nullopt;
}

} // namespace

void CommonDialog::ShowOpen()
{
    const std::optional<DialogAnswer> answer = Ask(DialogKind::Open, *this, RunOpenDialog);
    if (!answer)
        return;
    QString chosen = answer->FileName;
    QString ext = DefaultExt;
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    // The extension is added only when the chosen name has none: "/a/rec" with DefaultExt "dat"
    // becomes "/a/rec.dat", while "/a/rec.txt" and "/a/rec." stay as they are.
    if (!ext.isEmpty() && QFileInfo(chosen).suffix().isEmpty() && !chosen.endsWith(QLatin1Char('.')))
        chosen += QLatin1Char('.') + ext;
    FileName = chosen;
    FileTitle = QFileInfo(chosen).fileName();
}

void CommonDialog::ShowPrinter()
{
    const std::optional<DialogAnswer> answer = Ask(DialogKind::Printer, *this, RunPrinterDialog);
    if (!answer)
        return;
    // A handler's count of 0 or less is stored as 1.
    Copies = answer->Copies > 0 ? answer->Copies : 1;
    // A handler's "print to file" answer is applied to the same printer the real dialog would use.
    if (!answer->OutputFile.isEmpty())
        PrintToPdf(*DialogPrinter(), answer->OutputFile);
    // One job per copy: the print routines loop, so the device prints one.
    if (RegisteredPrinter() || !Handler())
        DialogPrinter()->setCopyCount(1);
}

void PrintToPdf(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Fine enough for any trace, and a tenth of the PDF engine's own 1200.
    printer.setResolution(600);
}

void SetDialogPrinter(QPrinter* printer)
{
    RegisteredPrinter() = printer;
}

QPrinter* DialogPrinter()
{
    if (RegisteredPrinter())
        return RegisteredPrinter();
    // Freed with the application, before the print system goes.
    static QPrinter* own = nullptr;
    // Set back to null when freed, so a call after the application has gone builds a new printer.
    if (!own) {
        own = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine([] {
            delete own;
            own = nullptr;
        });
    }
    return own;
}

void FrmCentrar::Move(std::int32_t left, std::int32_t top, std::int32_t, std::int32_t)
{
    // Width and height are ignored; only the position reaches the dialog, which ScreenPosition
    // turns into pixels.
    CommonDialog1.Left = left;
    CommonDialog1.Top = top;
}

FrmCentrar& frm_centrar()
{
    // One form shared by every caller.
    static FrmCentrar form;
    return form;
}

void SetCommonDialogHandler(CommonDialogHandler handler)
{
    Handler() = std::move(handler);
}

const CommonDialogHandler& CommonDialogHandlerInUse()
{
    return Handler();
}

// The earlier handler is saved before this one replaces it and is put back by the destructor. The
// lambda captures this, so the object must outlive every dialog shown while it is installed, and
// nested scopes must end in reverse order for each to restore the one before.
ScopedDialogAnswers::ScopedDialogAnswers(DialogAnswer answer) : last_{std::move(answer)}, previous_{Handler()}
{
    Handler() = [this](DialogKind kind, const CommonDialog& dialog) {
        // A copy of the dialog as it was set up is recorded before any answer is chosen.
        calls_.push_back({kind, dialog});
        // Queued answers are taken front first; each one taken becomes last_, so it repeats once
        // the queue is empty.
        if (!queued_.empty()) {
            last_ = queued_.front();
            queued_.erase(queued_.begin());
        }
        return last_;
    };
}

ScopedDialogAnswers::~ScopedDialogAnswers()
{
    Handler() = std::move(previous_);
}

} // namespace vesdra
