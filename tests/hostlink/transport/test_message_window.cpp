// The local-socket transport and the single-instance lock, in one process: records reach
// the endpoint found by class and name, a reply sent during the handling arrives before the
// send returns, bad frames are refused, a silent receiver costs at most the timeout, and no
// peer holds more connections or bytes than the limits allow. The in-process transport
// keeps the same contract.

#include "hostlink/transport/InProcessTransport.h"
#include "hostlink/transport/InstanceLock.h"
#include "hostlink/transport/MessageWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Creates an endpoint and reports a failed creation as a non-fatal expectation with the error
// text, so it may return null; each caller checks the result with ASSERT_TRUE before using it.
std::unique_ptr<TMessageWindow> open(const QString& cls, const QString& name = {}) {
    QString error;
    auto window = TMessageWindow::Create(cls, name, error);
    EXPECT_TRUE(window) << error.toStdString();
    return window;
}

// Builds a 12-byte frame header: kind, sender and length as three 32-bit little-endian words. For
// example, header(1, 2, 100) gives 01 00 00 00, 02 00 00 00, 64 00 00 00.
QByteArray header(std::int32_t kind, std::int32_t sender, std::uint32_t length) {
    QByteArray out;
    for (std::uint32_t v : {static_cast<std::uint32_t>(kind), static_cast<std::uint32_t>(sender), length})
        for (int i = 0; i < 4; ++i)
            out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

} // namespace

// The folder must have permission bits exactly 0700, so only the owning user can list, create or
// connect to endpoint sockets in it.
TEST(MessageWindow, FolderIsPrivateAndFoundByClassAndName) {
    const QString folder = TMessageWindow::Folder();
    ASSERT_FALSE(folder.isEmpty());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    auto a = open("TestClassA", "Alpha");
    auto b = open("TestClassA", "Beta");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Handle(), 0);
    EXPECT_EQ(TMessageWindow::FindMessageWindow("TestClassA", "Alpha"), a->Handle());
    EXPECT_EQ(TMessageWindow::FindMessageWindow("TestClassA", "Beta"), b->Handle());
    // An unknown name yields handle 0, which Send treats as having no receiver (see the last check
    // of this test).
    EXPECT_EQ(TMessageWindow::FindMessageWindow("TestClassA", "Gamma"), 0);
    EXPECT_TRUE(TMessageWindow::Exists(a->Handle()));

    // The newest of two endpoints with one name is found; closing the older keeps it.
    auto newer = open("TestClassA", "Alpha");
    EXPECT_EQ(TMessageWindow::FindMessageWindow("TestClassA", "Alpha"), newer->Handle());
    const std::int32_t old = a->Handle();
    a.reset();
    // Once its endpoint is destroyed, a handle is gone even though another endpoint with the same
    // class and name still lives.
    EXPECT_FALSE(TMessageWindow::Exists(old));
    EXPECT_EQ(TMessageWindow::FindMessageWindow("TestClassA", "Alpha"), newer->Handle());
    const std::int32_t gone = newer->Handle();
    newer.reset();
    EXPECT_EQ(TMessageWindow::FindMessageWindow("TestClassA", "Alpha"), 0);
    // Sending to a handle whose endpoint is closed reports NoReceiver rather than hanging or
    // failing in some other way.
    EXPECT_EQ(TMessageWindow::Send(gone, 1, 1, QByteArray(8, 0)),
              TMessageWindow::TSendResult::NoReceiver);
    EXPECT_EQ(TMessageWindow::Send(0, 1, 1, QByteArray(8, 0)),
              TMessageWindow::TSendResult::NoReceiver);
}

