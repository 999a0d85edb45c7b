#include "scientific/scientificcore.h"
