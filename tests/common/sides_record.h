#pragma once
#include <QString>
#include <array>
#include <gtest/gtest.h>

#include "gen/comtrade_gen.h"
#include "record/cfg_reader.h"
#include "record/dat_reader.h"
#include "record/record_model.h"

namespace vesdra::test {

// A generated record written to `base` (.cfg/.dat) and read as the program
// reads it, with the values of the side in force made.
inline void LeerGenerado(const gen::GenSpec& spec, const QString& base)
{
    ASSERT_TRUE(gen::WriteRecord(spec, base));
    CerrarRegistro();
    RecordModel& r = Registro();
    r.RutaCfg = base + QStringLiteral(".cfg");
    r.RutaDat = base + QStringLiteral(".dat");
    ASSERT_TRUE(LeerCfg(r).Ok());
    ASSERT_TRUE(LeerDatAscii(r).Ok());
    IniciarValores();
}

// The generated 1997 records of gen::SidesRecordSpec: recorded all on the
// primary side, all on the secondary side, and mixed (voltages "P", two
// currents "S", IC with no side).
struct CasoLados {
    const char* nombre;
    std::array<QString, 6> marcas;
    Lado alLeer; // the side in force once the record is read
};

inline const std::array<CasoLados, 3>& CasosLados()
{
    static const std::array<CasoLados, 3> casos{{
        {"all primary", {"P", "P", "P", "P", "P", "P"}, Lado::Primario},
        {"all secondary", {"S", "S", "S", "S", "S", "S"}, Lado::Secundario},
        {"mixed", {"P", "P", "P", "S", "S", ""}, Lado::Primario},
    }};
    return casos;
}

} // namespace vesdra::test
