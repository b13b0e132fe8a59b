#include "braille/brlapi/brlapi_link.h"

#include <brlapi.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <optional>
#include <thread>

#include "base/cp1250.h"

namespace braille {

namespace {

using Clock = std::chrono::steady_clock;

// How long one BrlAPI call may take before its connection is given up.
constexpr auto kCallLimit = std::chrono::seconds(3);
constexpr auto kFirstPause = std::chrono::seconds(1);
constexpr auto kLongestPause = std::chrono::seconds(30);

// Set by the exception handler of the thread's connection: a BrlAPI error
// packet arrived. The library's own handler would end the process.
thread_local bool connection_failed = false;

void BRLAPI_STDCALL NoteException(brlapi_handle_t*, int, brlapi_packetType_t, const void*,
                                  size_t) {
  connection_failed = true;
}

std::optional<Key> KeyOf(brlapi_keyCode_t code) {
  if ((code & BRLAPI_KEY_TYPE_MASK) != BRLAPI_KEY_TYPE_CMD) return std::nullopt;
  const brlapi_keyCode_t block = code & BRLAPI_KEY_CMD_BLK_MASK;
  const int argument = static_cast<int>(code & BRLAPI_KEY_CMD_ARG_MASK);
  if (block == BRLAPI_KEY_CMD_ROUTE) return Key{KeyKind::kRoute, argument};
  switch (code & BRLAPI_KEY_CODE_MASK) {
    case BRLAPI_KEY_CMD_LNUP: return Key{KeyKind::kLineUp};
    case BRLAPI_KEY_CMD_LNDN: return Key{KeyKind::kLineDown};
    case BRLAPI_KEY_CMD_TOP: return Key{KeyKind::kTop};
    case BRLAPI_KEY_CMD_BOT: return Key{KeyKind::kBottom};
    case BRLAPI_KEY_CMD_FWINLT: return Key{KeyKind::kPanLeft};
    case BRLAPI_KEY_CMD_FWINRT: return Key{KeyKind::kPanRight};
    default: return std::nullopt;
  }
}

// The display's text comes from the core's cp1250, so nothing is lost on the way back.
std::wstring Wide(const std::string& utf8) {
  std::wstring wide;
  for (const char c : text::Utf8ToCp1250(utf8)) {
    wide += static_cast<wchar_t>(text::Cp1250ToCodePoint(static_cast<unsigned char>(c)));
  }
  return wide;
}

}  // namespace

struct BrlapiLink::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::function<void(Key)> on_key;
  std::function<void()> on_connected;
  int wake_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  bool stopping = false;
  // The newest text for the display.
  std::string text;
  int cursor = -1;
  std::uint64_t version = 0;
  std::atomic<int> cells{0};
  bool left = false;  // the display is given to another client
  // The connection that is alive; older ones were given up.
  std::uint64_t generation = 0;
  // A BrlAPI call in progress, for the watchdog.
  bool busy = false;
  std::uint64_t busy_generation = 0;
  Clock::time_point busy_since;

  bool Current(std::uint64_t mine) {
    std::lock_guard lock(mutex);
    return !stopping && generation == mine;
  }
  void Busy(std::uint64_t mine, bool now) {
    {
      std::lock_guard lock(mutex);
      if (generation != mine) return;
      busy = now;
      busy_generation = mine;
      busy_since = Clock::now();
    }
    changed.notify_all();
  }
  // Sleeps for the pause unless the link stops or the connection is given up.
  void Pause(std::uint64_t mine, Clock::duration pause) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, pause, [&] { return stopping || generation != mine; });
  }
  // The callbacks, taken under the lock: the link may be going away.
  void KeyPressed(const Key& key) {
    std::function<void(Key)> call;
    {
      std::lock_guard lock(mutex);
      call = on_key;
    }
    if (call) call(key);
  }
  void ConnectionChanged() {
    std::function<void()> call;
    {
      std::lock_guard lock(mutex);
      call = on_connected;
    }
    if (call) call();
  }
  void Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_fd, &one, sizeof one);
  }
};

