#include "display/numbertext.h"
