/*
 * Looks a system error number up in a small table of the errors that file operations meet, giving
 * its English or French words, and falls back on the C library's own message for any other
 * positive number.
 */
#include "support/error_meaning.h"

#include "support/log.h"

#include <cerrno>
#include <cstring>

namespace {

struct meaning {
  int error;
  const char* english;
  const char* french;
};

// Several numbers share one wording (EPERM with EACCES, ETXTBSY with EBUSY); the loop returns the
// first entry that matches.
constexpr meaning meanings[] = {
    {EACCES, "permission denied", "acc\xE8s refus\xE9"},
    {EPERM, "permission denied", "acc\xE8s refus\xE9"},
    {EROFS, "read-only file system", "syst\xE8me de fichiers en lecture seule"},
    {ENOSPC, "the disk is full", "le disque est plein"},
    {EDQUOT, "the disk quota is used up", "le quota disque est atteint"},
    {ENOENT, "no such file or folder", "fichier ou dossier inexistant"},
    {ENOTDIR, "a part of the path is not a folder", "une partie du chemin n'est pas un dossier"},
    {EISDIR, "it is a folder", "c'est un dossier"},
    {ELOOP, "too many links in the path", "trop de liens dans le chemin"},
    {ENAMETOOLONG, "the name is too long", "le nom est trop long"},
    {EIO, "input-output error", "erreur d'entr\xE9" "e-sortie"},
    {EBUSY, "the file is in use", "le fichier est occup\xE9"},
    {ETXTBSY, "the file is in use", "le fichier est occup\xE9"},
};

} // namespace

std::string error_meaning(int error, bool french) {
  if (error <= 0) return {};
  for (const meaning& m : meanings)
    if (m.error == error) return french ? m.french : m.english;
  // Only the system's text goes through keep_slashes; none of the table's texts holds a slash.
  return keep_slashes(std::strerror(error));
}
