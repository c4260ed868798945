/*
 * Lists the mounted volumes, folders and files that the three file-system list controls show, and
 * runs those controls. MountedVolumes feeds DriveListBox unless a test source replaces it.
 * DirListBox and FileListBox each keep a cleaned absolute folder in path_ and fill themselves from
 * ListFolders and ListFiles, which sort names without regard to case. Every fill blocks signals,
 * and each control emits its change signal only when its drive, folder or pattern actually
 * differs. FileListBox tells selections made by code (porCodigo_) from the user's, so only the
 * user's emit Click.
 */
#include "platform/file_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStorageInfo>
#include <QWheelEvent>
#include <algorithm>

#include "platform/base/vb_error.h"
#include "platform/key_hook.h"
#include "platform/list_keys.h"
#include "platform/text_box.h"

namespace vesdra {

namespace {

std::function<std::vector<Volume>()>& VolumeSource()
{
    // Empty by default, which means the real mounted volumes are listed.
    static std::function<std::vector<Volume>()> source;
    return source;
}

bool IsSystemMount(const QStorageInfo& s)
{
    // File system types taken as the system's own and never shown as drives.
    static const QByteArray pseudo[] = {
        "proc",   "sysfs",   "devtmpfs",    "devpts",   "cgroup",   "cgroup2",    "securityfs",
        "pstore", "debugfs", "tracefs",     "configfs", "fusectl",  "mqueue",     "hugetlbfs",
        "bpf",    "autofs",  "binfmt_misc", "nsfs",     "efivarfs", "rpc_pipefs", "squashfs"};
    const QByteArray type = s.fileSystemType();
    for (const QByteArray& p : pseudo)
        if (type == p)
            return true;
    const QString root = s.rootPath();
    // The root is kept whatever follows. Any other mount at or below one of these folders is
    // hidden: "/boot/efi" is hidden, "/bootdata" is not.
    if (root == QLatin1String("/"))
        return false;
    for (const char* system : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/etc"})
        if (root == QLatin1String(system) || root.startsWith(QLatin1String(system) + QLatin1Char('/')))
            return true;
    return false;
}

bool IsUnder(const QString& path, const QString& root)
{
    // The separator check keeps "/mnt/a" from holding "/mnt/ab"; a root of "/" holds every
    // absolute path.
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// The volume holding a path, if any is known.
const Volume* VolumeOf(const std::vector<Volume>& volumes, const QString& path)
{
    const Volume* best = nullptr;
    for (const Volume& v : volumes)
        if (IsUnder(path, v.Root) && (!best || v.Root.size() > best->Root.size()))
            best = &v;
    return best;
}

bool GlobMatch(QStringView name, QStringView pattern)
{
    // Backtracking match: starP holds the last '*' seen and starN the name position it began at,
    // and a mismatch lets that star take one more character. For "abxc" against "a*c", 'c' fails
    // on 'b' and 'x', the star takes both, and 'c' then matches.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('?') || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "rec" matches "rec*".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

void SortNoCase(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case are ordered case-sensitively, so the order does not depend on
        // the input order.
        return c != 0 ? c < 0 : a < b;
    });
}

} // namespace

std::vector<Volume> MountedVolumes()
{
    // A test source replaces the whole list: it is neither filtered nor sorted.
    if (VolumeSource())
        return VolumeSource()();
    std::vector<Volume> out;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        // Invalid and system mounts are skipped, and a root mounted more than once is listed once,
        // as first met.
        if (!s.isValid() || IsSystemMount(s))
            continue;
        if (std::any_of(out.begin(), out.end(), [&](const Volume& v) { return v.Root == s.rootPath(); }))
            continue;
        out.push_back({s.rootPath(), s.name(), s.isReady()});
    }
    // "/" goes first, then the rest by root path.
    std::sort(out.begin(), out.end(), [](const Volume& a, const Volume& b) {
        if ((a.Root == QLatin1String("/")) != (b.Root == QLatin1String("/")))
            return a.Root == QLatin1String("/");
        return a.Root < b.Root;
    });
    // When no mount reports "/", it is inserted as a ready volume without a label.
    if (out.empty() || out.front().Root != QLatin1String("/"))
        out.insert(out.begin(), Volume{QStringLiteral("/"), {}, true});
    return out;
}

void SetVolumeSourceForTests(std::function<std::vector<Volume>()> source)
{
    VolumeSource() = std::move(source);
}

const std::function<std::vector<Volume>()>& VolumeSourceForTests()
{
    return VolumeSource();
}

QString CleanFolder(const QString& folder)
{
    // A relative folder is resolved against the current folder and "." and ".." steps are removed:
    // "data/../rec" from "/home/u" gives "/home/u/rec".
    return QDir::cleanPath(QDir(QDir::fromNativeSeparators(folder)).absolutePath());
}

QString DriveOfPath(const QString& path)
{
    const std::vector<Volume> volumes = MountedVolumes();
    const Volume* v = VolumeOf(volumes, CleanFolder(path));
    // A path under no known volume gives "/".
    return v ? v->Root : QStringLiteral("/");
}

QString DriveEntryText(const Volume& volume)
{
    // A labelled volume shows as "/media/usb [USB]", an unlabelled one as its root alone.
    return volume.Label.isEmpty() ? volume.Root
                                  : volume.Root + QStringLiteral(" [") + volume.Label + QLatin1Char(']');
}

bool MatchesFilePattern(QStringView fileName, QStringView patterns)
{
    bool any = false;
    // Patterns are split at ';' and blank ones skipped. "*.*" matches any name, one without a dot
    // too, and a list with no pattern at all (empty, or only ";") matches every file.
    for (QStringView p : patterns.split(QLatin1Char(';'))) {
        p = p.trimmed();
        if (p.isEmpty())
            continue;
        any = true;
        if (p == QLatin1String("*.*") || GlobMatch(fileName, p))
            return true;
    }
    return !any;
}

QStringList ListFolders(const QString& folder)
{
    // "." and ".." are left out; folders only.
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    SortNoCase(names);
    return names;
}

QStringList ListFiles(const QString& folder, QStringView patterns)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot))
        if (MatchesFilePattern(name, patterns))
            names.append(name);
    SortNoCase(names);
    return names;
}

