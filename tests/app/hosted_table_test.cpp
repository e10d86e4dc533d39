/*
 * Plays a hosted table from end to end: a HostedGame runs the program while Device objects join it
 * over the loopback as players (seats 1 and 2) or as a watcher (seat 0). The tests move in
 * lockstep with the program by waiting for a known text on the host's screen or for a beep at a
 * device before they send the next key. A refused key shows up as an entry in that device's own
 * beeps, which add up over a test, while sounds of the game arrive in tones. Together they cover
 * whose keys count when, and what happens to seats and the stored table when a device or the host
 * goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/stored_table.h"
#include "console/net/join_code.h"
#include "console/net/net_test_support.h"
#include "hosted_game.h"

namespace torvak::testing {
namespace {

using net::testing::Device;
using namespace std::chrono_literals;

constexpr double kBeepHz = 200;

// This prompt and the one for the number of players stand at the same place, so at most one of the
// two predicates holds for a screen.
bool menuShown(const TextScreen& screen) {
  return HostedGame::shows(screen, 20, 30, "Kies een mogelijkheid");
}
bool countAsked(const TextScreen& screen) {
  return HostedGame::shows(screen, 20, 30, "Kies het aantal spelers");
}
bool nameAsked(const TextScreen& screen, int player) {
  // Player 1 is asked on row 13 and player 2 on row 15. The question is 26 columns long from
  // column 20, so the typed name begins at column 46.
  return HostedGame::shows(screen, 2 * player + 11, 20,
                           "Speler " + std::to_string(player) + ", wat is Uw naam? ");
}
// The throw prompt stands on row 14 here and on row 15 once dice can be held, which keeps this
// state apart from holdAwaited.
bool firstThrowAwaited(const TextScreen& screen) {
  return HostedGame::shows(screen, 14, 54, "   [Enter] = Gooien") &&
         HostedGame::shows(screen, 25, 2, "╚═══════");
}
bool holdAwaited(const TextScreen& screen) {
  return HostedGame::shows(screen, 13, 54, "   [1]-[5] = Vast") &&
         HostedGame::shows(screen, 15, 54, "   [Enter] = Gooien");
}
bool resumeAsked(const TextScreen& screen) {
  return HostedGame::shows(screen, 13, 21, "║  Opgeslagen spel hervatten? (J/N)  ║");
}
bool abortAsked(const TextScreen& screen) {
  return HostedGame::shows(screen, 13, 27, "║  Spel afbreken? (J/N)  ║");
}
int throwsMarked(const TextScreen& screen) {
  int marks = 0;
  for (int throwNumber = 1; throwNumber <= 5; ++throwNumber) {
    // The marks stand 15 columns apart, at columns 9, 24, 39, 54 and 69 for throws 1 to 5.
    marks += HostedGame::shows(screen, 25, 15 * throwNumber - 6, " * ");
  }
  return marks;
}

int beepsIn(const std::vector<ScheduledTone>& tones) {
  return static_cast<int>(std::count_if(
      tones.begin(), tones.end(), [](const ScheduledTone& t) { return t.freqHz == kBeepHz; }));
}

// Joins with kCode and returns only after the host has confirmed the seat, or the wait has run
// out. A failed wait is reported but does not stop the test, and the device is returned all the
// same.
std::unique_ptr<Device> seated(HostedGame& game, int seat) {
  auto device = std::make_unique<Device>(game.port(), HostedGame::kCode, seat);
  EXPECT_TRUE(device->waitFor([&](const Device& d) {
    return d.joined() && d.seats && d.seats->yourSeat == seat;
  })) << "seat "
      << seat;
  return device;
}

// The device shows what the host's own front end shows now, cell for cell, cursor and all.
::testing::AssertionResult showsTheHostsScreen(HostedGame& game, Device& device) {
  // The host's screen is copied once, before the wait. Call this only when the host has come to
  // rest at a prompt, or the device may have moved on to a later image and never match.
  const TextScreen host = game.hostScreen();
  if (device.waitFor([&](const Device& d) { return d.sawScreen && d.screen.sameImage(host); })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the device shows\n"
                                       << toString(device.screen) << "the host shows\n"
                                       << toString(host);
}

void send(Device& device, std::string_view characters) {
  for (const char c : characters) device.connection().sendKey(characterKey(c));
}

// From the menu to the first player's name: a game of two. (Each key once its screen waits: a
// screen empties the keys typed before it.)
void askTwoNames(HostedGame& game) {
  // A failed ASSERT leaves only this helper, not the test that called it; it also requires the
  // helper to return void.
  ASSERT_TRUE(game.waitForHost(menuShown));
  game.typeAtHost("1");
  ASSERT_TRUE(game.waitForHost(countAsked));
  game.typeAtHost("2");
  ASSERT_TRUE(game.waitForHost([](const TextScreen& s) { return nameAsked(s, 1); }));
}

// Names typed from the seats' own devices, up to the first throw of player 1.
void seatPlayers(HostedGame& game, Device& first, Device& second) {
  askTwoNames(game);
  send(first, "Ann\r");
  ASSERT_TRUE(game.waitForHost([](const TextScreen& s) { return nameAsked(s, 2); }));
  send(second, "Bob\r");
  // The last name leads straight to the first throw, with no key in between.
  ASSERT_TRUE(game.waitForHost(firstThrowAwaited));
}

TEST(HostedTable, DevicesShowTheHostsScreenCellForCellAndHearItsTones) {
  HostedGame game;
  const auto player = seated(game, 1);
  const auto watcher = seated(game, 0);
  ASSERT_TRUE(game.waitForHost(menuShown));
  EXPECT_TRUE(showsTheHostsScreen(game, *player));
  EXPECT_TRUE(showsTheHostsScreen(game, *watcher));

  // The menu refuses 7 with the beep: a tone of the game, which every device plays.
  game.typeAtHost("7");
  for (Device* device : {player.get(), watcher.get()}) {
    // The beep must arrive as a tone of the game and not in beeps, which would mean that the
    // device's own key had been refused.
    EXPECT_TRUE(device->waitFor([](const Device& d) { return beepsIn(d.tones) == 1; }));
    EXPECT_TRUE(device->beeps.empty());
  }
  EXPECT_EQ(beepsIn(game.hostTones()), 1);

  game.typeAtHost("1");
  ASSERT_TRUE(game.waitForHost(countAsked));
  EXPECT_TRUE(showsTheHostsScreen(game, *player));
  EXPECT_TRUE(showsTheHostsScreen(game, *watcher));
}

TEST(HostedTable, TheMenusAreTheHostsAlone) {
  HostedGame game;
  const auto player = seated(game, 1);
  ASSERT_TRUE(game.waitForHost(menuShown));
  send(*player, "1");
  // The beep proves that the key has been dealt with. Only after it does an unchanged menu show
  // that the key was refused and not merely still on its way.
  ASSERT_TRUE(player->waitFor([](const Device& d) { return d.beeps.size() == 1; }));
  EXPECT_EQ(player->beeps[0].freqHz, kBeepHz);
  EXPECT_EQ(player->beeps[0].soundUnits, 64);
  EXPECT_TRUE(menuShown(game.hostScreen()));
  EXPECT_EQ(beepsIn(game.hostTones()), 0);

  // The number of players too: the host asked for a game, the host says how many play.
  game.typeAtHost("1");
  ASSERT_TRUE(game.waitForHost(countAsked));
  send(*player, "2");
  // Beeps are never cleared, so the second refusal is awaited as a count of 2.
  ASSERT_TRUE(player->waitFor([](const Device& d) { return d.beeps.size() == 2; }));
  EXPECT_TRUE(HostedGame::shows(game.hostScreen(), 20, 30, "Kies het aantal spelers"));
}

TEST(HostedTable, ANameIsTypedOnlyFromItsPlayersSeat) {
  HostedGame game;
  const auto first = seated(game, 1);
  const auto second = seated(game, 2);
  const auto watcher = seated(game, 0);
  askTwoNames(game);

  send(*second, "B");
  send(*watcher, "W");
  // Both refusals are awaited before Ann is typed, so a wrongly accepted B or W would stand in the
  // name field checked below.
  ASSERT_TRUE(second->waitFor([](const Device& d) { return d.beeps.size() == 1; }));
  ASSERT_TRUE(watcher->waitFor([](const Device& d) { return d.beeps.size() == 1; }));
  send(*first, "Ann");
  // The blanks after the name are part of the check: nothing but Ann may stand in the field.
  ASSERT_TRUE(game.waitForHost(
      [](const TextScreen& s) { return HostedGame::shows(s, 13, 46, "Ann            "); }));
  // Escape would leave the names for the menu: the host's alone.
  first->connection().sendKey(characterKey(keycode::kEscape));
  // One beep in all, for Escape: the three letters of the name were accepted without any.
  ASSERT_TRUE(first->waitFor([](const Device& d) { return d.beeps.size() == 1; }));
  send(*first, "\r");
  ASSERT_TRUE(game.waitForHost([](const TextScreen& s) { return nameAsked(s, 2); }));
  send(*first, "x");
  // The same seat is refused as soon as the question has passed to player 2.
  ASSERT_TRUE(first->waitFor([](const Device& d) { return d.beeps.size() == 2; }));
  // The host's keyboard counts at every name.
  game.typeAtHost("Bo");
  // The host's "Bo" and the seat's "b" land in one name field, and the seat's Enter closes it as
  // Bob.
  send(*second, "b\r");
  ASSERT_TRUE(game.waitForHost(firstThrowAwaited));
  // The score panel names the players as their seats typed them (and the host helped).
  EXPECT_TRUE(HostedGame::shows(game.hostScreen(), 5, 54, "Ann......"));
  EXPECT_TRUE(HostedGame::shows(game.hostScreen(), 6, 54, "Bob......"));
  EXPECT_EQ(game.hostTones().size(), 0u);  // no refused key sounded at the host
  EXPECT_TRUE(showsTheHostsScreen(game, *second));
}

TEST(HostedTable, ATurnIsPlayedFromItsPlayersSeatAndEscapeIsTheHosts) {
  HostedGame game;
  const auto first = seated(game, 1);
  const auto second = seated(game, 2);
  seatPlayers(game, *first, *second);

  send(*second, "\r");
  // Seat 2 pressed Enter during player 1's turn, and seat 1 then presses a key that is the host's:
  // two different grounds for the same beep.
  ASSERT_TRUE(second->waitFor([](const Device& d) { return d.beeps.size() == 1; }));
  first->connection().sendKey(characterKey(keycode::kEscape));
  ASSERT_TRUE(first->waitFor([](const Device& d) { return d.beeps.size() == 1; }));
  // Read after both beeps, so neither key can still change this screen.
  EXPECT_TRUE(firstThrowAwaited(game.hostScreen()));
  EXPECT_FALSE(abortAsked(game.hostScreen()));

  send(*first, "\r");
  ASSERT_TRUE(
      game.waitForHost([](const TextScreen& s) { return holdAwaited(s) && throwsMarked(s) == 1; }));
  // Keys typed ahead count as at one keyboard: a die held, then the next throw.
  send(*first, "3\r");
  // Two marks show that the Enter was taken as a throw, and the word Vast on row 18 that the 3
  // before it held a die.
  ASSERT_TRUE(game.waitForHost([](const TextScreen& s) {
    return holdAwaited(s) && throwsMarked(s) == 2 && HostedGame::shows(s, 18, 35, "    Vast   ");
  }));

  // The question that ends the game comes from the host's Escape, and only the host answers it.
  game.pressAtHost(characterKey(keycode::kEscape));
  ASSERT_TRUE(game.waitForHost(abortAsked));
  send(*first, "J");
  // Escape gave this device its first beep, the J its second.
  ASSERT_TRUE(first->waitFor([](const Device& d) { return d.beeps.size() == 2; }));
  EXPECT_TRUE(abortAsked(game.hostScreen()));
  game.typeAtHost("N");
  // Both conditions are needed: the box must be gone and the turn must be back where the question
  // interrupted it.
  ASSERT_TRUE(
      game.waitForHost([](const TextScreen& s) { return !abortAsked(s) && holdAwaited(s); }));
  EXPECT_TRUE(showsTheHostsScreen(game, *first));
  EXPECT_TRUE(showsTheHostsScreen(game, *second));
  // Still the one beep from its early Enter: the host's question and seat 1's refused keys did not
  // sound at seat 2.
  EXPECT_EQ(second->beeps.size(), 1u);
}

TEST(HostedTable, ADeviceClosedMidTurnAndOpenedAgainTakesItsSeatBack) {
  HostedGame game;
  // Not const, unlike the other devices, because the test closes this one and puts a new one in
  // its place.
  auto first = seated(game, 1);
  const auto second = seated(game, 2);
  seatPlayers(game, *first, *second);
  send(*first, "\r");
  ASSERT_TRUE(game.waitForHost([](const TextScreen& s) { return holdAwaited(s); }));

  first.reset();
  // The host notices a closed connection in its own time, so the seat is polled until it is marked
  // as waiting.
  ASSERT_TRUE(net::testing::eventually(
      [&] { return game.host().seats().seats[1] == net::SeatStatus::Waiting; }));
  // The seat waits for its device; nobody else's keys count meanwhile.
  send(*second, "\r");
  ASSERT_TRUE(second->waitFor([](const Device& d) { return d.beeps.size() == 1; }));
  EXPECT_TRUE(holdAwaited(game.hostScreen()));

  first = seated(game, 1);
  // The new device has seen none of the earlier screens, yet must show the turn in full as it
  // stands.
  EXPECT_TRUE(showsTheHostsScreen(game, *first));
  send(*first, "\r");
  // The second mark proves that the turn went on: the throw made before the break still counts.
  ASSERT_TRUE(
      game.waitForHost([](const TextScreen& s) { return holdAwaited(s) && throwsMarked(s) == 2; }));
}

TEST(HostedTable, TheHostsEndReachesEveryDeviceWithItsMessage) {
  HostedGame game;
  const auto first = seated(game, 1);
  const auto watcher = seated(game, 0);
  ASSERT_TRUE(game.waitForHost(menuShown));
  // Returns with the table destroyed, so host() and port() may not be called on the game after
  // this. The devices are objects of their own and can still be asked what they received.
  game.endTable();
  for (Device* device : {first.get(), watcher.get()}) {
    ASSERT_TRUE(device->waitFor([](const Device& d) { return d.ended.has_value(); }));
    EXPECT_EQ(device->ended->reason, net::EndReason::HostEnded);
    EXPECT_EQ(device->ended->text, tableEndedText());
    EXPECT_EQ(device->state, net::LinkState::Ended);
  }
}

TEST(HostedTable, TheHostEndedMidGameOpensTheSameTableWhenResumedAndItsSeatsComeBack) {
  // Declared outside the inner block because both games use it, one after the other; it has to
  // outlive them.
  TemporaryDirectory folder;
  int port = 0;
  {
    HostedGame game(11, folder.path());
    const auto first = seated(game, 1);
    const auto second = seated(game, 2);
    seatPlayers(game, *first, *second);
    send(*first, "\r");
    ASSERT_TRUE(game.waitForHost(holdAwaited));
    // Read before the end, since port() goes through the table that endTable destroys.
    port = game.port();
    game.endTable();
    // The game is saved: the devices are told that the table comes back with it.
    for (Device* device : {first.get(), second.get()}) {
      ASSERT_TRUE(device->waitFor([](const Device& d) { return d.ended.has_value(); }));
      EXPECT_EQ(device->ended->reason, net::EndReason::HostEnded);
      // The second argument selects the text for a table that will return; a table ended at the
      // menu sends the one without it.
      EXPECT_EQ(device->ended->text, tableEndedText(kDutch, true));
    }
  }
  const std::optional<StoredTable> kept = storedTableIn(folder.path());
  // The value is used on the next lines, so the test stops here if nothing was stored.
  ASSERT_TRUE(kept);
  EXPECT_EQ(net::formatJoinCode(kept->code), HostedGame::kCode);
  EXPECT_EQ(kept->port, port);
  // An exact comparison: any right for group or others fails it, as does a missing right for the
  // owner.
  EXPECT_EQ(std::filesystem::status(folder.path() / "TORVAK.TAB").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // The first game has left its block, so its port is free for this one, which takes code and port
  // from the folder.
  HostedGame again(11, folder.path());
  EXPECT_EQ(again.port(), port);
  EXPECT_EQ(again.code(), HostedGame::kCode);
  const auto first = seated(again, 1);
  const auto second = seated(again, 2);
  ASSERT_TRUE(again.waitForHost(menuShown));
  again.typeAtHost("1");
  // The same key 1 that otherwise asks for the number of players leads to this question when a
  // saved game is found.
  ASSERT_TRUE(again.waitForHost(resumeAsked));
  again.typeAtHost("J");
  // One mark, as when the first game ended: the throw made there was saved with the turn.
  ASSERT_TRUE(again.waitForHost(
      [](const TextScreen& s) { return holdAwaited(s) && throwsMarked(s) == 1; }));
  EXPECT_TRUE(showsTheHostsScreen(again, *first));
  // The seats are theirs again: player 1's turn goes on from seat 1 alone.
  send(*second, "\r");
  ASSERT_TRUE(second->waitFor([](const Device& d) { return d.beeps.size() == 1; }));
  send(*first, "\r");
  ASSERT_TRUE(again.waitForHost(
      [](const TextScreen& s) { return holdAwaited(s) && throwsMarked(s) == 2; }));
}

TEST(HostedTable, AGameBrokenOffTakesItsTableWithItAndTheEndSaysSo) {
  HostedGame game;
  const auto first = seated(game, 1);
  const auto second = seated(game, 2);
  seatPlayers(game, *first, *second);
  // The table is already stored while the game is being played, not only when the host ends.
  EXPECT_TRUE(storedTableIn(game.dataDirectory()));
  game.pressAtHost(characterKey(keycode::kEscape));
  ASSERT_TRUE(game.waitForHost(abortAsked));
  game.typeAtHost("J");
  // The file is looked for only once the menu is back, when breaking off the game has been
  // completed.
  ASSERT_TRUE(game.waitForHost(menuShown));
  EXPECT_FALSE(std::filesystem::exists(game.dataDirectory() / "TORVAK.TAB"));
  game.endTable();
  ASSERT_TRUE(first->waitFor([](const Device& d) { return d.ended.has_value(); }));
  // No game is left to resume, so the message is the one that promises no return.
  EXPECT_EQ(first->ended->text, tableEndedText());
}

}  // namespace
}  // namespace torvak::testing
