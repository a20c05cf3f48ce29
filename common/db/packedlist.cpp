#include "db/packedlist.h"
