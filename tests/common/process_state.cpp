#include "common/process_state.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <set>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/app_paths.h"
#include "platform/base/formats.h"
#include "platform/base/screen.h"
#include "platform/base/text_file.h"
#include "platform/base/vb_error.h"
#include "platform/common_dialog.h"
#include "platform/file_lists.h"
#include "platform/messages.h"
#include "platform/modal_loops.h"
#include "platform/mouse_pointer.h"
#include "platform/printer.h"
#include "platform/printer_qt.h"
#include "platform/process.h"

extern char** environ;

namespace vesdra::test {

namespace {

std::vector<std::string> Environment()
{
    std::vector<std::string> vars;
    for (char** e = environ; e && *e; ++e)
        vars.emplace_back(*e);
    std::sort(vars.begin(), vars.end());
    return vars;
}

std::string CLocale()
{
    const char* l = std::setlocale(LC_ALL, nullptr);
    return l ? l : "";
}

std::string NameOf(const std::string& var)
{
    return var.substr(0, var.find('='));
}

std::vector<GuardedState>& Registry()
{
    static std::vector<GuardedState> states;
    return states;
}

// The seams the platform offers tests, and what a test sets directly: each
// holds the program's own until a test replaces it.
struct Seams {
    MsgBoxHandler MsgBox = MsgBoxHandlerInUse();
    CommonDialogHandler CommonDialog = CommonDialogHandlerInUse();
    ProgramStarter Starter = ProgramStarterForTests();
    std::function<std::vector<Volume>()> Volumes = VolumeSourceForTests();
    Printer* RecordingPrinter = PrinterForTests();
    QtPrinter::PdfOutputOpener PdfOutput = QtPrinter::PdfOutputOpenerForTests();
    TextFileOps TextFiles = TextFileOpsInUse();
    ClockSource Clock = ClockForTests();
    QString Title = TituloProgramaFijado();
    ScreenInfo ScreenSize = Screen();
    int Pointer = MousePointer();
};

const bool kSeamsGuarded = GuardState({
    QStringLiteral("the test seams"),
    [] {
        const Seams s;
        StateFingerprint f;
        f.Add(QStringLiteral("message-box handler"), s.MsgBox)
            .Add(QStringLiteral("common-dialog handler"), s.CommonDialog)
            .Add(QStringLiteral("program starter"), s.Starter)
            .Add(QStringLiteral("volume source"), s.Volumes)
            .Add(QStringLiteral("printer for tests"), s.RecordingPrinter)
            .Add(QStringLiteral("PDF output opener"), s.PdfOutput)
            .Add(QStringLiteral("text-file operations"),
                 std::vector<std::size_t>{fingerprint::Of(s.TextFiles.Write),
                                          fingerprint::Of(s.TextFiles.Replace),
                                          fingerprint::Of(s.TextFiles.Remove)})
            .Add(QStringLiteral("clock"), s.Clock)
            .Add(QStringLiteral("program title"), s.Title)
            .Add(QStringLiteral("screen"),
                 std::vector<std::int32_t>{s.ScreenSize.WidthTwips, s.ScreenSize.HeightTwips,
                                           s.ScreenSize.TwipsPerPixelX, s.ScreenSize.TwipsPerPixelY})
            .Add(QStringLiteral("screen pointer"), s.Pointer);
        return f;
    },
    [] {
        return [s = Seams()] {
            SetMsgBoxHandler(s.MsgBox);
            SetCommonDialogHandler(s.CommonDialog);
            SetProgramStarterForTests(s.Starter);
            SetVolumeSourceForTests(s.Volumes);
            SetPrinterForTests(s.RecordingPrinter);
            QtPrinter::SetPdfOutputOpenerForTests(s.PdfOutput);
            SetTextFileOps(s.TextFiles);
            SetClockForTests(s.Clock);
            SetTituloPrograma(s.Title);
            Screen() = s.ScreenSize;
            if (MousePointer() != s.Pointer)
                SetMousePointer(s.Pointer);
        };
    },
});

// Signals whose disposition a test has no business changing. Left out:
// SIGCHLD, whose handler Qt installs when the process starts its first
// child, and SIGPIPE, which the print system ignores from its first use.
bool Guarded(int sig)
{
    return sig != SIGKILL && sig != SIGSTOP && sig != SIGCHLD && sig != SIGPIPE;
}

QString SignalName(int sig)
{
    const char* abbrev = ::sigabbrev_np(sig);
    return abbrev ? QStringLiteral("SIG%1").arg(QString::fromLatin1(abbrev))
                  : QStringLiteral("signal %1").arg(sig);
}

struct Signals {
    std::vector<struct sigaction> Actions = std::vector<struct sigaction>(NSIG);
    sigset_t Blocked{};
    Signals()
    {
        for (int sig = 1; sig < NSIG; ++sig)
            if (Guarded(sig))
                ::sigaction(sig, nullptr, &Actions[static_cast<std::size_t>(sig)]);
        ::pthread_sigmask(SIG_BLOCK, nullptr, &Blocked);
    }
};

const bool kSignalsGuarded = GuardState({
    QStringLiteral("the signal dispositions"),
    [] {
        const Signals s;
        StateFingerprint f;
        for (int sig = 1; sig < NSIG; ++sig) {
            if (!Guarded(sig))
                continue;
            const struct sigaction& a = s.Actions[static_cast<std::size_t>(sig)];
            const auto handler = reinterpret_cast<std::uintptr_t>(
                (a.sa_flags & SA_SIGINFO) ? reinterpret_cast<void*>(a.sa_sigaction)
                                          : reinterpret_cast<void*>(a.sa_handler));
            // The flags a program sets (the C library adds one of its own
            // to every sigaction() it makes).
            const auto flags = static_cast<std::uintptr_t>(
                a.sa_flags & (SA_SIGINFO | SA_RESTART | SA_NODEFER | SA_RESETHAND | SA_ONSTACK |
                              SA_NOCLDSTOP | SA_NOCLDWAIT));
            f.Add(SignalName(sig),
                  std::vector<std::uintptr_t>{handler, flags,
                                              static_cast<std::uintptr_t>(::sigismember(&s.Blocked, sig))});
        }
        return f;
    },
    [] {
        return [s = Signals()] {
            for (int sig = 1; sig < NSIG; ++sig)
                if (Guarded(sig))
                    ::sigaction(sig, &s.Actions[static_cast<std::size_t>(sig)], nullptr);
            ::pthread_sigmask(SIG_SETMASK, &s.Blocked, nullptr);
        };
    },
});

std::vector<rlimit> Limits()
{
    std::vector<rlimit> limits(RLIM_NLIMITS);
    for (int r = 0; r < RLIM_NLIMITS; ++r)
        ::getrlimit(static_cast<__rlimit_resource_t>(r), &limits[static_cast<std::size_t>(r)]);
    return limits;
}

const bool kLimitsGuarded = GuardState({
    QStringLiteral("the resource limits"),
    [] {
        StateFingerprint f;
        const std::vector<rlimit> limits = Limits();
        for (std::size_t r = 0; r < limits.size(); ++r)
            f.Add(QStringLiteral("limit %1").arg(r),
                  std::vector<rlim_t>{limits[r].rlim_cur, limits[r].rlim_max});
        return f;
    },
    [] {
        return [limits = Limits()] {
            for (std::size_t r = 0; r < limits.size(); ++r)
                ::setrlimit(static_cast<__rlimit_resource_t>(r), &limits[r]);
        };
    },
});

} // namespace

bool GuardState(GuardedState state)
{
    Registry().push_back(std::move(state));
    return true;
}

const std::vector<GuardedState>& GuardedStates()
{
    return Registry();
}

ScopedProgramState::ScopedProgramState()
{
    for (const GuardedState& g : GuardedStates())
        putBack_.push_back(g.Keep());
}

ScopedProgramState::~ScopedProgramState()
{
    for (const std::function<void()>& back : putBack_)
        back();
}

ProcessState CaptureProcessState(bool keep)
{
    ProcessState s;
    s.ExeFolderOverride = ExeFolderOverride();
    s.Locale = QLocale();
    s.CLocale = CLocale();
    s.RuntimeSpanish = RuntimeSpanish();
    s.ProgramEnding = ProgramEnding();
    s.DecimalSeparator = DecimalSeparator();
    s.Font = QApplication::font();
    s.Environment = Environment();
    s.CurrentFolder = QDir::currentPath();
    for (const GuardedState& g : GuardedStates()) {
        s.Fingerprints.push_back(g.Fingerprint());
        if (keep)
            s.PutBack.push_back(g.Keep());
    }
    return s;
}

QStringList ChangesBetween(const ProcessState& before, const ProcessState& now)
{
    QStringList c;
    if (now.ExeFolderOverride != before.ExeFolderOverride)
        c << QStringLiteral("the program-folder override \"%1\", was \"%2\"")
                 .arg(now.ExeFolderOverride, before.ExeFolderOverride);
    if (now.Locale != before.Locale)
        c << QStringLiteral("QLocale's default %1, was %2").arg(now.Locale.name(), before.Locale.name());
    if (now.CLocale != before.CLocale)
        c << QStringLiteral("the C library's locale %1, was %2")
                 .arg(QString::fromStdString(now.CLocale), QString::fromStdString(before.CLocale));
    if (now.RuntimeSpanish != before.RuntimeSpanish)
        c << QStringLiteral("the runtime's texts in %1").arg(now.RuntimeSpanish ? "Spanish" : "English");
    if (now.ProgramEnding != before.ProgramEnding)
        c << QStringLiteral("the program's end %1")
                 .arg(now.ProgramEnding ? "confirmed" : "no longer confirmed");
    if (now.DecimalSeparator != before.DecimalSeparator)
        c << QStringLiteral("the decimal separator \"%1\"").arg(now.DecimalSeparator);
    if (now.Font != before.Font)
        c << QStringLiteral("the application font %1").arg(now.Font.toString());
    if (now.Environment != before.Environment) {
        std::vector<std::string> changed;
        std::set_symmetric_difference(before.Environment.begin(), before.Environment.end(),
                                      now.Environment.begin(), now.Environment.end(),
                                      std::back_inserter(changed));
        QStringList names;
        for (const std::string& v : changed)
            if (!names.contains(QString::fromStdString(NameOf(v))))
                names << QString::fromStdString(NameOf(v));
        c << QStringLiteral("the environment variables %1").arg(names.join(QStringLiteral(", ")));
    }
    if (now.CurrentFolder != before.CurrentFolder)
        c << QStringLiteral("the working folder %1").arg(now.CurrentFolder);
    for (std::size_t i = 0;
         i < GuardedStates().size() && i < now.Fingerprints.size() && i < before.Fingerprints.size(); ++i) {
        const QStringList fields = now.Fingerprints[i].ChangedFrom(before.Fingerprints[i]);
        if (!fields.isEmpty())
            c << QStringLiteral("%1: %2").arg(GuardedStates()[i].Name, fields.join(QStringLiteral(", ")));
    }
    return c;
}

void RestoreProcessState(const ProcessState& state)
{
    SetExeFolderOverride(state.ExeFolderOverride);
    QLocale::setDefault(state.Locale);
    std::setlocale(LC_ALL, state.CLocale.c_str());
    SetRuntimeSpanish(state.RuntimeSpanish);
    SetProgramEnding(state.ProgramEnding);
    if (DecimalSeparator() != state.DecimalSeparator)
        SetDecimalSeparatorForTests({});
    if (QApplication::font() != state.Font)
        QApplication::setFont(state.Font);
    const std::vector<std::string> now = Environment();
    for (const std::string& v : now)
        ::unsetenv(NameOf(v).c_str());
    for (const std::string& v : state.Environment)
        ::setenv(NameOf(v).c_str(), v.substr(v.find('=') + 1).c_str(), 1);
    QDir::setCurrent(state.CurrentFolder);
    for (const std::function<void()>& back : state.PutBack)
        back();
}

ScopedLocale::ScopedLocale(const char* name) : qt_(QLocale()), c_(CLocale())
{
    available_ = std::setlocale(LC_ALL, name) != nullptr;
    if (!available_)
        ADD_FAILURE() << "the locale " << name
                      << " is not installed here (scripts/setup.sh generates it, as root)";
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
}

ScopedLocale::~ScopedLocale()
{
    std::setlocale(LC_ALL, c_.c_str());
    QLocale::setDefault(qt_);
}

ScopedExeFolder::ScopedExeFolder() : before_(ExeFolderOverride()) {}

ScopedExeFolder::ScopedExeFolder(const QString& folder) : ScopedExeFolder()
{
    Set(folder);
}

ScopedExeFolder::~ScopedExeFolder()
{
    SetExeFolderOverride(before_);
}

void ScopedExeFolder::Set(const QString& folder)
{
    SetExeFolderOverride(folder);
}

ScopedClock::ScopedClock(const QDateTime& fixed) : ScopedClock(ClockSource([fixed] { return fixed; })) {}

ScopedClock::ScopedClock(ClockSource clock) : before_(ClockForTests())
{
    SetClockForTests(std::move(clock));
}

ScopedClock::~ScopedClock()
{
    SetClockForTests(before_);
}

ClockSource TickingClock(const QDateTime& start)
{
    auto reads = std::make_shared<qint64>(0);
    return [start, reads] { return start.addSecs((*reads)++); };
}

bool WaitFor(const std::function<bool()>& done, int deadlineMs)
{
    return QTest::qWaitFor(done, deadlineMs);
}

namespace {

namespace fs = std::filesystem;

std::string& SandboxRoot()
{
    static std::string root;
    return root;
}

// Entries of `folder`, with the size and time of change of every one but a
// folder when `detail` (a folder's own changes show in its entries), every
// level when `deep`.
void ListEntries(const fs::path& folder, bool deep, bool detail, std::vector<std::string>& out)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return;
    const auto add = [&](const fs::directory_entry& e) {
        std::string line = e.path().string();
        std::error_code ignored;
        if (detail && !e.is_directory(ignored)) {
            const auto size = e.is_regular_file(ignored) ? e.file_size(ignored) : 0;
            const auto time = e.last_write_time(ignored).time_since_epoch().count();
            line += "\t" + std::to_string(size) + "\t" + std::to_string(time);
        }
        out.push_back(std::move(line));
    };
    if (deep) {
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec),
             end;
             !ec && it != end; it.increment(ec))
            add(*it);
    } else {
        for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            add(*it);
    }
}

