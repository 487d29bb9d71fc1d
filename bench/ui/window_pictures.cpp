// Times a program's first window from the X server's pictures: takes the
// root window's picture before the program starts, starts it, and takes
// pictures as fast as the server gives them until the picture has not
// changed for the settle time. The window is drawn at the first picture
// that equals the last one. Prints one JSON line:
//   {"drawn_ms":…,"shown_ms":…,"changes":[[ms, rows differing from the last picture], …]}
// with times from the program's start; shown_ms is the first picture that
// differs from the one before the start. Ends the program (SIGTERM) and
// exits 0, or 1 when the picture never settled within the time limit or
// the program ended before it did.
//
//   window-pictures [--settle MS] [--timeout MS] [--save FILE.ppm] [--save-changes DIR] -- PROGRAM ARGS…
// --save writes the settled picture, --save-changes every changed one as
// DIR/<ms>.ppm (to see what each step of the start drew).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One picture as a hash per row of pixels: enough to tell pictures apart
// and to say how much of one differs from another.
using Rows = std::vector<std::uint64_t>;

std::uint64_t row_hash(const char* bytes, std::size_t n) {
  std::uint64_t h = 1469598103934665603ull;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * 1099511628211ull;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return h;
}

class Grabber {
 public:
  explicit Grabber(Display* display) : display_(display), root_(DefaultRootWindow(display)) {
    XWindowAttributes a{};
    XGetWindowAttributes(display_, root_, &a);
    width_ = a.width;
    height_ = a.height;
    if (XShmQueryExtension(display_)) {
      image_ = XShmCreateImage(display_, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &shm_,
                               static_cast<unsigned>(width_), static_cast<unsigned>(height_));
      if (image_) {
        shm_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * height_, IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        if (shm_.shmid < 0 || shm_.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(display_, &shm_)) {
          image_->data = nullptr;
          XDestroyImage(image_);
          image_ = nullptr;
        } else {
          XSync(display_, False);
          shmctl(shm_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
        }
      }
    }
  }
  ~Grabber() {
    if (image_) {
      XShmDetach(display_, &shm_);
      shmdt(shm_.shmaddr);
      image_->data = nullptr;
      XDestroyImage(image_);
    }
  }
  Grabber(const Grabber&) = delete;
  Grabber& operator=(const Grabber&) = delete;

  // The root window's picture now; `keep` receives its pixels when given.
  Rows grab(std::vector<char>* keep = nullptr) {
    XImage* image = image_;
    if (image_) {
      XShmGetImage(display_, root_, image_, 0, 0, AllPlanes);
    } else {
      image = XGetImage(display_, root_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                        AllPlanes, ZPixmap);
    }
    Rows rows(static_cast<std::size_t>(height_));
    const std::size_t line = static_cast<std::size_t>(image->bytes_per_line);
    for (int y = 0; y < height_; ++y) rows[static_cast<std::size_t>(y)] = row_hash(image->data + line * y, line);
    if (keep) {
      keep->clear();
      keep->reserve(static_cast<std::size_t>(width_) * height_ * 3);
      for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
          unsigned long p = XGetPixel(image, x, y);
          keep->push_back(static_cast<char>((p >> 16) & 0xff));
          keep->push_back(static_cast<char>((p >> 8) & 0xff));
          keep->push_back(static_cast<char>(p & 0xff));
        }
    }
    if (!image_) XDestroyImage(image);
    return rows;
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  Display* display_;
  Window root_;
  int width_ = 0, height_ = 0;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
};

std::string text(long v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? end : buf);
}

void write_ppm(const std::string& file, int width, int height, const std::vector<char>& pixels) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << text(width) << ' ' << text(height) << "\n255\n";
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

int differing_rows(const Rows& a, const Rows& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

std::optional<long> number(std::string_view s) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

int usage() {
  std::fputs("usage: window-pictures [--settle MS] [--timeout MS] [--save FILE.ppm] [--save-changes DIR] -- PROGRAM ARGS...\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long settle_ms = 2000, timeout_ms = 60000;
  std::string save, save_changes;
  int i = 1;
  for (; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return usage();
    if (a == "--settle" || a == "--timeout") {
      auto v = number(argv[++i]);
      if (!v) return usage();
      (a == "--settle" ? settle_ms : timeout_ms) = *v;
    } else if (a == "--save") {
      save = argv[++i];
    } else if (a == "--save-changes") {
      save_changes = argv[++i];
    } else {
      return usage();
    }
  }
  if (i >= argc) return usage();

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("window-pictures: cannot open the X display\n", stderr);
    return 1;
  }
  int status = 1;
  {
    Grabber grabber(display);
    const Rows blank = grabber.grab();

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      execvp(argv[i], argv + i);
      std::perror("window-pictures: exec");
      _exit(127);
    }
    auto ms = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };

    struct Change {
      double at;
      Rows rows;
    };
    std::vector<Change> changes;
    Rows last = blank;
    double last_change = 0;
    bool ended = false, settled = false;
    while (ms() < static_cast<double>(timeout_ms)) {
      int child_status = 0;
      if (waitpid(child, &child_status, WNOHANG) == child) {
        ended = true;
        break;
      }
      const double at = ms();
      std::vector<char> pixels;
      Rows now = grabber.grab(save_changes.empty() ? nullptr : &pixels);
      if (now != last) {
        if (!save_changes.empty())
          write_ppm(save_changes + "/" + text(static_cast<long>(at)) + ".ppm", grabber.width(), grabber.height(), pixels);
        last_change = at;
        last = now;
        changes.push_back({at, std::move(now)});
      } else if (!changes.empty() && last != blank && at - last_change >= static_cast<double>(settle_ms)) {
        settled = true;
        break;
      }
      // A short breath between pictures leaves the machine to the program.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (settled && !save.empty()) {
      std::vector<char> pixels;
      grabber.grab(&pixels);
      write_ppm(save, grabber.width(), grabber.height(), pixels);
    }
    if (!ended) {
      kill(child, SIGTERM);
      int child_status = 0;
      waitpid(child, &child_status, 0);
    }
    if (settled) {
      std::string line = "{\"drawn_ms\":" + text(static_cast<long>(last_change + 0.5)) +
                         ",\"shown_ms\":" + text(static_cast<long>(changes.front().at + 0.5)) +
                         ",\"changes\":[";
      for (std::size_t c = 0; c < changes.size(); ++c) {
        if (c) line += ',';
        line += '[' + text(static_cast<long>(changes[c].at + 0.5)) + ',' +
                text(differing_rows(changes[c].rows, last)) + ']';
      }
      line += "]}\n";
      std::fputs(line.c_str(), stdout);
      status = 0;
    } else {
      std::fprintf(stderr, "window-pictures: %s\n",
                   ended ? "the program ended before its window settled"
                         : "the picture did not settle within the time limit");
    }
  }
  XCloseDisplay(display);
  return status;
}
