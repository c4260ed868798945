#pragma once
#include <QString>
#include <cstdint>

namespace vesdra {

// Why an ASCII copy was not written. The conversion dialog shows text 168
// for CarpetaNoExiste (the target folder is missing) and the error box for
// the others.
enum class ErrorCopia {
    Ninguno,
    DestinoEsOrigen, // a target is one of the open record's own files
    CarpetaNoExiste,
    NoSeLee, // a source file cannot be read, or its .cfg not understood
    NoSeEscribe,
    DatCambiado, // the data file no longer holds the open record's samples
};

struct ResultadoCopia {
    ErrorCopia Error{ErrorCopia::Ninguno};
    QString Detalle;        // what failed, in English
    QString DetalleEspanol; // and in Spanish
    // DatCambiado: the whole samples the data file holds now (at most the
    // record's), and the record's.
    std::int32_t MuestrasHalladas{0};
    std::int32_t MuestrasRegistro{0};
    [[nodiscard]] bool Ok() const { return Error == ErrorCopia::Ninguno; }
};

// The three targets of Registro().NombreConversion (".DAT", ".hdr", ".cfg"),
// each resolved as a case-insensitive file system would: an existing file
// whose name differs only in letter case is the one replaced.
[[nodiscard]] QString DestinoConversion(const char* extension);

// Checks the targets before anything is written: their folder exists
// (CarpetaNoExiste) and none of them is one of the open record's own files
// (DestinoEsOrigen).
[[nodiscard]] ResultadoCopia ComprobarConversion();

// Writes the ASCII copy of the open BINARY record: NombreConversion + ".DAT",
// ".cfg" and ".hdr" (targets as DestinoConversion resolves them), checked
// first as ComprobarConversion does.
//
// .DAT: the record's data file re-read and written as ASCII lines (" "
// sample,time,raw analog values, digital bits; CR LF), unscaled.
// Registro().NumMuestras() lines, of the file the record was read from and
// of nothing else: a data file that is no longer that one is refused
// (DatCambiado). It is that one when its size is the one read and either
// its identity (device, inode, size, times of change; IdentidadDat) is the
// one recorded when it was read and did not change while it was read or
// copied, or else every sample it holds where the copy reads it is the one
// the record holds (time stamp and value by the BINARY reader's own rule,
// on the side the file refers it to; digital states): a file replaced by
// an identical copy is copied, one that grew, shrank, was replaced by
// another record or rewritten is not.
//
// .cfg: the record's .cfg as it was read at the open (BytesCfg), whatever
// is in its place now, with only the file-type line's text replaced by
// "ASCII"; every other byte, the time-multiplier line included, stays as it
// stands. The one exception: a source that reads as Windows-1252 only for
// the bytes of its file-type line is written as its text in UTF-8, so that
// the copy's channels read as the source's.
//
// .hdr: a byte copy of the record's header. A record without one copies
// none; one that cannot be read gives message 160 through the message hook
// and the copy goes on without it. Either way an older copy's header of that
// name goes with the older copy.
//
// Every file is written under a temporary name beside its target and put
// in place only once all are written: a copy that fails at any of them
// (refused, unreadable, unwritable, not put in place) leaves every file of
// an older copy of that name byte for byte and nothing new behind. When
// SalirTrasConversion is set the record's value matrices are zeroed (same
// shapes) once the copy stands. The progress bar hooks run while the .DAT
// is written.
[[nodiscard]] ResultadoCopia GuardarCopiaAscii();

} // namespace vesdra
