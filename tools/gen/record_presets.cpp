/*
 * Fills in the three fixed record specifications the generator works from: the bundled sample, a
 * small record for checking primary and secondary values, and the benchmark record sized by its
 * caller. Each function starts from a default GenSpec, appends analog channels (mostly as
 * three-phase sets through AddThreePhase) and digital channels, and returns the spec by value.
 * Nothing is written here; callers pass the spec on to WriteRecord or to the expected-value
 * functions.
 */
#include "gen/comtrade_gen.h"

namespace vesdra::gen {

GenSpec SampleRecordSpec()
{
    GenSpec spec;
    spec.revision = Revision::R1997;
    spec.format = DataFormat::Binary;
    spec.station = QStringLiteral("SUBESTACION NORTE");
    spec.device = QStringLiteral("PROTECCION LINEA 1");
    spec.lineFrequency = 50;
    spec.sampleRate = 1200;
    // 1440 samples at 1200 Hz give 1.2 s; 1200 / 50 gives 24 samples per cycle.
    spec.samples = 1440; // 1.2 s, 24 samples per cycle
    // A phase A to ground fault of six cycles, cleared by the breaker.
    spec.faultStart = 601;
    spec.faultEnd = 744;
    spec.startTime = QStringLiteral("14/03/2005,08:42:17.250000");
    spec.triggerTime = QStringLiteral("14/03/2005,08:42:17.750000");

    // With a = 0.002, the 53.9 kV amplitude is stored as round(53.9 / 0.002) = 26950, inside 16
    // bits.
    AddThreePhase(spec, QStringLiteral("VA"), QStringLiteral("VB"), QStringLiteral("VC"),
                  QStringLiteral("LINEA 1"), QStringLiteral("kV"), 53.9, 12.0, 0.002, 66000, 110,
                  QStringLiteral("P"));
    // A fault amplitude of 8000 A with a = 0.5 gives raw 16000, inside 16 bits.
    AddThreePhase(spec, QStringLiteral("IA"), QStringLiteral("IB"), QStringLiteral("IC"),
                  QStringLiteral("LINEA 1"), QStringLiteral("A"), 565, 8000, 0.5, 600, 5,
                  QStringLiteral("P"));
    // Indices 3 to 5 are the current channels, since the voltage set was appended first. A
    // post-fault amplitude of 0 leaves them at zero after faultEnd, once the breaker is open.
    for (size_t i = 3; i < 6; ++i)
        spec.analog[i].postFaultAmplitude = 0;

    AnalogSpec in;
    in.name = QStringLiteral("IN");
    in.phase = QStringLiteral("N");
    in.circuit = QStringLiteral("LINEA 1");
    in.units = QStringLiteral("A");
    in.amplitude = 4;
    in.faultAmplitude = 7600;
    in.postFaultAmplitude = 0;
    in.a = 0.5;
    in.primary = 600;
    in.secondary = 5;
    spec.analog.push_back(in);

    AnalogSpec bat;
    bat.name = QStringLiteral("VBAT");
    bat.circuit = QStringLiteral("SERVICIOS AUXILIARES");
    bat.units = QStringLiteral("V");
    // With amplitude 0, the value is the constant dc of 125 V, stored as 12500 with a = 0.01.
    bat.dc = 125;
    bat.a = 0.01;
    bat.ps = QStringLiteral("S");
    spec.analog.push_back(bat);

    struct D {
        const char* name;
        int initial;
        std::vector<std::int32_t> toggles;
    };
    // Each toggle flips the state, so two toggles make a pulse. For example, zone 1 trips at 625,
    // which is 24 samples (20 ms) after 601. The breaker opens at 745, 144 samples (120 ms) after
    // 601, matching the header text.
    const D digital[] = {
        {"ARRANQUE FASE A", 0, {603, 750}},
        {"ARRANQUE FASE B", 0, {}},
        {"ARRANQUE FASE C", 0, {}},
        {"ARRANQUE NEUTRO", 0, {604, 750}},
        {"DISPARO 21 ZONA 1", 0, {625, 752}},
        {"DISPARO 21 ZONA 2", 0, {}},
        {"DISPARO 67N", 0, {640, 752}},
        {"DISPARO GENERAL", 0, {626, 760}},
        {"INTERRUPTOR ABIERTO", 0, {745}},
        {"INTERRUPTOR CERRADO", 1, {744}},
        {"RECIERRE EN CURSO", 0, {760}},
        {"RECIERRE BLOQUEADO", 0, {}},
        {"TELEPROTECCION TX", 0, {627, 770}},
        {"TELEPROTECCION RX", 0, {632, 768}},
        {"FALLO INTERRUPTOR", 0, {}},
        {"DISPARO MONOFASICO A", 0, {626, 760}},
        {"DISPARO MONOFASICO B", 0, {}},
        {"DISPARO MONOFASICO C", 0, {}},
        {"OSCILOGRAFO ARRANCADO", 0, {601}},
        {"ALARMA FALLO FUSIBLE", 0, {}},
        {"SELECTOR LOCAL", 1, {}},
        {"COMUNICACIONES OK", 1, {}},
        {"BLOQUEO OSCILACION", 0, {}},
        {"RELE EN SERVICIO", 1, {}},
    };
    for (const D& d : digital)
        spec.digital.push_back({QString::fromLatin1(d.name), d.initial, d.toggles, 0});

    spec.header = QStringLiteral("REGISTRO DE PERTURBACION\n"
                                 "Subestacion: SUBESTACION NORTE\n"
                                 "Posicion: LINEA 1 (66 kV)\n"
                                 "Falta: fase A a tierra, 6 ciclos\n"
                                 "Disparo: zona 1 a los 20 ms, interruptor abierto a los 120 ms\n"
                                 "Registro sintetico de muestra\n");
    return spec;
}

GenSpec SidesRecordSpec(const std::array<QString, 6>& flags)
{
    GenSpec spec;
    spec.revision = Revision::R1997;
    spec.format = DataFormat::Ascii;
    spec.lineFrequency = 50;
    spec.sampleRate = 1000;
    spec.samples = 200;
    AddThreePhase(spec, QStringLiteral("VA"), QStringLiteral("VB"), QStringLiteral("VC"), QString(),
                  QStringLiteral("kV"), 60, -1, 0.01, 132000, 110);
    AddThreePhase(spec, QStringLiteral("IA"), QStringLiteral("IB"), QStringLiteral("IC"), QString(),
                  QStringLiteral("A"), 300, -1, 0.05, 600, 5);
    // The flags are copied as given, so the blanks and case of each flag reach the file.
    for (std::size_t c = 0; c < 6; ++c)
        spec.analog[c].ps = flags[c];
    return spec;
}

GenSpec BenchRecordSpec(std::int32_t samples, std::int32_t analog, std::int32_t digital, DataFormat format)
{
    GenSpec spec;
    spec.revision = Revision::R1997;
    spec.format = format;
    spec.sampleRate = 1000;
    spec.samples = samples;
    spec.faultStart = samples / 2;
    spec.faultEnd = samples / 2 + 100;
    for (std::int32_t c = 1; c <= analog; ++c) {
        AnalogSpec ch;
        // Channels 1 to 3 form set 0 and 4 to 6 form set 1. Units alternate kV and A from set to
        // set, and the amplitude grows by 100 per set.
        const std::int32_t set = (c - 1) / 3;
        ch.name = QStringLiteral("AN%1").arg(c);
        ch.phase = QString(QLatin1Char(static_cast<char>('A' + (c - 1) % 3)));
        ch.circuit = QStringLiteral("SET %1").arg(set + 1);
        ch.units = set % 2 ? QStringLiteral("A") : QStringLiteral("kV");
        ch.amplitude = 100.0 * (set + 1);
        // Only the first channel of each set, phase A, changes amplitude during the fault.
        ch.faultAmplitude = (c - 1) % 3 == 0 ? 3 * ch.amplitude : -1;
        ch.phaseDeg = -120.0 * ((c - 1) % 3);
        // The normal peak maps to raw 8000 and the threefold fault peak to 24000.
        ch.a = ch.amplitude / 8000; // the fault stays inside 16 bits
        spec.analog.push_back(ch);
    }
    for (std::int32_t d = 1; d <= digital; ++d)
        spec.digital.push_back({QStringLiteral("DIG%1").arg(d), 0, {}, 10 + 7 * d});
    return spec;
}

} // namespace vesdra::gen
