#pragma once
// Display units. The programs compute in metres, kilometres, km/h and m/s;
// values are shown and typed in the user's unit category. This unit holds
// the category, its four unit flags, the factors from internal to shown
// units and the unit texts, and reads value texts with an optional unit.

#include <string>
#include <string_view>

inline constexpr int units_metric = 0;
inline constexpr int units_imperial = 1;
inline constexpr int units_australian = 2;

inline constexpr float unread_value = -9999.0f; // a value text that failed to read

struct units_t {
  float fcvalt = 1.0f; // shown altitude = metres x fcvalt
  float fcvdis = 1.0f; // shown distance = kilometres x fcvdis
  float fcvv = 1.0f;   // shown speed = km/h x fcvv
  float fcvv_z = 1.0f; // shown vertical speed = m/s x fcvv_z
  int nunit = units_metric;
  int nunitalt = 0; // 0 metres, 1 feet
  int nunitdis = 0; // 0 kilometres, 1 nautical miles
  int nunitv = 0;   // 0 km/h, 1 knots
  int nunitv_z = 0; // 0 m/s, 1 knots
};
extern units_t units;

// Unit texts, exactly 4 characters each, blank-padded ("m   ", "km/h").
struct unitc_t {
  std::string cunitalt = "m   ";
  std::string cunitdis = "km  ";
  std::string cunitv = "kph ";
  std::string cunitv_z = "m/s ";
};
extern unitc_t unitc;

// Metric, with the speed text of the current language.
void init_units();
// Sets the category from a "Units" key's value (Metric, Imperial,
// Australian, by its first three characters); any key recomputes the factors.
void set_units(std::string_view key, std::string_view val);
void set_units_cat(int nu);
void set_conv_fact();
void set_units_c(int nu, int& nua, int& nud, int& nuv, int& nuz);

// Value readers. Status 0 when a number was read, else non-zero; a unit
// without a number gives unread_value with status 1. The default unit is the
// flag used when the text carries none.
int decode_alt(std::string_view val, int nunitalt, float& xx);   // xx in metres
int decode_dist(std::string_view val, int nunitdis, float& xx);  // xx in metres
int decode_speed(std::string_view val, int nunitv, float& xx);   // xx in km/h
int convert_length(std::string_view bb, float& xxx);             // ft, nm, ml or m; xxx in metres

// rv x fact, rounded half away from zero when |rv| was below 10000.
void convert_and_round(float& rv, float fact);
