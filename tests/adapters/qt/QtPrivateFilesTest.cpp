// The app's folders are the user's alone, whatever the umask it was started with.
#include "adapters/qt/QtPrivateFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(QtPrivateFiles, EveryFolderItMakesIsPrivateUnderAnOpenUmask) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const mode_t before = ::umask(0);
    const QString deep = scratch.path() + QStringLiteral("/one/two/three");
    const bool made = QtMakePrivateFolder(deep);
    ::umask(before);
    ASSERT_TRUE(made);
    for (const QString& folder :
         {QStringLiteral("/one"), QStringLiteral("/one/two"), QStringLiteral("/one/two/three")}) {
        SCOPED_TRACE(folder.toStdString());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(scratch.path() + folder).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    // A folder already there is made private; its parents that were there are left alone
    EXPECT_TRUE(QtMakePrivateFolder(deep));
    EXPECT_FALSE(QtMakePrivateFolder(scratch.path() + QStringLiteral("/one/two/three/\0x")));
}
