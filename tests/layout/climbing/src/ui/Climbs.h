#include "app/UMain.h"