TEST(MessageWindow, SocketLeftByAnEndedProcessIsNotAlive) {
    // A bound socket whose owner closed it without removing the file refuses connections.
    const QString path = TMessageWindow::Folder() + "/w00000005";
    QFile::remove(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // sun_path needs room for the path and a terminating zero; the zero-initialised address
    // supplies that zero after the copy.
    ASSERT_LT(static_cast<std::size_t>(native.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    // Binding creates the socket file. Closing the descriptor without unlinking leaves a file that
    // nothing listens on.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    EXPECT_TRUE(QFile::exists(path));
    // Exists and Send must try a connection instead of trusting that the file is present.
    EXPECT_FALSE(TMessageWindow::Exists(5));
    EXPECT_EQ(TMessageWindow::Send(5, 1, 1, QByteArray(8, 0)),
              TMessageWindow::TSendResult::NoReceiver);
    QFile::remove(path);
}

TEST(MessageWindow, RecordsArriveAndAReplyIsServedBeforeTheSendReturns) {
    auto requester = open("TestRequester");
    auto answerer = open("TestAnswerer");
    ASSERT_TRUE(requester && answerer);
    std::vector<TMessageWindow::TReceived> atRequester;
    // Returning true tells the sender the record was accepted; returning false produces Rejected.
    requester->OnReceive = [&](const TMessageWindow::TReceived& r) {
        atRequester.push_back(r);
        return true;
    };
    TMessageWindow::TReceived atAnswerer;
    answerer->OnReceive = [&](const TMessageWindow::TReceived& r) {
        atAnswerer = r;
        // Answers back before returning, as a host does.
        EXPECT_EQ(TMessageWindow::Send(r.Sender, answerer->Handle(), 4097, "reply-of-" + r.Record),
                  TMessageWindow::TSendResult::Delivered);
        return true;
    };
    // The explicit length of 15 covers 8 leading binary bytes plus the 7 bytes of "payload".
    const QByteArray record = QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08payload", 15);
    EXPECT_EQ(TMessageWindow::Send(answerer->Handle(), requester->Handle(), 4100, record),
              TMessageWindow::TSendResult::Delivered);
    EXPECT_EQ(atAnswerer.Kind, 4100);
    EXPECT_EQ(atAnswerer.Sender, requester->Handle());
    EXPECT_EQ(atAnswerer.Record, record);
    ASSERT_EQ(atRequester.size(), 1u); // already there when the send returned
    EXPECT_EQ(atRequester[0].Kind, 4097);
    EXPECT_EQ(atRequester[0].Record, "reply-of-" + record);

    // A receiver that refuses the record says so; an empty record is carried as it is.
    answerer->OnReceive = [](const TMessageWindow::TReceived& r) { return r.Record.size() >= 8; };
    // Sender handle 1 need not belong to a live endpoint; it is only carried in the header.
    EXPECT_EQ(TMessageWindow::Send(answerer->Handle(), 1, 4096, QByteArray(7, 'x')),
              TMessageWindow::TSendResult::Rejected);
    EXPECT_EQ(TMessageWindow::Send(answerer->Handle(), 1, 4096, QByteArray()),
              TMessageWindow::TSendResult::Rejected);

    // A large record arrives whole.
    QByteArray big(3 * 1024 * 1024, 'b');
    QByteArray seen;
    answerer->OnReceive = [&](const TMessageWindow::TReceived& r) {
        seen = r.Record;
        return true;
    };
    EXPECT_EQ(TMessageWindow::Send(answerer->Handle(), 1, 1, big),
              TMessageWindow::TSendResult::Delivered);
    EXPECT_EQ(seen, big);
}

TEST(MessageWindow, BadFramesAreNotDelivered) {
    auto endpoint = open("TestFrames");
    ASSERT_TRUE(endpoint);
    int deliveries = 0;
    endpoint->OnReceive = [&](const TMessageWindow::TReceived&) {
        ++deliveries;
        return true;
    };
    // Same naming rule as above: handle 26 would give w0000001a. The unsigned cast keeps the hex
    // digits free of a sign.
    const QString path = TMessageWindow::Folder() +
                         QStringLiteral("/w%1").arg(static_cast<std::uint32_t>(endpoint->Handle()), 8, 16, QLatin1Char('0'));

    // A length beyond the limit is refused at once.
    QLocalSocket huge;
    huge.connectToServer(path);
    ASSERT_TRUE(huge.waitForConnected(2000));
    // A length one past MaxRecordBytes must be refused from the header alone. The wait accepts
    // either a reply byte or a closed connection, and the reply is checked to be a single zero
    // byte.
    huge.write(header(1, 2, TMessageWindow::MaxRecordBytes + 1));
    QTRY_VERIFY_WITH_TIMEOUT(huge.bytesAvailable() > 0 || huge.state() != QLocalSocket::ConnectedState, 5000);
    EXPECT_EQ(huge.readAll(), QByteArray(1, '\0'));

    // A frame that announces more than arrives is dropped when its connection closes.
    QLocalSocket cut;
    cut.connectToServer(path);
    ASSERT_TRUE(cut.waitForConnected(2000));
    // The header announces 100 body bytes but only 10 follow. The short wait lets the endpoint
    // buffer them before the peer disconnects, so the partial frame must be discarded, not
    // delivered.
    cut.write(header(1, 2, 100) + QByteArray(10, 'x'));
    cut.flush();
    QTest::qWait(50);
    cut.disconnectFromServer();
    QTest::qWait(100);
    EXPECT_EQ(deliveries, 0);

    // A header cut in two pieces still counts.
    QLocalSocket split;
    split.connectToServer(path);
    ASSERT_TRUE(split.waitForConnected(2000));
    // This is a 20-byte frame: a 12-byte header with an 8-byte body. The split after 5 bytes falls
    // inside the header, and the wait makes the two pieces arrive as separate reads.
    const QByteArray frame = header(7, 9, 8) + QByteArray(8, 's');
    split.write(frame.left(5));
    split.flush();
    QTest::qWait(50);
    split.write(frame.mid(5));
    // QTRY polls the event loop, which is where the endpoint reads this connection, until the
    // delivery shows up.
    QTRY_COMPARE_WITH_TIMEOUT(deliveries, 1, 5000);
}

TEST(MessageWindow, SilentReceiverCountsAsNoAnswer) {
    const QString path = TMessageWindow::Folder() + "/w00000006";
    // A stale file at this path would make listen fail.
    QFile::remove(path);
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(path));
    // The server accepts the connection but never reads or answers, so Send must give up after its
    // 300 ms timeout and report NoAnswer.
    EXPECT_EQ(TMessageWindow::Send(6, 1, 1, QByteArray(8, 0), 300),
              TMessageWindow::TSendResult::NoAnswer);
}

// Waits, at most `ms`, until `done` holds, serving events meanwhile.
template <typename F>
bool eventually(F done, int ms = 5000) {
    // The helper polls every 10 ms through qWait so that events keep being processed, including
    // the endpoint's own socket handling on this thread. It checks done() once more at the end, so
    // a condition that becomes true exactly at expiry still counts.
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
    return done();
}

std::unique_ptr<QLocalSocket> connectTo(const TMessageWindow& endpoint) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(TMessageWindow::SocketPath(TMessageWindow::Folder(), endpoint.Handle()));
    EXPECT_TRUE(socket->waitForConnected(2000));
    return socket;
}

TEST(MessageWindow, IdleAndSurplusConnectionsAreClosed) {
    // The defaults are 64 connections and 10000 ms idle time. The test lowers both so that
    // eviction happens quickly.
    EXPECT_EQ(TMessageWindow::TLimits{}.Connections, 64);
    EXPECT_EQ(TMessageWindow::TLimits{}.IdleMs, 10000);
    auto endpoint = open("TestLimits");
    ASSERT_TRUE(endpoint);
    int deliveries = 0;
    endpoint->OnReceive = [&](const TMessageWindow::TReceived&) { return ++deliveries > 0; };
    // The limits are given in the order connections, idle milliseconds, unfinished bytes: here 3
    // connections and 300 ms, with the byte limit left at its maximum.
    endpoint->SetLimits({3, 300, TMessageWindow::MaxUnfinishedBytes});

    // Three are held; the fourth and the fifth each close the one waiting longest.
    std::vector<std::unique_ptr<QLocalSocket>> peers;
    for (int i = 0; i < 5; ++i) {
        peers.push_back(connectTo(*endpoint));
        // Three bytes are fewer than the 12-byte header, so no connection ever completes a frame.
        peers.back()->write("abc", 3); // never a whole frame
        peers.back()->flush();
    }
    const auto closed = [&] {
        int n = 0;
        for (auto& p : peers)
            n += p->state() == QLocalSocket::UnconnectedState ? 1 : 0;
        return n;
    };
    // With five connections and room for three, the two oldest (peers 0 and 1) must be the ones
    // closed, and the newest must survive.
    ASSERT_TRUE(eventually([&] { return endpoint->ConnectionCount() == 3 && closed() >= 2; }));
    EXPECT_EQ(peers[0]->state(), QLocalSocket::UnconnectedState);
    EXPECT_EQ(peers[1]->state(), QLocalSocket::UnconnectedState);
    EXPECT_EQ(peers[4]->state(), QLocalSocket::ConnectedState);
    // The three that said nothing whole are closed after the idle limit.
    ASSERT_TRUE(eventually([&] { return closed() == 5; }));
    EXPECT_TRUE(eventually([&] { return endpoint->ConnectionCount() == 0; }));
    EXPECT_EQ(endpoint->UnfinishedBytes(), 0);
    EXPECT_EQ(deliveries, 0);
    // Afterwards records arrive as before.
    EXPECT_EQ(TMessageWindow::Send(endpoint->Handle(), 1, 1, QByteArray(8, 0)),
              TMessageWindow::TSendResult::Delivered);
    EXPECT_EQ(deliveries, 1);
}

// A peer of the same user that holds a thousand silent connections (from a thread, with plain
// blocking connects, as another process would) does not keep a record from being delivered.
TEST(MessageWindow, ARecordGetsThroughWhileAThousandIdleConnectionsAreHeld) {
    auto endpoint = open("TestCrowd");
    ASSERT_TRUE(endpoint);
    int deliveries = 0;
    endpoint->OnReceive = [&](const TMessageWindow::TReceived&) { return ++deliveries > 0; };
    const QByteArray path =
        QFile::encodeName(TMessageWindow::SocketPath(TMessageWindow::Folder(), endpoint->Handle()));
    // This is far more than MaxConnections, yet every connect is expected to succeed, so the
    // endpoint must keep accepting and closing surplus connections instead of letting the listen
    // queue fill.
    constexpr int crowd = 1000;
    std::vector<int> held;
    std::atomic<bool> done{false};
    // The connects run on their own thread because the endpoint accepts on this thread's event
    // loop. Blocking connects here would stall that loop, so this thread spins eventually() while
    // waiting.
    std::thread peer([&] {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The copy is capped one byte short of sun_path so the zeroed address keeps a terminating
        // zero.
        std::memcpy(address.sun_path, path.constData(),
                    std::min<std::size_t>(path.size(), sizeof address.sun_path - 1));
        for (int i = 0; i < crowd; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0)
                break;
            // A blocking connect waits while the listening queue is full; a bounded wait.
            timeval limit{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                ::close(fd);
                break;
            }
            held.push_back(fd);
        }
        done = true;
    });
    EXPECT_TRUE(eventually([&] { return done.load(); }, 60000));
    peer.join();
    EXPECT_EQ(static_cast<int>(held.size()), crowd);
    // Only MaxConnections of the thousand remain held by the endpoint; the rest have been closed
    // from its side.
    EXPECT_EQ(endpoint->ConnectionCount(), TMessageWindow::MaxConnections);

    // Even while full, the endpoint must make room for a new sender within the 1000 ms timeout.
    EXPECT_EQ(TMessageWindow::Send(endpoint->Handle(), 1, 1, QByteArray(8, 0), 1000),
              TMessageWindow::TSendResult::Delivered);
    EXPECT_EQ(deliveries, 1);
    for (int fd : held)
        ::close(fd);
    EXPECT_TRUE(eventually([&] { return endpoint->ConnectionCount() == 0; }));
}

