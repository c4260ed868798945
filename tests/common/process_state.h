#pragma once
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "common/state_fingerprint.h"
#include "platform/base/clock.h"

// The process-wide state the test programs guard. A test changes it only
// through the scoped helpers below (or restores it itself); the test main
// checks after every test that it was left as found, fails a test that left
// it changed, naming what, and puts it back so that the next test starts
// alike whatever ran before.
namespace vesdra::test {

// What a test may change of the process: the program-folder override, the
// locale (QLocale's default and the C library's), the language of the
// runtime's texts, the program's end being confirmed, the decimal separator, the application font, the
// environment and the working folder.
//
// Beside them, every guarded state (GuardState below): the program's own
// process-wide structs, the seams tests put in the program's place, the
// signal dispositions and resource limits.
struct ProcessState {
    QString ExeFolderOverride;
    QLocale Locale;
    std::string CLocale;
    bool RuntimeSpanish{false};
    bool ProgramEnding{false};
    QChar DecimalSeparator;
    QFont Font;
    std::vector<std::string> Environment;
    QString CurrentFolder;
    // One fingerprint and one way back per guarded state, in GuardedStates()
    // order.
    std::vector<StateFingerprint> Fingerprints;
    std::vector<std::function<void()>> PutBack;
};
// `keep`: with the copies RestoreProcessState puts back, else fingerprints
// only.
[[nodiscard]] ProcessState CaptureProcessState(bool keep = true);
// What `now` changed of `before`, one line per item; empty when nothing.
[[nodiscard]] QStringList ChangesBetween(const ProcessState& before, const ProcessState& now);
void RestoreProcessState(const ProcessState& state);

// A piece of process-wide state the guard checks after every test: each
// library of the program registers its own (one struct per subsystem) in
// the test programs that link it, as these are built (tests/CMakeLists.txt).
struct GuardedState {
    // What it is, as a failure names it: "the record (Registro())".
    QString Name;
    // A cheap fingerprint of it, field by field.
    std::function<StateFingerprint()> Fingerprint;
    // A copy of it as it stands; running what comes back puts the copy back.
    std::function<std::function<void()>()> Keep;
};
// Registers a state; done once each, while the program starts.
bool GuardState(GuardedState state);
[[nodiscard]] const std::vector<GuardedState>& GuardedStates();

// The program's own state, every guarded state, as found; put back when it
// goes. A fixture whose tests open records, apply templates or build windows
// holds one, first of its members, rather than undo each change by hand.
class ScopedProgramState
{
public:
    ScopedProgramState();
    ~ScopedProgramState();
    ScopedProgramState(const ScopedProgramState&) = delete;
    ScopedProgramState& operator=(const ScopedProgramState&) = delete;

private:
    std::vector<std::function<void()>> putBack_;
};

// The locale a test means, for Qt's conversions and formats (QLocale's
// default) and the C library's (LC_ALL) alike, e.g. "es_ES.UTF-8"; the one
// found comes back when it goes. A locale the machine lacks is a failure of
// the test that names it (scripts/setup.sh generates them).
class ScopedLocale
{
public:
    explicit ScopedLocale(const char* name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    [[nodiscard]] bool Available() const { return available_; }

private:
    QLocale qt_;
    std::string c_;
    bool available_{false};
};

// The locales the program's users run it under, beside C: a table of cases
// runs over them.
inline constexpr const char* kUserLocales[] = {"C", "es_ES.UTF-8", "de_DE.UTF-8"};

// The program pointed at another executable folder (a runtime tree of the
// test's own) for as long as it lives; the override found comes back when
// it goes. Set() points it again.
class ScopedExeFolder
{
public:
    ScopedExeFolder();
    explicit ScopedExeFolder(const QString& folder);
    ~ScopedExeFolder();
    ScopedExeFolder(const ScopedExeFolder&) = delete;
    ScopedExeFolder& operator=(const ScopedExeFolder&) = delete;
    void Set(const QString& folder);

private:
    QString before_;
};

// A clock of the tests' own for the time the program shows and prints; the
// one found comes back when it goes.
class ScopedClock
{
public:
    explicit ScopedClock(const QDateTime& fixed);
    explicit ScopedClock(ClockSource clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    ClockSource before_;
};

// A clock that starts at `start` and moves one second at every read.
[[nodiscard]] ClockSource TickingClock(const QDateTime& start);

// How long a test waits for an event it is sure to get (a timer's firing, a
// child process's answer) before it fails: generous, for a loaded machine.
inline constexpr int kEventDeadlineMs = 30000;
// Runs the event loop until `done` holds (true) or the deadline passes
// (false, `done` still false).
[[nodiscard]] bool WaitFor(const std::function<bool()>& done, int deadlineMs = kEventDeadlineMs);

// Where a test program's stray writes land: the program runs with a home,
// a working folder, a temporary folder and XDG folders of its own, under one
// temporary folder removed at its end (PrepareWriteSandbox, before the
// application exists). After every test the guard fails a test that left a
// new entry in the machine's root folder or temporary folder (/tmp, and the
// TMPDIR the program was started with; one its user owns), in the home, the
// working folder, the temporary folder or the XDG cache and runtime folders
// of the program, or changed a file of the build's runtime tree or of the
// checkout's test data and resources; what it left in the program's own
// folders is removed. Qt's own dialog settings (XDG_CONFIG_HOME) are emptied
// after every test unchecked.
void PrepareWriteSandbox();
void RemoveWriteSandbox();
// The places watched, each entry with its size and time of change; a
// difference names the entries.
[[nodiscard]] std::vector<std::string> WatchedEntries();
[[nodiscard]] QStringList StrayWrites(const std::vector<std::string>& before,
                                      const std::vector<std::string>& now);

// What every test program sets once its application exists, whatever main
// it has: the runtime tree of the build folder, QLocale's default C, the
// clock of the run (VESDRA_TEST_CLOCK=tick: one that moves a second at every
// read), and the guard that fails a test leaving the process changed.
void PrepareTestProgram();

} // namespace vesdra::test
