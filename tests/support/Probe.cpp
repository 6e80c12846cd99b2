#include "Probe.h"
