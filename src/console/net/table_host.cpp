/*
 * Runs an HTTP and WebSocket server on its own thread, through which devices see the game's
 * screen, hear its tones and send keys. The game's calls change shared state under the mutex and
 * wake that thread; woken then asks for a write where something is due, and writable sends one
 * message at a time, chosen by nextMessage. In the other direction, received lets a device join,
 * changes its seat or queues its keys for takeKeys. Connections and seats are the host thread's
 * own and carry no lock. endTable says goodbye, waits a limited time and stops the thread.
 */
#include "console/net/table_host.h"

#include <libwebsockets.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <variant>

#include "console/net/device_messages.h"
#include "console/net/lws_quiet.h"
#include "console/net/message_kinds.h"
#include "console/net/rate_limit.h"
#include "console/net/screen_mirror.h"
#include "console/net/served_files.h"

namespace torvak::net {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The sequence number rises by one with each tone, so one number tells how far a connection has
// heard, and old tones can be dropped without renumbering.
struct KeptTone {
  std::uint64_t sequence = 0;
  ScheduledTone tone;
};

// One WebSocket connection, as the host's thread keeps it.
struct Connection {
  Connection(double perSecond, double burst) : rate(perSecond, burst) {}

  DeviceId device = 0;  // 0 until the join code was right
  Bytes incoming;       // the message being received, in pieces
  RateLimit rate;
  ScreenMirror mirror;
  // Starts at 0 while the host's revision starts at 1, so a device that has just joined is due a
  // screen at once.
  std::uint64_t screenRevision = 0;
  // The sequence number of the first tone not yet sent to this device.
  std::uint64_t nextTone = 0;
  bool helloDue = false;
  // A flag rather than a queue: several seat changes before the next write become one message with
  // the newest state.
  bool seatsDue = false;
  std::optional<Bytes> lastWords;  // sent, then the connection closes
  // Makes the next writable call close the connection; set once the last words are on their way,
  // or alone when there is nothing to say.
  bool closeNow = false;

  bool joined() const { return device != 0; }
};

}  // namespace

class TableHost::Impl {
 public:
  // The budget reads from settings, not from settingsIn, which has been moved from by then. This
  // works because settings is declared before wrongCodeBudget and so is built first.
  explicit Impl(HostSettings settingsIn)
      : settings(std::move(settingsIn)),
        wrongCodeBudget(settings.limits.wrongCodesPerSecond, settings.limits.wrongCodeBurst) {}

  bool listen(std::string& error);
  void run();
  void stop();

  static int callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len);

  // Shared with the game thread, under the mutex.
  mutable std::mutex mutex;
  // Signalled by publishCounts when no WebSocket connection is left; endTable waits for it.
  std::condition_variable devicesGone;
  TextScreen screen;
  std::uint64_t screenRevision = 1;
  std::deque<KeptTone> tones;
  std::uint64_t nextToneSequence = 0;
  Cycles lastHostNow = 0;
  std::map<DeviceId, std::deque<DeviceBeep>> beeps;  // joined devices only
  std::deque<SeatedKey> keys;
  // Once set, the table is ending: later screens, tones and beeps are ignored and the text no
  // longer changes.
  std::optional<std::string> endText;
  // The seats as the game may read them. yourSeat stays 0 here; nextMessage fills it in for each
  // device.
  SeatState seatSnapshot;
  HostCounts counts;

  HostSettings settings;
  lws_context* context = nullptr;
  int listenPort = 0;
  std::thread service;
  // Atomic because run reads it without the mutex while stop sets it from another thread.
  std::atomic<bool> stopping{false};
  bool stopped = false;

 private:
  int handle(lws* wsi, lws_callback_reasons reason, void* in, size_t len);
  int serveFile(lws* wsi, const char* path);
  bool isTableRequest(lws* wsi) const;
  int opened(lws* wsi);
  int received(lws* wsi, const void* in, std::size_t len);
  int join(lws* wsi, Connection& connection, const JoinRequest& request);
  void takeKey(const Connection& connection, Key key);
  int writable(lws* wsi);
  std::optional<Bytes> nextMessage(Connection& connection);
  bool hasMore(const Connection& connection) const;
  void closed(lws* wsi);
  void woken();
  void finish(lws* wsi, Connection& connection, const TableEnded& ended);
  int refuse(lws* wsi, lws_close_status status);
  void seatsChanged();
  void publishCounts();
  void wakeGame() const;

  // The host's thread alone.
  std::unordered_map<lws*, Connection> connections;
  // Holds plain HTTP connections as well as WebSocket ones, whereas connections holds only the
  // latter.
  std::set<lws*> sockets;
  SeatTable seatTable;
  // Starts at 1 because 0 means no device, both here and in the seat table.
  DeviceId nextDevice = 1;
  RateLimit wrongCodeBudget;
  bool ending = false;

  // What lws keeps pointers to while the context lives.
  std::array<lws_protocols, 2> protocols{};
  std::vector<lws_protocol_vhost_options> headers;
  lws_retry_bo_t idlePolicy{};
};

