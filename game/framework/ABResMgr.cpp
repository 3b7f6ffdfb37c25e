#include "game/framework/ABResMgr.h"
