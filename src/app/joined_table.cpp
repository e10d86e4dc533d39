#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/join_screen.h"
#include "app/table.h"
#include "app/wake_relay.h"
#include "console/cp437.h"
#include "console/net/join_code.h"
#include "console/net/join_connection.h"

namespace torvak {
namespace {

using namespace std::chrono_literals;

// How long the device waits for the host's answer before it takes the screen, how long a notice
// stands, and how long a table that will not come back stands before the device gives the
// terminal back.
constexpr auto kFirstAnswer = 3s;
constexpr double kNoticeSeconds = 4;
constexpr double kFarewellSeconds = 5;
constexpr auto kFarewellLook = 100ms;
// While the table is closed the device tries again quietly, at least this often.
constexpr auto kLongestRetryAfterTheEnd = 2s;

// Ends relaying wakes to a front end when the device stops showing on it, however it stops.
class WakeTarget {
 public:
  WakeTarget(WakeRelay& relay, FrontEnd& frontEnd) : relay_(relay) {
    relay_.wakeThrough(&frontEnd);
  }
  ~WakeTarget() { relay_.wakeThrough(nullptr); }
  WakeTarget(const WakeTarget&) = delete;
  WakeTarget& operator=(const WakeTarget&) = delete;

 private:
  WakeRelay& relay_;
};

JoinOutcome outcomeOf(const net::TableEnded& ended) {
  switch (ended.reason) {
    case net::EndReason::HostEnded:
      return {0, "the table has ended: " + cp437ToUtf8(ended.text)};
    case net::EndReason::WrongCode:
      return {1, "the host refused the code"};
    case net::EndReason::Incompatible:
      return {1, "the host plays another version of TORVAK"};
    case net::EndReason::TableFull:
      return {1, "the table is full"};
    case net::EndReason::TryLater:
      break;
  }
  return {1, "the host ended the connection"};
}

class DeviceAtTable final : public JoinedTable {
 public:
  DeviceAtTable(const JoinTarget& target, const RealClock& clock, Language language)
      : target_(target), clock_(clock), language_(language) {}

  bool start(std::string& error, std::chrono::milliseconds longestRetry = 5s) {
    net::JoinSettings settings;
    settings.host = target_.host;
    settings.port = target_.port;
    settings.tls = target_.tls;
    settings.code = target_.code;
    settings.seat = target_.seat;
    settings.longestRetry = longestRetry;
    settings.deviceClock = &clock_;
    settings.wake = [this] { relay_.wake(); };
    connection_ = net::JoinConnection::start(std::move(settings), error);
    return connection_ != nullptr;
  }

  // Until the host has answered (or a moment has passed); its refusal, if it refused.
  std::optional<JoinOutcome> awaitAnswer() {
    const auto giveUp = std::chrono::steady_clock::now() + kFirstAnswer;
    while (state_ == net::LinkState::Connecting && std::chrono::steady_clock::now() < giveUp) {
      relay_.waitForWake(giveUp - std::chrono::steady_clock::now());
      absorb(connection_->takeNews(), nullptr);
    }
    if (ended_) return outcomeOf(*ended_);
    return std::nullopt;
  }

  JoinOutcome play(FrontEnd& frontEnd, AudioOut& audio) override {
    const WakeTarget target(relay_, frontEnd);
    monochrome_ = frontEnd.isMonochrome();
    KeyQueue keys;
    for (;;) {
      absorb(connection_->takeNews(), &audio);
      if (ended_) {
        if (ended_->reason != net::EndReason::HostEnded) {
          // The table this device was at is not there any more.
          return farewell(frontEnd, keys, {}, AfterTheEnd::NotBack);
        }
        const net::TableEnded ended = *ended_;
        if (const auto left = awaitReopening(frontEnd, keys, ended)) return *left;
        continue;
      }
      frontEnd.present(shown());
      while (!keys.empty()) connection_->sendKey(keys.pop());
      if (noticeEnd_ && clock_.now() < *noticeEnd_) {
        frontEnd.waitUntil(keys, *noticeEnd_);
      } else {
        noticeEnd_.reset();
        frontEnd.waitForKey(keys);
      }
    }
  }

 private:
  void absorb(net::TableNews news, AudioOut* audio) {
    state_ = news.state;
    if (state_ == net::LinkState::Joined) joinedOnce_ = true;
    if (news.screen) hostScreen_ = *news.screen;
    if (news.ended) ended_ = news.ended;
    if (audio) {
      for (const ScheduledTone& tone : news.tones) audio->play(tone);
      for (const net::DeviceBeep& beep : news.beeps) {
        audio->play(ScheduledTone{clock_.now(), beep.freqHz, beep.soundUnits, 0});
      }
    }
    if (news.seats) noteSeats(*news.seats);
  }