namespace {

// Every answer the host gives carries these (lws adds them to each HTTP response).
constexpr std::array<std::pair<const char*, std::string_view>, 5> kAnswerHeaders{{
    {"content-security-policy:", kContentSecurityPolicy},
    {"x-content-type-options:", "nosniff"},
    {"x-frame-options:", "DENY"},
    {"referrer-policy:", "no-referrer"},
    {"cache-control:", "no-cache"},
}};

}  // namespace

// Works in two steps, a context that listens nowhere and then one virtual host with the port. It
// runs before the service thread exists, so it needs no lock. When the second step fails, the
// context is destroyed again and left null.
bool TableHost::Impl::listen(std::string& error) {
  silenceLibraryLog();
  const HostLimits& limits = settings.limits;

  // lws wants strings that end in a zero byte; data() gives one because the view covers a whole
  // literal. The second entry of protocols stays all zero, which marks the end of the list.
  protocols[0].name = kTableProtocol.data();
  protocols[0].callback = &Impl::callback;
  protocols[0].rx_buffer_size = kMaxDeviceMessage * 2;
  protocols[0].tx_packet_size = kMaxServerMessage;

  // Sized once before linking: the entries point at each other, so growing the vector later would
  // leave those pointers dangling.
  headers.resize(kAnswerHeaders.size());
  for (std::size_t i = 0; i < kAnswerHeaders.size(); ++i) {
    headers[i].next = i + 1 < kAnswerHeaders.size() ? &headers[i + 1] : nullptr;
    headers[i].name = kAnswerHeaders[i].first;
    headers[i].value = kAnswerHeaders[i].second.data();
  }

  // A connection that stays silent is pinged after the first time and dropped after the second,
  // unless something valid has arrived meanwhile.
  idlePolicy.secs_since_valid_ping = static_cast<std::uint16_t>(limits.idlePingSeconds);
  idlePolicy.secs_since_valid_hangup = static_cast<std::uint16_t>(limits.idleHangupSeconds);

  lws_context_creation_info contextInfo{};
  contextInfo.port = CONTEXT_PORT_NO_LISTEN;
  contextInfo.options = LWS_SERVER_OPTION_EXPLICIT_VHOSTS;
  contextInfo.gid = -1;
  contextInfo.uid = -1;
  // The way back to this object for callback, which is static.
  contextInfo.user = this;
  // The listening socket and lws's own pipe besides the connections.
  contextInfo.fd_limit_per_thread = static_cast<unsigned>(limits.maxConnections + 8);
  context = lws_create_context(&contextInfo);
  if (!context) {
    error = "the network library could not start";
    return false;
  }

  lws_context_creation_info hostInfo{};
  hostInfo.iface = settings.address.empty() ? nullptr : settings.address.c_str();
  hostInfo.port = settings.port;
  hostInfo.protocols = protocols.data();
  hostInfo.headers = headers.data();
  // Without this option lws can return a virtual host although the port is already in use, and the
  // null check below would miss that.
  hostInfo.options = LWS_SERVER_OPTION_FAIL_UPON_UNABLE_TO_BIND;
  // A colon marks an IPv6 address. Any other given address turns IPv6 off, while an empty one,
  // meaning all interfaces, leaves it on.
  if (settings.address.find(':') == std::string::npos && !settings.address.empty()) {
    hostInfo.options |= LWS_SERVER_OPTION_DISABLE_IPV6;
  }
  hostInfo.timeout_secs = static_cast<unsigned>(limits.handshakeSeconds);
  hostInfo.timeout_secs_ah_idle = static_cast<unsigned>(limits.handshakeSeconds);
  hostInfo.keepalive_timeout = limits.handshakeSeconds;
  hostInfo.retry_and_idle_policy = &idlePolicy;
  hostInfo.vhost_name = "torvak";
  lws_vhost* vhost = lws_create_vhost(context, &hostInfo);
  if (!vhost) {
    error = "cannot listen on " + (settings.address.empty() ? "*" : settings.address) + " port " +
            std::to_string(settings.port);
    lws_context_destroy(context);
    context = nullptr;
    return false;
  }
  // Port 0 lets the system choose a free port, so the real number is read back here.
  listenPort = lws_get_vhost_listen_port(vhost);
  return true;
}

