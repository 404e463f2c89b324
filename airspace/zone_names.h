#pragma once
// The two display names of a zone read from the airspace file: a long name
// for messages and lists, "ALPHA TMA (D-TMA) : 6500ft - 19500ft", and a short
// one, "ALPHA TMA:6500ft-19500ft" (the name's first 16 characters). Limits
// are shown in the display altitude unit current at loading time, with
// " AGL" for heights above the ground.

#include <string>

inline constexpr std::size_t long_name_len = 260;
inline constexpr std::size_t short_name_len = 64;

// asn: in, the zone's name (or "No name"); out, the long name. assn: out, the
// short name. ast, asl, ash: type, floor and ceiling texts as read; ityp:
// the class code.
void build_name(std::string& asn, std::string& assn, const std::string& ast, const std::string& asl,
                const std::string& ash, int ityp);

// The same with the floor and ceiling already decoded (m; negative above the
// ground): the texts serve only to show "GND" as written.
void build_name(std::string& asn, std::string& assn, const std::string& ast, const std::string& asl, float floor_h,
                const std::string& ash, float ceiling_h, int ityp);