// ---- DriveListBox -------------------------------------------------------------

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    // drive_ is still empty here, so Refresh selects no row; the loop below selects the current
    // folder's volume.
    Refresh();
    const std::vector<Volume> volumes = volumes_;
    const Volume* v = VolumeOf(volumes, CleanFolder(QDir::currentPath()));
    // Falls back to the first volume, or to "/" when none is listed.
    drive_ = v ? v->Root : (volumes_.empty() ? QStringLiteral("/") : volumes_.front().Root);
    for (int i = 0; i < ListCount(); ++i)
        if (volumes_[static_cast<std::size_t>(i)].Root == drive_)
            setCurrentIndex(i);
    // activated fires only on a user's choice, not on setCurrentIndex from code.
    connect(this, &QComboBox::activated, this, &DriveListBox::OnActivated);
}

void DriveListBox::Refresh()
{
    volumes_ = MountedVolumes();
    // Blocked so that clearing and refilling the entries emit nothing.
    const QSignalBlocker block(this);
    clear();
    for (const Volume& v : volumes_)
        addItem(DriveEntryText(v));
    // Rows match volumes_ one to one, as they were added in that order.
    for (int i = 0; i < ListCount(); ++i)
        if (volumes_[static_cast<std::size_t>(i)].Root == drive_)
            setCurrentIndex(i);
}

QString DriveListBox::List(int index) const
{
    // An index out of range gives "".
    return index >= 0 && index < ListCount() ? itemText(index) : QString();
}

void DriveListBox::SetDrive(const QString& path)
{
    // Refreshed first, so a volume mounted since the last fill is found.
    Refresh();
    const Volume* v = VolumeOf(volumes_, CleanFolder(path));
    // Throws before anything changes: drive_ and the selected row stay as they were.
    if (!v || !v->Ready)
        throw VbError(vberr::DeviceUnavailable);
    {
        // Blocked so the row chosen by code does not look like a user's choice; Change is emitted
        // below only when the root differs.
        const QSignalBlocker block(this);
        for (int i = 0; i < ListCount(); ++i)
            if (volumes_[static_cast<std::size_t>(i)].Root == v->Root)
                setCurrentIndex(i);
    }
    if (v->Root != drive_) {
        drive_ = v->Root;
        emit Change();
    }
}

void DriveListBox::OnActivated(int index)
{
    if (index < 0 || index >= ListCount())
        return;
    // The user's choice stands even when the volume is not ready: whoever
    // follows it (the directory list) reports that.
    const QString root = volumes_[static_cast<std::size_t>(index)].Root;
    if (root != drive_) {
        drive_ = root;
        emit Change();
    }
}

void DriveListBox::keyPressEvent(QKeyEvent* event)
{
    // Arrows, page keys, Home, End and printable keys other than Space, as plain keys, open the
    // list instead of changing the drive at once, so a drive changes only by a choice in the open
    // list. Any other key gets the combo box's own handling.
    bool paso = false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        paso = PlainKey(*event);
        break;
    default:
        paso = PlainKey(*event) && !event->text().isEmpty() && event->text().at(0).isPrint() &&
               event->key() != Qt::Key_Space;
        break;
    }
    if (!paso) {
        QComboBox::keyPressEvent(event);
        return;
    }
    showPopup();
    event->accept();
}

