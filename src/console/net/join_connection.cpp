/*
 * Keeps a device connected to a host's table from one service thread that runs libwebsockets. Its
 * callback leads to handle, which sends the opening messages, gathers fragments into whole
 * messages, turns them into news and schedules a retry when the connection goes. The caller's
 * thread queues keys and seat picks and collects the news under the mutex; it wakes the service
 * thread with lws_cancel_service, since other lws calls belong to that thread while it runs. The
 * hello marks the connection as joined, a loss undoes that, and once the table is over no new
 * connection is made.
 */
#include "console/net/join_connection.h"

#include <libwebsockets.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

#include "console/net/device_messages.h"
#include "console/net/lws_quiet.h"
#include "console/net/message_kinds.h"
#include "console/net/rate_limit.h"
#include "console/net/served_files.h"

namespace torvak::net {
namespace {

// Caps on what piles up while nobody drains it: messages to send, then tones and beeps not yet
// taken. What comes past a cap is not queued.
constexpr std::size_t kMaxUnsent = 64;
constexpr std::size_t kMaxTonesKept = 256;
constexpr std::size_t kMaxBeepsKept = 16;
constexpr lws_usec_t kFirstRetryUs = 250'000;

}  // namespace

class JoinConnection::Impl {
 public:
  explicit Impl(JoinSettings settingsIn) : settings(std::move(settingsIn)) { retry.impl = this; }

  bool open(std::string& error);
  void connect();
  void run();
  void stop();

  static int callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len);

  JoinSettings settings;
  lws_context* context = nullptr;
  std::thread service;
  std::atomic<bool> stopping{false};
  bool stopped = false;

  // Shared with the device's thread, under the mutex.
  std::mutex mutex;
  TableNews news;
  bool joined = false;
  int wantedSeat = 0;
  std::deque<Bytes> unsent;
  RateLimit keyRate{kDeviceKeysPerSecond, kDeviceKeyBurst};

 private:
  int handle(lws* wsi, lws_callback_reasons reason, void* in, size_t len);
  int received(lws* wsi, const void* in, std::size_t len);
  bool take(const ServerMessage& message);
  int writable(lws* wsi);
  void lost();
  void publish();

  // The connection's thread alone.
  lws* connection = nullptr;
  Bytes incoming;
  std::deque<Bytes> opening;  // the join request and the seat, before anything else
  bool hello = false;
  double hostCyclesPerSecond = kTimerHz;
  TextScreen mirror;
  bool over = false;
  bool down = false;  // this connection's loss has been seen to
  int attempts = 0;
  std::string hostHeader;
  std::array<lws_protocols, 2> protocols{};

  // lws finds the timer by its first member.
  struct RetryTimer {
    lws_sorted_usec_list_t sul;
    Impl* impl;
  } retry{};
  static void retryNow(lws_sorted_usec_list_t* sul);
};

bool JoinConnection::Impl::open(std::string& error) {
  silenceLibraryLog();
  wantedSeat = std::clamp(settings.seat, 0, kSeats);
  protocols[0].name = kTableProtocol.data();
  protocols[0].callback = &Impl::callback;
  protocols[0].rx_buffer_size = kMaxServerMessage;
  hostHeader = settings.host + ":" + std::to_string(settings.port);

  lws_context_creation_info info{};
  info.port = CONTEXT_PORT_NO_LISTEN;
  info.protocols = protocols.data();
  info.gid = -1;
  info.uid = -1;
  info.user = this;
  if (settings.tls) info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
  context = lws_create_context(&info);
  if (!context) {
    error = "the network library could not start";
    return false;
  }
  connect();
  return true;
}

void JoinConnection::Impl::connect() {
  if (stopping.load() || over) return;
  // Cleared before the attempt: a failure may be reported by a callback during the connect call
  // and again by its null result, and down lets lost act on it only once.
  down = false;
  lws_client_connect_info info{};
  info.context = context;
  info.address = settings.host.c_str();
  info.port = settings.port;
  info.ssl_connection = settings.tls ? LCCSCF_USE_SSL : 0;
  info.path = kTablePath.data();
  info.host = hostHeader.c_str();
  info.origin = hostHeader.c_str();
  info.protocol = kTableProtocol.data();
  info.pwsi = &connection;
  if (!lws_client_connect_via_info(&info)) {
    connection = nullptr;
    lost();
  }
}

void JoinConnection::Impl::run() {
  while (!stopping.load()) {
    if (lws_service(context, 0) < 0) break;
  }
}

// The order matters. The flag goes up before the wake, so run sees it; the thread is joined before
// the timer and context are touched, so lws is not used from two threads; and callbacks fired
// while the context is destroyed find stopping set and schedule nothing.
void JoinConnection::Impl::stop() {
  if (stopped) return;
  stopped = true;
  stopping.store(true);
  lws_cancel_service(context);
  if (service.joinable()) service.join();
  lws_sul_cancel(&retry.sul);
  lws_context_destroy(context);
  context = nullptr;
}

