#include "localization/DictionaryFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

QString TDictionaryFile::DataFolderOf(const QString& executable) {
    const QFileInfo exe(executable);
    return exe.absolutePath() + QStringLiteral("/../share/") + exe.completeBaseName();
}

QString TDictionaryFile::Find(const QString& executable, const QString& localeName) {
    const QFileInfo exe(executable);
    const QString base = exe.completeBaseName();
    const auto usable = [](const QString& path) {
        QFile file(path);
        return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
    };
    const QString beside = exe.absolutePath() + QLatin1Char('/') + base + QStringLiteral(".itl");
    if (usable(beside))
        return beside;
    const QString folder = DataFolderOf(executable) + QLatin1Char('/') + base + QLatin1Char('_');
    QStringList candidates;
    if (!localeName.isEmpty() && localeName != QLatin1String("C")) {
        candidates << localeName;                                 // de_AT
        candidates << localeName.section(QLatin1Char('_'), 0, 0); // de
    }
    candidates << QStringLiteral("en");
    for (const QString& language : candidates) {
        const QString path = folder + language + QStringLiteral(".itl");
        if (usable(path))
            return QFileInfo(path).canonicalFilePath();
    }
    return {};
}
