#pragma once
// The Setup menu's data files: add a waypoint (.cup) file, choose another
// airspace file, save the selected landing areas as a list file and load
// such a list. Each asks for the file in a dialog titled with the program
// name and the action, in the language of qfr. Main thread only.

#include <span>
#include <string>
#include <string_view>

// Appends a chosen .cup file to cupfile (nbcup grows); refused with a
// warning when 10 are stored or when the choice and a stored path contain
// one another. Takes effect when the landing areas are built next.
void add_cup();

// The chosen file becomes aspfile; a cancelled dialog keeps it.
void change_asp();

// Writes the names of the selected landing areas, one a line in table order,
// to a chosen file (".txt" appended unless it ends so). The file is replaced
// whole; only once written does it become listfile. A failure is shown and
// leaves the old file and listfile as they were.
void write_list();

// nfil 1: the list file is chosen first (a cancelled dialog changes no
// selection), then applied, and the selection of the first nb_lnd areas (0/1) and the
// five class flags are copied into apt_s1 and uza. nfil 0: listfile is
// applied only. A list file that cannot be read changes nothing.
void read_za_list(int nfil, std::span<int> apt_s1, std::span<int, 5> uza);

// The list file's name: name, with ".txt" appended unless its last four
// characters are ".txt" (case counts).
std::string with_list_suffix(std::string_view name);

// True when chosen and a stored path (trailing blanks ignored; an empty one
// never) contain one another.
bool cup_already_stored(std::string_view chosen, std::string_view stored);