// lws_service sleeps until there is something to do; lws_cancel_service ends that sleep, so the
// flag is looked at again.
void TableHost::Impl::run() {
  while (!stopping.load()) {
    if (lws_service(context, 0) < 0) break;
  }
}

void TableHost::Impl::stop() {
  if (stopped) return;
  stopped = true;
  // The flag must be set before the wake-up, or the loop could find it still false and go back to
  // sleep. The thread is joined before the context is destroyed because it works with that context
  // until it ends.
  stopping.store(true);
  lws_cancel_service(context);
  if (service.joinable()) service.join();
  lws_context_destroy(context);
  context = nullptr;
}

int TableHost::Impl::callback(lws* wsi, lws_callback_reasons reason, void*, void* in, size_t len) {
  auto* impl = static_cast<Impl*>(lws_context_user(lws_get_context(wsi)));
  if (!impl) return 0;
  return impl->handle(wsi, reason, in, len);
}

int TableHost::Impl::handle(lws* wsi, lws_callback_reasons reason, void* in, size_t len) {
  switch (reason) {
    // A non-zero answer makes lws drop the new connection. With a limit of 20 and 20 sockets open,
    // the next one is turned away.
    case LWS_CALLBACK_FILTER_NETWORK_CONNECTION:
      return static_cast<int>(sockets.size()) >= settings.limits.maxConnections ? 1 : 0;
    case LWS_CALLBACK_SERVER_NEW_CLIENT_INSTANTIATED:
      sockets.insert(wsi);
      publishCounts();
      return 0;
    case LWS_CALLBACK_WSI_DESTROY:
      // The result of erase tells whether this socket had been counted, so the end of one that was
      // not leaves the counts alone.
      if (sockets.erase(wsi) > 0) publishCounts();
      return 0;
    case LWS_CALLBACK_HTTP:
      return serveFile(wsi, static_cast<const char*>(in));
    case LWS_CALLBACK_HTTP_FILE_COMPLETION:
      return lws_http_transaction_completed(wsi) ? -1 : 0;
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION:
      // Here 0 accepts the WebSocket request and 1 refuses it; once the table is ending nobody new
      // gets in.
      return isTableRequest(wsi) && !ending ? 0 : 1;
    case LWS_CALLBACK_ESTABLISHED:
      return opened(wsi);
    case LWS_CALLBACK_RECEIVE:
      return received(wsi, in, len);
    case LWS_CALLBACK_SERVER_WRITEABLE:
      return writable(wsi);
    case LWS_CALLBACK_CLOSED:
      closed(wsi);
      return 0;
    // This is how lws_cancel_service, called from the game's thread, arrives here: the game itself
    // never touches a connection.
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
      woken();
      return 0;
    default:
      return 0;
  }
}

