#pragma once
// The text of zarvo-sim --help.

inline constexpr const char* kHelpText =
    R"(zarvo-sim: a Zarvo G GSM/GPRS alarm communicator in software.

It answers the ZarvoG tool exactly as a device would: the code handshake, the
status block, block reads and writes of its 64 KiB memory, clear log and
disconnect, with an event log of Contact ID records. It sits behind a
pseudo-terminal (the tool sees a serial port, as over USB) or connects to the
tool over TCP (as the device does over GPRS after its SMS). Replies go out at
the real line speed, 960 bytes a second, unless told otherwise, and faults can
be injected on chosen requests.

USAGE
  zarvo-sim --pty LINK [options]         a device on a pseudo-terminal
  zarvo-sim --tcp HOST:PORT [options]    a device that connects in over TCP

QUICK START
  On USB (pseudo-terminal):
      zarvo-sim --pty /tmp/zarvo-sim
  prints the slave path (such as /dev/pts/7) on standard output and links
  /tmp/zarvo-sim to it. In the tool choose "Σύνδεση μέσω USB" and the port
  /tmp/zarvo-sim (or the printed path), and connect with the access code 1234
  and the Zarvo G code 1111 (a new client card's factory codes).

  On GPRS (TCP):
      zarvo-sim --tcp 127.0.0.1:5000
  In the tool choose "Σύνδεση μέσω GPRS", port 5000, and connect; when it asks
  you to send the SMS, press OK: the simulated device is already trying to
  connect every 200 ms and gets in as soon as the tool listens. After the tool
  disconnects, the device tries again, so you can connect once more. HOST is
  the address the tool listens on: the PC's own IPv4 address (the tool listens
  on its local address, not on 127.0.0.1 unless that is the one it uses).

  Stop it with Ctrl+C.

CONNECTION
  --pty LINK         Open a pseudo-terminal (raw, 9600 8N1), print its slave
                     path on standard output and make LINK a symbolic link to
                     it (an existing symbolic link is replaced, nothing else
                     is). The tool may open and close the port at will. After a
                     drop fault a new pseudo-terminal replaces it: its path is
                     printed again and LINK follows it.
  --tcp HOST:PORT    Connect to the tool as a TCP client, retrying until
                     something listens; reconnect after every disconnection.
  --retry MS         Time between connection attempts (200).
  --once             TCP: exit when the first connection closes instead of
                     connecting again.

TIMING
  By default the device behaves like the real line: a request counts as
  arrived only after its bytes' wire time at 9600 8N1 (10 bits a byte), and
  its reply leaves byte by byte at the same speed; all times are absolute, so
  a long transfer takes its wire time and nothing more.
  --no-pace          No line speed: replies are written at once.
  --baud N           Line speed in baud (9600).
  --turnaround MS    The device's thinking time between a request and its
                     reply (0); fractions such as 0.5 are allowed.
  --frame-gap MS     Forget a partly received request after this much silence
                     (1000; 0 never).

WHAT THE DEVICE ANSWERS
  handshake (01)   answer, firmware major and minor (see DEVICE)
  status (02)      the 64-byte status block (see STATUS BLOCK)
  read (03)        the block's bytes; at most 250 a request
  write (04)       a short checked reply, after writing the block
  disconnect (05)  a short checked reply; the device stays where it is: on a
                   pseudo-terminal it stays reachable, on TCP it keeps the
                   connection until the tool closes it, then dials again
  clear log (06)   a short checked reply, after zeroing the ring and the log
                   pointer
  A request with wrong checks, a length that does not fit its command or an
  unknown command gets no reply at all. Blocks past 0xFFFF wrap to 0x0000.

DEVICE
  --access-code C    Access code in the codes area (1234).
  --device-code C    Zarvo G code in the codes area (1111).
                     Both are stored at 0x030F (+15 and +8), 7 bytes,
                     zero-filled; the handshake compares them with what the
                     tool sends and answers 0 accepted, 1 wrong access code,
                     2 wrong device code (the device code is checked first).
  --handshake-answer N   Answer every handshake with N, whatever the codes
                     (3: "a connection procedure is already active").
  --firmware V       Firmware version sent with the handshake, major in
                     decimal and minor in hexadecimal (1.0A).
  --require-handshake    Ignore every request but the handshake until one is
                     accepted, and again after a disconnect request or a new
                     connection. Off by default: the device answers anything.

STATUS BLOCK (the reply to the status request)
  --registration N   GPRS registration 0-5 (1: registered)
  --signal N         signal strength 0-31 (20)
  --operator NAME    network operator, up to 30 characters (HELLASPHONE GR)
  --line N           telephone line, 0 in order (0)
  --io-dir N         I/O direction bits, bit k set = I/O k+1 is an output (0x0C)
  --io-state N       I/O state bits, bit k set = I/O k+1 is active (0x05)
  --supply N         supply voltage reading, 0-65535 (2048 = 11.7 V)
  --routing N        call routing, 0 PSTN, other GPRS (1)
  Numbers may be written in decimal or as 0x...