void DriveListBox::wheelEvent(QWheelEvent* event)
{
    // Ignored, so the wheel goes on to the parent instead of changing the drive.
    event->ignore();
}

// ---- DirListBox ---------------------------------------------------------------

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent), path_{CleanFolder(QDir::currentPath())}
{
    NombresEnLista(*this);
    OwnListKeys(*this);
    Fill();
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int row = this->row(item);
        // Row 0 is ".." except at "/", and leads to the parent; other rows go through ListIndex.
        // At "/home/u", row 0 gives "/home" and row 2 gives the second sub-folder.
        const QString target = row == 0 && path_ != QLatin1String("/") ? List(-2) : List(ListIndex());
        // An empty target (no folder for that row) leaves the folder as it is.
        if (!target.isEmpty())
            SetPath(target);
    });
}

void DirListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    // Given the keyboard, the list still stands on its folder: no entry is
    // framed as if it were the one the keys start from.
    if (!EntryChosen(*this) && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void DirListBox::keyPressEvent(QKeyEvent* event)
{
    if (!PlainKey(*event)) {
        // Ignored, so an Enter with modifiers goes on to the parent widget.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->ignore();
        else
            QListWidget::keyPressEvent(event);
        return;
    }
    // With no folder chosen and no entry framed the list stands on its
    // folder, which lies between ".." and the first sub-folder. An entry
    // framed without being chosen is where the keys move from, as in any
    // list.
    const int primera = path_ == QLatin1String("/") ? 0 : 1;
    const bool enSuCarpeta = !EntryChosen(*this) && !currentIndex().isValid();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (EntryChosen(*this))
            QListWidget::keyPressEvent(event); // opens it
        event->accept();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Home:
    case Qt::Key_PageUp:
    case Qt::Key_End:
        if (enSuCarpeta) {
            // From its folder, Down takes the first sub-folder, Up the row above it (".." when
            // there is one), End the last row, and Home and PageUp row 0. At "/home/u" Down gives
            // row 1 and Up row 0.
            const int fila = event->key() == Qt::Key_Down  ? primera
                             : event->key() == Qt::Key_Up  ? primera - 1
                             : event->key() == Qt::Key_End ? count() - 1
                                                           : 0;
            ChooseEntry(*this, fila);
            event->accept();
            return;
        }
        break;
    case Qt::Key_PageDown:
        if (enSuCarpeta) {
            // No sub-folder to move to: the key does nothing.
            if (primera >= count()) {
                event->accept();
                return;
            }
            // A page on from the first sub-folder, which counts as the
            // first step down.
            selectionModel()->setCurrentIndex(model()->index(primera, 0, rootIndex()),
                                              QItemSelectionModel::NoUpdate);
        }
        break;
    default:
        QListWidget::keyPressEvent(event);
        return;
    }
    QListWidget::keyPressEvent(event);
    event->accept();
    // A move that stays where the list stood chooses that entry.
    if (currentItem() && !EntryChosen(*this))
        ChooseEntry(*this, currentRow());
}

void DirListBox::SetPath(const QString& folder)
{
    const QString clean = CleanFolder(folder);
    const std::vector<Volume> volumes = MountedVolumes();
    const Volume* v = VolumeOf(volumes, clean);
    // Both checks come before path_ changes: a volume not ready throws DeviceUnavailable, a
    // missing folder PathNotFound naming the cleaned path.
    if (v && !v->Ready)
        throw VbError(vberr::DeviceUnavailable);
    if (!QFileInfo(clean).isDir())
        throw FileError(vberr::PathNotFound, clean);
    const bool changed = clean != path_;
    path_ = clean;
    // The folder is reread even when unchanged; Change is emitted only when it differs.
    Fill();
    if (changed)
        emit Change();
}

QString DirListBox::List(int index) const
{
    // -1 gives the folder itself, -2 its parent ("" at "/"), and 0 on the sub-folders as full
    // paths: "home" under "/" gives "/home", "u" under "/home" gives "/home/u".
    if (index == -1)
        return path_;
    if (index == -2)
        return path_ == QLatin1String("/") ? QString() : CleanFolder(path_ + QStringLiteral("/.."));
    if (index < 0 || index >= ListCount())
        return {};
    const QString& name = folders_.at(index);
    return path_ == QLatin1String("/") ? path_ + name : path_ + QLatin1Char('/') + name;
}