int TableHost::Impl::serveFile(lws* wsi, const char* path) {
  char* uri = nullptr;
  int uriLength = 0;
  const int method = lws_http_get_uri_and_method(wsi, &uri, &uriLength);
  std::optional<ServedFile> file;
  // Without a page folder there is no page: never the files of the folder the host runs in.
  if (method == LWSHUMETH_GET && path && !settings.pageFolder.empty()) file = servedFileFor(path);
  // With an error code to fill, a missing or unreadable file gives false instead of an exception
  // thrown through the C library.
  std::error_code ignored;
  const std::filesystem::path full =
      file ? settings.pageFolder / file->fileName : std::filesystem::path();
  if (!file || !std::filesystem::is_regular_file(full, ignored)) {
    const unsigned status =
        method == LWSHUMETH_GET ? HTTP_STATUS_NOT_FOUND : HTTP_STATUS_METHOD_NOT_ALLOWED;
    if (lws_return_http_status(wsi, status, nullptr)) return -1;
    return lws_http_transaction_completed(wsi) ? -1 : 0;
  }
  const std::string contentType(file->contentType);
  // Below 0 the connection has to close. At 0 the file is still being sent and
  // LWS_CALLBACK_HTTP_FILE_COMPLETION follows. Above 0 it is already done, so the transaction is
  // completed here.
  const int result = lws_serve_http_file(wsi, full.c_str(), contentType.c_str(), nullptr, 0);
  {
    std::lock_guard lock(mutex);
    ++counts.filesServed;
  }
  if (result < 0) return -1;
  if (result > 0 && lws_http_transaction_completed(wsi)) return -1;
  return 0;
}

// The copy fails with a negative length when the path does not fit the 64 bytes, so a very long
// path is refused like any other wrong one.
bool TableHost::Impl::isTableRequest(lws* wsi) const {
  std::array<char, 64> uri{};
  const int length = lws_hdr_copy(wsi, uri.data(), static_cast<int>(uri.size()), WSI_TOKEN_GET_URI);
  return length > 0 && std::string_view(uri.data(), static_cast<std::size_t>(length)) == kTablePath;
}

// Limits how many connections may wait without having joined; the count is taken before this one
// is added, so with a limit of 3 the fourth is closed.
int TableHost::Impl::opened(lws* wsi) {
  int unjoined = 0;
  for (const auto& [other, connection] : connections) unjoined += !connection.joined();
  if (ending || unjoined >= settings.limits.maxUnjoined) return -1;
  connections.try_emplace(wsi, settings.limits.messagesPerSecond, settings.limits.messageBurst);
  // The deadline for a right join code. join lifts it, and finish replaces it with a shorter one.
  lws_set_timeout(wsi, PENDING_TIMEOUT_USER_OK, settings.limits.joinSeconds);
  publishCounts();
  return 0;
}

