/*
 * Tracks whether a screen reader is listening on the accessibility bus and calls changed when that
 * answer changes. It asks the session bus for the accessibility bus's address and opens a
 * connection under a fixed name. It subscribes to the registry's listener signals and queries the
 * registered events, passing the list to IsScreenReaderAmong. At start both questions block for at
 * most kStartAnswerMs, so an answer that arrives in time is decided before the constructor
 * returns; later questions are asynchronous. A settle timer merges bursts of listener signals into
 * one query, and a newly registered accessibility bus leads to a fresh connection.
 */
#include "base/qt/screen_reader_watch.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include "base/screen_reader.h"

namespace base {
namespace {

const char* const kRegistry = "org.a11y.atspi.Registry";
const char* const kRegistryPath = "/org/a11y/atspi/registry";
const char* const kConnectionName = "geometrie-accessibility-watch";
// The longest the start waits for an answer; later questions never wait.
constexpr int kStartAnswerMs = 300;
// Listener signals arriving within this many milliseconds of each other lead to a single query.
constexpr int kSettleMs = 100;

// Reads the reply's array of (client, event) string pairs; an error reply or one without arguments
// gives an empty list.
std::vector<RegisteredListener> Listeners(const QDBusMessage& reply) {
  std::vector<RegisteredListener> listeners;
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return listeners;
  const auto argument = reply.arguments().first().value<QDBusArgument>();
  argument.beginArray();
  while (!argument.atEnd()) {
    QString client, event;
    argument.beginStructure();
    argument >> client >> event;
    argument.endStructure();
    listeners.emplace_back(client.toStdString(), event.toStdString());
  }
  argument.endArray();
  return listeners;
}

}  // namespace

ScreenReaderWatch::ScreenReaderWatch(std::function<void(bool)> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, [this] { Query(false); });
  QDBusConnection session = QDBusConnection::sessionBus();
  // Without a session bus, bus_ is never set, so no query runs and changed is never called.
  if (!session.isConnected()) return;  // no desktop session: no screen reader
  // The accessibility bus may come up after the program (a screen reader started later).
  bus_watcher_ = new QDBusServiceWatcher("org.a11y.Bus", session,
                                         QDBusServiceWatcher::WatchForRegistration, this);
  connect(bus_watcher_, &QDBusServiceWatcher::serviceRegistered, this,
          [this] { ConnectToAccessibilityBus(false); });
  // Blocks at start; a later registration of the bus takes the asynchronous path.
  ConnectToAccessibilityBus(true);
}

ScreenReaderWatch::~ScreenReaderWatch() {
  // A named connection stays registered with Qt until it is disconnected by name.
  if (bus_) QDBusConnection::disconnectFromBus(kConnectionName);
}

void ScreenReaderWatch::ConnectToAccessibilityBus(bool wait) {
  const QDBusMessage ask =
      QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
  const auto connect_to = [this, wait](const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
    const QString address = reply.arguments().first().toString();
    // The old connection is dropped first, because connectToBus would otherwise hand back the
    // existing one under the same name.
    if (bus_) QDBusConnection::disconnectFromBus(kConnectionName);
    bus_ = QDBusConnection::connectToBus(address, kConnectionName);
    if (!bus_->isConnected()) {
      // A failed connection leaves bus_ empty, so Query does nothing until the bus registers
      // again.
      bus_.reset();
      return;
    }
    for (const char* signal : {"EventListenerRegistered", "EventListenerDeregistered"}) {
      // The empty service name matches these signals from whichever sender emits them.
      bus_->connect(QString(), kRegistryPath, kRegistry, signal, this, SLOT(ListenersChanged()));
    }
    Query(wait);
  };
  if (wait) {
    connect_to(QDBusConnection::sessionBus().call(ask, QDBus::Block, kStartAnswerMs));
    return;
  }
  // The watcher is a child of this object, so it is freed with the watch even if no reply ever
  // comes.
  auto* pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [pending, connect_to] {
    connect_to(pending->reply());
    pending->deleteLater();
  });
}

// start() restarts a running timer, so each new signal pushes the query back by kSettleMs.
void ScreenReaderWatch::ListenersChanged() { settle_.start(); }

void ScreenReaderWatch::Query(bool wait) {
  if (!bus_) return;
  const QDBusMessage ask =
      QDBusMessage::createMethodCall(kRegistry, kRegistryPath, kRegistry, "GetRegisteredEvents");
  if (wait) {
    // A timed-out or failed call gives an error reply, so the decision is made from an empty list.
    Decide(IsScreenReaderAmong(Listeners(bus_->call(ask, QDBus::Block, kStartAnswerMs))));
    return;
  }
  auto* pending = new QDBusPendingCallWatcher(bus_->asyncCall(ask), this);
  connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending] {
    const QDBusMessage reply = pending->reply();
    pending->deleteLater();
    // A later query that fails changes nothing, and the previous answer stands.
    if (reply.type() == QDBusMessage::ReplyMessage) Decide(IsScreenReaderAmong(Listeners(reply)));
  });
}

void ScreenReaderWatch::Decide(bool listening) {
  // Repeated answers are dropped, so changed hears only transitions.
  if (listening == listening_) return;
  listening_ = listening;
  if (changed_) changed_(listening);
}

}  // namespace base
