#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/table_address.h"
#include "console/audio_out.h"
#include "console/clock.h"
#include "console/front_end.h"
#include "frame/table_moment.h"
#include "lang/language.h"

// Playing together: the table that --host serves beside the game, and a device that --join
// brings to a host's table. Without the network (TORVAK_NETWORK=OFF) both say so and end.
namespace torvak {

// The table could not be opened; the reason, for stderr.
struct TableNotOpened {
  std::string message;
};

// The table served while the game plays here: the game's screen and tones go to every joined
// device, and the keys of the device whose turn it is join the host's own.
class HostedTable {
 public:
  // Ends the table for every device, with a message on its screen.
  virtual ~HostedTable() = default;
  // The front end the game uses instead of `own`, which it shows and feeds through.
  virtual std::unique_ptr<FrontEnd> around(std::unique_ptr<FrontEnd> own) = 0;
  // The sound the game plays through instead of `own`; tones are placed on `clock`.
  virtual std::unique_ptr<AudioOut> around(std::unique_ptr<AudioOut> own, const Clock& clock) = 0;
  // Where the game says what it waits for; until it is given, no device's key counts.
  virtual void follow(const TableMoment& moment) = 0;
  // What the game keeps of this table beside its saved game (Program::hostedTable).
  virtual std::vector<std::uint8_t> keptTable() const = 0;
};

// Listens where --host says and prints the address to join at, with the code, on standard
// output. In a folder where a game is saved with its table kept, that table opens again: its
// code, and its port when --host asks for port 0. With `waitForEnter` it then waits for Enter on
// standard input, so that the host can read it before the game takes the terminal; a signal
// that ends the program ends that wait and the table (ProgramInterrupted). The devices are sent
// their words in `language`. Throws TableNotOpened.
std::unique_ptr<HostedTable> hostTable(const ListenAddress& listen, const Clock& clock,
                                       bool waitForEnter, Language language);

// How a joining device ended: its exit status and what it says on stderr.
struct JoinOutcome {
  int status = 0;
  std::string message;
};

// A device at a host's table.
class JoinedTable {
 public:
  virtual ~JoinedTable() = default;
  // Shows the host's table on `frontEnd`, plays its tones on `audio` and sends the keys typed
  // here. When the host ends the table the device says so and waits for it to open again (the
  // host resumed its saved game), until a key is pressed here or the table cannot come back.
  virtual JoinOutcome play(FrontEnd& frontEnd, AudioOut& audio) = 0;
};

// Connects and waits a moment for the host's answer, so that a wrong code is told before the
// screen is taken. None, with `refused` saying why, when the code is malformed or the host
// refused it. The device's own words are in `language`.
std::unique_ptr<JoinedTable> joinTable(const JoinTarget& target, const RealClock& clock,
                                       Language language, JoinOutcome& refused);

}  // namespace torvak
