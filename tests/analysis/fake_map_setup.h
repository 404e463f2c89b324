#pragma once
// A fake Wine on PATH that stands in for the map-setup program: it records
// its arguments and the exchange file it was given, leaves a ".bak" beside
// it, rewrites it with FAKE_SETUP_REPLY (printf %b escapes) and exits with
// FAKE_SETUP_EXIT.

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "tests/fixtures/scratch_folder.h"

inline constexpr const char* fake_wine_script = R"(#!/bin/sh
printf '%s\n' "$@" > "$FAKE_DIR/args.txt"
for a in "$@"; do case "$a" in -F:*) f="${a#-F:}";; esac; done
cp "$f" "$FAKE_DIR/seen.txt"
cp "$f" "$f.bak"
if [ -n "$FAKE_SETUP_REPLY" ]; then printf '%b' "$FAKE_SETUP_REPLY" > "$f"; fi
exit ${FAKE_SETUP_EXIT:-0}
)";

// Puts the fake into folder/bin, first on PATH; returns the old PATH.
inline std::string install_fake_wine(const testkit::ScratchFolder& folder) {
  const std::string wine = folder.write("bin/wine", fake_wine_script);
  chmod(wine.c_str(), 0755);
  const std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (folder.at("bin") + ":" + old).c_str(), 1);
  setenv("FAKE_DIR", folder.path().c_str(), 1);
  return old;
}

inline void fake_setup_answer(int exit_code, const std::string& reply) {
  setenv("FAKE_SETUP_EXIT", std::to_string(exit_code).c_str(), 1);
  setenv("FAKE_SETUP_REPLY", reply.c_str(), 1);
}
