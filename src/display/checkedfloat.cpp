#include "display/checkedfloat.h"
