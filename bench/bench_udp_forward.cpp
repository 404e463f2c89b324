// Cost of receiving, parsing and forwarding telemetry datagrams, next to a
// plain receive-and-send loop over the same kind of loopback sockets (the
// floor). A sender thread streams datagrams (at most a window ahead of what
// the sink has got, so none is dropped) and a sink thread takes the
// forwarded ones; the benchmark thread is the program's receiving side.
#include "navigation/udp_telemetry.h"
#include "platform/udp/udp_socket.h"
#include "support/log.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

const long datagram_count = std::getenv("BRELVIN_BENCH_SMALL") ? 200 : 100000;
constexpr long window = 64; // datagrams in flight at most

const std::string datagram =
    "time=12.512345\nairspeed=27.512\nvario=1.234\ncompass=183.25\nbank=0.1234\nvx=-12.345\nvy=20.123\n"
    "vz=1.234\nMC=1.0\nwater=100\n";

// A log of this run's own, away from the current folder.
struct bench_log {
  bench_log() {
    char pattern[] = "/tmp/brelvin_bench_XXXXXX";
    if (mkdtemp(pattern)) folder = pattern;
    log_message_f("CREATE " + folder + "/Brelvin.log");
  }
  ~bench_log() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
};

struct pipeline {
  platform::UdpSocket sender, sink;
  int receive_port = 0;
  int sink_port = 0;
  std::atomic<long> sunk{0};
  std::atomic<bool> stop{false};

  pipeline() {
    platform::udp_open(sender);
    platform::udp_open(sink);
    platform::udp_bind(sink, 0, platform::loopback_ipv4);
    sink_port = platform::udp_local_port(sink);
    platform::UdpSocket probe;
    platform::udp_open(probe);
    platform::udp_bind(probe, 0, platform::loopback_ipv4);
    receive_port = platform::udp_local_port(probe);
    platform::udp_close(probe);
  }
  ~pipeline() {
    platform::udp_close(sender);
    platform::udp_close(sink);
  }

  // Runs receive_side until the sink has every datagram (or nothing moves
  // for a second); returns the count that arrived.
  template <class F>
  long run(F receive_side) {
    sunk = 0;
    stop = false;
    std::thread send_thread([&] {
      const platform::UdpAddress to{platform::loopback_ipv4, receive_port};
      for (long i = 0; i < datagram_count && !stop; ++i) {
        while (i - sunk.load() >= window && !stop) std::this_thread::yield();
        platform::udp_send_to(sender, to, datagram.data(), datagram.size());
      }
    });
    std::thread sink_thread([&] {
      char buf[2048];
      while (sunk.load() < datagram_count && !stop) {
        if (platform::udp_wait_readable(sink, 10000) != 1) continue;
        if (platform::udp_receive(sink, buf, sizeof buf).bytes > 0) ++sunk;
      }
    });
    auto last_move = std::chrono::steady_clock::now();
    long seen = 0;
    while (sunk.load() < datagram_count) {
      receive_side();
      if (sunk.load() != seen) {
        seen = sunk.load();
        last_move = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - last_move > std::chrono::seconds(1)) {
        break;
      }
    }
    stop = true;
    send_thread.join();
    sink_thread.join();
    return sunk.load();
  }
};

void report(benchmark::State& state, long arrived, double seconds) {
  state.counters["us_per_datagram"] = seconds * 1e6 / static_cast<double>(datagram_count);
  state.counters["lost"] = static_cast<double>(datagram_count - arrived);
  state.SetItemsProcessed(datagram_count);
}

void BM_ReceiveParseForward(benchmark::State& state) {
  bench_log log;
  pipeline p;
  if (udp_init(p.receive_port, p.sink_port, "127.0.0.1") < 0) {
    state.SkipWithError("the receiving socket could not be opened");
    return;
  }
  long arrived = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    arrived = p.run([] {
      int airspeed = 0;
      udp_read(airspeed);
    });
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  udp_close();
  report(state, arrived, seconds);
}

void BM_PlainReceiveAndSend(benchmark::State& state) {
  pipeline p;
  platform::UdpSocket rx, tx;
  platform::udp_open(rx);
  platform::udp_open(tx);
  if (!platform::udp_bind(rx, p.receive_port)) {
    state.SkipWithError("the receiving socket could not be opened");
    return;
  }
  const platform::UdpAddress to{platform::loopback_ipv4, p.sink_port};
  long arrived = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    arrived = p.run([&] {
      char buf[udp_datagram_max + 1];
      if (platform::udp_wait_readable(rx, udp_wait_us) != 1) return;
      const platform::UdpReceived r = platform::udp_receive(rx, buf, udp_datagram_max);
      if (r.bytes > 0) platform::udp_send_to(tx, to, buf, static_cast<std::size_t>(r.bytes));
    });
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  platform::udp_close(rx);
  platform::udp_close(tx);
  report(state, arrived, seconds);
}

} // namespace

BENCHMARK(BM_ReceiveParseForward)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReceiveAndSend)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
