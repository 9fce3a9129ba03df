// Start-up of the utility against a trivial Qt window that shows one label.
// Each run starts the program as a child process on the X display and times,
// from just before the start:
//  - mapped: its top-level window is mapped (the window system shows it);
//  - drawn: the program has first drawn into that window (DAMAGE extension),
//    the moment the operator sees the window's content.
// The child is then ended; its CPU time to that moment (user and system) is
// printed too, a figure that other load on the machine disturbs less. Runs
// alternate between the two programs, the order flipping with each pair,
// after one warm-up run of each; medians and the ratio utility / trivial
// window are printed, with each child's peak RSS, and the median of the
// pairs' own ratios.
// Usage (needs an X display, e.g. a virtual one):
//   xvfb-run -a build/bench/startup_bench [pairs of runs, default 9]
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDefaultPairs = 9;
constexpr std::chrono::seconds kGiveUp{30};

[[nodiscard]] double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

[[nodiscard]] double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Run {
  double mappedMs = 0;
  double drawnMs = 0;
  double cpuMs = 0;
  double peakRssMb = 0;
};

[[nodiscard]] double Milliseconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

// The X display, watching every window created and mapped on the root.
class Display {
 public:
  Display() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_) != 0) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) return;
    damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    usable_ = true;
  }
  ~Display() { xcb_disconnect(connection_); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  [[nodiscard]] bool Usable() const { return usable_; }

  // Starts `program` and waits until its top-level window is drawn into.
  [[nodiscard]] std::optional<Run> Time(const std::string& program, char** environment) {
    Drain();
    std::set<xcb_window_t> created;
    std::optional<xcb_window_t> shown;
    Run run;
    pid_t child = -1;
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environment) != 0) return std::nullopt;

    bool drawn = false;
    while (!drawn && Clock::now() - start < kGiveUp) {
      xcb_generic_event_t* event = xcb_poll_for_event(connection_);
      if (event == nullptr) {
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&fd, 1, 100);
        continue;
      }
      const Clock::time_point at = Clock::now();
      const std::uint8_t type = event->response_type & 0x7F;
      if (type == XCB_CREATE_NOTIFY) {
        const auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (create->parent == root_ && create->override_redirect == 0) {
          created.insert(create->window);
          // Before the window is mapped, so no drawing into it goes unseen.
          xcb_damage_create(connection_, xcb_generate_id(connection_), create->window,
                            XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          xcb_flush(connection_);
        }
      } else if (type == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (!shown && created.contains(map->window)) {
          shown = map->window;
          run.mappedMs = Milliseconds(at - start);
        }
      } else if (type == damageNotify_) {
        const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        if (shown && damage->drawable == *shown) {
          run.drawnMs = Milliseconds(at - start);
          drawn = true;
        }
      }
      free(event);
    }
    ::kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (!drawn) return std::nullopt;
    return run;
  }

 private:
  // Forgets what earlier runs left (their windows' destruction).
  void Drain() {
    // A round trip: every event of earlier runs has arrived.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) free(event);
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
  std::uint8_t damageNotify_ = 0;
  bool usable_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
  Display display;
  if (!display.Usable()) {
    std::fputs("startup_bench: needs an X display with the DAMAGE extension; run it as\n"
               "  xvfb-run -a build/bench/startup_bench\n",
               stderr);
    return 2;
  }

  // The utility looks for ports in a directory of its own: an empty one.
  // Both programs get a private runtime directory, as a desktop session has.
  const std::filesystem::path home = std::filesystem::temp_directory_path() / "rivo-startup-bench";
  std::filesystem::create_directories(home / "data");
  std::filesystem::create_directories(home / "runtime");
  std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 && std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0) {
      variables.emplace_back(*e);
    }
  }
  variables.push_back("XDG_DATA_HOME=" + (home / "data").string());
  variables.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);

  struct Program {
    const char* name;
    std::string path;
    std::vector<Run> runs;
  };
  Program trivial{"trivial window", TRIVIAL_WINDOW_PROGRAM, {}};
  Program utility{"rivo-utility", RIVO_UTILITY_PROGRAM, {}};

  // One warm-up run of each: both then start from a warm file cache.
  for (Program* program : {&trivial, &utility}) {
    if (!display.Time(program->path, environment.data())) {
      std::fprintf(stderr, "startup_bench: %s showed no window\n", program->name);
      return 1;
    }
  }

  std::printf("%4s  %-15s %9s %9s %9s %8s\n", "run", "program", "mapped", "drawn", "CPU", "peak RSS");
  for (int pair = 0; pair < pairs; ++pair) {
    Program* order[2] = {&trivial, &utility};
    if (pair % 2 == 1) std::swap(order[0], order[1]);
    for (Program* program : order) {
      const std::optional<Run> run = display.Time(program->path, environment.data());
      if (!run) {
        std::fprintf(stderr, "startup_bench: %s showed no window\n", program->name);
        return 1;
      }
      program->runs.push_back(*run);
      std::printf("%4d  %-15s %6.1f ms %6.1f ms %6.1f ms %5.1f MB\n", pair + 1, program->name, run->mappedMs,
                  run->drawnMs, run->cpuMs, run->peakRssMb);
    }
  }

  auto medianOf = [](const Program& program, double Run::*field) {
    std::vector<double> values;
    for (const Run& run : program.runs) values.push_back(run.*field);
    return Median(values);
  };
  std::printf("\nmedians of %d runs each\n", pairs);
  std::printf("%-15s %9s %9s %9s %8s\n", "program", "mapped", "drawn", "CPU", "peak RSS");
  for (const Program* program : {&trivial, &utility}) {
    std::printf("%-15s %6.1f ms %6.1f ms %6.1f ms %5.1f MB\n", program->name, medianOf(*program, &Run::mappedMs),
                medianOf(*program, &Run::drawnMs), medianOf(*program, &Run::cpuMs), medianOf(*program, &Run::peakRssMb));
  }
  auto ratio = [&](double Run::*field) { return medianOf(utility, field) / medianOf(trivial, field); };
  std::printf("ratio utility / trivial window: mapped %.2f, drawn %.2f, CPU %.2f\n", ratio(&Run::mappedMs),
              ratio(&Run::drawnMs), ratio(&Run::cpuMs));

  // The two runs of a pair ran back to back, so a machine that slows down or
  // speeds up between pairs moves both: the pairs' own ratios are steadier
  // than the ratio of medians on a machine shared with others.
  auto pairedRatios = [&](double Run::*field) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < utility.runs.size(); ++i) {
      ratios.push_back(utility.runs[i].*field / trivial.runs[i].*field);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios;
  };
  std::printf("ratio of each pair, median (lowest - highest):");
  const char* separator = " ";
  for (auto [name, field] : {std::pair{"mapped", &Run::mappedMs}, {"drawn", &Run::drawnMs}, {"CPU", &Run::cpuMs}}) {
    const std::vector<double> ratios = pairedRatios(field);
    std::printf("%s%s %.2f (%.2f - %.2f)", separator, name, Median(ratios), ratios.front(), ratios.back());
    separator = ", ";
  }
  std::printf("\n");
  return 0;
}
