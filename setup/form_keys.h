#pragma once
// Keys of the form window: editing in the text boxes (caret, selection,
// insertion, deletion, clipboard), key bindings taken in KEY boxes, clearing
// of file and folder boxes, and scrolling an open list. The keys come from
// the form window's own key events only, and only while the form takes keys
// (frm_StartKbdHook), so keys typed into other programs never edit the form.
//
// Caret and selection are counted from the first character shown
// (inpt_ofs): CurPos_1 == CurPos_2 >= 0 is a caret, CurPos_1 < CurPos_2 a
// selection, CurPos_1 < 0 none.

#include "platform/wkit/key_event.h"

#include <string>

// 1: the form takes keys from now on; 0: it takes none. Either way the
// press time, the last scan code and the AltGr mark start afresh.
void frm_StartKbdHook(int flag);

// One key event of the form window (the window kit's key callback).
void frm_KdbHookProc(int window, const platform::wkit::KeyEvent& key);

// Names every bound KEY input by the user's keyboard layout ("A" where an
// AZERTY keyboard has it, the accent of a dead key), which is known once the
// form window is up; the inputs were named before it.
void frm_name_key_inputs();

// Writes c at the caret, or over the selection; the caret ends after it.
void InsertChar(std::string& text, char c, int offset, int& p1, int& p2);
// Removes the selection, or the character before the caret, which moves one
// left (at position 0 of a scrolled view it stays: the view scrolls instead).
void DeleteChar(std::string& text, int offset, int& p1, int& p2);
// A character a number box takes: digits, "+", "-", "." and "E".
bool IsNum(char c);
