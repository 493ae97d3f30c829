// The dictionary a program finds: beside it first, then in its data folder by language.

#include "localization/DictionaryFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

TEST(DictionaryFile, DictionaryBesideTheProgramThenTheDataFolder) {
    QTemporaryDir root;
    const QString bin = root.path() + "/bin";
    const QString share = root.path() + "/share/lesson";
    QDir().mkpath(bin);
    QDir().mkpath(share);
    const QString exe = bin + "/lesson";
    auto touch = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(TDictionaryFile::Find(exe, "de_DE"), "");
    touch(share + "/lesson_en.itl");
    EXPECT_EQ(TDictionaryFile::Find(exe, "de_DE"),
              QFileInfo(share + "/lesson_en.itl").canonicalFilePath());
    touch(share + "/lesson_de.itl");
    EXPECT_EQ(TDictionaryFile::Find(exe, "de_DE"),
              QFileInfo(share + "/lesson_de.itl").canonicalFilePath());
    EXPECT_EQ(TDictionaryFile::Find(exe, "C"),
              QFileInfo(share + "/lesson_en.itl").canonicalFilePath());
    touch(share + "/lesson_de_AT.itl");
    EXPECT_EQ(TDictionaryFile::Find(exe, "de_AT"),
              QFileInfo(share + "/lesson_de_AT.itl").canonicalFilePath());
    // An extension is replaced; the file beside the program always wins.
    touch(bin + "/lesson.itl");
    EXPECT_EQ(TDictionaryFile::Find(exe, "de_AT"), bin + "/lesson.itl");
    EXPECT_EQ(TDictionaryFile::Find(bin + "/lesson.exe", "de"), bin + "/lesson.itl");
}