// Collects the pieces of a message and acts only when it is whole. Before joining, a device may
// send nothing but a join request; afterwards only seat picks and keys. Returning -1 makes lws
// close the connection.
int TableHost::Impl::received(lws* wsi, const void* in, std::size_t len) {
  const auto found = connections.find(wsi);
  if (found == connections.end()) return -1;
  Connection& connection = found->second;
  // Input is dropped rather than refused here, so that the last message still gets out.
  if (connection.lastWords || connection.closeNow) return 0;
  if (!lws_frame_is_binary(wsi)) return refuse(wsi, LWS_CLOSE_STATUS_UNACCEPTABLE_OPCODE);
  if (connection.incoming.size() + len > kMaxDeviceMessage) {
    return refuse(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE);
  }
  // Counts the rest of the frame as well, so a frame that will be too large is refused at its
  // first piece and not after the buffer has filled.
  if (lws_remaining_packet_payload(wsi) + connection.incoming.size() + len > kMaxDeviceMessage) {
    return refuse(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE);
  }
  const auto* bytes = static_cast<const std::uint8_t*>(in);
  connection.incoming.insert(connection.incoming.end(), bytes, bytes + len);
  // Both tests are needed: a message may span several frames, and one frame may arrive in several
  // pieces.
  if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) > 0) return 0;

  // Asked once for each whole message and before decoding, so malformed messages count as well.
  if (!connection.rate.allow(SteadyClock::now())) {
    return refuse(wsi, LWS_CLOSE_STATUS_POLICY_VIOLATION);
  }
  const std::optional<DeviceMessage> message = decodeDeviceMessage(connection.incoming);
  connection.incoming.clear();
  if (!message) return refuse(wsi, LWS_CLOSE_STATUS_POLICY_VIOLATION);
  if (!connection.joined()) {
    const auto* request = std::get_if<JoinRequest>(&*message);
    if (!request) return refuse(wsi, LWS_CLOSE_STATUS_POLICY_VIOLATION);
    return join(wsi, connection, *request);
  }
  if (const auto* pick = std::get_if<SeatPick>(&*message)) {
    // A refused pick needs no answer of its own: the seat message that seatsChanged sends shows
    // the device where it still sits.
    seatTable.pick(connection.device, pick->seat);
    seatsChanged();
    return 0;
  }
  if (const auto* press = std::get_if<KeyPress>(&*message)) {
    takeKey(connection, press->key);
    return 0;
  }
  return refuse(wsi, LWS_CLOSE_STATUS_POLICY_VIOLATION);  // a second join request
}

// A refusal goes through finish and returns 0, not -1, so the connection lives long enough to tell
// the device why. The device number is given only after the last check, and from then on the
// connection counts as joined.
int TableHost::Impl::join(lws* wsi, Connection& connection, const JoinRequest& request) {
  if (request.version != kProtocolVersion) {
    finish(wsi, connection, TableEnded{EndReason::Incompatible, {}});
    return 0;
  }
  // While codes are being guessed faster than people type them, no code is looked at.
  if (!wrongCodeBudget.available(SteadyClock::now())) {
    finish(wsi, connection, TableEnded{EndReason::TryLater, {}});
    return 0;
  }
  const std::optional<JoinCode> code = parseJoinCode(request.code);
  if (!code || !sameJoinCode(*code, settings.code)) {
    // Reached only for wrong or unreadable codes, so people who type the right one do not use up
    // this budget, which all connections share.
    wrongCodeBudget.allow(SteadyClock::now());
    {
      std::lock_guard lock(mutex);
      ++counts.wrongCodes;
    }
    finish(wsi, connection, TableEnded{EndReason::WrongCode, {}});
    return 0;
  }
  int devices = 0;
  // This connection has no number yet and is not counted: with maxDevices at 4 and four joined, it
  // is refused.
  for (const auto& [other, each] : connections) devices += each.joined();
  if (devices >= settings.limits.maxDevices) {
    finish(wsi, connection, TableEnded{EndReason::TableFull, {}});
    return 0;
  }
  connection.device = nextDevice++;
  connection.helloDue = true;
  // Lifts the deadline set in opened, which would otherwise close a device that has joined in
  // time.
  lws_set_timeout(wsi, NO_PENDING_TIMEOUT, 0);
  {
    std::lock_guard lock(mutex);
    // The device hears only tones played from now on, not those still kept in the list.
    connection.nextTone = nextToneSequence;
    // Creates the empty queue; without it beepDevice would take the device for gone.
    beeps[connection.device];
  }
  // This also asks for a write on the new connection, which is what gets the hello sent.
  seatsChanged();
  return 0;
}