TEST(MessageWindow, UnfinishedFramesAreBounded) {
    // The default byte limit must fit at least one largest record plus its 12-byte header, so a
    // single legitimate frame is never cut off.
    EXPECT_GE(TMessageWindow::MaxUnfinishedBytes, qint64{TMessageWindow::MaxRecordBytes} + 12);
    auto endpoint = open("TestBytes");
    ASSERT_TRUE(endpoint);
    endpoint->OnReceive = [](const TMessageWindow::TReceived&) { return true; };
    // 100 KiB is 102400 bytes.
    constexpr qint64 limit = 100 * 1024;
    endpoint->SetLimits({64, 10000, limit});
    // Two peers announce a megabyte each and send 60 KB of it: the one that goes past the
    // limit is closed, the other is kept.
    auto first = connectTo(*endpoint);
    auto second = connectTo(*endpoint);
    // The first peer buffers 12 + 61440 = 61452 bytes of an announced 1 MiB frame.
    first->write(header(1, 2, 1024 * 1024) + QByteArray(60 * 1024, 'a'));
    // The test waits until the first peer's bytes are counted, so the second peer is the one that
    // crosses the limit.
    ASSERT_TRUE(eventually([&] { return endpoint->UnfinishedBytes() >= 60 * 1024; }));
    // Adding another 61452 bytes brings the total to 122904, above 102400, so this connection is
    // closed and the first is kept.
    second->write(header(1, 2, 1024 * 1024) + QByteArray(60 * 1024, 'b'));
    ASSERT_TRUE(eventually([&] { return second->state() == QLocalSocket::UnconnectedState; }));
    EXPECT_LE(endpoint->UnfinishedBytes(), limit);
    EXPECT_EQ(first->state(), QLocalSocket::ConnectedState);
    EXPECT_EQ(endpoint->ConnectionCount(), 1);
    // Aborting the first peer must release its buffered bytes, bringing the count back to 0.
    first->abort();
    EXPECT_TRUE(eventually([&] { return endpoint->ConnectionCount() == 0; }));
    EXPECT_EQ(endpoint->UnfinishedBytes(), 0);
}

