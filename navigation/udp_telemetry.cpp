#include "navigation/udp_telemetry.h"

#include "navigation/telemetry_hooks.h"
#include "platform/udp/udp_socket.h"
#include "simulator/glider_records.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

udpdata_t udpdata;

namespace {

constexpr std::size_t flap_name_len = 10;
constexpr std::string_view race_starts = "Race starts in"; // the simulator's countdown message

// Nearest whole number, halves away from zero, held inside the int range.
int nint(float x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (x <= -2147483520.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(std::lround(x));
}

// The value of the first occurrence of key anywhere in the datagram.
bool value_of(std::string_view d, std::string_view key, float& value) {
  const std::size_t at = d.find(key);
  return at != std::string_view::npos && get_udp_value(d.substr(at), value);
}

// "Race starts in N minutes" (or seconds, or hours when neither word
// follows) sets the start gate to time + N, once: later countdowns change
// nothing. Without the time of day there is nothing to add the countdown to.
void read_countdown(std::string_view d, bool have_time, float t) {
  const std::size_t e = d.find(race_starts);
  if (e == std::string_view::npos) return;
  std::printf("Race starts in %g %s\n", static_cast<double>(t) * 3600.0, escape_controls(d.substr(e, 24)).c_str());
  if (!have_time || lin000.t_gate >= 0.001f) return;
  const std::size_t first = e + race_starts.size() + 1;
  if (first >= d.size()) return;
  std::size_t last = d.find(' ', first);
  if (last == std::string_view::npos) last = d.size();
  const std::string_view number = d.substr(first, last - first);
  float r = std::numeric_limits<float>::quiet_NaN();
  if (read_free(number, r) != io_ok || std::isnan(r)) return;
  std::printf("%zu %zu %s %g\n", first, last, escape_controls(number).c_str(), static_cast<double>(r));
  const std::string_view rest = d.substr(last);
  if (rest.find("minute") != std::string_view::npos) r /= 60.0f;
  else if (rest.find("second") != std::string_view::npos) r /= 3600.0f;
  lin000.t_gate = t + r;
  std::printf("Race starts in %g %g %g\n", static_cast<double>(t), static_cast<double>(r),
              static_cast<double>(lin000.t_gate));
}

// A flap value names setting nflap - value; one outside the glider's
// settings (or a glider without any) keeps the current flap.
void read_flap(std::string_view d) {
  float v = 0.0f;
  if (!my_task.qflap || !value_of(d, "flaps=", v)) return;
  const int nflap = flaps_0.nflap;
  const long k = static_cast<long>(nflap) - nint(v);
  std::printf("flaps %d %g %ld\n", nflap, static_cast<double>(v), k);
  if (nflap < 1 || nflap > max_flaps || k < 1 || k > nflap) return;
  flaps_0.nfl_act = static_cast<int>(k);
  flap_c = fit_field(flaps_c.cflap[static_cast<std::size_t>(k)], flap_name_len);
}

// ----- sockets ---------------------------------------------------------------

int Port = udp_default_port;
int SendPort = 0;
bool ForwardEnabled = false;
bool WSA_Started = false; // the sockets are open
int count = 0;            // udp_read calls so far
platform::UdpSocket ReceivingSocket, SendingSocket;
platform::UdpAddress SendingAddr, SenderAddr;
char ReceiveBuf[udp_datagram_max + 1]; // the datagram and its NUL
bool forward_failing = false;          // the last forward failed: a run of failures is logged once
long drops_in_run = 0;                 // datagrams dropped since the last one taken: a run is logged once

void say(const char* format, long a) {
  char msg[256];
  std::snprintf(msg, sizeof msg, format, a);
  log_message_f(msg);
}

// The first drop of a run is logged as it happens; the run's count when it
// ends, so that a faulty sender cannot fill the log.
void note_drop(long code) {
  if (drops_in_run++ == 0) say("Server: Connection closed with error code: %ld", code);
}

void end_drop_run() {
  if (drops_in_run > 1) say("Server: %ld datagrams dropped in a row", drops_in_run);
  drops_in_run = 0;
}

void close_quietly() {
  platform::udp_close(ReceivingSocket);
  if (SendingSocket.is_open()) platform::udp_close(SendingSocket);
  WSA_Started = false;
}

void forward(long bytes) {
  int error = 0;
  const long sent = platform::udp_send_to(SendingSocket, SendingAddr, ReceiveBuf,
                                          static_cast<std::size_t>(bytes), &error);
  if (count < 10)
    std::printf("Server: Total Bytes received, sent: %ld %ld %d \n", bytes, sent, count);
  if (sent == bytes) {
    forward_failing = false;
    return;
  }
  if (!forward_failing) say("Server: UDP forward failed : %ld", sent < 0 ? error : EMSGSIZE);
  forward_failing = true;
}

} // namespace

bool get_udp_value(std::string_view text, float& value) {
  const std::string_view line = text.substr(0, text.find('\n'));
  std::string key, val;
  extract_key_val(line, key, val);
  float v = std::numeric_limits<float>::quiet_NaN();
  if (read_free(val, v) != io_ok || std::isnan(v)) return false;
  value = v;
  return true;
}

int my_tas(const char* datagram) {
  const std::string_view d(datagram, datagram ? strnlen(datagram, udp_datagram_max) : 0);
  if (quendbg00.qdbg_l_0) std::printf("MY_TAS %zu %s\n", d.size(), escape_controls(d.substr(0, 30)).c_str());
  float t = 0.0f;
  bool have_time = false;
  if (d.size() <= 10) {
    udpdata.vv_cndr = no_airspeed;
    udpdata.vz_cndr = 0.0f;
  } else {
    have_time = value_of(d, "time=", t);
    auto take = [&](std::string_view key, float& field, float absent) {
      if (!value_of(d, key, field)) field = absent;
    };
    take("airspeed=", udpdata.vv_cndr, no_airspeed);
    take("vx=", udpdata.vx_co, 0.0f);
    take("vy=", udpdata.vy_co, 0.0f);
    take("vz=", udpdata.vz_co, 0.0f);
    take("vario=", udpdata.vz_cndr, 0.0f);
    take("compass=", udpdata.compass, 0.0f);
    value_of(d, "bank=", udpdata.bank); // absent: the last bank stays
    read_countdown(d, have_time, t);
    read_flap(d);
    value_of(d, "MC=", gggpol.calage);
    value_of(d, "water=", gggmas.wmass);
  }
  if (my_task.initialized) telemetry_hooks.update_fcalc(0.0f);
  if (quendbg00.qdbg_l_0)
    std::printf("MY_TAS %g %g %g %g %d\n", static_cast<double>(t), static_cast<double>(udpdata.vx_co),
                static_cast<double>(udpdata.vy_co), static_cast<double>(udpdata.vz_co),
                nint(udpdata.vv_cndr));
  return nint(udpdata.vv_cndr);
}

int udp_bind_port(int receive_port) { return receive_port > 0 ? receive_port : udp_default_port; }

int udp_init(int receive_port, int fwd_port, const char* fwd_addr) {
  if (WSA_Started) close_quietly();
  Port = udp_bind_port(receive_port);
  ForwardEnabled = fwd_port > 0;
  SendPort = ForwardEnabled ? fwd_port : 0;
  forward_failing = false;
  drops_in_run = 0;
  std::printf("Port = %d %d\n", Port, receive_port);
  std::printf("SendPort = %d %d %d\n", SendPort, fwd_port, ForwardEnabled ? 1 : 0);

  int error = 0;
  if (!platform::udp_open(ReceivingSocket, &error)) {
    say("Server: Error at socket(): %ld", error);
    return -1;
  }
  WSA_Started = true;
  if (!platform::udp_bind(ReceivingSocket, Port, 0, &error)) {
    say("Server: Bind() failed! Error: %ld", error);
    close_quietly();
    return -1;
  }
  if (ForwardEnabled) {
    if (!platform::udp_open(SendingSocket, &error)) {
      say("Client: Error at socket(): %ld", error);
      close_quietly();
      return -1;
    }
    std::printf("Client: socket() is OK!\n");
    // Sent unconnected: a connected socket would report every datagram the
    // sibling tool's closed port refuses as a failed send.
    SendingAddr.port = SendPort;
    if (SendPort > 65535 || !platform::parse_ipv4(trim_right(fwd_addr ? fwd_addr : ""), SendingAddr.ipv4)) {
      say("Server: Sending Bind() failed! Error: %ld", EINVAL);
      close_quietly();
      return -1;
    }
  }
  log_message_f("Waiting for datagrams ...");
  int airspeed = 0;
  const int r = udp_read(airspeed);
  if (r < 0) {
    say("Server: Connection closed with error code: %ld", -r);
    log_message_f("Server: Sending IP used: " + SenderAddr.text());
    say("Server: Sending port used: %ld", SenderAddr.port);
    udp_close();
    return -1; // a failed first receive is a failed start, not a silent one
  }
  char msg[256];
  std::snprintf(msg, sizeof msg, "Server: Total Bytes received: %d %d", r, count);
  log_message_f(msg);
  return r;
}

int udp_read(int& airspeed) {
  ++count;
  int result = 0;
  int error = 0;
  int ready = platform::udp_wait_readable(ReceivingSocket, udp_wait_us, &error);
  for (int taken = 0; ready == 1 && taken < udp_drain_max; ++taken) {
    const platform::UdpReceived r = platform::udp_receive(ReceivingSocket, ReceiveBuf, udp_datagram_max);
    if (count < 10) std::printf("Select, bytes rcvd %d %d %ld\n", count, ready, r.bytes);
    if (r.bytes < 0 && (r.error == EAGAIN || r.error == EWOULDBLOCK)) break; // nothing after all
    if (r.bytes <= 0 || r.truncated) {
      // A failed receive ends the drain; a cut datagram is dropped and the
      // drain goes on, as it is no failure of the socket.
      const int code = r.bytes < 0 ? r.error : r.truncated ? EMSGSIZE : 0;
      note_drop(code);
      airspeed = 0;
      if (r.bytes < 0) {
        result = -(code > 0 ? code : 1);
        break;
      }
      result = 0;
    } else {
      end_drop_run();
      SenderAddr = r.from;
      ReceiveBuf[r.bytes] = '\0';
      airspeed = my_tas(ReceiveBuf);
      if (count < 10) std::printf("udp_read TAS = %d \n", airspeed);
      if (ForwardEnabled) forward(r.bytes);
      result = static_cast<int>(r.bytes);
    }
    ready = platform::udp_wait_readable(ReceivingSocket, udp_wait_us, &error);
  }
  if (count < 10) std::printf("Select, bytes rcvd %d %d %d\n", count, ready, result);
  return result;
}

int udp_close() {
  if (!WSA_Started) return 0;
  end_drop_run();
  log_message_f("Finished receiving. Closing the listening socket...");
  int error = 0;
  if (!platform::udp_close(ReceivingSocket, &error)) say("RCV closesocket() failed! Error code: %ld", error);
  else log_message_f("RCV closesocket() is OK");
  if (ForwardEnabled && SendingSocket.is_open()) {
    if (!platform::udp_close(SendingSocket, &error)) say("FWD closesocket() failed! Error code: %ld", error);
    else log_message_f("FWD closesocket() is OK");
  }
  log_message_f("Cleaning up...");
  log_message_f("WSACleanup() is OK");
  WSA_Started = false;
  return 0;
}

int udp_receive_port() { return ReceivingSocket.is_open() ? platform::udp_local_port(ReceivingSocket) : 0; }
