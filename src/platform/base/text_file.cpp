/*
 * Reads and writes whole text files. Reading loads every byte at once and splits it into lines at
 * LF. The whole file is tested once with IsMultiByteUtf8, and every line is decoded with that one
 * result. TextFileReader then hands the lines out one per LineInput. TextFileWriter only gathers
 * bytes in memory until Commit, which writes them to a temporary file beside the target and
 * renames that over the target. When no temporary can be made, Commit rewrites the target in place
 * instead. Every write, rename and removal goes through the one TextFileOps table that
 * SetTextFileOps can swap.
 */
#include "platform/base/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

#include "platform/base/cp1252.h"
#include "platform/base/file_names.h"
#include "platform/base/numeric.h"
#include "platform/base/vb_error.h"

namespace vesdra {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The error is picked by checks in turn: a missing folder, a missing file, a folder in the file's
// place, and otherwise permission denied.
[[noreturn]] void ThrowOpenError(const QString& path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw FileError(vberr::PathNotFound, info.absolutePath());
    if (!info.exists())
        throw FileError(vberr::FileNotFound, path);
    if (info.isDir())
        throw FileError(vberr::PathFileAccessError, path);
    throw FileError(vberr::PermissionDenied, path);
}

// Returns 0 or a vberr code. With create, NewOnly makes an existing file fail to open, which
// yields PathFileAccessError; without it, the file is truncated.
int SystemWrite(const QString& path, const QByteArray& bytes, bool create)
{
    QFile file(path);
    const QIODevice::OpenMode mode =
        create ? QIODevice::WriteOnly | QIODevice::NewOnly : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!file.open(mode))
        return vberr::PathFileAccessError;
    // A short write skips the flush and counts as failed.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    // The error is kept from before close, and the error after close is checked as well.
    const QFileDevice::FileError error = file.error();
    file.close();
    // A device that takes only part of the bytes (a full disk, a file-size
    // limit) may not report it: the file must hold every byte.
    if (written && file.error() == QFileDevice::NoError && QFileInfo(path).size() == bytes.size())
        return 0;
    return (error == QFileDevice::ResourceError || file.error() == QFileDevice::ResourceError)
               ? vberr::DiskFull
               : vberr::DeviceIoError;
}