EVENT LOG (log pointer 0x07FE, ring of 200 records of 20 bytes at 0x0800)
  --events SOURCE    What the ring holds at start:
                       sample          24 events of one day, never wrapped
                                       (the default)
                       sample-wrapped  258 events: the ring is full and wrapped
                       none            an empty log
                       FILE            an event file (below)
  --log-head SLOT    Put the newest record in ring slot SLOT (0-199) and the
                     older ones below it, wrapping round the top of the ring
                     (with or without --events: it moves the log as it is).
                     For example, a full ring with the log pointer at 5908:
                       --events sample-wrapped --log-head 193
  --log-pointer ADDR Write ADDR into the log pointer after the log is laid
                     out, whether or not it names a record of the ring (a
                     damaged log): --log-pointer 0x0801, --log-pointer 0.
  --event-every S    Record a new event every S seconds while running (the
                     sample's events in turn), to watch the log grow.
  --print-events     Print the log as an event file, oldest first, and exit.

  Every way the ring can lie (the tool walks it from the log pointer down to
  0x0800, then from the ring's top 0x178C down to just above the pointer):
      never wrapped, 24 events, pointer 0x09CC    (the default; --events sample)
      full ring, pointer in the middle (5908)     --events sample-wrapped --log-head 193
      full ring, pointer at the start (2048)      --events sample-wrapped --log-head 0
      full ring, pointer at the last record (6028)
                                                  --events sample-wrapped --log-head 199
      empty log (pointer 0, ring zeroed)          --events none
      damaged pointer, off a record               --events sample-wrapped --log-pointer 2049
  The clear log request (06) empties the log as --events none does: the tool's
  "Διαγραφή" button sends it, and a following download finds no events.

  An event file holds one record per line, oldest first; # starts a comment:
      ACCOUNT EVENT PARTITION ZONE [sent|unsent|status=N]
      0417 3401 01 003              armed by user 3 (sent by default)
      0417 1130 01 004 unsent       burglary, zone 4, not yet reported
      raw 01 01 0A 02 03 01 08 01 04 0A 01 0A 01 02 0A 05 00 00 00 00
  ACCOUNT 4 digits, EVENT 4 (qualifier and code), PARTITION 2, ZONE 3; digits
  0-9 and B-F. They are stored as Contact ID has them: one digit per byte, 0 as
  10, message type 18 in bytes 5-6, the checksum digit in byte 16; status byte
  1, or 9 when sent (bit 3). status=N writes byte 0 as given; raw writes the 20
  bytes as they are. "zarvo-sim --print-events" shows the sample in this form.

MEMORY IMAGE
  --image FILE       Load the memory (exactly 65536 raw bytes) from FILE if it
                     exists, and save it there on exit and on SIGUSR1. Options
                     given with it (codes, --events) are applied on top of the
                     loaded image; without --events the image's log is kept.
  --save-on-write    Also save after every write and clear-log request, so a
                     test can read what the tool wrote as soon as it is
                     answered.
  Without --image the device starts from factory memory: zeros, the codes
  area (SMS code 0000, enabled) and the sample log.
  Every area the tool programs lies in this image at its device address, byte
  for byte as written: access codes 0x030F (22 bytes), callback 0x0350 (288),
  inputs/outputs 0x2800, 0x291E, 0x2A3C, 0x2B5A (286 each), phones 0x3F00
  (2600), the GPRS blocks (see the memory map in sim/core/MemoryMap.h). So a
  Send can be checked in the saved image (with --save-on-write, as soon as it
  is answered), and a Get can start from an image prepared beforehand.

FAULTS
  --fault FAULT      Inject a fault; repeat for several. FAULT is
                     KIND[=ARG][@WHEN]:
       lost                request lost on the way: not carried out, no reply
       noreply             carried out, reply lost
       badcheck[=sum|xor]  wrong sum (default) or xor byte in the reply
       split[=N[/MS]]      reply in N pieces (2), MS ms apart (10)
       garbage[=HEX]       bytes before the reply (00FFAA137E: noise with a
                           false start byte)
       delay=MS            reply MS ms late (past the tool's time-out with,
                           say, delay=25000)
       drop                carried out, then the connection is dropped instead
                           of the reply
       drop-after          replied to, then the connection is dropped
       answer=N            handshake answer N
       corrupt=ADDR        a write that covers device address ADDR (decimal
                           or 0x...) stores that byte with its lowest bit
                           flipped, and is acknowledged as usual
     WHEN chooses requests (comma-separated; without it, every request):
       N  N-M  N-          request number N, N to M, N onwards; valid
                           requests are numbered from 1 over the whole run
       CMD                 every request of a command: handshake, status,
                           read, write, disconnect, clearlog
       CMD:N  CMD:N-M  CMD:N-   the Nth (N to Mth, Nth onwards) of that command
     Examples:
       --fault noreply@3             the third request goes unanswered
       --fault badcheck@read:2       the second block read gets a bad sum
       --fault split=4/5@status      status replies in 4 pieces 5 ms apart
       --fault delay=25000@write:1   the first write is answered after 25 s
       --fault answer=3@handshake:1  the first handshake answers 3
       --fault corrupt=0x2A40@write:1   only the first write covering 0x2A40
                                     stores it wrong
  --drop-after N     Drop the connection right after the reply to request N
                     (the same as --fault drop-after@N).
  --corrupt-write ADDR   Every write that covers device address ADDR stores
                     that byte wrong (its lowest bit flipped) while the write
                     is acknowledged as usual, so only reading it back shows
                     it (the same as --fault corrupt=ADDR@write).

OUTPUT
  Standard output: the pseudo-terminal's slave path, one line each time one is
  opened. Standard error: one line per request (number, what was asked, what
  was answered, faults), unless --quiet.
  --quiet            No request lines.
  --verbose          Also the bytes of every request and reply. Codes are
                     never printed: a handshake's codes and checks show as 2A.

SIGNALS
  SIGINT, SIGTERM    save the image (with --image), remove the link, exit 0
  SIGUSR1            save the image now

EXAMPLES
  zarvo-sim --pty /tmp/zarvo-sim --no-pace --image /tmp/dev.bin --save-on-write
  zarvo-sim --pty /tmp/zarvo-sim --events sample-wrapped --fault noreply@read:5
  zarvo-sim --tcp 127.0.0.1:5000 --access-code 4321 --drop-after 20
  zarvo-sim --events sample --print-events > day.events
)";