void JoinConnection::Impl::retryNow(lws_sorted_usec_list_t* sul) {
  reinterpret_cast<RetryTimer*>(sul)->impl->connect();
}

int JoinConnection::Impl::callback(lws* wsi, lws_callback_reasons reason, void*, void* in,
                                   size_t len) {
  auto* impl = static_cast<Impl*>(lws_context_user(lws_get_context(wsi)));
  if (!impl) return 0;
  return impl->handle(wsi, reason, in, len);
}

int JoinConnection::Impl::handle(lws* wsi, lws_callback_reasons reason, void* in, size_t len) {
  // While stopping, a read or write returns -1, which makes lws close the connection. Close and
  // error still pass, so lost can do its bookkeeping.
  if (stopping.load() && reason != LWS_CALLBACK_CLIENT_CLOSED &&
      reason != LWS_CALLBACK_CLIENT_CONNECTION_ERROR) {
    return reason == LWS_CALLBACK_CLIENT_WRITEABLE || reason == LWS_CALLBACK_CLIENT_RECEIVE ? -1
                                                                                            : 0;
  }
  switch (reason) {
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
      incoming.clear();
      hello = false;
      opening.clear();
      opening.push_back(encodeJoinRequest(JoinRequest{kProtocolVersion, settings.code}));
      {
        std::lock_guard lock(mutex);
        opening.push_back(encodeSeatPick(SeatPick{wantedSeat}));
      }
      lws_callback_on_writable(wsi);
      return 0;
    case LWS_CALLBACK_CLIENT_RECEIVE:
      return received(wsi, in, len);
    case LWS_CALLBACK_CLIENT_WRITEABLE:
      return writable(wsi);
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
    case LWS_CALLBACK_CLIENT_CLOSED:
      connection = nullptr;
      lost();
      return 0;
    // A call to lws_cancel_service surfaces here on the service thread, where asking for a write
    // is allowed. It carries no data, so the queue itself tells whether there is something to
    // send.
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED: {
      bool waiting = false;
      {
        std::lock_guard lock(mutex);
        waiting = joined && !unsent.empty();
      }
      if (connection && waiting) lws_callback_on_writable(connection);
      return 0;
    }
    default:
      return 0;
  }
}

int JoinConnection::Impl::received(lws* wsi, const void* in, std::size_t len) {
  // Checked before the append, so a message in many fragments cannot grow past 16 KiB.
  if (incoming.size() + len > kMaxServerMessage) return -1;
  const auto* bytes = static_cast<const std::uint8_t*>(in);
  incoming.insert(incoming.end(), bytes, bytes + len);
  if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) > 0) return 0;
  const std::optional<ServerMessage> message = decodeServerMessage(incoming);
  incoming.clear();
  // A host that sends what no host sends is left; the connection is made again.
  if (!message || !take(*message)) return -1;
  publish();
  return 0;
}

// Applies one message to the news; false makes received close the connection. An ending is looked
// at before the hello test, so a host can turn a device away without greeting it, while screens,
// tones, beeps and seats before the hello are refused. TryLater leaves over unset, so the close
// leads to another try.
bool JoinConnection::Impl::take(const ServerMessage& message) {
  if (const auto* ended = std::get_if<TableEnded>(&message)) {
    if (ended->reason == EndReason::TryLater) return false;
    over = true;
    std::lock_guard lock(mutex);
    news.ended = *ended;
    news.state = LinkState::Ended;
    joined = false;
    return true;
  }
  if (const auto* greeting = std::get_if<Hello>(&message)) {
    if (greeting->version != kProtocolVersion) {
      // Set before the close that follows, so lost neither retries nor replaces Ended with
      // Connecting.
      over = true;
      std::lock_guard lock(mutex);
      news.ended = TableEnded{EndReason::Incompatible, {}};
      news.state = LinkState::Ended;
      return false;
    }
    hello = true;
    attempts = 0;
    hostCyclesPerSecond = greeting->cyclesPerRealSecond;
    std::lock_guard lock(mutex);
    joined = true;
    news.state = LinkState::Joined;
    return true;
  }
  if (!hello) return false;
  if (const auto* update = std::get_if<ScreenUpdate>(&message)) {
    applyScreenUpdate(*update, mirror);
    std::lock_guard lock(mutex);
    // The whole mirror is copied, so a caller that missed several updates still gets the latest
    // full screen.
    news.screen = mirror;
    return true;
  }
  if (const auto* batch = std::get_if<ToneBatch>(&message)) {
    // Pairs the host's time in the batch with the device's time on arrival. Without a device clock
    // the zeros go unused and the tones pass unchanged.
    ClockLink link{batch->hostNow, hostCyclesPerSecond, 0, 0};
    if (settings.deviceClock) {
      link.deviceNow = settings.deviceClock->now();
      link.deviceCyclesPerSecond = settings.deviceClock->cyclesPerRealSecond();
    }
    std::lock_guard lock(mutex);
    for (const ScheduledTone& tone : batch->tones) {
      if (news.tones.size() >= kMaxTonesKept) break;
      news.tones.push_back(settings.deviceClock ? toDeviceTone(tone, link) : tone);
    }
    return true;
  }
  std::lock_guard lock(mutex);
  if (const auto* beep = std::get_if<DeviceBeep>(&message)) {
    if (news.beeps.size() < kMaxBeepsKept) news.beeps.push_back(*beep);
  } else if (const auto* seats = std::get_if<SeatState>(&message)) {
    news.seats = *seats;
  }
  return true;
}

