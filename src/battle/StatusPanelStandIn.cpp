// Transient: replaced by the real contact code at merge
#include "battle/StatusPanel.h"

void DrawStatusPanel(Game&) {}
