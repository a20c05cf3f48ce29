#include "db/reportfilter.h"
