#pragma once
// How the application reads and changes the form: inputs and texts by number
// (from 1, in the order of the form file), values as a triple (integer, real,
// text) of which the input's type picks the one that counts, and properties
// by code (form_records.h). Changes go to the model and, where a routine says
// so, on to the window's store, so that an open window shows them at once.
// Texts come back without trailing blanks.

#include <string>
#include <string_view>

int frm_get_count();   // inputs read
int frm_get_version(); // [General] Version, 0 when none

// 1 and the name of input n for n in 1..100 (blank above the count); else 0
// and nam untouched.
int frm_get_name(int n, std::string& nam);
// 1 and the string of text n for n in 1..20; else 0.
int frm_get_txt_name(int n, std::string& nam);

// The values last stored in the model for input n (1..count) and its type: 1;
// else 0 and nothing written.
int frm_get_value(int n, int& iv, float& rv, std::string& cv, int& it);
// The values the window holds for input n now, edits not yet validated
// included (a list's entry counted from 1), and the model's type: 1; else 0
// and nothing written, also while no window holds the input.
int frm_get_cur_value(int n, int& iv, float& rv, std::string& cv, int& it);
// The integer input n shows now (a key code, a list position from 1), else
// the one last accepted; 0 for no input.
int frm_shown_int(int n);

// Stores a value into input n (1..count): the integer and the real always,
// the text by type (a blank text makes one from the value for INT, FLT and
// COL; a list shows the entry of its position held to the list; a key
// input's text is blank). qupd passes it on to the window, a list's position
// held. 1; else 0 and nothing changes.
int frm_set_value(int n, int iv, float rv, std::string_view cv, bool qupd);

// Position iv (from 1) held to input n's list: 1 up to its entry count, or
// up to the list table's size while the list is still empty (a list read
// from a file is filled when the window is made).
int held_list_position(int n, int iv);

// One property of input n (class 1) or text n (class 5): 1; 0 for another
// class, an unknown or read-only code, or a number beyond the count. The
// limits 201 and 202 stay in the model; the others go on to the window, which
// redraws when qrefresh is set.
int frm_set_prop(int ncla, int n, int npro, int iv, float rv, std::string_view cv, bool qrefresh);
// Reads one property: 1; else 0 and nothing written.
int frm_get_prop(int ncla, int n, int npro, int& iv, float& rv, std::string& cv);
// The label of input n as the user reads it; empty for no input.
std::string frm_get_label(int n);

