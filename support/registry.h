#pragma once
// Registry values and environment variables of the simulator's Windows world
// (the Wine prefix's registry files under Linux).

#include <string>
#include <string_view>

// Result of RdUsrReg when the key cannot be opened.
inline constexpr int reg_key_not_found = 2;

// Registry values read are at most this many bytes, their NUL included.
inline constexpr int reg_value_max_bytes = 255;

// Reads a string value of subkey: the current user's hive when len >= 0 on
// entry, the classes root when len < 0. Returns 0 when the key opened, else
// reg_key_not_found with outval and len unchanged. When the value is read,
// outval holds it (Windows-1252) and len its byte count with the NUL; a value
// that is missing, is no string or exceeds 255 bytes leaves both unchanged,
// and the result is still 0.
int RdUsrReg(std::string_view subkey, std::string_view name, std::string& outval, int& len);

// An environment variable (the process's, then the Wine prefix's). Returns its
// length; the size needed (length + 1) when len cannot hold it, value then
// unchanged; 0 when it is not defined.
int MyGetEnv(std::string_view name, std::string& value, int len);
