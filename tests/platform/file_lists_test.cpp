/*
 * Tests the pattern matching and the three linked list boxes: files filtered by pattern, folders
 * and drives. The fixture writes a small tree of templates into a temporary folder and swaps the
 * volume source for three fixed volumes, one of them not ready; TearDown restores it so later
 * tests see the real volumes. The tests check listings, the order in which a change passes from
 * drive to folder to file list, the errors for unusable paths, and how keys, clicks and the wheel
 * choose entries.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "common/process_state.h"
#include "common/test_support.h"
#include "platform/base/vb_error.h"
#include "platform/file_lists.h"
#include "platform/text_box.h"
#include "vb_error_of.h"

namespace vesdra {
namespace {

using test::ErrorOf;

// Cases cover ';' separators with or without a space and an empty or "*" pattern matching
// anything. "*.*" also matches a name with no dot, and '?' stands for exactly one character. '['
// and '#' are taken literally, since "[a].cnf" matches itself and "#*.cnf" matches "#1.cnf". Case
// is ignored beyond ASCII as well ("Ñandú").
TEST(FileLists, PatternsMatchWithoutRegardToCase)
{
    const struct {
        const char* name;
        const char* patterns;
        bool match;
    } cases[] = {
        {"x.cnf", "*.CNF", true},
        {"X.CNF", "*.cnf", true},
        {"x.cnfx", "*.cnf", false},
        {"relay.dat", "*.dat;*.cfg", true},
        {"relay.cfg", "*.dat; *.cfg", true},
        {"relay.hdr", "*.dat;*.cfg", false},
        {"README", "*.*", true},
        {"a.b", "*.*", true},
        {"anything", "", true},
        {"anything", "*", true},
        {"rec1.dat", "rec?.DAT", true},
        {"rec12.dat", "rec?.dat", false},
        {"[a].cnf", "[a].cnf", true},
        {"#1.cnf", "#*.cnf", true},
        {"Ñandú.cnf", "ñANDÚ.CNF", true},
    };
    // Each failure names its case by name and patterns.
    for (const auto& c : cases)
        EXPECT_EQ(MatchesFilePattern(QString::fromUtf8(c.name), QString::fromUtf8(c.patterns)), c.match)
            << c.name << " / " << c.patterns;
}

class FileListsOnDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root_ = CleanFolder(dir_.path());
        // The set holds an upper-case extension, a file of another type, two sub-folders and a
        // dot-hidden template; the listings below show that the hidden one is never listed.
        for (const char* f : {"plantillas/b.CNF", "plantillas/a.cnf", "plantillas/c.txt",
                              "plantillas/Sub/x.cnf", "plantillas/otra/y.cnf", "plantillas/.oculto.cnf"})
            ASSERT_TRUE(test::WriteBytes(root_ + "/" + f, "ver 1.1\r\n"));
        // Two volumes: the temporary folder, and a drive with no medium in it.
        SetVolumeSourceForTests([this] {
            // The third field marks readiness: "/" and the temporary folder (labelled DATOS) are
            // ready, while plantillas/otra stands for a drive with no medium.
            return std::vector<Volume>{{QStringLiteral("/"), {}, true},
                                       {root_, QStringLiteral("DATOS"), true},
                                       {root_ + "/plantillas/otra", {}, false}};
        });
    }
    // An empty source puts back the default volume lookup.
    void TearDown() override { SetVolumeSourceForTests({}); }

    QTemporaryDir dir_;
    QString root_;
};

// The two names share a 40-character start and differ only at their end, far wider than the
// 150-pixel lists.
TEST_F(FileListsOnDisk, LongFileAndFolderNamesAreCutInTheMiddleApart)
{
    const QString folder = root_ + "/plantillas/largos";
    const QString comun = QStringLiteral("SUBESTACION_MONTANA_ALTA_POSICION_220kV_");
    for (const char* fin : {"LINEA_1", "LINEA_2"}) {
        ASSERT_TRUE(test::WriteBytes(folder + "/" + comun + fin + ".cnf", "ver 1.1\r\n"));
        // A folder named as each file gives the folder list two sub-folders after "..".
        ASSERT_TRUE(QDir().mkpath(folder + "/" + comun + fin));
    }
    FileListBox files;
    DirListBox folders;
    files.resize(150, 120);
    folders.resize(150, 120);
    files.SetPath(folder);
    files.SetPattern(QStringLiteral("*.cnf"));
    folders.SetPath(folder);
    files.show();
    folders.show();
    ASSERT_EQ(files.count(), 2);
    // The drawn texts must still differ, and each must keep its distinguishing end.
    EXPECT_TRUE(test::TodosDistintos({TextoVisibleEnLista(files, 0), TextoVisibleEnLista(files, 1)}));
    EXPECT_TRUE(TextoVisibleEnLista(files, 1).endsWith(QStringLiteral("2.cnf")));
    // Row 0 of the folder list is "..".
    ASSERT_EQ(folders.count(), 3);
    EXPECT_TRUE(TextoVisibleEnLista(folders, 2).endsWith(QStringLiteral("_2")));
    EXPECT_NE(TextoVisibleEnLista(folders, 1), TextoVisibleEnLista(folders, 2));
}

TEST_F(FileListsOnDisk, ListingsAreSortedAndFiltered)
{
    const QString folder = root_ + "/plantillas";
    // Sorting ignores case ("a.cnf" before "b.CNF", "otra" before "Sub"), and "*.*" lets the .txt
    // file in.
    EXPECT_EQ(ListFiles(folder, u"*.CNF"), (QStringList{"a.cnf", "b.CNF"}));
    EXPECT_EQ(ListFiles(folder, u"*.*"), (QStringList{"a.cnf", "b.CNF", "c.txt"}));
    EXPECT_EQ(ListFolders(folder), (QStringList{"otra", "Sub"}));
    // A path's drive is the volume that holds it: Sub lies under root_, and /usr only under "/".
    EXPECT_EQ(DriveOfPath(folder + "/Sub"), root_);
    EXPECT_EQ(DriveOfPath(QStringLiteral("/usr")), QStringLiteral("/"));
    // A drive entry shows its path, then its label in brackets.
    EXPECT_EQ(DriveEntryText({root_, QStringLiteral("DATOS"), true}), root_ + " [DATOS]");
}

TEST_F(FileListsOnDisk, DriveThenFolderThenFileChangesRunInOrder)
{
    DriveListBox drive;
    DirListBox folders;
    FileListBox files;
    QStringList order;
    // The forms' wiring: a drive change moves the folder list, whose change
    // moves the file list.
    QObject::connect(&drive, &DriveListBox::Change, [&] {
        order << "drive";
        folders.SetPath(drive.Drive());
    });
    QObject::connect(&folders, &DirListBox::Change, [&] {
        order << "folder";
        files.SetPath(folders.Path());
    });
    QObject::connect(&files, &FileListBox::PathChange, [&] { order << "file"; });
    files.SetPattern(QStringLiteral("*.CNF"));

    // A folder path given as the drive resolves to its volume, root_. The change then runs at once
    // through the connected handlers in order: drive, folder, file.
    drive.SetDrive(root_ + "/plantillas");
    EXPECT_EQ(drive.Drive(), root_);
    // The not-ready volume is still listed, so three entries.
    EXPECT_EQ(drive.ListCount(), 3);
    EXPECT_EQ(drive.List(drive.ListIndex()), root_ + " [DATOS]");
    EXPECT_EQ(order, (QStringList{"drive", "folder", "file"}));
    EXPECT_EQ(files.Path(), root_);
    // root_ holds only the plantillas folder, so no file matches.
    EXPECT_EQ(files.ListCount(), 0);

    order.clear();
    folders.SetPath(root_ + "/plantillas");
    EXPECT_EQ(order, (QStringList{"folder", "file"}));
    // ListCount counts only the sub-folders (otra and Sub), not "..". Negative indices reach up
    // the tree: -1 is the current folder and -2 its parent, and ListIndex -1 means standing on the
    // current folder.
    EXPECT_EQ(folders.ListCount(), 2);
    EXPECT_EQ(folders.List(1), root_ + "/plantillas/Sub");
    EXPECT_EQ(folders.List(-1), root_ + "/plantillas");
    EXPECT_EQ(folders.List(-2), root_);
    EXPECT_EQ(folders.ListIndex(), -1);
    EXPECT_EQ(files.ListCount(), 2);
    EXPECT_EQ(files.List(0), QStringLiteral("a.cnf"));
    // Listing alone chooses no file.
    EXPECT_EQ(files.FileName(), QString());

    // Setting a value it already has notifies nobody.
    order.clear();
    // A trailing slash names the same folder, and root_ is already the drive, so neither call
    // notifies.
    folders.SetPath(root_ + "/plantillas/");
    drive.SetDrive(root_);
    EXPECT_TRUE(order.isEmpty());
}

TEST_F(FileListsOnDisk, NotReadyDriveIsError68AndMissingFolderError76)
{
    DriveListBox drive;
    DirListBox folders;
    drive.SetDrive(root_);
    int changes = 0;
    QObject::connect(&drive, &DriveListBox::Change, [&] { ++changes; });
    // A drive that is not ready raises DeviceUnavailable and leaves both the drive and the Change
    // count untouched.
    EXPECT_EQ(ErrorOf([&] { drive.SetDrive(root_ + "/plantillas/otra"); }), vberr::DeviceUnavailable);
    EXPECT_EQ(drive.Drive(), root_);
    EXPECT_EQ(changes, 0);

    folders.SetPath(root_);
    // A folder on that drive fails the same way, a folder that does not exist raises PathNotFound,
    // and Path keeps its last good value.
    EXPECT_EQ(ErrorOf([&] { folders.SetPath(root_ + "/plantillas/otra"); }), vberr::DeviceUnavailable);
    EXPECT_EQ(ErrorOf([&] { folders.SetPath(root_ + "/none"); }), vberr::PathNotFound);
    EXPECT_EQ(folders.Path(), root_);
}

TEST_F(FileListsOnDisk, FileNameSetToTheFolderReReadsIt)
{
    FileListBox files;
    files.SetPath(root_ + "/plantillas");
    files.SetPattern(QStringLiteral("*.cnf"));
    int clicks = 0;
    QObject::connect(&files, &FileListBox::Click, [&] { ++clicks; });
    // The name matches without regard to case and is stored as spelled on disk. It selects row 1
    // without sending Click.
    files.SetFileName(QStringLiteral("B.cnf"));
    EXPECT_EQ(files.FileName(), QStringLiteral("b.CNF"));
    EXPECT_EQ(files.ListIndex(), 1);
    EXPECT_EQ(clicks, 0); // a click is the user's

    ASSERT_TRUE(test::WriteBytes(root_ + "/plantillas/new.cnf", "x"));
    // Giving the folder itself reads it again, so new.cnf now shows, and it clears the chosen
    // name.
    files.SetFileName(root_ + "/plantillas");
    EXPECT_EQ(files.ListCount(), 3);
    EXPECT_EQ(files.FileName(), QString());

    // A path ending in a pattern is split: the folder becomes Path and the last part becomes
    // Pattern.
    files.SetFileName(root_ + "/plantillas/Sub/*.CNF");
    EXPECT_EQ(files.Path(), root_ + "/plantillas/Sub");
    EXPECT_EQ(files.Pattern(), QStringLiteral("*.CNF"));
    EXPECT_EQ(files.List(0), QStringLiteral("x.cnf"));
}

// The entry the keys highlight is the one chosen, each move a Click, as a
// click is: arrows, Home, End and a typed name. The first arrow in a list
// just given the keyboard moves from the entry it stands on (in a folder of
// one template it stays there and chooses it), and a folder read again
// keeps the entry chosen.
TEST_F(FileListsOnDisk, TheEntryTheKeysHighlightIsChosenWithAClick)
{
    // plantillas now holds a, b and d templates; uno holds a single one.
    for (const char* f : {"plantillas/d.cnf", "uno/solo.cnf"})
        ASSERT_TRUE(test::WriteBytes(root_ + "/" + f, "ver 1.1\r\n"));
    FileListBox files;
    files.SetPath(root_ + "/plantillas");
    files.SetPattern(QStringLiteral("*.cnf"));
    QStringList clicks;
    QObject::connect(&files, &FileListBox::Click, [&] { clicks << files.FileName(); });
    files.show();
    files.activateWindow();
    // Key clicks reach the list only once its window is active.
    ASSERT_TRUE(test::WaitFor([&] { return files.isActiveWindow(); }));
    files.setFocus();
    // The list stands on row 0 without choosing it.
    ASSERT_EQ(files.currentRow(), 0);
    ASSERT_EQ(files.FileName(), QString()); // standing on it, not chosen

    // Down from row 0 chooses row 1, End the last entry, and typing 'D' the first name starting
    // with d; each step is one Click.
    const struct {
        Qt::Key key;
        const char* chosen;
    } steps[] = {{Qt::Key_Down, "b.CNF"}, {Qt::Key_Up, "a.cnf"},   {Qt::Key_End, "d.cnf"},
                 {Qt::Key_Up, "b.CNF"},   {Qt::Key_Home, "a.cnf"}, {Qt::Key_D, "d.cnf"}};
    QStringList expected;
    for (const auto& step : steps) {
        QTest::keyClick(&files, step.key);
        EXPECT_EQ(files.FileName(), QString::fromLatin1(step.chosen)) << step.chosen;
        EXPECT_EQ(files.currentItem()->text(), files.FileName());
        expected << QString::fromLatin1(step.chosen);
    }
    // One Click per key, in the order pressed.
    EXPECT_EQ(clicks, expected);

    // A new file before the one chosen: read again, the choice stays.
    ASSERT_TRUE(test::WriteBytes(root_ + "/plantillas/c.cnf", "ver 1.1\r\n"));
    // c.cnf shifts d.cnf down a row, yet the choice follows the name and sends no Click.
    files.Refresh();
    EXPECT_EQ(files.FileName(), QStringLiteral("d.cnf"));
    EXPECT_EQ(files.currentItem()->text(), QStringLiteral("d.cnf"));
    EXPECT_EQ(clicks, expected);

    files.SetPath(root_ + "/uno");
    clicks.clear();
    // Taking and giving back the focus makes the next arrow the first of a newly focused list, so
    // in a one-entry list Down stays on solo.cnf and chooses it.
    files.clearFocus();
    files.setFocus();
    QTest::keyClick(&files, Qt::Key_Down);
    EXPECT_EQ(files.FileName(), QStringLiteral("solo.cnf"));
    EXPECT_EQ(clicks, QStringList{"solo.cnf"});
}

// A folder list stands on its folder, between ".." and the first
// sub-folder, and frames no entry: Down chooses the first sub-folder, also
// in a folder just opened, and Up "..". Enter opens the folder chosen and
// with none chosen does nothing, not even pass the key on.
TEST_F(FileListsOnDisk, AFolderListStandsOnItsFolderUntilAFolderIsChosen)
{
    ASSERT_TRUE(QDir().mkpath(root_ + "/uno/solo"));
    ASSERT_TRUE(QDir().mkpath(root_ + "/uno/zeta"));
    DirListBox folders;
    folders.SetPath(root_ + "/uno");
    folders.show();
    folders.activateWindow();
    ASSERT_TRUE(test::WaitFor([&] { return folders.isActiveWindow(); }));
    folders.setFocus();
    // After SetPath no entry is current: the list stands on its own folder.
    EXPECT_FALSE(folders.currentIndex().isValid());
    // Enter with nothing chosen must be accepted, so no parent widget acts on it, and the path
    // stays.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&folders, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the key goes no further";
    EXPECT_EQ(folders.Path(), root_ + "/uno");

    // Down from the folder position chooses the first sub-folder; Return opens it and the index
    // goes back to -1.
    QTest::keyClick(&folders, Qt::Key_Down);
    EXPECT_EQ(folders.List(folders.ListIndex()), root_ + "/uno/solo");
    QTest::keyClick(&folders, Qt::Key_Return);
    EXPECT_EQ(folders.Path(), root_ + "/uno/solo");
    EXPECT_EQ(folders.ListIndex(), -1);
    QTest::keyClick(&folders, Qt::Key_Down); // no sub-folder: nothing to choose
    EXPECT_TRUE(folders.selectedItems().isEmpty());
    // Up chooses ".." and Return opens the parent.
    QTest::keyClick(&folders, Qt::Key_Up);
    QTest::keyClick(&folders, Qt::Key_Return);
    EXPECT_EQ(folders.Path(), root_ + "/uno");

    const struct {
        Qt::Key key;
        const char* chosen; // "" for ".."
    } keys[] = {{Qt::Key_End, "zeta"},      {Qt::Key_Home, ""},   {Qt::Key_Down, "solo"},
                {Qt::Key_PageDown, "zeta"}, {Qt::Key_PageUp, ""}, {Qt::Key_Z, "zeta"}};
    for (const auto& k : keys) {
        QTest::keyClick(&folders, k.key);
        // Each key leaves exactly one entry selected, and it is the current one.
        ASSERT_EQ(folders.selectedItems().size(), 1) << k.key;
        EXPECT_EQ(folders.selectedItems().front(), folders.currentItem()) << k.key;
        const QString name = QString::fromLatin1(k.chosen);
        EXPECT_EQ(folders.currentItem()->text(), name.isEmpty() ? QStringLiteral("..") : name) << k.key;
    }
    // From no choice, End and Page Down.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_PageDown}) {
        folders.SetPath(root_ + "/uno");
        QTest::keyClick(&folders, key);
        EXPECT_EQ(folders.List(folders.ListIndex()), root_ + "/uno/zeta") << key;
    }
}

// Changing drive is a deliberate choice: the keys that would step to the
// next drive open the list instead, and the wheel changes nothing.
TEST_F(FileListsOnDisk, KeysAndWheelOnAClosedDriveListChangeNoDrive)
{
    DriveListBox drive;
    drive.SetDrive(root_);
    int changes = 0;
    QObject::connect(&drive, &DriveListBox::Change, [&] { ++changes; });
    drive.show();
    drive.activateWindow();
    ASSERT_TRUE(test::WaitFor([&] { return drive.isActiveWindow(); }));
    // Each of these keys, including '/', must open the popup rather than step the drive; hidePopup
    // closes it before the next key.
    for (const Qt::Key key :
         {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Slash}) {
        drive.setFocus();
        QTest::keyClick(&drive, key);
        EXPECT_EQ(drive.Drive(), root_) << key;
        EXPECT_TRUE(drive.view()->isVisible()) << key << ": the list opens";
        drive.hidePopup();
    }
    // One notch down (-120) sent straight to the closed box must change nothing.
    QWheelEvent wheel(QPointF(5, 5), drive.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&drive, &wheel);
    EXPECT_EQ(drive.Drive(), root_);
    EXPECT_EQ(changes, 0);

    // Chosen in the open list, the drive changes.
    drive.setFocus();
    // The volumes are listed as "/", root_, otra, so Up inside the open list moves to "/", and
    // Return chooses it with exactly one Change.
    QTest::keyClick(&drive, Qt::Key_Down);
    ASSERT_TRUE(drive.view()->isVisible());
    QTest::keyClick(drive.view(), Qt::Key_Up);
    QTest::keyClick(drive.view(), Qt::Key_Return);
    EXPECT_EQ(drive.Drive(), QStringLiteral("/"));
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace vesdra
