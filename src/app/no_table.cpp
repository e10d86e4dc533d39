#include "app/table.h"

// This program was built without the network (TORVAK_NETWORK=OFF).
namespace torvak {

std::unique_ptr<HostedTable> hostTable(const ListenAddress&, const Clock&, bool, Language) {
  throw TableNotOpened{"this program was built without the network table"};
}

std::unique_ptr<JoinedTable> joinTable(const JoinTarget&, const RealClock&, Language,
                                       JoinOutcome& refused) {
  refused = {1, "this program was built without the network table"};
  return nullptr;
}

}  // namespace torvak
