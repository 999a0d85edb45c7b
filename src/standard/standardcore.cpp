#include "standard/standardcore.h"
