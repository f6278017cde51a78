#pragma once
// Faults the device shows on request, chosen by request number and/or command.
//
// Text form (the --fault option):  KIND[=ARG][@WHEN]
//
//   KIND          what happens to a chosen request
//   lost          the request is lost on the way: not carried out, no reply
//   noreply       carried out, but the reply is lost
//   badcheck[=sum|xor]   the reply's sum (default) or xor byte is wrong
//   split[=N[/MS]]       the reply goes out in N pieces (default 2), MS ms
//                        apart (default 10)
//   garbage[=HEX]        these bytes go out before the reply (default
//                        00 FF AA 13 7E: line noise with a false start byte)
//   delay=MS             the reply leaves MS ms later than it would
//   drop          carried out, then the connection is dropped instead of a reply
//   drop-after    replied to, then the connection is dropped
//   answer=N      a handshake reply carries answer N, whatever the codes
//                 (3: "a connection procedure is already active")
//   corrupt=ADDR  a write that covers ADDR stores that byte with its lowest
//                 bit flipped, and is acknowledged as usual (decimal or 0x...)
//
//   WHEN          comma-separated terms; a request is chosen when any term
//                 holds. Without @WHEN every request is chosen.
//   N, N-M, N-    requests number N, N to M, N onwards; requests are numbered
//                 from 1 in the order the device receives valid ones, over
//                 its whole run (reconnections do not restart the count)
//   CMD           every request of that command: handshake, status, read,
//                 write, disconnect, clearlog
//   CMD:N, CMD:N-M, CMD:N-   the Nth (N to Mth, Nth onwards) of that command
//
// Examples: noreply@3   badcheck@read:2   split=4/5@status   drop-after@12
//           delay=25000@write:1-2   answer=3@handshake:1   garbage=AA0455@2,5
//           corrupt=0x2A40@write

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace zarvo::sim {

enum class FaultKind {
    Lost,
    NoReply,
    BadCheck,
    Split,
    Garbage,
    Delay,
    Drop,
    DropAfter,
    Answer,
    Corrupt,
};

struct RequestTerm {
    std::optional<std::uint8_t> command; // nullopt: count over all requests
    std::uint64_t first = 1;
    std::uint64_t last = UINT64_MAX;
};

struct Fault {
    FaultKind kind = FaultKind::NoReply;
    std::vector<RequestTerm> when; // empty: every request
    // Arguments, by kind.
    bool corruptXor = false;                                         // BadCheck
    int pieces = 2;                                                  // Split
    std::chrono::milliseconds gap{10};                               // Split
    std::vector<std::uint8_t> garbage{0x00, 0xFF, 0xAA, 0x13, 0x7E}; // Garbage
    std::chrono::milliseconds delay{0};                              // Delay
    std::uint8_t answer = 3;                                         // Answer
    std::uint16_t address = 0;                                       // Corrupt

    // number: the request's number over all requests; nth: its number among
    // requests of the same command.
    bool Applies(std::uint64_t number, std::uint8_t command, std::uint64_t nth) const;

    // The text form; nullopt and an error text when it does not parse.
    static std::optional<Fault> Parse(const QString& text, QString* error);
    QString ToString() const;
};

// Command names as the text form spells them ("read" for 0x03); nullopt for
// a name that is not a command.
std::optional<std::uint8_t> CommandFromName(const QString& name);
const char* CommandName(std::uint8_t command);

} // namespace zarvo::sim