TEST(InProcessTransport, SameContractWithinOneProcess) {
    TInProcessTransport transport;
    QString error;
    // Endpoints start unpublished, so Find cannot see the answerer until Publish names it.
    auto requester = transport.Open(error);
    auto answerer = transport.Open(error);
    ASSERT_TRUE(requester && answerer);
    EXPECT_NE(requester->Handle(), answerer->Handle());
    EXPECT_EQ(transport.Find("Cls", "Name"), 0);
    ASSERT_TRUE(answerer->Publish("Cls", "Name", error));
    EXPECT_EQ(transport.Find("Cls", "Name"), answerer->Handle());
    EXPECT_TRUE(transport.Exists(answerer->Handle()));

    QByteArray replied;
    requester->OnReceive = [&](const TMessageEndpoint::TReceived& r) {
        replied = r.Record;
        return true;
    };
    answerer->OnReceive = [&](const TMessageEndpoint::TReceived& r) {
        // The reply is sent from inside the handler, exactly as in the socket test, and must reach
        // the requester before the outer Send returns.
        transport.Send(r.Sender, answerer->Handle(), 4097, "re:" + r.Record);
        // The handler refuses kind 13, which the sender sees as Rejected.
        return r.Kind != 13;
    };
    EXPECT_EQ(transport.Send(answerer->Handle(), requester->Handle(), 4100, "q"),
              TMessageTransport::TSendResult::Delivered);
    EXPECT_EQ(replied, "re:q"); // before the send returned
    EXPECT_EQ(transport.Send(answerer->Handle(), requester->Handle(), 13, "q"),
              TMessageTransport::TSendResult::Rejected);

    const std::int32_t gone = answerer->Handle();
    // Destroying the endpoint removes both its handle and its published name.
    answerer.reset();
    EXPECT_FALSE(transport.Exists(gone));
    EXPECT_EQ(transport.Find("Cls", "Name"), 0);
    EXPECT_EQ(transport.Send(gone, requester->Handle(), 1, "x"),
              TMessageTransport::TSendResult::NoReceiver);
}

TEST(InstanceLock, OneHolderAtATime) {
    TInstanceLock::TState state;
    QString error;
    auto first = TInstanceLock::TryAcquire("TV_test_lock", state, error);
    ASSERT_EQ(state, TInstanceLock::TState::Acquired) << error.toStdString();
    ASSERT_TRUE(first);
    EXPECT_NE(first->Handle(), 0);
    // A second acquisition is refused with HeldElsewhere even from the same process, as long as
    // the first holder is alive.
    auto second = TInstanceLock::TryAcquire("TV_test_lock", state, error);
    EXPECT_EQ(state, TInstanceLock::TState::HeldElsewhere);
    EXPECT_FALSE(second);
    first.reset();
    // Releasing the first holder by resetting it lets the lock be taken again.
    auto third = TInstanceLock::TryAcquire("TV_test_lock", state, error);
    EXPECT_EQ(state, TInstanceLock::TState::Acquired);
    // PathOf prefixes "lock-" and turns "/" and space into "_" while keeping letters, "_" and ".",
    // so the name cannot leave the folder.
    EXPECT_EQ(TInstanceLock::PathOf("/f", "TV_a/b c.x"), "/f/lock-TV_a_b_c.x");
}