bool SystemReplace(const QString& from, const QString& to)
{
    // rename() replaces the target in one step; QFile::rename would refuse
    // an existing one.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The table is built on first use, and every later call shares it.
TextFileOps& Ops()
{
    static TextFileOps ops = SystemTextFileOps();
    return ops;
}

// These errors mean the temporary file could not be made at all, as opposed to made but not
// filled.
bool CannotMake(int error)
{
    return error == vberr::PathFileAccessError || error == vberr::PermissionDenied;
}

// Drops one leading space from Str's text, so " 5" becomes "5".
QString NumberText(double number)
{
    QString s = Str(number);
    if (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    return s;
}

} // namespace

// A random 32-bit value is added as eight hex digits, giving for example "a.txt.00ff12ab.tmp" in
// the target's own folder.
QString TemporaryName(const QString& target)
{
    return target +
           QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

TextFileOps SystemTextFileOps()
{
    return {SystemWrite, SystemReplace, [](const QString& path) { QFile::remove(path); }};
}

void SetTextFileOps(TextFileOps ops)
{
    // A table lacking any of its three operations is replaced whole by the system one, so Ops
    // never holds an empty function.
    Ops() = ops.Write && ops.Replace && ops.Remove ? std::move(ops) : SystemTextFileOps();
}

const TextFileOps& TextFileOpsInUse()
{
    return Ops();
}

// A CR is stripped only just before an LF, and a final LF adds no empty line. For example,
// "a\r\nb\n" gives "a" and "b", "\n\n" gives two empty lines, and empty input gives none.
QByteArrayList SplitTextLineBytes(const QByteArray& bytes)
{
    QByteArrayList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype lf = bytes.indexOf('\n', start);
        const bool last = lf < 0;
        qsizetype end = last ? n : lf;
        if (!last && end > start && bytes[end - 1] == '\r')
            --end;
        lines.append(bytes.mid(start, end - start));
        start = last ? n : lf + 1;
    }
    return lines;
}

QStringList SplitTextLines(const QByteArray& bytes)
{
    QStringList lines;
    const bool utf8 = IsMultiByteUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    for (const QByteArray& line : SplitTextLineBytes(bytes))
        lines.append(DecodeText(line, utf8));
    return lines;
}

namespace {
QByteArray ReadWhole(const QString& path)
{
    QFile file(ExistingPathNoCase(path));
    if (!file.open(QIODevice::ReadOnly))
        ThrowOpenError(file.fileName());
    const QByteArray bytes = file.readAll();
    // A failure during the read throws rather than returning the bytes read so far.
    if (file.error() != QFileDevice::NoError)
        throw FileError(vberr::DeviceIoError, file.fileName());
    return bytes;
}
} // namespace

QByteArrayList ReadTextLineBytes(const QString& path)
{
    return SplitTextLineBytes(ReadWhole(path));
}

// The whole file is read and decoded here, so open and read errors are thrown by the constructor.
TextFileReader::TextFileReader(const QString& path) : lines_{SplitTextLines(ReadWhole(path))} {}

QString TextFileReader::LineInput()
{
    if (AtEnd())
        throw VbError(vberr::InputPastEndOfFile);
    return lines_.at(next_++);
}

QStringList ReadTextLines(const QString& path)
{
    TextFileReader reader(path);
    QStringList lines;
    while (!reader.AtEnd())
        lines.append(reader.LineInput());
    return lines;
}

// Every space and tab is removed before CIntText, so " 1 2 " is read as "12".
std::int32_t NumberLine(QStringView line)
{
    QString compact;
    compact.reserve(line.size());
    for (QChar c : line)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            compact += c;
    return CIntText(compact);
}

// Drops the first and last character, so "\"ab\"" gives "ab"; a line shorter than two characters
// gives an empty string.
QString QuotedLine(QStringView line)
{
    if (line.size() < 2)
        return {};
    return line.mid(1, line.size() - 2).toString();
}

QByteArray PrintForm(const QString& text)
{
    return ToCp1252(text) + kLineEnd;
}
QByteArray PrintForm(double number)
{
    // The Print form of a number keeps Str's text whole and adds one space before CRLF.
    return Str(number).toLatin1() + ' ' + kLineEnd;
}
QByteArray WriteForm(const QString& text)
{
    return '"' + ToCp1252(text) + '"' + kLineEnd;
}
QByteArray WriteForm(double number)
{
    return NumberText(number).toLatin1() + kLineEnd;
}

// Only the folder is checked and that the target is not a folder; the file itself need not exist
// yet.
TextFileWriter::TextFileWriter(const QString& path) : path_{ExistingPathNoCase(path)}
{
    const QFileInfo info(path_);
    if (!info.absoluteDir().exists())
        throw FileError(vberr::PathNotFound, info.absolutePath());
    if (info.isDir())
        throw FileError(vberr::PathFileAccessError, path_);
    // A link is followed: the file it names is rewritten, the link stays.
    if (info.isSymLink())
        path_ = info.symLinkTarget();
}

// Destruction does not Commit, so bytes not yet committed are dropped.
TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::PutBytes(const QByteArray& bytes)
{
    Put(bytes);
}

void TextFileWriter::Put(const QByteArray& bytes)
{
    // After Commit or Abort, any further output throws.
    if (!open_)
        throw FileError(vberr::BadFileNameOrNumber, path_);
    data_ += bytes;
}

void TextFileWriter::PrintLine(const QString& text)
{
    Put(PrintForm(text));
}
void TextFileWriter::PrintLine(double number)
{
    Put(PrintForm(number));
}
void TextFileWriter::WriteLine(const QString& text)
{
    Put(WriteForm(text));
}
void TextFileWriter::WriteLine(double number)
{
    Put(WriteForm(number));
}
void TextFileWriter::PrintPathLine(const QString& path)
{
    PrintRawLine(PathBytes(path));
}
void TextFileWriter::PrintRawLine(const QByteArray& bytes)
{
    Put(bytes + kLineEnd);
}
void TextFileWriter::WriteRawLine(const QByteArray& bytes)
{
    Put('"' + bytes + '"' + kLineEnd);
}

void TextFileWriter::Commit()
{
    if (!open_)
        throw FileError(vberr::BadFileNameOrNumber, path_);
    // The writer is closed before any disk work, so a second Commit throws even if this one fails.
    open_ = false;
    const TextFileOps ops = Ops();
    const QString temporary = TemporaryName(path_);
    const int error = ops.Write(temporary, data_, true);
    if (error == 0) {
        const QFileInfo target(path_);
        // The temporary takes the target's permissions, so the rename leaves them unchanged.
        if (target.exists())
            QFile::setPermissions(temporary, target.permissions());
        if (ops.Replace(temporary, path_)) {
            data_.clear();
            return;
        }
    }
    // Reached when the write or the rename failed; a failed rename, with error still 0, goes on to
    // the direct rewrite.
    ops.Remove(temporary);
    // A temporary file that was made but could not be filled (a full disk)
    // says the target would fail the same way, half-written: it is left.
    if (error != 0 && !CannotMake(error))
        throw FileError(error, path_);
    // No temporary file can be made beside the target: the target itself is
    // rewritten, which is all a folder that is not writable allows.
    if (const int direct = ops.Write(path_, data_, false); direct != 0)
        throw FileError(direct, path_);
    data_.clear();
}

void TextFileWriter::Abort()
{
    // Discards the gathered bytes without touching the disk.
    open_ = false;
    data_.clear();
}

} // namespace vesdra
