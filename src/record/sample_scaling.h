#pragma once
// The one rule by which every .dat reader, and the ASCII copy's check of
// the data file, turns what a file holds into the record's time stamps and
// values.
#include <cstdint>

namespace vesdra::dat {

// A sample's time stamp as the record holds it: the value written times the
// .cfg's multiplier (none when it is 0), in double precision.
[[nodiscard]] inline double TiempoLeido(double crudo, double mult)
{
    return mult != 0.0 ? crudo * mult : crudo;
}

// An analog value as the record holds it before its one rounding to single
// precision: a * x + b, in double precision.
[[nodiscard]] inline double ValorEscalado(double crudo, double a, double b)
{
    return crudo * a + b;
}

// A BINARY raw value as the record holds it: ValorEscalado rounded once to
// single precision (a 16-bit raw value always fits; its factors are checked
// when the .cfg is read).
[[nodiscard]] inline float ValorLeido(std::int16_t crudo, double a, double b)
{
    return static_cast<float>(ValorEscalado(static_cast<double>(crudo), a, b));
}

} // namespace vesdra::dat
