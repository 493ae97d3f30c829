/*
 * Maps a lock name to a file in the runtime folder and holds an exclusive, non-blocking flock on
 * it for as long as the returned object lives. TryAcquire sets `state` to Failed first, so every
 * early return reports Failed unless it is later set to HeldElsewhere or Acquired. The destructor
 * closes the descriptor, which releases the lock.
 */
#include "hostlink/transport/InstanceLock.h"

#include "hostlink/transport/RuntimeFolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString TInstanceLock::PathOf(const QString& folder, const QString& name) {
    QString safe = name;
    // Each character outside the plain set is replaced one for one, so "a/b c" becomes "a_b_c"; no
    // '/' survives, but distinct names such as "a/b" and "a_b" share one file.
    for (QChar& c : safe) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('-');
        if (!plain)
            c = QLatin1Char('_');
    }
    return TRuntimeFolder::FileIn(folder, QStringLiteral("lock-") + safe);
}

std::unique_ptr<TInstanceLock> TInstanceLock::TryAcquire(const QString& name, TState& state,
                                                         QString& error) {
    state = TState::Failed;
    const QString folder = TRuntimeFolder::Path(&error);
    if (folder.isEmpty())
        return nullptr;
    const QByteArray path = QFile::encodeName(PathOf(folder, name));
    // Close-on-exec: a program this instance starts must not inherit the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = QStringLiteral("cannot open %1: %2")
                    .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    int result = -1;
    for (int attempt = 0; attempt < 8; ++attempt) { // only interruptions are tried again
        result = ::flock(fd, LOCK_EX | LOCK_NB);
        if (result == 0 || errno != EINTR)
            break;
    }
    if (result != 0) {
        // errno is saved first because close may overwrite it.
        const int why = errno;
        ::close(fd);
        // EWOULDBLOCK means another open file description holds the lock; this is an expected
        // outcome, so `error` is left untouched.
        if (why == EWOULDBLOCK) {
            state = TState::HeldElsewhere;
            return nullptr;
        }
        error = QStringLiteral("cannot lock %1: %2")
                    .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(why)));
        return nullptr;
    }
    state = TState::Acquired;
    return std::unique_ptr<TInstanceLock>(new TInstanceLock(fd));
}

TInstanceLock::~TInstanceLock() {
    ::close(fd); // frees the lock
}