namespace {

// One connection's life: connect, show the newest text, pass the keys on; when
// it breaks, pause and connect again. Ends when the link stops or gives this
// connection up (then its handle is left as it is: a call may still hold it).
void Connection(std::shared_ptr<BrlapiLink::Shared> shared, std::uint64_t mine,
                Clock::duration first_pause) {
  pthread_setname_np(pthread_self(), "braille");
  if (first_pause.count() > 0) shared->Pause(mine, first_pause);
  Clock::duration pause = kFirstPause;
  while (shared->Current(mine)) {
    auto* handle = static_cast<brlapi_handle_t*>(std::calloc(1, brlapi_getHandleSize()));
    const brlapi_connectionSettings_t wanted = BRLAPI_SETTINGS_INITIALIZER;
    shared->Busy(mine, true);
    const int fd = brlapi__openConnection(handle, &wanted, nullptr);
    shared->Busy(mine, false);
    if (!shared->Current(mine)) return;
    if (fd < 0) {
      std::free(handle);
      shared->Pause(mine, pause);
      pause = std::min<Clock::duration>(pause * 2, kLongestPause);
      continue;
    }
    brlapi__setExceptionHandler(handle, NoteException);
    connection_failed = false;
    unsigned int width = 0, height = 0;
    shared->Busy(mine, true);
    bool ok = brlapi__getDisplaySize(handle, &width, &height) >= 0 && width > 0;
    shared->Busy(mine, false);
    if (!shared->Current(mine)) return;
    if (ok) pause = kFirstPause;
    bool in_tty = false;
    std::uint64_t shown = 0;
    while (ok && !connection_failed && shared->Current(mine)) {
      bool leave;
      {
        std::lock_guard lock(shared->mutex);
        leave = shared->left;
      }
      // The display is taken, or given back to another client, as asked.
      if (leave == in_tty) {
        shared->Busy(mine, true);
        ok = leave ? brlapi__leaveTtyMode(handle) >= 0
                   : brlapi__enterTtyModeWithPath(handle, nullptr, 0, nullptr) >= 0;
        shared->Busy(mine, false);
        if (!ok || !shared->Current(mine)) break;
        in_tty = !leave;
        shared->cells = in_tty ? static_cast<int>(width) : 0;
        shown = 0;
        shared->ConnectionChanged();
      }
      std::wstring text;
      int cursor = BRLAPI_CURSOR_OFF;
      bool fresh = false;
      {
        std::lock_guard lock(shared->mutex);
        if (shared->version != shown) {
          shown = shared->version;
          text = Wide(shared->text);
          if (shared->cursor >= 0) cursor = shared->cursor + 1;
          fresh = true;
        }
      }
      if (fresh && in_tty) {
        shared->Busy(mine, true);
        ok = brlapi__writeWText(handle, cursor, text.c_str()) >= 0;
        shared->Busy(mine, false);
        if (!ok || !shared->Current(mine)) break;
      }
      pollfd watched[2] = {{fd, POLLIN, 0}, {shared->wake_fd, POLLIN, 0}};
      if (::poll(watched, 2, -1) < 0) continue;
      if (watched[1].revents & POLLIN) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(shared->wake_fd, &count, sizeof count);
      }
      if (watched[0].revents & (POLLERR | POLLHUP)) ok = false;
      if (watched[0].revents & POLLIN) {
        brlapi_keyCode_t code = 0;
        shared->Busy(mine, true);
        int got = 0;
        while ((got = brlapi__readKey(handle, 0, &code)) > 0) {
          if (const auto key = KeyOf(code)) shared->KeyPressed(*key);
        }
        shared->Busy(mine, false);
        if (got < 0) ok = false;
      }
    }
    if (!shared->Current(mine)) return;  // given up or stopping: the handle stays as it is
    shared->cells = 0;
    brlapi__closeConnection(handle);
    std::free(handle);
    shared->ConnectionChanged();
    shared->Pause(mine, pause);
    pause = std::min<Clock::duration>(pause * 2, kLongestPause);
  }
}

// Gives up a connection whose call has not returned in time, and starts a
// new one after a pause. Sleeps while no call is in progress.
void Watchdog(std::shared_ptr<BrlapiLink::Shared> shared) {
  pthread_setname_np(pthread_self(), "braille watch");
  std::unique_lock lock(shared->mutex);
  while (!shared->stopping) {
    shared->changed.wait(lock, [&] { return shared->stopping || shared->busy; });
    if (shared->stopping) break;
    const std::uint64_t watched = shared->busy_generation;
    const Clock::time_point since = shared->busy_since;
    const bool returned = shared->changed.wait_until(lock, since + kCallLimit, [&] {
      return shared->stopping || !shared->busy || shared->busy_since != since;
    });
    if (returned || shared->generation != watched) continue;
    ++shared->generation;
    shared->busy = false;
    shared->cells = 0;
    std::thread(Connection, shared, shared->generation, kFirstPause * 2).detach();
    lock.unlock();
    shared->ConnectionChanged();
    lock.lock();
  }
}

}  // namespace

BrlapiLink::BrlapiLink(std::function<void(Key)> on_key, std::function<void()> on_connected)
    : shared_(std::make_shared<Shared>()) {
  // A daemon that dies makes the next write raise SIGPIPE, which would end the process.
  std::signal(SIGPIPE, SIG_IGN);
  shared_->on_key = std::move(on_key);
  shared_->on_connected = std::move(on_connected);
  // Both threads hold the shared state; a thread stuck in a call is never joined.
  std::thread(Connection, shared_, 0, Clock::duration::zero()).detach();
  std::thread(Watchdog, shared_).detach();
}

BrlapiLink::~BrlapiLink() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->on_key = nullptr;
    shared_->on_connected = nullptr;
  }
  shared_->changed.notify_all();
  shared_->Wake();
}

void BrlapiLink::Write(const std::string& text, int cursor_cell) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->text = text;
    shared_->cursor = cursor_cell;
    ++shared_->version;
  }
  shared_->Wake();
}

int BrlapiLink::Cells() const { return shared_->cells; }

void BrlapiLink::Leave(bool left) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->left = left;
  }
  shared_->Wake();
}

}  // namespace braille