  // A seat that another device plays in is not given: this device watches, and says so.
  void noteSeats(const net::SeatState& seats) {
    const int wanted = target_.seat;
    const bool refused = wanted != 0 && seats.yourSeat != wanted &&
                         seats.seats[static_cast<std::size_t>(wanted)] == net::SeatStatus::Taken;
    if (refused && !seatRefused_) {
      noticeEnd_ = clock_.now() + static_cast<Cycles>(kNoticeSeconds * kTimerHz);
    }
    seatRefused_ = refused;
  }

  TextScreen shown() const {
    TextScreen screen = hostScreen_ ? *hostScreen_
                                    : connectingScreen(hostAndPort(target_.host, target_.port),
                                                       monochrome_, language_);
    if (state_ == net::LinkState::Connecting && joinedOnce_) {
      drawNoticeBox(screen, {connectionLostText(language_)}, monochrome_);
    } else if (seatRefused_ && noticeEnd_) {
      drawNoticeBox(screen, {seatTakenText(language_, target_.seat)}, monochrome_);
    }
    return screen;
  }

  // The host's program has ended, and with it the table; its game may be saved, and the table
  // open again when the host resumes it, with the same code at the same address. Meanwhile the
  // host's words stay on the screen and the device tries again now and then. None once the
  // device is back at the table; how it ends when a key is pressed here first, or when the host
  // has opened another table there.
  std::optional<JoinOutcome> awaitReopening(FrontEnd& frontEnd, KeyQueue& keys,
                                            const net::TableEnded& ended) {
    connection_.reset();
    ended_.reset();
    state_ = net::LinkState::Connecting;
    std::string error;
    if (!start(error, kLongestRetryAfterTheEnd)) return outcomeOf(ended);
    keys.clear();
    for (;;) {
      frontEnd.present(boxed(tableEndLines(language_, ended.text, AfterTheEnd::Waiting)));
      frontEnd.waitForKey(keys);
      if (!keys.empty()) return outcomeOf(ended);
      absorb(connection_->takeNews(), nullptr);
      // Back, even if only to see the table end once more.
      if (state_ == net::LinkState::Joined || (ended_ && ended_->reason == ended.reason)) {
        return std::nullopt;
      }
      if (ended_) {
        farewell(frontEnd, keys, ended.text, AfterTheEnd::NotBack);
        return JoinOutcome{0, outcomeOf(ended).message + " (another table is open there now)"};
      }
    }
  }

  TextScreen boxed(const std::vector<std::string>& lines) const {
    TextScreen screen = hostScreen_ ? *hostScreen_ : TextScreen{};
    drawNoticeBox(screen, lines, monochrome_);
    return screen;
  }

  // The box until a key is pressed, or a few seconds have passed.
  JoinOutcome farewell(FrontEnd& frontEnd, KeyQueue& keys, std::string_view hostWords,
                       AfterTheEnd after) {
    const JoinOutcome outcome = outcomeOf(*ended_);
    frontEnd.present(boxed(tableEndLines(language_, hostWords, after)));
    keys.clear();
    const Cycles end = clock_.now() + static_cast<Cycles>(kFarewellSeconds * kTimerHz);
    while (keys.empty() && clock_.now() < end) {
      const Cycles look =
          clock_.now() +
          static_cast<Cycles>(std::chrono::duration<double>(kFarewellLook).count() * kTimerHz);
      frontEnd.waitUntil(keys, std::min(look, end));
    }
    return outcome;
  }

  JoinTarget target_;
  const RealClock& clock_;
  Language language_;
  // Before the connection, which wakes through it from its own thread.
  WakeRelay relay_;
  std::unique_ptr<net::JoinConnection> connection_;
  net::LinkState state_ = net::LinkState::Connecting;
  bool joinedOnce_ = false;
  std::optional<TextScreen> hostScreen_;
  std::optional<net::TableEnded> ended_;
  bool seatRefused_ = false;
  std::optional<Cycles> noticeEnd_;
  bool monochrome_ = false;
};

}  // namespace

std::unique_ptr<JoinedTable> joinTable(const JoinTarget& target, const RealClock& clock,
                                       Language language, JoinOutcome& refused) {
  if (!net::parseJoinCode(target.code)) {
    refused = {2, "a join code is ten letters, as KTVZM-HPBXR"};
    return nullptr;
  }
  auto device = std::make_unique<DeviceAtTable>(target, clock, language);
  std::string error;
  if (!device->start(error)) {
    refused = {1, error};
    return nullptr;
  }
  if (auto answer = device->awaitAnswer()) {
    refused = *answer;
    return nullptr;
  }
  return device;
}

}  // namespace torvak
