#include "state/shared_mod.h"

int KeyPassHelp = 104;
int KeyPassFind = 106;
std::array<float, 3> RedCol{0.8f, 0.0f, 0.0f};
std::array<float, 3> GreenCol{0.0f, 0.8f, 0.0f};
std::array<float, 3> OrangeCol{0.8f, 0.4f, 0.0f};
int opt_ddh = 0;
int opt_sect = 0;