// Sends at most one message per callback, as lws expects, and asks for another callback while more
// wait. The opening goes ahead of the queue, which also has to wait for the hello.
int JoinConnection::Impl::writable(lws* wsi) {
  Bytes message;
  if (!opening.empty()) {
    message = std::move(opening.front());
    opening.pop_front();
  } else {
    std::lock_guard lock(mutex);
    if (!joined || unsent.empty()) return 0;
    message = std::move(unsent.front());
    unsent.pop_front();
  }
  // lws writes its frame header into the LWS_PRE bytes in front of the payload, so the buffer must
  // have room for them.
  std::vector<unsigned char> buffer(LWS_PRE + message.size());
  std::copy(message.begin(), message.end(), buffer.begin() + LWS_PRE);
  if (lws_write(wsi, buffer.data() + LWS_PRE, message.size(), LWS_WRITE_BINARY) <
      static_cast<int>(message.size())) {
    return -1;
  }
  bool more = !opening.empty();
  {
    std::lock_guard lock(mutex);
    more = more || (joined && !unsent.empty());
  }
  if (more) lws_callback_on_writable(wsi);
  return 0;
}

void JoinConnection::Impl::lost() {
  if (down) return;
  down = true;
  {
    std::lock_guard lock(mutex);
    joined = false;
    // Queued keys and picks do not carry over to the next connection; the seat does, through
    // wantedSeat.
    unsent.clear();
    if (!over && !settings.reconnect) {
      over = true;
      news.state = LinkState::Ended;
    } else if (!over) {
      news.state = LinkState::Connecting;
    }
  }
  hello = false;
  if (!over && !stopping.load()) {
    const auto longest =
        std::chrono::duration_cast<std::chrono::microseconds>(settings.longestRetry);
    // The wait doubles from 250 ms through 0.5, 1, 2 and 4 s to 8 s, where the shift stops at 5;
    // the default longestRetry of 5 s cuts that last one to 5 s.
    const lws_usec_t delay =
        std::min<lws_usec_t>(longest.count(), kFirstRetryUs << std::min(attempts, 5));
    ++attempts;
    lws_sul_schedule(context, 0, &retry.sul, &Impl::retryNow, delay);
  }
  publish();
}

void JoinConnection::Impl::publish() {
  // Reached with the mutex released, so a wake that calls takeNews does not deadlock.
  if (settings.wake && !stopping.load()) settings.wake();
}

std::unique_ptr<JoinConnection> JoinConnection::start(JoinSettings settings, std::string& error) {
  auto impl = std::make_unique<Impl>(std::move(settings));
  if (!impl->open(error)) return nullptr;
  // The raw pointer stays valid when the unique_ptr is moved, and the destructor joins the thread
  // before Impl is freed.
  Impl* running = impl.get();
  impl->service = std::thread([running] { running->run(); });
  return std::unique_ptr<JoinConnection>(new JoinConnection(std::move(impl)));
}

JoinConnection::JoinConnection(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

JoinConnection::~JoinConnection() {
  impl_->stop();
}

void JoinConnection::sendKey(const Key& key) {
  Bytes message = encodeKeyPress(KeyPress{key});
  if (message.empty()) return;
  {
    std::lock_guard lock(impl_->mutex);
    // Room is tested before the rate, so a key the queue cannot take spends no token.
    if (!impl_->joined || impl_->unsent.size() >= kMaxUnsent) return;
    if (!impl_->keyRate.allow(std::chrono::steady_clock::now())) return;
    impl_->unsent.push_back(std::move(message));
  }
  lws_cancel_service(impl_->context);
}

void JoinConnection::pickSeat(int seat) {
  {
    std::lock_guard lock(impl_->mutex);
    // Stored even when not joined, because the opening of the next connection reads it.
    impl_->wantedSeat = std::clamp(seat, 0, kSeats);
    if (!impl_->joined || impl_->unsent.size() >= kMaxUnsent) return;
    impl_->unsent.push_back(encodeSeatPick(SeatPick{impl_->wantedSeat}));
  }
  lws_cancel_service(impl_->context);
}

TableNews JoinConnection::takeNews() {
  std::lock_guard lock(impl_->mutex);
  TableNews taken = std::move(impl_->news);
  impl_->news = TableNews{};
  // The state is a standing condition rather than an event, so it carries over while the rest
  // starts empty.
  impl_->news.state = taken.state;
  return taken;
}

}  // namespace torvak::net