std::string PathOf(const std::string& entry)
{
    return entry.substr(0, entry.find('\t'));
}

// Fails a test that left the process-wide state changed, naming what, and
// puts it back, so that the next test finds it as the main set it whatever
// ran before (a whole program, shuffled, repeated).
class ProcessStateGuard final : public ::testing::EmptyTestEventListener
{
public:
    explicit ProcessStateGuard(ClockSource clock) : clock_(std::move(clock)) {}

    void OnTestStart(const ::testing::TestInfo&) override
    {
        before_ = CaptureProcessState();
        entries_ = WatchedEntries();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const QStringList changes = ChangesBetween(before_, CaptureProcessState(false));
        if (!changes.isEmpty()) {
            ADD_FAILURE() << "the test left the process changed: "
                          << changes.join(QStringLiteral("; ")).toStdString();
            RestoreProcessState(before_);
        }
        before_ = {};
        SetClockForTests(clock_);
        // What Qt's dialogs noted of their last use goes, so that every
        // test's dialogs start alike.
        if (!SandboxRoot().empty()) {
            std::error_code ec;
            for (const fs::directory_entry& e : fs::directory_iterator(SandboxRoot() + "/config", ec))
                fs::remove_all(e.path(), ec);
        }
        const QStringList writes = StrayWrites(entries_, WatchedEntries());
        if (!writes.isEmpty()) {
            ADD_FAILURE() << "the test wrote outside its temporary folder: "
                          << writes.join(QStringLiteral("; ")).toStdString();
            // What it left in the program's own folders goes.
            const std::string root = SandboxRoot() + "/";
            for (const QString& w : writes) {
                const std::string path = w.toStdString();
                std::error_code ec;
                if (!SandboxRoot().empty() && path.starts_with(root) && fs::exists(path, ec))
                    fs::remove_all(path, ec);
            }
        }
    }

private:
    ClockSource clock_;
    ProcessState before_;
    std::vector<std::string> entries_;
};