// The queue is shared by all devices, and keys beyond its limit are lost until the game takes
// some. The seat is noted now, so a key keeps the seat it was pressed in even if the device moves
// before the game reads it.
void TableHost::Impl::takeKey(const Connection& connection, Key key) {
  {
    std::lock_guard lock(mutex);
    if (keys.size() >= settings.limits.keysWaiting) return;
    keys.push_back(
        SeatedKey{connection.device, seatTable.seatOf(connection.device), std::move(key)});
  }
  // Called after the lock is released, so a wake function that calls takeKeys at once does not
  // lock the mutex twice.
  wakeGame();
}

// Sends at most one message for each call and asks for another call while more is due, so one busy
// device does not hold up the others.
int TableHost::Impl::writable(lws* wsi) {
  const auto found = connections.find(wsi);
  if (found == connections.end()) return 0;
  Connection& connection = found->second;
  if (connection.closeNow) {
    lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
    return -1;
  }
  std::optional<Bytes> message;
  if (connection.lastWords) {
    message = std::move(connection.lastWords);
    // Moving the value out leaves the optional still set, so only the reset makes it none.
    connection.lastWords.reset();
    connection.closeNow = true;
  } else if (connection.joined()) {
    message = nextMessage(connection);
  }
  if (!message) return 0;
  // lws writes the frame's header into the LWS_PRE bytes in front of the message, so that room
  // must be there.
  std::vector<unsigned char> buffer(LWS_PRE + message->size());
  std::copy(message->begin(), message->end(), buffer.begin() + LWS_PRE);
  const int written = lws_write(wsi, buffer.data() + LWS_PRE, message->size(), LWS_WRITE_BINARY);
  if (written < static_cast<int>(message->size())) return -1;
  if (connection.closeNow || hasMore(connection)) lws_callback_on_writable(wsi);
  return 0;
}

// Picks what is most urgent: hello, seats, a beep, tones, and last the screen. Only the newest
// screen is sent, so a slow device skips pictures instead of falling behind. It takes the mutex
// itself, so the caller must not hold it.
std::optional<Bytes> TableHost::Impl::nextMessage(Connection& connection) {
  if (connection.helloDue) {
    connection.helloDue = false;
    return encodeHello(Hello{kProtocolVersion, settings.cyclesPerRealSecond});
  }
  if (connection.seatsDue) {
    connection.seatsDue = false;
    SeatState state;
    {
      std::lock_guard lock(mutex);
      state = seatSnapshot;
    }
    state.yourSeat = seatTable.seatOf(connection.device);
    return encodeSeatState(state);
  }
  std::unique_lock lock(mutex);
  if (auto mine = beeps.find(connection.device); mine != beeps.end() && !mine->second.empty()) {
    const DeviceBeep beep = mine->second.front();
    mine->second.pop_front();
    return encodeDeviceBeep(beep);
  }
  if (connection.nextTone < nextToneSequence) {
    ToneBatch batch;
    batch.hostNow = lastHostNow;
    // With tones 5 to 100 kept and nextTone at 3, the batch takes 5 to 68 and sets nextTone to 69;
    // hasMore then sees that more is due. Tones 3 and 4 were dropped from the list and are
    // skipped.
    for (const KeptTone& kept : tones) {
      if (kept.sequence < connection.nextTone) continue;
      if (batch.tones.size() == ToneBatch::kMaxTones) break;
      batch.tones.push_back(kept.tone);
      connection.nextTone = kept.sequence + 1;
    }
    // If the tones due have all been dropped, the connection is moved up to date, or hasMore would
    // keep asking for writes.
    if (batch.tones.empty()) connection.nextTone = nextToneSequence;
    if (!batch.tones.empty()) return encodeToneBatch(batch);
  }
  if (connection.screenRevision != screenRevision) {
    // The screen is copied and its revision noted under one lock, so the two match. Encoding runs
    // after the unlock, so the game does not wait for it.
    const TextScreen now = screen;
    connection.screenRevision = screenRevision;
    lock.unlock();
    return connection.mirror.update(now);
  }
  return std::nullopt;
}