int DirListBox::ListIndex() const
{
    // Skips the ".." row, so list index 0 is the first sub-folder; any other row gives -1.
    const int offset = path_ == QLatin1String("/") ? 0 : 1;
    const int row = currentRow() - offset;
    return row >= 0 && row < ListCount() ? row : -1;
}

void DirListBox::Refresh()
{
    Fill();
}

void DirListBox::Fill()
{
    folders_ = ListFolders(path_);
    const QSignalBlocker block(this);
    clear();
    if (path_ != QLatin1String("/"))
        addItem(QStringLiteral(".."));
    for (const QString& name : folders_)
        addItem(name);
}

// ---- FileListBox --------------------------------------------------------------

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent), path_{CleanFolder(QDir::currentPath())}
{
    NombresEnLista(*this);
    ListKeys(*this);
    Fill();
    connect(this, &QListWidget::itemSelectionChanged, this, &FileListBox::OnSelectionChanged);
    // A click on the entry already chosen changes no selection, yet it is a
    // choice all the same.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // elegidaAlPulsar_ was taken in mousePressEvent, before the click could change anything; a
        // click on that same entry, still chosen, is a Click.
        if (row(item) == elegidaAlPulsar_ && ListIndex() == elegidaAlPulsar_)
            emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void FileListBox::OnSelectionChanged()
{
    // porCodigo_ is set while SetListIndex runs, so choices made by code emit no Click; a change
    // to no selection emits none either.
    if (!porCodigo_ && ListIndex() >= 0)
        emit Click();
}

void FileListBox::mousePressEvent(QMouseEvent* event)
{
    elegidaAlPulsar_ = ListIndex();
    QListWidget::mousePressEvent(event);
}

void FileListBox::SetPath(const QString& folder)
{
    const QString clean = CleanFolder(folder);
    if (!QFileInfo(clean).isDir())
        throw FileError(vberr::PathNotFound, clean);
    const bool changed = clean != path_;
    path_ = clean;
    Fill();
    if (changed)
        emit PathChange();
}

void FileListBox::SetPattern(const QString& patterns)
{
    const bool changed = patterns != pattern_;
    pattern_ = patterns;
    Fill();
    if (changed)
        emit PatternChange();
}

QString FileListBox::FileName() const
{
    const int i = ListIndex();
    return i >= 0 ? files_.at(i) : QString();
}

void FileListBox::SetFileName(const QString& name)
{
    const QString native = QDir::fromNativeSeparators(name);
    const QFileInfo info(native);
    if (info.isDir()) {
        SetPath(native);
        return;
    }
    const bool hasFolder = native.contains(QLatin1Char('/'));
    if (hasFolder)
        SetPath(info.path());
    const QString last = info.fileName();
    if (last.contains(QLatin1Char('*')) || last.contains(QLatin1Char('?'))) {
        SetPattern(last);
        return;
    }
    // The name as given first: of two files whose names differ only in
    // case, the one named is chosen.
    const qsizetype exacto = files_.indexOf(last);
    if (exacto >= 0) {
        SetListIndex(static_cast<int>(exacto));
        return;
    }
    for (int i = 0; i < ListCount(); ++i)
        if (files_.at(i).compare(last, Qt::CaseInsensitive) == 0) {
            SetListIndex(i);
            return;
        }
}

QString FileListBox::List(int index) const
{
    return index >= 0 && index < ListCount() ? files_.at(index) : QString();
}

int FileListBox::ListIndex() const
{
    const int row = currentRow();
    // The current row counts only when its item is selected: a row only framed gives -1.
    return row >= 0 && row < ListCount() && currentItem() && currentItem()->isSelected() ? row : -1;
}

void FileListBox::SetListIndex(int index)
{
    // porCodigo_ goes back to its earlier value when this method returns, by any path.
    const QScopedValueRollback<bool> codigo(porCodigo_, true);
    if (index < 0 || index >= ListCount()) {
        // Clearing both the current row and the selection makes ListIndex -1.
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

void FileListBox::Refresh()
{
    // A folder that lists the same files keeps its entries (and so a click
    // under way: the second click of a double-click still finds its item).
    if (ListFiles(path_, pattern_) == files_)
        return;
    const QString elegido = FileName();
    Fill();
    // The chosen file stays chosen by name while it is still listed; otherwise none is chosen, as
    // Fill left it.
    if (const qsizetype i = files_.indexOf(elegido); !elegido.isEmpty() && i >= 0)
        SetListIndex(static_cast<int>(i));
}

void FileListBox::Fill()
{
    files_ = ListFiles(path_, pattern_);
    const QSignalBlocker block(this);
    clear();
    addItems(files_);
    // After a fill no entry is current, so ListIndex is -1 until a choice is made.
    setCurrentRow(-1);
}

} // namespace vesdra
