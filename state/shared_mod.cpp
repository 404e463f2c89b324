/*
 * Defines the shared settings values with their start values; the side-bar tables start all zero
 * as statics.
 */
#include "state/shared_mod.h"

int KeyPassHelp = 104;
int KeyPassFind = 106;
float RedCol[3] = {0.8f, 0.0f, 0.0f};
float GreenCol[3] = {0.0f, 0.8f, 0.0f};
float OrangeCol[3] = {0.8f, 0.4f, 0.0f};
int opt_ddh = 0;
int opt_sect = 0;
int SideBarBlocks[sidebar_slots];
int NbSideBarBlocks;
float SideBarTxtCol[sidebar_slots][3];
float SideBarBgdCol[sidebar_slots][3];
int SideBarFntSiz[sidebar_slots];
int SideBarListVersion;
