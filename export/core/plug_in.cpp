#include "foundation/entry/plug_in_main.h"