// VESDRA_TEST_CLOCK=tick (scripts/test-clock.sh): the time the program shows
// and prints moves one second at every read, from a moment where the next
// reads change the minute, the hour, the day and the year. A test that
// compares two reads, or a printed time with a later read, fails under it.
ClockSource ClockOfTheRun()
{
    const char* clock = std::getenv("VESDRA_TEST_CLOCK");
    if (!clock || !*clock)
        return {};
    if (std::string(clock) != "tick") {
        std::cerr << "VESDRA_TEST_CLOCK=" << clock << ": only \"tick\" is known\n";
        std::exit(2);
    }
    std::cout << "The time the program shows moves one second at every read." << std::endl;
    return TickingClock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
}

} // namespace

void PrepareWriteSandbox()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vesdra-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("the test program's temporary folder");
        std::exit(2);
    }
    SandboxRoot() = pattern;
    for (const char* sub : {"home", "work", "tmp", "config", "cache", "run"})
        fs::create_directory(pattern + "/" + sub);
    fs::permissions(pattern + "/run", fs::perms::owner_all);
    ::setenv("HOME", (pattern + "/home").c_str(), 1);
    ::setenv("TMPDIR", (pattern + "/tmp").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (pattern + "/cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (pattern + "/run").c_str(), 1);
    // Qt keeps the settings of its own dialogs there (the program has none).
    ::setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    for (const char* var : {"XDG_DATA_HOME", "XDG_STATE_HOME"})
        ::unsetenv(var);
    if (::chdir((pattern + "/work").c_str()) != 0) {
        std::perror("the test program's working folder");
        std::exit(2);
    }
}

void RemoveWriteSandbox()
{
    if (SandboxRoot().empty())
        return;
    std::error_code ec;
    fs::remove_all(SandboxRoot(), ec);
}

std::vector<std::string> WatchedEntries()
{
    std::vector<std::string> entries;
    // The root folder by names only, and only what this user owns: a new
    // entry there is a stray write, while a file another program keeps there
    // may change at any time (and another user's is none of this program's).
    std::vector<std::string> root;
    ListEntries("/", false, false, root);
    for (std::string& e : root) {
        struct stat st {
        };
        if (::lstat(e.c_str(), &st) == 0 && st.st_uid == ::geteuid())
            entries.push_back(std::move(e));
    }
    if (!SandboxRoot().empty()) {
        ListEntries(SandboxRoot() + "/home", true, true, entries);
        ListEntries(SandboxRoot() + "/work", true, true, entries);
        ListEntries(SandboxRoot() + "/tmp", false, false, entries);
    }
    for (const char* tree :
         {VESDRA_RUNTIME_ROOT, VESDRA_TEST_DATA_DIR, VESDRA_SAMPLES_DIR, VESDRA_RESOURCES_DIR})
        ListEntries(tree, true, true, entries);
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

QStringList StrayWrites(const std::vector<std::string>& before, const std::vector<std::string>& now)
{
    std::vector<std::string> changed;
    std::set_symmetric_difference(before.begin(), before.end(), now.begin(), now.end(),
                                  std::back_inserter(changed));
    std::set<std::string> paths;
    for (const std::string& e : changed)
        paths.insert(PathOf(e));
    QStringList out;
    for (const std::string& p : paths)
        out << QString::fromStdString(p);
    return out;
}

void PrepareTestProgram()
{
    SetExeFolderOverride(QString::fromUtf8(VESDRA_RUNTIME_ROOT "/EXE"));
    // The program's own conversions and formats follow QLocale's default:
    // C, unless a test sets the locale it means (test::ScopedLocale). The C
    // library keeps the locale of the environment, as in the program, so
    // that a routine reading or writing numbers through it shows in a run
    // under another locale (scripts/test.sh runs one in Spanish).
    QLocale::setDefault(QLocale::c());
    const ClockSource clock = ClockOfTheRun();
    SetClockForTests(clock);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateGuard(clock));
}

} // namespace vesdra::test
