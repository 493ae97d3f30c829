/*
 * Picks the host link's folder from XDG_RUNTIME_DIR or the temp path and creates it if needed. The
 * folder is accepted only after its owner and permissions are checked; FileIn just joins a folder
 * and a name.
 */
#include "hostlink/transport/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates `path` 0700 if it is missing; then it must be this user's own real folder that
// nobody else can enter.
bool makePrivateFolder(const QString& path, QString& error) {
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is not a failure here: an existing path, whether a folder or not, is left to the
    // lstat check below.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("cannot create %1: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat info {};
    // lstat does not follow a symbolic link at the path, so such a link fails S_ISDIR; any group
    // or other permission bit also rejects the folder.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        error = QStringLiteral("%1 is not a folder private to this user").arg(path);
        return false;
    }
    return true;
}

} // namespace

QString TRuntimeFolder::Path(QString* error) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = !runtime.isEmpty() && QDir(runtime).exists()
                               ? runtime + QStringLiteral("/tavimor")
                               : QDir::tempPath() + QStringLiteral("/tavimor-%1").arg(::geteuid());
    QString why;
    if (!makePrivateFolder(folder, why)) {
        if (error)
            *error = why;
        return {};
    }
    return folder;
}

QString TRuntimeFolder::FileIn(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}
