/*
 * Delivers messages between endpoints inside one process. Open hands out endpoints with rising
 * handles and records them by handle. Publish adds a class-and-name key that Find resolves, and
 * Send calls the target's receive handler directly, on the caller's stack. An endpoint's
 * destructor removes its handle and every name that points at it, so Exists and Find stop seeing
 * it once it is gone.
 */
#include "hostlink/transport/InProcessTransport.h"

class TInProcessTransport::TEndpoint : public TMessageEndpoint {
public:
    TEndpoint(TInProcessTransport& owner, std::int32_t value) : transport(owner) {
        handle = value;
    }
    ~TEndpoint() override {
        transport.endpoints.erase(handle);
        // The names are scanned rather than looked up, since one handle may be published under
        // several keys.
        for (auto it = transport.names.begin(); it != transport.names.end();)
            it = it->second == handle ? transport.names.erase(it) : std::next(it);
    }
    bool Publish(const QString& className, const QString& windowName, QString&) override {
        // A later Publish of the same class and name takes the key over.
        transport.names[className + QLatin1Char('\n') + windowName] = handle;
        return true;
    }

private:
    TInProcessTransport& transport;
};

TInProcessTransport::~TInProcessTransport() = default;

std::unique_ptr<TMessageEndpoint> TInProcessTransport::Open(QString& error) {
    // Handles are never reused, so once 0x7FFFFFFE has been handed out every Open fails.
    if (lastHandle == 0x7FFFFFFE) {
        error = QStringLiteral("no free endpoint handle");
        return nullptr;
    }
    auto endpoint = std::make_unique<TEndpoint>(*this, ++lastHandle);
    endpoints[endpoint->Handle()] = endpoint.get();
    return endpoint;
}

std::int32_t TInProcessTransport::Find(const QString& className, const QString& windowName) {
    const auto it = names.find(className + QLatin1Char('\n') + windowName);
    return it == names.end() ? 0 : it->second;
}

bool TInProcessTransport::Exists(std::int32_t handle) {
    return endpoints.count(handle) != 0;
}

TInProcessTransport::TSendResult TInProcessTransport::Send(std::int32_t target,
                                                           std::int32_t sender,
                                                           std::int32_t kind,
                                                           const QByteArray& record, int) {
    const auto it = endpoints.find(target);
    // An oversized record is reported like an unknown target.
    if (it == endpoints.end() ||
        static_cast<std::uint64_t>(record.size()) > TMessageEndpoint::MaxRecordBytes)
        return TSendResult::NoReceiver;
    // A copy: the handler may close the endpoint it runs on.
    const TMessageEndpoint::TReceiveHandler handler = it->second->OnReceive;
    if (!handler)
        return TSendResult::Rejected;
    TMessageEndpoint::TReceived received;
    received.Kind = kind;
    received.Sender = sender;
    received.Record = record;
    return handler(received) ? TSendResult::Delivered : TSendResult::Rejected;
}
