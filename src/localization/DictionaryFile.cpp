/*
 * Lists the dictionary files an executable may use, in order of preference, keeping only those
 * that are regular files and open for reading. Find takes the first of them, and LoadFirst hands
 * each in turn to the engine until one loads.
 */
#include "localization/DictionaryFile.h"

#include "localization/Tolkar2000.h"

#include <QFile>
#include <QFileInfo>

QString TDictionaryFile::DataFolderOf(const QString& executable) {
    const QFileInfo exe(executable);
    // For "/usr/bin/centrova" this gives "/usr/bin/../share/centrova", with the ".." left in the
    // path.
    return exe.absolutePath() + QStringLiteral("/../share/") + exe.completeBaseName();
}

QString TDictionaryFile::Find(const QString& executable, const QString& localeName) {
    return Candidates(executable, localeName).value(0);
}

QStringList TDictionaryFile::Candidates(const QString& executable, const QString& localeName) {
    const QFileInfo exe(executable);
    const QString base = exe.completeBaseName();
    const auto usable = [](const QString& path) {
        QFile file(path);
        return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
    };
    QStringList found;
    const QString beside = exe.absolutePath() + QLatin1Char('/') + base + QStringLiteral(".itl");
    if (usable(beside))
        found << beside;
    const QString folder = DataFolderOf(executable) + QLatin1Char('/') + base + QLatin1Char('_');
    QStringList languages;
    // The C locale names no language, so only English is tried then; for "de_AT" the order is
    // de_AT, de, en.
    if (!localeName.isEmpty() && localeName != QLatin1String("C")) {
        languages << localeName;                                 // de_AT
        languages << localeName.section(QLatin1Char('_'), 0, 0); // de
    }
    languages << QStringLiteral("en");
    for (const QString& language : languages) {
        const QString path = folder + language + QStringLiteral(".itl");
        if (usable(path)) {
            // Folder candidates are compared by canonical path, so a plain locale such as "en", or
            // "en_US", does not list the English file twice.
            const QString canonical = QFileInfo(path).canonicalFilePath();
            if (!found.contains(canonical))
                found << canonical;
        }
    }
    return found;
}

QString TDictionaryFile::LoadFirst(TTolkar2000& engine, const QString& executable,
                                   const QString& localeName) {
    for (const QString& path : Candidates(executable, localeName))
        if (engine.LoadFromFile(path))
            return path;
    return {};
}
