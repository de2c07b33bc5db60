/*
 * Turns the command line into Options, answers --help and --version itself and hands the rest to
 * RunGame, whose result becomes the exit code; a command line error exits with 2.
 */
#include <cstdio>

#include "app/console.h"
#include "app/data.h"
#include "app/options.h"
#include "app/runner.h"
#include "engine/sdl/sdl_platform.h"

int main(int argc, char** argv) {
  tb::UseParentConsole();
  tb::Options o;
  const std::string error = tb::ParseOptions(argc, argv, o);
  if (!error.empty()) {
    std::fprintf(stderr, "tibbo-bonkle: %s\n", error.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(tb::Usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("tibbo-bonkle %s\n", TB_VERSION);
    return 0;
  }
  if (o.data_dir.empty()) o.data_dir = tb::FindDataDir(tb::DataDirCandidates(eng::sdl_base_path()));
  return tb::RunGame(o);
}
