#pragma once
// A piece of a file name made from outside text (a competition number, a
// date, a flight or landing-zone name): trailing blanks dropped, ".." and
// every byte that could leave the folder or is not allowed in a file name
// (separators, control bytes, : * ? " < > |) become "_".

#include <string>
#include <string_view>

std::string file_name_piece(std::string_view text);
