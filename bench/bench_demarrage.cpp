// Start-up of the program against an empty Qt Widgets window, as whole processes under an X server
// (Xvfb): from the launch to the first top-level window mapped, read from the server's own
// MapNotify events, and the peak resident memory of each a while after that. The two run in turns,
// round after round, the order flipped each round; medians are compared, since only ratios hold
// on a noisy machine.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/mediane.h"

extern char** environ;

namespace {

using Horloge = std::chrono::steady_clock;

struct Mesure {
  double ms = 0;
  double mo = 0;
};

// Peak resident set of a live process, in MB (VmHWM of /proc/<pid>/status).
double PicMemoire(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string ligne;
  while (std::getline(f, ligne))
    if (ligne.rfind("VmHWM:", 0) == 0) return std::strtod(ligne.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

// The _NET_WM_PID of a window, or 0.
pid_t PidFenetre(xcb_connection_t* x, xcb_window_t fenetre) {
  static xcb_atom_t atome = [x] {
    const char* nom = "_NET_WM_PID";
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, strlen(nom), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    free(r);
    return a;
  }();
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      x, xcb_get_property(x, 0, fenetre, atome, XCB_ATOM_CARDINAL, 0, 1), nullptr);
  pid_t pid = 0;
  if (r && xcb_get_property_value_length(r) >= 4) pid = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(r)));
  free(r);
  return pid;
}

void VideEvenements(xcb_connection_t* x) {
  while (xcb_generic_event_t* e = xcb_poll_for_event(x)) free(e);
}

// Runs one program until its first top-level window is mapped; -1 ms when it never is.
Mesure Mesure1(xcb_connection_t* x, const std::vector<std::string>& commande, double attenteMemoire) {
  VideEvenements(x);
  std::vector<char*> args;
  for (const std::string& a : commande) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  const auto debut = Horloge::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
    std::fprintf(stderr, "impossible de lancer %s\n", args[0]);
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);

  Mesure m{-1, 0};
  pollfd p{xcb_get_file_descriptor(x), POLLIN, 0};
  while (m.ms < 0 && Horloge::now() - debut < std::chrono::seconds(30)) {
    xcb_generic_event_t* e = xcb_poll_for_event(x);
    if (!e) {
      poll(&p, 1, 100);
      continue;
    }
    if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
      const double ms = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
      if (!map->override_redirect && PidFenetre(x, map->window) == pid) m.ms = ms;
    }
    free(e);
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(attenteMemoire));
  m.mo = PicMemoire(pid);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage : bench_demarrage PROGRAMME FENETRE_VIDE [tours=15] [attente mémoire en s=1]\n"
                 "(DISPLAY doit désigner un serveur X, Xvfb par exemple)\n");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int tours = argc > 3 ? std::atoi(argv[3]) : 15;
  const double attente = argc > 4 ? std::atof(argv[4]) : 1.0;
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "pas de serveur X (DISPLAY)\n");
    return 2;
  }
  xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, ecran->root, XCB_CW_EVENT_MASK, &masque);
  xcb_flush(x);

  const std::vector<std::string> programme{argv[1]}, vide{argv[2]};
  // One round of each first, uncounted: the disk cache.
  Mesure1(x, programme, 0);
  Mesure1(x, vide, 0);
  std::vector<double> tP, tV, mP, mV;
  for (int i = 0; i < tours; ++i) {
    Mesure a, b;
    if (i % 2) {
      b = Mesure1(x, vide, attente);
      a = Mesure1(x, programme, attente);
    } else {
      a = Mesure1(x, programme, attente);
      b = Mesure1(x, vide, attente);
    }
    if (a.ms < 0 || b.ms < 0) {
      std::fprintf(stderr, "tour %d : une fenêtre n'est jamais apparue\n", i + 1);
      return 1;
    }
    std::printf("tour %2d : orvalis %7.1f ms %6.1f Mo | fenêtre vide %7.1f ms %6.1f Mo\n", i + 1, a.ms, a.mo,
                b.ms, b.mo);
    tP.push_back(a.ms), mP.push_back(a.mo), tV.push_back(b.ms), mV.push_back(b.mo);
  }
  const double t = Mediane(tP), tv = Mediane(tV), m = Mediane(mP), mv = Mediane(mV);
  std::printf("médianes : orvalis %.1f ms %.1f Mo, fenêtre vide %.1f ms %.1f Mo\n", t, m, tv, mv);
  std::printf("ratios démarrage : temps %.2f (but <= 1.3), mémoire %.2f (but <= 1.5)\n", t / tv, m / mv);
  xcb_disconnect(x);
  return 0;
}
