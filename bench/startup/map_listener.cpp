// Times a program from its launch to the mapping of its first top-level window, seen
// from outside the process: it listens for MapNotify on the root window (an X event, so
// nothing polls the measured program), starts the program, and prints
//   mapped <ms>
// then ends the program with SIGTERM. Gives up after 10 s.
// Usage: map_listener PROGRAM [ARG...]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
pid_t child = 0;
// No window within the time: the program goes too.
void GiveUp(int) {
  if (child > 0) kill(child, SIGKILL);
  _exit(1);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_listener PROGRAM [ARG...]\n");
    return 2;
  }
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "map_listener: no X display\n");
    return 2;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, it.data->root, XCB_CW_EVENT_MASK, &mask);
  // The listener is in place before the program starts.
  xcb_get_input_focus_reply_t* sync = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  std::free(sync);

  const auto start = std::chrono::steady_clock::now();
  child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  signal(SIGALRM, GiveUp);
  alarm(10);
  int status = 1;
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
    const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                        !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect;
    std::free(e);
    if (!mapped) continue;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("mapped %.1f\n", took.count());
    std::fflush(stdout);
    status = 0;
    break;
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  xcb_disconnect(c);
  return status;
}
