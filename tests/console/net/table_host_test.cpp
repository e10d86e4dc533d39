/*
 * Starts real table hosts on the loopback and tests them from outside, with plain HTTP requests,
 * handmade WebSocket frames and full joining devices. Most tests build a Table, which starts a
 * host on a free port over a temporary page folder, then act through a client and look at the
 * answer, at what the device gathered or at the host's counts. Sockets and threads make arrival
 * times uncertain, so results are waited for with time limits instead of being read at once. Tests
 * that mistreat the host keep a well-behaved device joined beside the bad connections, and a fresh
 * screen reaching it shows that the host still works.
 */
#include "console/net/table_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "console/net/device_messages.h"
#include "console/net/message_kinds.h"
#include "console/net/served_files.h"
#include "net_test_support.h"

namespace torvak::net {
namespace {

using namespace testing;

// The host gets this parsed, while devices send it as text, so spellings that parse alike must be
// accepted and near misses refused.
constexpr std::string_view kCode = "KTVZM-HPBXR";

// A host on the loopback with a free port, stand-ins for the page's files and a screen of its own.
struct Table {
  // A constructor cannot leave through a fatal assertion, so a failed start is recorded as a test
  // failure together with the host's own error text. The wake callback keeps a pointer to this
  // Table; the atomic member prevents copying and moving, so that pointer stays right.
  explicit Table(HostLimits limits = {}) {
    HostSettings settings;
    settings.address = "127.0.0.1";
    settings.pageFolder = page.path();
    settings.code = *parseJoinCode(kCode);
    settings.limits = limits;
    settings.wake = [this] { ++wakes; };
    std::string error;
    host = TableHost::start(std::move(settings), error);
    EXPECT_TRUE(host) << error;
  }
  int port() const { return host->port(); }

  // Shows a screen that says `text`, and returns it.
  TextScreen show(std::string_view text) {
    TextScreen screen;
    // Colours come before the clearing because a cleared screen is filled with the colours then
    // set.
    setColours(screen, 15, 1);
    clearScreen(screen);
    moveCursor(screen, 12, 30);
    print(screen, text);
    host->showScreen(screen);
    return screen;
  }

  // Whether a joined device still gets every new screen.
  bool stillServes(Device& device) {
    // The number in the text makes each call's screen new, first "nog altijd 1", then "nog altijd
    // 2", so a device cannot pass by still holding a screen from an earlier check.
    const TextScreen screen = show("nog altijd " + std::to_string(++shown));
    return device.waitFor(
        [&](const Device& d) { return d.sawScreen && d.screen.sameImage(screen); });
  }