// The tests match those in nextMessage and must stay in step with them: something due that is not
// listed here would wait for an unrelated write. It locks the mutex, so the caller must not hold
// it.
bool TableHost::Impl::hasMore(const Connection& connection) const {
  if (!connection.joined()) return false;
  if (connection.helloDue || connection.seatsDue) return true;
  std::lock_guard lock(mutex);
  const auto mine = beeps.find(connection.device);
  return (mine != beeps.end() && !mine->second.empty()) || connection.nextTone < nextToneSequence ||
         connection.screenRevision != screenRevision;
}

void TableHost::Impl::closed(lws* wsi) {
  const auto found = connections.find(wsi);
  if (found == connections.end()) return;
  // Copied first, because erasing the entry makes found invalid.
  const DeviceId device = found->second.device;
  connections.erase(found);
  // When the host stops, lws closes what is left, partly from the thread that destroys the
  // context; seats and counts are then no longer kept up.
  if (stopping.load()) return;
  if (device != 0) {
    seatTable.leave(device);
    {
      std::lock_guard lock(mutex);
      beeps.erase(device);
    }
    seatsChanged();
  } else {
    publishCounts();
  }
}

void TableHost::Impl::woken() {
  bool endNow = false;
  std::string text;
  {
    // The text is copied and the lock released before the loops, because hasMore locks the same
    // mutex.
    std::lock_guard lock(mutex);
    if (endText && !ending) {
      endNow = true;
      text = *endText;
    }
  }
  if (endNow) {
    // endText stays set, so this flag makes the goodbye happen once however often the host is
    // woken.
    ending = true;
    for (auto& [wsi, connection] : connections) {
      if (connection.lastWords || connection.closeNow) continue;
      if (connection.joined()) {
        finish(wsi, connection, TableEnded{EndReason::HostEnded, text});
      } else {
        // A device that has not joined is closed without being told the closing text.
        connection.closeNow = true;
        lws_callback_on_writable(wsi);
      }
    }
    return;
  }
  for (auto& [wsi, connection] : connections) {
    if (!connection.lastWords && !connection.closeNow && hasMore(connection)) {
      lws_callback_on_writable(wsi);
    }
  }
}

// Starts the goodbye in three steps: the next writable call sends these words and sets closeNow,
// and the call after that closes.
void TableHost::Impl::finish(lws* wsi, Connection& connection, const TableEnded& ended) {
  connection.lastWords = encodeTableEnded(ended);
  // A device that does not read its last message is not waited for.
  lws_set_timeout(wsi, PENDING_TIMEOUT_USER_OK, 2);
  lws_callback_on_writable(wsi);
}

// Closes at once with a status code and no last message. The caller must return the -1 to lws,
// since that is what closes the connection.
int TableHost::Impl::refuse(lws* wsi, lws_close_status status) {
  {
    std::lock_guard lock(mutex);
    ++counts.refused;
  }
  lws_close_reason(wsi, status, nullptr, 0);
  return -1;
}

// Must follow each change to the seat table or to who has joined. It rebuilds the snapshot, marks
// a seat message due for the joined devices that are not being closed, and wakes the game.
void TableHost::Impl::seatsChanged() {
  SeatState state;
  for (int seat = 1; seat <= kSeats; ++seat) state.seats[seat] = seatTable.status(seat);
  for (auto& [wsi, connection] : connections) {
    if (!connection.joined()) continue;
    // Adds 1 for a joined device without a seat.
    state.watchers += seatTable.seatOf(connection.device) == 0;
    if (!connection.lastWords && !connection.closeNow) {
      connection.seatsDue = true;
      lws_callback_on_writable(wsi);
    }
  }
  {
    std::lock_guard lock(mutex);
    seatSnapshot = state;
  }
  publishCounts();
  wakeGame();
}

void TableHost::Impl::publishCounts() {
  int devices = 0;
  int unjoined = 0;
  for (const auto& [wsi, connection] : connections) {
    devices += connection.joined();
    unjoined += !connection.joined();
  }
  {
    std::lock_guard lock(mutex);
    counts.sockets = static_cast<int>(sockets.size());
    counts.devices = devices;
    counts.unjoined = unjoined;
  }
  // Plain HTTP connections are left out, so a browser still loading a file does not hold up
  // endTable.
  if (devices + unjoined == 0) devicesGone.notify_all();
}

