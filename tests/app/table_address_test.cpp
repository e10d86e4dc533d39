/*
 * Checks the addresses a player gives and is shown: where a host listens, what a device joins, the
 * URL that is printed, and the command line that carries them. The parsers return an empty
 * optional for text they refuse, so most tests are tables of a text and its expected result. The
 * printed URL must parse back to the same host and code, which ties joinUrl to parseJoinAddress.
 */
#include "app/table_address.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace torvak {
namespace {

TEST(TableAddress, WhereTheHostListens) {
  struct Case {
    std::string_view text;
    std::optional<ListenAddress> expected;
  };
  const Case cases[] = {
      {"8470", ListenAddress{"0.0.0.0", 8470}},
      {"0", ListenAddress{"0.0.0.0", 0}},
      {"127.0.0.1:8470", ListenAddress{"127.0.0.1", 8470}},
      {"192.168.1.20:65535", ListenAddress{"192.168.1.20", 65535}},
      {"[::1]:8470", ListenAddress{"::1", 8470}},
      {"[::]:1", ListenAddress{"::", 1}},
      {"65536", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {"84 70", std::nullopt},
      {"localhost:8470", std::nullopt},  // an address, not a name: where it listens is exact
      {"127.0.0.1", std::nullopt},
      {"127.0.0.1:", std::nullopt},
      {"::1:8470", std::nullopt},
      {"[::1]", std::nullopt},
      {"[127.0.0.1]:8470", std::nullopt},
      {"[::1:8470", std::nullopt},
      {"1.2.3.4:80\n", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseListenAddress(c.text), c.expected) << c.text;
  }
}

TEST(TableAddress, WhatADeviceJoins) {
  // The seat is 0 in each expected target, because an address carries none; it comes from --seat.
  const auto target = [](std::string host, int port, bool tls = false, std::string code = {}) {
    return JoinTarget{std::move(host), port, tls, std::move(code), 0};
  };
  struct Case {
    std::string_view text;
    std::optional<JoinTarget> expected;
  };
  // A scheme supplies the port when none is written: http gives 80, https gives 443 with TLS. A
  // path or query is dropped, and the code after #join= stays as typed, so ktvzmhpbxr is neither
  // put in capitals nor given its hyphen here. Control characters, spaces and a leading hyphen are
  // refused in a host name.
  const Case cases[] = {
      {"192.168.1.20:8470", target("192.168.1.20", 8470)},
      {"tafel.example.nl:8470", target("tafel.example.nl", 8470)},
      {"[fe80::1]:8470", target("fe80::1", 8470)},
      {"http://192.168.1.20:8470/#join=KTVZM-HPBXR",
       target("192.168.1.20", 8470, false, "KTVZM-HPBXR")},
      {"http://192.168.1.20:8470/", target("192.168.1.20", 8470)},
      {"http://[::1]:8470/#join=ktvzmhpbxr", target("::1", 8470, false, "ktvzmhpbxr")},
      {"https://tafel.example.nl/#join=KTVZM-HPBXR",
       target("tafel.example.nl", 443, true, "KTVZM-HPBXR")},
      {"https://tafel.example.nl/spel?x=1", target("tafel.example.nl", 443, true)},
      {"wss://tafel.example.nl:8443", target("tafel.example.nl", 8443, true)},
      {"http://tafel", target("tafel", 80)},
      {"tafel", std::nullopt},  // without a scheme the port is needed
      {"tafel:0", std::nullopt},
      {"tafel:65536", std::nullopt},
      {"ta fel:8470", std::nullopt},
      {"tafel\x1b[2J:8470", std::nullopt},
      {"-tafel:8470", std::nullopt},
      {"[zz::1]:8470", std::nullopt},
      {"http://:8470/", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseJoinAddress(c.text), c.expected) << c.text;
  }
}

TEST(TableAddress, TheAddressThatIsPrinted) {
  EXPECT_EQ(joinUrl("192.168.1.20", 8470, "KTVZM-HPBXR"),
            "http://192.168.1.20:8470/#join=KTVZM-HPBXR");
  // An address with colons gets brackets, or its last group would run into the port.
  EXPECT_EQ(joinUrl("fe80::1", 8470, "KTVZM-HPBXR"), "http://[fe80::1]:8470/#join=KTVZM-HPBXR");
  EXPECT_EQ(hostAndPort("fe80::1", 80), "[fe80::1]:80");
  // What the host prints, --join takes back.
  const auto back = parseJoinAddress(joinUrl("fe80::1", 8470, "KTVZM-HPBXR"));
  // The parser must undo both steps of joinUrl: take off the brackets and find the code behind the
  // #.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->host, "fe80::1");
  EXPECT_EQ(back->code, "KTVZM-HPBXR");
}

TEST(TableAddress, HostJoinAndSeatOnTheCommandLine) {
  const auto parse = [](std::vector<std::string_view> arguments) {
    return parseCommandLine(arguments);
  };
  using Action = CommandLine::Action;

  const CommandLine host = parse({"--host", "127.0.0.1:8470", "--seed", "3"});
  // Checked with ASSERT, since the options mean nothing once parsing has failed.
  ASSERT_EQ(host.action, Action::Play);
  EXPECT_EQ(host.options.host, (ListenAddress{"127.0.0.1", 8470}));
  EXPECT_FALSE(host.options.join);

  const CommandLine join = parse({"--join", "192.168.1.20:8470", "ktvzm-hpbxr", "--seat", "2"});
  ASSERT_EQ(join.action, Action::Play) << join.error;
  ASSERT_TRUE(join.options.join);
  // The code given as its own argument is kept as typed too, in small letters.
  EXPECT_EQ(*join.options.join, (JoinTarget{"192.168.1.20", 8470, false, "ktvzm-hpbxr", 2}));
  // The seat may come first, and the code with the address.
  const CommandLine url =
      parse({"--seat=4", "--window", "--join", "http://10.0.0.2:9000/#join=KTVZM-HPBXR"});
  ASSERT_EQ(url.action, Action::Play) << url.error;
  EXPECT_EQ(*url.options.join, (JoinTarget{"10.0.0.2", 9000, false, "KTVZM-HPBXR", 4}));
  EXPECT_EQ(url.options.frontEnd, FrontEndWanted::Window);
  // Seat 0 stands for no seat asked for. It is the default only: --seat 0 is refused below, as is
  // 5.
  EXPECT_EQ(parse({"--join", "10.0.0.2:9000", "KTVZMHPBXR"}).options.join->seat, 0);

  // Each list breaks one rule. Joining needs an address with a port, and a code, either as the
  // next argument or in the URL; an option such as --mute does not pass for one. Hosting and
  // joining exclude each other, and --seed and --speed are refused for a device that joins,
  // although --seed is fine with --host above.
  for (const std::vector<std::string_view>& wrong : std::vector<std::vector<std::string_view>>{
           {"--host"},
           {"--host", "tafel:8470"},
           {"--join", "10.0.0.2:9000"},            // no code
           {"--join", "10.0.0.2:9000", "--mute"},  // no code either
           {"--join", "10.0.0.2", "KTVZMHPBXR"},
           {"--seat", "2"},  // a seat without a table
           {"--join", "10.0.0.2:9000", "KTVZMHPBXR", "--seat", "5"},
           {"--join", "10.0.0.2:9000", "KTVZMHPBXR", "--seat", "0"},
           {"--host", "8470", "--join", "10.0.0.2:9000", "KTVZMHPBXR"},
           {"--join", "10.0.0.2:9000", "KTVZMHPBXR", "--seed", "3"},
           {"--join", "10.0.0.2:9000", "KTVZMHPBXR", "--speed", "20"},
           {"--join", "10.0.0.2:9000", "KTVZMHPBXR", "extra"},
       }) {
    const CommandLine parsed = parse(wrong);
    // Several lists begin with the same word, so the message adds the number of arguments to tell
    // them apart.
    EXPECT_EQ(parsed.action, Action::Error) << wrong.size() << " " << wrong[0];
    EXPECT_FALSE(parsed.error.empty());
  }
}

}  // namespace
}  // namespace torvak