  // Members are destroyed from the last to the first, so the host goes before the folder it serves
  // and the counter its callback raises. Keep the host declared after both.
  PageFolder page;
  std::atomic<int> wakes{0};
  std::unique_ptr<TableHost> host;
  int shown = 0;
};

// The code goes out as given, without being parsed here, so tests can send wrong, empty or
// overlong ones.
Bytes joinWith(std::string_view code, std::uint8_t version = kProtocolVersion) {
  return encodeJoinRequest(JoinRequest{version, std::string(code)});
}

// Wrapped as an optional so that it compares directly with what decodeServerMessage returns. The
// text is empty, so an end message that carries a text does not match.
std::optional<ServerMessage> endedFor(EndReason reason) {
  return ServerMessage{TableEnded{reason, {}}};
}

// Without a line end the whole answer comes back, and an empty answer, from a connection closed
// without a word, gives an empty line.
std::string statusLine(const std::string& answer) {
  return answer.substr(0, answer.find("\r\n"));
}

// Read as binary, so the bytes compare exactly with what came over the network. A file that cannot
// be opened gives an empty string.
std::string fileContent(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Every file the page asks for (its scripts, styles, icons, manifest) and keeps for offline use is
// one the host serves: a page file left out of the host's list breaks every joined browser.
TEST(TableHost, ServesEveryFileThePageUses) {
  const std::string page = TORVAK_SOURCE_DIR "/src/console/web/page/";
  std::vector<std::string> used;
  const std::string index = fileContent(page + "index.html");
  // Colons and slashes are excluded, so only plain names beside the page count: "torvak.css"
  // matches, an address with a scheme does not.
  const std::regex reference("(?:src|href)=\"([^\":/]+)\"");
  for (std::sregex_iterator at(index.begin(), index.end(), reference), end; at != end; ++at) {
    used.push_back((*at)[1].str());
  }
  const std::string offline = fileContent(page + "offline.js");
  // The list is found as text, from the first mention of pageFiles to the next closing "];", with
  // its names in single quotes. The script must keep that form for this test to read it.
  const std::string list = offline.substr(offline.find("pageFiles"));
  const std::regex quoted("'([^']+)'");
  for (std::sregex_iterator
           at(list.begin(), list.begin() + static_cast<long>(list.find("];")), quoted),
       end;
       at != end; ++at) {
    used.push_back((*at)[1].str());
  }
  // Guards against patterns that no longer match: with few or no names found, the loop below would
  // pass while checking next to nothing.
  ASSERT_GT(used.size(), 10u);
  for (const std::string& name : used) {
    // The page's own folder, "./", is asked for as "/", and a name such as "torvak.js" as
    // "/torvak.js".
    const std::string path = name == "./" ? "/" : "/" + name;
    EXPECT_TRUE(servedFileFor(path).has_value()) << name;
  }
}

TEST(TableHost, ServesThePagesFilesWithTheirTypesAndThePagesPolicy) {
  Table table;
  // The policy the page declares in its own meta tag, sent as a header on every answer.
  const std::string index = fileContent(TORVAK_SOURCE_DIR "/src/console/web/page/index.html");
  std::smatch meta;
  ASSERT_TRUE(std::regex_search(
      index, meta, std::regex("http-equiv=\"Content-Security-Policy\" content=\"([^\"]*)\"")));
  // Ties the tag in the real page to the constant the host sends, so changing one without the
  // other fails here.
  EXPECT_EQ(meta[1].str(), kContentSecurityPolicy);

  struct Case {
    const char* path;
    const char* file;
    const char* type;
  };
  // The last case asks for a file with a query behind its name: the query must not affect which
  // file is chosen.
  const Case cases[] = {
      {"/", "index.html", "text/html"},
      {"/index.html", "index.html", "text/html"},
      {"/torvak.css", "torvak.css", "text/css"},
      {"/torvak-icon.svg", "torvak-icon.svg", "image/svg+xml"},
      {"/torvak-page.js", "torvak-page.js", "text/javascript"},
      {"/offline.js", "offline.js", "text/javascript"},
      {"/torvak.js", "torvak.js", "text/javascript"},
      {"/torvak.wasm", "torvak.wasm", "application/wasm"},
      {"/torvak.js?seed=7", "torvak.js", "text/javascript"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string answer = httpRequest(table.port(), std::string("GET ") + c.path);
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
    // Searching backwards from position 0 tests for a prefix, so a character set after the type is
    // allowed.
    EXPECT_EQ(headerValue(answer, "content-type").rfind(c.type, 0), 0u)
        << headerValue(answer, "content-type");
    EXPECT_EQ(headerValue(answer, "content-security-policy"), kContentSecurityPolicy);
    EXPECT_EQ(headerValue(answer, "x-content-type-options"), "nosniff");
    EXPECT_EQ(headerValue(answer, "x-frame-options"), "DENY");
    EXPECT_EQ(answer.substr(answer.find("\r\n\r\n") + 4), fileContent(table.page.path() / c.file));
  }
  // Each of the nine answers counts once, "/" and "/index.html" separately although they give the
  // same file.
  EXPECT_EQ(table.host->counts().filesServed, static_cast<int>(std::size(cases)));
}

TEST(TableHost, AnswersAnythingElseWithoutAFile) {
  Table table;
  // Removed after the host has started, so a name on the host's list can no longer be backed by a
  // file and must still end in a 404.
  std::filesystem::remove(table.page.path() / "offline.js");
  struct Case {
    const char* request;
    bool mayCloseInstead;  // a request lws itself takes for an attack
  };
  const Case cases[] = {
      {"GET /TORVAK.HS", false},   // in the folder, but not one of the page's files
      {"GET /offline.js", false},  // one of the page's files, missing from the folder
      {"GET /../CMakeLists.txt", false},
      {"GET /%2e%2e/%2e%2e/%2e%2e/etc/passwd", false},
      {"GET /index.html/", false},
      {"GET /INDEX.HTML", false},
      {"GET /torvak.wasm.map", false},
      {"GET /favicon.ico", false},
      {"GET /table", false},  // the WebSocket endpoint, without the upgrade
      {"GET /index.html%00.png", true},
  };
  for (const Case& c : cases) {
    const std::string answer = httpRequest(table.port(), c.request);
    // An empty answer passes only where closing is allowed; elsewhere its empty status line fails
    // the comparison. Twelve characters cover "HTTP/1.1 404" and leave out the wording after it.
    if (!(c.mayCloseInstead && answer.empty())) {
      EXPECT_EQ(statusLine(answer).substr(0, 12), "HTTP/1.1 404") << c.request << "\n" << answer;
    }
    EXPECT_EQ(answer.find("not for the network"), std::string::npos) << c.request;
  }
  // Other methods need only fail to succeed, so an error status and a closed connection both pass.
  for (const char* request : {"POST /", "PUT /index.html", "DELETE /torvak.js"}) {
    const std::string answer = httpRequest(table.port(), request);
    EXPECT_EQ(answer.find("200 OK"), std::string::npos) << request << "\n" << answer;
  }
  EXPECT_EQ(table.host->counts().filesServed, 0);
}

TEST(TableHost, WithoutAPageFolderServesNoFileAtAllNotEvenOfTheFolderItRunsIn) {
  const std::filesystem::path before = std::filesystem::current_path();
  PageFolder here;  // the page's files, in the folder the host runs in
  std::filesystem::current_path(here.path());
  // The page folder is left unset, which must mean no files at all and not names looked up in the
  // working directory.
  HostSettings settings;
  settings.address = "127.0.0.1";
  settings.code = *parseJoinCode(kCode);
  std::string error;
  auto host = TableHost::start(std::move(settings), error);
  ASSERT_TRUE(host) << error;
  for (const char* request : {"GET /", "GET /index.html", "GET /torvak.js"}) {
    EXPECT_EQ(statusLine(httpRequest(host->port(), request)).substr(0, 12), "HTTP/1.1 404")
        << request;
  }
  EXPECT_EQ(host->counts().filesServed, 0);
  // The table itself is there all the same.
  Device device(host->port(), std::string(kCode), 1);
  EXPECT_TRUE(device.waitFor([](const Device& d) { return d.joined(); }));
  // The working directory belongs to the whole process, so it is put back for the tests that run
  // after this one.
  std::filesystem::current_path(before);
}

TEST(TableHost, ListensOnlyWhereItIsAsked) {
  Table table;
  // On Linux the whole 127 range is loopback, so a host bound to every address would accept this
  // connection. Being refused shows that it is bound to the one address.
  RawConnection elsewhere(table.port(), "127.0.0.2");
  EXPECT_FALSE(elsewhere.connected());
  RawConnection here(table.port(), "127.0.0.1");
  EXPECT_TRUE(here.connected());

  HostSettings busy;
  busy.address = "127.0.0.1";
  // The running table already holds this port, so the start must fail and its error must name the
  // port.
  busy.port = table.port();
  std::string error;
  EXPECT_FALSE(TableHost::start(busy, error));
  EXPECT_NE(error.find(std::to_string(table.port())), std::string::npos) << error;

  HostSettings foreign;
  foreign.address = "192.0.2.1";  // an address of no machine here
  EXPECT_FALSE(TableHost::start(foreign, error));

  HostSettings six;
  six.address = "::1";
  // A failed start is passed over here, but a host that does start on the IPv6 loopback must not
  // take IPv4 connections on the same port.
  if (auto host = TableHost::start(six, error)) {  // where the machine has IPv6
    EXPECT_TRUE(RawConnection(host->port(), "::1").connected());
    EXPECT_FALSE(RawConnection(host->port(), "127.0.0.1").connected());
  }
}

TEST(TableHost, ADeviceWithoutTheCodeSeesNothingOfTheGame) {
  Table table;
  // Shown before anyone connects, so there is already a picture that could leak to a refused
  // device.
  table.show("GEHEIM");
  struct Case {
    const char* what;
    Bytes join;
    EndReason reason;
  };
  // The third case starts with the right code, so matching a prefix is not enough. The fourth has
  // exactly the right code and fails on its version alone.
  const Case cases[] = {
      {"wrong code", joinWith("KTVZM-HPBXS"), EndReason::WrongCode},
      {"no code", joinWith(""), EndReason::WrongCode},
      {"the code and more", joinWith("KTVZM-HPBXRK"), EndReason::WrongCode},
      {"another protocol", joinWith(kCode, kProtocolVersion + 1), EndReason::Incompatible},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawConnection raw(table.port());
    ASSERT_TRUE(raw.upgrade());
    raw.send(binaryFrame(c.join));
    const auto answer = raw.nextMessage();
    ASSERT_TRUE(answer.has_value());
    // The end must be the very first message: a greeting or screen sent before it would fail here.
    EXPECT_EQ(decodeServerMessage(*answer), endedFor(c.reason));
    EXPECT_FALSE(raw.nextMessage(2s).has_value());  // and closed
  }
  // Only three of the four cases count, since the version mismatch is not a wrong code. This is
  // read before the next device, which adds a wrong code of its own.
  EXPECT_EQ(table.host->counts().wrongCodes, 3);

  // This device would reconnect by default, so its Ended state below shows that a wrong code stops
  // it for good.
  Device device(table.port(), "KTVZM-HPBXA", 1);
  ASSERT_TRUE(device.waitFor([](const Device& d) { return d.ended.has_value(); }));
  EXPECT_EQ(device.ended->reason, EndReason::WrongCode);
  EXPECT_EQ(device.state, LinkState::Ended);
  EXPECT_FALSE(device.sawScreen);
  EXPECT_FALSE(device.seats.has_value());
}

TEST(TableHost, JoinedDevicesSeeTheScreenAndHearTheTones) {
  Table table;
  const TextScreen first = table.show("TORVAK");
  Device player(table.port(), "ktvzm hpbxr", 1);  // as a person may type it
  Device watcher(table.port(), std::string(kCode), 0);
  for (Device* device : {&player, &watcher}) {
    ASSERT_TRUE(device->waitFor(
        [&](const Device& d) { return d.joined() && d.sawScreen && d.screen.sameImage(first); }));
  }

  // Changes one cell, the cursor's place and its visibility together, so the devices must take all
  // three from one update.
  TextScreen next = first;
  next.at(5, 5) = Cell{'*', 0x4E};
  moveCursor(next, 20, 10);
  showCursor(next, true);
  table.host->showScreen(next);
  const ScheduledTone tone{65536 * 3, 440, 64, 16};
  table.host->playTone(tone, 65536 * 2);
  for (Device* device : {&player, &watcher}) {
    EXPECT_TRUE(device->waitFor([&](const Device& d) {
      return d.screen.sameImage(next) && d.tones.size() == 1 && d.tones[0] == tone;
    }));
  }

  // A refused key beeps on its own device and nowhere else.
  player.connection().sendKey(characterKey('x'));
  // The key arrives in its own time, so the queue is polled. The key carries its device's number,
  // which is what the beep is addressed to.
  ASSERT_TRUE(eventually([&] {
    for (const SeatedKey& key : table.host->takeKeys()) {
      table.host->beepDevice(key.device, DeviceBeep{200, 64});
      return true;
    }
    return false;
  }));
  EXPECT_TRUE(player.waitFor([](const Device& d) { return d.beeps.size() == 1; }));
  EXPECT_EQ(player.beeps[0], (DeviceBeep{200, 64}));
  // A new screen sent after the beep gives a stray beep time to reach the watcher before its list
  // is checked.
  EXPECT_TRUE(table.stillServes(watcher));
  EXPECT_TRUE(watcher.beeps.empty());
}

TEST(TableHost, KeysComeWithTheSeatOfTheirDevice) {
  Table table;
  Device second(table.port(), std::string(kCode), 2);
  Device third(table.port(), std::string(kCode), 3);
  Device watcher(table.port(), std::string(kCode), 0);
  for (Device* device : {&second, &third, &watcher}) {
    ASSERT_TRUE(device->waitFor([](const Device& d) { return d.joined() && d.seats; }));
  }
  // Waits for the host's own view as well, so that seat 2 is surely held before the intruder asks
  // for it. The array is indexed by seat number.
  ASSERT_TRUE(eventually([&] {
    const SeatState seats = table.host->seats();
    return seats.seats[2] == SeatStatus::Taken && seats.seats[3] == SeatStatus::Taken &&
           seats.watchers == 1;
  }));
  EXPECT_TRUE(second.waitFor([](const Device& d) { return d.seats->yourSeat == 2; }));

  // A seat another device plays in cannot be taken from it: the intruder's key comes from no
  // seat (its pick went before the key).
  Device intruder(table.port(), std::string(kCode), 2);
  ASSERT_TRUE(intruder.waitFor([](const Device& d) { return d.joined(); }));

  const int wakesBefore = table.wakes.load();
  second.connection().sendKey(characterKey('a'));
  third.connection().sendKey(extendedKey(scancode::kLeft));
  watcher.connection().sendKey(characterKey(keycode::kEnter));
  intruder.connection().sendKey(characterKey('z'));
  // Gathered over several polls, because the keys come over separate connections and one call may
  // return only some of them.
  std::map<int, Key> bySeat;
  int fromWatchers = 0;
  ASSERT_TRUE(eventually([&] {
    for (const SeatedKey& key : table.host->takeKeys()) {
      if (key.seat == 0) {
        ++fromWatchers;
      } else {
        bySeat[key.seat] = key.key;
      }
    }
    // Two seats give a key each, and two keys come without a seat: the watcher's and the
    // intruder's.
    return bySeat.size() == 2 && fromWatchers == 2;
  }));
  EXPECT_EQ(bySeat[2], characterKey('a'));
  EXPECT_EQ(bySeat[3], extendedKey(scancode::kLeft));
  EXPECT_GT(table.wakes.load(), wakesBefore);
  EXPECT_EQ(table.host->seats().seats[2], SeatStatus::Taken);
  EXPECT_TRUE(second.waitFor([](const Device& d) { return d.seats->yourSeat == 2; }));

  // A device may change its seat, or leave it to watch.
  second.connection().pickSeat(4);
  EXPECT_TRUE(second.waitFor([](const Device& d) { return d.seats->yourSeat == 4; }));
  // Free and not Waiting, since the device moved away by choice instead of losing its connection.
  EXPECT_EQ(table.host->seats().seats[2], SeatStatus::Free);
}

// A device's own limit on keys lies below the host's, with room for its join and seat messages:
// a burst of keys (a pasted name, a key held down) loses keys, never the connection.
TEST(TableHost, ABurstOfKeysFromADeviceLosesKeysNotTheConnection) {
  Table table;
  // With reconnecting off, a dropped connection stays visible; otherwise the device could join
  // again and hide the loss.
  Device device(table.port(), std::string(kCode), 1, /*reconnect=*/false);
  ASSERT_TRUE(device.waitFor([](const Device& d) { return d.joined() && d.seats; }));
  for (int i = 0; i < 200; ++i) device.connection().sendKey(characterKey('a'));
  std::size_t taken = 0;
  // Keys are added up over the polls, and 40 of the 200 are enough: losing some is expected,
  // losing nearly all is not.
  EXPECT_TRUE(eventually([&] {
    taken += table.host->takeKeys().size();
    return taken >= 40;
  }));
  EXPECT_TRUE(table.stillServes(device));
  EXPECT_TRUE(device.joined());
  EXPECT_FALSE(device.ended);
}

TEST(TableHost, ADeviceThatDropsKeepsItsSeatAndTakesItBack) {
  Table table;
  // The device connects through the relay, so cutting it drops the device's connection while the
  // host keeps listening.
  TcpRelay network(table.port());
  Device device(network.port(), std::string(kCode), 3);
  ASSERT_TRUE(device.waitFor([](const Device& d) { return d.seats && d.seats->yourSeat == 3; }));
  EXPECT_EQ(table.host->seats().seats[3], SeatStatus::Taken);

  network.cut();
  ASSERT_TRUE(eventually([&] { return table.host->seats().seats[3] == SeatStatus::Waiting; }));
  // The device comes back by itself, to its seat, and is sent the whole screen again.
  const TextScreen screen = table.show("terug");
  // The screen was shown after the cut, so a device still holding its old picture cannot satisfy
  // this, even if its state and seat have not yet caught up.
  ASSERT_TRUE(device.waitFor([&](const Device& d) {
    return d.joined() && d.seats && d.seats->yourSeat == 3 && d.screen.sameImage(screen);
  }));
  EXPECT_EQ(table.host->seats().seats[3], SeatStatus::Taken);
  device.connection().sendKey(characterKey(keycode::kEnter));
  ASSERT_TRUE(eventually([&] {
    const auto keys = table.host->takeKeys();
    return keys.size() == 1 && keys[0].seat == 3;
  }));
}

TEST(TableHost, EndingTheTableReachesEveryDevice) {
  Table table;
  TcpRelay network(table.port());
  Device first(table.port(), std::string(kCode), 1);
  // One device plays and is connected directly, the other watches through the relay, so the ending
  // is checked on both paths.
  Device second(network.port(), std::string(kCode), 0);
  for (Device* device : {&first, &second}) {
    ASSERT_TRUE(device->waitFor([](const Device& d) { return d.joined(); }));
  }
  table.host->endTable("De gastheer heeft het spel beëindigd");
  for (Device* device : {&first, &second}) {
    ASSERT_TRUE(device->waitFor([](const Device& d) { return d.ended.has_value(); }));
    EXPECT_EQ(device->ended->reason, EndReason::HostEnded);
    EXPECT_EQ(device->ended->text, "De gastheer heeft het spel beëindigd");
    EXPECT_EQ(device->state, LinkState::Ended);
  }
  // Nothing listens any more, and the devices do not try again.
  EXPECT_FALSE(RawConnection(table.port()).upgrade());
  // These devices reconnect by default, so a retry is given time to show itself before the state
  // is looked at again.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(first.state, LinkState::Ended);
}

// One way to misbehave: a label for the failure trace, whether a proper join goes first, and the
// raw bytes to send.
struct Hostility {
  const char* what;
  bool joinFirst;
  std::string bytes;
};

std::vector<Hostility> hostilities() {
  const std::string key = binaryFrame(encodeKeyPress(KeyPress{characterKey('1')}));
  std::string flood;
  for (int i = 0; i < 500; ++i) flood += key;
  // Fragments of 40 bytes, the first binary and the others continuing it, none marked final. The
  // total grows from 40 to 80 to 120 while the message stays unfinished, so the host has to judge
  // it before it ends.
  std::string longFragments;
  for (int i = 0; i < 3; ++i)
    longFragments += clientFrame(i == 0 ? 2 : 0, std::string(40, 'k'), false);
  // The literal is split because a hex escape takes in every hex digit after it: "\x031" would be
  // one escape and not two characters.
  std::string unmasked = clientFrame(2,
                                     "\x03"
                                     "1");
  // The second byte holds the mask flag in its top bit and the length below it. Clearing the flag
  // and cutting out the four key bytes leaves a well-formed frame whose only fault is the missing
  // mask.
  unmasked[1] = static_cast<char>(unmasked[1] & 0x7F);
  unmasked.erase(2, 4);
  // The frame claiming a terabyte declares 2 to the power 40 bytes but carries two, so the host
  // must act on the claim without waiting for the payload.
  return {
      {"a message beyond the limit", true, binaryFrame(Bytes(kMaxDeviceMessage + 1, 3))},
      {"a frame claiming a terabyte", true,
       clientFrame(2,
                   "\x03"
                   "1",
                   true, 1ull << 40)},
      {"fragments beyond the limit", true, longFragments},
      {"a text frame", true, clientFrame(1, "hallo")},
      {"a message of no kind", true, binaryFrame(Bytes{0x7F})},
      {"a host's message", true, binaryFrame(encodeHello(Hello{1, 1}))},
      {"a second join", true, binaryFrame(joinWith(kCode))},
      {"a key before the code", false, key},
      {"a flood of keys", true, flood},
      {"an unmasked frame", true, unmasked},
  };
}

TEST(TableHost, HostileMessagesCloseTheirConnectionAndOnlyIt) {
  Table table;
  Device witness(table.port(), std::string(kCode), 1);
  ASSERT_TRUE(witness.waitFor([](const Device& d) { return d.joined(); }));
  for (const Hostility& hostility : hostilities()) {
    SCOPED_TRACE(hostility.what);
    RawConnection raw(table.port());
    ASSERT_TRUE(raw.upgrade());
    if (hostility.joinFirst) {
      raw.send(binaryFrame(joinWith(kCode)));
      const auto hello = raw.nextMessage();
      // The greeting shows that the join was accepted, so the closing that follows is caused by
      // the hostile bytes alone.
      ASSERT_TRUE(hello && decodeServerMessage(*hello) &&
                  std::holds_alternative<Hello>(*decodeServerMessage(*hello)));
    }
    raw.send(hostility.bytes);
    EXPECT_TRUE(raw.webSocketClosedWithin(3s));
    EXPECT_TRUE(table.stillServes(witness));
    // Empties the queue between rounds, as some keys may have been let in before their connection
    // was closed.
    table.host->takeKeys();
  }
  // With ten cases at least nine must be counted, which leaves room for one that is closed without
  // being counted.
  EXPECT_GE(table.host->counts().refused, static_cast<int>(hostilities().size()) - 1);
  EXPECT_TRUE(eventually([&] { return table.host->counts().devices == 1; }));
  EXPECT_EQ(table.host->seats().seats[1], SeatStatus::Taken);

  // Bytes that are not HTTP at all.
  RawConnection garbage(table.port());
  // The length is given because the text contains zero bytes, which would otherwise end it early.
  garbage.send(std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) +
               std::string(600, '\xff'));
  EXPECT_TRUE(garbage.closedWithin(3s));
  EXPECT_TRUE(table.stillServes(witness));
}

TEST(TableHost, HalfOpenConnectionsAreDroppedWithoutHoldingUpTheOthers) {
  HostLimits limits;
  // One second each, well below the five seconds the checks further down are prepared to wait.
  limits.handshakeSeconds = 1;
  limits.joinSeconds = 1;
  Table table(limits);
  // Four connections stall at successive stages: before sending anything, within the HTTP request,
  // after the handshake without a join, and within the join's frame.
  RawConnection silent(table.port());
  RawConnection halfARequest(table.port());
  halfARequest.send("GET / HTT");
  RawConnection neverJoins(table.port());
  ASSERT_TRUE(neverJoins.upgrade());
  RawConnection halfAFrame(table.port());
  ASSERT_TRUE(halfAFrame.upgrade());
  // Five bytes end inside the frame's header, since a masked frame has at least two bytes of
  // header and four of key before its payload.
  halfAFrame.send(binaryFrame(joinWith(kCode)).substr(0, 5));

  Device device(table.port(), std::string(kCode), 2);
  ASSERT_TRUE(device.waitFor([](const Device& d) { return d.joined(); }));
  EXPECT_TRUE(table.stillServes(device));
  EXPECT_TRUE(silent.closedWithin(5s));
  EXPECT_TRUE(halfARequest.closedWithin(5s));
  EXPECT_TRUE(neverJoins.webSocketClosedWithin(5s));
  EXPECT_TRUE(halfAFrame.webSocketClosedWithin(5s));
  EXPECT_TRUE(table.stillServes(device));
}

TEST(TableHost, AHundredConnectionsAtOnce) {
  Table table;
  // The same defaults the table was started with, so the expectations below follow them if they
  // change.
  const HostLimits limits;
  Device witness(table.port(), std::string(kCode), 4);
  ASSERT_TRUE(witness.waitFor([](const Device& d) { return d.joined(); }));
  std::atomic<bool> crowding{true};
  std::atomic<int> mostSockets{0};
  // The peak may have passed by the time the crowd is examined, so the socket count is sampled
  // about every millisecond. Use no fatal assertion until the join below: returning early would
  // destroy a running thread, which ends the program.
  std::thread watch([&] {
    while (crowding) {
      mostSockets = std::max(mostSockets.load(), table.host->counts().sockets);
      std::this_thread::sleep_for(1ms);
    }
  });

  // A hundred devices connect, ask for the WebSocket and give the right code, all at once.
  std::vector<std::unique_ptr<RawConnection>> crowd;
  for (int i = 0; i < 100; ++i) {
    crowd.push_back(std::make_unique<RawConnection>(table.port()));
    // The join follows the request without waiting for agreement, so the host must keep the bytes
    // that arrive behind the handshake and read them as a frame.
    crowd.back()->send(RawConnection::upgradeRequest() + binaryFrame(joinWith(kCode)));
  }
  // The witness already holds a device place, so the crowd can win one fewer than the limit.
  int joined = 0;
  int full = 0;
  for (auto& raw : crowd) {
    // Reading stops at the blank line, leaving any frames behind it for nextMessage. Connections
    // without a 101 answer count neither as joined nor as full.
    if (raw->receive(3s, "\r\n\r\n").rfind("HTTP/1.1 101", 0) != 0) continue;
    const auto first = raw->nextMessage();
    const auto message = first ? decodeServerMessage(*first) : std::nullopt;
    joined += message && std::holds_alternative<Hello>(*message);
    full += message == endedFor(EndReason::TableFull);
  }
  // Every device place is taken and no more; the rest are turned away or not let in at all.
  EXPECT_EQ(joined, limits.maxDevices - 1);
  // Only some must hear that the table is full: how many are turned away before they reach the
  // WebSocket is not fixed.
  EXPECT_GT(full, 0);
  EXPECT_TRUE(table.stillServes(witness));
  crowding = false;
  watch.join();
  EXPECT_LE(mostSockets.load(), limits.maxConnections);
  EXPECT_LE(table.host->counts().devices, limits.maxDevices);
  EXPECT_EQ(table.host->seats().seats[4], SeatStatus::Taken);

  // Destroying the raw connections gives their places back. The latecomer waits until the host has
  // noticed, or it might still find the table full.
  crowd.clear();
  ASSERT_TRUE(eventually([&] { return table.host->counts().devices == 1; }));
  Device latecomer(table.port(), std::string(kCode), 1);
  EXPECT_TRUE(latecomer.waitFor([](const Device& d) { return d.joined(); }));
  EXPECT_TRUE(table.stillServes(witness));
}

TEST(TableHost, GuessingTheCodeIsSlowedDown) {
  HostLimits limits;
  limits.wrongCodesPerSecond = 1;
  // Three wrong codes may come at once, and after that the allowance grows by one a second.
  limits.wrongCodeBurst = 3;
  Table table(limits);
  // A refused handshake and a missing answer both give an empty result, which matches no expected
  // ending. The first return spells out its type because all returns of a lambda must deduce the
  // same one.
  const auto tryCode = [&](std::string_view code) {
    RawConnection raw(table.port());
    if (!raw.upgrade()) return std::optional<ServerMessage>{};
    raw.send(binaryFrame(joinWith(code)));
    const auto answer = raw.nextMessage();
    return answer ? decodeServerMessage(*answer) : std::nullopt;
  };
  // These use up the burst of three, so the next attempt is refused whatever its code. The
  // attempts must follow each other quickly, or the allowance would grow again in between.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tryCode("AAAAA-AAAAA"), endedFor(EndReason::WrongCode));
  }
  // While guesses come faster than the limit, no code is looked at, not even the right one ...
  EXPECT_EQ(tryCode(kCode), endedFor(EndReason::TryLater));
  // The attempt that was turned away is not counted as a wrong code.
  EXPECT_EQ(table.host->counts().wrongCodes, 3);
  // ... and a device that tries again a little later gets in, by itself.
  Device device(table.port(), std::string(kCode), 1);
  // The usual five seconds leave time for the allowance to return. Being told to try later must
  // not count as an end, so the device's ended field stays empty.
  EXPECT_TRUE(device.waitFor([](const Device& d) { return d.joined(); }));
  EXPECT_FALSE(device.ended.has_value());
}

TEST(TableHost, ADeviceThatDoesNotReadIsSentOnlyTheLatestScreen) {
  Table table;
  // After the handshake nothing more is read from this connection, so what the host sends it can
  // only pile up.
  RawConnection stuck(table.port());
  ASSERT_TRUE(stuck.upgrade());
  stuck.send(binaryFrame(joinWith(kCode)));
  Device witness(table.port(), std::string(kCode), 1);
  ASSERT_TRUE(witness.waitFor([](const Device& d) { return d.joined(); }));
  // Each screen differs from the one before in every cell. Both values wrap at 256: for 40 the
  // character is 40 and the colour 280 - 256 = 24.
  for (int i = 0; i < 2000; ++i) {
    TextScreen screen;
    for (Cell& cell : screen.cells)
      cell = Cell{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7)};
    table.host->showScreen(screen);
  }
  // Judged by the witness: the host must get through all the screens and still bring a new one to
  // a device that reads.
  EXPECT_TRUE(table.stillServes(witness));
}

}  // namespace
}  // namespace torvak::net