// Runs on the host's thread, so the wake function must be one that can be called from there.
void TableHost::Impl::wakeGame() const {
  if (settings.wake && !stopping.load()) settings.wake();
}

std::unique_ptr<TableHost> TableHost::start(HostSettings settings, std::string& error) {
  auto impl = std::make_unique<Impl>(std::move(settings));
  if (!impl->listen(error)) return nullptr;
  // The thread keeps a plain pointer: moving the unique_ptr into the TableHost does not move the
  // Impl it owns.
  Impl* running = impl.get();
  impl->service = std::thread([running] { running->run(); });
  return std::unique_ptr<TableHost>(new TableHost(std::move(impl)));
}

TableHost::TableHost(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TableHost::~TableHost() {
  // Does nothing when endTable has already run; otherwise devices get at most 200 ms to receive an
  // empty closing text.
  endTable({}, std::chrono::milliseconds(200));
}

int TableHost::port() const {
  return impl_->listenPort;
}

void TableHost::showScreen(const TextScreen& screen) {
  {
    std::lock_guard lock(impl_->mutex);
    // An unchanged picture does not raise the revision, so the game may call this often without
    // causing messages.
    if (impl_->endText || impl_->screen.sameImage(screen)) return;
    impl_->screen = screen;
    ++impl_->screenRevision;
  }
  // The one lws call here that is meant for other threads; it leads to woken on the host's thread.
  lws_cancel_service(impl_->context);
}

void TableHost::playTone(const ScheduledTone& tone, Cycles hostNow) {
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->endText) return;
    // The counter ends one past the newest tone, so a connection whose nextTone equals it has
    // nothing left to hear.
    impl_->tones.push_back(KeptTone{impl_->nextToneSequence++, tone});
    impl_->lastHostNow = hostNow;
    while (impl_->tones.size() > impl_->settings.limits.tonesKept) impl_->tones.pop_front();
  }
  lws_cancel_service(impl_->context);
}

void TableHost::beepDevice(DeviceId device, const DeviceBeep& beep) {
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->endText) return;
    // A device that has gone hears nothing; one that beeps more than this before it has heard
    // the first hears no more.
    const auto waiting = impl_->beeps.find(device);
    // At most four beeps wait for one device; a fifth is dropped.
    if (waiting == impl_->beeps.end() || waiting->second.size() >= 4) return;
    waiting->second.push_back(beep);
  }
  lws_cancel_service(impl_->context);
}

std::vector<SeatedKey> TableHost::takeKeys() {
  std::lock_guard lock(impl_->mutex);
  std::vector<SeatedKey> taken(std::make_move_iterator(impl_->keys.begin()),
                               std::make_move_iterator(impl_->keys.end()));
  // The keys have been moved out, so the emptied entries are cleared and no key is handed out
  // twice.
  impl_->keys.clear();
  return taken;
}

SeatState TableHost::seats() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->seatSnapshot;
}

HostCounts TableHost::counts() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->counts;
}

// Blocks the caller until the WebSocket connections are gone or flushLimit has passed, and then
// until the host's thread has ended. A call after that returns at once.
void TableHost::endTable(std::string_view cp437Text, std::chrono::milliseconds flushLimit) {
  if (impl_->stopped) return;
  {
    std::unique_lock lock(impl_->mutex);
    if (!impl_->endText) impl_->endText = std::string(cp437Text);
  }
  lws_cancel_service(impl_->context);
  {
    std::unique_lock lock(impl_->mutex);
    // The condition is tested before waiting, so with no device connected there is no delay.
    impl_->devicesGone.wait_for(
        lock, flushLimit, [&] { return impl_->counts.devices + impl_->counts.unjoined == 0; });
  }
  impl_->stop();
}

}  // namespace torvak::net
