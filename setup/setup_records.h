/*
 * Builds the settings program's per-item records from one X-macro list. Each entry of
 * BRELVIN_SETUP_ITEMS expands once into an int binding field of brl_t and once into a bool change
 * flag of brl_m_t. Both structs therefore have one member per entry, in list order. The item table
 * of setup_items.h reaches into these two records through member pointers. qzkstp001 holds the two
 * flags that setup_program.cpp folds into the exit status. All three records are inline globals
 * shared by every file that includes this header.
 */
#pragma once
// The settings program's own records: which form input shows each of the 67
// settings it edits (brl), which of them the last store-back changed (brl_m),
// and the two change flags behind its exit status (qzkstp001).

// The 67 items in binding, loading and storing order: the record and member
// of the setting, the input's name in the form file, how the value passes between
// the setting and the form, and the name printed for a changed item.
#define BRELVIN_SETUP_ITEMS(X)                                         \
  X(quenth00, keyzoompre, "KeyZoomPre", key_code, "KeyZoomPre")                  \
  X(quenth00, keytogte, "KeyTogTE", key_code, "KeyTogTE")                        \
  X(quenth00, keyfcoeff_m, "KeyFCoeff_M", key_code, "KeyFCoeff_M")               \
  X(quenth00, keyfcoeff_p, "KeyFCoeff_P", key_code, "KeyFCoeff_P")               \
  X(quenth00, keythrcnt, "KeyThrCnt", key_code, "KeyThrCnt")                     \
  X(quenth00, keyzoomout, "KeyZoomOut", key_code, "KeyZoomOut")                  \
  X(quenth00, keyzoomin, "KeyZoomIn", key_code, "KeyZoomIn")                     \
  X(quenth00, keypanl, "KeyPanL", key_code, "KeyPanL")                           \
  X(quenth00, keypanr, "KeyPanR", key_code, "KeyPanR")                           \
  X(quenth00, keypanu, "KeyPanU", key_code, "KeyPanU")                           \
  X(quenth00, keypand, "KeyPanD", key_code, "KeyPanD")                           \
  X(quenth00, keymap, "KeyMap", key_code, "KeyMap")                              \
  X(quenth00, keycunimb, "KeyCunimb", key_code, "KeyCunimb")                     \
  X(quenth00, keyprevtp, "KeyPrevTP", key_code, "KeyPrevTP")                     \
  X(quenth00, keynexttp, "KeyNextTP", key_code, "KeyNextTP")                     \
  X(quenth00, keyvalnexttp, "KeyValNextTP", key_code, "KeyValNextTP")            \
  X(quenth00, keyrsttsk, "KeyRstTsk", key_code, "KeyRstTsk")                     \
  X(quenth00, keyshoprf, "KeyShoPrf", key_code, "KeyShoPrf")                     \
  X(quenth00, keyshoggr, "KeyShoGGR", key_code, "KeyShoGGR")                     \
  X(quenth00, keyshorch, "KeyShoRch", key_code, "KeyShoRch")                     \
  X(quenth00, keyfplview, "KeyFPLView", key_code, "KeyFPLView")                  \
  X(quenth00, keyhelp, "KeyHelp", key_code, "KeyHelp")                           \
  X(quenth00, qwait, "Wait", tick, "qwait")                                      \
  X(quenth00, qarmstart, "ArmStart", tick, "qArmStart")                          \
  X(rd_fpl_4, finishminalt, "FinishMinAlt", altitude, "FinishMinAlt")            \
  X(quenth00, qwxz, "Sho_WXZ", tick, "qWXZ")                                     \
  X(quenth00, colwxz, "ColWXZ", colour, "ColWXZ")                                \
  X(quenth00, qcnb, "CNB", tick, "qCnb")                                         \
  X(quenth00, qcnbhidethrm, "CNBTH", tick, "qCnbHideThrm")                       \
  X(quenth00, cnbmaxpts, "CnbMaxPts", integer, "CnbMaxPts")                      \
  X(quenth00, qopt_ddh, "O_DDH", tick, "qopt_ddh")                               \
  X(quenth00, qopt_sect, "O_SECT", tick, "qopt_sect")                            \
  X(loca00, sfty_g, "Ground_clearance", altitude, "sfty_g")                    \
  X(quenth00, qtez, "TEZ", tick, "qtez")                                         \
  X(quenth00, iredcol, "IRedCol", colour, "IRedCol")                             \
  X(quenth00, iorangecol, "IOrangeCol", colour, "IOrangeCol")                    \
  X(quenth00, igreencol, "IGreenCol", colour, "IGreenCol")                       \
  X(quenth00, qsidebarleft, "SideBarLeft", tick, "qSideBarLeft")                 \
  X(quenth00, sidebarcol, "SB_Col", list_position, "SideBarCol")                 \
  X(as0003, qcheckas, "AS", tick, "qcheckAS")                                  \
  X(as0002, as_near_fact, "Asnear", real, "AS_near_fact")                      \
  X(quenth00, prfpos, "Prof_Pos", list_value, "PrfPos")                       \
  X(quenth00, degopa, "DegOpa", integer, "DegOpa")                               \
  X(quenth00, presetview, "PrView", integer, "PresetView")                       \
  X(quenth00, cvradkm, "CntrRad", kilometres, "CVRadKm")                         \
  X(quenth00, qautoth, "qautoth", tick, "qautoth")                               \
  X(quenth00, autotherm, "AutoTherm", integer, "AutoTherm")                      \
  X(quenth00, dotsduration, "DotsDuration", integer, "DotsDuration")             \
  X(quenth00, qcenterterm, "qCenterTerm", tick, "qCenterTerm")                   \
  X(quenth00, qrt_wind, "qRT_Wind", tick, "qRT_Wind")                            \
  X(quenth00, planescale, "PlnScl", real, "PlaneScale")                          \
  X(quenth00, colwnd1, "WndCol", colour, "ColWnd1")                              \
  X(quenth00, windscale, "WndWid", real, "WindScale")                            \
  X(quenth00, coltsk, "TskCol", colour, "ColTsk")                                \
  X(quenth00, widtsk, "TskWid", real, "WidTsk")                                  \
  X(units, nunit, "Units", list_position, "nunit")                            \
  X(quenth00, txtfontsize, "TxtFontSize", integer, "TxtFontSize")                \
  X(quendbg00, qdis_wrn, "DisPop", tick, "qdis_wrn")                              \
  X(quenth00, ndisreach, "Display_Reachable", integer, "ndisreach")              \
  X(quenth00, colrng, "Wireframe", colour, "ColRng")                             \
  X(wnd000, qexactwnddrift, "ExDrift", tick, "qExactWndDrift")                 \
  X(quenth00, k_gri, "Max_Grid_size", list_position, "k_gri")                    \
  X(quenth00, k_mxgri, "Min_Grid_size", list_position, "k_mxgri")                \
  X(quenth00, qrefgri, "qrefgri", tick, "qrefgri")                               \
  X(loca00, m_arralt, "Show_Arrival_Height", list_position, "m_arralt")        \
  X(loca00, qarralt, "MxArrHeight", tick, "qarralt")                           \
  X(loca00, arralt, "Max_Arrival_Height", altitude, "arralt")

