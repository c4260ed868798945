#include "common/process_state.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <signal.h>
#include <sstream>
#include <string_view>
#include <sys/fanotify.h>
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
        f.Members(s, Field("message-box handler", &Seams::MsgBox),
                  Field("common-dialog handler", &Seams::CommonDialog),
                  Field("program starter", &Seams::Starter), Field("volume source", &Seams::Volumes),
                  Field("printer for tests", &Seams::RecordingPrinter),
                  Field("PDF output opener", &Seams::PdfOutput),
                  Part(&Seams::TextFiles, Field("text-file writer", &TextFileOps::Write),
                       Field("text-file renamer", &TextFileOps::Replace),
                       Field("text-file remover", &TextFileOps::Remove)),
                  Field("clock", &Seams::Clock), Field("program title", &Seams::Title),
                  Part(&Seams::ScreenSize, Field("screen width", &ScreenInfo::WidthTwips),
                       Field("screen height", &ScreenInfo::HeightTwips),
                       Field("screen twips per pixel across", &ScreenInfo::TwipsPerPixelX),
                       Field("screen twips per pixel down", &ScreenInfo::TwipsPerPixelY)),
                  Field("screen pointer", &Seams::Pointer));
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

QString LimitName(int resource)
{
    switch (resource) {
#define NAME(r)                                                                                              \
    case r:                                                                                                  \
        return QStringLiteral(#r);
        NAME(RLIMIT_CPU)
        NAME(RLIMIT_FSIZE)
        NAME(RLIMIT_DATA)
        NAME(RLIMIT_STACK)
        NAME(RLIMIT_CORE)
        NAME(RLIMIT_RSS)
        NAME(RLIMIT_NPROC)
        NAME(RLIMIT_NOFILE)
        NAME(RLIMIT_MEMLOCK)
        NAME(RLIMIT_AS)
        NAME(RLIMIT_LOCKS)
        NAME(RLIMIT_SIGPENDING)
        NAME(RLIMIT_MSGQUEUE)
        NAME(RLIMIT_NICE)
        NAME(RLIMIT_RTPRIO)
        NAME(RLIMIT_RTTIME)
#undef NAME
    default:
        return QStringLiteral("resource limit %1").arg(resource);
    }
}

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
            f.Add(LimitName(static_cast<int>(r)),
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
    // Every member of the state is compared below (and put back by
    // RestoreProcessState): one added to the struct stops the build here.
    ExactMembers<11>(now);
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

// The machine's temporary folders: the one the program was started with
// (TMPDIR, else /tmp) and /tmp.
std::vector<std::string>& SystemTemporaryFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

// The name of every test program's folder of its own (PrepareWriteSandbox).
constexpr std::string_view kSandboxPrefix = "vesdra-test-";

// Whether process `pid` is this one or a child of it (at any depth) still
// running.
bool OfThisProcess(pid_t pid)
{
    for (int depth = 0; pid > 1 && depth < 64; ++depth) {
        if (pid == ::getpid())
            return true;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            return false;
        // After the name: the state, then the parent.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string state;
        rest >> state >> pid;
    }
    return false;
}

// The entries this process (or a child of it) made in a folder shared with
// every program of its user, as the system tells them (fanotify, given the
// rights of root): a compiler's temporaries or another test program's in
// the machine's temporary folder are not this test's.
class MadeHere
{
public:
    // Starts watching `folder`; false where the system cannot tell.
    bool Watch(const std::string& folder)
    {
        const int fd = ::fanotify_init(FAN_CLASS_NOTIF | FAN_CLOEXEC | FAN_NONBLOCK | FAN_REPORT_DFID_NAME,
                                       O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        if (::fanotify_mark(fd, FAN_MARK_ADD | FAN_MARK_ONLYDIR, FAN_CREATE | FAN_MOVED_TO | FAN_ONDIR,
                            AT_FDCWD, folder.c_str()) != 0) {
            ::close(fd);
            return false;
        }
        watches_[folder].Fd = fd;
        return true;
    }
    [[nodiscard]] bool Watching(const std::string& folder) const { return watches_.contains(folder); }
    // The names made in `folder` so far.
    const std::set<std::string>& Made(const std::string& folder)
    {
        Watched& w = watches_.at(folder);
        char buffer[16384];
        for (ssize_t length; (length = ::read(w.Fd, buffer, sizeof buffer)) > 0;) {
            // Events and their records lie 4-aligned in the buffer: each is
            // copied out before it is read.
            const auto size = static_cast<std::size_t>(length);
            fanotify_event_metadata m{};
            for (std::size_t at = 0; at + sizeof m <= size; at += m.event_len) {
                std::memcpy(&m, buffer + at, sizeof m);
                if (m.event_len < sizeof m || at + m.event_len > size)
                    break;
                if (m.vers != FANOTIFY_METADATA_VERSION || (m.mask & FAN_Q_OVERFLOW) || !OfThisProcess(m.pid))
                    continue;
                fanotify_event_info_header header{};
                for (std::size_t info = at + m.metadata_len; info + sizeof header <= at + m.event_len;
                     info += header.len) {
                    std::memcpy(&header, buffer + info, sizeof header);
                    if (header.len == 0)
                        break;
                    // The record: its header, the folder's file system id,
                    // its handle (a length, a type, the bytes) and the
                    // entry's name, ended by a zero.
                    const std::size_t handle = info + sizeof(fanotify_event_info_fid);
                    if (header.info_type != FAN_EVENT_INFO_TYPE_DFID_NAME ||
                        handle + sizeof(file_handle) > info + header.len)
                        continue;
                    unsigned int handleBytes = 0;
                    std::memcpy(&handleBytes, buffer + handle + offsetof(file_handle, handle_bytes),
                                sizeof handleBytes);
                    const std::size_t from = handle + sizeof(file_handle) + handleBytes;
                    const std::size_t until = info + header.len;
                    if (from < until)
                        w.Names.insert(std::string(buffer + from, ::strnlen(buffer + from, until - from)));
                }
            }
        }
        return w.Names;
    }

private:
    struct Watched {
        int Fd{-1};
        std::set<std::string> Names;
    };
    std::map<std::string, Watched> watches_;
};

MadeHere& MadeInTemporaryFolders()
{
    static MadeHere made;
    return made;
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
    const std::string system = tmp && *tmp ? tmp : "/tmp";
    SystemTemporaryFolders() = {system};
    std::error_code ec;
    if (!fs::equivalent(system, "/tmp", ec))
        SystemTemporaryFolders().push_back("/tmp");
    for (const std::string& folder : SystemTemporaryFolders())
        (void)MadeInTemporaryFolders().Watch(folder);
    std::string pattern = system + "/" + std::string(kSandboxPrefix) + "XXXXXX";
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
    // GoogleTest's captured output (else in /tmp).
    ::setenv("TEST_TMPDIR", (pattern + "/tmp/").c_str(), 1);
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
    // The root folder and the machine's temporary folders by names only, and
    // only what this user owns: a new entry there is a stray write, while a
    // file another program keeps there may change at any time (and another
    // user's is none of this program's). The test programs' own folders
    // come and go as they run side by side. Where the system tells which
    // entries of a temporary folder this process made, only those count;
    // elsewhere the X servers' files there (the window tests start one) are
    // left aside too.
    const auto owned = [&](const std::string& folder) {
        const std::set<std::string>* made =
            MadeInTemporaryFolders().Watching(folder) ? &MadeInTemporaryFolders().Made(folder) : nullptr;
        std::vector<std::string> found;
        ListEntries(folder, false, false, found);
        for (std::string& e : found) {
            const std::string name = fs::path(e).filename().string();
            struct stat st {
            };
            if (name.starts_with(kSandboxPrefix) || ::lstat(e.c_str(), &st) != 0 || st.st_uid != ::geteuid())
                continue;
            if (made ? made->contains(name)
                     : folder == "/" ||
                           !(name == ".X11-unix" || (name.starts_with(".X") && name.ends_with("-lock"))))
                entries.push_back(std::move(e));
        }
    };
    owned("/");
    for (const std::string& folder : SystemTemporaryFolders())
        owned(folder);
    // The program's own folders: its home, working folder and XDG cache and
    // runtime folders whole, its temporary folder by names (a test's own
    // temporary folder lies there, and goes with the test).
    if (!SandboxRoot().empty()) {
        for (const char* sub : {"/home", "/work", "/cache", "/run"})
            ListEntries(SandboxRoot() + sub, true, true, entries);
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
