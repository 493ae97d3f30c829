// The dictionary a program finds: beside it first, then in its data folder by language.

#include "localization/DictionaryFile.h"
#include "localization/ItlDictionary.h"
#include "localization/Tolkar2000.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// bin and share/lesson under one temporary root give the program's folder and its data folder side
// by side.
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
    // With no dictionary anywhere, Find returns an empty string.
    EXPECT_EQ(TDictionaryFile::Find(exe, "de_DE"), "");
    touch(share + "/lesson_en.itl");
    // Only the English file exists, so it answers for de_DE; files in the data folder come back as
    // canonical paths.
    EXPECT_EQ(TDictionaryFile::Find(exe, "de_DE"),
              QFileInfo(share + "/lesson_en.itl").canonicalFilePath());
    touch(share + "/lesson_de.itl");
    EXPECT_EQ(TDictionaryFile::Find(exe, "de_DE"),
              QFileInfo(share + "/lesson_de.itl").canonicalFilePath());
    // The "C" locale falls back to English.
    EXPECT_EQ(TDictionaryFile::Find(exe, "C"),
              QFileInfo(share + "/lesson_en.itl").canonicalFilePath());
    touch(share + "/lesson_de_AT.itl");
    // A file for the full language and region (de_AT) is preferred over the one for the language
    // alone.
    EXPECT_EQ(TDictionaryFile::Find(exe, "de_AT"),
              QFileInfo(share + "/lesson_de_AT.itl").canonicalFilePath());
    // An extension is replaced; the file beside the program always wins.
    touch(bin + "/lesson.itl");
    // The file beside the program is returned as built from the program's path, not made
    // canonical.
    EXPECT_EQ(TDictionaryFile::Find(exe, "de_AT"), bin + "/lesson.itl");
    EXPECT_EQ(TDictionaryFile::Find(bin + "/lesson.exe", "de"), bin + "/lesson.itl");

    // One of more entries than a dictionary may hold is passed over like an unreadable one.
    QFile huge(bin + "/lesson.itl");
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // MaxEntries + 1 empty entries put the beside file one entry over the limit.
    huge.write(QByteArray("|$$").repeated(static_cast<qsizetype>(TItlDictionary::MaxEntries) + 1));
    huge.close();
    QFile german(share + "/lesson_de.itl");
    ASSERT_TRUE(german.open(QIODevice::WriteOnly));
    german.write("[Exit]=Beenden|$$");
    german.close();
    TTolkar2000 engine;
    testing::internal::CaptureStderr();
    // LoadFirst skips the refused file, reports it on stderr and loads the German one from the
    // data folder.
    EXPECT_EQ(TDictionaryFile::LoadFirst(engine, exe, "de_DE"),
              QFileInfo(share + "/lesson_de.itl").canonicalFilePath());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("lesson.itl holds more than"),
              std::string::npos);
    EXPECT_EQ(engine.Translate("Exit"), "Beenden");
}
