/*
 * Turns the service's polled status text into the global Auth flag. on_create starts the service
 * and arms timer 0; each check then either arms it again or destroys the entity, so a branch that
 * did neither would leave an idle watcher behind.
 */
#include "online/facebook_init.h"

#include "shell/game.h"

namespace tb {
namespace {

void ask_for_login(eng::World& w, eng::Facebook& fb) {
  Globals& g = G(w);
  fb.login(g.permissions);
  g.AskedForLogin = 1;
}

}  // namespace

void Facebook_Init::on_create(eng::World& w) {
  if (eng::Facebook* fb = w.facebook()) fb->init();
  timer[0] = kFirstCheck;
}

void Facebook_Init::on_timer(eng::World& w, int i) {
  if (i == 0) CheckStatus(w);
}

void Facebook_Init::CheckStatus(eng::World& w) {
  eng::Facebook* fb = w.facebook();
  if (!fb) {
    w.destroy(*this);
    return;
  }
  const std::string status = fb->status();
  w.log().line("facebook status: " + status);
  Globals& g = G(w);
  if (status == "AUTHORISED") {
    g.Auth = 1;
    w.destroy(*this);
  } else if (status == "IDLE" || status == "FAILED") {
    ask_for_login(w, *fb);
    timer[0] = kRecheck;
  } else if (status == "DENIED") {
    // Refused before the game asked: ask once. AskedForLogin is global, so a later watcher that
    // meets DENIED reports the error instead.
    if (g.AskedForLogin == 0) {
      ask_for_login(w, *fb);
      timer[0] = kRecheck;
    } else {
      w.dialogs().show_message("Facebook login Error!");
      w.destroy(*this);
    }
  } else {
    // The service is busy (opening, say): look again later.
    timer[0] = kRecheck;
  }
}

}  // namespace tb
