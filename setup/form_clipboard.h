#pragma once
// The clipboard of the form window's text boxes, as plain Windows-1252
// text. A clipboard that cannot be read or written is logged and editing
// goes on: the program never ends over it.

#include <functional>
#include <string>
#include <string_view>

// Reads the clipboard's text: true, or false with error set.
using clipboard_reader = std::function<bool(std::string& text, std::string* error)>;
// Puts a text on the clipboard: true, or false with error set.
using clipboard_writer = std::function<bool(std::string_view text, std::string* error)>;

// Tests install their own; empty functions restore the window kit's.
void set_form_clipboard(clipboard_reader read, clipboard_writer write);

// The clipboard's text, at most 255 characters; empty when it holds none or
// cannot be read (logged). 1 read, 0 not.
int rd_clp(std::string& buffer);
// The text onto the clipboard: 1 written, 0 not (logged).
int wr_clp(std::string_view text);
