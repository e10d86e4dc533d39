// The program of a page that joins a host's table (#join=CODE): no game of its own, only the
// host's screen on the web front end, its tones, and the keys typed or tapped here sent to the
// host. The page passes the code and the seat (0 watches) as the first two arguments, then
// --mono and --no-blink as it was given them.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/clock.h"
#include "console/cp437.h"
#include "console/net/browser_socket.h"
#include "console/net/device_messages.h"
#include "console/net/join_code.h"
#include "console/net/message_kinds.h"
#include "console/net/rate_limit.h"
#include "console/net/server_messages.h"
#include "console/web/web_audio_out.h"
#include "console/web/web_front_end.h"

// clang-format off
// What the page says about the table: page-join.js words it.
EM_JS(void, torvak_join_news, (int state, int seat, const char* text), {
  Module.torvakPage.joinNews(state, seat, UTF8ToString(text));
});
EM_JS(void, torvak_join_failed, (), {
  Module.torvakGlue.ended(1);
});
// clang-format on

namespace {

using torvak::net::SeatStatus;

// The table as the page tells it; the numbers are page-join.js's.
enum class TableState : int {
  Connecting = 0,    // not yet reached
  Playing = 1,       // joined, in `seat` (0: watching)
  Lost = 2,          // the connection went; it is being made again
  WrongCode = 3,     // the host refused the code
  Ended = 4,         // the host ended the table, with its message
  Full = 5,          // the host takes no more devices
  OtherVersion = 6,  // the host speaks another protocol
  SeatTaken = 7,     // joined, watching: another device plays in the seat asked for
};

class PageAtTable {
 public:
  PageAtTable(std::string code, int seat, bool monochrome, bool blink)
      : code_(std::move(code)),
        seat_(seat),
        frontEnd_(clock_, torvak::VgaPictureOptions{.monochrome = monochrome, .blink = blink}),
        audio_(clock_) {}

  void run() {
    if (!torvak::net::parseJoinCode(code_)) {
      tell(TableState::WrongCode);
      frontEnd_.present(screen_);
      torvak::KeyQueue ignored;
      for (;;) {
        frontEnd_.waitForKey(ignored);
        ignored.clear();
      }
    }
    tell(TableState::Connecting);
    socket_.start();
    torvak::KeyQueue keys;
    for (;;) {
      while (const auto event = socket_.next()) take(*event);
      frontEnd_.present(screen_);
      while (!keys.empty()) send(keys.pop());
      frontEnd_.waitForKey(keys);
    }
  }

 private:
  void take(const torvak::net::SocketEvent& event) {
    if (std::holds_alternative<torvak::net::SocketOpened>(event)) {
      hello_ = false;
      socket_.send(torvak::net::encodeJoinRequest({torvak::net::kProtocolVersion, code_}));
      socket_.send(torvak::net::encodeSeatPick({seat_}));
    } else if (std::holds_alternative<torvak::net::SocketClosed>(event)) {
      hello_ = false;
      if (state_ == TableState::Playing || state_ == TableState::SeatTaken) tell(TableState::Lost);
    } else if (const auto message =
                   torvak::net::decodeServerMessage(std::get<torvak::net::Bytes>(event))) {
      if (!take(*message)) socket_.drop();
    } else {
      socket_.drop();
    }
  }

  // Whether the message is one a host sends.
  bool take(const torvak::net::ServerMessage& message) {
    using namespace torvak::net;
    if (const auto* ended = std::get_if<TableEnded>(&message)) {
      switch (ended->reason) {
        case EndReason::HostEnded:
          tell(TableState::Ended, torvak::cp437ToUtf8(ended->text));
          break;
        case EndReason::WrongCode:
          tell(TableState::WrongCode);
          break;
        case EndReason::Incompatible:
          tell(TableState::OtherVersion);
          break;
        case EndReason::TableFull:
          tell(TableState::Full);
          break;
        case EndReason::TryLater:
          return false;  // left, and tried again a little later
      }
      return true;
    }
    if (const auto* hello = std::get_if<Hello>(&message)) {
      if (hello->version != kProtocolVersion) {
        tell(TableState::OtherVersion);
        return false;
      }
      hello_ = true;
      hostCyclesPerSecond_ = hello->cyclesPerRealSecond;
      socket_.joined();
      tell(TableState::Playing, {}, seat_);
      return true;
    }
    if (!hello_) return false;
    if (const auto* update = std::get_if<ScreenUpdate>(&message)) {
      applyScreenUpdate(*update, screen_);
    } else if (const auto* batch = std::get_if<ToneBatch>(&message)) {
      const ClockLink link{batch->hostNow, hostCyclesPerSecond_, clock_.now(),
                           clock_.cyclesPerRealSecond()};
      for (const torvak::ScheduledTone& tone : batch->tones) audio_.play(toDeviceTone(tone, link));
    } else if (const auto* beep = std::get_if<DeviceBeep>(&message)) {
      audio_.play(torvak::ScheduledTone{clock_.now(), beep->freqHz, beep->soundUnits, 0});
    } else if (const auto* seats = std::get_if<SeatState>(&message)) {
      const bool refused = seat_ != 0 && seats->yourSeat != seat_ &&
                           seats->seats[static_cast<std::size_t>(seat_)] == SeatStatus::Taken;
      tell(refused ? TableState::SeatTaken : TableState::Playing, {}, seats->yourSeat);
    }
    return true;
  }

  void send(const torvak::Key& key) {
    if (!hello_ || !keyRate_.allow(std::chrono::steady_clock::now())) return;
    const torvak::net::Bytes message = torvak::net::encodeKeyPress({key});
    if (!message.empty()) socket_.send(message);
  }

  void tell(TableState state, const std::string& text = {}, int seat = 0) {
    state_ = state;
    torvak_join_news(static_cast<int>(state), seat, text.c_str());
  }

  std::string code_;
  int seat_;
  torvak::RealClock clock_{1.0};
  torvak::WebFrontEnd frontEnd_;
  torvak::WebAudioOut audio_;
  torvak::net::BrowserSocket socket_;
  torvak::TextScreen screen_;
  TableState state_ = TableState::Connecting;
  bool hello_ = false;
  double hostCyclesPerSecond_ = torvak::kTimerHz;
  torvak::net::RateLimit keyRate_{torvak::net::kDeviceKeysPerSecond, torvak::net::kDeviceKeyBurst};
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::string code(arguments.size() > 0 ? arguments[0] : std::string_view{});
  int seat = arguments.size() > 1 && arguments[1].size() == 1 ? arguments[1][0] - '0' : 0;
  if (seat < 0 || seat > torvak::net::kSeats) seat = 0;
  bool monochrome = false;
  bool blink = true;
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    monochrome = monochrome || arguments[i] == "--mono";
    blink = blink && arguments[i] != "--no-blink";
  }
  try {
    PageAtTable(code, seat, monochrome, blink).run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "torvak: internal error: %s\n", failure.what());
  }
  torvak_join_failed();
  return 1;
}