// Must equal the 67 entries of BRELVIN_SETUP_ITEMS; the item table in setup_items.h is an array of
// exactly this size. The first 22 entries are key bindings.
inline constexpr int setup_item_count = 67;

// The form input (from 1) bound to each item; 0 while unbound.
struct brl_t {
// Each entry becomes one int named nb__ plus its member, so the sfty_g entry gives nb__sfty_g,
// which setup_limits.h names by member pointer. The record, form name, kind and printed name are
// ignored in this expansion.
#define BRELVIN_SETUP_BINDING(record, member, name, kind, modified) int nb__##member = 0;
  // Member names must be unique across the whole list even when their records differ, since two
  // entries with the same member would declare the same field twice.
  BRELVIN_SETUP_ITEMS(BRELVIN_SETUP_BINDING)
#undef BRELVIN_SETUP_BINDING
};

// The item's setting was changed by the last store-back.
struct brl_m_t {
// The same expansion with a qm__ prefix, so each nb__ binding has a flag of the same member name
// and in the same order.
#define BRELVIN_SETUP_MODIFIED(record, member, name, kind, modified) bool qm__##member = false;
  BRELVIN_SETUP_ITEMS(BRELVIN_SETUP_MODIFIED)
#undef BRELVIN_SETUP_MODIFIED
};

// Set after a successful save: the TEZ switch or the ground clearance changed
// (qmod1), a reach-grid size or the ground clearance changed (qmod2).
struct qzkstp001_t {
  // Both start false; setup_main resets the record at each run, and only exit_status_after_save
  // sets them after a successful write.
  bool qmod1 = false;
  bool qmod2 = false;
};

// One brl is shared by every translation unit. Its bindings stay 0 until bind_items fills them,
// and real_rule_of and input_of_setting treat 0 as no input.
inline brl_t brl;
// Filled by the store-back, and cleared together with the bindings by reset_items.
inline brl_m_t brl_m;
// setup_main assigns a default-constructed value at the start of every run.
inline qzkstp001_t qzkstp001;
