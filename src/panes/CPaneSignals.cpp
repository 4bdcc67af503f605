#include "panes/CPaneSignals.h"
